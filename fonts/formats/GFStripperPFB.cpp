/*
 * Delivers the contents of PFB segments as one continuous stream. Read alternates between copying
 * from the current segment and fetching the next header, and the segment length and delivered
 * count tell where in that cycle the source stands. Both begin at 0, which sends the first Read
 * straight to a header; Rewind restores that state together with the source position.
 */
#include "fonts/formats/GFStripperPFB.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"

#include <memory>

namespace {

constexpr uint8_t kSegmentMarker = 128;
constexpr uint8_t kEndSegment = 3;
constexpr int32_t kHeaderLength = 6;

} // namespace

GFStripperPFB::GFStripperPFB(GInStream* source)
    : mSource(source), mSegmentLength(0), mSegmentDelivered(0), mDamaged(false) {
    if (!mSource)
        throw GFException(GFException::kNoData);
    mSource->Rewind();
}

GFStripperPFB::GFStripperPFB(GInStream* source, int64_t segmentLength, int64_t segmentDelivered,
                             bool damaged)
    : mSource(source), mSegmentLength(segmentLength), mSegmentDelivered(segmentDelivered),
      mDamaged(damaged) {}

GFStripperPFB::~GFStripperPFB() {
    delete mSource;
}

GInStream* GFStripperPFB::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    // The counters fit only a source that stands where this one does, so the private constructor
    // is used; the public one would rewind it.
    return new GFStripperPFB(source, mSegmentLength, mSegmentDelivered, mDamaged);
}

void GFStripperPFB::Rewind() {
    mSource->Rewind();
    mSegmentLength = 0;
    mSegmentDelivered = 0;
    mDamaged = false;
}

int32_t GFStripperPFB::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n < 1 || mDamaged)
        return -1;
    GBuffer chunk;
    while (out.Length() < n) {
        const int64_t left = mSegmentLength - mSegmentDelivered;
        const int64_t wanted = n - out.Length();
        // Never more than the segment holds, so a header is not taken for data. With segments of
        // 10 and 5 bytes, a Read of 12 takes 10, then a header, then 2.
        const int32_t m = static_cast<int32_t>(wanted < left ? wanted : left);
        if (m > 0) {
            const int32_t got = mSource->Read(chunk, m);
            if (got > 0) {
                out += chunk;
                mSegmentDelivered += got;
            }
            if (got < m)
                break;
        }
        if (mSegmentDelivered < mSegmentLength)
            continue;
        GBuffer header;
        // The end marker of a PFB file is two bytes long, so a short read here can be the normal
        // end.
        if (mSource->Read(header, kHeaderLength) < kHeaderLength)
            break;
        const auto* h = reinterpret_cast<const uint8_t*>(header.Data());
        // A damaged header ends the data there. What this call gathered before it is kept, so
        // that the bytes delivered never depend on the sizes they were asked for in.
        if (h[0] != kSegmentMarker) {
            mDamaged = true;
            break;
        }
        if (h[1] == kEndSegment)
            break;
        // The length is little-endian: 00 10 00 00 means 4096. ASCII and binary segments are
        // treated alike, and an empty one just leads to the next header.
        mSegmentLength =
            int64_t(h[2]) | (int64_t(h[3]) << 8) | (int64_t(h[4]) << 16) | (int64_t(h[5]) << 24);
        mSegmentDelivered = 0;
    }
    if (out.Length() == 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    return out.Length();
}

bool GFStripperPFB::IsPFB(GInStream& stream) {
    std::unique_ptr<GInStream> clone(stream.Clone());
    if (!clone)
        return false;
    clone->Rewind();
    GBuffer header;
    return clone->Read(header, kHeaderLength) == kHeaderLength &&
           static_cast<uint8_t>(header.Data()[0]) == kSegmentMarker;
}
