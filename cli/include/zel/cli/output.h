// SPDX-License-Identifier: MIT
// Output built up in a buffer and written in large pieces. Appending a few bytes that fit, the
// common case, stays inline.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zel::cli {

class Output {
public:
    explicit Output(std::size_t capacity);
    virtual ~Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void put(std::string_view text) {
        if (text.size() <= capacity_ - size_) {
            if (!text.empty())
                std::memcpy(data_.get() + size_, text.data(), text.size());
            size_ += text.size();
        } else {
            overflow(text);
        }
    }
    void put(char c) {
        if (size_ < capacity_)
            data_[size_++] = c;
        else
            overflow({&c, 1});
    }

    // What has been put and not yet written.
    std::string_view pending() const { return {data_.get(), size_}; }

    // Room for `size` more bytes, to be written in place and then kept with commit(end), for
    // a row put in one go; nullptr when the buffer cannot hold that much at once.
    char* room(std::size_t size) {
        if (size <= capacity_ - size_)
            return data_.get() + size_;
        return makeRoom(size);
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    // Writes what is pending where it goes; false once a write has failed.
    virtual bool flush() { return true; }
    virtual bool failed() const { return false; }
    // Drops what is pending, unwritten.
    void discard() { clear(); }

protected:
    // Makes room for `text`, or writes it, when it does not fit.
    virtual void overflow(std::string_view text) = 0;
    virtual char* makeRoom(std::size_t size) = 0;
    char* end() { return data_.get() + size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    void grow(std::size_t capacity);

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// Everything put, kept in memory.
class StringOutput final : public Output {
public:
    StringOutput() : Output(256) {}
    std::string str() const { return std::string(pending()); }

private:
    void overflow(std::string_view text) override;
    char* makeRoom(std::size_t size) override;
};

// Written to a file descriptor whenever the buffer fills, and on flush. A descriptor that
// would block (one a parent left non-blocking) is waited for. A failed write is reported once
// on stderr; what follows is dropped.
class FileOutput final : public Output {
public:
    explicit FileOutput(int fd);
    ~FileOutput() override;

    bool flush() override;
    bool failed() const override { return failed_; }

private:
    static constexpr std::size_t kCapacity = 1 << 16;
    void overflow(std::string_view text) override;
    char* makeRoom(std::size_t size) override;
    void write(std::string_view text);

    int fd_;
    bool failed_ = false;
};

} // namespace zel::cli
