/*
 * Implements OpenType fonts with CFF outlines on top of the bare CFF implementation. Descriptive
 * data such as names, style flags and italic angle comes from the sfnt tables, and the CFF program
 * is reached as one table inside the sfnt wrapper. Glyph lookups by name fall back to the Unicode
 * maps, and CIDs are translated to glyph indices through a table built on first use.
 */
#include "fonts/formats/GFFontOTFCFFImp.h"

#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/formats/GFSfntNames.h"
#include "fonts/formats/GFStripperOTFTable.h"
#include "fonts/formats/GFStripperTTC.h"
#include "fonts/management/GFKinds.h"

#include FT_CID_H
#include FT_TRUETYPE_TABLES_H

namespace {

// The four ASCII bytes "CFF "; the trailing space is part of the table tag.
constexpr uint32_t kCFFTag = 0x43464620;

} // namespace

GFFontOTFCFFImp::GFFontOTFCFFImp(GFFace&& face) : GFFontCFFImp(std::move(face)) {}

GFFontOTFCFFImp::~GFFontOTFCFFImp() = default;

GName GFFontOTFCFFImp::GetKind() const {
    return GFKinds::FontOTFCFF();
}

bool GFFontOTFCFFImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontOTFCFF() || GFFontCFFImp::IsKindOf(kind);
}

// The base call must come first because it clears the list; names collected before it would be
// lost.
void GFFontOTFCFFImp::GetNames(GTable<GString>& names) {
    GFFontImp::GetNames(names);
    CollectSfntNames(GetFace(), names);
}

// A face that yields no angle counts as upright, and the three style flags below treat a missing
// answer as false in the same way.
double GFFontOTFCFFImp::GetItalicAngle() {
    double angle = 0;
    return GetSfntItalicAngle(GetFace(), angle) ? angle : 0;
}

bool GFFontOTFCFFImp::IsSmallCap() {
    bool flag = false;
    return IsSfntSmallCap(GetFace(), flag) && flag;
}

bool GFFontOTFCFFImp::IsScript() {
    bool flag = false;
    return IsSfntScript(GetFace(), flag) && flag;
}

bool GFFontOTFCFFImp::IsSerif() {
    bool flag = false;
    return IsSfntSerif(GetFace(), flag) && flag;
}

bool GFFontOTFCFFImp::GetVendorName(GString& name) {
    return GetSfntVendorName(GetFace(), name);
}

bool GFFontOTFCFFImp::GetManufacturer(GString& name) {
    return GetSfntManufacturer(GetFace(), name);
}

bool GFFontOTFCFFImp::GetDesigner(GString& name) {
    return GetSfntDesigner(GetFace(), name);
}

// The sfnt notice has priority; the PostScript font info is consulted only when there is none.
bool GFFontOTFCFFImp::GetNotice(GString& notice) {
    return GetSfntNotice(GetFace(), notice) || GFFontImp::GetNotice(notice);
}

// The font's own glyph names are tried first. Failing that, the name is turned into a Unicode
// value and looked up in the base maps; a name with no Unicode key gives -1.
int32_t GFFontOTFCFFImp::FindGlyphByName(const GBuffer& name, int32_t variant) {
    const int32_t glyph = FindGlyphByFontName(name, variant);
    if (glyph >= 0)
        return glyph;
    uint32_t key;
    if (!GFUnicodeKeyOfGlyphName(name, key))
        return -1;
    GShortString unicode;
    GFUnicodeValueOfKey(key, unicode);
    return FindGlyphInBaseMaps(unicode);
}

GInStream* GFFontOTFCFFImp::OpenFontData(GName& kind) {
    kind = GetKind();
    return new GFStripperTTC(GetFace(), this, true);
}

GInStream* GFFontOTFCFFImp::OpenCFFTable() {
    return new GFStripperOTFTable(GetFace(), kCFFTag);
}

// The first call passes no buffer and only asks for the table's length; the second fills the
// buffer. The length is checked against the limit before it is narrowed to int32_t.
bool GFFontOTFCFFImp::LoadCFFBytes(GBuffer& bytes) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(GetFace(), kCFFTag, 0, nullptr, &length) != 0 || length == 0 ||
        length > static_cast<FT_ULong>(kMaxFontProgramBytes))
        return false;
    bytes.SetLength(static_cast<int32_t>(length));
    return FT_Load_Sfnt_Table(GetFace(), kCFFTag, 0,
                              reinterpret_cast<FT_Byte*>(bytes.WritableCStr()), &length) == 0;
}

// The flag is set before the scan, so a face that is not CID-keyed is not examined again on each
// call. emplace keeps the first entry: if glyphs 5 and 9 both report CID 34, the answer is 5. On
// false, glyph is left untouched.
bool GFFontOTFCFFImp::CIDToGlyphIndex(int32_t cid, int32_t& glyph) {
    if (!mCIDsRead) {
        mCIDsRead = true;
        FT_Face face = GetFace();
        if (face && IsCIDKeyed()) {
            // An sfnt holds at most 65535 glyphs (maxp).
            for (FT_Long index = 0; index < face->num_glyphs && index <= 0xFFFF; ++index) {
                FT_UInt glyphCID = 0;
                if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(index), &glyphCID) == 0)
                    mGlyphOfCID.emplace(int32_t(glyphCID), int32_t(index));
            }
        }
    }
    const auto found = mGlyphOfCID.find(cid);
    if (found == mGlyphOfCID.end())
        return false;
    glyph = found->second;
    return true;
}

// Asks FreeType directly for the one glyph, so it neither needs nor builds the table used for the
// opposite direction.
bool GFFontOTFCFFImp::GlyphIndexToCID(int32_t glyph, int32_t& cid) const {
    FT_Face face = GetFace();
    if (!face || glyph < 0 || glyph >= face->num_glyphs || !IsCIDKeyed())
        return false;
    FT_UInt glyphCID = 0;
    if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(glyph), &glyphCID) != 0)
        return false;
    cid = int32_t(glyphCID);
    return true;
}
