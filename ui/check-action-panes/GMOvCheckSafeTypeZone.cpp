/*
 * Builds the controls for a page box, four margins and two switches, and binds each to its own
 * setting. The pane's own logic is the pair of side labels: they start empty, are filled once at
 * the end of the constructor and are then rewritten on each state change of the mirror box.
 * Mirroring changes the wording alone, so the margin fields and their handlers never have to be
 * swapped.
 */
#include "ui/check-action-panes/GMOvCheckSafeTypeZone.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kSafeTypeZoneLeadText = 405131;
constexpr int32_t kSafeTypeZoneMarginText = 405132;
constexpr int32_t kSafeTypeZoneMirrorText = 405133;
constexpr int32_t kSafeTypeZoneTextOnlyText = 405134;
constexpr int32_t kSafeTypeZoneLeftText = 472005;
constexpr int32_t kSafeTypeZoneRightText = 472006;
constexpr int32_t kSafeTypeZoneBottomText = 472007;
constexpr int32_t kSafeTypeZoneTopText = 472008;
constexpr int32_t kSafeTypeZoneInnerText = 474548;
constexpr int32_t kSafeTypeZoneOuterText = 474549;
// "media box" ... "bleed box".
constexpr int32_t kSafeTypeZoneFirstBoxText = 471007;
constexpr int kSafeTypeZoneFieldWidth = 80;

// Makes one margin field, parented to the pane. All four margins come from here and so share the
// same width and the lower limit of zero, which rules out a negative margin.
GvvUnitSpinBoxWithVariable* MakeSafeTypeZoneMargin(QWidget* pane) {
    auto* box = new GvvUnitSpinBoxWithVariable(pane);
    box->setFixedWidth(kSafeTypeZoneFieldWidth);
    box->setMinimum(0.0);
    return box;
}

// An empty side label wide enough for either of its texts, so that switching them does not move
// the grid.
QLabel* MakeSafeTypeZoneSideLabel(QWidget* pane, const char* name, int32_t plainText,
                                  int32_t mirroredText) {
    auto* label = new QLabel(pane);
    label->setObjectName(QString::fromLatin1(name));
    const QFontMetrics metrics(label->font());
    // The wider text decides: with 30 pixels for the plain text and 42 for the mirrored one, the
    // label keeps at least 42 in both states. The text is measured in the label's own font, so the
    // label has to exist first.
    label->setMinimumWidth(std::max(metrics.horizontalAdvance(GetLocalizedQString(plainText)),
                                    metrics.horizontalAdvance(GetLocalizedQString(mirroredText))));
    return label;
}

} // namespace

GMOvCheckSafeTypeZone::GMOvCheckSafeTypeZone(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The lead first: it is the pane's first label.
    auto* lead = new QLabel(GetLocalizedQString(kSafeTypeZoneLeadText), this);
    auto* box = new QComboBox(this);
    // The items come from one list text, which must hold five entries in the order that the index
    // map below assumes.
    box->addItems(GetLocalizedQStringList(kSafeTypeZoneFirstBoxText));
    GvvUnitSpinBoxWithVariable* left = MakeSafeTypeZoneMargin(this);
    GvvUnitSpinBoxWithVariable* right = MakeSafeTypeZoneMargin(this);
    GvvUnitSpinBoxWithVariable* top = MakeSafeTypeZoneMargin(this);
    GvvUnitSpinBoxWithVariable* bottom = MakeSafeTypeZoneMargin(this);
    // The two texts given here serve to reserve the width; the label stays blank until
    // UpdateMarginLabels() runs.
    mFirstSide = MakeSafeTypeZoneSideLabel(this, "LeftMarginLabel", kSafeTypeZoneLeftText,
                                           kSafeTypeZoneInnerText);
    mSecondSide = MakeSafeTypeZoneSideLabel(this, "RightMarginLabel", kSafeTypeZoneRightText,
                                            kSafeTypeZoneOuterText);
    auto* mirror = new GvvCheckBoxWithVariable(GetLocalizedQString(kSafeTypeZoneMirrorText), this);
    // The member has the plain check box type, which is enough to read the state and connect the
    // signal. The local variable keeps the full type for the handler.
    mMirror = mirror;
    auto* textOnly =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSafeTypeZoneTextOnlyText), this);

    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(lead);
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    auto* marginRow = new QHBoxLayout;
    marginRow->addWidget(new QLabel(GetLocalizedQString(kSafeTypeZoneMarginText), this));
    marginRow->addStretch(1);
    // Label and field alternate along each row: the two sides in row 0, top and bottom in row 1.
    // Columns 0 and 2 therefore hold labels, columns 1 and 3 fields.
    auto* grid = new QGridLayout;
    grid->addWidget(mFirstSide, 0, 0);
    grid->addWidget(left, 0, 1);
    grid->addWidget(mSecondSide, 0, 2);
    grid->addWidget(right, 0, 3);
    grid->addWidget(new QLabel(GetLocalizedQString(kSafeTypeZoneTopText), this), 1, 0);
    grid->addWidget(top, 1, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kSafeTypeZoneBottomText), this), 1, 2);
    grid->addWidget(bottom, 1, 3);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 1, 4);
    // Column 4 holds just the spacer and takes all the spare width, which keeps the labels and
    // fields together on the left.
    grid->setColumnStretch(4, 1);
    auto* textOnlyRow = new QHBoxLayout;
    textOnlyRow->addWidget(textOnly);
    textOnlyRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(boxRow);
    column->addLayout(marginRow);
    column->addLayout(grid);
    column->addWidget(mirror);
    column->addLayout(textOnlyRow);
    column->addStretch(1);

    // Item i is page box i + 1: media, crop, art, trim, bleed.
    GDict<int32_t, int32_t> boxes;
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, i + 1);
    // The values are plain numbers here, not the enum: choosing item 3 stores 4.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBox"), box, boxes));
    // The keys name fixed sides. A value typed under the label "Inner" still goes to "LeftMargin",
    // and one under "Outer" to "RightMargin".
    AddHandler(new GalvUnitLineEditHandler(GBuffer("LeftMargin"), left));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RightMargin"), right));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TopMargin"), top));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BottomMargin"), bottom));
    AddHandler(new GalvCheckBoxHandler(GBuffer("MirrorHorizontalMargins"), mirror));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictToText"), textOnly));
    // The labels are still blank at this point, and the signal connected below fires on a change
    // alone. Without this call a box that stays unchecked would never give them a text.
    UpdateMarginLabels();
    connect(mMirror, &QCheckBox::stateChanged, this, &GMOvCheckSafeTypeZone::UpdateMarginLabels);
}

GMOvCheckSafeTypeZone::~GMOvCheckSafeTypeZone() = default;

void GMOvCheckSafeTypeZone::UpdateMarginLabels() {
    // Reads the box itself and ignores the signal's argument, so the constructor can call this
    // directly. Checked gives texts 474548 and 474549, unchecked 472005 and 472006.
    const bool mirrored = mMirror->isChecked();
    mFirstSide->setText(
        GetLocalizedQString(mirrored ? kSafeTypeZoneInnerText : kSafeTypeZoneLeftText));
    mSecondSide->setText(
        GetLocalizedQString(mirrored ? kSafeTypeZoneOuterText : kSafeTypeZoneRightText));
}
