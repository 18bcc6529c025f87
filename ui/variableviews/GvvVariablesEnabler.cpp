#include "ui/variableviews/GvvVariablesEnabler.h"

#include "ui/variableviews/GvvVariablesEnablerClient.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <vector>

GvvVariablesEnabler::GvvVariablesEnabler(bool enabled) : mEnabled(enabled) {
    mClients.reserve(5);
}

GvvVariablesEnabler::~GvvVariablesEnabler() {
    // The clients outlive the pane in some layouts; none may keep pointing here.
    const std::vector<GvvVariablesEnablerClient*> clients(mClients.begin(), mClients.end());
    mClients.clear();
    for (GvvVariablesEnablerClient* client : clients)
        client->SetEnabler(nullptr);
    mToggleAction.reset();
}

void GvvVariablesEnabler::AddClient(GvvVariablesEnablerClient* client) {
    if (!client)
        return;
    mClients.insert(client);
    client->SetVariablesEnabled(mEnabled);
}

void GvvVariablesEnabler::RemoveClient(GvvVariablesEnablerClient* client) {
    mClients.erase(client);
}

void GvvVariablesEnabler::SetEnabled(bool enabled) {
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    // A client's signal may reach a slot that detaches or deletes other clients: walk a copy and
    // skip whoever has left meanwhile.
    const std::vector<GvvVariablesEnablerClient*> clients(mClients.begin(), mClients.end());
    for (GvvVariablesEnablerClient* client : clients) {
        if (mClients.count(client))
            client->SetVariablesEnabled(mEnabled);
    }
}

GvvVariablesEnablerToggleAction* GvvVariablesEnabler::GetToggleAction() {
    if (!mToggleAction)
        mToggleAction = std::make_unique<GvvVariablesEnablerToggleAction>(this, nullptr);
    return mToggleAction.get();
}
