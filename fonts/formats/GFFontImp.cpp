#include "fonts/formats/GFFontImp.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFreeTypeStreamAdapter.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFFontUseRegistry.h"
#include "fonts/management/GFKinds.h"

#include FT_ADVANCES_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr FT_Int32 kHintedLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_PEDANTIC;
constexpr FT_Int32 kUnhintedLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP;
constexpr double kDefaultStemV = 100;

bool UnicodeNameOf(uint32_t key, GBuffer& name) {
    if (key > 0xFFFF)
        return false;
    GEncoding* unicode = GUnicodeEncodingGet();
    return unicode && unicode->CodeToGlyphName(GShortString(static_cast<int>(key)), name) &&
           !name.IsEmpty();
}

// Composites nest no deeper than this when their loops are cut.
constexpr size_t kFontImpMaxCompositeDepth = 16;

// Appends the outline of the glyph in font units, mapped through the matrix, where a composite
// glyph takes its components one by one: a component that is the glyph itself or a composite
// around it (or one placed by matching points) is left out, so a glyph that contains itself
// draws its other parts once. False when the glyph cannot be loaded at all.
bool FontImpAppendWithoutLoops(FT_Face face, FT_UInt glyph, const GMatrix& matrix,
                               std::vector<FT_UInt>& chain, GOPathSegments& out) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_RECURSE))
        return false;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        GOPathSegments part;
        GFGlyphImp::AppendOutline(slot->outline, part);
        part.Transform(matrix);
        out.Append(part);
        return true;
    }
    if (slot->format != FT_GLYPH_FORMAT_COMPOSITE)
        return true;
    struct Component {
        FT_Int index;
        FT_UInt flags;
        FT_Int x;
        FT_Int y;
        FT_Matrix transform;
    };
    // The slot is reused by the components' loads: their placements are taken first.
    std::vector<Component> components(slot->num_subglyphs);
    for (FT_UInt i = 0; i < slot->num_subglyphs; ++i) {
        Component& c = components[i];
        if (FT_Get_SubGlyph_Info(slot, i, &c.index, &c.flags, &c.x, &c.y, &c.transform))
            c.flags = 0;
    }
    chain.push_back(glyph);
    for (const Component& c : components) {
        if (!(c.flags & FT_SUBGLYPH_FLAG_ARGS_ARE_XY_VALUES) || c.index < 0 ||
            chain.size() >= kFontImpMaxCompositeDepth ||
            std::find(chain.begin(), chain.end(), FT_UInt(c.index)) != chain.end())
            continue;
        GMatrix placed(c.transform.xx / 65536.0, c.transform.yx / 65536.0, c.transform.xy / 65536.0,
                       c.transform.yy / 65536.0, c.x, c.y);
        placed.Concat(matrix);
        FontImpAppendWithoutLoops(face, FT_UInt(c.index), placed, chain, out);
    }
    chain.pop_back();
    return true;
}

} // namespace

GFFontImp::GFFontImp(GFFace&& face)
    : mScale(1), mFace(std::move(face)), mHinted(false), mUnicodeMapsBuilt(false) {
    const FT_Face f = mFace.Get();
    const int unitsPerEm = f->units_per_EM;
    if (unitsPerEm != 1000 && unitsPerEm > 0)
        mScale = 1000.0 / unitsPerEm;
    if (FT_IS_SCALABLE(f) && (f->face_flags & FT_FACE_FLAG_HINTER)) {
        const FT_UInt pixels =
            static_cast<FT_UInt>(unitsPerEm > 0 && unitsPerEm < 1000 ? unitsPerEm : 1000);
        mHinted = FT_Set_Pixel_Sizes(f, pixels, pixels) == 0;
    }
}

GFFontImp::~GFFontImp() = default;

GName GFFontImp::GetKind() const {
    return GFKinds::Font();
}

bool GFFontImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::Font() || GFParsedStreamImp::IsKindOf(kind);
}

void GFFontImp::GetNames(GTable<GString>& names) {
    names.RemoveAll();
    GBuffer name;
    GetPostScriptName(name);
    names.Append(GString(name, GAsciiEncodingGet(), true));
}

double GFFontImp::GetItalicAngle() {
    return 0;
}

