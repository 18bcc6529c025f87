#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GprScanlines;

// An anti-aliased coverage's rows as runs of bytes, for painting a row with one run: each row
// that holds spans as the covers from its first span's start to its last span's end, 0 in the
// columns between its spans and a solid span's byte in each of its columns. Where a solid span's
// cover is partial, a second set of runs holds the covers its intersection with a full clip
// leaves (GprScanlines::SolidCoverUnderFullClip on each solid span's byte).
// Made from a set that is not changed afterwards (the glyph store's), which it keeps alive: it
// stands for that set only (GetSource). Held through GSharedObject handles.
class GprDenseCoverage : public GRefCount, public GNonCopyable {
public:
    struct Row {
        int32_t mY;
        int32_t mX;
        int32_t mLength;
        // Where the row's covers begin in the runs.
        int32_t mOffset;
        // The row of the source set it is made from.
        int32_t mSourceRow;
    };

    explicit GprDenseCoverage(const GSharedObject<GprScanlines>& source);
    ~GprDenseCoverage() override;

    const GprScanlines* GetSource() const { return mSource.Get(); }
    int32_t GetRowCount() const { return int32_t(mRows.size()); }
    const Row& GetRow(int32_t index) const { return mRows[size_t(index)]; }
    // The covers of the row, from its column mX on, as the set gives them or as its
    // intersection with a full clip leaves them.
    const uint8_t* GetCovers(const Row& row, bool underFullClip) const {
        return (underFullClip && !mUnderFullClip.empty() ? mUnderFullClip : mCovers).data() +
               row.mOffset;
    }
    // The covers of every row (GetCovers of a row is these from its mOffset on).
    const uint8_t* GetCoversFrom(bool underFullClip) const {
        return (underFullClip && !mUnderFullClip.empty() ? mUnderFullClip : mCovers).data();
    }
    // The bytes the rows and runs take.
    int64_t GetBytes() const;
    // GprScanlines::RowsMeet of the two sources, each moved by its own pixels, from the runs: a
    // row of a and a row of b of one y reach a common column (a run spans its row's first span
    // to its last).
    static bool RowsMeet(const GprDenseCoverage& a, const GprDenseCoverage& b, int32_t adx,
                         int32_t ady, int32_t bdx, int32_t bdy);

private:
    GSharedObject<GprScanlines> mSource;
    std::vector<Row> mRows;
    std::vector<uint8_t> mCovers;
    // Empty where every solid span's cover is full: the intersection then leaves mCovers.
    std::vector<uint8_t> mUnderFullClip;
};
