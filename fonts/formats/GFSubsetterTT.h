#pragma once

#include "fonts/formats/GFSubsetterBase.h"
#include "fonts/formats/GFTTSubsetInfo.h"
#include "fonts/management/GFReport.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// Subsets TrueType fonts (and OpenType fonts with TrueType outlines, and collection members)
// keeping every glyph index: glyphs left out become empty, so the document's glyph indexes and
// the metrics tables stay valid. Composite glyphs bring their components; the subset carries a
// new 'name' table and, when simple encodings reach the font, a rebuilt 'cmap'. The table
// directory, glyph locations and name records are read from the font data. A subsetter whose
// construction reported an error is unusable and is to be discarded.
class GFSubsetterTT : public GFSubsetterBase, public GFTTSubsetInfo {
public:
    GFSubsetterTT(const GFFont& font, GFReport* report);
    ~GFSubsetterTT() override;

    bool AddGlyphs(const GBuffer& codes, GFEncoding& encoding, GFReport* report) override;
    bool IsGlyphIncluded(int32_t glyph) override;
    bool IsGlyphIncluded(int32_t glyph) const override;
    // Always yields a stream; glyphs never added, or failed, are empty in it.
    std::unique_ptr<GInStream>& CreateSubset(std::unique_ptr<GInStream>& out,
                                             const GBuffer& fontName, GName& typeTag,
                                             GFReport* report) override;
    void AddToDigest(GMD4& digest) override;

    // Adds a glyph and its components; the glyph's problems, found once, are merged into the
    // report on every call. False when the glyph is not included.
    bool AddGlyph(int32_t glyph, GFReport& report);
    bool IsCmapPostNeeded() const { return mCmapPostNeeded; }
    // The number of location entries less one.
    int32_t GetGlyphCount() const;
    bool IsKeptTable(uint32_t tag) const;
    void BuildGlyfAndLoca(GBuffer& glyf, GBuffer& loca) const;
    void BuildNameTable(const GBuffer& fontName, GBuffer& out) const;

private:
    struct TableRecord {
        uint32_t tag;
        uint32_t offset;
        uint32_t length;
    };
    struct NameRecord {
        uint16_t platform;
        uint16_t encoding;
        uint16_t language;
        uint16_t name;
        uint16_t length;
        uint64_t offset;
    };

    bool ReadTableDirectory(GFReport& report);
    bool ValidateTables(GFReport& report);
    bool LoadLocations(GFReport& report);
    bool LoadGlyfTable(GFReport& report);
    void ReadNameRecords();
    const TableRecord* FindTable(uint32_t tag) const;
    bool ReadFontBytes(uint64_t offset, uint64_t length, GBuffer& out) const;
    bool LoadTable(const TableRecord& table, GBuffer& out) const;
    // The glyph's place in 'glyf' as the location table gives it.
    void GetLocation(int32_t glyph, uint32_t& offset, uint32_t& size) const;
    // Makes the glyph's record; answers the range of its component records when it is a
    // composite (start < end), otherwise start == end.
    void ExamineGlyph(int32_t glyph, uint32_t& start, uint32_t& end);

    FT_Face mFace;
    GBuffer mGlyf;
    std::vector<std::unique_ptr<GFReport>> mRecords;
    bool mCmapPostNeeded;
    uint64_t mFontSize;
    std::vector<TableRecord> mTables;
    std::vector<uint32_t> mLocations;
    bool mShortLocations;
    std::vector<NameRecord> mNames;
};
