// SPDX-License-Identifier: MIT
#include "zel/cli/lines.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "zel/answers/escape.h"

namespace zel::cli {
namespace {

// Splits input into lines and passes each to a LineAnswerer. LineReader::read fetches chunks and
// take cuts them at newlines: a line whole within a chunk is answered from there, while one that
// crosses chunks is gathered in `held_`. A line over the limit is echoed piece by piece and then
// refused, so memory stays bounded however long it is. answerLines runs one reader over the inputs
// in order and turns the outcome into the exit status.
constexpr std::size_t kChunk = std::size_t{1} << 16;
static_assert(kChunk <= kMaxLineBytes, "a chunk's whole lines are answered from the chunk");
// The longest line held, a CR of its CRLF, and one chunk more before it turns out too long.
constexpr std::size_t kHeldCapacity = kMaxLineBytes + 1 + kChunk;

// A timeout of 0 makes this a look, not a wait. End of input also counts as ready, since read then
// returns at once.
bool inputWaiting(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1;
}

// How many bytes at the end of `bytes` must wait for what follows before they can be echoed:
// a CR that may be the start of a CRLF, or a UTF-8 character not yet complete.
std::size_t carried(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    if (bytes.back() == '\r')
        return 1;
    for (std::size_t k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - k]);
        if ((c & 0xC0) == 0x80)
            continue;
        // The lead byte tells the character's length. Bytes ending in E2 82 stop at E2 with k = 2;
        // it needs 3, so both wait for the next piece. A complete character, or three continuation
        // bytes without a lead, holds nothing back.
        const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > k ? k : 0;
    }
    return 0;
}

} // namespace

// Ends the line whose pieces echoLong has already put out; returning false marks it as not
// answered.
bool LineAnswerer::refuseLong(std::uint64_t length, Output& out) {
    out.put('\t');
    out.put(longLineFault(length));
    out.put('\n');
    return false;
}

std::string longLineFault(std::uint64_t length) {
    return "the line is " + std::to_string(length) + " bytes long; at most " +
           std::to_string(kMaxLineBytes) + " are read";
}

LineReader::LineReader(LineAnswerer& answerer, Output& out)
    : answerer_(answerer), out_(out), chunk_(std::make_unique_for_overwrite<char[]>(kChunk)) {}

LineReader::~LineReader() = default;

// False means the input could not be read or the output failed. Refused lines do not count here;
// they show in `allAnswered_`.
bool LineReader::read(int fd, std::string_view name) {
    for (;;) {
        // Answers are flushed only when the next read would block: a program that waits for each
        // answer gets it, and a fast input still has large writes.
        if (!out_.pending().empty() && !inputWaiting(fd))
            out_.flush();
        const ssize_t n = ::read(fd, chunk_.get(), kChunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A parent's non-blocking descriptor: answer what came, then wait for more.
            out_.flush();
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (n < 0) {
            // Saved because the flush may change errno.
            const int error = errno;
            out_.flush();
            std::fprintf(stderr, "zelcalc-cli: cannot read %.*s: %s\n",
                         static_cast<int>(name.size()), name.data(), std::strerror(error));
            return false;
        }
        if (n == 0)
            break;
        take({chunk_.get(), static_cast<std::size_t>(n)});
        if (out_.failed())
            return false;
    }
    // A last line without a newline still counts. `long_` is tested as well, because the whole of
    // a long line may have been echoed with nothing left held.
    if (heldSize_ > 0 || long_)
        endLine();
    return !out_.failed();
}

void LineReader::take(std::string_view bytes) {
    for (;;) {
        const std::size_t newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        if (newline != std::string_view::npos && heldSize_ == 0 && !long_) {
            answerLine(piece); // the common case: a whole line inside the chunk
        } else {
            append(piece);
            if (newline != std::string_view::npos)
                endLine();
        }
        if (newline == std::string_view::npos || out_.failed())
            return;
        bytes.remove_prefix(newline + 1);
    }
}

// The buffer has room because at most kMaxLineBytes + 1 bytes are held before the call and a piece
// is at most one chunk.
void LineReader::append(std::string_view bytes) {
    if (!held_)
        held_ = std::make_unique_for_overwrite<char[]>(kHeldCapacity);
    std::memcpy(held_.get() + heldSize_, bytes.data(), bytes.size());
    heldSize_ += bytes.size();
    // The extra byte may be the CR of a CRLF, so a line of exactly the limit is not yet too long.
    // If it is no CR, answerLine refuses the line.
    if (long_ || heldSize_ > kMaxLineBytes + 1) {
        long_ = true;
        echoHeld(false);
    }
}

// Puts out what is held, except the few bytes that `carried` wants kept unless `whole`, and moves
// those to the front. `longLength_` counts only echoed bytes, so they are counted once.
void LineReader::echoHeld(bool whole) {
    const std::string_view held(held_.get(), heldSize_);
    const std::size_t keep = whole ? 0 : carried(held);
    answerer_.echoLong(held.substr(0, held.size() - keep), out_);
    longLength_ += held.size() - keep;
    std::memmove(held_.get(), held_.get() + held.size() - keep, keep);
    heldSize_ = keep;
}

void LineReader::endLine() {
    if (!long_) {
        answerLine({held_.get(), heldSize_});
        heldSize_ = 0;
        return;
    }
    // This CR is still here because `carried` holds back a final CR. Dropped before the echo, it
    // is neither shown nor counted.
    if (heldSize_ > 0 && held_[heldSize_ - 1] == '\r')
        --heldSize_; // the CR of a CRLF
    echoHeld(true);
    allAnswered_ &= answerer_.refuseLong(longLength_, out_);
    long_ = false;
    longLength_ = 0;
}

void LineReader::answerLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
        answerer_.echoLong(line, out_);
        allAnswered_ &= answerer_.refuseLong(line.size(), out_);
        return;
    }
    allAnswered_ &= answerer_.answer(line, out_);
}

// Returns 0 when every line was answered, 1 when some were refused, and 2 when an input cannot be
// read or the output fails.
int answerLines(std::span<const std::string_view> inputs, LineAnswerer& answerer) {
    static constexpr std::string_view kStandardInput[] = {"-"};
    if (inputs.empty())
        inputs = kStandardInput;
    FileOutput out(STDOUT_FILENO);
    LineReader reader(answerer, out);
    for (const std::string_view input : inputs) {
        if (input == "-") {
            if (!reader.read(STDIN_FILENO, "the input"))
                return 2;
            continue;
        }
        const std::string path(input);
        const std::string name = answers::quoted(input, '\'');
        out.flush(); // opening a named pipe waits for its writer
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "zelcalc-cli: cannot open %s: %s\n", name.c_str(),
                         std::strerror(errno));
            return 2;
        }
        const bool read = reader.read(fd, name);
        ::close(fd);
        if (!read)
            return 2;
    }
    if (!out.flush())
        return 2;
    return reader.allAnswered() ? 0 : 1;
}

} // namespace zel::cli
