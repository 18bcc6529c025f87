#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/services/GORenderingContents.h"

#include <cstdint>

class GOColorSpec;
class GOPath;

// The colour patch of the panes' previews: the unit square filled with the patch colour and,
// for panes that replace one colour by another, the middle half of the square (0.25 to 0.75)
// filled with the colour being replaced on top. Both squares are paths of the form's content;
// the patch colour is the patch path's fill colour. Every effective change tells the observers
// with message 10.
class GOColorPatchContents : public GORenderingContents {
public:
    // The inner square only with an inner colour (copied into the scratch document).
    explicit GOColorPatchContents(const GOColorSpec* inner);
    ~GOColorPatchContents() override;

    // A colour equal to the patch colour changes nothing. The colour is copied into the scratch
    // document; an axial shading pattern gets the axis (0, 0)-(1, 0), a radial one circles fitted
    // into the unit square. Errors of the model pass through, the previous colour kept.
    void SetColor(const GOColorSpec& spec);
    // Owned by the patch path.
    const GOColorSpec& GetColor() const;
    // Scales the squares to the widget's pixel rectangle (left, top, right, bottom): width and
    // height at least 1, unbounded sides (INT_MIN left or top, INT_MAX right or bottom) giving
    // INT_MAX for both. The same rectangle again changes nothing.
    void SetSize(const GRectBase<int32_t>& rect) override;

    // Borrowed from the form's content; the inner path is null without an inner colour.
    GOPath* GetPatchPath() const { return mPatch; }
    GOPath* GetInnerPath() const { return mInner; }
    const GRectBase<int32_t>& GetPixelRect() const { return mRect; }

private:
    // A shading-pattern patch colour spans the patch: an axial one from left to right, any other
    // as a square centred in the patch.
    void UpdatePatternMatrix(const GRectBase<int32_t>& rect);
    // Rewrites the form's content in the scratch document.
    void WriteForm();

    GOPath* mPatch = nullptr;
    GOPath* mInner = nullptr;
    GRectBase<int32_t> mRect;
};
