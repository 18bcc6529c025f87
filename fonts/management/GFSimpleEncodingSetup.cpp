/*
 * Fills a GFEncodingSimple in one of two ways: from the entries of a PDF font dictionary, or from
 * a font and the text it has to show. The dictionary way applies the differences first, because
 * the choice of base encoding depends on whether there are any, and then settles the glyph
 * encoding and lookup mode of TrueType fonts. The text way picks a base encoding for TrueType
 * fonts and assigns glyph names to codes for other kinds, then checks whether a ToUnicode CMap is
 * needed. Both clear the encoding they are given before they fill it.
 */
#include "fonts/management/GFSimpleEncodingSetup.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapServices.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

const GBuffer kGFSimpleEncodingSetupBuiltIn("BuiltInEncoding");
const GBuffer kStandard("StandardEncoding");
const GBuffer kGFSimpleEncodingSetupWinAnsi("WinAnsiEncoding");
const GBuffer kGFSimpleEncodingSetupMacRoman("MacRomanEncoding");
const GBuffer kMacExpert("MacExpertEncoding");
const GBuffer kNoEncoding("NoEncoding");

struct FixedName {
    uint8_t code;
    const char* name;
};
// These two names keep their codes whatever else is assigned, which leaves 254 codes for the
// others.
constexpr FixedName kFixedNames[] = {{0, ".notdef"}, {32, "space"}};
// 256 codes less the fixed ones.
constexpr size_t kFreeNames = 256 - 2;

// The glyph list, which maps names to Unicode and back, is reached through the Unicode encoding
// object; if that object is of another class, this throws instead of returning null.
GUnicodeEncoding& GFSimpleEncodingSetupGlyphList() {
    auto* unicode = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
    if (!unicode)
        throw GFException(GFException::kNoData);
    return *unicode;
}

void ApplyDifferences(const GFDifferences& differences, GFEncodingSimple& encoding) {
    std::vector<std::pair<uint8_t, GBuffer>> entries;
    for (int32_t slot = 0; slot < differences.SlotCount(); ++slot) {
        if (!differences.IsUsed(slot))
            continue;
        const int32_t code = differences.KeyAt(slot);
        // The range is tested before the cast, since 300 would otherwise narrow to 44 and
        // overwrite that code's name.
        if (code >= 0 && code <= 255)
            entries.emplace_back(static_cast<uint8_t>(code), differences.ValueAt(slot));
    }
    encoding.SetDifferences(entries);
}

// The glyph lookup mode of a TrueType font: by the built-in code table, else by names.
int32_t TrueTypeLookupMode(const GBuffer& base, const GBuffer& fontName, bool symbolic,
                           bool embedded) {
    // The order of the tests matters: a built-in base gives 2 even for a font that is not
    // embedded, and the name "Symbol" counts only for an embedded font with another base.
    if (base == kGFSimpleEncodingSetupBuiltIn)
        return 2;
    if (!embedded)
        return 0;
    if (fontName == GBuffer("Symbol"))
        return symbolic ? 0 : 1;
    return 2;
}

// Splits UTF-16 bytes into units in the machine's byte order. An odd last byte is dropped: 5 bytes
// give 2 units.
std::vector<uint16_t> Units(const GBuffer& utf16) {
    std::vector<uint16_t> units(static_cast<size_t>(utf16.Length() / 2));
    if (!units.empty())
        std::memcpy(units.data(), utf16.Data(), units.size() * 2);
    return units;
}

int32_t CountConvertible(const std::vector<uint16_t>& units, GEncoding* target) {
    int32_t count = 0;
    // Each unit is tried alone, so one that occurs twice in the sample counts twice, and the two
    // halves of a surrogate pair are tried separately.
    for (uint16_t unit : units) {
        const GBuffer one(&unit, 2);
        GBuffer out;
        if (target->ConvertFrom(one, GUnicodeEncodingGet(), out) == kEncodingOk)
            ++count;
    }
    return count;
}

