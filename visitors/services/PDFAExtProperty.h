#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// One property declared by a PDF/A extension schema description, or one field of a declared value
// type (a field never sets the category). Each text comes with a flag set when it was read from a
// declaration; a text never read is empty with its flag clear.
struct PDFAExtProperty {
    GBuffer mName;
    uint8_t mNameSet = 0;
    GBuffer mValueType;
    uint8_t mValueTypeSet = 0;
    GBuffer mCategory;
    uint8_t mCategorySet = 0;
    GBuffer mDescription;
    uint8_t mDescriptionSet = 0;
};

// Records by the index their declaration gives them (or their running number, from 1).
using PDFAExtPropertyTable = GDict<int32_t, PDFAExtProperty>;
