#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include "ui/variableviews/GvvLineEditWithVariable.h"

GvvUnitSpinBoxWithVariable::GvvUnitSpinBoxWithVariable(QWidget* parent)
    : GQUIUnitSpinBox(parent), mLineEdit(new GvvLineEditWithVariable) {
    mLineEdit->SetResultType(1);
    setLineEdit(mLineEdit);
}

GvvUnitSpinBoxWithVariable::~GvvUnitSpinBoxWithVariable() = default;
