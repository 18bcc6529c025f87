#include "fonts/management/GFFont.h"

#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"

GFFont::GFFont(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::Font(), GFException::kFormatNotSupported);
}

GFFont::GFFont(GInStream& stream) : GFParsedStream(stream) {
    CheckOwnKind(GFKinds::Font(), GFException::kFormatNotSupported);
}

void GFFont::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::Font(), GFException::kFormatNotSupported);
    GFParsedStream::Assign(other);
}

GFFontImp* GFFont::GetImp() const {
    return static_cast<GFFontImp*>(
        GetCheckedImp(GFKinds::Font(), GFException::kFormatNotSupported));
}

double GFFont::GetAscent() const {
    return GetImp()->GetAscent();
}

double GFFont::GetDescent() const {
    return GetImp()->GetDescent();
}

double GFFont::GetLineHeight() const {
    return GetImp()->GetLineHeight();
}

double GFFont::GetMaxWidth() const {
    return GetImp()->GetMaxAdvanceWidth();
}

void GFFont::GetFontBBox(GRectBase<double>& box) const {
    box = GetImp()->GetFontBBox();
}

double GFFont::GetItalicAngle() const {
    return GetImp()->GetItalicAngle();
}

double GFFont::GetStemV() const {
    return GetImp()->GetStemV();
}

double GFFont::GetStemH() const {
    return GetImp()->GetStemH();
}

bool GFFont::IsFixedPitch() const {
    return GetImp()->IsFixedPitch();
}

bool GFFont::IsItalic() const {
    return GetImp()->IsItalic();
}

bool GFFont::IsSerif() const {
    return GetImp()->IsSerif();
}

bool GFFont::IsScript() const {
    return GetImp()->IsScript();
}

bool GFFont::IsSmallCap() const {
    return GetImp()->IsSmallCap();
}

bool GFFont::IsForceBold() const {
    return GetImp()->IsForceBold();
}

int32_t GFFont::GetCharMapKind() const {
    return GetImp()->GetSymbolicKind();
}

int32_t GFFont::GetGlyphCount() const {
    return GetImp()->GetGlyphCount();
}

GFGlyph& GFFont::GetGlyph(GFGlyph& out, int32_t glyph) const {
    out = GFGlyph(GetImp()->GetGlyph(glyph).Get());
    return out;
}

bool GFFont::FindGlyph(const GBuffer& name, int32_t flags, int32_t& glyph) const {
    glyph = GetImp()->FindGlyphByName(name, flags);
    return glyph >= 0;
}

bool GFFont::FindGlyphForUnicode(const GShortString& unicode, int32_t flags, int32_t& glyph) const {
    glyph = GetImp()->FindGlyph(unicode, flags);
    return glyph >= 0;
}

bool GFFont::HasGlyphName(const GBuffer& name) const {
    return GetImp()->HasGlyphName(name);
}

bool GFFont::GetGlyphName(int32_t glyph, int32_t flags, GBuffer& name) const {
    return GetImp()->GetGlyphName(glyph, flags, name);
}

int32_t GFFont::GetGlyphUnicode(int32_t glyph, int32_t flags, GShortString& unicode) const {
    return GetImp()->ResolveGlyphUnicode(glyph, flags, unicode) ? 1 : 0;
}

bool GFFont::GetBuiltInEncoding(GTable<int32_t>& encoding) const {
    return GetImp()->GetBuiltInEncoding(encoding);
}

void GFFont::GetNames(GTable<GString>& names) const {
    GetImp()->GetNames(names);
}

void GFFont::GetPostScriptName(GBuffer& name) const {
    GetImp()->GetPostScriptName(name);
}

bool GFFont::GetFamilyName(GBuffer& name) const {
    return GetImp()->GetFamilyName(name);
}

bool GFFont::GetNotice(GString& text) const {
    return GetImp()->GetNotice(text);
}

bool GFFont::GetDesigner(GString& text) const {
    return GetImp()->GetDesigner(text);
}

bool GFFont::GetManufacturer(GString& text) const {
    return GetImp()->GetManufacturer(text);
}

bool GFFont::GetVendorName(GString& text) const {
    return GetImp()->GetVendorName(text);
}

bool GFFont::GetFSType(int32_t& bits) const {
    return GetImp()->GetFSType(bits);
}

bool GFFont::IsUseAllowed(int32_t useKind) const {
    return GetImp()->IsUseAllowed(useKind);
}

GInStream* GFFont::NewProgramStream(GName& kind) const {
    return GetImp()->OpenFontData(kind);
}
