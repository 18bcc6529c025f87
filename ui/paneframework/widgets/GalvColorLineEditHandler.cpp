/*
 * Moves a number between a visitor's double setting and the field, and hooks the field up so that
 * a variable can supply the number. Connect ties edits to the pane's update slot; reading and
 * writing use the same key as the variable hookup.
 */
#include "ui/paneframework/widgets/GalvColorLineEditHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "visitors/framework/GOVisitorBase.h"

GalvColorLineEditHandler::GalvColorLineEditHandler(const GBuffer& key,
                                                   GMOvMutatorColorLineEdit* widget)
    : GalvPaneHandler(key, widget), mField(widget) {}

GalvColorLineEditHandler::~GalvColorLineEditHandler() = default;

void GalvColorLineEditHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mField, mField, mField);
    // Numeric variables only.
    mField->SetResultType(0);
    QObject::connect(mField, SIGNAL(valueChanged(double)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvColorLineEditHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    RequireType(visitor, GConcreteValueImp<double>::kType);
    const double* value = GetValueAs<double>(visitor->GetSetting(GetKey()).Get());
    // A setting without a double value shows as 0, so the field does not keep the number of a
    // previously read visitor.
    mField->SetValue(value ? *value : 0.0);
}

void GalvColorLineEditHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    visitor->SetSetting(
        GetKey(), GSharedObject<GValueImp>(new GConcreteValueImp<double>(mField->GetValue())));
}
