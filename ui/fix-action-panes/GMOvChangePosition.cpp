/*
 * Lets the user choose between an absolute and a relative move and ties every input to a named
 * setting of the visitor. The constructor creates the widgets, stacks them in indented rows below
 * the radio button they belong to, adds the handlers and connects the number fields last. From
 * then on a changed X or Y field runs AbsValueChanged or RelValueChanged, which clicks the
 * matching radio button. The X and Y values of both modes have settings of their own, so changing
 * the mode does not overwrite the numbers of the other one.
 */
#include "ui/fix-action-panes/GMOvChangePosition.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPositionAbsoluteText = 471150;
constexpr int32_t kPositionRelativeText = 471151;
constexpr int32_t kPositionMoveText = 471152;
constexpr int32_t kPositionOfText = 471153;
constexpr int32_t kPositionScopeList = 471154; // "individual objects", "selection"
constexpr int32_t kPositionToText = 471160;
constexpr int32_t kPositionXText = 471161;
constexpr int32_t kPositionYText = 471162;
constexpr int32_t kPositionRelativeToText = 471542;
constexpr int32_t kPositionBoxList = 471007;    // "media box" ... "bleed box"
// The list has to supply nine names, since the index map for the corner combo box is built for
// nine items.
constexpr int32_t kPositionCornerList = 471270; // "center" ... "center bottom"
constexpr int32_t kPositionRotationText = 410667;
constexpr int32_t kPositionScalingText = 471548;
constexpr int kPositionFieldWidth = 100;
constexpr int kPositionIndent = 15;

GvvUnitSpinBoxWithVariable* MakePositionField(QWidget* parent) {
    auto* field = new GvvUnitSpinBoxWithVariable(parent);
    field->setFixedWidth(kPositionFieldWidth);
    return field;
}

// The row starts without a parent and gets its owner when the caller passes it to addLayout. The
// leading space sets the row in below its radio button, so rows meant to line up with the buttons
// should not come from here.
QHBoxLayout* MakePositionRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kPositionIndent);
    return row;
}

} // namespace

