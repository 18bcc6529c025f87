/*
 * Cuts a text into the codes of its source encoding and finds a glyph name for each, which a
 * worker can then look up in its own encodings. CollectGlyphNames drives this: SplitIntoCodes
 * makes the codes, then a source bound to the same font goes through glyph indices, while another
 * source goes through its names and NameTheFontHas. Both ways end in FontHasGlyphName, whose
 * answers stay in mKnownNames for the life of the worker. Commit and Rollback do nothing here,
 * which suits workers that make no tentative changes.
 */
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFEncodingUnicode.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFException.h"

namespace {

// Glyph names by index as the font program states them, without made-up names.
constexpr int32_t kGlyphNameFlags = 2;

// Every font encoding answers to "GFEncoding"; the cast alone tells them apart.
GFEncoding* AsFontEncoding(GEncoding* encoding) {
    return dynamic_cast<GFEncoding*>(encoding);
}

GUnicodeEncoding& GlyphList() {
    auto* unicode = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
    if (!unicode)
        throw GFException(GFException::kNoData);
    return *unicode;
}

// The order of the tests matters: a font encoding knows its own code lengths, Unicode text has a
// splitter of its own, and what is left, a null source included, is cut into one code per byte, so
// 3 bytes give 3 codes.
bool SplitIntoCodes(const GBuffer& bytes, GEncoding* source, GTable<GShortString>& codes) {
    codes.RemoveAll();
    if (GFEncoding* font = AsFontEncoding(source))
        return font->SplitCodes(bytes, codes);
    if (dynamic_cast<GUnicodeEncoding*>(source)) {
        // Splitting keeps no state and needs no font: one splitter serves every text of every
        // thread. It is never destroyed, so that no exit order can outlive what it uses.
        static const GFEncodingUnicode* const splitter = new GFEncodingUnicode(0);
        return splitter->SplitCodes(bytes, codes);
    }
    codes.Reserve(bytes.Length());
    for (int32_t i = 0; i < bytes.Length(); ++i)
        codes.Append(GShortString(static_cast<unsigned char>(bytes.Data()[i])));
    return true;
}

} // namespace

GFEncodingNormalizerPDF_Base::GFEncodingNormalizerPDF_Base(const GFFont& font)
    : mFont(font), mKnownNames(5) {}

GFEncodingNormalizerPDF_Base::~GFEncodingNormalizerPDF_Base() = default;

void GFEncodingNormalizerPDF_Base::Commit() {}

void GFEncodingNormalizerPDF_Base::Rollback() {}

const GFFont& GFEncodingNormalizerPDF_Base::GetFont() const {
    if (mFont.IsEmpty())
        throw GFException(GFException::kUnknownFontError);
    return mFont;
}

int32_t GFEncodingNormalizerPDF_Base::WritingModeOf(GEncoding* encoding) {
    GFEncoding* font = AsFontEncoding(encoding);
    return font && font->GetWritingMode() != 0 ? 1 : 0;
}

bool GFEncodingNormalizerPDF_Base::CollectGlyphNames(const GBuffer& bytes, GEncoding* source,
                                                     GTable<GBuffer>& names) const {
    bool allInFont;
    return CollectGlyphNames(bytes, source, names, allInFont);
}

// On false, names may hold the part collected before the failing code, so callers must not use it.
// An empty text succeeds with no names and allInFont true.
bool GFEncodingNormalizerPDF_Base::CollectGlyphNames(const GBuffer& bytes, GEncoding* source,
                                                     GTable<GBuffer>& names,
                                                     bool& allInFont) const {
    names.RemoveAll();
    allInFont = true;
    if (!source)
        return false;
    GTable<GShortString> codes;
    if (!SplitIntoCodes(bytes, source, codes))
        return false;
    const GFFont& font = GetFont();
    GFEncoding* fontSource = AsFontEncoding(source);
    // With the same font on both sides the glyph index leads straight to the program's own name,
    // so no detour over the character is needed.
    const bool sameFont = fontSource && fontSource->HasFont() && fontSource->GetFont() == font;
    names.Reserve(codes.GetCount());
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        GBuffer name;
        if (sameFont) {
            int32_t glyph = 0;
            // A code without a glyph counts as glyph 0 and takes that glyph's name, so it does not
            // fail the text.
            if (!fontSource->CodeToGlyphIndex(codes[i], glyph))
                glyph = 0;
            if (!font.GetGlyphName(glyph, kGlyphNameFlags, name))
                return false;
            if (!FontHasGlyphName(name))
                allInFont = false;
        } else {
            if (!source->CodeToGlyphName(codes[i], name) || name.IsEmpty())
                return false;
            // A missing name only clears allInFont; the loop goes on, so the caller still gets a
            // name for each code and decides itself.
            if (!NameTheFontHas(name))
                allInFont = false;
        }
        names.Append(name);
    }
    return true;
}

int32_t GFEncodingNormalizerPDF_Base::UnicodeReason(const GBuffer& bytes, GEncoding* source) {
    GBuffer text;
    return source && source->ToUnicode(bytes, GUnicodeEncodingGet(), text) == kEncodingOk ? 2 : 1;
}

// Both answers are kept, 1 for yes and 0 for no, so a missing name is also looked up just once.
// The method is const but writes the cache.
bool GFEncodingNormalizerPDF_Base::FontHasGlyphName(const GBuffer& name) const {
    if (const uint8_t* known = mKnownNames.Find(name))
        return *known != 0;
    const bool has = GetFont().HasGlyphName(name);
    mKnownNames.Set(name, has ? 1 : 0);
    return has;
}

bool GFEncodingNormalizerPDF_Base::NameTheFontHas(GBuffer& name) const {
    if (FontHasGlyphName(name))
        return true;
    GUnicodeEncoding& list = GlyphList();
    GShortString unit;
    list.GlyphNameToCode(name, unit);
    if (unit.IsEmpty())
        return false;
    GTable<GBuffer> alternatives;
    // The alternatives are tried in the glyph list's order: of three names where the font has the
    // second and third, the second replaces name.
    list.CodeToGlyphNames(unit, alternatives);
    for (int32_t i = 0; i < alternatives.GetCount(); ++i) {
        if (FontHasGlyphName(alternatives[i])) {
            name = alternatives[i];
            return true;
        }
    }
    return false;
}
