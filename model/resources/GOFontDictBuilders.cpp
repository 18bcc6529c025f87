/*
 * Builds PDF font dictionaries, simple or Type0, from a font program and its encoding, and repairs
 * or completes the descriptor and widths of existing simple fonts. BuildFontDict starts from a
 * finished encoding, while BuildFontDictForText first makes one for a given text; both end in
 * BuildSimpleFontDict or BuildType0FontDict. Those two fill a descriptor through
 * FillFontDescriptor and then write widths and encoding entries. The mode runs through the whole
 * path: 1 leaves the font program out, 2 and 3 embed it. An unsupported input to the builders
 * gives an empty GADict, so callers must test the result before using it.
 */
#include "model/resources/GOFontDictBuilders.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFReportException.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fonts/management/GFSimpleEncodingSetup.h"
#include "model/GOException.h"
#include "model/native/GOCompositeArrayCreator.h"
#include "model/resources/GOFontDictParts.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int32_t kFontHasNoName = 1114000;

double GOFontDictBuildersRoundHalfAway(double value) {
    return value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

GANumber NewNumber(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

GAName NewName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GAName NameOfText(const GADoc& doc, const GString& text) {
    GBuffer bytes;
    text.EncodeInto(bytes, GPDFDocEncodingGet());
    return GAName(doc, bytes, GAObjectImp::kCreateDirect);
}

GString PostScriptName(const GFFont& program) {
    GBuffer name;
    program.GetPostScriptName(name);
    return GString(name, GPDFDocEncodingGet(), false);
}

// The encoded bytes are thrown away; only the status counts, so one character the encoding lacks
// makes the whole text fail.
bool Converts(const GString& text, GEncoding* encoding) {
    GBuffer out;
    return text.EncodeInto(out, encoding) == kEncodingOk;
}

bool IsCIDKeyedCFF(const GFFont& program) {
    return GFFontCFF(program).IsCIDKeyed();
}

bool HasGlyph(const GFFont& program, const char* name) {
    return program.HasGlyphName(GBuffer(name));
}

// The box is written only when the result is true. A missing name, an index outside the program's
// glyph range and an empty glyph all give false, so callers need a fallback.
bool GlyphBox(const GFFont& program, const char* name, GRectBase<double>& box) {
    int32_t index = -1;
    if (!program.FindGlyph(GBuffer(name), 0, index) || index < 0 ||
        index >= program.GetGlyphCount())
        return false;
    GFGlyph glyph;
    program.GetGlyph(glyph, index);
    if (glyph.IsEmpty())
        return false;
    box = glyph.GetBBox();
    return true;
}

std::string UnitsOf(const GString& text) {
    GBuffer units;
    text.EncodeInto(units, GUnicodeEncodingGet());
    // The length is passed explicitly because UTF-16 text has zero bytes, as in any Latin letter,
    // and a plain C string would end at the first one.
    return std::string(units.CStr(), static_cast<size_t>(units.Length()));
}

// Both sides are normalised before comparison, and the font name needs only to occur somewhere
// inside one of the program's names. A font name that normalises to nothing therefore matches as
// soon as the program has any name.
bool FamilyMatches(const GString& fontName, const GFFont& program) {
    GString normalised(fontName);
    NormalizeFontName(normalised);
    const std::string wanted = UnitsOf(normalised);
    GTable<GString> names;
    program.GetNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GString name(names[i]);
        NormalizeFontName(name);
        const std::string candidate = UnitsOf(name);
        // UTF-16 units: a match must start on a unit.
        for (size_t at = candidate.find(wanted); at != std::string::npos;
             at = candidate.find(wanted, at + 1)) {
            // An odd offset straddles two units: the bytes 41 00 41 42 contain 00 41 at offset 1,
            // though neither unit is 0041. The search then goes on one byte further.
            if (at % 2 == 0)
                return true;
        }
    }
    return false;
}

double AdvanceOfCode(GFEncodingSimple& encoding, int32_t code, double missing) {
    GFGlyph glyph;
    encoding.TryGetGlyphByCode(code, glyph);
    return glyph.IsEmpty() ? missing : glyph.GetWidth();
}

bool GOFontDictBuildersNearlyEqual(double a, double b) {
    return GComparisonTolerance::IsNearlyEqual(a, b);
}

// Six capitals and a plus, with at least one character after them: "ABCDEF+X" passes, "ABCDEF+"
// does not. That last condition keeps StripSubsetTags from emptying a name.
bool IsTagAt(const GBuffer& name) {
    if (name.Length() <= 7 || name.CStr()[6] != '+')
        return false;
    for (int32_t i = 0; i < 6; ++i) {
        const char c = name.CStr()[i];
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// Looser than IsTagAt: only the place of the plus counts, so "abcdef+Arial" passes here and fails
// there.
bool HasTagPosition(const GBuffer& name) {
    return name.Length() > 7 && name.CStr()[6] == '+';
}

} // namespace

GADict BuildFontDict(GFEncoding& encoding, const GADoc& doc, int32_t mode,
                     const GString& fontName) {
    GString name(fontName);
    // An empty name without a font stays empty, which does no harm because both builders then
    // return an empty dictionary.
    if (name.IsEmpty() && encoding.HasFont())
        name = PostScriptName(encoding.GetFont());
    if (auto* simple = dynamic_cast<GFEncodingSimple*>(&encoding))
        return BuildSimpleFontDict(name, *simple, mode, doc);
    if (auto* composite = dynamic_cast<GFEncodingComposite*>(&encoding))
        return BuildType0FontDict(name, *composite, mode, doc);
    return GADict();
}

GADict BuildFontDictForText(const GFFont& program, const GADoc& doc, bool composite, int32_t mode,
                            const GString& text, const GString& fontName, bool requireEncodable,
                            int32_t writingMode, GFParsedStreamManager& manager) {
    const GString name = fontName.IsEmpty() ? PostScriptName(program) : fontName;
    // Every mode but 1 counts as embedding here, and this decides how the encoding is prepared.
    const bool embedding = mode != 1;
    if (composite) {
        // A composite font takes horizontal (0) or vertical (1) writing, a simple one only
        // horizontal; other values give an empty dictionary before any encoding work is done.
        if (writingMode != 0 && writingMode != 1)
            return GADict();
        GFEncodingComposite encoding;
        manager.PrepareCompositeEncoding(program, embedding, text, writingMode, encoding);
        // The check has to follow the preparation, because it asks whether the encoding just made
        // for this text covers all of it.
        if (requireEncodable && !Converts(text, &encoding))
            return GADict();
        return BuildType0FontDict(name, encoding, mode, doc);
    }
    if (writingMode != 0)
        return GADict();
    GFEncodingSimple encoding;
    BuildSimpleEncodingForText(program, embedding, text, encoding);
    if (requireEncodable && !Converts(text, &encoding))
        return GADict();
    return BuildSimpleFontDict(name, encoding, mode, doc);
}

// Vertical text needs a composite font whatever the program is. A Type 1 program otherwise stays
// simple, since it reaches the final return.
bool NeedsCompositeFont(const GFFont& program, bool embedding, const GString& text, bool vertical) {
    if (vertical)
        return true;
    // An embedded TrueType program is composite even for plain Latin text. Without embedding it
    // stays simple if the whole text fits WinAnsi or the whole text fits MacRoman; a text that
    // needs some characters from each is composite.
    if (program.IsTrueType())
        return embedding ||
               !(Converts(text, GWinAnsiEncodingGet()) || Converts(text, GMacRomanEncodingGet()));
    // A CID-keyed program has no choice. Otherwise the glyph count matters only when embedding:
    // 255 glyphs stay simple, 256 go composite.
    if (program.IsCFF())
        return IsCIDKeyedCFF(program) || (embedding && program.GetGlyphCount() >= 256);
    return false;
}

int32_t ChooseFontKind(const GFFont& program, bool embedding, const GString& text, bool vertical) {
    const bool composite = NeedsCompositeFont(program, embedding, text, vertical);
    if (program.IsTrueType())
        return composite ? kFontKindCompositeTrueType : kFontKindSimpleTrueType;
    return composite ? kFontKindComposite : kFontKindSimple;
}

GADict BuildSimpleFontDict(const GString& fontName, GFEncodingSimple& encoding, int32_t mode,
                           const GADoc& doc) {
    if (!encoding.HasFont())
        return GADict();
    const GFFont& program = encoding.GetFont();
    const char* subtype = nullptr;
    if (program.IsType1() || program.IsCFF())
        subtype = "Type1";
    else if (program.IsTrueType())
        subtype = "TrueType";
    else
        return GADict();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", NewName(doc, "Font"));
    dict.Put("Subtype", NewName(doc, subtype));
    dict.Put("BaseFont", NameOfText(doc, fontName));
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    // The symbolic flag follows the base encoding: a font using its built-in encoding is marked
    // symbolic, one with another base encoding nonsymbolic.
    FillFontDescriptor(fontName, descriptor, program, mode,
                       encoding.GetBaseEncodingName() == GBuffer("BuiltInEncoding"));
    // Must come before WriteSimpleWidths, which stores MissingWidth in this descriptor and,
    // finding none, would have a second one made without an embedded program.
    dict.Put("FontDescriptor", descriptor);
    WriteSimpleWidths(dict, encoding);
    WriteSimpleEncoding(dict, encoding);
    return dict;
}

// The outer dictionary holds only the name, the encoding and one descendant. Metrics, widths and
// the descriptor belong to the descendant made by BuildCIDFontDict.
GADict BuildType0FontDict(const GString& fontName, GFEncodingComposite& encoding, int32_t mode,
                          const GADoc& doc) {
    if (!encoding.HasFont())
        return GADict();
    const GFFont& program = encoding.GetFont();
    const char* subtype = nullptr;
    if (program.IsCFF())
        subtype = "CIDFontType0";
    else if (program.IsTrueType())
        subtype = "CIDFontType2";
    else if (program.IsType1())
        subtype = "CIDFontType0";
    else
        return GADict();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", NewName(doc, "Font"));
    dict.Put("Subtype", NewName(doc, "Type0"));
    dict.Put("BaseFont", NameOfText(doc, fontName));
    const GAArray descendants(doc, GAObjectImp::kCreateDirect);
    descendants.Append(BuildCIDFontDict(fontName, subtype, encoding, mode, doc));
    dict.Put("DescendantFonts", descendants);
    WriteType0Encoding(dict, encoding, mode != 1);
    return dict;
}

GADict BuildCIDFontDict(const GString& fontName, const char* subtype, GFEncodingComposite& encoding,
                        int32_t mode, const GADoc& doc) {
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", NewName(doc, "Font"));
    dict.Put("Subtype", NewName(doc, subtype));
    dict.Put("BaseFont", NameOfText(doc, fontName));
    dict.Put("CIDSystemInfo", GADict(doc, GAObjectImp::kCreateIndirect));
    WriteCIDSystemInfo(dict, encoding);
    WriteCIDWidths(dict, encoding);
    // Without a map the entry is left out. An identity map is written as a name, and only a real
    // mapping costs a compressed stream.
    if (const GFCIDToGIDMap* map = encoding.GetCIDToGIDMap()) {
        if (map->IsIdentity()) {
            dict.Put("CIDToGIDMap", NewName(doc, "Identity"));
        } else {
            GTable<GAFilter> filters;
            filters.Append(MakeFlateFilter(1, 1, 1, 8));
            dict.Put("CIDToGIDMap", GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect),
                                             map->GetData(), false, filters));
        }
    }
    // A local object rather than a reference, because the next step may replace the program
    // without touching the one in the encoding.
    GFFont program = encoding.GetFont();
    // A Type 1 program to be embedded is turned into CFF first, in line with the CIDFontType0
    // subtype. The descriptor is then filled from the converted program, so its metrics and the
    // embedded data have one source. With mode 1 the Type 1 program itself is described.
    if (mode != 1 && program.IsType1()) {
        GFReportException report;
        program = GFFontCFF(program, report);
    }
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    // Symbolic is read from the character map kind here, as a composite encoding is not judged by
    // a base encoding name.
    FillFontDescriptor(fontName, descriptor, program, mode, program.GetCharMapKind() == 2);
    dict.Put("FontDescriptor", descriptor);
    return dict;
}

