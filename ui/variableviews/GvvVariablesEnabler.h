#pragma once

#include <memory>
#include <unordered_set>

class GvvVariablesEnablerClient;
class GvvVariablesEnablerToggleAction;

// The variables switch of one pane: the pane's variable-capable widgets attach to it and show
// their variable buttons only while it is on.
class GvvVariablesEnabler {
public:
    explicit GvvVariablesEnabler(bool enabled);
    // Detaches every client still attached, without telling it a new state.
    virtual ~GvvVariablesEnabler();
    GvvVariablesEnabler(const GvvVariablesEnabler&) = delete;
    GvvVariablesEnabler& operator=(const GvvVariablesEnabler&) = delete;

    // Reached through the client's SetEnabler; the client is told the state at once.
    void AddClient(GvvVariablesEnablerClient* client);
    // An absent client is ignored.
    void RemoveClient(GvvVariablesEnablerClient* client);

    // Tells every attached client once, and only on a change.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    bool HasClients() const { return !mClients.empty(); }

    // The menu action that flips the switch; made on the first call, owned by the enabler.
    GvvVariablesEnablerToggleAction* GetToggleAction();

private:
    bool mEnabled;
    std::unordered_set<GvvVariablesEnablerClient*> mClients;
    std::unique_ptr<GvvVariablesEnablerToggleAction> mToggleAction;
};
