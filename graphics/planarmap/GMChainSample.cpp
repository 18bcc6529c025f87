/*
 * Lays out a given number of chain samples as a linked list over flat arrays, kept inside the
 * object for small counts and on the heap beyond that.
 */
#include "graphics/planarmap/GMChainSample.h"

#include <stdexcept>

namespace GeoMapper {

TChainSampleList::TChainSampleList(int32_t count) : Count_(count > 0 ? count : 0) {
    if (count < 0)
        throw std::length_error("negative chain sample count");
    if (Count_ == 0)
        return;
    const size_t n = size_t(Count_);
    const size_t entries = n * size_t(TChainSample::kSize);
    int32_t* values = InlineValues_;
    uint8_t* sides = InlineSides_;
    Records_ = InlineRecords_;
    Segments_ = InlineSegments_;
    if (Count_ > kInlineRecords) {
        HeapRecords_.reset(new TChainSample[n]);
        // The trailing parentheses zero the entries, which a plain array new would leave
        // indeterminate.
        HeapValues_.reset(new int32_t[entries]());
        HeapSides_.reset(new uint8_t[entries]());
        HeapSegments_.reset(new TGridSegment[n * 2]);
        Records_ = HeapRecords_.get();
        values = HeapValues_.get();
        sides = HeapSides_.get();
        Segments_ = HeapSegments_.get();
    }
    for (size_t i = 0; i < n * 2; ++i)
        Segments_[i] = TGridSegment{0, 0, 1, 1};
    for (size_t i = 0; i < n; ++i) {
        TChainSample& r = Records_[i];
        // Each record gets its own run of kSize entries: record 2 starts at 2 * kSize.
        r.Values = &values[i * size_t(TChainSample::kSize)];
        r.Sides = &sides[i * size_t(TChainSample::kSize)];
        // With three records, 0 links to 1, 1 to 2, and 2 to null.
        r.Next = i + 1 < n ? &Records_[i + 1] : nullptr;
    }
}

} // namespace GeoMapper
