// SPDX-License-Identifier: MIT
#include "zel/tools/busy_sign.h"

namespace zel::tools {

BusySign::BusySign(QWidget* parent) : QLabel(tr("Searching…"), parent), delay_(new QTimer(this)) {
    setObjectName(QStringLiteral("Searching"));
    setAccessibleName(tr("Searching"));
    delay_->setSingleShot(true);
    delay_->setInterval(100);
    connect(delay_, &QTimer::timeout, this, &QLabel::show);
    // Holds its room while hidden, so that the page does not jump when it shows.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void BusySign::start() {
    if (!delay_->isActive() && isHidden())
        delay_->start();
}

void BusySign::stop() {
    delay_->stop();
    hide();
}

} // namespace zel::tools
