// SPDX-License-Identifier: MIT
// Fitting controls to their text: a control that is too small for its text grows (never
// shrinks) into the free room around it, so that no text is cut off whatever the host's font
// and no control covers another.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace zel::platform {

// Labels and buttons to their text, lists to their widest item, entry fields to their line's
// height.
void fitToText(QWidget* control);
// Fits the control now if it is visible, and whenever it is shown.
void fitWhenShown(QWidget* control);
void fitToItem(QComboBox* combo, const QString& item);

} // namespace zel::platform
