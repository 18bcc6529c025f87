#pragma once

#include "ui/paneframework/widgets/GQUIColoredSlider.h"

// A coloured slider for red, green or blue: its track mixes a start and an end colour.
class GQUIRGBColoredSlider : public GQUIColoredSlider {
    Q_OBJECT

public:
    explicit GQUIRGBColoredSlider(QWidget* parent);
    ~GQUIRGBColoredSlider() override;

    // The named component runs 0 to 1, the other two stay; the value becomes the named one.
    void SetRedRamp(double red, double green, double blue);
    void SetGreenRamp(double red, double green, double blue);
    void SetBlueRamp(double red, double green, double blue);

protected:
    void GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                    int32_t columnCount) const override;

private:
    void SetRamp(const double (&start)[3], const double (&end)[3], double value);

    double mStart[3] = {0.0, 0.0, 0.0};
    double mEnd[3] = {1.0, 1.0, 1.0};
};
