#pragma once

#include <cstdint>

class GMOvVisitorPane;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QStackedLayout;

// The two groups of distances that the close-to-page-edge check, select and fix share: how near
// the trim edge an object lies (four distances inside the trim box) and how far it must reach
// into the bleed (four distances beyond the trim box or inside the bleed box), each with its
// picture and its "Mirror horizontal margins" box, then the subpaths option. Built onto the pane,
// whose layout it sets and whose handlers it adds; the pane connects its own slot to the
// widgets that change the labels and calls UpdateLabels from it.
class GMOvCloseToPageEdgeGroups {
public:
    struct Texts {
        int32_t heading;
        int32_t subpaths;
    };

    // With nonNegative the eight distances take no value below 0.
    GMOvCloseToPageEdgeGroups(GMOvVisitorPane* pane, const Texts& texts, bool nonNegative);

    // Mirrored groups read "inner" and "outer" for left and right; the trim box as reference
    // reads "Plus margin of" and shows the beyond-trim picture, anything else "Minus margin of"
    // and the to-bleed picture.
    void UpdateLabels();

    GvvCheckBoxWithVariable* GetCloseToTrimMirror() const { return mMirror[0]; }
    GvvCheckBoxWithVariable* GetExtendBeyondTrimMirror() const { return mMirror[1]; }
    QComboBox* GetReferenceBox() const { return mReferenceBox; }

private:
    GMOvVisitorPane* mPane;
    // Per group (0 close to trim, 1 beyond trim): the left and right labels, the mirror box.
    QLabel* mLeftLabel[2];
    QLabel* mRightLabel[2];
    GvvCheckBoxWithVariable* mMirror[2];
    QComboBox* mReferenceBox;
    QLabel* mMarginLabel;
    QStackedLayout* mPictures;
};
