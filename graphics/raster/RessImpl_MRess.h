#pragma once

#include "graphics/raster/RessBand.h"
#include "graphics/raster/RessImpl.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace GraphicsTools {
namespace Private {

// A banded region: rows grouped into bands that share one sorted list of spans, closed by a
// terminator entry whose y is the region's bottom edge.
class RessImpl_MRess : public RessImpl {
public:
    enum class BandOperation { Intersect, Unite, Subtract, Xor };

    // Takes both arrays as they are and derives the bounding box.
    RessImpl_MRess(std::vector<RessBand> bands, std::vector<RessSpan> spans);
    // The banded form of another region's bounding box.
    explicit RessImpl_MRess(const RessImpl& region);
    ~RessImpl_MRess() override;

    const std::vector<RessBand>& Bands() const { return mBands; }
    const std::vector<RessSpan>& Spans() const { return mSpans; }
    // Derives the bounding box from the arrays (all zero without bands).
    void UpdateBounds();

    void Translate(int32_t dx, int32_t dy) override;
    bool Equals(const RessImpl* other) const override;
    int32_t Complexity() const override;
    void AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const override;
    // The spans of row y where the region keeps them, those AppendRowSpans appends: count of
    // them from the pointer (0 and null outside the region), valid while the region is unchanged.
    const RessSpan* RowSpans(int32_t y, size_t& count) const;
    bool Contains(int32_t x, int32_t y) const override;
    int64_t Area() const override;
    void CloseCracks() override;
    bool Intersects(const RessImpl* other) const override;
    RessImpl* Intersect(const RessImpl* other) const override;
    RessImpl* Unite(const RessImpl* other) const override;
    RessImpl* Subtract(const RessImpl* other, bool dropLeadingRows) const override;
    RessImpl* Xor(const RessImpl* other) const override;

    // The band combination of two banded regions: a new reference, a (with one more reference)
    // when a subtraction removes nothing, or null.
    static RessImpl* Combine(const RessImpl_MRess& a, const RessImpl_MRess& b, BandOperation op,
                             bool dropLeadingRows);
    // The same for any two regions: rectangles take part in banded form, and an operation that
    // would answer with such a stand-in answers with the rectangle it was made from.
    static RessImpl* CombineRegions(const RessImpl* a, const RessImpl* b, BandOperation op,
                                    bool dropLeadingRows);
    // Whether the two regions share a pixel.
    static bool BandsShareAPixel(const RessImpl_MRess& a, const RessImpl_MRess& b);
    // Whether the band of a row is first looked for in the band found last and the one after it
    // (the default), rows being mostly asked for one after another, or always by the search;
    // the band is the same.
    static void SetBandCursor(bool on);
    // Whether CloseCracks first looks for spans to join and for one-row bands whose gaps it may
    // close, and leaves the arrays as they are where there are none (the default), or rebuilds
    // them either way; the region is the same.
    static void SetCracksFoundFirst(bool on);

private:
    // The band holding row y (inside the box): the band found last or the next when either
    // holds it, else found by an upper-bound search.
    size_t BandOfRow(int32_t y) const;
    // Whether a band holds two spans at most one pixel apart.
    bool HasSpansToJoin() const;
    // Whether a one-row band between two others holds two spans or more.
    bool HasCrackCandidates() const;

    std::vector<RessBand> mBands;
    std::vector<RessSpan> mSpans;
    // The band BandOfRow found last: only a place to look first, checked before it is taken,
    // and atomic, as a region may be read from several threads at once.
    mutable std::atomic<size_t> mBandCursor{0};
};

} // namespace Private
} // namespace GraphicsTools
