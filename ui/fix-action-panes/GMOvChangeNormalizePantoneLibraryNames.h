#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QRadioButton;

// The pane of the fix that corrects faulty PANTONE colour names. Case fixing is one check box
// and a choice of two modes, which the pane writes itself into the two bool settings of the
// modes: both false while the box is off, exactly one true while it is on.
class GMOvChangeNormalizePantoneLibraryNames : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeNormalizePantoneLibraryNames(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeNormalizePantoneLibraryNames() override;

private:
    void CaseStateChanged(int state);
    void CheckModeButtons();
    void WriteCaseSettings(bool uppercase, bool upperAndLowerCase);

    // The mode chosen last: only "PANTONE" made upper case, or all case mismatches fixed. Kept
    // while case fixing is off, so that turning it on again restores it.
    bool mUppercaseOnly = false;
    GvvCheckBoxWithVariable* mCaseBox;
    QRadioButton* mUppercaseOnlyButton;
    QRadioButton* mAllMismatchesButton;
};
