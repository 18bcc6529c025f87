#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GOImage;

// What decides how an image XObject placement converts: the image stream, the placement's
// rendering-intent name, its transfer functions (at least four entries, a missing one the null
// object), its black-generation and undercolour-removal functions and its black-point
// compensation code. Two placements with equal keys convert to the same image.
class GOImageConversionKey {
public:
    explicit GOImageConversionKey(const GOImage& image);

    bool operator==(const GOImageConversionKey& other) const;
    uint32_t Hash() const;

private:
    GAObject mImage;
    GBuffer mIntent;
    GTable<GAObject> mTransfer;
    GAObject mBlackGeneration;
    GAObject mUndercolorRemoval;
    int32_t mBlackPointCompensation;
};
