// SPDX-License-Identifier: MIT
// tests/data/networks.txt, shared by the tests of the CLI library and of the built program: a
// command line after "$" (its arguments separated by tabs), then the lines it prints, up to a
// blank line. Lines starting with '#' are comments. A --stock file is named without its folder.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text.h"

namespace zel::test {

struct CommandCase {
    std::string where; // "networks.txt:12", for messages
    std::vector<std::string> args;
    std::string out; // every line ending in '\n'
};

inline std::vector<CommandCase> loadCommandCases(const std::string& name) {
    const std::string folder = ZEL_TEST_DATA;
    std::ifstream in(folder + "/" + name);
    if (!in)
        throw std::runtime_error("cannot open " + folder + "/" + name);
    std::vector<CommandCase> cases;
    bool open = false;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.starts_with('#'))
            continue;
        if (text.empty()) {
            open = false;
            continue;
        }
        if (text.starts_with("$\t")) {
            CommandCase c{name + ":" + std::to_string(n), splitTabs(text.substr(2)), {}};
            for (std::size_t i = 1; i < c.args.size(); ++i)
                if (c.args[i - 1] == "--stock")
                    c.args[i] = folder + "/" + c.args[i];
            cases.push_back(std::move(c));
            open = true;
            continue;
        }
        if (!open)
            throw std::runtime_error(name + ":" + std::to_string(n) + ": a line outside a case");
        cases.back().out += text + "\n";
    }
    return cases;
}

} // namespace zel::test
