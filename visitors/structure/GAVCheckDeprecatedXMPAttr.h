#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GBuffer;

// Counts the XML metadata streams of a walk whose packet header carries the deprecated "bytes"
// or "encoding" attribute, once per stream.
class GAVCheckDeprecatedXMPAttr : public GAVisitor {
public:
    GAVCheckDeprecatedXMPAttr();
    ~GAVCheckDeprecatedXMPAttr() override;

    void VisitStream(const GAStream& stream) override;

    int32_t GetCount() const { return mCount; }

    // The attributes of the first "<?xpacket " header run up to the next "?>"; a header that is
    // never closed has the rest of the packet, up to 1024 bytes, as its attributes.
    static bool HasDeprecatedHeaderAttribute(const GBuffer& packet);

private:
    int32_t mCount;
};
