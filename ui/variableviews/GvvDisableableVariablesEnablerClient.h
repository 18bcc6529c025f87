#pragma once

#include "ui/variableviews/GvvVariablesEnablerClient.h"

// A client that its owner can keep out of variables for this one widget, whatever the pane's
// switch says.
class GvvDisableableVariablesEnablerClient : public GvvVariablesEnablerClient {
public:
    GvvDisableableVariablesEnablerClient();
    ~GvvDisableableVariablesEnablerClient() override;

    // Remembers the enabler's state and applies it unless disabled.
    void SetVariablesEnabled(bool enabled) override;
    // Shows or hides the widget's variable buttons.
    virtual void ApplyVariablesEnabled(bool enabled) = 0;

    // Only sets the flag: an owner that switches one widget off then calls
    // ApplyVariablesEnabled(false) itself.
    void SetVariablesDisabled(bool disabled) { mDisabled = disabled; }
    bool IsVariablesDisabled() const { return mDisabled; }
    bool GetEnablerState() const { return mEnablerState; }

private:
    bool mEnablerState = true;
    bool mDisabled = false;
};
