/*
 * Converts between the character codes of a PDF font, Unicode text and glyph names, and leaves the
 * answers that depend on the code format to derived kinds. Reading a code asks the ToUnicode CMap
 * first, if that passed a code space check, and then the kind's own mapping; writing a unit
 * follows the same order and ends in a substitute. Conversion from another encoding goes glyph by
 * glyph when both share a font program, and through UTF-16 otherwise. The verdict on the CMap is
 * worked out on first use and kept until the CMap is replaced or the verdict is invalidated.
 */
#include "fonts/management/GFEncoding.h"

#include "core/encodings/GUnicodeEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GUtf16Units.h"
#include "fonts/management/GFCMapUnicodeImp.h"
#include "fonts/management/GFException.h"

namespace {

// The question mark, written into Unicode text where a code has no known character.
constexpr uint16_t kSubstituteChar = 0x003F;

// Tab to carriage return, the space, the no-break space, the typographic spaces up to the zero
// width space, the narrow no-break space and the ideographic space: what text extraction and the
// checks take for white space between words.
bool IsSpaceUnit(uint16_t unit) {
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x00A0 ||
           (unit >= 0x2000 && unit <= 0x200B) || unit == 0x202F || unit == 0x3000;
}

// ConvertGeneral asks a source for this name before it casts, so a kind that overrides HasName
// must still accept it.
const GBuffer& BaseName() {
    static const GBuffer name("GFEncoding");
    return name;
}

// The index counts units, not bytes: unit 1 starts at byte 2.
uint16_t UnitOf(const GBuffer& utf16, int32_t index) {
    return static_cast<uint16_t>(GUnitAt(utf16.Data(), index));
}

} // namespace

GFEncoding::GFEncoding()
    : mToUnicodeState(kToUnicodeUntested), mStrictToUnicode(true), mChangeStamp(0) {}

// Font, CMap and verdict carry over, but the copy starts strict and with stamp 0 whatever the
// source had, so a stamp taken from the source says nothing about the copy.
GFEncoding::GFEncoding(const GFEncoding& other)
    : GEncoding(other), mFont(other.mFont), mToUnicode(other.mToUnicode),
      mToUnicodeState(other.mToUnicodeState), mStrictToUnicode(true), mChangeStamp(0) {}

GFEncoding::~GFEncoding() = default;

GUnicodeEncoding& GFEncoding::GlyphList() {
    // A null answer and an encoding of another type both cast to null and end in the same
    // exception.
    auto* unicode = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
    if (!unicode)
        throw GFException(GFException::kNoData);
    return *unicode;
}

bool GFEncoding::NameOfUnit(uint16_t unit, const GFFont& font, GBuffer& name) {
    GTable<GBuffer> names;
    GlyphList().CodeToGlyphNames(GShortString(int(unit)), names);
    // Emptied first, so that a unit without names does not leave the caller's old name standing.
    name = GBuffer();
    if (names.GetCount() == 0)
        return false;
    if (!font.IsEmpty()) {
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            if (!names[i].IsEmpty() && font.HasGlyphName(names[i])) {
                name = names[i];
                return true;
            }
        }
    }
    name = names[0];
    return !name.IsEmpty();
}

bool GFEncoding::HasName(const GBuffer& name) const {
    return name == BaseName() || name == GetName();
}

void GFEncoding::Clear() {
    RemoveFont();
    mToUnicode = GFCMapUnicode();
    // With no CMap left the verdict is known, so nothing remains to be tested.
    mToUnicodeState = kToUnicodeUnusable;
    ++mChangeStamp;
}

// The ToUnicode verdict stays as it is: the test compares code space ranges and does not look at
// the font.
void GFEncoding::SetFont(const GFFont& font) {
    mFont = font;
    ++mChangeStamp;
}

void GFEncoding::RemoveFont() {
    mFont = GFFont();
    ++mChangeStamp;
}

// Bytes that hold two codes fail just like bytes that cannot be cut, and the caller's code is then
// left untouched.
bool GFEncoding::ToSingleCode(const GBuffer& bytes, GShortString& code) const {
    GTable<GShortString> codes;
    if (!SplitCodes(bytes, codes) || codes.GetCount() != 1)
        return false;
    code = codes[0];
    return true;
}

void GFEncoding::AppendCode(const GShortString& code, GBuffer& bytes) const {
    bytes += code;
}

GFGlyph GFEncoding::GetGlyph(const GShortString& code) {
    GFGlyph glyph;
    // The answer is dropped because false covers both no handle and a handle that did not load;
    // only the first is an error here.
    TryGetGlyph(code, glyph);
    if (glyph.IsEmpty())
        throw GFException(GFException::kGlyphNotFound);
    return glyph;
}