// Sample units whose glyph the font's built-in code table reaches as well.
int32_t CountBuiltIn(const GFFont& font, const std::vector<uint16_t>& units) {
    GTable<int32_t> table;
    if (!font.GetBuiltInEncoding(table))
        return 0;
    std::set<int32_t> reached;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        reached.insert(table[i]);
    int32_t count = 0;
    for (uint16_t unit : units) {
        int32_t glyph = -1;
        // The glyph comes from the font's Unicode lookup and is then sought among the glyphs of
        // the built-in table, so a unit counts only if both ways lead to the same glyph.
        if (font.FindGlyphForUnicode(GShortString(int(unit)), 0, glyph) && reached.count(glyph))
            ++count;
    }
    return count;
}

void ChooseTrueTypeBase(const GFFont& font, bool builtInAllowed, const GString& text,
                        GFEncodingSimple& encoding) {
    const int32_t kind = font.GetCharMapKind();
    // When the caller allows the built-in encoding and the font has a character map, the text is
    // not looked at.
    if (builtInAllowed && kind != 0) {
        encoding.SetBaseEncodingName(kGFSimpleEncodingSetupBuiltIn);
        return;
    }
    GBuffer sample;
    BuildTextSample(text, font, sample);
    const std::vector<uint16_t> units = Units(sample);
    const int32_t winAnsi = CountConvertible(units, GWinAnsiEncodingGet());
    const int32_t macRoman = CountConvertible(units, GMacRomanEncodingGet());
    // A tie goes to WinAnsi.
    GBuffer base =
        macRoman > winAnsi ? kGFSimpleEncodingSetupMacRoman : kGFSimpleEncodingSetupWinAnsi;
    const int32_t best = std::max(winAnsi, macRoman);
    // The built-in table must reach more than twice as many units as the better named encoding.
    // With best 4, a count of 8 keeps the named one and 9 switches to built-in. The product is
    // taken in 64 bits so that doubling cannot overflow.
    if (kind != 0 && 2 * int64_t(best) < CountBuiltIn(font, units))
        base = kGFSimpleEncodingSetupBuiltIn;
    encoding.SetBaseEncodingName(base);
}

bool WinAnsiHasName(const GBuffer& name) {
    GShortString code;
    GWinAnsiEncodingGet()->GlyphNameToCode(name, code);
    return !code.IsEmpty();
}

