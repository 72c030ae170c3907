// SPDX-License-Identifier: MIT
// The zelcalc-cli command line that gives what a page shows, for "Copy as command".
#pragma once

#include <QString>
#include <QStringList>

namespace zel::tools {

// `word` as a POSIX shell reads it back unchanged: as it is when it holds only characters
// that no shell treats specially, otherwise in single quotes, a quote inside as '\''.
QString shellQuoted(const QString& word);

// An option and its value as separate words, or as one ("--nearest=-5") when the value could
// be taken for an option.
QStringList optionWords(const QString& option, const QString& value);

// "zelcalc-cli" and the arguments, each quoted as needed, separated by spaces.
QString cliCommand(const QStringList& arguments);

} // namespace zel::tools
