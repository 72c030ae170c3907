// SPDX-License-Identifier: MIT
// Starting the toolkit for zelcalc-tools: where no display can be opened, one line on standard
// error and status 1, instead of the toolkit's abort and its advice to reinstall.
#pragma once

#include <memory>

#include <QApplication>

namespace zel::tools {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace zel::tools
