#pragma once

#include "ui/paneframework/widgets/GQUIColoredSlider.h"

// A coloured slider whose track runs from one gray level to another.
class GQUIGrayColoredSlider : public GQUIColoredSlider {
    Q_OBJECT

public:
    explicit GQUIGrayColoredSlider(QWidget* parent);
    ~GQUIGrayColoredSlider() override;

    // Store the level held to 0-1; the track follows at the next paint.
    void SetStart(double level);
    void SetEnd(double level);
    double GetStart() const { return mStart; }
    double GetEnd() const { return mEnd; }

protected:
    void GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                    int32_t columnCount) const override;

private:
    double mStart = 0.0;
    double mEnd = 1.0;
};
