// SPDX-License-Identifier: MIT
// Modes that answer line by line (--batch, and lists of values on standard input): the lines of
// one input after another, each handed to the mode's answerer, the answers collected in one
// output. Output waits in its buffer while more input is at hand and is written as soon as
// reading would wait, so a co-process gets each answer at once and a file still goes out in
// large writes.
//   file or "-" → read in 64 KiB chunks → line (LF or CRLF cut off) → answer → output
// Memory stays bounded whatever the input: a line of up to kMaxLineBytes is held whole; a
// longer one never is, its bytes are echoed as they come and a fault naming its length ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "zel/cli/output.h"

namespace zel::cli {

inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// What a mode does with each line.
class LineAnswerer {
public:
    virtual ~LineAnswerer() = default;

    // Answers one line (without its line end, at most kMaxLineBytes): puts its output line into
    // `out`, '\n' included. Returns false when the line failed.
    virtual bool answer(std::string_view line, Output& out) = 0;

    // A line longer than that is handed over in pieces as they arrive, each ending on a whole
    // UTF-8 character, for an echo; then `refuseLong` ends its output line. By default the
    // pieces are put as they are and the fault follows after a tab, as --batch shows faults.
    virtual void echoLong(std::string_view piece, Output& out) { out.put(piece); }
    virtual bool refuseLong(std::uint64_t length, Output& out);
};

// "the line is N bytes long; at most 1048576 are read"
std::string longLineFault(std::uint64_t length);

// Every line mode copies an empty line or a comment (a line that begins with '#') to its
// output as it is, so tables can carry headers. True when `line` was one and is copied.
inline bool copiedAsComment(std::string_view line, Output& out) {
    if (!line.empty() && line.front() != '#')
        return false;
    out.put(line);
    out.put('\n');
    return true;
}

// Reads inputs one after another into one output.
class LineReader {
public:
    LineReader(LineAnswerer& answerer, Output& out);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Answers every line of `fd` to its end, a last line without a line end too. A descriptor
    // that would block is waited for. False, after saying so on stderr ("cannot read NAME:
    // why"), when it cannot be read, and false when the output has failed.
    bool read(int fd, std::string_view name);

    bool allAnswered() const { return allAnswered_; }

private:
    void take(std::string_view bytes);
    void append(std::string_view bytes);
    void echoHeld(bool whole);
    void endLine();
    void answerLine(std::string_view line);

    LineAnswerer& answerer_;
    Output& out_;
    std::unique_ptr<char[]> chunk_;
    std::unique_ptr<char[]> held_; // a line that runs past the end of a chunk
    std::size_t heldSize_ = 0;
    bool long_ = false;            // the line being read is too long to hold
    std::uint64_t longLength_ = 0; // how much of it has been echoed
    bool allAnswered_ = true;
};

// Answers every line of `inputs`, in order, to standard output: a file name, or "-" for
// standard input; standard input alone when there are none. Returns the exit status: 0 when
// every line was answered, 1 when any failed, 2 when an input cannot be opened or read or the
// output cannot be written (said on stderr; an input that cannot be opened ends the run).
int answerLines(std::span<const std::string_view> inputs, LineAnswerer& answerer);

} // namespace zel::cli
