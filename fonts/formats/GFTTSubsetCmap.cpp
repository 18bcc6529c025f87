/*
 * Rebuilds a font's cmap so that it lists just the codes whose glyphs are in the subset.
 * BuildSubsetCmap goes through the charmaps of a FreeType face, and BuildCmapSubtable walks one of
 * them, collects the surviving codes in ascending order, picks a format and calls its writer. The
 * writers depend on that order to form runs and groups. Formats 2 and 4 hand over to format 12
 * when their 16-bit length field would overflow. The walk changes the charmap selected on the
 * face, which is put back afterwards.
 */
#include "fonts/formats/GFTTSubsetCmap.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFTTSubsetInfo.h"

#include FT_TRUETYPE_TABLES_H

#include <map>

namespace {

// As many codes as Unicode has: a map that would yield more (a group of format 12 or 13 may
// cover the whole 32-bit range) is hostile, and its walk stops there.
constexpr uint32_t kMaxCodesWalked = 0x110000;

// Gives the byte length the format choice works with; codes of three bytes count as four, since
// the choice is between 1, 2 and longer.
int32_t CodeLength(uint32_t code) {
    return code < 0x100 ? 1 : code < 0x10000 ? 2 : 4;
}

void GFTTSubsetCmapPut16(GBuffer& buffer, uint32_t value) {
    AppendBigEndian(buffer, value & 0xFFFF, 2);
}

void GFTTSubsetCmapPut32(GBuffer& buffer, uint32_t value) {
    AppendBigEndian(buffer, value, 4);
}

// Overwrites bytes that are already in the buffer, for fields whose value is known only after the
// rest is written.
void Patch(GBuffer& buffer, int32_t at, uint32_t value, int32_t n) {
    PutBigEndian(reinterpret_cast<uint8_t*>(buffer.WritableCStr()) + at, value, n);
}

// Runs in which code and glyph both go up by one: the segments of format 4, the groups of 12.
struct Run {
    uint32_t firstCode;
    uint32_t lastCode;
    uint32_t firstGlyph;
};

// Expects ascending codes. The mappings 0x41 to 5, 0x42 to 6 and 0x43 to 9 give two runs: 0x41 to
// 0x42 starting at glyph 5, and 0x43 alone at glyph 9, because the glyph jumps there.
std::vector<Run> Runs(const GFTTCmapMappings& mappings) {
    std::vector<Run> runs;
    for (const GFTTCmapMapping& m : mappings) {
        if (!runs.empty()) {
            Run& last = runs.back();
            if (m.code == last.lastCode + 1 &&
                m.glyph == last.firstGlyph + (last.lastCode - last.firstCode) + 1) {
                last.lastCode = m.code;
                continue;
            }
        }
        runs.push_back({m.code, m.code, m.glyph});
    }
    return runs;
}

// The largest power of two not above n, and its exponent.
void PowerBelow(uint32_t n, uint32_t& power, uint32_t& exponent) {
    power = 1;
    exponent = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++exponent;
    }
}

// Restores the face's selected charmap when the walk is over.
class CharmapRestorer {
public:
    explicit CharmapRestorer(FT_Face face) : mFace(face), mSaved(face->charmap) {}
    CharmapRestorer(const CharmapRestorer&) = delete;
    CharmapRestorer& operator=(const CharmapRestorer&) = delete;
    ~CharmapRestorer() {
        // FT_Set_Charmap does not accept null, so a face that had no charmap selected gets its
        // field cleared directly.
        if (mSaved)
            FT_Set_Charmap(mFace, mSaved);
        else
            mFace->charmap = nullptr;
    }

private:
    FT_Face mFace;
    FT_CharMap mSaved;
};

} // namespace

