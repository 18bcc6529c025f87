#pragma once

#include "ui/paneframework/widgets/GQUICMYKColoredSlider.h"

#include <QWidget>

#include <cstdint>

class GQUIDoubleSpinBoxWithLineEdit;
class QLabel;
class QLineEdit;

// Cyan, magenta, yellow and black (0-1 each) as coloured sliders and percent entry boxes; the
// tracks go through the display conversion. A user change is announced once by ValueChanged;
// set operations announce nothing.
class GQUICMYKColoredSliderGrid : public QWidget {
    Q_OBJECT

public:
    GQUICMYKColoredSliderGrid(QWidget* parent, GQUICMYKDisplayConversion conversion);
    ~GQUICMYKColoredSliderGrid() override;

    // Nothing when the grid already shows these components.
    void SetCMYK(double cyan, double magenta, double yellow, double black);
    void GetCMYK(double& cyan, double& magenta, double& yellow, double& black) const;
    void SetSlidersDisabled(bool cyan, bool magenta, bool yellow, bool black);
    void SetLineEdits(QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow, QLineEdit* black);

signals:
    void ValueChanged();

private slots:
    void CEntryChanged();
    void CSliderChanged();
    void MEntryChanged();
    void MSliderChanged();
    void YEntryChanged();
    void YSliderChanged();
    void KEntryChanged();
    void KSliderChanged();

private:
    static constexpr int32_t kEverything = 8;

    void Refresh(int32_t source);
    void EntryChanged(int32_t component);
    void SliderChanged(int32_t component);

    double mComponents[4] = {0.0, 0.0, 0.0, 0.0};
    QLabel* mNames[4] = {};
    GQUICMYKColoredSlider* mSliders[4] = {};
    GQUIDoubleSpinBoxWithLineEdit* mEntries[4] = {};
    QLabel* mUnits[4] = {};
};
