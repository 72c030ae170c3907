// SPDX-License-Identifier: MIT
#include "zel/tools/drawings.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "zel/answers/standard.h"

namespace zel::tools {
namespace {

// Paints three schematic widgets: a resistor with its colour bands, a network of parts in series
// and parallel, and a voltage divider. Their setters store what to draw and hand a key string to
// Drawing::shows, which gathers changes through the event loop and puts off blanking by a timer. A
// network is walked by matching recursions: one for its words, one that measures boxes and one
// that draws lines inside them. The drawing step measures again, so metrics and unit must be the
// same as when the picture was sized.
struct NamedColour {
    std::string_view name;
    QRgb rgb;
};

constexpr NamedColour kBandColours[] = {
    {"pink", 0xffff99cc},  {"silver", 0xffc0c0c8}, {"gold", 0xffd4a017},   {"black", 0xff000000},
    {"brown", 0xff7b3f00}, {"red", 0xffe00000},    {"orange", 0xffff8c00}, {"yellow", 0xffffe000},
    {"green", 0xff00a040}, {"blue", 0xff0050e0},   {"violet", 0xff8a2be2}, {"grey", 0xff808080},
    {"white", 0xffffffff},
};

// The body's colour, the same on every theme: the bands are judged against it.
constexpr QRgb kBody = 0xffe8d0a0;
// The outline of every band: shows a black, brown or gold band on the body and a white one too.
constexpr QRgb kBandOutline = 0xff303030;

// Recurses through the members and puts brackets round a joined network that stands inside
// another. A in series with a parallel pair B and C gives "A in series with (B in parallel with
// C)". A single part returns before the brackets, so it gets none at any depth.
std::string words(const Network& network, bool inner) {
    if (!network.joint)
        return answers::shortText(network.part);
    const std::string_view joint =
        *network.joint == Joint::Series ? " in series with " : " in parallel with ";
    std::string text;
    for (const Network& member : network.members) {
        if (!text.empty())
            text += joint;
        text += words(member, true);
    }
    return inner ? "(" + text + ")" : text;
}

// A network's box in the drawing: its size and the height of the wire that enters it, all in
// units of the font's height.
struct Box {
    qreal width, height, wire;
};

constexpr qreal kSeriesGap = 1.0, kParallelGap = 0.5, kRail = 0.75;

// Works from the leaves up, and draw() relies on its results to place members. A joint needs at
// least one member: the series case subtracts one from the unsigned count, and the parallel case
// reads front() and back().
Box measure(const Network& network, const QFontMetricsF& metrics, qreal unit) {
    if (!network.joint) {
        const qreal label =
            metrics.horizontalAdvance(QString::fromStdString(answers::shortText(network.part)));
        // The wire at 1.9 leaves 1.35 above for the label, since draw() ends the text 0.55 above
        // the wire. A label 5 units wide gives a box of 6; a short one still gets 4, which holds
        // the 3-unit body and its leads.
        return {std::max(4.0, label / unit + 1.0), 2.8, 1.9};
    }
    std::vector<Box> boxes;
    for (const Network& member : network.members)
        boxes.push_back(measure(member, metrics, unit));
    // Members in series line up on their wires, so the lowest wire must be known before the height
    // can be. A single part (wire 1.9, height 2.8) beside a parallel pair (wire 3.55, height 6.1)
    // is pushed down by 1.65 and ends at 4.45, so the box is 6.1 high.
    if (*network.joint == Joint::Series) {
        Box box{0, 0, 0};
        for (const Box& b : boxes)
            box.wire = std::max(box.wire, b.wire);
        for (const Box& b : boxes) {
            box.width += b.width;
            box.height = std::max(box.height, box.wire - b.wire + b.height);
        }
        box.width += kSeriesGap * static_cast<qreal>(boxes.size() - 1);
        return box;
    }
    Box box{0, 0, 0};
    for (const Box& b : boxes)
        box.width = std::max(box.width, b.width);
    // Adds room on both sides of the widest member for the vertical rails.
    box.width += 2 * kRail;
    const qreal firstWire = boxes.front().wire;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        box.height += boxes[i].height + (i > 0 ? kParallelGap : 0);
    // The wires of the first and last member bound the rails, and the network's own wire enters
    // halfway between. Two single parts give height 2.8 + 0.5 + 2.8 = 6.1, wires at 1.9 and 5.2,
    // and so an entry at 3.55.
    const qreal lastWire = box.height - boxes.back().height + boxes.back().wire;
    box.wire = (firstWire + lastWire) / 2;
    return box;
}

// Draws `network` with its box's top left at (x, y), in units.
void draw(QPainter& p, const Network& network, qreal x, qreal y, const QFontMetricsF& metrics,
          qreal unit) {
    const Box box = measure(network, metrics, unit);
    const auto at = [unit](qreal ux, qreal uy) { return QPointF(ux * unit, uy * unit); };
    if (!network.joint) {
        // The body is 3 units wide and centred. In the narrowest box, 4 units, that leaves a lead
        // of 0.5 on either side, so the wire reaches both edges of the box, where the neighbours
        // join it.
        const qreal wire = y + box.wire, left = x + (box.width - 3.0) / 2;
        p.drawLine(at(x, wire), at(left, wire));
        p.drawLine(at(left + 3.0, wire), at(x + box.width, wire));
        p.drawRect(QRectF(at(left, wire - 0.45), at(left + 3.0, wire + 0.45)));
        p.drawText(QRectF(at(x, y), at(x + box.width, wire - 0.55)),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QString::fromStdString(answers::shortText(network.part)));
        return;
    }
    if (*network.joint == Joint::Series) {
        qreal cx = x;
        for (std::size_t i = 0; i < network.members.size(); ++i) {
            const Box b = measure(network.members[i], metrics, unit);
            // Lowers the member by the difference between the two wires, so that its wire falls on
            // the common one.
            draw(p, network.members[i], cx, y + box.wire - b.wire, metrics, unit);
            cx += b.width;
            // A connecting wire goes between neighbours but not after the last member, whose right
            // edge is already the edge of the box.
            if (i + 1 < network.members.size())
                p.drawLine(at(cx, y + box.wire), at(cx + kSeriesGap, y + box.wire));
            cx += kSeriesGap;
        }
        return;
    }
    // The rails run down the middle of the side margins that measure() added, 0.375 in from the
    // box's edges.
    const qreal leftRail = x + kRail / 2, rightRail = x + box.width - kRail / 2;
    qreal cy = y, firstWire = 0, lastWire = 0;
    for (std::size_t i = 0; i < network.members.size(); ++i) {
        const Box b = measure(network.members[i], metrics, unit);
        // A member narrower than the widest is centred, and the two lines below lengthen its leads
        // to reach the rails.
        const qreal mx = x + (box.width - b.width) / 2, wire = cy + b.wire;
        draw(p, network.members[i], mx, cy, metrics, unit);
        p.drawLine(at(leftRail, wire), at(mx, wire));
        p.drawLine(at(mx + b.width, wire), at(rightRail, wire));
        if (i == 0)
            firstWire = wire;
        lastWire = wire;
        cy += b.height + kParallelGap;
    }
    // The rails stop at the first and last wire, not at the box's edges, so no loose ends stick
    // out above or below.
    p.drawLine(at(leftRail, firstWire), at(leftRail, lastWire));
    p.drawLine(at(rightRail, firstWire), at(rightRail, lastWire));
    p.drawLine(at(x, y + box.wire), at(leftRail, y + box.wire));
    p.drawLine(at(rightRail, y + box.wire), at(x + box.width, y + box.wire));
    for (const qreal rail : {leftRail, rightRail})
        for (const qreal wire : {firstWire, lastWire})
            p.drawEllipse(at(rail, wire), 0.12 * unit, 0.12 * unit);
}

// Scales the painter so that a picture of `size` (pixels at scale 1) fits the widget, centred;
// enlarged at most twice, where the room allows.
qreal fitScale(const QWidget& widget, QSizeF size) {
    // The smallest of the three limits wins: a 200 by 100 picture in a 600 by 200 widget gives
    // min(2, 3, 2) = 2. The size must not be zero in either direction.
    return std::min({2.0, widget.width() / size.width(), widget.height() / size.height()});
}

void fit(QPainter& p, const QWidget& widget, QSizeF size) {
    const qreal scale = fitScale(widget, size);
    // The offset is in widget pixels, so it has to come before the scale. Afterwards the caller
    // draws in the picture's own coordinates.
    p.translate((widget.width() - size.width() * scale) / 2,
                (widget.height() - size.height() * scale) / 2);
    p.scale(scale, scale);
}

// Where fit() puts the picture, with a margin for the pens' widths and smoothing.
QRect fitted(const QWidget& widget, QSizeF size) {
    // Repeats the scale and centring of fit(); the two must change together, or an update would
    // miss part of the picture.
    const QSizeF scaled = size * fitScale(widget, size);
    const QRectF at((widget.width() - scaled.width()) / 2, (widget.height() - scaled.height()) / 2,
                    scaled.width(), scaled.height());
    // toAlignedRect() rounds outwards, so pixels that are partly covered count too.
    return at.toAlignedRect().adjusted(-3, -3, 3, 3) & widget.rect();
}

QPen linePen(const QWidget& widget) {
    QPen pen(widget.palette().color(QPalette::WindowText));
    // The width is in picture units and grows with the painter's scale: a font height of 24 gives
    // 2, which becomes 4 pixels when the picture is doubled.
    pen.setWidthF(std::max(1.0, widget.fontMetrics().height() / 12.0));
    return pen;
}

} // namespace

// Matches the name exactly, case included; a name that is not in the table comes out black, the
// same as "black".
QColor bandColour(std::string_view name) {
    for (const NamedColour& c : kBandColours)
        if (c.name == name)
            return QColor::fromRgb(c.rgb);
    return QColor(Qt::black);
}

std::string networkWords(const Network& network) {
    return words(network, false);
}

Drawing::Drawing(QWidget* parent) : QWidget(parent), blank_(new QTimer(this)) {
    // Fires once, 100 ms after shows() is given an empty key, unless a new key stops it first.
    blank_->setSingleShot(true);
    blank_->setInterval(100);
    connect(blank_, &QTimer::timeout, this, &Drawing::repaintIfChanged);
}

// Compares keys at the time it runs, so a change that was undone in the meantime costs no repaint.
// The region joins the old area to the new one: a smaller or absent picture would otherwise leave
// parts of the old one standing.
void Drawing::repaintIfChanged() {
    if (key_ != painted_)
        update(paintedRect_ | pictureRect());
}

void Drawing::shows(QString key) {
    key_ = std::move(key);
    if (key_.isEmpty()) {
        // Starts the timer only when there is something to blank and it is not running yet, so
        // that repeated empty keys do not keep pushing the blanking back.
        if (!painted_.isEmpty() && !blank_->isActive())
            blank_->start();
        return;
    }
    // A new picture within the delay cancels the blanking, and the old one gives way to it without
    // an empty moment between.
    blank_->stop();
    if (pending_)
        return;
    // Several calls before the event loop turns share one queued check. It reads key_ when it
    // runs, so the last key given counts.
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            repaintIfChanged();
        },
        Qt::QueuedConnection);
}