// All new values are created in the descriptor's own document. The descriptor may already be
// attached to its font dictionary, as GetOrCreateFontDescriptor does.
void FillFontDescriptor(const GString& fontName, const GADict& descriptor, const GFFont& program,
                        int32_t mode, bool symbolic) {
    const GADoc doc = descriptor.GetDoc();
    descriptor.Put("FontName", NameOfText(doc, fontName));
    GRectBase<double> box;
    program.GetFontBBox(box);
    const GAArray bbox(doc, GAObjectImp::kCreateDirect);
    bbox.Append(NewNumber(doc, box.mX0));
    bbox.Append(NewNumber(doc, box.mY0));
    bbox.Append(NewNumber(doc, box.mX1));
    bbox.Append(NewNumber(doc, box.mY1));
    descriptor.Put("FontBBox", bbox);
    descriptor.Put("Type", NewName(doc, "FontDescriptor"));
    // Exactly one of symbolic (4) and nonsymbolic (32) is set, and the other bits are added. A
    // nonsymbolic italic serif font gets 32 + 2 + 64 = 98.
    int32_t flags = symbolic ? 4 : 32;
    if (program.IsFixedPitch())
        flags |= 1;
    if (program.IsSerif())
        flags |= 2;
    if (program.IsScript())
        flags |= 8;
    if (program.IsItalic())
        flags |= 64;
    // All-cap is deduced from the glyph names: there is an "A" but no "a". A program with neither
    // name does not get the bit.
    if (!HasGlyph(program, "a") && HasGlyph(program, "A"))
        flags |= 65536;
    if (program.IsSmallCap())
        flags |= 131072;
    if (program.IsForceBold())
        flags |= 262144;
    descriptor.Put("Flags", NewNumber(doc, flags));
    descriptor.Put("ItalicAngle", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetItalicAngle())));
    descriptor.Put("Ascent", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetAscent())));
    descriptor.Put("Descent", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetDescent())));
    GRectBase<double> glyphBox;
    // The top of "M" serves as cap height; without a usable "M" the top of the font box takes its
    // place, so the entry is always written.
    const double capTop = GlyphBox(program, "M", glyphBox) ? glyphBox.mY1 : box.mY1;
    descriptor.Put("CapHeight", NewNumber(doc, GOFontDictBuildersRoundHalfAway(capTop)));
    // XHeight has no fallback and is left out if "x" is missing, has a non-finite box or rounds to
    // zero. It is the full height of the box, not its top: from -10 to 460 gives 470.
    if (GlyphBox(program, "x", glyphBox) && std::isfinite(glyphBox.mX0) &&
        std::isfinite(glyphBox.mY0) && std::isfinite(glyphBox.mX1) && std::isfinite(glyphBox.mY1)) {
        const double height = GOFontDictBuildersRoundHalfAway(glyphBox.mY1 - glyphBox.mY0);
        if (height > 0)
            descriptor.Put("XHeight", NewNumber(doc, height));
    }
    descriptor.Put("StemV", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetStemV())));
    descriptor.Put("MaxWidth", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetMaxWidth())));
    GBuffer family;
    // The family is written only if the font name agrees with the program's names, so a font
    // renamed by the caller does not carry an unrelated family.
    if (program.GetFamilyName(family) && FamilyMatches(fontName, program))
        descriptor.Put("FontFamily", GAString(doc, family, GAObjectImp::kCreateDirect));
    if (program.GetLineHeight() > 0)
        descriptor.Put("Leading", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetLineHeight())));
    if (program.GetStemH() > 0)
        descriptor.Put("StemH", NewNumber(doc, GOFontDictBuildersRoundHalfAway(program.GetStemH())));
    // Modes 2 and 3 differ only in the flag handed to EmbedFontProgram; any other mode leaves the
    // descriptor without a font program.
    if (mode == 2)
        EmbedFontProgram(descriptor, program, false);
    else if (mode == 3)
        EmbedFontProgram(descriptor, program, true);
}

