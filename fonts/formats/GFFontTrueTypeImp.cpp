/*
 * Answers questions about a TrueType face by reading its sfnt tables and charmaps through
 * FreeType. Lookups between glyphs and Unicode values share two pairs of maps, filled on the first
 * lookup and then kept; the variant decides which pair is searched and in what order. Name lookups
 * go through those Unicode lookups first and fall back on the font's own glyph names. Glyph
 * substitution maps are made per kind on demand, and the vertical one also feeds the Unicode maps.
 * Several methods change the face's selected charmap and leave it changed, so code that walks a
 * charmap must select it first.
 */
#include "fonts/formats/GFFontTrueTypeImp.h"

#include "core/containers/GSet.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFGSUBReader.h"
#include "fonts/formats/GFSfntNames.h"
#include "fonts/formats/GFStripperTTC.h"
#include "fonts/management/GFFontUseRegistry.h"
#include "fonts/management/GFKinds.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <vector>

namespace {

// More Unicode-mapped glyphs than this that the Macintosh subtable gives other values make it
// untrusted.
constexpr int32_t kMacDisagreementLimit = 25;

// Keys above 0xFFFF and empty names count as failure, which sends GetGlyphName on to the font's
// own name.
bool NameOfKey(uint32_t key, GBuffer& name) {
    GEncoding* unicode = GUnicodeEncodingGet();
    return key <= 0xFFFF && unicode &&
           unicode->CodeToGlyphName(GShortString(static_cast<int>(key)), name) && !name.IsEmpty();
}

} // namespace

GFFontTrueTypeImp::GFFontTrueTypeImp(GFFace&& face)
    : GFFontImp(std::move(face)), mUnicodeMapsBuilt(false), mSubstitutions(5) {}

GFFontTrueTypeImp::~GFFontTrueTypeImp() {
    // The dictionary holds plain pointers that this object owns. Next returns the next used slot
    // at or after its argument and a negative number at the end, hence the i + 1.
    for (int32_t i = mSubstitutions.Next(0); i >= 0; i = mSubstitutions.Next(i + 1))
        delete mSubstitutions.ValueAt(i);
}

GName GFFontTrueTypeImp::GetKind() const {
    return GFKinds::FontTrueType();
}

bool GFFontTrueTypeImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontTrueType() || GFFontImp::IsKindOf(kind);
}

void GFFontTrueTypeImp::GetNames(GTable<GString>& names) {
    GFFontImp::GetNames(names);
    CollectSfntNames(GetFace(), names);
}

double GFFontTrueTypeImp::GetItalicAngle() {
    double angle = 0;
    return GetSfntItalicAngle(GetFace(), angle) ? angle : 0;
}

bool GFFontTrueTypeImp::IsSmallCap() {
    bool flag = false;
    return IsSfntSmallCap(GetFace(), flag) && flag;
}

bool GFFontTrueTypeImp::IsScript() {
    bool flag = false;
    return IsSfntScript(GetFace(), flag) && flag;
}

bool GFFontTrueTypeImp::IsSerif() {
    bool flag = false;
    return IsSfntSerif(GetFace(), flag) && flag;
}

bool GFFontTrueTypeImp::HasCharMapOfEncoding(FT_Encoding encoding) const {
    const FT_Face face = GetFace();
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        if (face->charmaps[i]->encoding == encoding)
            return true;
    }
    return false;
}

int32_t GFFontTrueTypeImp::GetSymbolicKind() {
    // A face with only a Microsoft symbol charmap gives 2; one that has a Unicode charmap beside
    // it gives 1; one with neither a Roman nor a symbol charmap gives 0.
    if (!HasCharMapOfEncoding(FT_ENCODING_APPLE_ROMAN) &&
        !HasCharMapOfEncoding(FT_ENCODING_MS_SYMBOL))
        return 0;
    return HasCharMapOfEncoding(FT_ENCODING_UNICODE) ? 1 : 2;
}

bool GFFontTrueTypeImp::GetVendorName(GString& name) {
    return GetSfntVendorName(GetFace(), name);
}

bool GFFontTrueTypeImp::GetManufacturer(GString& name) {
    return GetSfntManufacturer(GetFace(), name);
}

bool GFFontTrueTypeImp::GetDesigner(GString& name) {
    return GetSfntDesigner(GetFace(), name);
}

bool GFFontTrueTypeImp::GetNotice(GString& notice) {
    return GetSfntNotice(GetFace(), notice) || GFFontImp::GetNotice(notice);
}

