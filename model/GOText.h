#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GOElement.h"
#include "model/GOTextBase.h"
#include "model/content/GOLineState.h"

// A text element: its glyph run painted with its graphics state.
//
// The rendering mode lives in the line part as the text fill and text stroke flags. The line
// part is shared as a path's is and made the text's own before a setter writes.
class GOText : public GOElement, public GOTextBase {
public:
    // A new line part: width 1, filled, not stroked (rendering mode 0).
    GOText();
    ~GOText() override;

    virtual bool IsTextStroked() const;
    virtual bool IsTextFilled() const;
    virtual void SetTextStroke(bool stroke);
    virtual double GetLineWidth() const;
    virtual void SetLineWidth(double width);
    // The width as seen through the element's matrix (VisualLineScale).
    virtual double GetScaledLineWidth() const;
    // A matrix of scale 0 leaves the width as it is.
    virtual void SetScaledLineWidth(double width);

    const GSharedObject<GOLineState>& GetLinePart() const { return mLinePart; }

private:
    GOLineState& WritableLinePart();

    GSharedObject<GOLineState> mLinePart;
};
