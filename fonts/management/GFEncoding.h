#pragma once

#include "core/containers/GTable.h"
#include "core/encodings/GCodeRange.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"

#include <cstdint>

class GFCMapUnicodeImp;
class GUnicodeEncoding;

// The encoding of one PDF font: which glyph of the font program a character code selects, which
// Unicode text and glyph name it stands for, and the way back from Unicode or a name to a code.
// Being a GEncoding, a string shown with the font converts to UTF-16 and back like any other
// text. The kinds (simple, composite, Unicode) answer the abstract operations; this base does
// what they share: the ToUnicode CMap and its fallbacks, conversion between encodings, glyph
// retrieval and the space test.
//
// Codes are GShortString values holding the bytes as they stand in the PDF string; Unicode text
// is UTF-16 in machine order. An encoding is used by one thread at a time.
class GFEncoding : public GEncoding {
public:
    // Values of the cached ToUnicode state.
    enum ToUnicodeState : int32_t {
        kToUnicodeUnusable = 0,
        kToUnicodeUntested = 1,
        kToUnicodeUsable = 2
    };
    // Answers of GetCodeStatus.
    enum CodeStatus : int32_t { kGlyphPresent = 0, kGlyphUnknown = 1, kGlyphMissing = 2 };
    // Answers of IsSpaceCode.
    enum SpaceAnswer : int32_t { kNotSpace = 0, kNoSingleUnit = 1, kSpace = 2 };

    GFEncoding();
    GFEncoding(const GFEncoding& other);
    GFEncoding& operator=(const GFEncoding&) = delete;
    ~GFEncoding() override;

    GEncodingResult ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) override;
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    bool CodeToGlyphName(const GShortString& code, GBuffer& name) override;
    void GlyphNameToCode(const GBuffer& name, GShortString& code) override;
    bool HasName(const GBuffer& name) const override;

    // A new encoding of the same kind and content; the font program and the CMaps are shared.
    virtual GSharedObject<GFEncoding> Clone() const = 0;
    virtual void Clear();
    virtual void SetFont(const GFFont& font);
    virtual void RemoveFont();
    // False when the bytes cannot be cut completely; the codes found before stay in the list.
    virtual bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const = 0;
    virtual bool ToSingleCode(const GBuffer& bytes, GShortString& code) const;
    virtual void AppendCode(const GShortString& code, GBuffer& bytes) const;
    // 700050 when no glyph handle results; a glyph that failed to load is handed out.
    virtual GFGlyph GetGlyph(const GShortString& code);
    virtual bool TryGetGlyph(const GShortString& code, GFGlyph& glyph);
    virtual bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) = 0;
    virtual bool GlyphIndexToCode(int32_t glyph, GShortString& code) = 0;
    virtual bool GlyphIndexToCodes(int32_t glyph, GTable<GShortString>& codes);
    virtual int32_t GetCodeStatus(const GShortString& code);
    virtual void GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const = 0;
    virtual int32_t GetWritingMode() const;
    virtual bool OwnCodeToUnicode(const GShortString& code, GBuffer& text) = 0;
    virtual bool OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) = 0;
    virtual bool OwnCodeToGlyphName(const GShortString& code, GBuffer& name) = 0;
    virtual void OwnGlyphNameToCode(const GBuffer& name, GShortString& code) = 0;
    virtual GEncodingResult ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                                GBuffer& out) = 0;
    virtual bool GetSubstituteCode(GShortString& code) = 0;
    virtual uint16_t GetSubstituteChar(uint16_t& unit) const;
    virtual void ApplyVerticalVariants(GBuffer& bytes);

    // 700021 when the encoding has no font.
    const GFFont& GetFont() const;
    bool CopyFont(GFFont& font) const;
    bool HasFont() const { return !mFont.IsEmpty(); }
    bool HasToUnicodeCMap() const { return !mToUnicode.IsEmpty(); }
    bool GetToUnicodeCMap(GFCMapUnicode& cmap) const;
    void SetToUnicodeCMap(const GFCMapUnicode& cmap);
    void RemoveToUnicodeCMap();
    void InvalidateToUnicode() {
        mToUnicodeState = kToUnicodeUntested;
        ++mChangeStamp;
    }
    // With true: whether a ToUnicode CMap is present; with false: whether it is usable.
    bool IsToUnicodeUsable(bool presenceOnly);
    bool SetStrictToUnicode(bool strict);
    bool CodeToUnicode(const GShortString& code, GBuffer& text);
    bool UnicodeToCode(uint16_t unit, GBuffer& bytes);
    void AppendCodes(const GTable<GShortString>& codes, GBuffer& bytes) const;
    int32_t IsSpaceCode(const GShortString& code);

protected:
    // The conversion through glyphs or Unicode that every kind falls back on.
    GEncodingResult ConvertGeneral(const GBuffer& bytes, GEncoding* source, GBuffer& out);
    // The ToUnicode CMap's text of a code, when the CMap is usable.
    bool ToUnicodeText(const GShortString& code, GBuffer& text);
    // The ToUnicode CMap's code bytes for a unit (whether usable or not), vertical forms applied.
    bool ToUnicodeReverse(uint16_t unit, GBuffer& bytes);
    // Unicode text from the ToUnicode CMap when usable, else from the kind's own knowledge.
    bool CodeText(const GShortString& code, GBuffer& text);
    const GFFont& Font() const { return mFont; }
    // The process-wide UTF-16 encoding, keeper of the glyph-name list; 700010 before the
    // encodings have started.
    static GUnicodeEncoding& GlyphList();
    // The glyph list's names of a unit; with a font, the first one the font has, else the first.
    static bool NameOfUnit(uint16_t unit, const GFFont& font, GBuffer& name);
    int32_t GetToUnicodeState() const { return mToUnicodeState; }
    // Changes with every change of the font or the ToUnicode CMap: what a kind caches of their
    // answers is stale when the stamp it was made under differs.
    uint32_t GetChangeStamp() const { return mChangeStamp; }

    // Both have a font over the same font program.
    bool ShareFontWith(const GFEncoding& other) const;

private:
    GFCMapUnicodeImp* ToUnicodeImp() const;
    GEncodingResult ConvertThroughGlyphs(const GBuffer& bytes, GFEncoding& source, GBuffer& out);

    GFFont mFont;
    GFCMapUnicode mToUnicode;
    int32_t mToUnicodeState;
    bool mStrictToUnicode;
    uint32_t mChangeStamp;
};
