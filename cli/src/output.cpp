// SPDX-License-Identifier: MIT
#include "zel/cli/output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace zel::cli {

Output::Output(std::size_t capacity)
    : data_(std::make_unique<char[]>(capacity)), capacity_(capacity) {}

// `capacity` must be at least size_. Pointers into the old buffer are dead afterwards.
void Output::grow(std::size_t capacity) {
    auto data = std::make_unique<char[]>(capacity);
    std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

// Room for twice the total, so put finds space: 300 bytes pending and 100 new give 800.
void StringOutput::overflow(std::string_view text) {
    grow(std::max(2 * (pending().size() + text.size()), std::size_t{256}));
    put(text);
}

char* StringOutput::makeRoom(std::size_t size) {
    grow(std::max(2 * (pending().size() + size), std::size_t{256}));
    return end();
}

FileOutput::FileOutput(int fd) : Output(kCapacity), fd_(fd) {}

// A failure here reaches no caller; one that needs the result calls flush itself.
FileOutput::~FileOutput() {
    flush();
}

// The buffer is emptied even after a failure, and the result covers all writes so far.
bool FileOutput::flush() {
    write(pending());
    clear();
    return !failed_;
}

// Flushing first keeps the bytes in order.
void FileOutput::overflow(std::string_view text) {
    flush();
    if (text.size() > kCapacity)
        write(text);
    else
        put(text);
}

// Null when even the empty buffer is too small; the caller must then use put.
char* FileOutput::makeRoom(std::size_t size) {
    flush();
    return size <= capacity() ? end() : nullptr;
}

void FileOutput::write(std::string_view text) {
    while (!text.empty() && !failed_) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A non-blocking descriptor that is full is waited for without a time limit.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (n <= 0) {
            // Once set, later writes are dropped, so the message appears once.
            failed_ = true;
            std::fprintf(stderr, "zelcalc-cli: cannot write the output: %s\n",
                         std::strerror(errno));
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace zel::cli