bool GFEncoding::TryGetGlyph(const GShortString& code, GFGlyph& glyph) {
    if (!HasFont())
        return false;
    int32_t index = 0;
    // An unmapped code shows glyph 0, by convention the font's missing-glyph shape. A true result
    // therefore does not prove that the code is mapped.
    if (!CodeToGlyphIndex(code, index))
        index = 0;
    // An index from a damaged font dictionary may lie outside the font: no glyph, not a throw.
    if (index < 0 || index >= mFont.GetGlyphCount())
        return false;
    mFont.GetGlyph(glyph, index);
    return glyph.IsLoaded();
}

// The base knows at most one code for a glyph. It appends to the list and does not empty it first.
bool GFEncoding::GlyphIndexToCodes(int32_t glyph, GTable<GShortString>& codes) {
    GShortString code;
    if (!GlyphIndexToCode(glyph, code))
        return false;
    codes.Append(code);
    return true;
}

int32_t GFEncoding::GetCodeStatus(const GShortString& /*code*/) {
    return kGlyphUnknown;
}

int32_t GFEncoding::GetWritingMode() const {
    return 0;
}

uint16_t GFEncoding::GetSubstituteChar(uint16_t& unit) const {
    unit = kSubstituteChar;
    return unit;
}

void GFEncoding::ApplyVerticalVariants(GBuffer& /*bytes*/) {}

const GFFont& GFEncoding::GetFont() const {
    if (mFont.IsEmpty())
        throw GFException(GFException::kFontNotFound);
    return mFont;
}

// Where GetFont throws, this answers false and leaves the argument alone.
bool GFEncoding::CopyFont(GFFont& font) const {
    if (mFont.IsEmpty())
        return false;
    font = mFont;
    return true;
}

bool GFEncoding::GetToUnicodeCMap(GFCMapUnicode& cmap) const {
    if (mToUnicode.IsEmpty())
        return false;
    cmap = mToUnicode;
    return true;
}

void GFEncoding::SetToUnicodeCMap(const GFCMapUnicode& cmap) {
    mToUnicode = cmap;
    // Only marked here; the comparison of code spaces runs when IsToUnicodeUsable(false) is next
    // asked.
    mToUnicodeState = kToUnicodeUntested;
    ++mChangeStamp;
}

void GFEncoding::RemoveToUnicodeCMap() {
    mToUnicode = GFCMapUnicode();
    mToUnicodeState = kToUnicodeUnusable;
    ++mChangeStamp;
}

bool GFEncoding::IsToUnicodeUsable(bool presenceOnly) {
    // Asking for presence neither runs the test nor changes the cached verdict.
    if (presenceOnly)
        return HasToUnicodeCMap();
    if (mToUnicodeState == kToUnicodeUntested) {
        if (mToUnicode.IsEmpty()) {
            mToUnicodeState = kToUnicodeUnusable;
        } else {
            // A CMap cut for other codes than ours would map the wrong codes: its ranges must all
            // be ranges of ours.
            mToUnicodeState = kToUnicodeUsable;
            GTable<GCodeRange> theirs;
            ToUnicodeImp()->GetCodeSpaceRanges(theirs);
            GTable<GCodeRange> ours;
            // Our ranges are fetched only when there is something to compare. A CMap that declares
            // no ranges passes the loop untouched and counts as usable.
            if (theirs.GetCount() > 0)
                GetCodeSpaceRanges(ours);
            for (int32_t i = 0; i < theirs.GetCount(); ++i) {
                // The search is for an equal entry, not for an enclosing one: if ours is 0000 to
                // FFFF, a CMap range of 0000 to 00FF is not found and rules the CMap out.
                if (ours.IndexOf(theirs[i]) < 0) {
                    mToUnicodeState = kToUnicodeUnusable;
                    break;
                }
            }
        }
    }
    return mToUnicodeState == kToUnicodeUsable;
}

// Returns the old setting, so that a caller can relax the rule for a while and then restore it.
bool GFEncoding::SetStrictToUnicode(bool strict) {
    const bool previous = mStrictToUnicode;
    mStrictToUnicode = strict;
    return previous;
}

// The cast is unchecked; callers here first make sure that the CMap is present or was judged
// usable.
GFCMapUnicodeImp* GFEncoding::ToUnicodeImp() const {
    return static_cast<GFCMapUnicodeImp*>(mToUnicode.GetImp());
}

bool GFEncoding::ToUnicodeText(const GShortString& code, GBuffer& text) {
    return IsToUnicodeUsable(false) && ToUnicodeImp()->CodeToUnicodeText(code, text);
}

