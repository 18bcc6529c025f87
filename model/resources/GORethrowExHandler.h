#pragma once

#include "model/GODefaultExHandler.h"

// The default handler for walks whose caller must learn of every failure: the handling
// operation lets the exception in flight travel on to whoever runs the visitor instead of
// counting it as handled. The colour-space replacement visitors embed it.
class GORethrowExHandler : public GODefaultExHandler {
public:
    ~GORethrowExHandler() override;

    // Call from inside a catch block: rethrows the exception in flight.
    void HandleException() override;
};
