#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GOCloneStrategy;
class GOContentObject;
class GOFontResource;
class GOGlyphRun;
class GOGraphicsState;
class GOObject;
class GOObjectKindSet;
class GOTextIterator;
class GOTextState;
class GOVisitor;
class GShortString;
class GString;

// The half of a text, or of a text used as a clip, that knows what is written and how it is laid
// out: a glyph run (segments of codes with displacements between them, as a TJ array, and the
// text matrix), the shared text part of the graphics state, and the cached outline. The object
// that carries it supplies the element matrix, the model object, the selection and the change
// notification.
//
// Edits of the run, of the text parameters and of the matrix clear the cached outline; those
// that change codes or the font also clear the cached character count.
class GOTextBase {
public:
    static constexpr int32_t kKind = 24;

    // A new run and the default graphics state's text part.
    GOTextBase();
    // Shares the text part; copies the run and both caches.
    GOTextBase(const GOTextBase& other);
    // Copies the run; the text part cloned with the strategy; both caches empty.
    GOTextBase(const GOTextBase& other, GOCloneStrategy& strategy);
    // The codes as one segment under the identity, in the font (a text part of its own).
    GOTextBase(const GShortString& codes, GOFontResource* font);
    // The text encoded with the font's encoding (what the encoding cannot represent is left
    // out as the encoding leaves it), as one segment.
    GOTextBase(const GString& text, GOFontResource* font);
    GOTextBase& operator=(const GOTextBase&) = delete;
    virtual ~GOTextBase();

    virtual void Process(GOVisitor& visitor) = 0;
    // Modes: 0 the carrier's space, 1 through the walk's content matrix, 2 its page matrix.
    virtual void GetQuad(GQuad& quad, int32_t mode);
    virtual void GetBoundingRect(GRectBase<double>& rect, int32_t mode);
    // Kind 24.
    virtual const GOObjectKindSet& GetKindSet() const;
    // Glyph by glyph: the outline when the font has one, else the glyph box. A clip text
    // tested with the fill flag uses the even-odd rule.
    virtual bool IntersectsQuad(const GQuad& quad, bool fill);
    virtual bool IntersectsQuad(const GQuad& quad);
    // Shares the state's text part; clears both caches.
    virtual void SetFromGraphicsState(const GOGraphicsState& state);
    // The text part and the matrix into the state.
    virtual void FillGraphicsState(GOGraphicsState& state) const;
    virtual GMatrix GetMatrix() const = 0;
    virtual void SetMatrix(const GMatrix& matrix) = 0;
    virtual GOContentObject* GetContentObject() = 0;
    virtual GOObject* GetObject() = 0;
    virtual bool IsSelected() const = 0;
    virtual void Changed();

    // Adds the displacement to the last one, then appends the codes as a segment (the identity
    // becomes the text matrix of an empty run).
    void AppendText(const GBuffer& codes, double displacement);
    // The matrix becomes the text matrix only of an empty run.
    void AppendSegment(const GBuffer& codes, const GMatrix& matrix);
    // Cuts segment i at byte k with the amount between the halves; k <= 0 adds the amount
    // before the segment, k at or past its end after it.
    void InsertDisplacement(int32_t segment, int32_t offset, double amount);
    void AdvanceEnd(double amount);
    int32_t GetSegmentCount() const;
    // The run grows with empty segments up to the index.
    const GBuffer& GetSegmentCodes(int32_t index);
    // Empty past the end.
    void CopySegmentCodes(int32_t index, GBuffer& out) const;
    void SetSegmentCodes(int32_t index, const GBuffer& codes);
    // Removes the segment and the displacement before it; clears nothing and tells nobody.
    void RemoveSegment(int32_t index);
    // 0 past the end.
    double GetDisplacement(int32_t index) const;
    // Ignored past the end.
    void SetDisplacement(int32_t index, double value);
    void GetAllCodes(GBuffer& out) const;
    GMatrix GetTextMatrix() const;
    void SetTextMatrix(const GMatrix& matrix);