bool GFEncoding::ToUnicodeReverse(uint16_t unit, GBuffer& bytes) {
    // Tests presence and not usability, because UnicodeToCode also comes here with a CMap that was
    // judged unusable.
    if (mToUnicode.IsEmpty() || !ToUnicodeImp()->UnicodeToCode(unit, bytes))
        return false;
    ApplyVerticalVariants(bytes);
    return true;
}

bool GFEncoding::CodeText(const GShortString& code, GBuffer& text) {
    return ToUnicodeText(code, text) || OwnCodeToUnicode(code, text);
}

// On false the text still holds the substitute, so the answer must be checked before the text is
// taken for the code's meaning.
bool GFEncoding::CodeToUnicode(const GShortString& code, GBuffer& text) {
    if (CodeText(code, text))
        return true;
    uint16_t unit;
    text = GBuffer();
    text.AppendUInt16(GetSubstituteChar(unit));
    return false;
}

bool GFEncoding::UnicodeToCode(uint16_t unit, GBuffer& bytes) {
    bytes = GBuffer();
    const bool usable = IsToUnicodeUsable(false);
    bool found = usable && ToUnicodeReverse(unit, bytes);
    if (!found) {
        // The failed lookup may have left bytes behind, and a kind may append its code to what it
        // is given, as GFEncodingComposite does.
        bytes = GBuffer();
        found = OwnUnicodeToCode(unit, bytes);
    }
    // A font whose own tables lack the glyph may still be reached through a ToUnicode CMap that
    // was judged unusable, when the caller allows it.
    if (found && !usable && !mStrictToUnicode && HasToUnicodeCMap()) {
        GShortString code;
        // Only a code whose glyph is known to be missing is replaced; the base's answer
        // kGlyphUnknown keeps the kind's own code.
        if (ToSingleCode(bytes, code) && GetCodeStatus(code) == kGlyphMissing) {
            GBuffer reverse;
            if (ToUnicodeReverse(unit, reverse))
                bytes = reverse;
        }
    }
    if (found)
        return true;
    // False still delivers the substitute's bytes if there is a substitute, which is why the
    // converters append the result either way.
    bytes = GBuffer();
    GShortString substitute;
    if (GetSubstituteCode(substitute))
        AppendCode(substitute, bytes);
    return false;
}

void GFEncoding::AppendCodes(const GTable<GShortString>& codes, GBuffer& bytes) const {
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        AppendCode(codes[i], bytes);
}

int32_t GFEncoding::IsSpaceCode(const GShortString& code) {
    GBuffer bytes;
    AppendCode(code, bytes);
    GBuffer text;
    // Two bytes are one UTF-16 unit. An unmapped code, a ligature that reads as two letters and a
    // surrogate pair all give kNoSingleUnit.
    if (ToUnicode(bytes, GUnicodeEncodingGet(), text) != kEncodingOk || text.Length() != 2)
        return kNoSingleUnit;
    return IsSpaceUnit(UnitOf(text, 0)) ? kSpace : kNotSpace;
}

GEncodingResult GFEncoding::ToUnicode(const GBuffer& bytes, GEncoding* /*unicode*/, GBuffer& out) {
    out = GBuffer();
    GTable<GShortString> codes;
    // Bytes that cannot be cut fail as a whole with empty output, even if some codes were found
    // before the break. A single unmapped code only costs a substitute and kEncodingUnmapped.
    if (!SplitCodes(bytes, codes))
        return kEncodingFailed;
    GEncodingResult result = kEncodingOk;
    GBuffer text;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        if (CodeText(codes[i], text)) {
            out += text;
        } else {
            uint16_t unit;
            out.AppendUInt16(GetSubstituteChar(unit));
            result = kEncodingUnmapped;
        }
    }
    return result;
}

bool GFEncoding::CodeToGlyphName(const GShortString& code, GBuffer& name) {
    if (OwnCodeToGlyphName(code, name) && !name.IsEmpty())
        return true;
    name = GBuffer();
    GBuffer text;
    // Only the ToUnicode CMap is asked here, since the kind's own knowledge has already had its
    // turn above.
    if (!ToUnicodeText(code, text) || text.Length() != 2)
        return false;
    return NameOfUnit(UnitOf(text, 0), mFont, name);
}

void GFEncoding::GlyphNameToCode(const GBuffer& name, GShortString& code) {
    code.Clear();
    OwnGlyphNameToCode(name, code);
    if (!code.IsEmpty() || !IsToUnicodeUsable(false))
        return;
    GShortString value;
    GlyphList().GlyphNameToCode(name, value);
    // The reverse lookup takes exactly one unit, so a name that stands for none or for several
    // ends here with an empty code.
    if (value.Length() != 2)
        return;
    GBuffer bytes;
    if (!ToUnicodeReverse(static_cast<uint16_t>(value.Value16()), bytes) ||
        !ToSingleCode(bytes, code))
        code.Clear();
}

