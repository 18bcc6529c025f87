#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

// A page signature as it is stored: the code bytes with their operands, little-endian, closed by
// a four-byte check value, and the version of the signature it was packed from. No bytes at all
// stand for an empty signature.
struct GOPackedPageSignature {
    GBuffer bytes;
    int32_t version = 0;
};
