/*
 * Builds two groups of distance fields onto the pane and keeps their wording in step with the
 * boxes that change it. The constructor creates the widgets, nests them into one column layout and
 * then adds the handlers that tie each field and box to its key. A field, its label, its grid row
 * and its key are matched by the same group and side index. UpdateLabels later reads the mirror
 * boxes and the reference box and rewrites labels and picture from them. The object holds plain
 * pointers to widgets parented to the pane, so it is usable only while the pane lives.
 */
#include "ui/add-action-panes/GMOvCloseToPageEdgeGroups.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kEdgeGroupsNearHeading = 494361;
constexpr int32_t kEdgeGroupsBleedHeading = 494362;
constexpr int32_t kEdgeGroupsReferenceText = 494363;
constexpr int32_t kEdgeGroupsTrimBoxText = 494364;
constexpr int32_t kEdgeGroupsBleedBoxText = 494365;
constexpr int32_t kEdgeGroupsMinusMarginText = 494352;
constexpr int32_t kEdgeGroupsPlusMarginText = 494373;
constexpr int32_t kEdgeGroupsLeftText = 494353;
constexpr int32_t kEdgeGroupsRightText = 494354;
constexpr int32_t kEdgeGroupsTopText = 494355;
constexpr int32_t kEdgeGroupsBottomText = 494356;
constexpr int32_t kEdgeGroupsOuterText = 494357;
constexpr int32_t kEdgeGroupsInnerText = 494358;
constexpr int32_t kEdgeGroupsMirrorText = 494359;
constexpr int kEdgeGroupsFieldWidth = 80;
constexpr int kEdgeGroupsGap = 15;

// Per group: the distance keys left, right, top, bottom, the mirror key and the label prefix.
const struct {
    // The position here is the side index used throughout the constructor, which picks label text,
    // object name and field with the same number. Reordering one of these arrays alone would bind
    // a field to another edge's key.
    const char* distances[4];
    const char* mirror;
    const char* prefix;
} kEdgeGroups[] = {
    {{"CloseToTrim_ValueLeft", "CloseToTrim_ValueRight", "CloseToTrim_ValueTop",
      "CloseToTrim_ValueBottom"},
     "CloseToTrim_MirrorMargin",
     "CloseToTrim_"},
    {{"ExtendBeyondTrim_ValueLeft", "ExtendBeyondTrim_ValueRight", "ExtendBeyondTrim_ValueTop",
      "ExtendBeyondTrim_ValueBottom"},
     "ExtendBeyondTrim_MirrorMargin",
     "ExtendBeyondTrim_"},
};

// Empty labels that only reserve room: a 15-pixel indent or a 15-pixel gap.
QLabel* MakeEdgeGroupsSpacer(QWidget* parent, bool indent) {
    auto* spacer = new QLabel(parent);
    if (indent)
        spacer->setFixedSize(kEdgeGroupsGap, 1);
    else
        spacer->setFixedSize(1, kEdgeGroupsGap);
    return spacer;
}

