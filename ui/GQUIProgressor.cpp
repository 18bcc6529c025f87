#include "ui/GQUIProgressor.h"

#include "ui/GQUIStringConversion.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

GQUIProgressor::GQUIProgressor(bool busy, const GString& title)
    : GQUIWindow(title, false), mBusy(busy), mBar(new QProgressBar(this)),
      mLabel(new QLabel(this)) {
    SetRememberGeometry(false);
    if (mBusy) {
        mBar->setValue(mBusyCounter);
        mBar->setRange(0, 100);
        mBar->setTextVisible(false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mBar);
    setFixedSize(kWidth, kHeight);

    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.right() - kWidth - 30, area.bottom() - kHeight - 120);
    }
    show();
}

GQUIProgressor::~GQUIProgressor() = default;

void GQUIProgressor::ShowValue(int64_t) {
    if (mBusy) {
        const int32_t value = mBusyCounter < 100 ? mBusyCounter : 0;
        mBusyCounter = value + 1;
        mBar->setValue(value);
    } else if (GetValue() > mNextUpdate) {
        // The bar's range is int; values beyond it are clamped by the bar itself.
        mBar->setValue(int(std::min<int64_t>(GetValue(), INT32_MAX)));
        ComputeNextUpdate();
    }
    repaint();
}

void GQUIProgressor::ShowMaximum(int64_t maximum) {
    if (!mBusy) {
        mBar->setMaximum(int(std::min<int64_t>(maximum, INT32_MAX)));
        ComputeNextUpdate();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GQUIProgressor::ShowText() {
    mLabel->setText(QStringFromGString(GetText()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The bar moves at most once per thousandth of its range, however often the value changes.
void GQUIProgressor::ComputeNextUpdate() {
    const double m = double(GetMaximum());
    const double v = double(GetValue());
    double next;
    if (v > 0) {
        const double k = 1 + std::trunc(1000 * v / m);
        next = std::trunc(k * m / 1000);
    } else {
        next = std::trunc(m / 1000);
    }
    // A maximum of 0 or a value beyond the range gives no finite step; keep updating then.
    if (!std::isfinite(next) || next > INT32_MAX || next < INT32_MIN)
        next = std::isfinite(next) && next > 0 ? double(INT32_MAX) : 0;
    mNextUpdate = int32_t(next);
}
