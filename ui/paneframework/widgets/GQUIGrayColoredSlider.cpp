/*
 * Supplies the track colours of a gray slider by mixing two levels and giving the result to all
 * three channels.
 */
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"

GQUIGrayColoredSlider::GQUIGrayColoredSlider(QWidget* parent) : GQUIColoredSlider(parent) {}

GQUIGrayColoredSlider::~GQUIGrayColoredSlider() = default;

void GQUIGrayColoredSlider::SetStart(double level) {
    mStart = HoldToUnit(level);
    // Marks the cached track as outdated; without this the slider would go on painting the old
    // levels.
    SetColorsChanged();
}

void GQUIGrayColoredSlider::SetEnd(double level) {
    mEnd = HoldToUnit(level);
    SetColorsChanged();
}

void GQUIGrayColoredSlider::GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                                       int32_t columnCount) const {
    const uint8_t level = ChannelByte(Mix(mStart, mEnd, column, columnCount));
    red = level;
    green = level;
    blue = level;
}