bool GFFontImp::IsSmallCap() {
    return false;
}

bool GFFontImp::IsScript() {
    return false;
}

bool GFFontImp::IsSerif() {
    return false;
}

int32_t GFFontImp::GetSymbolicKind() {
    return 1;
}

double GFFontImp::GetStemH() {
    return 0;
}

double GFFontImp::GetStemV() {
    const int32_t glyph = FindGlyphByName(GBuffer("I"), 2);
    if (glyph < 0)
        return kDefaultStemV;
    const GSharedObject<GFGlyphImp> imp = GetGlyph(glyph);
    const GOPathSegments& outline = imp->GetOutline();
    if (outline.IsEmpty())
        return kDefaultStemV;

    GPointBase<double> current;
    outline.GetFirstPoint(current);
    double longest = 0;
    double longestX = 0;
    double second = 0;
    double secondX = 0;
    GOPathSegmentReader reader(outline);
    while (reader.Next()) {
        const uint8_t op = reader.GetOpcode();
        if (op == GOPathSegmentReader::kMoveTo) {
            current = reader.GetPoint();
        } else if (op == GOPathSegmentReader::kLineTo) {
            const GPointBase<double>& point = reader.GetPoint();
            if (IsNearlyEqual(point.mX, current.mX, 0.001, false)) {
                const double length = std::fabs(point.mY - current.mY);
                if (length >= longest) {
                    second = longest;
                    secondX = longestX;
                    longest = length;
                    longestX = point.mX;
                } else if (length > second) {
                    second = length;
                    secondX = point.mX;
                }
            }
            current = point;
        } else if (op == GOPathSegmentReader::kCurveTo || op == GOPathSegmentReader::kCurveToV ||
                   op == GOPathSegmentReader::kCurveToY) {
            current = reader.GetPoint();
        }
    }
    if (longest != 0 && second != 0)
        return std::fabs(longestX - secondX);
    return imp->GetBBox().Width();
}

bool GFFontImp::IsForceBold() {
    return false;
}

bool GFFontImp::GetVendorName(GString& /*name*/) {
    return false;
}

bool GFFontImp::GetManufacturer(GString& /*name*/) {
    return false;
}

bool GFFontImp::GetDesigner(GString& /*name*/) {
    return false;
}

bool GFFontImp::GetNotice(GString& notice) {
    PS_FontInfoRec info;
    if (FT_Get_PS_Font_Info(mFace.Get(), &info) != 0 || !info.notice || !*info.notice)
        return false;
    notice = GString(info.notice, GWinAnsiEncodingGet(), true);
    return true;
}

bool GFFontImp::GetFSType(int32_t& bits) {
    const FT_UShort value = FT_Get_FSType_Flags(mFace.Get());
    if (value == 0)
        return false;
    bits = value;
    return true;
}

bool GFFontImp::GetGlyphName(int32_t glyph, int32_t variant, GBuffer& name) {
    if (GetFontGlyphName(glyph, name) && !name.IsEmpty())
        return true;
    GShortString unicode;
    uint32_t key;
    if (!GetGlyphUnicode(glyph, variant, unicode) || !GFUnicodeKey(unicode, key))
        return false;
    return UnicodeNameOf(key, name);
}

bool GFFontImp::GetBuiltInEncoding(GTable<int32_t>& encoding) {
    static const FT_Encoding kAdobeEncodings[] = {
        FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_LATIN_1,
        FT_ENCODING_ADOBE_EXPERT};
    for (FT_Encoding candidate : kAdobeEncodings) {
        if (FT_Select_Charmap(mFace.Get(), candidate) == 0) {
            FillEncodingFromCharMap(mFace.Get(), encoding);
            return true;
        }
    }
    return false;
}

void GFFontImp::FillEncodingFromCharMap(FT_Face face, GTable<int32_t>& encoding) {
    encoding.RemoveAll();
    for (int i = 0; i < 256; ++i)
        encoding.Append(-1);
    FT_UInt glyph = 0;
    const FT_ULong first = FT_Get_First_Char(face, &glyph);
    for (FT_ULong code = first; glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
        // Codes come in rising order: past the first code's block nothing more is taken.
        if ((code >> 8) != (first >> 8))
            break;
        int32_t& entry = encoding[static_cast<int32_t>(code & 0xFF)];
        if (entry == -1)
            entry = static_cast<int32_t>(glyph);
    }
}

