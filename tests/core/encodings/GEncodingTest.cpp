#include "core/encodings/GEncoding.h"

#include "EncodingTestHelpers.h"
#include "core/encodings/GEncodingHelpers.h"
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/encodings/GGlyphNames.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/encodings/tables/GEncodingTables.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A single-byte encoding with PDFDocEncoding's characters and the Latin glyph names, enough to
// drive the shared conversion of the table encodings. Its Unicode route places only characters
// below U+0100, so that the glyph-name route has characters to find.
class LatinTestEncoding : public GCustomEncoding {
public:
    explicit LatinTestEncoding(bool* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~LatinTestEncoding() override {
        if (mDestroyed)
            *mDestroyed = true;
    }

    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding*, GBuffer& out) override {
        out = GBuffer();
        GEncodingResult result = kEncodingOk;
        for (int32_t i = 0; i < bytes.Length(); ++i) {
            char16_t unit = kPDFDocEncodingUnicode[static_cast<uint8_t>(bytes.Data()[i])];
            if (unit == 0) {
                unit = u'@';
                result = kEncodingUnmapped;
            }
            out.AppendUInt16(unit);
        }
        return result;
    }
    GEncodingResult FromUnicode(const GBuffer& utf16, GBuffer& out) override {
        GBuffer latin1;
        for (int32_t i = 0; i + 1 < utf16.Length(); i += 2) {
            uint16_t unit;
            std::memcpy(&unit, utf16.Data() + i, 2);
            latin1.AppendUInt16(unit > 0xFF ? 0xFFFF : unit);
        }
        return GUnicodeEncodingGet()->ToPDFDocEncoding(latin1, this, out);
    }
    bool CodeToGlyphName(const GShortString& code, GBuffer& name) override {
        for (int32_t i = 0; i < kLatinCharRowCount; ++i) {
            if (code.Length() == 1 && kLatinCharRows[i].mPDFDoc == code.FirstByte()) {
                name = GBuffer(kLatinCharRows[i].mName);
                return true;
            }
        }
        name = GBuffer();
        return false;
    }
    void GlyphNameToCode(const GBuffer& name, GShortString& code) override {
        code.Clear();
        for (int32_t i = 0; i < kLatinCharRowCount; ++i) {
            if (kLatinCharRows[i].mPDFDoc != 0 && name == GBuffer(kLatinCharRows[i].mName)) {
                code.SetByte(kLatinCharRows[i].mPDFDoc);
                return;
            }
        }
    }
    const GBuffer& GetName() const override { return mName; }

private:
    bool* mDestroyed;
    GBuffer mName{"LatinTestEncoding"};
};

struct ConversionCase {
    const char* name;
    GEncoding* source;
    GBuffer bytes;
    std::vector<uint8_t> out;
    GEncodingResult result;
};

TEST(GEncodingTest, CustomConvertFromFallsBackToGlyphNames) {
    LatinTestEncoding latin;
    GEncoding* unicode = GUnicodeEncodingGet();
    const ConversionCase cases[] = {
        {"empty", unicode, GBuffer(), {}, kEncodingOk},
        {"plain", unicode, Utf16Of({0x61, 0x62}), {0x61, 0x62}, kEncodingOk},
        // The Unicode route has no code for U+2212, but its glyph name "minus" has one.
        {"minus through its name",
         unicode,
         Utf16Of({0x61, 0x2212, 0x62}),
         {0x61, 0x8A, 0x62},
         kEncodingOk},
        // "controlLF" is no Latin glyph, so the whole name route gives way to the table's result.
        {"name route dropped",
         unicode,
         Utf16Of({0x61, 0x2212, 0x62, 0x0A}),
         {0x61, 0x40, 0x62, 0x0A},
         kEncodingUnmapped},
        {"fraction slash through its name", unicode, Utf16Of({0x2044}), {0x87}, kEncodingOk},
        {"divide sign keeps its Latin-1 code", unicode, Utf16Of({0x00F7}), {0xF7}, kEncodingOk},
        {"from ASCII", GAsciiEncodingGet(), GBuffer("Ab"), {0x41, 0x62}, kEncodingOk},
        // The source already lost a character and the names cannot help: the text is kept
        // anyway and the flags say what was lost.
        {"lossy source keeps its text",
         GAsciiEncodingGet(),
         BytesOf({0x41, 0x80, 0x42}),
         {0x41, 0x40, 0x42},
         kEncodingUnmapped},
        {"failed source", GUtf8EncodingGet(), BytesOf({0x41, 0xC3}), {}, kEncodingFailed},
        // Two Shift-JIS characters of two bytes each that Latin lacks: lost, and said so, not
        // four codes read from their single bytes.
        {"multi-byte source",
         GetShiftJISEncoding(),
         BytesOf({0x41, 0x9F, 0x91, 0x90, 0x88, 0x42}),
         {0x41, 0x40, 0x40, 0x42},
         kEncodingUnmapped},
        {"no source", nullptr, GBuffer("A"), {}, kEncodingFailed},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer out("stale");
        EXPECT_EQ(latin.ConvertFrom(c.bytes, c.source, out), c.result);
        EXPECT_EQ(BytesIn(out), c.out);
    }
}