// The object name is set only when one is passed; the side labels get theirs in the constructor,
// where it is joined from two parts.
QLabel* MakeEdgeGroupsLabel(int32_t text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The row starts without a parent and gets one when addLayout puts it into another layout.
QHBoxLayout* MakeEdgeGroupsRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

// The pane must not have a layout yet, because one is installed on it here. Until the first
// UpdateLabels call the labels keep the wording given here (left, right and minus margin),
// whatever the boxes say.
GMOvCloseToPageEdgeGroups::GMOvCloseToPageEdgeGroups(GMOvVisitorPane* pane, const Texts& texts,
                                                     bool nonNegative)
    : mPane(pane) {
    // The heading first: it is the pane's first label.
    QLabel* heading = MakeEdgeGroupsLabel(texts.heading, pane);
    // The fields are needed again when the handlers are added at the end, but not after the
    // constructor, so they are held only in this local table.
    GvvUnitSpinBoxWithVariable* distances[2][4] = {};
    QGridLayout* grids[2] = {};
    mMarginLabel = MakeEdgeGroupsLabel(kEdgeGroupsMinusMarginText, pane, "ExtendBeyondTrim_Margin");
    // Wide enough for "Minus margin of", so that "Plus margin of" takes the same room.
    mMarginLabel->setFixedWidth(mMarginLabel->sizeHint().width());
    const int32_t sideTexts[] = {kEdgeGroupsLeftText, kEdgeGroupsRightText, kEdgeGroupsTopText,
                                 kEdgeGroupsBottomText};
    const char* const sideNames[] = {"LeftLabel", "RightLabel", "TopLabel", "BottomLabel"};
    for (int group = 0; group < 2; ++group) {
        grids[group] = new QGridLayout;
        grids[group]->addWidget(
            group == 0 ? MakeEdgeGroupsLabel(kEdgeGroupsMinusMarginText, pane, "CloseToTrim_Margin")
                       : mMarginLabel,
            0, 0);
        // The grid row equals the side, so rows 0 to 3 read left, right, top, bottom, with the
        // label in column 1 and the field in column 2. The margin text stands in row 0 only.
        for (int side = 0; side < 4; ++side) {
            auto* label = MakeEdgeGroupsLabel(sideTexts[side], pane);
            // Gives names such as CloseToTrim_LeftLabel for group 0 and ExtendBeyondTrim_LeftLabel
            // for group 1.
            label->setObjectName(QString::fromLatin1(kEdgeGroups[group].prefix) +
                                 QString::fromLatin1(sideNames[side]));
            // Only the left and right labels are kept, because mirroring leaves top and bottom as
            // they are.
            if (side == 0)
                mLeftLabel[group] = label;
            else if (side == 1)
                mRightLabel[group] = label;
            auto* box = new GvvUnitSpinBoxWithVariable(pane);
            box->setFixedWidth(kEdgeGroupsFieldWidth);
            if (nonNegative)
                box->setMinimum(0.0);
            distances[group][side] = box;
            // The stretch takes the spare width of the cell, so the fixed-width field stays at the
            // left, next to its label.
            QHBoxLayout* boxRow = MakeEdgeGroupsRow();
            boxRow->addWidget(box);
            boxRow->addStretch(1);
            grids[group]->addWidget(label, side, 1);
            grids[group]->addLayout(boxRow, side, 2);
        }
        grids[group]->setColumnStretch(3, 1);
        mMirror[group] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kEdgeGroupsMirrorText), pane);
    }
    // The item order matters twice: the handler's table below maps items 0 and 1 to values, and
    // UpdateLabels takes index 0 as the trim box.
    mReferenceBox = new QComboBox(pane);
    mReferenceBox->addItem(GetLocalizedQString(kEdgeGroupsTrimBoxText));
    mReferenceBox->addItem(GetLocalizedQString(kEdgeGroupsBleedBoxText));
    auto* subpaths = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.subpaths), pane);

    QHBoxLayout* nearRow = MakeEdgeGroupsRow();
    nearRow->addLayout(grids[0]);
    nearRow->addWidget(new GMOvDistanceToTrimPane(pane));
    nearRow->addStretch(1);
    QHBoxLayout* referenceRow = MakeEdgeGroupsRow();
    referenceRow->addWidget(MakeEdgeGroupsLabel(kEdgeGroupsReferenceText, pane));
    referenceRow->addWidget(mReferenceBox);
    referenceRow->addStretch(1);
    // Page 0 is the beyond-trim picture and page 1 the to-bleed one; UpdateLabels picks the page
    // by these numbers.
    mPictures = new QStackedLayout;
    mPictures->addWidget(new GMOvDistanceBeyondTrimPane(pane));
    mPictures->addWidget(new GMOvDistanceToBleedPane(pane, false));
    QHBoxLayout* bleedRow = MakeEdgeGroupsRow();
    bleedRow->addLayout(grids[1]);
    bleedRow->addLayout(mPictures);
    bleedRow->addStretch(1);
    QHBoxLayout* mirrorRows[2];
    for (int group = 0; group < 2; ++group) {
        mirrorRows[group] = MakeEdgeGroupsRow();
        mirrorRows[group]->addWidget(MakeEdgeGroupsSpacer(pane, true));
        mirrorRows[group]->addWidget(mMirror[group]);
        mirrorRows[group]->addStretch(1);
    }

    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    column->addWidget(MakeEdgeGroupsSpacer(pane, false));
    column->addWidget(MakeEdgeGroupsLabel(kEdgeGroupsNearHeading, pane));
    column->addLayout(nearRow);
    column->addLayout(mirrorRows[0]);
    column->addWidget(MakeEdgeGroupsSpacer(pane, false));
    column->addWidget(MakeEdgeGroupsLabel(kEdgeGroupsBleedHeading, pane));
    column->addLayout(referenceRow);
    column->addLayout(bleedRow);
    column->addLayout(mirrorRows[1]);
    column->addWidget(MakeEdgeGroupsSpacer(pane, false));
    column->addWidget(subpaths);
    column->addStretch(1);

    // Item 0 is the trim box (4), item 1 the bleed box (5).
    GDict<int32_t, int32_t> boxes;
    boxes.Set(0, 4);
    boxes.Set(1, 5);
    // The order is the four near distances, their mirror box, the reference choice, the four bleed
    // distances, their mirror box, then subpaths. The second mirror box is added after the loop so
    // that it follows its own distances.
    for (int group = 0; group < 2; ++group) {
        for (int side = 0; side < 4; ++side)
            pane->AddHandler(new GalvUnitLineEditHandler(
                GBuffer(kEdgeGroups[group].distances[side]), distances[group][side]));
        if (group == 0) {
            pane->AddHandler(new GalvCheckBoxHandler(GBuffer(kEdgeGroups[0].mirror), mMirror[0]));
            pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ExtendBeyondTrimChoice"),
                                                           mReferenceBox, boxes));
        }
    }
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer(kEdgeGroups[1].mirror), mMirror[1]));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("DubiousCheck"), subpaths));
}

// Sets the texts from the current box states instead of toggling them, so repeated calls give the
// same result. With only the second mirror box checked and the bleed box chosen, group 0 still
// reads left and right, group 1 reads inner and outer, the margin text is the minus one and
// picture 1 shows.
void GMOvCloseToPageEdgeGroups::UpdateLabels() {
    for (int group = 0; group < 2; ++group) {
        const bool mirrored = mMirror[group]->isChecked();
        mLeftLabel[group]->setText(
            GetLocalizedQString(mirrored ? kEdgeGroupsInnerText : kEdgeGroupsLeftText));
        mRightLabel[group]->setText(
            GetLocalizedQString(mirrored ? kEdgeGroupsOuterText : kEdgeGroupsRightText));
    }
    // With no item selected the index is -1, which is treated like the bleed box.
    const bool trimBox = mReferenceBox->currentIndex() == 0;
    mMarginLabel->setText(
        GetLocalizedQString(trimBox ? kEdgeGroupsPlusMarginText : kEdgeGroupsMinusMarginText));
    mPictures->setCurrentIndex(trimBox ? 0 : 1);
    // New texts can change the size the pane needs, so the layout around it is told to ask for the
    // size hint again.
    mPane->updateGeometry();
}
