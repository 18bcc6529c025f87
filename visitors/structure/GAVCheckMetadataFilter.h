#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the XML metadata streams of a walk whose dictionary has a /Filter key, whatever its
// value (an empty array too): metadata is to be stored unfiltered.
class GAVCheckMetadataFilter : public GAVisitor {
public:
    GAVCheckMetadataFilter();
    ~GAVCheckMetadataFilter() override;

    void VisitStream(const GAStream& stream) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mCount;
};