bool GFFontTrueTypeImp::GetGlyphName(int32_t glyph, int32_t variant, GBuffer& name) {
    GShortString unicode;
    uint32_t key;
    if (GetGlyphUnicode(glyph, variant, unicode) && GFUnicodeKey(unicode, key) &&
        NameOfKey(key, name))
        return true;
    return GetFontGlyphName(glyph, name);
}

// Prefers the (3, 0) symbol subtable and takes the (1, 0) Macintosh one otherwise. When several
// charmaps share the same ids, the last one is used.
bool GFFontTrueTypeImp::GetBuiltInEncoding(GTable<int32_t>& encoding) {
    const FT_Face face = GetFace();
    FT_CharMap symbol = nullptr;
    FT_CharMap mac = nullptr;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap charmap = face->charmaps[i];
        if (charmap->platform_id == 3 && charmap->encoding_id == 0)
            symbol = charmap;
        if (charmap->platform_id == 1 && charmap->encoding_id == 0)
            mac = charmap;
    }
    if (symbol) {
        const bool symbolOnly = (HasCharMapOfEncoding(FT_ENCODING_APPLE_ROMAN) ||
                                 HasCharMapOfEncoding(FT_ENCODING_MS_SYMBOL)) &&
                                !HasCharMapOfEncoding(FT_ENCODING_UNICODE);
        // This is the case in which GetSymbolicKind gives 2. The codes are then folded to one byte
        // here rather than by FillEncodingFromCharMap.
        if (symbolOnly) {
            if (FT_Set_Charmap(face, symbol) != 0)
                return false;
            encoding.RemoveAll();
            // The table gets its 256 entries up front, so the walk can assign by index and codes
            // without a glyph stay -1.
            for (int i = 0; i < 256; ++i)
                encoding.Append(-1);
            FT_UInt glyph = 0;
            // FreeType hands out codes in ascending order and sets the glyph to 0 at the end, so
            // the walk can stop at the first code past 0xF0FF.
            for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xF0FF;
                 code = FT_Get_Next_Char(face, code, &glyph)) {
                // Only the 0xF000 page counts: code 0xF041 fills entry 0x41, while a plain 0x0041
                // is skipped.
                if ((code & 0xFF00) == 0xF000)
                    encoding[static_cast<int32_t>(code & 0xFF)] = static_cast<int32_t>(glyph);
            }
            return true;
        }
        if (FT_Set_Charmap(face, symbol) == 0) {
            FillEncodingFromCharMap(face, encoding);
            return true;
        }
    }
    if (!mac || FT_Set_Charmap(face, mac) != 0)
        return false;
    FillEncodingFromCharMap(face, encoding);
    return true;
}

int32_t GFFontTrueTypeImp::FindGlyphByName(const GBuffer& name, int32_t variant) {
    uint32_t key;
    // A name that stands for a Unicode value is looked up by that value; a miss (-1) still leaves
    // the font's own names to try.
    if (GFUnicodeKeyOfGlyphName(name, key)) {
        GShortString unicode;
        GFUnicodeValueOfKey(key, unicode);
        const int32_t glyph = FindGlyphByUnicode(unicode, variant);
        if (glyph >= 0)
            return glyph;
    }
    return FindGlyphByFontName(name, variant);
}

GInStream* GFFontTrueTypeImp::OpenFontData(GName& kind) {
    kind = GFKinds::FontTrueType();
    return new GFStripperTTC(GetFace(), this);
}

int32_t GFFontTrueTypeImp::FindGlyphByUnicode(const GShortString& unicode, int32_t variant) {
    // A font in the use registry gets no Unicode lookup at all, and its maps are not built by this
    // call. GetGlyphUnicode does the same.
    if (GFFontUseRegistry::Contains(this))
        return -1;
    uint32_t key;
    if (!GFUnicodeKey(unicode, key))
        return -1;
    BuildUnicodeMaps();
    for (const GFUnicodeMaps* maps : SearchOrder(variant)) {
        if (!maps)
            continue;
        // The first pair of maps that knows the key decides. For variant 0 the second entry is
        // null, so a value known only to the secondary maps gives -1.
        if (const int32_t* glyph = maps->mUnicodeToGlyph.Find(key))
            return *glyph;
    }
    return -1;
}

bool GFFontTrueTypeImp::GetGlyphUnicode(int32_t glyph, int32_t variant, GShortString& unicode) {
    if (GFFontUseRegistry::Contains(this))
        return false;
    BuildUnicodeMaps();
    for (const GFUnicodeMaps* maps : SearchOrder(variant)) {
        if (!maps)
            continue;
        if (const uint32_t* key = maps->mGlyphToUnicode.Find(glyph)) {
            GFUnicodeValueOfKey(*key, unicode);
            return true;
        }
    }
    return false;
}

