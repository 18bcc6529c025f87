#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the XML metadata streams of a walk whose packet, read through the filters, is not
// accepted both by the XMP toolkit and by the XML parser.
class GAVCheckMetadataWellFormed : public GAVisitor {
public:
    GAVCheckMetadataWellFormed();
    ~GAVCheckMetadataWellFormed() override;

    void VisitStream(const GAStream& stream) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mCount;
};
