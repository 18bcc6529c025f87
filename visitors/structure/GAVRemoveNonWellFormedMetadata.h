#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// For every dictionary of a walk whose /Metadata packet is not well formed: a packet the XMP
// toolkit cannot read at all is replaced by an empty packet (counted as rewritten); then, with
// the remove flag, a /Metadata packet that is still not well formed is removed (counted as
// removed instead). A dictionary adds to one count at most.
class GAVRemoveNonWellFormedMetadata : public GAVisitor {
public:
    explicit GAVRemoveNonWellFormedMetadata(bool remove);
    ~GAVRemoveNonWellFormedMetadata() override;

    void VisitDict(const GADict& dict) override;

    int32_t GetRemovedCount() const { return mRemovedCount; }
    int32_t GetRewrittenCount() const { return mRewrittenCount; }

private:
    bool mRemove;
    int32_t mRemovedCount;
    int32_t mRewrittenCount;
};
