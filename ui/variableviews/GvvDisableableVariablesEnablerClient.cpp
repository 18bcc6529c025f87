#include "ui/variableviews/GvvDisableableVariablesEnablerClient.h"

GvvDisableableVariablesEnablerClient::GvvDisableableVariablesEnablerClient() = default;

GvvDisableableVariablesEnablerClient::~GvvDisableableVariablesEnablerClient() = default;

void GvvDisableableVariablesEnablerClient::SetVariablesEnabled(bool enabled) {
    mEnablerState = enabled;
    ApplyVariablesEnabled(mEnablerState && !mDisabled);
}
