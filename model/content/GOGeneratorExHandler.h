#pragma once

#include "model/GODefaultExHandler.h"

// The content generator's handler: every failure travels on, so that the generation ends at
// its first failure and the owner keeps the stream it had.
class GOGeneratorExHandler : public GODefaultExHandler {
public:
    ~GOGeneratorExHandler() override;
    void HandleException() override;
};
