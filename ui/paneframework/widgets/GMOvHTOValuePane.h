#pragma once

#include <QWidget>

#include <cstdint>

class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The halftone origin: its X and Y (each a length or a variable) and the coordinate system they
// are given in, 0 on the page (from the media box's lower-left corner) or 1 in the form space of
// the outer selected form.
class GMOvHTOValuePane : public QWidget {
    Q_OBJECT

public:
    explicit GMOvHTOValuePane(QWidget* parent);
    ~GMOvHTOValuePane() override;

    void GetValues(double& x, double& y) const;
    void SetValues(double x, double y);
    // The value of the current entry; false while none of the entries is current.
    bool GetCoordinateSystem(int32_t& value) const;
    // Selects the first entry of the value; a value of no entry leaves the popup without a
    // current entry.
    void SetCoordinateSystem(int32_t value);

    GvvUnitSpinBoxWithVariable* GetXBox() const { return mXBox; }
    GvvUnitSpinBoxWithVariable* GetYBox() const { return mYBox; }
    QComboBox* GetCoordinateSystemPopup() const { return mCoordinateSystem; }

signals:
    void ValueChanged();

private:
    GvvUnitSpinBoxWithVariable* mXBox;
    GvvUnitSpinBoxWithVariable* mYBox;
    QComboBox* mCoordinateSystem;
};
