#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GOXMPMetadata;

// Repairs the XML metadata streams of a walk that hang on objects other than the catalog:
// properties that no schema of the PDF/A part declares get their extension-schema description
// from the predefined descriptions, and a changed packet is stored as a new unfiltered stream
// that takes the old one's place, in a dictionary or in an array.
class GAVChangePDFAXMPSchemas : public GAVisitor {
public:
    // The part as a PDF/X version code: 6 PDF/A-1, any other the later schema set.
    explicit GAVChangePDFAXMPSchemas(int32_t part);
    ~GAVChangePDFAXMPSchemas() override;

    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;

    int32_t GetChangedCount() const { return mChangedCount; }

    // Replaces the handle by a repaired copy of its stream; false when nothing was to repair.
    bool RepairMetadataStream(GAStream& stream) const;
    // Gives every property that no schema of the part declares its description from the
    // predefined ones; true when the metadata changed. A tree the toolkit refuses to walk or
    // write is left as it is.
    static bool RepairMetadata(GOXMPMetadata& metadata, int32_t part);

private:
    int32_t mPart;
    int32_t mChangedCount;
};
