/*
 * Ties a check box to a bool setting: its state changes go to the pane, which answers by calling
 * WriteToVisitor.
 */
#include "ui/paneframework/GalvCheckBoxHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

GalvCheckBoxHandler::GalvCheckBoxHandler(const GBuffer& key, GvvCheckBoxWithVariable* checkBox)
    : GalvPaneHandler(key, checkBox), mCheckBox(checkBox) {}

GalvCheckBoxHandler::~GalvCheckBoxHandler() = default;

void GalvCheckBoxHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mCheckBox, mCheckBox, mCheckBox);
    // stateChanged also fires between partly and fully checked, where toggled stays silent.
    QObject::connect(mCheckBox, SIGNAL(stateChanged(int)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvCheckBoxHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // Must precede the dereferences below: a null visitor or a missing value has type -1 and
    // throws here, as does a value of another type.
    RequireType(visitor, GConcreteValueImp<bool>::kType);
    mCheckBox->setChecked(*GetValueAs<bool>(visitor->GetSetting(GetKey()).Get()));
}

void GalvCheckBoxHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    const bool checked = mCheckBox->checkState() != Qt::Unchecked;
    visitor->SetSetting(GetKey(), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(checked)));
}