// The program's glyph names on the codes its text needs, the fixed names kept in place.
void AssignGlyphNames(const GFFont& font, const GString& text, GFEncodingSimple& encoding) {
    encoding.SetBaseEncodingName(kGFSimpleEncodingSetupWinAnsi);
    std::vector<GBuffer> names;
    const int32_t glyphCount = font.GetGlyphCount();
    for (int32_t glyph = 0; glyph < glyphCount; ++glyph) {
        GBuffer name;
        if (font.GetGlyphName(glyph, 0, name))
            names.push_back(name);
    }
    // The fixed names have their codes already, so they are taken out before the rest is measured
    // against the 254 free codes.
    for (const FixedName& fixed : kFixedNames) {
        auto at = std::find(names.begin(), names.end(), GBuffer(fixed.name));
        if (at != names.end())
            names.erase(at);
    }
    std::sort(names.begin(), names.end());
    // Only a font with too many names needs pruning. Names that WinAnsi knows or that belong to a
    // character of the text are kept.
    if (names.size() > kFreeNames) {
        std::set<GBuffer> needed;
        GBuffer utf16;
        text.EncodeInto(utf16, GUnicodeEncodingGet());
        for (uint16_t unit : Units(utf16)) {
            GTable<GBuffer> unitNames;
            GFSimpleEncodingSetupGlyphList().CodeToGlyphNames(GShortString(int(unit)), unitNames);
            for (int32_t i = 0; i < unitNames.GetCount(); ++i)
                needed.insert(unitNames[i]);
        }
        // Going backwards keeps the indexes still to be visited valid after an erase. With 300
        // names at most 46 are removed; if fewer can be spared, more than 254 remain.
        for (size_t i = names.size(); i-- > 0 && names.size() > kFreeNames;) {
            if (!WinAnsiHasName(names[i]) && needed.count(names[i]) == 0)
                names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A font that gives no names beyond the fixed ones stays with plain WinAnsi, without
    // differences.
    if (names.empty())
        return;
    bool used[256] = {};
    for (const FixedName& fixed : kFixedNames) {
        used[fixed.code] = true;
        GBuffer current;
        const GBuffer name(fixed.name);
        // A difference is written only where WinAnsi does not already give the fixed name at that
        // code.
        if (!encoding.CodeToGlyphName(GShortString(fixed.code), current) || current != name)
            encoding.SetDifference(fixed.code, name);
    }
    // Names WinAnsi knows stay at their usual codes. All of these are marked before any pending
    // name is placed, so a pending name can take the code of a WinAnsi character the font lacks,
    // but not that of one it has.
    std::vector<GBuffer> pending;
    for (const GBuffer& name : names) {
        GShortString code;
        encoding.GlyphNameToCode(name, code);
        if (code.Length() == 1)
            used[code.Data()[0]] = true;
        else
            pending.push_back(name);
    }
    // Codes are filled from 255 down with the last name first, so the names ascend with the codes:
    // with 254 and 255 free, "a1" and "b1" land on 254 and 255. If the codes run out, the names
    // left in pending get none.
    for (int32_t code = 255; code >= 0 && !pending.empty(); --code) {
        if (used[code])
            continue;
        encoding.SetDifference(static_cast<uint8_t>(code), pending.back());
        pending.pop_back();
    }
}

// A ToUnicode CMap once some code's text is not told by its glyph name.
void CheckToUnicode(GFEncodingSimple& encoding) {
    for (int32_t code = 0; code < 256; ++code) {
        const GShortString one(static_cast<unsigned char>(code));
        GBuffer name;
        if (encoding.CodeToGlyphName(one, name)) {
            GShortString value;
            GFSimpleEncodingSetupGlyphList().GlyphNameToCode(name, value);
            // A name the glyph list knows already tells the character, so this code needs no CMap.
            if (!value.IsEmpty())
                continue;
        }
        GBuffer bytes;
        one.ToBuffer(bytes);
        GBuffer text;
        // At least one UTF-16 unit must come out; a code without any text is no reason for a CMap.
        // The first code that qualifies is enough, as the CMap is generated for the whole
        // encoding.
        if (encoding.ToUnicode(bytes, GUnicodeEncodingGet(), text) == kEncodingOk &&
            text.Length() >= 2) {
            GenerateToUnicodeCMap(encoding);
            return;
        }
    }
}

} // namespace

void SetupSimpleEncoding(const GBuffer& fontName, bool trueType, bool symbolMapOnly, bool symbolic,
                         bool nonsymbolic, bool embedded, const GBuffer& baseEncodingName,
                         const GFDifferences& differences, const GFCMapUnicode& toUnicode,
                         GFEncodingSimple& encoding) {
    encoding.Clear();
    ApplyDifferences(differences, encoding);
    if (!toUnicode.IsEmpty())
        encoding.SetToUnicodeCMap(toUnicode);
    if (!trueType) {
        GBuffer base = baseEncodingName;
        if (base.IsEmpty())
            base = symbolic ? kGFSimpleEncodingSetupBuiltIn : kStandard;
        // A base name outside these three, such as a misspelt one, becomes the built-in encoding.
        if (base != kGFSimpleEncodingSetupWinAnsi && base != kGFSimpleEncodingSetupMacRoman &&
            base != kMacExpert)
            base = kGFSimpleEncodingSetupBuiltIn;
        encoding.SetBaseEncodingName(base);
        return;
    }
    // Stays null unless a symbolic font needs a second encoding for its glyph lookup.
    GSharedObject<GFEncodingSimple> glyphEncoding;
    // Differences rule this case out because their glyph names need a named base beside them; they
    // were applied above, so the test sees them.
    if (!nonsymbolic && baseEncodingName.IsEmpty() && !encoding.HasDifferences()) {
        encoding.SetBaseEncodingName(kGFSimpleEncodingSetupBuiltIn);
    } else if (!symbolic) {
        // For a font not flagged symbolic, MacExpert becomes NoEncoding, and an unknown or empty
        // name becomes Standard.
        GBuffer base = baseEncodingName;
        if (base == kMacExpert)
            base = kNoEncoding;
        else if (base != kGFSimpleEncodingSetupMacRoman && base != kGFSimpleEncodingSetupWinAnsi)
            base = kStandard;
        encoding.SetBaseEncodingName(base);
    } else {
        GSharedObject<GFEncodingSimple> candidate(new GFEncodingSimple);
        const GBuffer& base = baseEncodingName;
        // The encoding keeps the dictionary's base while the candidate, meant for finding glyphs,
        // gets WinAnsi. For MacRoman the two differ, so a separate glyph encoding results.
        if (base == kGFSimpleEncodingSetupMacRoman || base == kGFSimpleEncodingSetupWinAnsi) {
            encoding.SetBaseEncodingName(base);
            candidate->SetBaseEncodingName(kGFSimpleEncodingSetupWinAnsi);
        } else if (base.IsEmpty() || base == kMacExpert || encoding.HasDifferences()) {
            encoding.SetBaseEncodingName(kGFSimpleEncodingSetupWinAnsi);
            candidate->SetBaseEncodingName(kGFSimpleEncodingSetupWinAnsi);
        } else {
            encoding.SetBaseEncodingName(kGFSimpleEncodingSetupBuiltIn);
            candidate->SetBaseEncodingName(kGFSimpleEncodingSetupBuiltIn);
        }
        if (symbolMapOnly)
            candidate->SetBaseEncodingName(kGFSimpleEncodingSetupBuiltIn);
        // A second encoding is attached only if it says something of its own: another base, or the
        // same base without the differences. A symbolic font with WinAnsi, no differences and
        // symbolMapOnly false gets none.
        if (candidate->GetBaseEncodingName() != encoding.GetBaseEncodingName() ||
            encoding.HasDifferences()) {
            if (encoding.HasFont())
                candidate->SetFont(encoding.GetFont());
            encoding.SetGlyphEncoding(candidate.Get());
            // The handle outlives this block, because the lookup mode still has to be set on the
            // same object below.
            glyphEncoding = candidate;
        }
    }
    // The glyph encoding decides the mode when there is one, and both objects then get the same
    // value. With MacRoman and symbolMapOnly true, the candidate's base is built-in, so both are
    // set to 2 although the encoding itself stays MacRoman.
    const GFEncodingSimple& decisive = glyphEncoding.IsNull() ? encoding : *glyphEncoding;
    const int32_t mode =
        TrueTypeLookupMode(decisive.GetBaseEncodingName(), fontName, symbolic, embedded);
    encoding.SetGlyphLookupMode(mode);
    if (!glyphEncoding.IsNull())
        glyphEncoding->SetGlyphLookupMode(mode);
}

void SetupSimpleEncodingWithoutProgram(const GBuffer& fontName, bool trueType, bool symbolic,
                                       bool nonsymbolic, bool embedded,
                                       const GBuffer& baseEncodingName,
                                       const GFDifferences& differences,
                                       const GFCMapUnicode& toUnicode, GFEncodingSimple& encoding) {
    // Without a program there are no character maps to inspect, so symbolMapOnly is passed as
    // false.
    SetupSimpleEncoding(fontName, trueType, false, symbolic, nonsymbolic, embedded,
                        baseEncodingName, differences, toUnicode, encoding);
}

void SetupSimpleEncodingForProgram(const GFFont& font, bool symbolic, bool nonsymbolic,
                                   bool embedded, const GBuffer& baseEncodingName,
                                   const GFDifferences& differences, const GFCMapUnicode& toUnicode,
                                   GFEncodingSimple& encoding) {
    GBuffer name;
    font.GetPostScriptName(name);
    // Character map kind 2 is what SetupSimpleEncoding takes as symbolMapOnly.
    SetupSimpleEncoding(name, font.IsTrueType(), font.GetCharMapKind() == 2, symbolic, nonsymbolic,
                        embedded, baseEncodingName, differences, toUnicode, encoding);
    encoding.SetFont(font);
}

void BuildSimpleEncodingForText(const GFFont& font, bool builtInAllowed, const GString& text,
                                GFEncodingSimple& encoding) {
    encoding.Clear();
    encoding.SetFont(font);
    if (font.IsTrueType())
        ChooseTrueTypeBase(font, builtInAllowed, text, encoding);
    else
        AssignGlyphNames(font, text, encoding);
    // Must come last, since it reads the names and texts of the finished code assignment.
    CheckToUnicode(encoding);
}