GADict GetOrCreateFontDescriptor(const GADict& fontDict, GFEncodingSimple& encoding) {
    // An existing entry is returned as it is, and then the encoding needs no font. Only a missing
    // one requires the font and raises kFontNotFound without it.
    if (fontDict.Get("FontDescriptor").IsNull()) {
        if (!encoding.HasFont())
            throw GFException(GFException::kFontNotFound);
        const GADict descriptor(fontDict.GetDoc(), GAObjectImp::kCreateIndirect);
        // Attached before it is filled, because WriteSimpleWidths below comes back to this method
        // while the entry is no dictionary; without this line the two would call each other
        // endlessly.
        fontDict.Put("FontDescriptor", descriptor);
        GBuffer raw;
        GetRawFontName(fontDict, raw, true);
        GString name;
        DecodeFontName(raw, name);
        // Mode 1: describing an existing font must not embed a program. The name comes from the
        // font dictionary with its subset tags removed.
        FillFontDescriptor(name, descriptor, encoding.GetFont(), 1,
                           encoding.GetBaseEncodingName() == GBuffer("BuiltInEncoding"));
        WriteSimpleWidths(fontDict, encoding);
    }
    return fontDict.GetDict("FontDescriptor");
}

void WriteSimpleWidths(const GADict& fontDict, GFEncodingSimple& encoding) {
    // If the descriptor is missing, GetOrCreateFontDescriptor makes it and calls this method
    // again, so the widths are already written on return.
    if (fontDict.Get("FontDescriptor").GetType() != GAObjectImp::kDict) {
        GetOrCreateFontDescriptor(fontDict, encoding);
        return;
    }
    const GADoc doc = fontDict.GetDoc();
    const double dominant = FindDominantWidth(encoding);
    int32_t first = -1;
    int32_t last = -1;
    GAArray widths = BuildWidthsArray(encoding, dominant, doc, first, last);
    // The first attempt is empty when every code has the dominant width, as in a font where all
    // glyphs are 600 wide. The second uses -1 as default, a value no ordinary width equals, so the
    // real widths are listed after all.
    if (widths.GetCount() == 0)
        widths = BuildWidthsArray(encoding, -1, doc, first, last);
    if (widths.GetCount() == 0) {
        // Reached when neither attempt found a width, for instance with no glyph for any code and
        // no .notdef. One entry for code 32 keeps the array, FirstChar and LastChar consistent.
        widths = GAArray(doc, GAObjectImp::kCreateIndirect);
        widths.Append(NewNumber(doc, dominant));
        first = 32;
        last = 32;
    }
    fontDict.Put("Widths", widths);
    fontDict.Put("FirstChar", NewNumber(doc, first));
    fontDict.Put("LastChar", NewNumber(doc, last));
    // Codes outside FirstChar to LastChar take this width, so it must be the same value that
    // BuildWidthsArray left out at both ends.
    fontDict.GetDict("FontDescriptor").Put("MissingWidth", NewNumber(doc, dominant));
}

