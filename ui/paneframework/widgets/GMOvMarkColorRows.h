#pragma once

#include <cstdint>

class GMOvMutatorColorPane;
class GMOvVisitorPane;
class GvvCheckBoxWithVariable;
class QVBoxLayout;
class QWidget;

// The colour rows of the panes that find printer's marks: a caption, the four colour boxes
// ("DetectCMYK400", "DetectSeparationAll", "Detect100PercentBlack", "DetectExtraColor") and,
// indented by 15 pixels, the colour pane of "ExtraColor" and its nine parts.
class GMOvMarkColorRows {
public:
    // Builds the rows into the column, with the widgets parented to the pane. The row of the
    // colour pane ends with a stretch of the given factor.
    GMOvMarkColorRows(QWidget* pane, QVBoxLayout* column, int32_t captionText, int rowStretch);

    // The four boxes, then the colour pane, as the pane binds them.
    void AddHandlers(GMOvVisitorPane* pane) const;

    // The colour pane is enabled exactly while "A specific color:" is checked; when it is and
    // ensureColor is set, a pane holding no valid colour is given DeviceGray with tint 0.
    void UpdateEnabling(bool ensureColor) const;

    GvvCheckBoxWithVariable* ExtraColorBox() const { return mExtraColorBox; }
    GMOvMutatorColorPane* ColorPane() const { return mColor; }

private:
    GvvCheckBoxWithVariable* mCMYK400;
    GvvCheckBoxWithVariable* mSeparationAll;
    GvvCheckBoxWithVariable* mBlack;
    GvvCheckBoxWithVariable* mExtraColorBox;
    GMOvMutatorColorPane* mColor;
};
