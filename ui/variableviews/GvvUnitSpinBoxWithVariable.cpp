#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include "ui/variableviews/GvvLineEditWithVariable.h"

GvvUnitSpinBoxWithVariable::GvvUnitSpinBoxWithVariable(QWidget* parent)
    : GQUIUnitSpinBox(parent), mLineEdit(new GvvLineEditWithVariable),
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
