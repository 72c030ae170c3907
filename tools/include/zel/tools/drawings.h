// SPDX-License-Identifier: MIT
// The pages' pictures, painted as vectors at any scale: a resistor with its colour bands, a
// network of parts in series and parallel, a divider. Each says in its accessible description
// what it shows, in words ("yellow violet red gold", "2.2k in parallel with 4.7k").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QWidget>

#include "zel/resistors/networks.h"

namespace zel::tools {

// The colour a band's name stands for; black for a name that is none.
QColor bandColour(std::string_view name);

// "2.2k in parallel with 4.7k", "1k in series with (2.2k in parallel with 4.7k)".
std::string networkWords(const Network& network);

class ResistorDrawing : public QWidget {
public:
    explicit ResistorDrawing(QWidget* parent);
    // Band names from the left; none draws nothing.
    void setBands(std::vector<std::string> bands);
    const std::vector<std::string>& bands() const { return bands_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> bands_;
};

class NetworkDrawing : public QWidget {
public:
    explicit NetworkDrawing(QWidget* parent);
    void setNetwork(std::optional<Network> network);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Network> network_;
};

// R1 from the input to the output, R2 from the output to ground.
class DividerDrawing : public QWidget {
public:
    explicit DividerDrawing(QWidget* parent);
    // Short forms of the values ("10k"), the voltages as typed; empty texts draw nothing.
    void setDivider(const QString& r1, const QString& r2, const QString& vin, const QString& vout);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString r1_, r2_, vin_, vout_;
};

} // namespace zel::tools
