/*
 * Paints the track of a colour slider as a mix between two RGB colours. The three ramp setters
 * choose the end colours and hand them to SetRamp, and GetColorAt mixes them for each column asked
 * for.
 */
#include "ui/paneframework/widgets/GQUIRGBColoredSlider.h"

GQUIRGBColoredSlider::GQUIRGBColoredSlider(QWidget* parent) : GQUIColoredSlider(parent) {}

GQUIRGBColoredSlider::~GQUIRGBColoredSlider() = default;

void GQUIRGBColoredSlider::SetRamp(const double (&start)[3], const double (&end)[3], double value) {
    for (int i = 0; i < 3; ++i) {
        // The ends are held to 0 to 1 here; the value goes to SetValue as it came.
        mStart[i] = HoldToUnit(start[i]);
        mEnd[i] = HoldToUnit(end[i]);
    }
    SetColorsChanged();
    SetValue(value);
}

void GQUIRGBColoredSlider::SetRedRamp(double red, double green, double blue) {
    // For 0.2, 0.5, 0.7 the track runs from (0, 0.5, 0.7) to (1, 0.5, 0.7) and the value is 0.2.
    SetRamp({0.0, green, blue}, {1.0, green, blue}, red);
}

void GQUIRGBColoredSlider::SetGreenRamp(double red, double green, double blue) {
    SetRamp({red, 0.0, blue}, {red, 1.0, blue}, green);
}

void GQUIRGBColoredSlider::SetBlueRamp(double red, double green, double blue) {
    SetRamp({red, green, 0.0}, {red, green, 1.0}, blue);
}

void GQUIRGBColoredSlider::GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                                      int32_t columnCount) const {
    red = ChannelByte(Mix(mStart[0], mEnd[0], column, columnCount));
    green = ChannelByte(Mix(mStart[1], mEnd[1], column, columnCount));
    blue = ChannelByte(Mix(mStart[2], mEnd[2], column, columnCount));
}