int32_t GFFontImp::FindGlyphByName(const GBuffer& name, int32_t variant) {
    return FindGlyphByFontName(name, variant);
}

int32_t GFFontImp::FindGlyphByFontName(const GBuffer& name, int32_t variant) {
    if (name.IsEmpty())
        return -1;
    const FT_UInt index = FT_Get_Name_Index(mFace.Get(), const_cast<FT_String*>(name.CStr()));
    if (index != 0)
        return static_cast<int32_t>(index);
    GBuffer zeroName;
    if (GetGlyphCount() > 0 && GetGlyphName(0, variant, zeroName) && zeroName == name)
        return 0;
    return -1;
}

GInStream* GFFontImp::OpenFontData(GName& kind) {
    kind = GetKind();
    return new GFFreeTypeStreamAdapter(mFace->stream, this);
}

int32_t GFFontImp::FindGlyphByUnicode(const GShortString& unicode, int32_t /*variant*/) {
    if (GFFontUseRegistry::Contains(this))
        return -1;
    return FindGlyphInBaseMaps(unicode);
}

int32_t GFFontImp::FindGlyphInBaseMaps(const GShortString& unicode) {
    uint32_t key;
    if (!GFUnicodeKey(unicode, key))
        return -1;
    BuildUnicodeMaps();
    const int32_t* glyph = mMaps.mUnicodeToGlyph.Find(key);
    return glyph ? *glyph : -1;
}

bool GFFontImp::GetGlyphUnicode(int32_t glyph, int32_t /*variant*/, GShortString& unicode) {
    if (GFFontUseRegistry::Contains(this))
        return false;
    BuildUnicodeMaps();
    const uint32_t* key = mMaps.mGlyphToUnicode.Find(glyph);
    if (!key)
        return false;
    GFUnicodeValueOfKey(*key, unicode);
    return true;
}

void GFFontImp::BuildUnicodeMaps() {
    if (mUnicodeMapsBuilt)
        return;
    mUnicodeMapsBuilt = true;
    const FT_Face face = mFace.Get();
    GTable<uint32_t> walked;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap charmap = face->charmaps[i];
        const uint32_t ids = (uint32_t(charmap->platform_id) << 16) | charmap->encoding_id;
        if (walked.IndexOf(ids) >= 0)
            continue;
        if (charmap->encoding != FT_ENCODING_UNICODE || FT_Set_Charmap(face, charmap) != 0)
            continue;
        GFCharMapWalk(face, mMaps);
        walked.Append(ids);
    }
}

double GFFontImp::GetAscent() const {
    return mFace->ascender * mScale;
}

double GFFontImp::GetDescent() const {
    return mFace->descender * mScale;
}

double GFFontImp::GetLineHeight() const {
    return mFace->height * mScale;
}

GRectBase<double> GFFontImp::GetFontBBox() const {
    const FT_BBox& box = mFace->bbox;
    return GRectBase<double>(box.xMin * mScale, box.yMin * mScale, box.xMax * mScale,
                             box.yMax * mScale);
}

double GFFontImp::GetMaxAdvanceWidth() {
    const double stated = mFace->max_advance_width * mScale;
    if (stated != 0)
        return stated;
    double widest = 0;
    for (int32_t glyph = GetGlyphCount() - 1; glyph >= 0; --glyph) {
        const double width = GetGlyph(glyph)->GetWidth();
        if (width > widest)
            widest = width;
    }
    return widest;
}

bool GFFontImp::GetFamilyName(GBuffer& name) const {
    const char* family = mFace->family_name;
    if (!family || !*family)
        return false;
    name = GBuffer(family);
    return true;
}

void GFFontImp::GetPostScriptName(GBuffer& name) const {
    const char* postScript = FT_Get_Postscript_Name(mFace.Get());
    name = postScript ? GBuffer(postScript) : GBuffer();
}

bool GFFontImp::IsFixedPitch() const {
    return FT_IS_FIXED_WIDTH(mFace.Get());
}

