/*
 * Holds the two shared simple encodings, Symbol and ZapfDingbats, to a reference worked out at run
 * time from the URW fonts' AFM metrics and fontTools' glyph lists. The reference and the encoding
 * under test are both brought into the same per-code form, a glyph name plus a Unicode value, and
 * compared over the whole byte range. A hand-written table then covers single codes and gaps in
 * both directions. The last test swaps the shared Symbol encoding for another one and has to put
 * it back, because the other tests read the same slot.
 */
#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"

#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSymbolMetrics = "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.afm";
constexpr const char* kDingbatsMetrics = "/usr/share/fonts/type1/urw-base35/D050000L.afm";

// What one code of an encoding gives: its glyph name and its Unicode value (-1 for none); an
// empty name for an undefined code.
struct CodeEntry {
    std::string mName;
    int mUnicode = -1;
};

// The encodings as the URW fonts' metrics name their codes, with the Unicode values fontTools
// gives the names: the Adobe Glyph List for Symbol, the dingbats list for ZapfDingbats.
std::vector<CodeEntry> ReferenceEntries(const char* metrics, bool dingbats) {
    // The script prints exactly one name and value pair for each code from 0 to 255, with "- -1"
    // where the metrics name no glyph, so that the reader below can match pairs to codes by
    // position alone. Unencoded glyphs, which AFM lists as "C -1", don't match the digits in the
    // pattern and drop out.
    const std::string output =
        fonttest::Python(R"(import re, sys
from fontTools import agl
names = {}
for line in open(sys.argv[1], encoding='latin-1'):
    m = re.match(r'C (\d+) ;.*? N (\S+) ;', line)
    if m and int(m.group(1)) >= 0:
        names[int(m.group(1))] = m.group(2)
for code in range(256):
    name = names.get(code)
    if name is None:
        print('- -1')
    elif sys.argv[2] == 'dingbats':
        print(name, ord(agl.toUnicode(name, isZapfDingbats=True)))
    else:
        print(name, agl.LEGACY_AGL2UV[name][0])
)",
                         std::string(metrics) + (dingbats ? " dingbats" : " symbol"));
    std::istringstream lines(output);
    std::vector<CodeEntry> entries(256);
    for (CodeEntry& entry : entries) {
        lines >> entry.mName >> entry.mUnicode;
        // The placeholder becomes an empty name, so an undefined code equals a default CodeEntry.
        if (entry.mName == "-")
            entry.mName.clear();
    }
    // The stream fails as soon as a pair is missing or its value is not a number, so output cut
    // short is reported here with its text. EXPECT is used since gtest's ASSERT macros can't be
    // used in a function that returns a value.
    EXPECT_TRUE(lines) << "short reference output:\n" << output;
    return entries;
}

// Name and Unicode value are asked for separately, so a code that has one without the other shows
// up as a mismatch. Whatever the encoding refuses keeps its default, the empty name or -1.
CodeEntry EntryOf(GSimpleEncoding& encoding, int code) {
    CodeEntry entry;
    const GShortString byteCode(static_cast<unsigned char>(code));
    GBuffer name;
    if (encoding.CodeToGlyphName(byteCode, name))
        entry.mName = GBuffer::ToStdString(name);
    const char byte = static_cast<char>(code);
    GBuffer utf16;
    if (encoding.ToUnicode(GBuffer(&byte, 1), nullptr, utf16) == kEncodingOk) {
        // Two bytes are one UTF-16 unit; a surrogate pair would take four and fail here. The unit
        // is then read in the machine's own byte order.
        EXPECT_EQ(utf16.Length(), 2) << "code " << code;
        uint16_t unit = 0;
        std::memcpy(&unit, utf16.Data(), 2);
        entry.mUnicode = unit;
    }
    return entry;
}

// Every code against the reference; the codes the font has beyond the published encoding must
// stay undefined.
void ExpectMatchesReference(GSimpleEncoding& encoding, const std::vector<CodeEntry>& reference,
                            int firstLeftOut, int lastLeftOut, int definedCount) {
    int defined = 0;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
        // Both ends of the left-out range are included: 0x80 to 0x80 is one code, 0x80 to 0x8D is
        // fourteen. For these the reference is ignored and a default entry is expected.
        const CodeEntry expected = code >= firstLeftOut && code <= lastLeftOut
                                       ? CodeEntry()
                                       : reference[static_cast<size_t>(code)];
        const CodeEntry actual = EntryOf(encoding, code);
        EXPECT_EQ(actual.mName, expected.mName);
        EXPECT_EQ(actual.mUnicode, expected.mUnicode);
        defined += !actual.mName.empty();
    }
    // The total is counted from the encoding's own names, so it also catches the case where
    // encoding and reference agree only because both are empty.
    EXPECT_EQ(defined, definedCount);
}

TEST(GFEncodingBaseTest, SymbolIsTheFontsEncodingWithListValues) {
    GFEncodingBaseSymbol* symbol = GetSymbolEncoding();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(GBuffer::ToStdString(symbol->GetName()), "SymbolEncoding");
    // The URW metrics add the Apple logo at 0x80, which the published encoding lacks.
    ExpectMatchesReference(*symbol, ReferenceEntries(kSymbolMetrics, false), 0x80, 0x80, 189);
}

