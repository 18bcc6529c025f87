/*
 * Connects a variable-capable widget to a pane when the setting under its key can be bound. The
 * client, chooser and signal source are separate parameters, so one widget may play all three
 * roles, as ConnectVariableLineEdit does with its line edit.
 */
#include "ui/paneframework/GalvVariableHookup.h"

#include "core/memory/GValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPaneHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvVariableChooser.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"
#include "visitors/framework/GOVisitorBase.h"

bool ConnectVariableWidget(GMOvVisitorPane* pane, const GBuffer& key,
                           GvvVariablesEnablerClient* client, GvvVariableChooser* chooser,
                           QObject* signalSource) {
    GOVisitorBase* visitor = pane->GetVisitor();
    if (!visitor)
        return false;
    const GSharedObject<GValueImp> value = visitor->GetSetting(key);
    // Bindability is judged by the type of the value now held, so a key without a value counts as
    // not bindable. Leaving here, before SetEnabler, keeps the widget out of the pane's variables
    // switch.
    if (value.IsNull() || !GOVisitorBase::IsBindableType(value->GetType()))
        return false;
    client->SetEnabler(pane);
    GName name;
    // The bindings are looked up by GName, so the key is converted first.
    name.Assign(key);
    if (const GString* bound = visitor->GetVariableBindings().Find(name))
        chooser->SetVariable(QStringFromGString(*bound));
    QObject::connect(signalSource, SIGNAL(VariableChanged(const QString&)), pane,
                     SLOT(VariableNeedsUpdate(const QString&)), kUniqueConnection);
    return true;
}

void ConnectVariableLineEdit(GvvLineEditWithVariable* lineEdit, GMOvVisitorPane* pane,
                             const GBuffer& key) {
    ConnectVariableWidget(pane, key, lineEdit, lineEdit, lineEdit);
}
