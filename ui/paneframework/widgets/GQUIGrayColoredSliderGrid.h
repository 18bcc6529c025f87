#pragma once

#include <QWidget>

#include <cstdint>

class GQUIDoubleSpinBoxWithLineEdit;
class GQUIGrayColoredSlider;
class GString;
class QLabel;
class QLineEdit;

// One level (0-1) as a gray slider and a percent entry box in one row. A user change of either
// moves the other and is announced once by ValueChanged; SetValue announces nothing.
class GQUIGrayColoredSliderGrid : public QWidget {
    Q_OBJECT

public:
    // Directions of the slider's track.
    enum Direction : int32_t {
        // White to black with a name, else black to white.
        kByName = 0,
        kBlackToWhite = 1,
        kWhiteToBlack = 2,
    };

    // An empty name shows "Brightness".
    GQUIGrayColoredSliderGrid(QWidget* parent, const GString& name, int32_t direction);
    ~GQUIGrayColoredSliderGrid() override;

    // Nothing when the grid already shows the level.
    void SetValue(double value);
    double GetValue() const;
    void SetSliderDisabled(bool disabled);
    void SetLineEdit(QLineEdit* edit);

signals:
    void ValueChanged();

private slots:
    void GrayEntryChanged();
    void GraySliderChanged();

private:
    double mValue = 0.0;
    QLabel* mName = nullptr;
    GQUIGrayColoredSlider* mSlider = nullptr;
    GQUIDoubleSpinBoxWithLineEdit* mEntry = nullptr;
    QLabel* mUnit = nullptr;
};