// Leaves out empty when no charmap keeps a code, which LoadTable takes as a sign to omit the
// table.
void BuildSubsetCmap(FT_Face face, const GFTTSubsetInfo& info, GBuffer& out) {
    out.SetLength(0);
    if (!face)
        return;
    std::vector<std::pair<FT_CharMap, GBuffer>> kept;
    {
        // The inner block ends the restorer's life right after the walk, so the face has its old
        // charmap back before the table is put together.
        CharmapRestorer restorer(face);
        for (FT_Int i = 0; i < face->num_charmaps; ++i) {
            GBuffer subtable;
            BuildCmapSubtable(face->charmaps[i], info, subtable);
            if (subtable.Length() > 0)
                kept.emplace_back(face->charmaps[i], std::move(subtable));
        }
    }
    if (kept.empty())
        return;
    const uint32_t count = uint32_t(kept.size());
    GFTTSubsetCmapPut16(out, 0);
    GFTTSubsetCmapPut16(out, count);
    // Offsets count from the start of the table: with two subtables the header and records take 4
    // + 8 * 2 = 20 bytes, so the first begins at 20.
    uint32_t offset = 4 + 8 * count;
    for (const auto& entry : kept) {
        GFTTSubsetCmapPut16(out, entry.first->platform_id);
        GFTTSubsetCmapPut16(out, entry.first->encoding_id);
        GFTTSubsetCmapPut32(out, offset);
        offset += uint32_t(entry.second.Length());
    }
    for (const auto& entry : kept)
        out += entry.second;
}

// Selects the charmap on the face and leaves it selected, so the caller has to restore the old
// one. Empty output means that the map could not be selected or none of its codes survive.
void BuildCmapSubtable(FT_CharMap charmap, const GFTTSubsetInfo& info, GBuffer& out) {
    out.SetLength(0);
    FT_Face face = charmap ? charmap->face : nullptr;
    // A variation selector map cannot be selected and has no codes of its own to walk.
    if (!face || FT_Set_Charmap(face, charmap) != 0)
        return;
    std::map<uint32_t, uint32_t> kept;
    FT_UInt glyph = 0;
    // FreeType signals the end of the codes, or an empty map, with glyph 0, so the loop tests the
    // glyph and not the code.
    FT_ULong code = FT_Get_First_Char(face, &glyph);
    for (uint32_t walked = 0; glyph != 0 && walked < kMaxCodesWalked; ++walked) {
        // FT_ULong can be 64 bits wide and glyph indexes are unsigned, so both are checked before
        // they are narrowed.
        if (code <= 0xFFFFFFFFu && glyph <= 0x7FFFFFFFu && info.IsGlyphIncluded(int32_t(glyph))) {
            auto found = kept.find(uint32_t(code));
            if (found == kept.end())
                kept.emplace(uint32_t(code), uint32_t(glyph));
            else if (glyph < found->second)
                found->second = uint32_t(glyph);
        }
        const FT_ULong next = FT_Get_Next_Char(face, code, &glyph);
        // A map that does not move forward would loop for ever.
        if (glyph != 0 && next <= code)
            break;
        code = next;
    }
    if (kept.empty())
        return;
    GFTTCmapMappings mappings;
    mappings.reserve(kept.size());
    for (const auto& entry : kept)
        mappings.push_back({entry.first, entry.second});
    const uint32_t language = uint32_t(FT_Get_CMap_Language_ID(charmap));
    switch (ChooseCmapFormat(language, mappings)) {
    case 0:
        WriteCmapFormat0(language, mappings, out);
        break;
    case 2:
        WriteCmapFormat2(language, mappings, out);
        break;
    case 4:
        WriteCmapFormat4(language, mappings, out);
        break;
    default:
        WriteCmapFormat12(language, mappings, out);
        break;
    }
}

