#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "fonts/management/GFEncoding.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class GSimpleEncoding;

// The encoding of a simple (single-byte) PDF font: every code is one byte and stands for a glyph
// name, given by the font's Differences or by its base encoding; glyphs are found in the font
// program by that name, or by the program's own code table when the base encoding is its
// built-in one. A second simple encoding (the glyph encoding) may answer the glyph questions
// when the names the PDF declares and the way the program is addressed differ.
//
// Glyph requests by code are served from a 256-entry cache and glyph-to-code questions from a map
// built once; both are emptied, never patched, by every change of how codes select glyphs.
class GFEncodingSimple : public GFEncoding {
public:
    GFEncodingSimple();
    GFEncodingSimple(const GFEncodingSimple& other);
    ~GFEncodingSimple() override;

    const GBuffer& GetName() const override;
    bool HasName(const GBuffer& name) const override;
    // Served from a table of each code's text, filled as codes come.
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    GSharedObject<GFEncoding> Clone() const override;
    void Clear() override;
    void SetFont(const GFFont& font) override;
    void RemoveFont() override;
    bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const override;
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override;
    bool GlyphIndexToCode(int32_t glyph, GShortString& code) override;
    bool GlyphIndexToCodes(int32_t glyph, GTable<GShortString>& codes) override;
    int32_t GetCodeStatus(const GShortString& code) override;
    void GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const override;
    bool OwnCodeToUnicode(const GShortString& code, GBuffer& text) override;
    bool OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) override;
    bool OwnCodeToGlyphName(const GShortString& code, GBuffer& name) override;
    void OwnGlyphNameToCode(const GBuffer& name, GShortString& code) override;
    GEncodingResult ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                        GBuffer& out) override;
    bool GetSubstituteCode(GShortString& code) override;
    void GlyphNameToCode(const GBuffer& name, GShortString& code) override;

    // 700050 when no glyph handle results; a glyph that failed to load is handed out and kept.
    virtual GFGlyph GetGlyphByCode(int32_t code);
    virtual bool TryGetGlyphByCode(int32_t code, GFGlyph& glyph);
    // 700050 when TryGetGlyphByName answers false.
    virtual GFGlyph GetGlyphByName(const GBuffer& name);
    virtual bool TryGetGlyphByName(const GBuffer& name, GFGlyph& glyph);
    virtual bool GlyphNameToByte(const GBuffer& name, uint8_t& byte);
    virtual bool CodeToGlyphNameByInt(int32_t code, GBuffer& name);

    void SetDifference(uint8_t code, const GBuffer& name);
    // SetDifference for each entry in turn (a later entry of a code wins), the caches emptied
    // once rather than per entry.
    void SetDifferences(const std::vector<std::pair<uint8_t, GBuffer>>& entries);
    void RemoveDifference(uint8_t code);
    // Null when the code has no difference.
    const GBuffer* FindDifference(uint8_t code) const;
    bool HasDifferences() const { return mDifferenceCount > 0; }
    void SetBaseEncodingName(const GBuffer& name);
    const GBuffer& GetBaseEncodingName() const { return mBaseEncodingName; }
    // Null removes it.
    void SetGlyphEncoding(GFEncodingSimple* encoding);
    // Null when the encoding answers the glyph questions itself.
    GFEncodingSimple* GetGlyphEncoding() const { return mGlyphEncoding.Get(); }
    void SetGlyphLookupMode(int32_t mode);
    int32_t GetGlyphLookupMode() const { return mGlyphLookupMode; }
    // The name the PDF declares for the code: never one that only the font program's built-in
    // encoding gives.
    bool GetDeclaredGlyphName(const GShortString& code, GBuffer& name);

    static constexpr int32_t kDefaultLookupMode = 2;

private:
    void EmptyCaches();
    void ResolveBaseEncoding();
    void BuildBuiltInEncoding();
    bool IsBuiltIn() const;
    bool BaseGlyphName(uint8_t code, GBuffer& name) const;
    void BuildGlyphToCodeMap();
    void BuildDifferenceCodes();
    // Empties the answers to name and character questions when the font, the ToUnicode CMap or
    // the fonts in use changed since they were given; changes of the encoding itself empty them
    // with the other caches.
    void CheckLookups();
    void EmptyLookups();
    bool LookUpUnit(uint16_t unit, GBuffer& bytes);
    // States of the text table.
    enum : uint8_t { kNotAsked = 0, kNoText = 1, kOneUnit = 2, kLongerText = 3 };
    // Empties the text table when the encoding changed since it was filled.
    void CheckTexts();
    // Fills the table's entry of a code: its text as ToUnicode writes it (the substitute
    // character when it has none).
    uint8_t TextState(uint8_t code);

    GBuffer mBaseEncodingName;
    GSharedObject<GEncoding> mBaseEncoding;
    // Differences by code: a code has one when its name is set (an empty name counts too).
    std::array<GBuffer, 256> mDifferences;
    std::array<bool, 256> mHasDifference;
    int32_t mDifferenceCount;
    // The lowest code of each name among the differences, built on the first name question
    // after a change: private encodings of text runs hold many differences and are asked for
    // names all the time.
    GDict<GBuffer, uint8_t> mDifferenceCodes;
    bool mDifferenceCodesBuilt = false;
    // Answers of GlyphNameToCode, OwnUnicodeToCode and GetSubstituteCode: the same names and
    // characters are asked for again with every text run set in the font.
    struct UnitAnswer {
        bool found;
        GBuffer bytes;
    };
    GDict<GBuffer, GShortString> mNameAnswers;
    GDict<int32_t, UnitAnswer> mUnitAnswers;
    GShortString mSubstituteAnswer;
    int8_t mSubstituteState = -1;
    uint32_t mLookupStamp = 0;
    uint32_t mLookupGeneration = 0;
    GTable<int32_t> mBuiltInCodes;
    GDict<int32_t, uint8_t> mGlyphToCode;
    std::array<GFGlyph, 256> mGlyphCache;
    GSharedObject<GFEncodingSimple> mGlyphEncoding;
    int32_t mGlyphLookupMode;
    bool mGlyphToCodeBuilt;
    // The text of each code as ToUnicode writes it, and the unit of those of one unit; valid
    // for the change stamp and font-use generation it was made under, emptied with the caches.
    std::array<GBuffer, 256> mTexts;
    std::array<uint8_t, 256> mTextStates;
    std::array<uint16_t, 256> mUnits;
    uint32_t mTextStamp;
    uint32_t mTextGeneration;
};
