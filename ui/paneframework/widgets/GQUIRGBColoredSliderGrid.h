#pragma once

#include "core/containers/GObserverT.h"

#include <QWidget>

#include <cstdint>

class GQUIDoubleSpinBoxWithLineEdit;
class GQUIRGBColoredSlider;
class QLabel;
class QLineEdit;

// The observer side by the name the meta-object answers a cast for.
using GObserver = GObserverT<>;

// Red, green and blue (0-1 each) as coloured sliders and entry boxes. The boxes show percent or
// 0-255 as the preference bridge says; a user change of a slider or a box moves the others and
// is announced once by ValueChanged. Set operations announce nothing.
class GQUIRGBColoredSliderGrid : public QWidget, public GObserver {
    Q_OBJECT

public:
    explicit GQUIRGBColoredSliderGrid(QWidget* parent);
    ~GQUIRGBColoredSliderGrid() override;

    // Nothing when the grid already shows these components.
    void SetRGB(double red, double green, double blue);
    void GetRGB(double& red, double& green, double& blue) const;
    void SetSlidersDisabled(bool red, bool green, bool blue);
    void SetLineEdits(QLineEdit* red, QLineEdit* green, QLineEdit* blue);

    void Changed(Subject* subject) override;

signals:
    void ValueChanged();

private slots:
    void REntryChanged();
    void RSliderChanged();
    void GEntryChanged();
    void GSliderChanged();
    void BEntryChanged();
    void BSliderChanged();

private:
    // Widget numbers of a refresh: slider 2c and entry 2c + 1 of component c; kEverything
    // rewrites all of them.
    static constexpr int32_t kEverything = 6;

    double Scale() const { return mPercent ? 100.0 : 255.0; }
    void Refresh(int32_t source);
    void EntryChanged(int32_t component);
    void SliderChanged(int32_t component);

    double mComponents[3] = {0.0, 0.0, 0.0};
    bool mPercent = true;
    QLabel* mNames[3] = {};
    GQUIRGBColoredSlider* mSliders[3] = {};
    GQUIDoubleSpinBoxWithLineEdit* mEntries[3] = {};
    QLabel* mUnits[3] = {};
};
