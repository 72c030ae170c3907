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

// A regulator with its feedback pair: R1 from the output to the pin, R2 from the pin to
// ground, the pin's current on its wire (in at a feedback pin, out of an adjust pin), and the
// reference across R2 (feedback) or R1 (adjust).
class RegulatorDrawing : public QWidget {
public:
    explicit RegulatorDrawing(QWidget* parent);
    // Short forms of the values, the voltages as typed, the pin's current as typed (empty for
    // none); empty values draw nothing.
    void setRegulator(const QString& r1, const QString& r2, const QString& vout,
                      const QString& vref, bool adjustPin, const QString& pinCurrent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString r1_, r2_, vout_, vref_, pin_;
    bool adjust_ = false;
};

// An op-amp with its two parts: R1 from the output back to the inverting input, R2 from there
// to ground (non-inverting, the input at +) or to the input (inverting, + at ground).
class AmplifierDrawing : public QWidget {
public:
    explicit AmplifierDrawing(QWidget* parent);
    // Short forms of the values and the gain as typed; empty values draw nothing.
    void setAmplifier(const QString& r1, const QString& r2, const QString& gain, bool inverting);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString r1_, r2_, gain_;
    bool inverting_ = false;
};

} // namespace zel::tools
