#pragma once

#include "core/streams/GException.h"

// A stroke outline or an offset the geometry engine refuses: wider, farther or of more pieces
// than its coordinates hold. An exception of the engine's own kind, so that the actions' handlers
// file it as a failure and the run goes on.
class GpgGeometryLimitException : public GSimpleException {
public:
    GpgGeometryLimitException() : GSimpleException(kGeneral) {}
    ~GpgGeometryLimitException() override;
};
