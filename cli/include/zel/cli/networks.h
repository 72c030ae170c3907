// SPDX-License-Identifier: MIT
// Resistor networks and voltage dividers for the command line: the lines of --combine and
// --divider, on standard output.
#pragma once

#include <string_view>

#include "zel/answers/networks.h"
#include "zel/cli/options.h"
#include "zel/cli/output.h"

namespace zel::cli {

// The shared answers of the network and divider tools, under the CLI's names.
using answers::choosePartsFor;
using answers::fourDecimalDeviation;
using answers::kCombineRange;
using answers::kDividerRange;
using answers::kMaxStockBytes;
using answers::networkText;
using answers::PartsChoice;
using answers::partsCount;
using answers::PartsOrRefusal;
using answers::Refusal;
using answers::sixFigures;

// The lines of --combine TARGET, one for each count of parts from 1 to `count`, up to the
// first that is exactly TARGET:
//   K<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
// Puts nothing and returns the reason when refused.
Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out);

// The lines of --divider VIN VOUT:
//   R1<TAB>OHMS<TAB>SHORT
//   R2<TAB>OHMS<TAB>SHORT
//   Vout<TAB>VOLTS<TAB>DEVIATION
//   Current<TAB>AMPS
// Puts nothing and returns the reason when refused.
Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out);

// The modes --combine and --divider: the lines on standard output, or the refusal on standard
// error; the exit status.
int runCombine(const Request& request);
int runDivider(const Request& request);

} // namespace zel::cli
