#pragma once

#include "model/GODefaultExHandler.h"

// The object blender's handler: nothing is recorded and the walk never goes on past a failure;
// the exception being handled travels on, so that the first error ends the band.
class GprObjectBlenderExHandler : public GODefaultExHandler {
public:
    ~GprObjectBlenderExHandler() override;

    void HandleException() override;
};
