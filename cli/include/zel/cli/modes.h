// SPDX-License-Identifier: MIT
// What each mode of zelcalc-cli does with its request: one row per mode, one function each,
// each in a file of its own (cli/src/calculate.cpp, nearest.cpp, ...). A new mode is a file, a
// row here (kModes, modes.cpp) and the options that name it (options.cpp). They write to standard
// output and standard error and return the exit status:
//   0 success; 1 refused (not exactly two known entries; in a mode over lines, any line that
//   failed); 2 a usage error, an input that cannot be opened or read, an output error, or an
//   exception that escaped (internalError: one line, never an abort).
#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string_view>

#include "zel/answers/refusal.h"
#include "zel/cli/networks.h"
#include "zel/cli/options.h"
#include "zel/cli/output.h"

namespace zel::cli {

// --readable or the plain numbers of scripts.
inline Numbers numbersOf(const Request& request) {
    return request.readable ? Numbers::Readable : Numbers::Plain;
}

// Why --readable cannot go with a list on standard input: its columns stay plain for scripts.
inline constexpr std::string_view kReadableList =
    "'--readable' is for one answer; a list on standard input keeps its plain columns";

struct ModeSpec {
    Mode mode;
    bool operands; // takes FILE operands after its options
    int (*run)(const Request& request);
};

// One row per Mode, in the enumeration's order.
std::span<const ModeSpec> modeTable();

// Runs the request's mode.
int run(const Request& request);

// The modes, one file each.
int runCalculate(const Request& request);
int runSeries(const Request& request);
int runBatch(const Request& request);
int runE96(const Request& request);
int runNearest(const Request& request);
int runDecode(const Request& request);
int runHelp(const Request& request);
int runVersion(const Request& request);
int runCombine(const Request& request);
int runDivider(const Request& request);
int runLed(const Request& request);
int runEval(const Request& request);
int runBom(const Request& request);
int runLabels(const Request& request);

// True when `text` is colour names alone, one or more, split by spaces or hyphens, in any case:
// --decode reads such operands after its marking as more of its bands.
bool isColourWords(std::string_view text);

// "zelcalc-cli: MESSAGE" and the line that points to --help, on stderr; returns 2.
int usageError(std::string_view message);

// A refusal on stderr, as usageError() says it, or without the hint when the request was
// right and a file or the search failed; returns 2.
int refused(const answers::Refusal& refusal);

// `text` and a line end on stderr.
void say(std::string_view text);

// An exception that escaped a mode or a search, said in one line on stderr; returns 2.
int internalError(const std::exception& error);

// `text` on standard output; the exit status.
int printText(std::string_view text);

// A tool over a choice of parts (parts_tools.cpp): its lines on standard output, from the
// parts the request chooses, or its refusal on standard error; the exit status.
using PutTool = std::function<answers::Refusal(const PartsOptions& parts, Output& out)>;
int runTool(const Request& request, const PutTool& put);

// The text of --help.
std::string_view helpText();

} // namespace zel::cli
