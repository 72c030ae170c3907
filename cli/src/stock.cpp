// SPDX-License-Identifier: MIT
// --stock FILE: the file read whole, standard input for "-".
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "zel/answers/escape.h"
#include "zel/cli/networks.h"

namespace zel::cli {
namespace {

// Turns the parts options into a choice for the answering code: a series and range, or a stock
// read on demand. choiceOf wraps readStockFile in a callback that fills the caller's optional on
// first use.
constexpr std::string_view kStandardInput = "-";

// Reads errno, so it must run before another call can change it.
answers::Refusal unreadable(const std::string& name) {
    return {answers::Input::Parts, answers::RefusalKind::Unreadable,
            "cannot read " + name + ": " + std::strerror(errno)};
}

} // namespace

answers::Refusal readStockFile(std::string_view path, answers::Stock& stock) {
    const bool standardInput = path == kStandardInput;
    stock.name = standardInput ? "standard input" : answers::quoted(path, '\'');
    stock.text.clear();
    const std::string file(path);
    const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return unreadable(stock.name);
    answers::Refusal refusal;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // poll waits without a time limit, then the read is tried again. If poll itself fails
        // other than by a signal, its errno is the one reported below.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLIN, 0}; // a parent's non-blocking standard input
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (n < 0) {
            // Built before close, which could overwrite errno.
            refusal = unreadable(stock.name);
            break;
        }
        if (n == 0)
            break;
        // Checked before appending, so the text never exceeds the limit; a file of exactly that
        // size passes.
        if (stock.text.size() + static_cast<std::size_t>(n) > answers::kMaxStockBytes) {
            refusal = {answers::Input::Parts, answers::RefusalKind::Unreadable,
                       stock.name + " is larger than " +
                           std::to_string(answers::kMaxStockBytes >> 20) +
                           " MiB, more than a stock of parts can be"};
            break;
        }
        stock.text.append(chunk, static_cast<std::size_t>(n));
    }
    if (!standardInput)
        ::close(fd);
    // A refused stock keeps its name but no partly read text.
    if (refusal)
        stock.text.clear();
    return refusal;
}

answers::PartsChoice choiceOf(const PartsOptions& parts, std::optional<answers::Stock>& stock) {
    if (!parts.stock)
        return {parts.series, parts.range, {}, {}};
    // The callback copies the path but refers to `stock`, so the caller's optional must outlive
    // the choice.
    return {
        nullptr, std::nullopt,
        [path = *parts.stock, &stock]() -> const answers::Stock& {
            // One read serves every call, which standard input needs; a refusal is kept too, not
            // retried.
            if (!stock) {
                stock.emplace();
                stock->refusal = readStockFile(path, *stock);
            }
            return *stock;
        },
        [](const std::string& note) { std::fprintf(stderr, "zelcalc-cli: %s\n", note.c_str()); }};
}

} // namespace zel::cli