// Lists widths from the first to the last code that differs from the default. With default 600 and
// widths 700, 600, 500 at codes 65 to 67 and 600 elsewhere, the array is 700 600 500, first 65 and
// last 67. If nothing differs, the array is empty and both bounds stay -1.
GAArray BuildWidthsArray(GFEncodingSimple& encoding, double defaultWidth, const GADoc& doc,
                         int32_t& first, int32_t& last) {
    first = -1;
    last = -1;
    const GAArray widths(doc, GAObjectImp::kCreateIndirect);
    // Codes without a glyph show .notdef, so its width counts for them. Without a usable .notdef
    // they take the default and are skipped.
    double notdef = defaultWidth;
    if (encoding.HasFont()) {
        const GFFont& program = encoding.GetFont();
        int32_t index = -1;
        if (program.FindGlyph(GBuffer(".notdef"), 0, index) && index >= 0 &&
            index < program.GetGlyphCount()) {
            GFGlyph glyph;
            program.GetGlyph(glyph, index);
            if (!glyph.IsEmpty())
                notdef = glyph.GetWidth();
        }
    }
    for (int32_t code = 0; code < 256; ++code) {
        const double width = AdvanceOfCode(encoding, code, notdef);
        // An exact comparison, unlike the tolerance in FindDominantWidth: a width that is only
        // nearly the default is still listed with its own value.
        if (width == defaultWidth)
            continue;
        if (first < 0) {
            first = code;
        } else {
            // The array is indexed by code minus first, so skipped codes between two listed ones
            // must be filled in. Trailing ones are never added, as the gap is closed only when a
            // later code needs it.
            for (int32_t gap = last + 1; gap < code; ++gap)
                widths.Append(NewNumber(doc, defaultWidth));
        }
        widths.Append(NewNumber(doc, width));
        last = code;
    }
    return widths;
}

