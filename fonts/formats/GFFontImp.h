#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFace.h"
#include "fonts/formats/GFGlyphImp.h"
#include "fonts/formats/GFUnicodeMaps.h"
#include "fonts/management/GFParsedStreamImp.h"

#include <cstdint>

class GBuffer;
class GInStream;
class GShortString;
class GString;

// A font program opened by FreeType: the implementation behind every font handle. It owns the
// face; metrics, outlines and boxes leave it in thousandths of an em. Glyphs are loaded once and
// cached; the Unicode maps are built on the first Unicode lookup.
//
// The variant argument of the glyph lookups matters only to the TrueType implementation, which
// keeps a second pair of maps for a Macintosh charmap it does not trust.
class GFFontImp : public GFParsedStreamImp {
public:
    // Takes the face over.
    explicit GFFontImp(GFFace&& face);
    ~GFFontImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;

    // Clears the list and appends the PostScript name (empty when the face has none).
    virtual void GetNames(GTable<GString>& names);
    virtual double GetItalicAngle();
    virtual bool IsSmallCap();
    virtual bool IsScript();
    virtual bool IsSerif();
    // 0 not symbolic, 1 default, 2 symbolic only.
    virtual int32_t GetSymbolicKind();
    virtual double GetStemH();
    // Estimated from the outline of the glyph "I"; 100 when there is none.
    virtual double GetStemV();
    virtual bool IsForceBold();
    virtual bool GetVendorName(GString& name);
    virtual bool GetManufacturer(GString& name);
    virtual bool GetDesigner(GString& name);
    // The PostScript font info's Notice, read as WinAnsi text.
    virtual bool GetNotice(GString& notice);
    // The face's embedding bits; false when they are 0.
    virtual bool GetFSType(int32_t& bits);
    virtual bool GetGlyphName(int32_t glyph, int32_t variant, GBuffer& name);
    // Code -> glyph index (-1 for none) from the first Adobe charmap; false when there is none.
    virtual bool GetBuiltInEncoding(GTable<int32_t>& encoding);
    // -1 when the font has no glyph of that name.
    virtual int32_t FindGlyphByName(const GBuffer& name, int32_t variant);
    // A new stream over the font program (owned by the caller) and the kind of what it holds.
    virtual GInStream* OpenFontData(GName& kind);
    virtual int32_t FindGlyphByUnicode(const GShortString& unicode, int32_t variant);
    virtual bool GetGlyphUnicode(int32_t glyph, int32_t variant, GShortString& unicode);

    double GetAscent() const;
    double GetDescent() const;
    double GetLineHeight() const;
    GRectBase<double> GetFontBBox() const;
    // The face's maximum advance; when it states none, the widest glyph.
    double GetMaxAdvanceWidth();
    bool GetFamilyName(GBuffer& name) const;
    void GetPostScriptName(GBuffer& name) const;
    bool IsFixedPitch() const;
    bool IsItalic() const;
    int32_t GetGlyphCount() const;
    // GFException 700050 outside [0, glyph count).
    GSharedObject<GFGlyphImp> GetGlyph(int32_t glyph);
    // The font's Unicode map, then the glyph named after the value.
    int32_t FindGlyph(const GShortString& unicode, int32_t variant);
    // The font's Unicode map, then the value of the glyph's own name.
    bool ResolveGlyphUnicode(int32_t glyph, int32_t variant, GShortString& unicode);
    bool HasGlyphName(const GBuffer& name);
    // True when the font states no permission bits.
    bool IsUseAllowed(int32_t useKind);
    // The name stored in the font, whole; 700050 outside [0, glyph count).
    bool GetFontGlyphName(int32_t glyph, GBuffer& name);

    FT_Face GetFace() const { return mFace.Get(); }
    double GetScale() const { return mScale; }
    bool IsHinted() const { return mHinted; }

protected:
    // The base's own lookups, which subclasses that replace them still reach.
    int32_t FindGlyphByFontName(const GBuffer& name, int32_t variant);
    int32_t FindGlyphInBaseMaps(const GShortString& unicode);
    // Fills a table from the face's current charmap: the 256 codes of the first code's block.
    static void FillEncodingFromCharMap(FT_Face face, GTable<int32_t>& encoding);

private:
    void BuildUnicodeMaps();
    GFGlyphImp* LoadGlyph(int32_t glyph);

    double mScale;
    GFFace mFace;
    bool mHinted;
    GTable<GSharedObject<GFGlyphImp>> mGlyphs;
    bool mUnicodeMapsBuilt;
    GFUnicodeMaps mMaps;
};
