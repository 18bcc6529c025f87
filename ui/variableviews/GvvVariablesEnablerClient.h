#pragma once

class GvvVariablesEnabler;

// The part of a widget that follows its pane's variables switch. The client never owns its
// enabler; whichever of the two goes first detaches the other.
class GvvVariablesEnablerClient {
public:
    GvvVariablesEnablerClient();
    virtual ~GvvVariablesEnablerClient();
    GvvVariablesEnablerClient(const GvvVariablesEnablerClient&) = delete;
    GvvVariablesEnablerClient& operator=(const GvvVariablesEnablerClient&) = delete;

    // Called by the enabler when it attaches the client and on every change of its state.
    virtual void SetVariablesEnabled(bool enabled) = 0;

    // Leaves the current enabler; a new one at once reports its state.
    void SetEnabler(GvvVariablesEnabler* enabler);
    GvvVariablesEnabler* GetEnabler() const { return mEnabler; }

private:
    GvvVariablesEnabler* mEnabler = nullptr;
};
