#pragma once

#include "core/containers/GTable.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPaintParts.h"
#include "model/elements/GOTextBase.h"

#include <cstdint>
#include <memory>

class GOFontResource;
class GOGraphicsState;
class GShortString;
class GString;

// A text element: one text-showing operation's glyph run painted with its graphics state.
//
// The rendering mode lives in the line part as the text fill and text stroke flags. The line
// and colour parts are the paint parts it shares with the other elements read under the same
// state (GOPaintParts); a change of the stroke's shape drops the cached outline.
class GOText : public GOElement, public GOTextBase, public GOPaintParts {
public:
    static constexpr int32_t kKind = 25;

    // An empty text base; the default graphics state's line and colour parts.
    GOText();
    // The codes in the font, under the default graphics state's parts.
    GOText(const GShortString& codes, GOFontResource* font);
    // The string encoded with the font's encoding, under the default graphics state's parts.
    GOText(const GString& text, GOFontResource* font);
    // The string in the state's font, with the state's parts.
    GOText(const GString& text, const GOGraphicsState& state);
    // A copy of the text base with the state's parts; the marked content and the compatibility
    // level of the object that carries the source.
    GOText(const GOTextBase& source, const GOGraphicsState& state);
    // The element part and the text base cloned with the strategy, the line part shared, the
    // colour part cloned with the strategy, the text-object number copied.
    GOText(const GOText& other, GOCloneStrategy& strategy);

    // Kinds of the element, 24 and 25.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state when the strategy wants clip kinds, the soft mask, the colour spaces when
    // it wants colour-space kinds, the font when it wants font kinds (replaced only on a
    // selected text), then VisitText; a failure of the visit goes to the visitor's handler.
    void Process(GOVisitor& visitor) override;
    // The text base's bounding rectangle, each side pushed out by half the scaled line width
    // when stroked; then mapped for spaces 1 and 2.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    // The text base's rectangle as the element sees it: GetBBox.
    void GetBoundingRect(GRectBase<double>& rect, int32_t mode) override;
    // The glyph-precise test in the element's space, with the text's own paint flags.
    bool IntersectsQuad(const GQuad& quad) override;
    bool IntersectsQuad(const GQuad& quad, bool fill) override;
    // The cached outline is cleared first.
    void SetMatrix(const GMatrix& matrix) override;
    GMatrix GetMatrix() const override;
    void SetFromGraphicsState(const GOGraphicsState& state) override;
    void FillGraphicsState(GOGraphicsState& state) const override;
    GOContentObject* GetContentObject() override { return this; }
    GOObject* GetObject() override { return this; }
    bool IsSelected() const override;
    void Changed() override;

    // The fill colour's space when filled, then the stroke colour's when stroked, as the
    // strategy's options say; a replacement is registered always and installed only on a
    // selected text.
    virtual void ProcessColorSpaces(GOVisitor& visitor);
    // A matrix of scale 0 leaves the width as it is.
    virtual void SetScaledLineWidth(double width);
    virtual void SetDashPattern(const GTable<double>& dashes, double phase);
    // The width as seen through the element's matrix (VisualLineScale).
    virtual double GetScaledLineWidth() const;
    virtual void SetTextKnockout(uint8_t knockout);
    virtual uint8_t GetTextKnockout() const;
    virtual bool IsTextStroked() const;
    virtual bool IsTextFilled() const;
    // 1 filled, 0 not.
    virtual int32_t GetTextFillMode() const;
    virtual void SetTextStroke(bool stroke);
    // 0 not filled, 1 or 2 filled.
    virtual void SetTextFill(int32_t mode);

    // The number of the text object (BT ... ET) the text came from; 0 for none.
    int32_t GetTextObjectNumber() const { return mTextObjectNumber; }
    void SetTextObjectNumber(int32_t number) { mTextObjectNumber = number; }

protected:
    void StrokeShapeChanged() override;
    void PaintPartsChanged() override;

private:
    int32_t mTextObjectNumber = 0;
};