ResistorDrawing::ResistorDrawing(QWidget* parent) : Drawing(parent) {
    setAccessibleName(tr("Resistor"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The joined names, such as "brown black red", serve both as the description for a screen reader
// and as the repaint key. With no bands the key is empty, which shows() takes as nothing to draw.
void ResistorDrawing::setBands(std::vector<std::string> bands) {
    bands_ = std::move(bands);
    std::string text;
    for (const std::string& band : bands_)
        text.append(text.empty() ? "" : " ").append(band);
    const QString words = QString::fromStdString(text);
    if (words != accessibleDescription())
        setAccessibleDescription(words);
    shows(words);
}

QSize ResistorDrawing::sizeHint() const {
    const int unit = fontMetrics().height();
    return {16 * unit, 4 * unit};
}

void ResistorDrawing::paintEvent(QPaintEvent*) {
    // Called before the early return, so that an empty paint is reported as well.
    painted();
    if (bands_.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    // Whichever of width and height is tighter sets the body: in a 400 by 100 widget it is
    // min(280, 300) = 280 wide and 87.5 high.
    const qreal bodyWidth = std::min(w * 0.7, h * 3.0), bodyHeight = bodyWidth / 3.2;
    const QRectF body((w - bodyWidth) / 2, (h - bodyHeight) / 2, bodyWidth, bodyHeight);
    QPen lead = linePen(*this);
    lead.setWidthF(std::max(1.5, bodyHeight / 14));
    p.setPen(lead);
    p.drawLine(QPointF(0, h / 2), QPointF(body.left(), h / 2));
    p.drawLine(QPointF(body.right(), h / 2), QPointF(w, h / 2));
    p.setPen(QPen(palette().color(QPalette::WindowText), std::max(1.0, bodyHeight / 30)));
    p.setBrush(QColor::fromRgb(kBody));
    p.drawRoundedRect(body, bodyHeight / 4, bodyHeight / 4);
    // The digits and the multiplier from the left, the tolerance (and the tempco) apart at the
    // right, as the parts are painted.
    const std::size_t n = bands_.size();
    // Three bands or fewer all go left; four or five put one at the right, six or more put two.
    // The count at the right cannot exceed n, so the unsigned n - right below does not wrap.
    const std::size_t right = n >= 6 ? 2 : n >= 4 ? 1 : 0;
    const qreal band = bodyWidth / 13, inset = bodyHeight / 16;
    QPen outline(QColor::fromRgb(kBandOutline), std::max(1.0, bodyHeight / 40));
    p.setPen(outline);
    for (std::size_t i = 0; i < n; ++i) {
        const bool atRight = i >= n - right;
        // Bands follow at 1.7 band widths, counted inwards from their own end. On a body 260 wide
        // a band is 20: four bands start at 32, 66 and 100 from the left edge, and the last at 36
        // from the right edge.
        const qreal x = atRight ? body.right() - band * (1.8 + 1.7 * static_cast<qreal>(n - 1 - i))
                                : body.left() + band * (1.6 + 1.7 * static_cast<qreal>(i));
        p.setBrush(bandColour(bands_[i]));
        p.drawRect(QRectF(x, body.top() + inset, band, bodyHeight - 2 * inset));
    }
}

NetworkDrawing::NetworkDrawing(QWidget* parent) : Drawing(parent) {
    setAccessibleName(tr("Network schematic"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    hint_ = measureHint();
}

void NetworkDrawing::setNetwork(std::optional<Network> network) {
    network_ = std::move(network);
    // The words name every part and how they join: the same words, the same picture.
    const QString words = network_ ? QString::fromStdString(networkWords(*network_)) : QString();
    if (words != accessibleDescription())
        setAccessibleDescription(words);
    // The hint changes only while there is a network, so clearing it leaves the layout as it was.
    if (network_)
        if (const QSize hint = measureHint(); hint != hint_) {
            hint_ = hint;
            updateGeometry();
        }
    // The prefix keeps a network's key from being empty, whatever its words are, since an empty
    // key means there is no picture.
    shows(network_ ? QStringLiteral("=") + words : QString());
}

// The cached hint is measured in font heights and label widths, so a new font makes it stale.
void NetworkDrawing::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        hint_ = measureHint();
        updateGeometry();
    }
}

QSize NetworkDrawing::measureHint() const {
    const qreal unit = fontMetrics().height();
    if (!network_)
        return {static_cast<int>(16 * unit), static_cast<int>(4 * unit)};
    const Box box = measure(*network_, QFontMetricsF(font()), unit);
    // The extra 3 units are 1.5 on either side for the terminals and their leads, and the extra 1
    // is half a unit above and below. pictureRect() and paintEvent() use the same sums.
    return {static_cast<int>((box.width + 3) * unit), static_cast<int>((box.height + 1) * unit)};
}

QRect NetworkDrawing::pictureRect() const {
    if (!network_)
        return {};
    const qreal unit = QFontMetricsF(font()).height();
    const Box box = measure(*network_, QFontMetricsF(font()), unit);
    return fitted(*this, QSizeF((box.width + 3) * unit, (box.height + 1) * unit));
}

void NetworkDrawing::paintEvent(QPaintEvent*) {
    painted();
    if (!network_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const qreal unit = metrics.height();
    const Box box = measure(*network_, metrics, unit);
    fit(p, *this, QSizeF((box.width + 3) * unit, (box.height + 1) * unit));
    p.setPen(linePen(*this));
    p.setBrush(Qt::NoBrush);
    // Shifted by the top margin of 0.5. For a box 4 wide the leads run from 0.5 to 1.5 and from
    // 5.5 to 6.5, with a terminal ring at either outer end.
    const qreal wire = (0.5 + box.wire) * unit;
    p.drawLine(QPointF(0.5 * unit, wire), QPointF(1.5 * unit, wire));
    p.drawLine(QPointF((box.width + 1.5) * unit, wire), QPointF((box.width + 2.5) * unit, wire));
    for (const qreal x : {0.5, box.width + 2.5})
        p.drawEllipse(QPointF(x * unit, wire), 0.2 * unit, 0.2 * unit);
    // Takes its corner in units, unlike the calls above, which multiply by unit themselves.
    draw(p, *network_, 1.5, 0.5, metrics, unit);
}

DividerDrawing::DividerDrawing(QWidget* parent) : Drawing(parent) {
    setAccessibleName(tr("Divider schematic"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// An empty r1 means no divider, whatever the other texts hold.
void DividerDrawing::setDivider(const QString& r1, const QString& r2, const QString& vin,
                                const QString& vout) {
    r1_ = r1, r2_ = r2, vin_ = vin, vout_ = vout;
    const QString words = r1.isEmpty()
                              ? QString()
                              : tr("R1 %1 from Vin to Vout, R2 %2 from Vout to ground").arg(r1, r2);
    if (words != accessibleDescription())
        setAccessibleDescription(words);
    // The key includes the two voltages, which the description leaves out, so a change of voltage
    // alone still repaints.
    shows(r1.isEmpty() ? QString() : QStringList{r1, r2, vin, vout}.join(QLatin1Char('\n')));
}

QSize DividerDrawing::sizeHint() const {
    const int unit = fontMetrics().height();
    return {14 * unit, 12 * unit};
}

QRect DividerDrawing::pictureRect() const {
    if (r1_.isEmpty())
        return {};
    const qreal u = fontMetrics().height();
    // Must stay the same 14 by 12 units that paintEvent() passes to fit().
    return fitted(*this, QSizeF(14 * u, 12 * u));
}

void DividerDrawing::paintEvent(QPaintEvent*) {
    painted();
    if (r1_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = fontMetrics().height();
    fit(p, *this, QSizeF(14 * u, 12 * u));
    p.setPen(linePen(*this));
    // Everything hangs on this vertical line: input ring at 1.3, R1 from 2 to 5, tap at 5.5, R2
    // from 6 to 9 and ground from 10 down, in font heights.
    const qreal x = 4 * u;
    const auto resistor = [&](qreal top, const QString& label) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x - 0.45 * u, top, 0.9 * u, 3 * u));
        p.drawText(QRectF(x + 0.8 * u, top, 9 * u, 3 * u), Qt::AlignVCenter | Qt::AlignLeft, label);
    };
    p.drawEllipse(QPointF(x, 1.3 * u), 0.2 * u, 0.2 * u);
    p.drawText(QRectF(x + 0.5 * u, 0.6 * u, 9 * u, 1.4 * u), Qt::AlignVCenter,
               tr("Vin %1").arg(vin_));
    p.drawLine(QPointF(x, 1.5 * u), QPointF(x, 2 * u));
    resistor(2 * u, tr("R1  %1").arg(r1_));
    p.drawLine(QPointF(x, 5 * u), QPointF(x, 6 * u));
    // Filled for the junction dot alone; the output ring after it is open again.
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawEllipse(QPointF(x, 5.5 * u), 0.12 * u, 0.12 * u);
    p.drawLine(QPointF(x, 5.5 * u), QPointF(x + 6 * u, 5.5 * u));
    p.setBrush(Qt::NoBrush);
    // Centred 0.2 beyond the line's end with a radius of 0.2, so the ring just touches the line.
    p.drawEllipse(QPointF(x + 6.2 * u, 5.5 * u), 0.2 * u, 0.2 * u);
    p.drawText(QRectF(x + 1.5 * u, 3.9 * u, 8 * u, 1.3 * u), Qt::AlignLeft | Qt::AlignBottom,
               tr("Vout %1").arg(vout_));
    resistor(6 * u, tr("R2  %1").arg(r2_));
    p.drawLine(QPointF(x, 9 * u), QPointF(x, 10 * u));
    for (int i = 0; i < 3; ++i) {
        // Three shrinking bars make the ground sign: half widths 0.9, 0.6 and 0.3 at heights 10,
        // 10.3 and 10.6.
        const qreal half = (0.9 - 0.3 * i) * u;
        p.drawLine(QPointF(x - half, (10 + 0.3 * i) * u), QPointF(x + half, (10 + 0.3 * i) * u));
    }
}

} // namespace zel::tools