// Picks the format from the code lengths and glyph numbers, preferring small tables for one-byte
// codes. The result must fit what the writers can hold: format 0 stores glyphs in single bytes,
// and the formats before 12 have 16-bit language fields.
int32_t ChooseCmapFormat(uint32_t language, const GFTTCmapMappings& mappings) {
    if (language > 0xFFFF)
        return 12;
    enum : uint8_t { kUnseen = 0, kSingle = 1, kLead = 2 };
    uint8_t seen[256] = {};
    bool conflict = false;
    bool largeGlyph = false;
    bool oneByte = false;
    bool twoBytes = false;
    for (const GFTTCmapMapping& m : mappings) {
        const int32_t length = CodeLength(m.code);
        if (length == 4)
            return 12;
        // Format 2 tells from the first byte whether a second follows, so a byte cannot be both a
        // code and a lead byte. Codes 0x41 and 0x8140 get along, while 0x41 and 0x4100 clash and
        // lead to format 4.
        const uint8_t byte = uint8_t(length == 1 ? m.code : m.code >> 8);
        const uint8_t kind = length == 1 ? kSingle : kLead;
        if (seen[byte] == kUnseen)
            seen[byte] = kind;
        else if (seen[byte] != kind)
            conflict = true;
        if (m.glyph >= 256)
            largeGlyph = true;
        (length == 1 ? oneByte : twoBytes) = true;
    }
    if (twoBytes)
        return oneByte && !conflict ? 2 : 4;
    // Format 2 can also hold one-byte codes alone, with 16-bit glyph numbers, so it steps in once
    // a glyph reaches 256.
    return largeGlyph ? 2 : 0;
}

void WriteCmapFormat0(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out) {
    out.SetLength(0);
    GFTTSubsetCmapPut16(out, 0);
    // The length is fixed: 6 header bytes and 256 glyph bytes. Codes without a mapping stay at
    // glyph 0.
    GFTTSubsetCmapPut16(out, 262);
    GFTTSubsetCmapPut16(out, language);
    uint8_t glyphs[256] = {};
    for (const GFTTCmapMapping& m : mappings) {
        if (m.code < 256)
            glyphs[m.code] = uint8_t(m.glyph);
    }
    out.Append(glyphs, 256);
}

// Groups two-byte codes by their high byte, with one subheader and one stretch of the glyph array
// per group. Codes must be ascending and at most 0xFFFF, so that the one-byte codes come first and
// the high byte indexes keys.
void WriteCmapFormat2(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out) {
    out.SetLength(0);
    uint16_t keys[256] = {};
    // Subheader 0 serves the one-byte codes with 256 entries of its own.
    struct SubHeader {
        uint32_t firstCode;
        uint32_t entryCount;
        size_t start;
    };
    std::vector<SubHeader> headers = {{0, 256, 0}};
    std::vector<uint32_t> glyphs(256, 0);
    size_t i = 0;
    while (i < mappings.size() && mappings[i].code < 0x100) {
        glyphs[mappings[i].code] = mappings[i].glyph;
        ++i;
    }
    while (i < mappings.size()) {
        const uint32_t high = mappings[i].code >> 8;
        size_t end = i;
        while (end < mappings.size() && (mappings[end].code >> 8) == high)
            ++end;
        const uint32_t first = mappings[i].code & 0xFF;
        const uint32_t last = mappings[end - 1].code & 0xFF;
        // A key is the subheader's number times its 8 bytes. Key 0 is left to one-byte codes,
        // which is why the first group gets number 1.
        keys[high] = uint16_t(8 * headers.size());
        headers.push_back({first, last - first + 1, glyphs.size()});
        // The stretch covers the range from the first to the last low byte, and gaps stay 0. Codes
        // 0x8140 to glyph 5 and 0x8143 to glyph 7 take four entries: 5, 0, 0, 7.
        glyphs.resize(glyphs.size() + (last - first + 1), 0);
        for (size_t k = i; k < end; ++k)
            glyphs[headers.back().start + ((mappings[k].code & 0xFF) - first)] = mappings[k].glyph;
        i = end;
    }
    const size_t length = 6 + 2 * 256 + 8 * headers.size() + 2 * glyphs.size();
    if (length > 0xFFFF) {
        WriteCmapFormat12(language, mappings, out);
        return;
    }
    GFTTSubsetCmapPut16(out, 2);
    GFTTSubsetCmapPut16(out, uint32_t(length));
    GFTTSubsetCmapPut16(out, language);
    for (const uint16_t key : keys)
        GFTTSubsetCmapPut16(out, key);
    const size_t arrayStart = 8 * headers.size();
    for (size_t k = 0; k < headers.size(); ++k) {
        GFTTSubsetCmapPut16(out, headers[k].firstCode);
        GFTTSubsetCmapPut16(out, headers[k].entryCount);
        GFTTSubsetCmapPut16(out, 0);
        // Bytes from this field to the first entry of the subheader's part of the array.
        GFTTSubsetCmapPut16(out, uint32_t(arrayStart + 2 * headers[k].start - (8 * k + 6)));
    }
    for (const uint32_t glyph : glyphs)
        GFTTSubsetCmapPut16(out, glyph);
}

