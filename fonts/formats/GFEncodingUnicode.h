#pragma once

#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncoding.h"

#include <cstdint>

// An encoding whose codes are UTF-16 units, each a two-byte big-endian code, while its text is
// UTF-16 in machine order like the process-wide UTF-16 encoding's. The encoding normalizer cuts
// Unicode text into codes with it; codes select glyphs through the font's Unicode map or, when a
// CID CMap is attached, through that CMap.
class GFEncodingUnicode : public GFEncoding {
public:
    explicit GFEncodingUnicode(int32_t writingMode);
    GFEncodingUnicode(const GFEncodingUnicode& other);
    ~GFEncodingUnicode() override;

    GEncodingResult ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) override;
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    const GBuffer& GetName() const override;
    bool HasName(const GBuffer& name) const override;
    void Canonicalize(GString& text) override;
    int TextLength(const void* text) const override;
    GSharedObject<GFEncoding> Clone() const override;
    bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const override;
    void AppendCode(const GShortString& code, GBuffer& bytes) const override;
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override;
    bool GlyphIndexToCode(int32_t glyph, GShortString& code) override;
    int32_t GetCodeStatus(const GShortString& code) override;
    void GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const override;
    int32_t GetWritingMode() const override { return mWritingMode; }
    bool OwnCodeToUnicode(const GShortString& code, GBuffer& text) override;
    bool OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) override;
    bool OwnCodeToGlyphName(const GShortString& code, GBuffer& name) override;
    void OwnGlyphNameToCode(const GBuffer& name, GShortString& code) override;
    GEncodingResult ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                        GBuffer& out) override;
    bool GetSubstituteCode(GShortString& code) override;

    // Codes then select glyphs through the CMap, taking the CID for the glyph index; an empty
    // handle goes back to the font's Unicode map.
    void SetCIDCMap(const GFCMapCID& cmap) { mCIDCMap = cmap; }

private:
    int32_t VerticalVariant(int32_t glyph) const;

    GFCMapCID mCIDCMap;
    int32_t mWritingMode;
};
