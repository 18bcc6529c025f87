/*
 * Builds the same set of controls twice, once for fill and once for stroke: a check box and a
 * group of three radio buttons that follow each other. The handlers for "FillSetting" and
 * "StrokeSetting" are given the groups, not the boxes, so a box acts on a setting by clicking a
 * button of its group. A button click in turn sets the box, with the box's signals blocked so that
 * the exchange ends there. The constructor sets the boxes from the visitor's settings first and
 * connects the slots last.
 */
#include "ui/fix-action-panes/GMOvChangeFillStroke.h"

#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFillStrokeSetFill = 471130;
constexpr int32_t kFillStrokeSetStroke = 471131;
constexpr int32_t kFillStrokeOn = 471132;
constexpr int32_t kFillStrokeOff = 471133;
constexpr int kFillStrokeSpacing = 15;
// The hidden button that stands for "leave it as it is".
constexpr int kFillStrokeUnchangedId = 2;

// The "On", "Off" and hidden buttons under a box, in a row indented by the spacing.
QButtonGroup* AddFillStrokeButtons(QWidget* pane, QVBoxLayout* column, QRadioButton*& on,
                                   QRadioButton*& off) {
    on = new QRadioButton(GetLocalizedQString(kFillStrokeOn), pane);
    off = new QRadioButton(GetLocalizedQString(kFillStrokeOff), pane);
    auto* unchanged = new QRadioButton(pane);
    auto* group = new QButtonGroup(pane);
    // The ids are fixed by hand because FillStrokeStates uses them as keys and
    // FillStrokeBoxClicked looks buttons up by them.
    group->addButton(on, 0);
    group->addButton(off, 1);
    // An exclusive group does not let its checked button be unchecked by itself, so leaving the
    // property alone needs a third button that can be checked instead of the other two.
    group->addButton(unchanged, kFillStrokeUnchangedId);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(on);
    buttons->addWidget(off);
    buttons->addWidget(unchanged);
    auto* row = new QHBoxLayout;
    row->setSpacing(kFillStrokeSpacing);
    row->addLayout(buttons);
    row->addStretch();
    column->addLayout(row);
    return group;
}

// Button 0 switches the property on (2), button 1 off (0), the hidden one leaves it (1).
GDict<int32_t, GTriState> FillStrokeStates() {
    GDict<int32_t, GTriState> states(5);
    states.Set(0, kTriStateYes);
    states.Set(1, kTriStateNo);
    states.Set(kFillStrokeUnchangedId, kTriStateAsk);
    return states;
}

// The box asks for a change unless the setting leaves the property as it is.
bool FillStrokeAsked(const GOVisitorBase* visitor, const char* key) {
    // Without a visitor there is no setting to read, and the box starts unchecked.
    if (!visitor)
        return false;
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const GTriState* state = GetValueAs<GTriState>(held.Get());
    // If no GTriState is found the box counts as asked too, so only a stored kTriStateAsk leaves
    // it unchecked.
    return !state || *state != kTriStateAsk;
}

// Checks the box for On (0) and Off (1) and unchecks it for the hidden button (2). Without the
// blocker, clicking Off while the box is unchecked would emit stateChanged, FillStrokeBoxClicked
// would click On, and the choice of Off would be lost.
void FillStrokeShowBox(GvvCheckBoxWithVariable* box, int id) {
    const GQUISignalBlocker blocker(box);
    box->setChecked(id != kFillStrokeUnchangedId);
}

// Checking a box always starts with On; Off takes a further click. The button is clicked rather
// than set, because the group emits buttonClicked for click() but not for setChecked().
void FillStrokeBoxClicked(int state, QButtonGroup* group) {
    const int id = state == Qt::Checked ? 0 : kFillStrokeUnchangedId;
    if (QAbstractButton* button = group->button(id))
        button->click();
}

} // namespace

GMOvChangeFillStroke::GMOvChangeFillStroke(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mSetFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kFillStrokeSetFill), this);
    mSetFill->setObjectName(QStringLiteral("SetFill"));
    mSetStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kFillStrokeSetStroke), this);
    mSetStroke->setObjectName(QStringLiteral("SetStroke"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mSetFill);
    QRadioButton* fillOn = nullptr;
    QRadioButton* fillOff = nullptr;
    mFillGroup = AddFillStrokeButtons(this, column, fillOn, fillOff);
    column->addWidget(mSetStroke);
    QRadioButton* strokeOn = nullptr;
    QRadioButton* strokeOff = nullptr;
    mStrokeGroup = AddFillStrokeButtons(this, column, strokeOn, strokeOff);
    column->addStretch();

    (new GalvCheckPaneConnector(this, mSetFill))->AddPanes({fillOn, fillOff});
    (new GalvCheckPaneConnector(this, mSetStroke))->AddPanes({strokeOn, strokeOff});

    AddHandler(new GalvRadioButtonGroupHandler<GTriState>(GBuffer("FillSetting"), mFillGroup,
                                                          FillStrokeStates()));
    AddHandler(new GalvRadioButtonGroupHandler<GTriState>(GBuffer("StrokeSetting"), mStrokeGroup,
                                                          FillStrokeStates()));
    // This has to come before the connects below. A stored kTriStateNo checks the box, and with
    // the slot already connected that change would click On and replace the stored Off.
    mSetFill->setChecked(FillStrokeAsked(GetVisitor(), "FillSetting"));
    mSetStroke->setChecked(FillStrokeAsked(GetVisitor(), "StrokeSetting"));
    // The third button is hidden but stays in the group, where click() still reaches it. It is
    // also left out of the panes given to the connectors, since click() does nothing on a disabled
    // button.
    mFillGroup->button(kFillStrokeUnchangedId)->hide();
    mStrokeGroup->button(kFillStrokeUnchangedId)->hide();

    // stateChanged passes the Qt::CheckState as an int, which is why the slots can compare it with
    // Qt::Checked.
    connect(mSetFill, SIGNAL(stateChanged(int)), this, SLOT(CheckBox_FillClicked(int)));
    connect(mSetStroke, SIGNAL(stateChanged(int)), this, SLOT(CheckBox_StrokeClicked(int)));
    connect(mFillGroup, SIGNAL(buttonClicked(int)), this, SLOT(RadioButtonsFillClicked(int)));
    connect(mStrokeGroup, SIGNAL(buttonClicked(int)), this, SLOT(RadioButtonsStrokeClicked(int)));
}

GMOvChangeFillStroke::~GMOvChangeFillStroke() = default;

// The click made here comes back through RadioButtonsFillClicked, which finds the box already in
// the matching state.
void GMOvChangeFillStroke::CheckBox_FillClicked(int inState) {
    FillStrokeBoxClicked(inState, mFillGroup);
}

void GMOvChangeFillStroke::CheckBox_StrokeClicked(int inState) {
    FillStrokeBoxClicked(inState, mStrokeGroup);
}

void GMOvChangeFillStroke::RadioButtonsFillClicked(int inId) {
    FillStrokeShowBox(mSetFill, inId);
}

void GMOvChangeFillStroke::RadioButtonsStrokeClicked(int inId) {
    FillStrokeShowBox(mSetStroke, inId);
}
