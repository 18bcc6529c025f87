#pragma once

#include "core/streams/GException.h"

#include <cstdint>

// The rasteriser's failure: an error id and nothing else. Its texts are registered by the
// rendering module's start.
class GprSimpleException : public GSimpleException {
public:
    enum : int32_t {
        kMissingGlyphs = 16000,   // "Font has missing glyphs or font not found"
        kShadingParsing = 16001,  // "Shading parsing error"
        kPageTooComplex = 16002,  // "Page too complex to render"
        kNoSpaceGatherer = 16003, // "The colour spaces of a page cannot be gathered..."
    };

    explicit GprSimpleException(int32_t errorId) : GSimpleException(errorId) {}
    ~GprSimpleException() override;
};
