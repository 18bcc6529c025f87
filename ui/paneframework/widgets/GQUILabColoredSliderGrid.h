#pragma once

#include <QWidget>

#include <cstdint>

class GQUIDoubleSpinBoxWithLineEdit;
class GQUIGrayColoredSlider;
class QLabel;

// L, a and b, each stored 0-1, as gray sliders and entry boxes: L shown 0 to 100, a and b
// shown -128 to 127. A user change is announced once by ValueChanged; SetLab announces nothing.
class GQUILabColoredSliderGrid : public QWidget {
    Q_OBJECT

public:
    explicit GQUILabColoredSliderGrid(QWidget* parent);
    ~GQUILabColoredSliderGrid() override;

    // Nothing when the grid already shows these components; the first call always writes the
    // entry boxes, which start empty.
    void SetLab(double l, double a, double b);
    void GetLab(double& l, double& a, double& b) const;

signals:
    void ValueChanged();

private slots:
    void LEntryChanged();
    void LSliderChanged();
    void AEntryChanged();
    void ASliderChanged();
    void BEntryChanged();
    void BSliderChanged();

private:
    static constexpr int32_t kEverything = 6;

    double Shown(int32_t component) const;
    void Refresh(int32_t source);
    void EntryChanged(int32_t component);
    void SliderChanged(int32_t component);

    double mComponents[3] = {0.0, 0.0, 0.0};
    QLabel* mNames[3] = {};
    GQUIGrayColoredSlider* mSliders[3] = {};
    GQUIDoubleSpinBoxWithLineEdit* mEntries[3] = {};
};
