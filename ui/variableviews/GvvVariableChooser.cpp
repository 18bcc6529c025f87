/*
 * Holds the result type a widget accepts and passes a name through the select-variable window to
 * the SetVariable that the derived class implements.
 */
#include "ui/variableviews/GvvVariableChooser.h"

#include "ui/variableviews/GvvSelectVariableWindow.h"

GvvVariableChooser::GvvVariableChooser() = default;

GvvVariableChooser::~GvvVariableChooser() = default;

void GvvVariableChooser::SetResultType(int32_t resultType) {
    mResultType = resultType;
}

void GvvVariableChooser::ChooseVariable(const QString& currentName) {
    QString name = currentName;
    if (GvvSelectVariableWindow::SelectVariable(mResultType, name))
        SetVariable(name);
}