GMOvChangePosition::GMOvChangePosition(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mAbsolute = new QRadioButton(GetLocalizedQString(kPositionAbsoluteText), this);
    // The name is made of the setting key and a number, 0 for the absolute button and 1 for the
    // relative one. The number is not the stored value, which is true for #0 and false for #1.
    mAbsolute->setObjectName(QStringLiteral("MoveAbsolute#0"));
    mMoveLabel = new QLabel(GetLocalizedQString(kPositionMoveText), this);
    mCorner = new QComboBox(this);
    mCorner->addItems(GetLocalizedQStringList(kPositionCornerList));
    mOfLabel = new QLabel(GetLocalizedQString(kPositionOfText), this);
    mIndividual = new QComboBox(this);
    mIndividual->addItems(GetLocalizedQStringList(kPositionScopeList));
    mToLabel = new QLabel(GetLocalizedQString(kPositionToText), this);
    mAbsoluteX = MakePositionField(this);
    mAbsoluteY = MakePositionField(this);
    mRelativeToLabel = new QLabel(GetLocalizedQString(kPositionRelativeToText), this);
    mPageBox = new QComboBox(this);
    mPageBox->addItems(GetLocalizedQStringList(kPositionBoxList));
    // Both radio buttons have this pane as parent, so Qt treats them as one exclusive set and
    // checking one clears the other. Moving one of them into a group box of its own would end
    // that, and both could then be checked at once.
    mRelative = new QRadioButton(GetLocalizedQString(kPositionRelativeText), this);
    mRelative->setObjectName(QStringLiteral("MoveAbsolute#1"));
    mRelativeX = MakePositionField(this);
    mRelativeY = MakePositionField(this);
    mUsePageRotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kPositionRotationText), this);
    mUsePageScaling = new GvvCheckBoxWithVariable(GetLocalizedQString(kPositionScalingText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mAbsolute);
    QHBoxLayout* anchorRow = MakePositionRow();
    anchorRow->addWidget(mMoveLabel);
    anchorRow->addWidget(mCorner);
    anchorRow->addWidget(mOfLabel);
    anchorRow->addWidget(mIndividual);
    anchorRow->addWidget(mToLabel);
    anchorRow->addStretch(1);
    column->addLayout(anchorRow);
    QHBoxLayout* absoluteRow = MakePositionRow();
    absoluteRow->addWidget(new QLabel(GetLocalizedQString(kPositionXText), this));
    absoluteRow->addWidget(mAbsoluteX);
    absoluteRow->addWidget(new QLabel(GetLocalizedQString(kPositionYText), this));
    absoluteRow->addWidget(mAbsoluteY);
    absoluteRow->addStretch(1);
    column->addLayout(absoluteRow);
    QHBoxLayout* boxRow = MakePositionRow();
    boxRow->addWidget(mRelativeToLabel);
    boxRow->addWidget(mPageBox);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addWidget(mRelative);
    QHBoxLayout* relativeRow = MakePositionRow();
    relativeRow->addWidget(new QLabel(GetLocalizedQString(kPositionXText), this));
    relativeRow->addWidget(mRelativeX);
    relativeRow->addWidget(new QLabel(GetLocalizedQString(kPositionYText), this));
    relativeRow->addWidget(mRelativeY);
    relativeRow->addStretch(1);
    column->addLayout(relativeRow);
    column->addWidget(mUsePageRotation);
    column->addWidget(mUsePageScaling);
    column->addStretch(1);

    // Item i is anchor i; the first scope item moves each object on its own; item i is page box
    // i + 1.
    GDict<int32_t, int32_t> corners;
    GDict<int32_t, bool> scopes;
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Only the page boxes need a loop here. The enum values start at 1, so index 0 becomes 1 and
    // index 4 becomes 5.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    // This map is keyed by the button itself and not by an index, so the order in which the
    // buttons are created or laid out does not matter.
    GDict<QAbstractButton*, bool> modes;
    modes.Set(mAbsolute, true);
    modes.Set(mRelative, false);
    // Nine items starting at 0 means the combo index is stored unchanged, for example 0 for
    // center. Reordering the names would therefore change the meaning of stored values.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Corner"), mCorner,
                                             MakeIndexValueMap(corners, 9, 0)));
    // The inverted map is needed because the item that stands for true comes first: index 0 stores
    // true and index 1, the whole selection, stores false.
    AddHandler(new GalvPopupHandler<bool>(GBuffer("Individual"), mIndividual,
                                          MakeIndexBoolMapInverted(scopes)));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBox"), mPageBox, boxes));
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("MoveAbsolute"), modes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MoveAbsoluteToX"), mAbsoluteX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MoveAbsoluteToY"), mAbsoluteY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MoveRelativeByX"), mRelativeX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MoveRelativeByY"), mRelativeY));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), mUsePageRotation));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageScaling"), mUsePageScaling));
    // These connections are looked up by name at run time. Renaming a slot or changing its
    // parameter type still compiles, but the connection then fails with no more than a runtime
    // warning, so the strings must be kept equal to the declarations.
    connect(mAbsoluteX, SIGNAL(ValueChanged(double)), this, SLOT(AbsValueChanged(double)));
    connect(mAbsoluteY, SIGNAL(ValueChanged(double)), this, SLOT(AbsValueChanged(double)));
    connect(mRelativeX, SIGNAL(ValueChanged(double)), this, SLOT(RelValueChanged(double)));
    connect(mRelativeY, SIGNAL(ValueChanged(double)), this, SLOT(RelValueChanged(double)));
}

GMOvChangePosition::~GMOvChangePosition() = default;

// Uses click() and not setChecked() because click() also emits clicked, as if the user had pressed
// the button. The new value is ignored: the fact that an absolute field changed is enough to
// choose the mode. If the button is already checked it stays checked, as a radio button in an
// exclusive set is not cleared by a click.
void GMOvChangePosition::AbsValueChanged(double) {
    mAbsolute->click();
}

// Counterpart for the offset fields; clicking this button clears the absolute one through the
// exclusive set.
void GMOvChangePosition::RelValueChanged(double) {
    mRelative->click();
}
