// SPDX-License-Identifier: MIT
// "Searching…", shown when a search has run for about a tenth of a second: a quick answer
// does not make the page flicker, a slow one says that it is coming.
#pragma once

#include <QLabel>
#include <QTimer>

namespace zel::tools {

class BusySign : public QLabel {
public:
    explicit BusySign(QWidget* parent);
    void start(); // a search began
    void stop();  // its answer is shown

private:
    QTimer* delay_;
};

} // namespace zel::tools
