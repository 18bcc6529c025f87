#pragma once

#include "core/streams/GInStream.h"

#include <cstdint>

// The contents of the segments of a PFB file without their six-byte headers. A segment header
// that does not start with 128 ends the stream there.
class GFStripperPFB : public GInStream {
public:
    // Takes the source over and rewinds it.
    explicit GFStripperPFB(GInStream* source);
    ~GFStripperPFB() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

    // The stream begins with a PFB segment header; the stream itself is not moved.
    static bool IsPFB(GInStream& stream);

private:
    // A clone: the source is already where the copied state says.
    GFStripperPFB(GInStream* source, int64_t segmentLength, int64_t segmentDelivered, bool damaged);

    GInStream* mSource;
    int64_t mSegmentLength;
    int64_t mSegmentDelivered;
    bool mDamaged;
};
