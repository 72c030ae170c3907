// SPDX-License-Identifier: MIT
#include "zel/tools/search_runner.h"

#include <exception>
#include <new>
#include <thread>

#include <QMetaObject>

namespace zel::tools {

SearchRunner::SearchRunner(QObject* context, ShowFault showFault)
    : showFault_(std::move(showFault)) {
    std::thread([shared = shared_, context, this] { run(shared, context, this); }).detach();
}

SearchRunner::~SearchRunner() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->waiting.reset();
        ++shared_->generation;
    }
    shared_->wake.notify_one();
}

void SearchRunner::start(Search search) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->waiting = std::move(search);
        ++shared_->generation;
    }
    busy_ = true;
    shared_->wake.notify_one();
}

void SearchRunner::cancel() {
    std::lock_guard lock(shared_->mutex);
    shared_->waiting.reset();
    ++shared_->generation;
    busy_ = false;
}

void SearchRunner::run(std::shared_ptr<Shared> shared, QObject* context, SearchRunner* runner) {
    for (;;) {
        Search search;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stop || shared->waiting; });
            if (shared->stop)
                return;
            search = std::move(*shared->waiting);
            shared->waiting.reset();
            generation = shared->generation;
        }
        Show show;
        std::string fault;
        try {
            show = search();
        } catch (const std::bad_alloc&) {
            fault = "the search needs more memory than it may have; try it with fewer parts";
        } catch (const std::exception& e) {
            fault = std::string("the search failed: ") + e.what();
        } catch (...) {
            fault = "the search failed";
        }
        search = nullptr; // what it holds goes on this thread, not with the answer
        std::lock_guard lock(shared->mutex);
        if (generation != shared->generation || shared->stop)
            continue; // superseded while it ran, or the window is gone
        // Queued to the window's thread while the runner is there (stop is not set, under the
        // lock); dropped by Qt if the context is gone by then. The generation is checked again
        // there: a newer search may have started meanwhile.
        QMetaObject::invokeMethod(
            context,
            [shared, runner, generation, show = std::move(show), fault = std::move(fault)] {
                {
                    std::lock_guard lock(shared->mutex);
                    if (generation != shared->generation)
                        return;
                }
                runner->busy_ = false;
                if (!fault.empty()) {
                    if (runner->showFault_)
                        runner->showFault_(fault);
                } else if (show) {
                    show();
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace zel::tools