std::array<const GFUnicodeMaps*, 2> GFFontTrueTypeImp::SearchOrder(int32_t variant) const {
    // Variant 0 trusts the primary maps alone, 1 prefers the secondary ones, 2 falls back on them.
    if (variant == 1)
        return {&mSecondary, &mPrimary};
    if (variant == 2)
        return {&mPrimary, &mSecondary};
    return {&mPrimary, nullptr};
}

// Runs once per font. The sources are read in their order of trust, and the substitutions come
// last because they copy values the earlier steps have found.
void GFFontTrueTypeImp::BuildUnicodeMaps() {
    if (mUnicodeMapsBuilt)
        return;
    mUnicodeMapsBuilt = true;
    const FT_Face face = GetFace();
    // The Macintosh subtable is consulted only when the (3, 1) Unicode subtable cannot be used. If
    // suspect, it goes to the secondary maps, where only variants 1 and 2 see it.
    if (!UseSfntCharMap(face, 3, 1, mPrimary)) {
        const bool suspect = IsMacCharMapSuspect();
        UseSfntCharMap(face, 1, 0, suspect ? mSecondary : mPrimary);
    }
    GFGlyphNameWalk(face, mPrimary);
    GSet<uint32_t> walked;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap charmap = face->charmaps[i];
        // Platform in the high half, encoding in the low: (3, 1) is 0x30001. The three ids skipped
        // below are the Windows Unicode, Windows symbol and Macintosh Roman subtables.
        const uint32_t ids = (uint32_t(charmap->platform_id) << 16) | charmap->encoding_id;
        if (ids == 0x30001 || ids == 0x30000 || ids == 0x10000 || walked.Contains(ids))
            continue;
        if (charmap->encoding != FT_ENCODING_UNICODE && charmap->encoding != FT_ENCODING_PRC)
            continue;
        if (FT_Set_Charmap(face, charmap) != 0)
            continue;
        GFCharMapWalk(face, mPrimary);
        // Added only after a walk, so when a charmap cannot be selected, a later one with the same
        // ids still gets its turn.
        walked.Add(ids);
    }
    InheritSubstitutedUnicodes();
}

// Loads the Macintosh subtable into scratch maps, strikes out the glyph values that a Unicode
// charmap confirms, and counts what is left among the glyphs Unicode reaches. 25 such glyphs are
// still accepted, 26 are not.
bool GFFontTrueTypeImp::IsMacCharMapSuspect() {
    const FT_Face face = GetFace();
    GFUnicodeMaps scratch;
    UseSfntCharMap(face, 1, 0, scratch);
    bool hasSymbol = false;
    GSet<int32_t> unicodeGlyphs;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap charmap = face->charmaps[i];
        if (charmap->encoding == FT_ENCODING_MS_SYMBOL)
            hasSymbol = true;
        if (charmap->encoding != FT_ENCODING_UNICODE || FT_Set_Charmap(face, charmap) != 0)
            continue;
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0x10FFFF;
             code = FT_Get_Next_Char(face, code, &glyph)) {
            const int32_t g = static_cast<int32_t>(glyph);
            const uint32_t c = static_cast<uint32_t>(code);
            unicodeGlyphs.Add(g);
            // If the subtable gives glyph 36 the value 0x41, a Unicode charmap that maps 0x41 to
            // glyph 36 removes the entry. One match is enough, even if other codes reach the same
            // glyph.
            if (const uint32_t* value = scratch.mGlyphToUnicode.Find(g)) {
                if (*value == c)
                    scratch.mGlyphToUnicode.Remove(g);
            }
            if (const int32_t* mapped = scratch.mUnicodeToGlyph.Find(c)) {
                if (*mapped == g)
                    scratch.mUnicodeToGlyph.Remove(c);
            }
        }
    }
    // With no Unicode glyphs there is nothing to compare with, so the presence of a symbol charmap
    // decides.
    if (unicodeGlyphs.Count() == 0)
        return hasSymbol;
    int32_t disagreeing = 0;
    for (int32_t i = unicodeGlyphs.Next(0); i >= 0; i = unicodeGlyphs.Next(i + 1)) {
        // A glyph the Macintosh subtable does not map has no entry in the scratch map and so never
        // counts as disagreeing.
        if (scratch.mGlyphToUnicode.Find(unicodeGlyphs.KeyAt(i)))
            ++disagreeing;
    }
    return disagreeing > kMacDisagreementLimit;
}