bool GFFontImp::IsItalic() const {
    return (mFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

int32_t GFFontImp::GetGlyphCount() const {
    return static_cast<int32_t>(mFace->num_glyphs);
}

GSharedObject<GFGlyphImp> GFFontImp::GetGlyph(int32_t glyph) {
    if (glyph < 0 || glyph >= GetGlyphCount())
        throw GFException(GFException::kGlyphNotFound);
    if (glyph >= mGlyphs.GetCount()) {
        mGlyphs.Reserve(GetGlyphCount());
        while (mGlyphs.GetCount() < GetGlyphCount())
            mGlyphs.Append(GSharedObject<GFGlyphImp>());
    }
    GSharedObject<GFGlyphImp>& entry = mGlyphs[glyph];
    if (entry.IsNull())
        entry = LoadGlyph(glyph);
    return entry;
}

GFGlyphImp* GFFontImp::LoadGlyph(int32_t glyph) {
    const FT_Face face = mFace.Get();
    FT_Set_Transform(face, nullptr, nullptr);
    bool hinted = mHinted;
    FT_Error error = 1;
    if (hinted)
        error = FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), kHintedLoadFlags);
    if (error != 0) {
        hinted = false;
        error = FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), kUnhintedLoadFlags);
    }
    if (error == FT_Err_Invalid_Composite) {
        // A composite that contains itself: its other parts, once.
        GOPathSegments outline;
        std::vector<FT_UInt> chain;
        FT_Fixed advance = 0;
        if (FontImpAppendWithoutLoops(face, FT_UInt(glyph), GMatrix(), chain, outline) &&
            FT_Get_Advance(face, FT_UInt(glyph), FT_LOAD_NO_SCALE, &advance) == 0)
            return new GFGlyphImp(face, outline, double(advance));
    }
    if (error != 0)
        return new GFGlyphImp(error);
    if (!face->glyph)
        return glyph == 0 ? new GFGlyphImp() : GetGlyph(0).Get();
    return new GFGlyphImp(face, hinted);
}

int32_t GFFontImp::FindGlyph(const GShortString& unicode, int32_t variant) {
    const int32_t glyph = FindGlyphByUnicode(unicode, variant);
    if (glyph >= 0)
        return glyph;
    uint32_t key;
    GBuffer name;
    if (!GFUnicodeKey(unicode, key) || !UnicodeNameOf(key, name))
        return -1;
    return FindGlyphByFontName(name, variant);
}

bool GFFontImp::ResolveGlyphUnicode(int32_t glyph, int32_t variant, GShortString& unicode) {
    if (GetGlyphUnicode(glyph, variant, unicode))
        return true;
    GBuffer name;
    uint32_t key;
    if (!GetFontGlyphName(glyph, name) || !GFUnicodeKeyOfGlyphName(name, key))
        return false;
    GFUnicodeValueOfKey(key, unicode);
    return true;
}

bool GFFontImp::HasGlyphName(const GBuffer& name) {
    return FindGlyphByName(name, 2) >= 0;
}

bool GFFontImp::IsUseAllowed(int32_t useKind) {
    int32_t bits = 0;
    if (!GetFSType(bits))
        return true;
    return IsFontUseAllowed(bits, useKind);
}

bool GFFontImp::GetFontGlyphName(int32_t glyph, GBuffer& name) {
    if (glyph < 0 || glyph >= GetGlyphCount())
        throw GFException(GFException::kGlyphNotFound);
    if (!FT_HAS_GLYPH_NAMES(mFace.Get()))
        return false;
    GBuffer buffer;
    for (int32_t size = 100;; size += 100) {
        buffer.SetLength(size);
        char* bytes = buffer.WritableCStr();
        if (FT_Get_Glyph_Name(mFace.Get(), static_cast<FT_UInt>(glyph), bytes,
                              static_cast<FT_UInt>(size)) != 0)
            return false;
        const int32_t length = static_cast<int32_t>(strnlen(bytes, static_cast<size_t>(size)));
        // A name that fills the buffer may have been cut: ask again with more room.
        if (length < size - 1 || size >= 65536) {
            name.Assign(bytes, length);
            return true;
        }
    }
}
