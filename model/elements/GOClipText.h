#pragma once

#include "core/memory/GSharedObject.h"
#include "model/content/GOMatrixState.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOTextBase.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GOGraphicsState;
class GOVisitor;

// A text used as a clip: what a text shown in render modes 4 to 7 adds to the clip. It keeps the
// text base of the shown text and the matrix in force when it was shown, shared with graphics
// states; only the glyph outlines matter, so it has no line, colour or transparency part.
class GOClipText : public GOClippingObject, public GOTextBase {
public:
    static constexpr int32_t kKind = 26;

    // An empty text base under the default state's matrix part.
    GOClipText();
    // A copy of the text base (the text part shared, the run and caches copied; the cached
    // outline only when the text's matrix is the identity too) under the default state's matrix
    // part; the marked content and compatibility level of the object that
    // carries it. The reader then installs the matrix part of its state.
    explicit GOClipText(const GOTextBase& text);
    // The clipping-object part and the text base cloned with the strategy, the matrix part
    // shared.
    GOClipText(const GOClipText& other, GOCloneStrategy& strategy);
    ~GOClipText() override;

    // The clipping-object kinds, 24 and 26.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Inside an object context of the clip text: the font offered to the strategy (replaced only
    // on a selected clip text), then VisitClipText; failures of the visit and of leaving the
    // context go to the visitor's exception handler.
    void Process(GOVisitor& visitor) override;
    // None or this very clip text.
    bool Contains(const GOClippingObject* clip) const override;
    // The text base's glyph test; with the fill flag the glyphs are filled even-odd.
    bool IntersectsQuad(const GQuad& quad, bool fill) override;
    bool IntersectsQuad(const GQuad& quad) override;
    // The filled glyphs.
    bool MeetsPolygon(const GQuad& quad) override;
    bool HasClips() const override;
    bool ContainsText() const override;
    // The text base's bounding rectangle.
    void GetBBox(GRectBase<double>& box, int32_t space) override;

    // The text's matrix part, then its text part, each step told to the owner.
    void SetFromGraphicsState(const GOGraphicsState& state) override;
    // The text part and the matrix part into the state, and the text clip flag set.
    void FillGraphicsState(GOGraphicsState& state) const override;
    GMatrix GetMatrix() const override;
    // A new matrix part when the current one is shared, else the part is overwritten; the
    // outline is cleared and the owner told.
    void SetMatrix(const GMatrix& matrix) override;
    GOContentObject* GetContentObject() override { return this; }
    GOObject* GetObject() override { return this; }
    bool IsSelected() const override;
    // Tells the owning content.
    void Changed() override;

    // Whether the text meets the rectangle, given in the space of the mode (0 the clip's, 1 the
    // walk's content, 2 its page): a text inside the rectangle does and one apart from it does
    // not, without looking at glyphs; otherwise the glyph test decides.
    virtual bool HitTest(const GRectBase<double>& rect, int32_t mode);
    // Shares the part (none is ignored); the outline is cleared and the owner told.
    virtual void SetMatrixState(GOMatrixState* part);

    GOMatrixState* GetMatrixState() const { return mMatrix.Get(); }

private:
    GSharedObject<GOMatrixState> mMatrix;
};
