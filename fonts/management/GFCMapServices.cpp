/*
 * Picks a CMap for a font and a text, sets up a composite encoding with it, and writes a ToUnicode
 * CMap for encodings that have none. PrepareCompositeEncoding passes through ChooseCMap, which
 * throws when nothing fits, to SetupCompositeEncoding, which attaches the predefined CMaps and may
 * end in GenerateToUnicodeCMap. Text is compared with CMaps by CID: UTF-16 goes through a
 * Unicode-coded CMap to CIDs, and the CIDs are looked up as codes in the candidate. Conversions
 * give UTF-16 in machine order while CMap codes are big-endian, so text must pass SwapUnits
 * exactly once before a CMap reads it.
 */
#include "fonts/management/GFCMapServices.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFParsedStreamManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// Counted in UTF-16 units, not characters, so a surrogate pair takes two of the 50.
constexpr int32_t kSampleUnits = 50;
// The CMap format allows at most 100 entries in one bfchar block; 250 pairs are written as blocks
// of 100, 100 and 50.
constexpr int32_t kPairsPerBlock = 100;

// The stem already ends in a hyphen, so FindPredefinedCMaps adds a bare V or H, unlike the
// candidate stems, which get theirs from WithMode.
struct UnicodeStem {
    const char* ordering;
    const char* stem;
};

constexpr UnicodeStem kUnicodeStems[] = {
    {"GB1", "UniGB-UTF16-"},   {"Japan1", "UniJIS-UTF16-"}, {"Japan2", "UniHojo-UTF16-"},
    {"CNS1", "UniCNS-UTF16-"}, {"Korea1", "UniKS-UTF16-"},
};

// The cast is unchecked: the handle must hold a code-to-CID CMap. A handle that a lookup may have
// left empty has to be tested with IsEmpty first.
const GFCMapCIDImp& CIDImp(const GFCMapCID& cmap) {
    return *static_cast<const GFCMapCIDImp*>(cmap.GetImp());
}

// Mode 1 is vertical and every other value counts as horizontal: "UniGB-UTF16" with mode 1 becomes
// "UniGB-UTF16-V".
GBuffer WithMode(const GBuffer& stem, int32_t writingMode) {
    GBuffer name = stem;
    name += GBuffer(writingMode == 1 ? "-V" : "-H");
    return name;
}

// The result may refer to the argument itself, so the caller's table must outlive it.
const GTable<GBuffer>& OrDefault(const GTable<GBuffer>& candidates) {
    return candidates.GetCount() > 0 ? candidates : DefaultCMapCandidates();
}

