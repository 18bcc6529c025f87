/*
 * Paints a horizontal slider from 0 to 1 over a colour track and lets the left mouse button move
 * it. The track's colours come from GetColorAt, which RebuildTrack calls once per column to fill a
 * cached image. Pressing and dragging go through SetValue, which stores the held value, requests a
 * repaint and emits ValueChanged. Painting redraws the marker each time but rebuilds the cache
 * only when the size, the colours or the preferences have changed.
 */
#include "ui/paneframework/widgets/GQUIColoredSlider.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kColoredSliderMinimumWidth = 100;
constexpr int kColoredSliderMinimumHeight = 20;
// Below this size the slider paints plain white.
constexpr int kColoredSliderPaintWidth = 20;
constexpr int kColoredSliderPaintHeight = 9;

// The value of a position inside the track, (x - 5) / (W - 10).
double ColoredSliderValueAt(int x, int width) {
    // Five pixels on each side lie outside the scale: at width 110 the span is 100 and x = 55
    // gives 0.5.
    const int span = width - 10;
    if (span <= 0)
        return 0.0;
    return double(x - 5) / double(span);
}

// Each channel 0 in the middle third, else its opposite, so the marker outline stays visible.
double ColoredSliderContrast(double channel) {
    // The opposite of 0.5 is 0.5 again, which would not show, so the middle goes to 0; 0.2 gives
    // 0.8.
    if (channel > 1.0 / 3.0 && channel < 2.0 / 3.0)
        return 0.0;
    return 1.0 - channel;
}

} // namespace

GQUIColoredSlider::GQUIColoredSlider(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kColoredSliderMinimumWidth, kColoredSliderMinimumHeight);
    GReceiver<GEmptyMessage>::Connect(kPreferencesChangedMessage);
}

GQUIColoredSlider::~GQUIColoredSlider() = default;

double GQUIColoredSlider::HoldToUnit(double value) {
    if (!(value > 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

// Column 25 of 100 between 0.2 and 0.6 gives 0.3; a count of 0 or less gives the start and avoids
// the division.
double GQUIColoredSlider::Mix(double start, double end, int32_t column, int32_t columnCount) {
    if (columnCount <= 0)
        return start;
    return start + (end - start) * double(column) / double(columnCount);
}

uint8_t GQUIColoredSlider::ChannelByte(double channel) {
    const double held = HoldToUnit(channel);
    // Rounds down, so 0.5 gives 127 and only a full 1.0 gives 255.
    return uint8_t(std::min(255.0, std::floor(held * 255.0)));
}

// Emits even when the value stays the same or the call comes from code, so a listener that sets
// the slider has to block its signals.
void GQUIColoredSlider::SetValue(double value) {
    mValue = HoldToUnit(value);
    update();
    emit ValueChanged(mValue);
}

void GQUIColoredSlider::Receive(int32_t id, const GEmptyMessage& message) {
    static_cast<void>(message);
    if (id != kPreferencesChangedMessage)
        return;
    mPreferencesChanged = true;
    update();
}

void GQUIColoredSlider::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    const int x = event->pos().x();
    const int y = event->pos().y();
    const int w = width();
    const int h = height();
    if (y < 1 || y > h - 1 || x < 5 || x > w - 5)
        return;
    SetValue(ColoredSliderValueAt(x, w));
}

void GQUIColoredSlider::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no button of its own, so the held buttons are asked for, and the left one
    // must be held alone. Height is not checked and x is pinned at both ends, so a drag may leave
    // the track.
    if (!isEnabled() || QGuiApplication::mouseButtons() != Qt::LeftButton)
        return;
    const int x = event->pos().x();
    const int w = width();
    double value;
    if (x <= 4)
        value = 0.0;
    else if (x > w - 5)
        value = 1.0;
    else
        value = ColoredSliderValueAt(x, w);
    SetValue(value);
}

void GQUIColoredSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    emit ValueChanged(mValue);
}

void GQUIColoredSlider::RebuildTrack(int width, int height) {
    mTrack = QImage(width, height, QImage::Format_RGB32);
    for (int i = 0; i < width; ++i) {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        GetColorAt(red, green, blue, i, width);
        mTrack.setPixel(i, 0, qRgb(red, green, blue));
    }
    // Every row repeats the first.
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    for (int row = 1; row < height; ++row)
        std::memcpy(mTrack.scanLine(row), mTrack.constScanLine(0), rowBytes);
    mColorsChanged = false;
    mPreferencesChanged = false;
}

void GQUIColoredSlider::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (w < kColoredSliderPaintWidth || h < kColoredSliderPaintHeight) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    const bool enabled = isEnabled();
    painter.setPen(enabled ? QColor(Qt::black) : QColor(Qt::darkGray));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(4, 0, w - 5, h - 1);

    const QRect track(5, 1, w - 6, h - 2);
    if (track.width() <= 0 || track.height() <= 0)
        return;
    if (mTrack.size() != track.size() || mColorsChanged || mPreferencesChanged)
        RebuildTrack(track.width(), track.height());
    painter.drawImage(track.topLeft(), mTrack);

    // At width 110 the track is 104 wide, so a value of 0.5 gives column int(103 * 0.5) = 51,
    // drawn at x = 56.
    const int m = int((mTrack.width() - 1) * mValue);
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    GetColorAt(red, green, blue, m, mTrack.width());
    const QColor marker = QColor::fromRgbF(red / 255.0, green / 255.0, blue / 255.0);
    const QColor contrast =
        QColor::fromRgbF(ColoredSliderContrast(red / 255.0), ColoredSliderContrast(green / 255.0),
                         ColoredSliderContrast(blue / 255.0));
    painter.setPen(enabled ? contrast : QColor(Qt::darkGray));
    painter.drawLine(m + 5, 1, m + 5, h - 1);
    painter.drawRect(QRect(QPoint(m + 1, 3), QPoint(m + 9, h - 5)));
    // drawRect puts its right and bottom edges one pixel beyond the rectangle, so this fill covers
    // just the inside of the outline. It comes last to hide the centre line there.
    painter.fillRect(QRect(QPoint(m + 2, 4), QPoint(m + 9, h - 5)), marker);
}
