#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QCheckBox;
class QLabel;

// The check that the page content keeps inside the safe type zone: a page box less four
// margins, the left and right ones read as inner and outer while they are mirrored, and whether
// only text is checked.
class GMOvCheckSafeTypeZone : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckSafeTypeZone(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSafeTypeZone() override;

private:
    // "Inner" and "Outer" while the mirror box is checked, "Left" and "Right" otherwise; the
    // margins stay bound to "LeftMargin" and "RightMargin" whatever the labels read.
    void UpdateMarginLabels();

    QCheckBox* mMirror;
    QLabel* mFirstSide;
    QLabel* mSecondSide;
};
