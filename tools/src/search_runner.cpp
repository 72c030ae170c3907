// SPDX-License-Identifier: MIT
#include "zel/tools/search_runner.h"

#include <QMetaObject>

namespace zel::tools {

SearchRunner::SearchRunner(QObject* context) : context_(context), thread_([this] { run(); }) {}

SearchRunner::~SearchRunner() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        waiting_.reset();
        ++generation_;
    }
    wake_.notify_one();
    thread_.join();
}

void SearchRunner::start(Search search) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(search);
        ++generation_;
    }
    busy_ = true;
    wake_.notify_one();
}

void SearchRunner::cancel() {
    std::lock_guard lock(mutex_);
    waiting_.reset();
    ++generation_;
    busy_ = false;
}

void SearchRunner::run() {
    for (;;) {
        Search search;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || waiting_; });
            if (stop_)
                return;
            search = std::move(*waiting_);
            waiting_.reset();
            generation = generation_;
        }
        Show show = search();
        std::lock_guard lock(mutex_);
        if (generation != generation_ || stop_)
            continue; // superseded while it ran
        // Queued to the window's thread; dropped by Qt if the context is gone by then. The
        // generation is checked again there: a newer search may have started meanwhile.
        QMetaObject::invokeMethod(
            context_,
            [this, generation, show = std::move(show)] {
                {
                    std::lock_guard lock(mutex_);
                    if (generation != generation_)
                        return;
                }
                busy_ = false;
                show();
            },
            Qt::QueuedConnection);
    }
}

} // namespace zel::tools
