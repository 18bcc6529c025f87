#pragma once

#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"

class QLineEdit;

// A number field whose last value ignores what is typed while its line edit shows a variable
// (echo mode NoEcho): the slider grids read the number through GetLastValue.
class GQUIDoubleSpinBoxWithLineEdit : public GQUIDoubleSpinBox {
    Q_OBJECT

public:
    explicit GQUIDoubleSpinBoxWithLineEdit(QWidget* parent = nullptr);
    ~GQUIDoubleSpinBoxWithLineEdit() override;

    void SetValue(double value);
    double GetLastValue() const { return mLastValue; }
    // Puts the line edit in place of the box's own (the box takes it over).
    void InstallLineEdit(QLineEdit* edit);

private slots:
    void HandleValueChanged(double value);

private:
    double mLastValue = 0.0;
};
