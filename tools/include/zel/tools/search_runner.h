// SPDX-License-Identifier: MIT
// Searches off the window's thread: one runs at a time on a thread of its own, a newer one
// takes the place of one that waits, and the answer of a search that a newer one superseded is
// dropped, so the window shows only the answer to what the fields hold now.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <QObject>

namespace zel::tools {

class SearchRunner {
public:
    // What a search gives back: a step that shows its answer, run on the window's thread.
    using Show = std::function<void()>;
    using Search = std::function<Show()>;

    // Answers are shown on the thread of `context`, while it lives.
    explicit SearchRunner(QObject* context);
    ~SearchRunner(); // waits for the search that runs, drops its answer
    SearchRunner(const SearchRunner&) = delete;
    SearchRunner& operator=(const SearchRunner&) = delete;

    void start(Search search);
    // Drops the answers of the searches started so far.
    void cancel();
    // Whether a search started and not superseded has not shown its answer yet.
    bool busy() const { return busy_; }

private:
    void run();

    QObject* context_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Search> waiting_;
    std::uint64_t generation_ = 0; // of the newest search; read on both threads under the lock
    bool stop_ = false;
    bool busy_ = false; // the window's thread only
    std::thread thread_;
};

} // namespace zel::tools
