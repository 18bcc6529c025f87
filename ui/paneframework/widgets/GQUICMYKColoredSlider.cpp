/*
 * Colours a slider track for one CMYK ink while the other three stay fixed. A ramp call stores the
 * two end colours and moves the value, and GetColorAt mixes them for a column when the base class
 * paints.
 */
#include "ui/paneframework/widgets/GQUICMYKColoredSlider.h"

#include <algorithm>

GQUICMYKColoredSlider::GQUICMYKColoredSlider(QWidget* parent, GQUICMYKDisplayConversion conversion)
    : GQUIColoredSlider(parent), mConversion(conversion) {}

GQUICMYKColoredSlider::~GQUICMYKColoredSlider() = default;

// For cyan with (0.3, 0.5, 0, 0.2) the ends are (0, 0.5, 0, 0.2) and (1, 0.5, 0, 0.2), and the
// value is 0.3. SetValue emits ValueChanged, so a caller that only displays has to block signals.
void GQUICMYKColoredSlider::SetRamp(int32_t ink, double cyan, double magenta, double yellow,
                                    double black) {
    const double inks[4] = {cyan, magenta, yellow, black};
    for (int32_t i = 0; i < 4; ++i) {
        mStart[i] = i == ink ? 0.0 : HoldToUnit(inks[i]);
        mEnd[i] = i == ink ? 1.0 : HoldToUnit(inks[i]);
    }
    SetColorsChanged();
    SetValue(inks[ink]);
}

void GQUICMYKColoredSlider::SetCyanRamp(double cyan, double magenta, double yellow, double black) {
    SetRamp(0, cyan, magenta, yellow, black);
}

void GQUICMYKColoredSlider::SetMagentaRamp(double cyan, double magenta, double yellow,
                                           double black) {
    SetRamp(1, cyan, magenta, yellow, black);
}

void GQUICMYKColoredSlider::SetYellowRamp(double cyan, double magenta, double yellow,
                                          double black) {
    SetRamp(2, cyan, magenta, yellow, black);
}

void GQUICMYKColoredSlider::SetBlackRamp(double cyan, double magenta, double yellow, double black) {
    SetRamp(3, cyan, magenta, yellow, black);
}

void GQUICMYKColoredSlider::GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                                       int32_t columnCount) const {
    double cmyk[4];
    for (int32_t i = 0; i < 4; ++i)
        cmyk[i] = Mix(mStart[i], mEnd[i], column, columnCount);
    double rgb[3];
    if (mConversion) {
        mConversion(cmyk, rgb);
    } else {
        // Black is added to each ink and the sum capped at 1: cyan 0.3 with black 0.2 leaves red
        // at 0.5, byte 127.
        for (int32_t i = 0; i < 3; ++i)
            rgb[i] = 1.0 - std::min(1.0, cmyk[i] + cmyk[3]);
    }
    red = ChannelByte(rgb[0]);
    green = ChannelByte(rgb[1]);
    blue = ChannelByte(rgb[2]);
}