GEncodingResult GFEncoding::ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) {
    // The bytes pass unchanged and are not checked for being divisible into codes.
    if (source == this) {
        out = bytes;
        return kEncodingOk;
    }
    if (!source) {
        out = GBuffer();
        return kEncodingFailed;
    }
    auto* fontSource = dynamic_cast<GFEncoding*>(source);
    // Equal names stand for the same class: GFEncodingComposite::ConvertFromSameKind casts its
    // source on the strength of this test.
    if (fontSource && fontSource->GetName() == GetName())
        return ConvertFromSameKind(bytes, fontSource, out);
    return ConvertGeneral(bytes, source, out);
}

bool GFEncoding::ShareFontWith(const GFEncoding& other) const {
    return HasFont() && other.HasFont() &&
           mFont.GetParsedStreamImp() == other.mFont.GetParsedStreamImp();
}

GEncodingResult GFEncoding::ConvertGeneral(const GBuffer& bytes, GEncoding* source, GBuffer& out) {
    out = GBuffer();
    if (!source)
        return kEncodingFailed;
    auto* fontSource = source->HasName(BaseName()) ? dynamic_cast<GFEncoding*>(source) : nullptr;
    // With one font program on both sides the glyph itself can be kept, while a detour through
    // Unicode may end at another glyph for the same character.
    if (fontSource && ShareFontWith(*fontSource))
        return ConvertThroughGlyphs(bytes, *fontSource, out);

    GUnicodeEncoding& unicode = GlyphList();
    GBuffer utf16;
    const GEncodingResult read = unicode.ConvertFrom(bytes, source, utf16);
    if (read & kEncodingFailed)
        return kEncodingFailed;
    // Must run before the loop, which looks up one unit at a time and cannot join a letter with a
    // following mark: U+0065 U+0301 would ask for two codes, U+00E9 for one.
    unicode.Compose(utf16);
    GEncodingResult result = read == kEncodingOk ? kEncodingOk : kEncodingUnmapped;
    GBuffer code;
    for (int32_t i = 0; i < utf16.Length() / 2; ++i) {
        if (!UnicodeToCode(UnitOf(utf16, i), code))
            result = kEncodingUnmapped;
        out += code;
    }
    return result;
}

// Each code takes the first route that applies: its glyph, its text if the source finds no glyph,
// our code for glyph 0, the substitute. Output is appended, so ConvertGeneral empties the buffer
// before the call.
GEncodingResult GFEncoding::ConvertThroughGlyphs(const GBuffer& bytes, GFEncoding& source,
                                                 GBuffer& out) {
    GTable<GShortString> codes;
    if (!source.SplitCodes(bytes, codes))
        return kEncodingFailed;
    GUnicodeEncoding& unicode = GlyphList();
    GShortString substitute;
    const bool hasSubstitute = GetSubstituteCode(substitute);
    GEncodingResult result = kEncodingOk;
    GBuffer text;
    GBuffer found;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        const GShortString& code = codes[i];
        int32_t glyph = 0;
        GShortString target;
        if (source.CodeToGlyphIndex(code, glyph)) {
            if (GlyphIndexToCode(glyph, target)) {
                AppendCode(target, out);
                continue;
            }
            // No code of ours selects the glyph directly; the character may still reach it.
            if (source.CodeText(code, text)) {
                unicode.Compose(text);
                int32_t back = -1;
                // The code found for the character must lead back to the very same glyph. One that
                // shows the character in another shape, such as a small capital, is refused.
                if (text.Length() == 2 && UnicodeToCode(UnitOf(text, 0), found) &&
                    ToSingleCode(found, target) && CodeToGlyphIndex(target, back) &&
                    back == glyph) {
                    out += found;
                    continue;
                }
            }
            if (hasSubstitute)
                AppendCode(substitute, out);
            result = kEncodingUnmapped;
        } else if (source.CodeText(code, text)) {
            unicode.Compose(text);
            // One code may stand for several characters, and each gets a code of its own; on
            // failure found holds the substitute, if there is one.
            for (int32_t u = 0; u < text.Length() / 2; ++u) {
                if (!UnicodeToCode(UnitOf(text, u), found))
                    result = kEncodingUnmapped;
                out += found;
            }
        } else if (GlyphIndexToCode(0, target)) {
            AppendCode(target, out);
        } else {
            if (hasSubstitute)
                AppendCode(substitute, out);
            result = kEncodingUnmapped;
        }
    }
    return result;
}