// Not the most frequent width but that of the longer run at either end of the code range, since
// only codes at the ends can be left out of the array. With 32 equal widths from code 0 and 100
// equal ones up to code 255, the last width wins; a tie goes to the first.
double FindDominantWidth(GFEncodingSimple& encoding) {
    double widths[256];
    for (int32_t code = 0; code < 256; ++code)
        widths[code] = AdvanceOfCode(encoding, code, 0);
    int32_t leading = 1;
    while (leading < 256 && GOFontDictBuildersNearlyEqual(widths[leading], widths[0]))
        ++leading;
    if (leading >= 128)
        return widths[0];
    int32_t trailing = 1;
    while (trailing < 256 && GOFontDictBuildersNearlyEqual(widths[255 - trailing], widths[255]))
        ++trailing;
    return trailing > leading ? widths[255] : widths[0];
}

// Each entry is either written or removed, so the method can also run on a dictionary that already
// has widths, without leaving old values behind.
void WriteCIDWidths(const GADict& descendant, GFEncodingComposite& encoding) {
    const GADoc doc = descendant.GetDoc();
    GOCompositeArrayCreator creator(encoding, doc);
    const GAArray w = creator.CreateWArray();
    if (w.GetCount() > 0)
        descendant.Put("W", w);
    else
        descendant.Remove("W");
    const double dw = GOFontDictBuildersRoundHalfAway(creator.GetDefaultWidth());
    // 1000 is what a reader assumes without DW, so the entry would add nothing.
    if (GOFontDictBuildersNearlyEqual(dw, 1000))
        descendant.Remove("DW");
    else
        descendant.Put("DW", NewNumber(doc, dw));
    // Vertical metrics have a meaning only for writing mode 1; for horizontal writing, leftovers
    // are removed.
    if (encoding.GetCMap().GetWritingMode() != 1) {
        descendant.Remove("W2");
        descendant.Remove("DW2");
        return;
    }
    const GAArray w2 = creator.CreateW2Array();
    if (w2.GetCount() > 0)
        descendant.Put("W2", w2);
    else
        descendant.Remove("W2");
    const double vy = creator.GetDefaultVy();
    const double w1 = creator.GetDefaultW1y();
    // 880 and -1000 are the values that hold without DW2. Both must match, as the entry is a pair:
    // if only one differs, both are written, position first and advance second.
    if (GOFontDictBuildersNearlyEqual(vy, 880) && GOFontDictBuildersNearlyEqual(w1, -1000)) {
        descendant.Remove("DW2");
    } else {
        const GAArray dw2(doc, GAObjectImp::kCreateDirect);
        dw2.Append(NewNumber(doc, vy));
        dw2.Append(NewNumber(doc, w1));
        descendant.Put("DW2", dw2);
    }
}

