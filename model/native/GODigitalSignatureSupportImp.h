#pragma once

#include <cstdint>

class GADict;
class GADoc;
class GString;

// The document-level operations of digital signatures: adding and removing signature fields.
class GODigitalSignatureSupportImp {
public:
    GODigitalSignatureSupportImp() = default;
    GODigitalSignatureSupportImp(const GODigitalSignatureSupportImp&) = delete;
    GODigitalSignatureSupportImp& operator=(const GODigitalSignatureSupportImp&) = delete;
    virtual ~GODigitalSignatureSupportImp() = default;

    // A new top-level signature field on the page, with one widget of the rectangle (x1 y1 x2
    // y2) and the appearance dictionary (an empty handle for none).
    virtual void CreateSignatureField(const GADoc& doc, const GString& fieldName, int32_t pageIndex,
                                      int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                      const GADict& appearance) = 0;
    // The top-level field of that partial name with its widgets on every page.
    virtual void RemoveSignatureField(const GADoc& doc, const GString& fieldName) = 0;
};
