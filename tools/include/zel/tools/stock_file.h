// SPDX-License-Identifier: MIT
// A stock file read for the window: a regular file, opened without waiting, so that a FIFO or
// a device typed as the stock cannot hold the window.
#pragma once

#include <string>

#include "zel/answers/parts.h"

namespace zel::tools {

// The stock at `path` (UTF-8) as answers/ takes it, or why it cannot be read. "-" is a file of
// that name, not standard input: a window has none to read.
answers::Stock readStockFile(const std::string& path);

} // namespace zel::tools
