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
#include <QTimer>
#include <QWidget>

#include "zel/resistors/networks.h"

namespace zel::tools {

// The colour a band's name stands for; black for a name that is none.
QColor bandColour(std::string_view name);

// "2.2k in parallel with 4.7k", "1k in series with (2.2k in parallel with 4.7k)".
std::string networkWords(const Network& network);

// A picture that repaints only when what it shows changes: a page that clears its drawing and
// draws it again in one answer, or draws the same again, costs no repaint. The decision waits
// for the event loop, where the paint would be made; a picture cleared while a search runs
// goes a moment later (as the busy sign comes), so that a quick answer replaces it at once.
class Drawing : public QWidget {
protected:
    explicit Drawing(QWidget* parent);
    // What the picture shows, as a key: the same key, the same pixels; empty: nothing.
    void shows(QString key);
    // Called by paintEvent: the pixels now show the key.
    void painted() {
        painted_ = key_;
        paintedRect_ = pictureRect();
    }
    // Where the picture of the key lies; a change repaints the old one's and the new one's.
    virtual QRect pictureRect() const { return rect(); }

private:
    void repaintIfChanged();
    QString key_, painted_;
    QRect paintedRect_;
    bool pending_ = false;
    QTimer* blank_;
};

class ResistorDrawing : public Drawing {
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

class NetworkDrawing : public Drawing {
public:
    explicit NetworkDrawing(QWidget* parent);
    void setNetwork(std::optional<Network> network);
    // The last network's size: none keeps it, so that the page does not move between answers.
    QSize sizeHint() const override { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QRect pictureRect() const override;

private:
    QSize measureHint() const;
    std::optional<Network> network_;
    QSize hint_;
};

// R1 from the input to the output, R2 from the output to ground.
class DividerDrawing : public Drawing {
public:
    explicit DividerDrawing(QWidget* parent);
    // Short forms of the values ("10k"), the voltages as typed; empty texts draw nothing.
    void setDivider(const QString& r1, const QString& r2, const QString& vin, const QString& vout);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect pictureRect() const override;

private:
    QString r1_, r2_, vin_, vout_;
};

} // namespace zel::tools
