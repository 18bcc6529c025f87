/*
 * Declares the rectangle kind of region, which adds no fields of its own: the four bounds live in
 * the RessImpl base and the overrides work from them.
 */
#pragma once

#include "graphics/raster/RessImpl.h"

namespace GraphicsTools {
namespace Private {

// A region that is exactly its bounding box.
class RessImpl_Rect : public RessImpl {
public:
    RessImpl_Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    ~RessImpl_Rect() override;

    void Translate(int32_t dx, int32_t dy) override;
    bool Equals(const RessImpl* other) const override;
    int32_t Complexity() const override;
    void AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const override;
    bool Contains(int32_t x, int32_t y) const override;
    int64_t Area() const override;
    void CloseCracks() override;
    bool Intersects(const RessImpl* other) const override;
    // Null when two rectangles do not overlap; like the other combining methods, also null for an
    // operand of an unknown kind.
    RessImpl* Intersect(const RessImpl* other) const override;
    RessImpl* Unite(const RessImpl* other) const override;
    RessImpl* Subtract(const RessImpl* other, bool dropLeadingRows) const override;
    RessImpl* Xor(const RessImpl* other) const override;
};

} // namespace Private
} // namespace GraphicsTools
