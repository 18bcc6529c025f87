/*
 * Binds a unit spin box to a double setting while treating the line edit inside it as part of the
 * same field. Connect gives the variable support to the line edit, but takes value changes from
 * the spin box. Reading and writing use the spin box's number alone.
 */
#include "ui/paneframework/GalvUnitLineEditHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

GalvUnitLineEditHandler::GalvUnitLineEditHandler(const GBuffer& key,
                                                 GvvUnitSpinBoxWithVariable* spinBox)
    : GalvPaneHandler(key, spinBox), mSpinBox(spinBox) {}

GalvUnitLineEditHandler::~GalvUnitLineEditHandler() = default;

bool GalvUnitLineEditHandler::HandlesWidget(const QObject* sender) const {
    // The null test on sender matters when the spin box has no line edit: a null sender would then
    // equal the null line edit and be claimed by this handler.
    return sender && (sender == mSpinBox || sender == mSpinBox->GetLineEditWithVariable());
}

void GalvUnitLineEditHandler::Connect(GMOvVisitorPane* pane) {
    GvvLineEditWithVariable* lineEdit = mSpinBox->GetLineEditWithVariable();
    // Without a line edit the variable part is skipped, and value changes are still reported.
    if (lineEdit)
        ConnectVariableWidget(pane, GetKey(), lineEdit, lineEdit, lineEdit);
    QObject::connect(mSpinBox, SIGNAL(ValueChanged(double)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvUnitLineEditHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // Checks for a double before the next line dereferences the typed pointer.
    RequireType(visitor, GConcreteValueImp<double>::kType);
    mSpinBox->setValue(*GetValueAs<double>(visitor->GetSetting(GetKey()).Get()));
}

void GalvUnitLineEditHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    visitor->SetSetting(GetKey(),
                        GSharedObject<GValueImp>(new GConcreteValueImp<double>(mSpinBox->value())));
}