TEST(GEncodingTest, DefaultConversionsGoThroughUnicode) {
    GEncoding* utf8 = GUtf8EncodingGet();
    GEncoding* ascii = GAsciiEncodingGet();
    using Slot = GEncodingResult (GEncoding::*)(const GBuffer&, GEncoding*, GBuffer&);
    struct Case {
        const char* name;
        GEncoding* encoding;
        Slot slot;
        GBuffer bytes;
        std::vector<uint8_t> out;
        GEncodingResult result;
    };
    const Case cases[] = {
        {"UTF-8 to WinAnsi",
         utf8,
         &GEncoding::ToWinAnsiEncoding,
         BytesOf({0xC3, 0xA9, 0x41}),
         {0xE9, 0x41},
         kEncodingOk},
        {"UTF-8 bullet to WinAnsi",
         utf8,
         &GEncoding::ToWinAnsiEncoding,
         BytesOf({0xE2, 0x80, 0xA2}),
         {0x95},
         kEncodingOk},
        {"UTF-8 to PDFDoc",
         utf8,
         &GEncoding::ToPDFDocEncoding,
         BytesOf({0xC3, 0xB7, 0xE2, 0x88, 0x92}),
         {0xF7, 0x8A},
         kEncodingOk},
        {"UTF-8 to MacRoman",
         utf8,
         &GEncoding::ToMacRomanEncoding,
         BytesOf({0xC3, 0xA9}),
         {0x8E},
         kEncodingOk},
        {"UTF-8 to ASCII",
         utf8,
         &GEncoding::ToASCIIEncoding,
         BytesOf({0xC3, 0xA9}),
         {0x40},
         kEncodingOk | kEncodingUnmapped},
        // The first step replaced a character, the second did not.
        {"chained flags",
         ascii,
         &GEncoding::ToPDFDocEncoding,
         BytesOf({0x41, 0x80}),
         {0x41, 0x40},
         kEncodingOk | kEncodingUnmapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer out("stale");
        EXPECT_EQ((c.encoding->*c.slot)(c.bytes, nullptr, out), c.result);
        EXPECT_EQ(BytesIn(out), c.out);
    }

    // A failed first step leaves the output as it was.
    const Slot slots[] = {&GEncoding::ToPDFDocEncoding, &GEncoding::ToWinAnsiEncoding,
                          &GEncoding::ToASCIIEncoding, &GEncoding::ToMacRomanEncoding};
    for (Slot slot : slots) {
        GBuffer out("kept");
        EXPECT_EQ((utf8->*slot)(BytesOf({0xC3}), nullptr, out), kEncodingFailed);
        EXPECT_EQ(TextOf(out), "kept");
    }
    GBuffer out("kept");
    EXPECT_EQ(utf8->ToPlatformEncoding(BytesOf({0xC3}), nullptr, out), kEncodingFailed);
    EXPECT_EQ(TextOf(out), "kept");
}

TEST(GEncodingTest, EmptyTextConvertsToEmptyWithOk) {
    GEncoding* encodings[] = {GAsciiEncodingGet(), GUtf8EncodingGet(), GUnicodeEncodingGet()};
    for (GEncoding* encoding : encodings) {
        SCOPED_TRACE(TextOf(encoding->GetName()));
        GEncoding* targets[] = {GAsciiEncodingGet(), GUtf8EncodingGet(), GUnicodeEncodingGet()};
        for (GEncoding* target : targets) {
            GBuffer out("stale");
            EXPECT_EQ(target->ConvertFrom(GBuffer(), encoding, out), kEncodingOk);
            EXPECT_TRUE(out.IsEmpty());
        }
        using Slot = GEncodingResult (GEncoding::*)(const GBuffer&, GEncoding*, GBuffer&);
        const Slot slots[] = {&GEncoding::ToPDFDocEncoding, &GEncoding::ToWinAnsiEncoding,
                              &GEncoding::ToASCIIEncoding, &GEncoding::ToMacRomanEncoding,
                              &GEncoding::ToUnicode};
        for (Slot slot : slots) {
            GBuffer out("stale");
            EXPECT_EQ((encoding->*slot)(GBuffer(), nullptr, out), kEncodingOk);
            EXPECT_TRUE(out.IsEmpty());
        }
    }
}

TEST(GEncodingTest, NamesAndLookupByName) {
    struct Case {
        const char* name;
        GEncoding* expected;
    };
    const Case cases[] = {
        {"WinAnsiEncoding", GWinAnsiEncodingGet()},
        {"MacRomanEncoding", GMacRomanEncodingGet()},
        {"UnicodeEncoding", GUnicodeEncodingGet()},
        {"UTF8Encoding", GUtf8EncodingGet()},
        // Made by the platform factory.
        {"ShiftJISEncoding", GetShiftJISEncoding()},
        {"UTF-8Encoding", nullptr},
        {"ASCIIEncoding", nullptr},
        {"PDFDocEncoding", nullptr},
        {"StandardEncoding", nullptr},
        {"unicodeencoding", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetEncodingByName(GBuffer(c.name)), c.expected);
    }
    ASSERT_NE(GUtf8EncodingGet(), nullptr);

    EXPECT_EQ(TextOf(GAsciiEncodingGet()->GetName()), "ASCIIEncoding");
    EXPECT_EQ(TextOf(GUtf8EncodingGet()->GetName()), "UTF-8Encoding");
    EXPECT_EQ(TextOf(GUnicodeEncodingGet()->GetName()), "UnicodeEncoding");
    EXPECT_TRUE(GUtf8EncodingGet()->HasName(GBuffer("UTF-8Encoding")));
    EXPECT_FALSE(GUtf8EncodingGet()->HasName(GBuffer("utf-8Encoding")));
    EXPECT_FALSE(GUtf8EncodingGet()->HasName(GBuffer("UTF8Encoding")));
    EXPECT_EQ(GetReplacementChar(), 0x40);
    EXPECT_EQ(GUtf8EncodingGet()->TextLength("ab\xC3\xA9\0cd"), 4);
}

TEST(GEncodingTest, SettersHoldOneReference) {
    GEncoding* previous = GStandardEncodingGet();
    if (previous)
        previous->AddRef();
    bool destroyed = false;
    LatinTestEncoding* encoding = new LatinTestEncoding(&destroyed);
    GStandardEncodingSet(encoding);
    EXPECT_EQ(GStandardEncodingGet(), encoding);
    EXPECT_EQ(encoding->GetRefCount(), 1);
    GStandardEncodingSet(encoding);
    EXPECT_EQ(encoding->GetRefCount(), 1) << "setting the same encoding again is harmless";
    encoding->AddRef(); // a string holding it outlives the slot
    GStandardEncodingSet(previous);
    EXPECT_FALSE(destroyed);
    encoding->Release();
    EXPECT_TRUE(destroyed);
    if (previous) {
        EXPECT_EQ(GStandardEncodingGet(), previous);
        previous->Release();
    }
}

int gMakerCalls = 0;

GEncoding* CountingMaker() {
    ++gMakerCalls;
    return new LatinTestEncoding;
}

TEST(GEncodingTest, MakerBuildsOnFirstUseOnlyAndSettingDropsIt) {
    GEncoding* previous = GMacExpertEncodingGet();
    previous->AddRef();
    gMakerCalls = 0;
    GSetFixedEncodingMaker(GFixedEncoding::kMacExpert, &CountingMaker);
    EXPECT_EQ(gMakerCalls, 0) << "nothing is built before it is asked for";
    GEncoding* made = GMacExpertEncodingGet();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GMacExpertEncodingGet(), made);
    EXPECT_EQ(gMakerCalls, 1);
    EXPECT_EQ(made->GetRefCount(), 1) << "the slot holds the one reference";

    GSetFixedEncodingMaker(GFixedEncoding::kMacExpert, &CountingMaker);
    GMacExpertEncodingSet(previous);
    EXPECT_EQ(GMacExpertEncodingGet(), previous);
    EXPECT_EQ(gMakerCalls, 1) << "a set encoding replaces the maker";
    previous->Release();
}

