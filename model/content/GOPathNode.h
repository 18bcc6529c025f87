#pragma once

#include "core/geometry/GPointBase.h"
#include "model/GOSelectable.h"
#include "model/GOUserFlags.h"

#include <cstdint>

// One entry of an editable sub-path's node table: an anchor on the outline or a control point
// of a curve, with the selection stack and user flags of the callers. The kind word keeps the
// node kind in its low six bits and the closing flag in bit 6.
class GOPathNode : public GOSelectable, public GOUserFlags {
public:
    enum : int32_t {
        kMove = 1,     // starts the sub-path
        kLine = 2,     // reached by a straight line
        kCurve = 4,    // reached by a curve with both control points
        kCurveY = 8,   // reached by a curve whose second control point is the anchor itself
        kCurveV = 16,  // reached by a curve whose first control point is the previous anchor
        kControl = 32, // off the curve
        kClosing = 0x40,
    };

    GOPathNode() = default;
    GOPathNode(int32_t kind, const GPointBase<double>& point, bool closing);

    // Keeps the closing flag.
    virtual void SetKind(int32_t kind);
    virtual int32_t GetKind() const;
    virtual void SetPoint(const GPointBase<double>& point);
    virtual void GetPoint(GPointBase<double>& point) const;
    virtual const GPointBase<double>& Point() const;
    virtual GPointBase<double>& Point();
    virtual void SetClosing(bool closing);
    virtual bool IsClosing() const;
    virtual bool IsAnchor() const;
    // Kinds 4 and 8: the control point just before the anchor belongs to its segment.
    virtual bool HasLeadingControl() const;
    // Kinds 4 and 16: the control point just after the anchor belongs to its segment.
    virtual bool HasTrailingControl() const;

private:
    GPointBase<double> mPoint;
    uint32_t mKind = 0;
};
