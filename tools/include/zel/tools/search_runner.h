// SPDX-License-Identifier: MIT
// Searches off the window's thread: one runs at a time on a thread of its own, a newer one
// takes the place of one that waits, and the answer of a search that a newer one superseded is
// dropped, so the window shows only the answer to what the fields hold now. A search that
// throws shows one line instead of its answer; a search still running when the window goes is
// left to end on its own, so that nothing it does can hold the window.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <QObject>

namespace zel::tools {

class SearchRunner {
public:
    // What a search gives back: a step that shows its answer, run on the window's thread.
    using Show = std::function<void()>;
    // A search: it must not touch the window, only what it was given.
    using Search = std::function<Show()>;
    // Shows what went wrong in a search that threw, on the window's thread.
    using ShowFault = std::function<void(const std::string& fault)>;

    // Answers are shown on the thread of `context`, while it lives.
    SearchRunner(QObject* context, ShowFault showFault);
    ~SearchRunner(); // drops the answer of the search that runs, and does not wait for it
    SearchRunner(const SearchRunner&) = delete;
    SearchRunner& operator=(const SearchRunner&) = delete;

    void start(Search search);
    // Drops the answers of the searches started so far.
    void cancel();
    // Whether a search started and not superseded has not shown its answer yet.
    bool busy() const { return busy_; }

private:
    // What the search thread shares with the window's; it outlives the runner while a search
    // runs.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::optional<Search> waiting;
        std::uint64_t generation = 0; // of the newest search
        bool stop = false;
    };
    static void run(std::shared_ptr<Shared> shared, QObject* context, SearchRunner* runner);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    ShowFault showFault_;
    bool busy_ = false; // the window's thread only
};

} // namespace zel::tools
