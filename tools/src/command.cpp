// SPDX-License-Identifier: MIT
#include "zel/tools/command.h"

namespace zel::tools {

// Builds a zelcalc-cli line for pasting into a shell: optionWords() pairs an option with its
// value, and cliCommand() quotes each word and joins them with spaces.
QString shellQuoted(const QString& word) {
    static const QString kPlain =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.,/:=+@%");
    bool plain = !word.isEmpty();
    for (const QChar c : word)
        plain = plain && kPlain.contains(c);
    if (plain)
        return word;
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so they are closed, an escaped one is
    // added and they open again.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList optionWords(const QString& option, const QString& value) {
    // Attached, so that a leading dash is not read as another option.
    if (value.startsWith(QLatin1Char('-')))
        return {option + QLatin1Char('=') + value};
    return {option, value};
}

QString cliCommand(const QStringList& arguments) {
    QString line = QStringLiteral("zelcalc-cli");
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + shellQuoted(argument);
    return line;
}

} // namespace zel::tools
