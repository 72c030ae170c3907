// SPDX-License-Identifier: MIT
#include "zel/tools/stock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "zel/answers/escape.h"

namespace zel::tools {

// Reads a whole regular file into memory, up to a size limit, and returns its text under its
// quoted path. Any failure comes back as a refusal with empty text. An empty file also gives empty
// text, so only the refusal tells the two apart.
answers::Stock readStockFile(const std::string& path) {
    answers::Stock stock{answers::quoted(path, '\''), {}, {}};
    // Drops what was read so far, so a refused stock never carries part of a file.
    const auto refuse = [&stock](answers::RefusalKind kind, std::string why) {
        stock.text.clear();
        stock.refusal = {answers::Input::Parts, kind, std::move(why)};
        return stock;
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(answers::RefusalKind::Unreadable,
                      "cannot read " + stock.name + ": " + std::strerror(errno));
    struct stat status {};
    // Checking the open descriptor, not the path, covers the very file that is read below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(answers::RefusalKind::Unreadable,
                      "cannot read " + stock.name + ": not a regular file");
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // close() may change errno, so it is saved first.
            const int error = errno;
            ::close(fd);
            return refuse(answers::RefusalKind::Unreadable,
                          "cannot read " + stock.name + ": " + std::strerror(error));
        }
        if (n == 0)
            break;
        // Tested before appending: a file of exactly the limit passes, one byte more is refused.
        if (stock.text.size() + static_cast<std::size_t>(n) > answers::kMaxStockBytes) {
            ::close(fd);
            return refuse(answers::RefusalKind::Usage,
                          stock.name + " is larger than " +
                              std::to_string(answers::kMaxStockBytes >> 20) +
                              " MiB, more than a stock of parts can be");
        }
        stock.text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return stock;
}

} // namespace zel::tools