// Stores runs as segments whose glyphs come from a delta, with no glyph array.
void WriteCmapFormat4(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out) {
    out.SetLength(0);
    std::vector<Run> runs = Runs(mappings);
    // The format demands a last segment ending at 0xFFFF. The added one has the delta 0x10000 -
    // 0xFFFF = 1, which takes code 0xFFFF to glyph 0 modulo 65536.
    if (runs.empty() || runs.back().lastCode != 0xFFFF)
        runs.push_back({0xFFFF, 0xFFFF, 0x10000});
    const size_t length = 16 + 8 * runs.size();
    if (length > 0xFFFF) {
        WriteCmapFormat12(language, mappings, out);
        return;
    }
    const uint32_t segments = uint32_t(runs.size());
    uint32_t power = 0;
    uint32_t exponent = 0;
    PowerBelow(segments, power, exponent);
    GFTTSubsetCmapPut16(out, 4);
    GFTTSubsetCmapPut16(out, 0);
    GFTTSubsetCmapPut16(out, language);
    GFTTSubsetCmapPut16(out, 2 * segments);
    // With 3 segments the power is 2 and the exponent 1, so the search fields are 4, 1 and 6 - 4 =
    // 2.
    GFTTSubsetCmapPut16(out, 2 * power);
    GFTTSubsetCmapPut16(out, exponent);
    GFTTSubsetCmapPut16(out, 2 * segments - 2 * power);
    for (const Run& run : runs)
        GFTTSubsetCmapPut16(out, run.lastCode);
    GFTTSubsetCmapPut16(out, 0);
    for (const Run& run : runs)
        GFTTSubsetCmapPut16(out, run.firstCode);
    // The delta is added to the code modulo 65536. A run from 0x41 to glyph 5 stores 0xFFC4, and
    // 0x41 + 0xFFC4 = 0x10005, which is 5 again.
    for (const Run& run : runs)
        GFTTSubsetCmapPut16(out, (run.firstGlyph - run.firstCode) & 0xFFFF);
    // A range offset of 0 tells readers to use the delta alone.
    for (size_t k = 0; k < runs.size(); ++k)
        GFTTSubsetCmapPut16(out, 0);
    Patch(out, 2, uint32_t(out.Length()), 2);
}

// Takes codes and languages of 32 bits, so it serves as the fallback for the other formats. It
// clears out first, dropping whatever a caller had started.
void WriteCmapFormat12(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out) {
    out.SetLength(0);
    const std::vector<Run> runs = Runs(mappings);
    GFTTSubsetCmapPut16(out, 12);
    GFTTSubsetCmapPut16(out, 0);
    GFTTSubsetCmapPut32(out, 0);
    GFTTSubsetCmapPut32(out, language);
    GFTTSubsetCmapPut32(out, 0);
    for (const Run& run : runs) {
        GFTTSubsetCmapPut32(out, run.firstCode);
        GFTTSubsetCmapPut32(out, run.lastCode);
        GFTTSubsetCmapPut32(out, run.firstGlyph);
    }
    // The length and the number of groups were written as 0 and are filled in now. Two runs give
    // 16 + 12 * 2 = 40 bytes.
    Patch(out, 4, uint32_t(out.Length()), 4);
    Patch(out, 12, uint32_t(runs.size()), 4);
}
