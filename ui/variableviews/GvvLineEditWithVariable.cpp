/*
 * Switches a line edit between its own text and a bound variable. The name button holds the
 * variable's name, and whether that button is hidden tells which of the two states applies, so the
 * name can outlast a spell with variables off. Choosing a different variable and turning variables
 * on or off both go through ShowBound or ShowUnbound, before VariableChanged tells the listeners.
 */
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"

namespace {

bool gButtonsBornAsChildren = true;

} // namespace

void GvvLineEditWithVariable::SetButtonsBornAsChildren(bool on) {
    gButtonsBornAsChildren = on;
}

GvvLineEditWithVariable::GvvLineEditWithVariable(QWidget* parent)
    : GQUILineEditWithWidgets(nullptr, nullptr, parent) {
    // Buttons made as windows are polished again, sheet and all, when the edit takes them in.
    // Made here, they come in the order the edit would take them in: name first.
    QWidget* owner = gButtonsBornAsChildren ? this : nullptr;
    mNameButton = new GvvVariableNameButton(owner);
    mSetVariableButton = new GvvSetVariableButton(owner);
    // The text cursor would otherwise show over the buttons.
    mSetVariableButton->setCursor(Qt::ArrowCursor);
    connect(mSetVariableButton, &QAbstractButton::clicked, this,
            &GvvLineEditWithVariable::SetVariableClicked);
    mNameButton->setCursor(Qt::ArrowCursor);
    connect(mNameButton, &QAbstractButton::clicked, this,
            &GvvLineEditWithVariable::ChangeVariableClicked);
    SetLeftWidget(mNameButton);
    SetRightWidget(mSetVariableButton);
}

GvvLineEditWithVariable::~GvvLineEditWithVariable() = default;

void GvvLineEditWithVariable::ShowBound() {
    mNameButton->setVisible(true);
    mSetVariableButton->setVisible(false);
    // A repeated call finds NoEcho already set; storing that would lose the mode to go back to.
    if (echoMode() != QLineEdit::NoEcho)
        mUnboundEchoMode = echoMode();
    setEchoMode(QLineEdit::NoEcho);
    setFocusPolicy(Qt::NoFocus);
    // Changing the focus policy does not take away focus the edit already has.
    clearFocus();
    setContextMenuPolicy(Qt::NoContextMenu);
    PositionWidgets();
}

void GvvLineEditWithVariable::ShowUnbound(bool setButtonShown) {
    mNameButton->setVisible(false);
    mSetVariableButton->setVisible(setButtonShown);
    // Only NoEcho is replaced, so a mode set while unbound, such as Password, survives.
    if (echoMode() == QLineEdit::NoEcho)
        setEchoMode(mUnboundEchoMode);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    PositionWidgets();
}

void GvvLineEditWithVariable::SetVariable(const QString& name) {
    if (name == mNameButton->GetVariableName())
        return;
    mNameButton->SetVariableName(name);
    if (name.isEmpty())
        ShowUnbound(true);
    else
        ShowBound();
    emit VariableChanged(name);
}

// With the name "A" kept, turning variables off emits an empty name and turning them on emits "A"
// again; without a name neither emits.
void GvvLineEditWithVariable::ApplyVariablesEnabled(bool enabled) {
    const QString name = mNameButton->GetVariableName();
    if (!enabled) {
        ShowUnbound(false);
        // The pane drops the binding; the name stays here for when variables come back.
        if (!name.isEmpty())
            emit VariableChanged(QString());
    } else if (!name.isEmpty()) {
        ShowBound();
        emit VariableChanged(name);
    } else {
        ShowUnbound(true);
    }
}

QString GvvLineEditWithVariable::GetVariableId() const {
    // isHidden reads the button's own flag, so the name is reported even before the edit is on
    // screen.
    return mNameButton->isHidden() ? QString() : mNameButton->GetVariableName();
}

QString GvvLineEditWithVariable::GetVariableDisplayName() const {
    return mNameButton->isHidden() ? QString() : mNameButton->GetElidedText();
}

void GvvLineEditWithVariable::SetVariableClicked() {
    ChooseVariable(QString());
}

void GvvLineEditWithVariable::ChangeVariableClicked() {
    ChooseVariable(mNameButton->GetVariableName());
}