// Gives a vertical form the Unicode value of the glyph it replaces, unless it has one already.
// Only the glyph-to-Unicode direction is filled: if glyph 200 is the vertical form of glyph 100
// with value 0x3001, glyph 200 reports 0x3001 too, but this step leaves a search for 0x3001 as it
// was.
void GFFontTrueTypeImp::InheritSubstitutedUnicodes() {
    const GDict<int32_t, int32_t>& vertical = GetSubstitutionMap(kVerticalSubstitution);
    for (GFUnicodeMaps* maps : {&mPrimary, &mSecondary}) {
        for (int32_t i = vertical.Next(0); i >= 0; i = vertical.Next(i + 1)) {
            const int32_t from = vertical.KeyAt(i);
            const int32_t to = vertical.ValueAt(i);
            const uint32_t* value = maps->mGlyphToUnicode.Find(from);
            if (value && !maps->mGlyphToUnicode.Find(to))
                maps->mGlyphToUnicode.Set(to, *value);
        }
    }
}

// Each kind gets one map, kept until the destructor. The maps live on the heap, so a returned
// reference stays good when another kind is added. A kind other than the vertical one gets an
// empty map.
const GDict<int32_t, int32_t>& GFFontTrueTypeImp::GetSubstitutionMap(int32_t kind) {
    if (GDict<int32_t, int32_t>** present = mSubstitutions.Find(kind))
        return **present;
    auto* map = new GDict<int32_t, int32_t>(5);
    try {
        // The dictionary owns the map only once Set has succeeded; until then a throw must free it
        // here.
        mSubstitutions.Set(kind, map);
    } catch (...) {
        delete map;
        throw;
    }
    if (kind == kVerticalSubstitution)
        ReadVerticalSubstitutions(GetFace(), *map);
    return *map;
}

int32_t GFFontTrueTypeImp::SubstituteGlyph(int32_t glyph, int32_t kind) {
    const int32_t* substitute = GetSubstitutionMap(kind).Find(glyph);
    // A glyph without a substitute comes back unchanged, so callers need no test of their own.
    return substitute ? *substitute : glyph;
}

bool GFFontTrueTypeImp::HasSubstitutions(int32_t kind) {
    return GetSubstitutionMap(kind).Count() > 0;
}

bool GFFontTrueTypeImp::HasCharMap(int32_t platformId, int32_t encodingId) const {
    // The table's own encoding records are read: FreeType adds a Unicode map of its own, made
    // from the glyph names, to a face whose table has none.
    const FT_ULong count = static_cast<FT_ULong>(GetCharMapCount());
    if (count == 0)
        return false;
    const FT_ULong tag = FT_MAKE_TAG('c', 'm', 'a', 'p');
    FT_ULong size = 0;
    // With a null buffer and a size of 0, FreeType only reports the length of the table.
    if (FT_Load_Sfnt_Table(GetFace(), tag, 0, nullptr, &size) != 0)
        return false;
    // At most 65535 records of 8 bytes after the 4 bytes of the header.
    FT_ULong length = std::min<FT_ULong>(size, 4 + 8 * count);
    // For 3 records the length is at most 4 + 24 = 28 bytes; a table shorter than its count claims
    // limits it further.
    std::vector<unsigned char> records(length);
    if (length < 4 || FT_Load_Sfnt_Table(GetFace(), tag, 0, records.data(), &length) != 0)
        return false;
    // Only the first 4 bytes of a record are needed, the big-endian platform and encoding ids.
    // With 28 bytes the records start at 4, 12 and 20.
    for (FT_ULong at = 4; at + 4 <= length; at += 8) {
        const int32_t platform = (records[at] << 8) | records[at + 1];
        const int32_t encoding = (records[at + 2] << 8) | records[at + 3];
        if (platform == platformId && encoding == encodingId)
            return true;
    }
    return false;
}

int32_t GFFontTrueTypeImp::GetCharMapCount() const {
    const FT_ULong tag = FT_MAKE_TAG('c', 'm', 'a', 'p');
    unsigned char header[4];
    FT_ULong length = sizeof header;
    if (FT_Load_Sfnt_Table(GetFace(), tag, 0, header, &length) != 0 || length < 4)
        return 0;
    // The first two bytes are the table version, and only version 0 is read. A header of 0, 0, 0,
    // 3 gives a count of 3.
    if (header[0] != 0 || header[1] != 0)
        return 0;
    return (header[2] << 8) | header[3];
}
