// SPDX-License-Identifier: MIT
// Running a built program with given arguments, standard input and environment, for tests.
#pragma once

#include <string>
#include <vector>

namespace zel::test {

struct ProcessResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out, err;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {},
                         const std::vector<std::string>& extraEnvironment = {});

} // namespace zel::test
