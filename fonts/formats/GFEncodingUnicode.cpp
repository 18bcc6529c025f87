#include "fonts/formats/GFEncodingUnicode.h"

#include "core/encodings/GUnicodeEncoding.h"
#include "core/text/GString.h"
#include "core/text/GUtf16Units.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/management/GFFontTrueType.h"
#include "fonts/management/GFKinds.h"

GFEncodingUnicode::GFEncodingUnicode(int32_t writingMode) : mWritingMode(writingMode) {}

GFEncodingUnicode::GFEncodingUnicode(const GFEncodingUnicode& other)
    : GFEncoding(other), mCIDCMap(other.mCIDCMap), mWritingMode(other.mWritingMode) {}

GFEncodingUnicode::~GFEncodingUnicode() = default;

GEncodingResult GFEncodingUnicode::ConvertFrom(const GBuffer& bytes, GEncoding* source,
                                               GBuffer& out) {
    return GlyphList().ConvertFrom(bytes, source, out);
}

GEncodingResult GFEncodingUnicode::ToUnicode(const GBuffer& bytes, GEncoding* /*unicode*/,
                                             GBuffer& out) {
    out = bytes;
    return kEncodingOk;
}

const GBuffer& GFEncodingUnicode::GetName() const {
    static const GBuffer name("GFEncodingUnicode");
    return name;
}

bool GFEncodingUnicode::HasName(const GBuffer& name) const {
    return name == GetName() || GFEncoding::HasName(name);
}

void GFEncodingUnicode::Canonicalize(GString& text) {
    GlyphList().Canonicalize(text);
}

int GFEncodingUnicode::TextLength(const void* text) const {
    return GlyphList().TextLength(text);
}

GSharedObject<GFEncoding> GFEncodingUnicode::Clone() const {
    return GSharedObject<GFEncoding>(new GFEncodingUnicode(*this));
}

bool GFEncodingUnicode::SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const {
    codes.RemoveAll();
    GBuffer text = bytes;
    GlyphList().Compose(text);
    const int32_t units = text.Length() / 2;
    codes.Reserve(units);
    for (int32_t i = 0; i < units; ++i)
        codes.Append(GShortString(static_cast<unsigned>(GUnitAt(text.Data(), i)), 2));
    return true;
}

void GFEncodingUnicode::AppendCode(const GShortString& code, GBuffer& bytes) const {
    GBuffer unit;
    code.ToUnicodeBuffer(unit);
    bytes += unit;
}

int32_t GFEncodingUnicode::VerticalVariant(int32_t glyph) const {
    if (mWritingMode != 1 || !Font().GetParsedStreamImp()->IsKindOf(GFKinds::FontTrueType()))
        return glyph;
    return GFFontTrueType(Font()).GetVerticalGlyph(glyph, 1);
}

bool GFEncodingUnicode::CodeToGlyphIndex(const GShortString& code, int32_t& glyph) {
    if (!HasFont())
        return false;
    int32_t found = -1;
    if (!mCIDCMap.IsEmpty() && static_cast<GFCMapCIDImp*>(mCIDCMap.GetImp())->GetCID(code, found)) {
        if (found < 0 || found >= Font().GetGlyphCount())
            return false;
        found = VerticalVariant(found);
        glyph = found;
        return found >= 0 && found < Font().GetGlyphCount();
    }
    if (!Font().FindGlyphForUnicode(code, 0, found) || found < 0)
        return false;
    glyph = VerticalVariant(found);
    return true;
}

bool GFEncodingUnicode::GlyphIndexToCode(int32_t glyph, GShortString& code) {
    if (!HasFont() || glyph < 0 || glyph >= Font().GetGlyphCount())
        return false;
    if (!mCIDCMap.IsEmpty()) {
        if (!static_cast<GFCMapCIDImp*>(mCIDCMap.GetImp())->GetCode(glyph, code))
            return false;
    } else {
        GShortString unicode;
        if (!Font().GetGlyphUnicode(glyph, 0, unicode) || unicode.Length() != 2)
            return false;
        code = unicode;
    }
    int32_t back = -1;
    return CodeToGlyphIndex(code, back) && back == glyph;
}

int32_t GFEncodingUnicode::GetCodeStatus(const GShortString& code) {
    if (!HasFont())
        return kGlyphUnknown;
    int32_t index = -1;
    if (!CodeToGlyphIndex(code, index) || index < 0 || index >= Font().GetGlyphCount())
        return kGlyphMissing;
    if (index == 0)
        return kGlyphPresent;
    GFGlyph glyph;
    GFGlyph notdef;
    Font().GetGlyph(glyph, index);
    Font().GetGlyph(notdef, 0);
    return glyph == notdef ? kGlyphMissing : kGlyphPresent;
}

void GFEncodingUnicode::GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const {
    ranges.RemoveAll();
    ranges.Append(GCodeRange(0x0000, 0xFFFF, 2));
}

bool GFEncodingUnicode::OwnCodeToUnicode(const GShortString& code, GBuffer& text) {
    code.ToUnicodeBuffer(text);
    return !text.IsEmpty();
}

bool GFEncodingUnicode::OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) {
    GBuffer text;
    OwnCodeToUnicode(GShortString(static_cast<unsigned>(unit), 2), text);
    bytes += text;
    return !text.IsEmpty();
}

bool GFEncodingUnicode::OwnCodeToGlyphName(const GShortString& code, GBuffer& name) {
    name = GBuffer();
    if (code.Length() != 1 && code.Length() != 2)
        return false;
    return NameOfUnit(static_cast<uint16_t>(code.Value16()), Font(), name);
}

void GFEncodingUnicode::OwnGlyphNameToCode(const GBuffer& name, GShortString& code) {
    GlyphList().GlyphNameToCode(name, code);
}

GEncodingResult GFEncodingUnicode::ConvertFromSameKind(const GBuffer& bytes, GFEncoding* /*source*/,
                                                       GBuffer& out) {
    out = bytes;
    return kEncodingOk;
}

bool GFEncodingUnicode::GetSubstituteCode(GShortString& code) {
    code = GShortString(0x003Fu, 2);
    return true;
}
