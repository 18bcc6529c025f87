#pragma once

#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncoding.h"

#include <cstdint>
#include <memory>
#include <vector>

class GFCMapCIDImp;

// The encoding of a composite (Type 0) PDF font: a code of one to four bytes goes through the
// code-to-CID CMap to a CID, and the CID to a glyph of the font program through the CIDToGIDMap
// or, without one, by rules that depend on the kind of program and the character collection.
// The Unicode of a CID comes from the collection's CID-to-Unicode CMap or the font program; the
// way back from the collection's Unicode-to-CID CMap, the ToUnicode CMap or the font's own map.
//
// A new encoding holds an empty fallback CMap, "OsvFB-Empty-H", of the collection "Ostrivo"
// "EmptyFallback" 0, by which callers recognise a font that was never given a real CMap.
class GFEncodingComposite : public GFEncoding {
public:
    // Receives CID and glyph index pairs from WalkCIDToGID.
    class CIDGIDProcessor {
    public:
        virtual ~CIDGIDProcessor();
        virtual void Process(int32_t cid, int32_t glyph) = 0;
    };
    // Writes each glyph index into a table of big-endian entries at the CID's place.
    class CIDToGIDCreator : public CIDGIDProcessor {
    public:
        explicit CIDToGIDCreator(GBuffer& table) : mTable(table) {}
        void Process(int32_t cid, int32_t glyph) override;

    private:
        GBuffer& mTable;
    };

    GFEncodingComposite();
    GFEncodingComposite(const GFEncodingComposite& other);
    ~GFEncodingComposite() override;

    const GBuffer& GetName() const override;
    bool HasName(const GBuffer& name) const override;
    int TextLength(const void* text) const override;
    // Codes of one and two bytes are cut and looked up through tables made as they come.
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    GSharedObject<GFEncoding> Clone() const override;
    void Clear() override;
    bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const override;
    void GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const override;
    int32_t GetWritingMode() const override;
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override;
    bool GlyphIndexToCode(int32_t glyph, GShortString& code) override;
    int32_t GetCodeStatus(const GShortString& code) override;
    bool OwnCodeToUnicode(const GShortString& code, GBuffer& text) override;
    bool OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) override;
    bool OwnCodeToGlyphName(const GShortString& code, GBuffer& name) override;
    void OwnGlyphNameToCode(const GBuffer& name, GShortString& code) override;
    GEncodingResult ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                        GBuffer& out) override;
    bool GetSubstituteCode(GShortString& code) override;
    void ApplyVerticalVariants(GBuffer& bytes) override;

    // 700050 whenever TryGetGlyphForCID answers false, so also for a glyph that failed to load.
    virtual GFGlyph GetGlyphForCID(int32_t cid);
    virtual bool TryGetGlyphForCID(int32_t cid, GFGlyph& glyph);
    virtual bool CodeToCID(const GShortString& code, int32_t& cid) const;
    virtual bool CIDToCode(int32_t cid, GShortString& code) const;
    virtual bool CIDToUnicode(int32_t cid, GBuffer& text);
    virtual bool CIDToGlyphIndex(int32_t cid, int32_t& glyph);

    void GetRegistry(GBuffer& registry) const { registry = mRegistry; }
    void GetOrdering(GBuffer& ordering) const { ordering = mOrdering; }
    int32_t GetSupplement() const { return mSupplement; }
    void SetCMap(const GFCMapCID& cmap);
    const GFCMapCID& GetCMap() const { return mCMap; }
    const GFCIDToGIDMap* GetCIDToGIDMap() const { return mCIDToGID.get(); }
    void SetCIDToGIDMap(std::unique_ptr<GFCIDToGIDMap> map);
    // Empties the collection's CID-to-Unicode and Unicode-to-CID CMaps.
    void SetSystemInfo(const GBuffer& registry, const GBuffer& ordering, int32_t supplement);
    void SetSystemInfo(const GFCMapUnicode& cidToUnicode, const GFCMapCID& unicodeToCID,
                       const GBuffer& registry, const GBuffer& ordering, int32_t supplement);
    // Nothing when a map exists or there is no font. Without asking for a table, an
    // Adobe-Identity font gets an Identity map; otherwise all 65536 entries are built.
    void BuildCIDToGIDMap(bool table);
    // Pairs in ascending CIDs, never glyph 0 nor a glyph at or past the glyph count.
    void WalkCIDToGID(CIDGIDProcessor& processor);
    bool GlyphIndexToCID(int32_t glyph, int32_t& cid);
    // 700010 while the encoding has no CMap (after Clear).
    bool UsesEmptyFallbackCMap() const;
    bool HasEmptyFallbackSystemInfo() const;

private:
    GFCMapCIDImp* CMapImp() const;
    bool IsUnicodeBased() const;
    bool IsAdobeIdentity() const;
    bool IsTrueTypeFont() const;
    bool IsCFFOrType1Font() const;
    // An OpenType font whose CFF table is CID-keyed.
    bool IsOpenTypeCIDKeyedFont() const;
    int32_t VerticalVariant(int32_t glyph) const;
    // The font's glyph of a text given as UTF-16 in machine order; -1 when none.
    int32_t FontGlyphOfText(const GBuffer& text) const;
    // The glyph an Adobe-Identity TrueType font shows for a CID: through the ToUnicode CMap and
    // the font's own map when both know it, else the CID itself.
    int32_t IdentityGlyph(int32_t cid, bool vertical);
    // Through the Unicode of the CID (Unicode-coded CMap or the collection's CID-to-Unicode
    // CMap) and the font's own map.
    bool CollectionGlyph(int32_t cid, bool vertical, int32_t& glyph);
    // The length of the code at the start of the bytes, 0 when no code starts there, through
    // tables of the code space made as lead bytes come; only for CMaps of one- and two-byte
    // codes.
    int32_t CodeLengthAt(const GFCMapCIDImp& cmap, const unsigned char* bytes, int32_t left);
    // Appends the text of a code the way ToUnicode does, false when it has none.
    bool AppendCodeText(const GShortString& code, GBuffer& out);
    void ForgetCIDTexts();

    GFCMapCID mCMap;
    GBuffer mRegistry;
    GBuffer mOrdering;
    int32_t mSupplement;
    std::unique_ptr<GFCIDToGIDMap> mCIDToGID;
    GFCMapUnicode mCIDToUnicode;
    GFCMapCID mUnicodeToCID;

    // The code space of the CMap they were made for: per lead byte 0 not looked at, 1 a code
    // of its own, 2 a lead byte of two-byte codes (whose trail bytes the bits tell), 3 neither.
    const GFCMapImp* mSpaceOf = nullptr;
    std::vector<uint8_t> mLeadKinds;
    std::vector<uint64_t> mTrailBits;
    // The single UTF-16 unit of each CID through the CID-to-Unicode CMap: 0 not asked yet,
    // 0xFFFF none or more than one unit (asked again each time).
    std::vector<uint16_t> mCIDUnits;
};