TEST(GFEncodingBaseTest, ZapfDingbatsIsTheFontsEncodingWithDingbatValues) {
    GFEncodingBaseZapfDingbats* dingbats = GetZapfDingbatsEncoding();
    ASSERT_NE(dingbats, nullptr);
    EXPECT_EQ(GBuffer::ToStdString(dingbats->GetName()), "ZapfDingbatsEncoding");
    ExpectMatchesReference(*dingbats, ReferenceEntries(kDingbatsMetrics, true), 0x80, 0x8D, 188);
}

// The codes the published tables single out, both ways.
TEST(GFEncodingBaseTest, PublishedCodesAndGaps) {
    struct Case {
        bool mDingbats;
        int mCode;
        const char* mName; // null: undefined
        int mUnicode;
    };
    std::vector<Case> cases = {
        {false, 0xA0, "Euro", 0x20AC},     {false, 0x41, "Alpha", 0x0391},
        {false, 0xC1, "Ifraktur", 0x2111}, {false, 0xC3, "weierstrass", 0x2118},
        {false, 0x30, "zero", 0x0030},     {false, 0xF0, nullptr, -1},
        {true, 0x20, "space", 0x0020},     {true, 0x21, "a1", 0x2701},
        {true, 0x41, "a10", 0x2721},       {true, 0x7E, "a100", 0x275E},
        {true, 0xA1, "a101", 0x2761},      {true, 0xF0, nullptr, -1},
    };
    // The whole run of 32 codes is pinned as undefined without relying on the metrics file.
    for (int code = 0x80; code <= 0x9F; ++code)
        cases.push_back({false, code, nullptr, -1});
    for (int code = 0x80; code <= 0x8D; ++code)
        cases.push_back({true, code, nullptr, -1});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.mDingbats ? "ZapfDingbats" : "Symbol") << " 0x" << std::hex << c.mCode);
        // The cast on one branch gives the conditional a common type, as pointers to two different
        // derived classes don't convert to each other.
        GSimpleEncoding* encoding = c.mDingbats
                                        ? static_cast<GSimpleEncoding*>(GetZapfDingbatsEncoding())
                                        : GetSymbolEncoding();
        ASSERT_NE(encoding, nullptr);
        const CodeEntry entry = EntryOf(*encoding, c.mCode);
        EXPECT_EQ(entry.mName, c.mName ? c.mName : "");
        EXPECT_EQ(entry.mUnicode, c.mUnicode);
        EXPECT_EQ(encoding->IsCodeDefined(static_cast<uint8_t>(c.mCode)), c.mName != nullptr);
        if (!c.mName)
            continue;
        // Defined codes must also lead back: for Symbol 0xA0, the name "Euro" has to give the code
        // 0xA0, and the unit 0x20AC has to give the single byte 0xA0.
        GShortString byName;
        encoding->GlyphNameToCode(GBuffer(c.mName), byName);
        EXPECT_EQ(byName, GShortString(static_cast<unsigned char>(c.mCode)));
        GBuffer utf16;
        utf16.AppendUInt16(static_cast<uint16_t>(c.mUnicode));
        GBuffer bytes;
        EXPECT_EQ(encoding->FromUnicode(utf16, bytes), kEncodingOk);
        const char byte = static_cast<char>(c.mCode);
        EXPECT_EQ(bytes, GBuffer(&byte, 1));
    }
}

// The slots keep a reference on what they hold and release it when replaced or cleared.
TEST(GFEncodingBaseTest, SettingTheSharedEncodingCountsReferences) {
    GFEncodingBaseSymbol* installed = GetSymbolEncoding();
    ASSERT_NE(installed, nullptr);
    // This reference keeps the installed encoding alive once the slot lets go of it. Its count
    // drops to 1 below, which is this reference alone, so the getter adds none.
    installed->AddRef();

    auto* own = new GFEncodingBaseSymbol;
    own->AddRef();
    SetSymbolEncoding(own);
    // One reference is the test's and one is the slot's. Clearing the slot takes the count back to
    // 1, and the Release that follows gives up the last one.
    EXPECT_EQ(own->GetRefCount(), 2);
    EXPECT_EQ(GetSymbolEncoding(), own);
    EXPECT_EQ(installed->GetRefCount(), 1);
    // A slot cleared on purpose stays empty: nothing is built behind the caller's back.
    SetSymbolEncoding(nullptr);
    EXPECT_EQ(GetSymbolEncoding(), nullptr);
    EXPECT_EQ(own->GetRefCount(), 1);
    own->Release();

    // The slot must take its reference before the test releases its own; the other way round, the
    // count would reach zero while the encoding is still needed. Without this step the slot would
    // stay empty for whatever test runs next.
    SetSymbolEncoding(installed);
    installed->Release();
    EXPECT_EQ(GetSymbolEncoding(), installed);
    EXPECT_EQ(installed->GetRefCount(), 1);
}

} // namespace
