/*
 * Set operations for a region whose box is its whole shape, chosen by the kind of the other
 * operand. Box arithmetic answers what it can, such as one rectangle lying inside another; banded
 * work goes to RessImpl_MRess, through its own methods or CombineRegions. An operand of neither
 * kind gives null or false.
 */
#include "graphics/raster/RessImpl_Rect.h"

#include "graphics/raster/RessImpl_MRess.h"

#include <algorithm>

namespace GraphicsTools {
namespace Private {

namespace {

// Null for another kind or for a null pointer, so the result doubles as a type test.
const RessImpl_Rect* AsRectRegion(const RessImpl* region) {
    return dynamic_cast<const RessImpl_Rect*>(region);
}

const RessImpl_MRess* AsBandedRegion(const RessImpl* region) {
    return dynamic_cast<const RessImpl_MRess*>(region);
}

bool SameRessBox(const RessImpl* a, const RessImpl* b) {
    return a->X0() == b->X0() && a->Y0() == b->Y0() && a->X1() == b->X1() && a->Y1() == b->Y1();
}

} // namespace

RessImpl_Rect::RessImpl_Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    : RessImpl(x0, y0, x1, y1) {}

RessImpl_Rect::~RessImpl_Rect() = default;

void RessImpl_Rect::Translate(int32_t dx, int32_t dy) {
    MoveBox(dx, dy);
}

// The kind is tested first: a banded region with the same box is unequal, and a null pointer stops
// before its box is read.
bool RessImpl_Rect::Equals(const RessImpl* other) const {
    return AsRectRegion(other) && SameRessBox(this, other);
}

int32_t RessImpl_Rect::Complexity() const {
    return 1;
}

void RessImpl_Rect::AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const {
    if (Y0() <= y && y < Y1())
        runs.push_back({X0(), X1()});
}

bool RessImpl_Rect::Contains(int32_t x, int32_t y) const {
    return X0() <= x && x < X1() && Y0() <= y && y < Y1();
}

int64_t RessImpl_Rect::Area() const {
    // Widened before subtracting: a box from -2000000000 to 2000000000 is 4000000000 wide, more
    // than 32 bits hold.
    return (int64_t(Y1()) - Y0()) * (int64_t(X1()) - X0());
}

void RessImpl_Rect::CloseCracks() {}

bool RessImpl_Rect::Intersects(const RessImpl* other) const {
    if (AsRectRegion(other))
        return BoxOverlaps(other);
    if (const RessImpl_MRess* banded = AsBandedRegion(other)) {
        // The box test comes first, so that the temporary banded copy is built only when the
        // regions could meet.
        if (!BoxOverlaps(other))
            return false;
        const RessImpl_MRess self(*this);
        return RessImpl_MRess::BandsShareAPixel(self, *banded);
    }
    return false;
}

RessImpl* RessImpl_Rect::Intersect(const RessImpl* other) const {
    if (AsRectRegion(other)) {
        // Without this test disjoint boxes would give an inverted one: columns 0 to 4 and 6 to 9
        // give x0 = 6, x1 = 4.
        if (!BoxOverlaps(other))
            return nullptr;
        return new RessImpl_Rect(std::max(X0(), other->X0()), std::max(Y0(), other->Y0()),
                                 std::min(X1(), other->X1()), std::min(Y1(), other->Y1()));
    }
    if (const RessImpl_MRess* banded = AsBandedRegion(other))
        return banded->Intersect(this);
    return nullptr;
}

RessImpl* RessImpl_Rect::Unite(const RessImpl* other) const {
    if (AsRectRegion(other)) {
        int32_t ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        if (BoxOverlaps(other)) {
            ix0 = std::max(X0(), other->X0());
            iy0 = std::max(Y0(), other->Y0());
            ix1 = std::min(X1(), other->X1());
            iy1 = std::min(Y1(), other->Y1());
        }
        // The overlap is this whole box, so this lies inside the other, which is then the union:
        // it is handed out itself with one more reference.
        if (ix0 == X0() && iy0 == Y0() && ix1 == X1() && iy1 == Y1()) {
            RessImpl* second = const_cast<RessImpl*>(other);
            second->AddReference();
            return second;
        }
        if (ix0 == other->X0() && iy0 == other->Y0() && ix1 == other->X1() && iy1 == other->Y1())
            return Shared();
        return RessImpl_MRess::CombineRegions(this, other, RessImpl_MRess::BandOperation::Unite,
                                              false);
    }
    if (const RessImpl_MRess* banded = AsBandedRegion(other))
        return banded->Unite(this);
    return nullptr;
}

RessImpl* RessImpl_Rect::Subtract(const RessImpl* other, bool dropLeadingRows) const {
    if (!AsRectRegion(other) && !AsBandedRegion(other))
        return nullptr;
    // With no overlap nothing is taken away, and dropLeadingRows is not looked at.
    if (!BoxOverlaps(other))
        return Shared();
    return RessImpl_MRess::CombineRegions(this, other, RessImpl_MRess::BandOperation::Subtract,
                                          dropLeadingRows);
}

RessImpl* RessImpl_Rect::Xor(const RessImpl* other) const {
    if (!AsRectRegion(other) && !AsBandedRegion(other))
        return nullptr;
    // No shortcut for disjoint boxes: both then belong wholly to the result.
    return RessImpl_MRess::CombineRegions(this, other, RessImpl_MRess::BandOperation::Xor, false);
}

} // namespace Private
} // namespace GraphicsTools
