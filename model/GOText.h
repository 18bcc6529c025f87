#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/GOElement.h"
#include "model/GOTextBase.h"
#include "model/content/GOColorState.h"
#include "model/content/GOLineState.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
class GOFontResource;
class GOGraphicsState;
class GShortString;
class GString;

// A text element: one text-showing operation's glyph run painted with its graphics state.
//
// The rendering mode lives in the line part as the text fill and text stroke flags. The line
// and colour parts are shared with the other elements read under the same state; a setter gives
// the text a part of its own before it writes, so that the others keep their values, and then
// tells the owning content.
class GOText : public GOElement, public GOTextBase {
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
    // Releases the colour part, then the line part.
    ~GOText() override;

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
    virtual void SetStrokeColor(const GOColorSpec& color);
    virtual void SetStrokeColorSpace(GOColorSpaceResource* space);
    virtual void SetStrokeColorValue(std::unique_ptr<GOColorValue> value);
    virtual void SetFillColor(const GOColorSpec& color);
    virtual void SetFillColorSpace(GOColorSpaceResource* space);
    virtual void SetFillColorValue(std::unique_ptr<GOColorValue> value);
    virtual void SetLineWidth(double width);
    // A matrix of scale 0 leaves the width as it is.
    virtual void SetScaledLineWidth(double width);
    virtual void SetLineCap(int32_t cap);
    virtual void SetLineJoin(int32_t join);
    virtual void SetDashPattern(const GTable<double>& dashes, double phase);
    virtual void SetMiterLimit(double limit);
    virtual void SetFlatness(double flatness);
    // 0 off, 1 not set, 2 on.
    virtual void SetStrokeAdjustment(int32_t adjustment);
    virtual const GOColorSpec& GetStrokeColor() const;
    virtual const GOColorSpec& GetFillColor() const;
    virtual double GetLineWidth() const;
    // The width as seen through the element's matrix (VisualLineScale).
    virtual double GetScaledLineWidth() const;
    virtual int32_t GetLineCap() const;
    virtual int32_t GetLineJoin() const;
    // A shared empty list for a solid line.
    virtual const GTable<double>& GetDashArray() const;
    virtual double GetDashPhase() const;
    virtual double GetMiterLimit() const;
    virtual double GetFlatness() const;
    virtual int32_t GetStrokeAdjustment() const;
    virtual void SetTextKnockout(uint8_t knockout);
    virtual uint8_t GetTextKnockout() const;
    virtual bool IsTextStroked() const;
    virtual bool IsTextFilled() const;
    // 1 filled, 0 not.
    virtual int32_t GetTextFillMode() const;
    virtual void SetTextStroke(bool stroke);
    // 0 not filled, 1 or 2 filled.
    virtual void SetTextFill(int32_t mode);

    const GSharedObject<GOLineState>& GetLinePart() const { return mLinePart; }
    const GSharedObject<GOColorState>& GetColorPart() const { return mColorPart; }
    // The number of the text object (BT ... ET) the text came from; 0 for none.
    int32_t GetTextObjectNumber() const { return mTextObjectNumber; }
    void SetTextObjectNumber(int32_t number) { mTextObjectNumber = number; }

private:
    GOLineState& WritableLinePart();
    GOColorState& WritableColorPart();
    void TakeDefaultParts();
    void TakeStateParts(const GOGraphicsState& state);

    GSharedObject<GOLineState> mLinePart;
    GSharedObject<GOColorState> mColorPart;
    int32_t mTextObjectNumber = 0;
};
