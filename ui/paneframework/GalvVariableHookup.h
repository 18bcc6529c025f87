#pragma once

class GBuffer;
class GMOvVisitorPane;
class GvvLineEditWithVariable;
class GvvVariableChooser;
class GvvVariablesEnablerClient;
class QObject;

// The variable part of connecting a variable-capable widget: when the key's setting can be bound
// to a variable, the widget joins the pane's variables switch, shows the variable already bound
// to the key and from then on reports its variable to the pane. The existing binding is shown
// before the connection is made, so showing it does not come back as a new binding. Answers
// whether the setting was bindable.
bool ConnectVariableWidget(GMOvVisitorPane* pane, const GBuffer& key,
                           GvvVariablesEnablerClient* client, GvvVariableChooser* chooser,
                           QObject* signalSource);

// For a line edit inside a handler's compound widget that is not the handler's bound widget.
void ConnectVariableLineEdit(GvvLineEditWithVariable* lineEdit, GMOvVisitorPane* pane,
                             const GBuffer& key);
