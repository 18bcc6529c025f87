#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include "ui/variableviews/GvvLineEditWithVariable.h"

namespace {

bool gEditBornAsChild = true;

} // namespace

void GvvUnitSpinBoxWithVariable::SetEditBornAsChild(bool on) {
    gEditBornAsChild = on;
}

// An edit made as a window is polished again, buttons and all, when the box takes it in.
GvvUnitSpinBoxWithVariable::GvvUnitSpinBoxWithVariable(QWidget* parent)
    : GQUIUnitSpinBox(parent),
      mLineEdit(new GvvLineEditWithVariable(gEditBornAsChild ? this : nullptr)),
      mUnboundFocusPolicy(focusPolicy()) {
    mLineEdit->SetResultType(1);
    setLineEdit(mLineEdit);
    connect(mLineEdit, &GvvLineEditWithVariable::VariableChanged, this,
            &GvvUnitSpinBoxWithVariable::FollowBinding);
}

GvvUnitSpinBoxWithVariable::~GvvUnitSpinBoxWithVariable() = default;

// The spin box hands its focus to the line edit whatever that one's policy: a bound field must
// not take the focus either, or keys would change a number nobody sees.
void GvvUnitSpinBoxWithVariable::FollowBinding(const QString& name) {
    if (name.isEmpty()) {
        setFocusPolicy(mUnboundFocusPolicy);
        return;
    }
    setFocusPolicy(Qt::NoFocus);
    clearFocus();
}
