#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GvvUnitSpinBoxWithVariable;
class QLabel;
class QToolButton;

// The dash pattern and phase of line art. Eight fields make up one dash array (even positions
// dashes, odd positions gaps), which the pane writes itself; the phase has its own handler.
class GMOvChangeDash : public GMOvVisitorPane {
    Q_OBJECT

public:
    enum : int32_t { kDashFieldCount = 8 };

    GMOvChangeDash(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeDash() override;

    GvvUnitSpinBoxWithVariable* GetDashField(int32_t position) const {
        return mDashFields[position];
    }
    GvvUnitSpinBoxWithVariable* GetPhaseField() const { return mPhaseField; }
    QToolButton* GetSolidButton() const { return mSolidButton; }
    QToolButton* GetSimpleDashButton() const { return mSimpleDashButton; }

private slots:
    void TmpEntryTextChanged(double inChangedValue);
    void NoDashButtonClicked();
    void SimpleDashButtonClicked();

private:
    void ReadDashArray();
    void WriteDashArray();
    // Quietly: no field announces its change, so nothing is written.
    void SetDashFields(const double (&values)[kDashFieldCount], bool quietly);

    QToolButton* mSolidButton;
    QToolButton* mSimpleDashButton;
    QLabel* mPhaseLabel;
    GvvUnitSpinBoxWithVariable* mPhaseField;
    QLabel* mOnLabel;
    QLabel* mOffLabel;
    GTable<GvvUnitSpinBoxWithVariable*> mDashFields;
};
