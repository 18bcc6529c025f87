#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class AbsoluteJumpStyle;
class GQUIDoubleSpinBox;
class GString;
class QGridLayout;
class QLabel;
class QSlider;

// Rows of a name, a slider, a number field and a unit. Each row shows a range in steps of
// 1 / steps-per-unit and delivers its value in a value range of its own (a grid may show 0 to
// 100 % and deliver 0 to 1). The sliders ignore the keyboard.
class GQUISliderGrid : public QWidget {
    Q_OBJECT

public:
    GQUISliderGrid(QWidget* parent, int32_t rowCount);
    ~GQUISliderGrid() override;

    int32_t GetRowCount() const { return int32_t(mRows.size()); }

    void SetLabel(const GString& text, int32_t row);
    void SetUnitLabel(const GString& text, int32_t row);
    // Sets both the shown range and the value range.
    void SetRange(double minimum, double maximum, int32_t stepsPerUnit, int32_t row);
    void SetValueRange(double minimum, double maximum, int32_t row);
    // Goes through the field and the slider, so that a change of the shown value is announced.
    void SetValue(double value, int32_t row);
    double GetValue(int32_t row) const;

signals:
    void SliderGridChanged(int row);

private slots:
    void SliderChanged(int inValue);
    void EntryChanged();

private:
    struct Row {
        QLabel* mName = nullptr;
        QSlider* mSlider = nullptr;
        GQUIDoubleSpinBox* mField = nullptr;
        QLabel* mUnit = nullptr;
        std::unique_ptr<AbsoluteJumpStyle> mStyle;
        double mDisplayMinimum = 0.0;
        double mDisplayMaximum = 100.0;
        int32_t mStepsPerUnit = 1;
        double mValueMinimum = 0.0;
        double mValueMaximum = 100.0;
    };

    bool HasRow(int32_t row) const { return row >= 0 && row < GetRowCount(); }
    int32_t RowOfSender() const;
    // The step count of a shown value: clamped to the shown range, rounded half away from zero.
    int SnapToStep(const Row& row, double shown) const;

    std::vector<Row> mRows;
    QGridLayout* mLayout = nullptr;
};
