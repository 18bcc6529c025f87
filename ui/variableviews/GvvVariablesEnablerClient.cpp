/*
 * Keeps a client's enabler pointer and the enabler's set of clients in step, both on a switch and
 * on destruction.
 */
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include "ui/variableviews/GvvVariablesEnabler.h"

GvvVariablesEnablerClient::GvvVariablesEnablerClient() = default;

GvvVariablesEnablerClient::~GvvVariablesEnablerClient() {
    if (mEnabler)
        mEnabler->RemoveClient(this);
}

void GvvVariablesEnablerClient::SetEnabler(GvvVariablesEnabler* enabler) {
    if (mEnabler)
        mEnabler->RemoveClient(this);
    // Set before AddClient, whose immediate SetVariablesEnabled call can then already use
    // GetEnabler.
    mEnabler = enabler;
    if (mEnabler)
        mEnabler->AddClient(this);
}
