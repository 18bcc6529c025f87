#pragma once

#include "visitors/services/PDFAExtProperty.h"

// One value type declared by a PDF/A extension schema description, with its fields.
struct PDFAExtValueType {
    GBuffer mType;
    uint8_t mTypeSet = 0;
    GBuffer mNamespaceURI;
    uint8_t mNamespaceURISet = 0;
    GBuffer mPrefix;
    uint8_t mPrefixSet = 0;
    GBuffer mDescription;
    uint8_t mDescriptionSet = 0;
    PDFAExtPropertyTable mFields{5};
};

using PDFAExtValueTypeTable = GDict<int32_t, PDFAExtValueType>;