// Works in place. An odd last byte stays where it is, and a second call would undo the first.
void SwapUnits(GBuffer& utf16) {
    char* bytes = utf16.WritableCStr();
    for (int32_t i = 0; i + 1 < utf16.Length(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

// The text as UTF-16 in big-endian order; false when it does not convert completely.
bool BigEndianText(const GString& text, GBuffer& utf16) {
    utf16 = GBuffer();
    const uint32_t result = text.EncodeInto(utf16, GUnicodeEncodingGet());
    // On failure the buffer may hold an unswapped part of the text, so callers must not use it.
    if (result != kEncodingOk)
        return false;
    SwapUnits(utf16);
    return true;
}

// Every CID has a code in the CMap; tested from the last CID, as the first failure decides.
bool HasCodesFor(const GFCMapCIDImp& cmap, const GTable<int32_t>& cids) {
    GShortString code;
    // An empty list passes, so a text without CIDs counts as encodable.
    for (int32_t i = cids.GetCount() - 1; i >= 0; --i) {
        if (!cmap.GetCode(cids[i], code))
            return false;
    }
    return true;
}

// Repeated CIDs count again: a CID that occurs three times and has a code adds three, which weighs
// candidates by how often the text uses them.
int32_t CountCodesFor(const GFCMapCIDImp& cmap, const GTable<int32_t>& cids) {
    int32_t count = 0;
    GShortString code;
    for (int32_t i = 0; i < cids.GetCount(); ++i)
        count += cmap.GetCode(cids[i], code) ? 1 : 0;
    return count;
}

// Both names must match exactly; the supplement is not compared, so CMaps of different supplements
// count as one collection.
bool SameCollection(const GFCMapCID& cmap, const GBuffer& registry, const GBuffer& ordering) {
    GBuffer ownRegistry;
    GBuffer ownOrdering;
    cmap.GetImp()->GetRegistry(ownRegistry);
    cmap.GetImp()->GetOrdering(ownOrdering);
    return ownRegistry == registry && ownOrdering == ordering;
}

bool IsAdobeIdentity(const GBuffer& registry, const GBuffer& ordering) {
    return registry == GBuffer("Adobe") && ordering == GBuffer("Identity");
}

// The collection a CID-keyed program states; false for every other program.
bool ProgramSystemInfo(const GFFont& font, GBuffer& registry, GBuffer& ordering,
                       int32_t& supplement) {
    // Type 1 handles state no collection: CID-keyed Type 1 programs are read as CFF.
    if (font.IsType1() && !font.IsEmpty())
        return false;
    if (font.IsCFF())
        return GFFontCFF(font).GetCIDSystemInfo(registry, ordering, supplement);
    // TrueType fonts end here, which leaves the CMap's own collection in force in
    // SetupCompositeEncoding.
    return false;
}

// Two digits per byte, leading zeros kept, because a CMap reads a code's length from its digits:
// the bytes 00 41 give "0041", a two-byte code.
void AppendHex(const unsigned char* bytes, int32_t n, std::string& out) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int32_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
}

struct CodeText {
    GShortString code;
    GBuffer text; // UTF-16, big-endian
};

void AppendIfConverts(GFEncoding& encoding, const GShortString& code, GTable<CodeText>& pairs) {
    GBuffer bytes;
    code.ToBuffer(bytes);
    GBuffer text;
    // Less than one whole UTF-16 unit counts as no text, so codes converting to nothing get no
    // bfchar entry.
    if (encoding.ToUnicode(bytes, GUnicodeEncodingGet(), text) != kEncodingOk || text.Length() < 2)
        return;
    SwapUnits(text);
    pairs.Append(CodeText{code, text});
}

// Builds the CMap as PostScript text: fixed header, code space, then the pairs in the order given.
// The caller must pass at least one range and one pair for the result to be of use.
std::string ToUnicodeProgram(const GTable<GCodeRange>& ranges, const GTable<CodeText>& pairs) {
    std::string program = "/CIDInit /ProcSet findresource begin\n"
                          "12 dict begin\n"
                          "begincmap\n"
                          "CIDSystemInfo\n"
                          "<< /Registry (Adobe)\n"
                          "/Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n"
                          "/CMapType 2 def\n";
    program += std::to_string(ranges.GetCount()) + " begincodespacerange\n";
    for (int32_t i = 0; i < ranges.GetCount(); ++i) {
        program += "<";
        AppendHex(ranges[i].LowBytes(), ranges[i].Length(), program);
        program += "> <";
        AppendHex(ranges[i].HighBytes(), ranges[i].Length(), program);
        program += ">\n";
    }
    program += "endcodespacerange\n";
    for (int32_t start = 0; start < pairs.GetCount(); start += kPairsPerBlock) {
        // The last block takes what is left, since the count written before beginbfchar must equal
        // the number of lines that follow.
        const int32_t count = std::min(kPairsPerBlock, pairs.GetCount() - start);
        program += std::to_string(count) + " beginbfchar\n";
        for (int32_t i = start; i < start + count; ++i) {
            program += "<";
            // A two-byte code 0003 with the text "A" gives the line "<0003> <0041>"; a ligature's
            // text simply has more digits.
            AppendHex(pairs[i].code.Data(), pairs[i].code.Length(), program);
            program += "> <";
            AppendHex(reinterpret_cast<const unsigned char*>(pairs[i].text.Data()),
                      pairs[i].text.Length(), program);
            program += ">\n";
        }
        program += "endbfchar\n";
    }
    program += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    return program;
}

} // namespace

const GTable<GBuffer>& DefaultCMapCandidates() {
    // The order is a preference: ChooseCMap tries the stems from first to last, and Identity, when
    // it is found and allowed, ends the search.
    static const GTable<GBuffer> candidates{GBuffer("Identity"),    GBuffer("UniJIS-UTF16"),
                                            GBuffer("UniGB-UTF16"), GBuffer("UniHojo-UTF16"),
                                            GBuffer("UniKS-UTF16"), GBuffer("UniCNS-UTF16")};
    return candidates;
}

void BuildTextSample(const GString& text, const GFFont& font, GBuffer& utf16) {
    utf16 = GBuffer();
    // The result is not tested: the fewer units the text yields, the more room is left for glyphs.
    text.EncodeInto(utf16, GUnicodeEncodingGet());
    // Length is in bytes, so a text of 20 bytes is 10 units and leaves k = 40.
    const int32_t k = kSampleUnits - utf16.Length() / 2;
    if (k <= 0)
        return;
    const int32_t n = font.GetGlyphCount();
    // With 1000 glyphs and k = 40 the step is 25 and 40 glyphs are visited. Division rounds down,
    // so 100 glyphs give step 2 and 50 visits, slightly more than needed. A font with no more than
    // k glyphs is walked whole.
    const int32_t step = n > k ? n / k : 1;
    GShortString unicode;
    GBuffer units;
    for (int32_t glyph = 0; glyph < n; glyph += step) {
        // Glyphs without a Unicode value add nothing and are not replaced by neighbours, so the
        // sample can stay shorter than 50 units.
        if (font.GetGlyphUnicode(glyph, 0, unicode) == 1) {
            unicode.ToUnicodeBuffer(units);
            utf16 += units;
        }
    }
}

bool GenerateToUnicodeCMap(GFEncoding& encoding) {
    if (encoding.HasToUnicodeCMap())
        return true;
    GTable<CodeText> pairs;
    GTable<GCodeRange> ranges;
    // The name alone decides the branch: an encoding with any other name is cast to a composite
    // one below, unchecked.
    if (encoding.GetName() == GBuffer("GFEncodingSimple")) {
        for (int32_t code = 0; code < 256; ++code)
            AppendIfConverts(encoding, GShortString(static_cast<unsigned char>(code)), pairs);
        // One-byte codes need a single range, <00> to <FF>, whichever of them have text.
        ranges.Append(GCodeRange(0x00, 0xFF, 1));
    } else {
        auto& composite = static_cast<GFEncodingComposite&>(encoding);
        const GFCMapCID cmap = composite.GetCMap();
        // Notdef mappings are left out, as they stand for no character. The sorted walk makes the
        // program list its codes in ascending order, and the constructor throws when the CMap
        // lists too many codes.
        GFCMapCIDWalk walk(cmap, GFCMapCIDWalk::kOrdinary, true);
        while (walk.Next())
            AppendIfConverts(encoding, walk.GetCode(), pairs);
        cmap.GetImp()->GetCodeSpaceRanges(ranges);
    }
    if (pairs.GetCount() == 0 || ranges.GetCount() == 0)
        return false;
    // The program is parsed like any other CMap, so the encoding receives an ordinary handle and
    // needs no second way of storing the mapping.
    const std::string program = ToUnicodeProgram(ranges, pairs);
    const GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    encoding.SetToUnicodeCMap(GFCMapUnicode(stream));
    // Asks the encoding again instead of assuming that it accepted the CMap.
    return encoding.HasToUnicodeCMap();
}

// An output whose CMap is not found keeps its value, so callers pass in empty handles and test
// them afterwards.
void GFParsedStreamManager::FindPredefinedCMaps(const GBuffer& registry, const GBuffer& ordering,
                                                int32_t /*supplement*/, int32_t writingMode,
                                                GFCMapUnicode& cidToUnicode,
                                                GFCMapCID& unicodeToCID) {
    // Adobe and Japan1 give "Adobe-Japan1-UCS2", the CMap from CIDs to Unicode.
    GBuffer name = registry;
    name += GBuffer("-");
    name += ordering;
    name += GBuffer("-UCS2");
    // An exception counts as not found. Each lookup has its own try block, so a failure here does
    // not prevent the search for the Unicode-to-CID CMap.
    try {
        GFParsedStream found;
        if (FindCMapUnicode(name, found))
            cidToUnicode = found;
    } catch (const GFException&) {
    }
    if (registry != GBuffer("Adobe"))
        return;
    // The orderings in the table are distinct, so the first match ends the search whether or not
    // its CMap was found.
    for (const UnicodeStem& entry : kUnicodeStems) {
        if (ordering != GBuffer(entry.ordering))
            continue;
        GBuffer stem(entry.stem);
        stem += GBuffer(writingMode == 1 ? "V" : "H");
        try {
            GFParsedStream found;
            if (FindCMapCID(stem, found))
                unicodeToCID = found;
        } catch (const GFException&) {
        }
        return;
    }
}

void GFParsedStreamManager::FindPredefinedCMapsFor(const GFCMapCID& cmap,
                                                   GFCMapUnicode& cidToUnicode,
                                                   GFCMapCID& unicodeToCID) {
    const GFCMapCIDImp& imp = CIDImp(cmap);
    GBuffer registry;
    GBuffer ordering;
    imp.GetRegistry(registry);
    imp.GetOrdering(ordering);
    FindPredefinedCMaps(registry, ordering, imp.GetSupplement(), imp.GetWritingMode(), cidToUnicode,
                        unicodeToCID);
    // A Unicode-coded CMap is itself the way from Unicode to CIDs. This comes after the lookup so
    // that it replaces the predefined CMap.
    if (imp.IsUnicodeCoded())
        unicodeToCID = cmap;
}

void GFParsedStreamManager::AttachPredefinedCMaps(const GBuffer& registry, const GBuffer& ordering,
                                                  int32_t supplement, int32_t writingMode,
                                                  GFEncodingComposite& encoding) {
    GFCMapUnicode cidToUnicode;
    GFCMapCID unicodeToCID;
    // Either handle can still be empty here; the encoding gets the collection names all the same.
    FindPredefinedCMaps(registry, ordering, supplement, writingMode, cidToUnicode, unicodeToCID);
    encoding.SetSystemInfo(cidToUnicode, unicodeToCID, registry, ordering, supplement);
}

// Tries the shortest way first: the same CMap, then the CIDs of a text in the same collection,
// then Unicode.
bool GFParsedStreamManager::CanEncodeText(const GFCMapCID& cmap, const GString& text) {
    const GFCMapCIDImp& imp = CIDImp(cmap);
    GEncoding* source = text.Encoding();
    if (source && source->HasName(GBuffer("GFEncodingComposite"))) {
        auto* composite = dynamic_cast<GFEncodingComposite*>(source);
        if (composite && !composite->GetCMap().IsEmpty()) {
            // The text's bytes are already codes of this CMap, so they are not examined further.
            if (composite->GetCMap() == cmap)
                return true;
            GBuffer registry;
            GBuffer ordering;
            composite->GetRegistry(registry);
            composite->GetOrdering(ordering);
            // Within one collection a CID means the same character in both CMaps, so CIDs are
            // compared directly and characters without Unicode values are not lost.
            if (SameCollection(cmap, registry, ordering)) {
                GTable<int32_t> cids;
                if (!CIDImp(composite->GetCMap()).GetCIDs(text.Bytes(), cids))
                    return false;
                return HasCodesFor(imp, cids);
            }
        }
    }
    GBuffer utf16;
    if (!BigEndianText(text, utf16))
        return false;
    GTable<int32_t> cids;
    // The big-endian text is itself a string of codes here, so mapping it to CIDs is the whole
    // test.
    if (imp.IsUnicodeCoded())
        return imp.GetCIDs(utf16, cids);
    GFCMapUnicode cidToUnicode;
    GFCMapCID unicodeToCID;
    // Other CMaps need two steps: Unicode to CIDs through the predefined CMap of the same
    // collection, then a code in this CMap for each CID.
    FindPredefinedCMapsFor(cmap, cidToUnicode, unicodeToCID);
    if (unicodeToCID.IsEmpty() || !CIDImp(unicodeToCID).GetCIDs(utf16, cids))
        return false;
    return HasCodesFor(imp, cids);
}

void GFParsedStreamManager::ChooseCMap(const GFFont& font, bool identityAllowed,
                                       const GString& text, int32_t writingMode,
                                       const GTable<GBuffer>& candidates, GFCMapCID& out) {
    // An empty handle means "nothing chosen yet" down to the final test, so a value left from an
    // earlier call must go.
    out = GFCMapCID();
    if (font.IsCFF() || font.IsType1()) {
        GBuffer registry;
        GBuffer ordering;
        int32_t supplement = 0;
        // A program that states no collection gets Identity in the asked writing mode; the
        // candidates are not consulted.
        if (!ProgramSystemInfo(font, registry, ordering, supplement)) {
            GFParsedStream found;
            if (FindCMapCID(GBuffer(writingMode == 1 ? "Identity-V" : "Identity-H"), found))
                out = found;
        } else {
            const GTable<GBuffer>& stems = OrDefault(candidates);
            for (int32_t i = 0; i < stems.GetCount(); ++i) {
                GFParsedStream found;
                if (!FindCMapCID(WithMode(stems[i], writingMode), found))
                    continue;
                const GFCMapCID candidate(found);
                // Identity suits any collection, so it is taken without testing the text and
                // replaces a fallback kept earlier in the loop.
                if (stems[i] == GBuffer("Identity")) {
                    out = candidate;
                    break;
                }
                if (!SameCollection(candidate, registry, ordering))
                    continue;
                if (CanEncodeText(candidate, text)) {
                    out = candidate;
                    break;
                }
                // The first CMap of the right collection is kept as a fallback in case none of
                // them can encode the whole text.
                if (out.IsEmpty())
                    out = candidate;
            }
        }
    } else if (font.IsTrueType()) {
        GBuffer sample;
        BuildTextSample(text, font, sample);
        // The sample comes in machine order; CMap codes are big-endian.
        SwapUnits(sample);
        // Starting below zero lets a candidate that matches nothing still win over having no CMap
        // at all.
        int32_t best = -1;
        const GTable<GBuffer>& stems = OrDefault(candidates);
        for (int32_t i = 0; i < stems.GetCount(); ++i) {
            const GBuffer name = WithMode(stems[i], writingMode);
            GFParsedStream found;
            if (stems[i] == GBuffer("Identity")) {
                // Identity wins only while no earlier candidate has matched at least one CID, so
                // its place in the list matters.
                if (identityAllowed && best < 1 && FindCMapCID(name, found)) {
                    out = found;
                    break;
                }
                continue;
            }
            if (!FindCMapCID(name, found))
                continue;
            const GFCMapCID candidate(found);
            const GFCMapCIDImp& imp = CIDImp(candidate);
            GTable<int32_t> cids;
            if (imp.IsUnicodeCoded()) {
                // True means that the whole sample was mapped, which no later candidate can
                // better.
                if (imp.GetCIDs(sample, cids)) {
                    out = candidate;
                    break;
                }
                // The CIDs found before or despite a failure serve as the score. The comparison is
                // strict, so the earlier of two equal candidates stays.
                if (cids.GetCount() > best) {
                    out = candidate;
                    best = cids.GetCount();
                }
                continue;
            }
            GFCMapUnicode cidToUnicode;
            GFCMapCID unicodeToCID;
            FindPredefinedCMapsFor(candidate, cidToUnicode, unicodeToCID);
            if (unicodeToCID.IsEmpty())
                continue;
            // The result is ignored because a partial list is enough for a score. Full coverage
            // does not end the search on this path.
            CIDImp(unicodeToCID).GetCIDs(sample, cids);
            const int32_t count = CountCodesFor(imp, cids);
            if (count > best) {
                out = candidate;
                best = count;
            }
        }
    }
    // A font that is neither CFF, Type 1 nor TrueType also ends here.
    if (out.IsEmpty())
        throw GFException(GFException::kCMapNotFound);
}

void GFParsedStreamManager::SetupCompositeEncoding(const GFFont& font, bool identityGlyphMapAllowed,
                                                   const GFCMapCID& cmap,
                                                   GFEncodingComposite& encoding) {
    // Clearing comes first, so nothing from an earlier setup mixes with the new CMap and font.
    encoding.Clear();
    encoding.SetCMap(cmap);
    if (font.IsEmpty())
        encoding.RemoveFont();
    else
        encoding.SetFont(font);
    const GFCMapCIDImp& imp = CIDImp(cmap);
    GBuffer registry;
    GBuffer ordering;
    imp.GetRegistry(registry);
    imp.GetOrdering(ordering);
    int32_t supplement = imp.GetSupplement();
    if (!font.IsEmpty()) {
        GBuffer ownRegistry;
        GBuffer ownOrdering;
        int32_t ownSupplement = 0;
        // A collection stated by the font program replaces the CMap's, as it is the one the font's
        // CIDs belong to. Separate variables keep the CMap's values intact when the answer is
        // false.
        if (ProgramSystemInfo(font, ownRegistry, ownOrdering, ownSupplement)) {
            registry = ownRegistry;
            ordering = ownOrdering;
            supplement = ownSupplement;
        }
    }
    AttachPredefinedCMaps(registry, ordering, supplement, imp.GetWritingMode(), encoding);
    if (font.IsEmpty())
        return;
    if (font.IsTrueType() && identityGlyphMapAllowed) {
        // With Adobe-Identity the CIDs are taken as glyph indices, so CID 5 selects glyph 5; other
        // collections need a map built by the encoding.
        if (IsAdobeIdentity(registry, ordering)) {
            auto identity = std::make_unique<GFCIDToGIDMap>();
            identity->CreateIdentity();
            encoding.SetCIDToGIDMap(std::move(identity));
        } else {
            encoding.BuildCIDToGIDMap(false);
        }
    }
    // The Identity ordering has no entry in kUnicodeStems, so the text is recovered from the
    // encoding itself. The result is ignored: a font without text values simply gets no ToUnicode
    // CMap.
    if (!imp.IsUnicodeCoded() && IsAdobeIdentity(registry, ordering))
        GenerateToUnicodeCMap(encoding);
}

void GFParsedStreamManager::PrepareCompositeEncoding(const GFFont& font, bool identityAllowed,
                                                     const GString& text, int32_t writingMode,
                                                     GFEncodingComposite& encoding) {
    // The empty table makes ChooseCMap fall back to the default candidates.
    PrepareCompositeEncodingWithCandidates(font, identityAllowed, text, writingMode,
                                           GTable<GBuffer>(), encoding);
}

void GFParsedStreamManager::PrepareCompositeEncodingWithCandidates(
    const GFFont& font, bool identityAllowed, const GString& text, int32_t writingMode,
    const GTable<GBuffer>& candidates, GFEncodingComposite& encoding) {
    GFCMapCID cmap;
    // Choosing comes before any change to the encoding, so when it throws the encoding is left as
    // it was.
    ChooseCMap(font, identityAllowed, text, writingMode, candidates, cmap);
    SetupCompositeEncoding(font, identityAllowed, cmap, encoding);
}
