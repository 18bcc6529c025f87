#pragma once

#include "ui/paneframework/widgets/GQUIColoredSlider.h"

// Cyan, magenta, yellow and black (0-1) to red, green and blue (0-1) for the screen.
using GQUICMYKDisplayConversion = void (*)(const double* cmyk, double* rgb);

// A coloured slider for one ink: its track mixes two CMYK colours and shows them through the
// display conversion, or through the plain device formula without one.
class GQUICMYKColoredSlider : public GQUIColoredSlider {
    Q_OBJECT

public:
    GQUICMYKColoredSlider(QWidget* parent, GQUICMYKDisplayConversion conversion);
    ~GQUICMYKColoredSlider() override;

    // The named ink runs 0 to 1, the others stay; the value becomes the named one.
    void SetCyanRamp(double cyan, double magenta, double yellow, double black);
    void SetMagentaRamp(double cyan, double magenta, double yellow, double black);
    void SetYellowRamp(double cyan, double magenta, double yellow, double black);
    void SetBlackRamp(double cyan, double magenta, double yellow, double black);

protected:
    void GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                    int32_t columnCount) const override;

private:
    void SetRamp(int32_t ink, double cyan, double magenta, double yellow, double black);

    double mStart[4] = {0.0, 0.0, 0.0, 0.0};
    double mEnd[4] = {1.0, 1.0, 1.0, 1.0};
    GQUICMYKDisplayConversion mConversion;
};