    GOFontResource* GetFontResource() const;
    void SetFontResource(GOFontResource* font);
    double GetFontSize() const;
    void SetFontSize(double size);
    double GetCharSpacing() const;
    double GetWordSpacing() const;
    double GetHorizontalScaling() const;
    double GetTextRise() const;
    // Spacings divided by the font size (0 at font size 0); setting stores value x size.
    double GetRelativeCharSpacing() const;
    void SetRelativeCharSpacing(double value);
    double GetRelativeWordSpacing() const;
    void SetRelativeWordSpacing(double value);
    // A Type 0 font that writes vertically.
    bool IsVertical() const;
    // False, and the text untouched, when the codes do not convert.
    bool GetUnicodeText(GString& out) const;

    // Result codes of ChangeFont.
    enum ChangeFontCode : int32_t {
        kChangeFontOk = 0,
        kChangeFontMissingMetrics = 1,
        kChangeFontNoUnicode = 2,
        kChangeFontNotEncodable = 3,
        kChangeFontWidthChanged = 4,
    };
    // Moves the text to the font, re-encoding every segment: straight from the old encoding
    // into the new one, else through UTF-16. Nothing changes until every segment converted
    // (codes 2 and 3 name the failing direction) and, unless missing metrics are accepted, the
    // new font has metrics for all of them (code 1). When the width of the bounding rectangle
    // then differs by more than 5 units, code 4; with revert the old font and codes come back
    // and the answer is false. True when the text now uses the new font.
    bool ChangeFont(GOFontResource* font, bool acceptMissingMetrics, bool revertOnWidthChange,
                    int32_t& code);
    // The message of a ChangeFont code; empty for 0 and unknown codes.
    static void GetChangeFontMessage(int32_t code, GString& out);
    // Whether the text of a Type 0 font with an Identity CMap and a collection other than
    // Adobe-Identity reads differently once the font's ToUnicode map is left out.
    bool UnicodeDependsOnToUnicode() const;

    // False when the text has no glyph.
    bool GetBaseline(GPointBase<double>& start, GPointBase<double>& end) const;
    // The font size as rendered in the carrier's space.
    double GetScaledFontSize() const;
    // Scales the text matrix so that the rendered size becomes the size. A text whose rendered
    // size is 0 (font size 0, a flat matrix) cannot be scaled and stays as it is.
    void SetScaledFontSize(double size);
    double GetRenderedCapHeight() const;
    // The height of the font's lower-case letters on the page, in points: the descriptor's
    // XHeight, else the box height of the first of "x", "u", "v", "w", "z" the font has, measured
    // across the baseline through the font, text, carrier and current page matrices. False when
    // the font gives no height or the matrices flatten the baseline.
    bool GetXHeight(double& out) const;
    int32_t GetCharCount();

    // The composite iterator for Type 0 fonts, the simple one otherwise.
    GOTextIterator CreateTextIterator() const;

    const GOGlyphRun& GetGlyphRun() const { return *mRun; }
    // The font matrix, identity without font.
    GMatrix FontMatrix() const;
    GOTextState* GetTextState() const { return mTextPart.Get(); }
    const GQuad& GetCachedOutline() const { return mOutline; }
    void ClearOutline() { mOutline.mValid = 0; }
    void ClearCaches() {
        mOutline.mValid = 0;
        mCharCount = -1;
    }

protected:
    // Offers the font to the visitor's strategy once; a selected text takes the replacement the
    // strategy answers and stops it.
    void ProcessFont(GOVisitor& visitor);
    // The strategy's first visit of the font, a Type 3 font's shown by this text.
    bool FirstVisitOfFont(GOFontResource& font, GOVisitor& visitor);
    // Whether a glyph of the text touches the quad: its outline as a path painted with the
    // state, else its box, both placed through the carrier's matrix.
    bool GlyphsTouchQuad(const GQuad& quad, const GOGraphicsState& state) const;

private:
    GOTextState& WritableTextPart();
    void RunEdited(bool codes);
    void ComputeOutline();

    GQuad mOutline;
    int32_t mCharCount;
    std::unique_ptr<GOGlyphRun> mRun;
    GSharedObject<GOTextState> mTextPart;
};
