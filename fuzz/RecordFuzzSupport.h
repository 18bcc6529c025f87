#pragma once

// What the fuzz targets that read visitor records share: the input taken as one PDF dictionary.

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"

#include <cstddef>
#include <cstdint>

// False for input longer than the limit, input that is not one PDF object, and any object but
// a dictionary.
inline bool ParseFuzzDictionary(const uint8_t* data, size_t size, size_t limit, GAObject& out) {
    if (size > limit)
        return false;
    const GBuffer bytes(data, int32_t(size));
    try {
        GMemoryInStream input(bytes);
        out = ParsePDFObject(input);
    } catch (const GException&) {
        return false;
    }
    return out.GetType() == GAObjectImp::kDict;
}