bool GetRawFontName(const GADict& fontDict, GBuffer& out, bool strip) {
    out = GBuffer();
    try {
        // A Type 3 font is named by Name, as a name or a string, and failing that by FontName in
        // its descriptor. If none is found the name stays empty without an error, and tags are not
        // stripped whatever the caller asked.
        if (fontDict.GetName("Subtype").EqualsChars("Type3")) {
            const GAObject name = fontDict.Get("Name");
            if (name.GetType() == GAObjectImp::kName) {
                out = GAName(name).GetValue();
            } else if (name.GetType() == GAObjectImp::kString) {
                GString text;
                GAString(name).GetText(text);
                text.EncodeInto(out, GPDFDocEncodingGet());
            } else {
                const GAObject descriptor = fontDict.Get("FontDescriptor");
                if (descriptor.GetType() == GAObjectImp::kDict) {
                    const GAObject fontName = GADict(descriptor).Get("FontName");
                    if (fontName.GetType() == GAObjectImp::kName)
                        out = GAName(fontName).GetValue();
                }
            }
            return false;
        }
        out = fontDict.GetName("BaseFont").GetValue();
    } catch (const GAException&) {
        // Failures in reading the dictionary are turned into one model error, so callers see
        // kFontHasNoName instead of the various GAException kinds.
        throw GOSimpleException(kFontHasNoName);
    }
    // The result tells that stripping was asked for and a plus stood in the tag position, not that
    // the name changed: "abcdef+Arial" gives true and stays whole.
    if (!strip || !HasTagPosition(out))
        return false;
    StripSubsetTags(out);
    return true;
}

// Repeats because tags can be stacked: "ABCDEF+GHIJKL+Arial" becomes "GHIJKL+Arial" and then
// "Arial".
void StripSubsetTags(GBuffer& name) {
    while (IsTagAt(name))
        name.Remove(0, 7);
}

void DecodeFontName(const GBuffer& name, GString& out) {
    // With Japanese as current language Shift-JIS is offered as a candidate first; if that fails,
    // the general detection below still gets its turn.
    if (GetCurrentLanguage() == GString("jaJA")) {
        GTable<GEncoding*> japanese;
        japanese.Append(GetShiftJISEncoding());
        if (GBuffer::DetectAndDecode(name, out, japanese))
            return;
    }
    if (GBuffer::DetectAndDecode(name, out, GTable<GEncoding*>()))
        return;
    // The last resort reads the bytes as PDFDocEncoding, so out is set even when detection fails.
    out = GString(name, GPDFDocEncodingGet(), false);
}
