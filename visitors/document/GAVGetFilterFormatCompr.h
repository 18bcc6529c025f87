#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

template <typename T>
class GTable;

// Which filter kinds the streams of a walk use, and whether every stream is 7-bit text: its
// first filter is ASCIIHex or ASCII85, or it has none and (when unfiltered data is scanned) no
// byte above 127.
class GAVGetFilterFormatCompr : public GAVisitor {
public:
    // Kind codes 0 to 9 of the filter descriptors.
    static constexpr int32_t kKindCount = 10;
    // Unfiltered data is read in pieces of this size, up to its first byte above 127.
    static constexpr int32_t kScanChunk = 0x100000;

    explicit GAVGetFilterFormatCompr(bool scanUnfiltered);
    ~GAVGetFilterFormatCompr() override;

    void VisitStream(const GAStream& stream) override;

    bool IsASCIIOnly() const { return mASCIIOnly; }
    bool AnyFilterSeen() const;
    // The codes seen, ascending; the table is emptied first.
    void GetSeenKinds(GTable<int32_t>& out) const;

private:
    bool HasHighByte(const GAStream& stream) const;

    bool mScanUnfiltered;
    bool mASCIIOnly;
    bool mSeen[kKindCount];
};
