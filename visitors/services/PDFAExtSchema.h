#pragma once

#include "visitors/services/PDFAExtValueType.h"

// One schema declared by a PDF/A extension schema description: its description text, namespace
// URI and prefix, its properties and the value types it defines. Copies are deep.
struct PDFAExtSchema {
    GBuffer mSchema;
    uint8_t mSchemaSet = 0;
    GBuffer mNamespaceURI;
    uint8_t mNamespaceURISet = 0;
    GBuffer mPrefix;
    uint8_t mPrefixSet = 0;
    PDFAExtPropertyTable mProperties{5};
    PDFAExtValueTypeTable mValueTypes{5};
};

using PDFAExtSchemaTable = GDict<int32_t, PDFAExtSchema>;
