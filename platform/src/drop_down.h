// SPDX-License-Identifier: MIT
// A drop-down list as the templates have it: the template's height holds the closed box and
// its opened list, and the opened list shows each item whole.
#pragma once

#include <QComboBox>

namespace zel::platform {

class DropDownList final : public QComboBox {
public:
    // `height`: of the closed box and its opened list together, in pixels.
    DropDownList(Qt::ScrollBarPolicy scrollBar, int height, QWidget* parent);
    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    Qt::ScrollBarPolicy scrollBar_;
    int height_;
    bool styling_ = false;
};

} // namespace zel::platform
