#pragma once

#include "graphics/raster/RessSpan.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {
namespace Private {

// The shared body of a pixel region: a non-atomic intrusive count and the half-open bounding
// box. Set operations return a pointer carrying one reference for the caller, or null for the
// empty region; they never change their operands.
class RessImpl {
public:
    RessImpl();
    RessImpl(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    virtual ~RessImpl();
    RessImpl(const RessImpl&) = delete;
    RessImpl& operator=(const RessImpl&) = delete;

    void AddReference() { ++mReferences; }
    // Drops one reference and destroys the object when none is left.
    void Release();
    int32_t References() const { return mReferences; }

    int32_t X0() const { return mX0; }
    int32_t Y0() const { return mY0; }
    int32_t X1() const { return mX1; }
    int32_t Y1() const { return mY1; }

    virtual void Translate(int32_t dx, int32_t dy) = 0;
    virtual bool Equals(const RessImpl* other) const = 0;
    virtual int32_t Complexity() const = 0;
    virtual void AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const = 0;
    virtual bool Contains(int32_t x, int32_t y) const = 0;
    virtual int64_t Area() const = 0;
    virtual void CloseCracks() = 0;
    virtual bool Intersects(const RessImpl* other) const = 0;
    virtual RessImpl* Intersect(const RessImpl* other) const = 0;
    virtual RessImpl* Unite(const RessImpl* other) const = 0;
    virtual RessImpl* Subtract(const RessImpl* other, bool dropLeadingRows) const = 0;
    virtual RessImpl* Xor(const RessImpl* other) const = 0;

    // Strict overlap on both axes: boxes that only touch, and empty boxes, do not overlap.
    bool BoxOverlaps(const RessImpl* other) const;

protected:
    // This object handed back with one more reference.
    RessImpl* Shared() const;
    void SetBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void MoveBox(int32_t dx, int32_t dy);

private:
    int32_t mReferences;
    int32_t mX0;
    int32_t mY0;
    int32_t mX1;
    int32_t mY1;
};

} // namespace Private
} // namespace GraphicsTools
