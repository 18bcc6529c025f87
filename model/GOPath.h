#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GOElement.h"
#include "model/content/GOLineState.h"
#include "model/resources/GOPathBase.h"

#include <cstdint>

// A path element: its sub-paths painted with its graphics state.
//
// The line part is shared with other elements read under the same state; a setter gives the
// path a part of its own before it writes, so that the others keep their values.
class GOPath : public GOElement, public GOPathBase {
public:
    // A new line part: width 1, neither stroked nor filled.
    GOPath();
    ~GOPath() override;

    virtual bool IsStroked() const;
    virtual bool IsFilled() const;
    virtual void SetPaintStroke(bool stroke);
    // 0 not filled, 1 nonzero winding, 2 even-odd; other values change nothing.
    virtual void SetPaintFill(int32_t fillRule);
    virtual double GetLineWidth() const;
    virtual void SetLineWidth(double width);
    // The width as seen through the element's matrix (VisualLineScale).
    virtual double GetTransformedLineWidth() const;
    // A matrix that flattens the diagonal to a point (scale 0) leaves the width as it is: no
    // finite width would show as the one asked for.
    virtual void SetTransformedLineWidth(double width);

    const GSharedObject<GOLineState>& GetLinePart() const { return mLinePart; }

private:
    GOLineState& WritableLinePart();

    GSharedObject<GOLineState> mLinePart;
};