// After a start nothing is built yet: the first request for StandardEncoding builds it, and its
// building asks for the UTF-16 encoding's glyph names, whose tables are then built in turn.
TEST(GEncodingTest, FirstRequestBuildsWhatTheEncodingNeeds) {
    GReleaseGlobalEncodings();
    ReleaseGlyphNameTables();
    BuildGlyphNameTables();
    GInstallGlobalEncodings();

    GEncoding* standard = GStandardEncodingGet();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(GStandardEncodingGet(), standard);
    EXPECT_EQ(standard->GetRefCount(), 1);
    GBuffer utf16;
    standard->ToUnicode(BytesOf({0xC2, 0x41}), GUnicodeEncodingGet(), utf16);
    // StandardEncoding 0xC2 is "acute", U+00B4.
    EXPECT_EQ(UnitsIn(utf16), (std::vector<uint16_t>{0x00B4, 0x0041}));
    char16_t unit = 0;
    EXPECT_TRUE(GlyphNameToUnit(GBuffer("Aacute"), unit));
    EXPECT_EQ(unit, 0x00C1);
    EXPECT_EQ(GetEncodingByName(GBuffer("WinAnsiEncoding")), GWinAnsiEncodingGet());
    EXPECT_NE(GWinAnsiEncodingGet(), nullptr);

    // After the end nothing answers and nothing is built again.
    GReleaseGlobalEncodings();
    ReleaseGlyphNameTables();
    EXPECT_EQ(GStandardEncodingGet(), nullptr);
    EXPECT_FALSE(GlyphNameToUnit(GBuffer("Aacute"), unit));
    BuildGlyphNameTables();
    GInstallGlobalEncodings();
}

} // namespace
