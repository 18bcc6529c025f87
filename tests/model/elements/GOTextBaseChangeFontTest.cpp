// Moving a text to another font: the order of conversions, the result codes and their messages,
// the width check with and without reverting, and the test of a text's dependence on ToUnicode,
// over stand-in simple fonts.
#include "model/elements/GOTextBase.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextbasechangefonttest {

using texttestfonts::StandInSimpleFont;

// A WinAnsi encoding that counts its conversions to Unicode and, when told, fails them.
class CountingUnicodeEncoding : public GFEncodingSimple {
public:
    CountingUnicodeEncoding() { SetBaseEncodingName(GBuffer("WinAnsiEncoding")); }
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override {
        ++mToUnicode;
        if (mFail) {
            out = GBuffer();
            return kEncodingFailed;
        }
        return GFEncodingSimple::ToUnicode(bytes, unicode, out);
    }
    int32_t mToUnicode = 0;
    bool mFail = false;
};

// A stand-in font that can claim to lack metrics.
class MetricsFont : public StandInSimpleFont {
public:
    bool HasMissingGlyphs(const GBuffer&) override { return mMissing; }
    bool mMissing = false;
};

GSharedObject<GFEncoding> Simple(const char* base) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer(base));
    return GSharedObject<GFEncoding>(encoding.Get());
}

std::vector<std::string> Segments(const GOTextBase& text) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < text.GetSegmentCount(); ++i) {
        GBuffer codes;
        text.CopySegmentCodes(i, codes);
        out.emplace_back(GBuffer::ToStdString(codes));
    }
    return out;
}

class GOTextBaseChangeFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mRelative = GComparisonTolerance::GetRelative();
        GComparisonTolerance::SetRelative(false);
        mOld = new MetricsFont;
        mNew = new MetricsFont;
        mOld->mEncoding = Simple("WinAnsiEncoding");
        mNew->mEncoding = Simple("MacRomanEncoding");
    }
    void TearDown() override {
        mOld = nullptr;
        mNew = nullptr;
        GComparisonTolerance::SetRelative(mRelative);
        GOLibraryShutdown();
    }
    // Font size 1000: a code 500 units wide is 500 units wide on the page.
    void Prepare(GOText& text, const std::vector<std::string>& segments) {
        text.SetFontResource(mOld.Get());
        text.SetFontSize(1000);
        for (const std::string& codes : segments)
            text.AppendText(GBuffer(codes.c_str()), 0);
    }

    bool mRelative = false;
    GSharedObject<MetricsFont> mOld;
    GSharedObject<MetricsFont> mNew;
};

TEST_F(GOTextBaseChangeFontTest, SegmentsAreReencodedIntoTheNewFont) {
    GOText text;
    // "é" is 0xE9 in WinAnsi and 0x8E in MacRoman.
    Prepare(text, {"caf\xE9", " ok"});
    GString before;
    ASSERT_TRUE(text.GetUnicodeText(before));
    int32_t code = -1;
    EXPECT_TRUE(text.ChangeFont(mNew.Get(), false, false, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text.GetFontResource(), mNew.Get());
    EXPECT_EQ(Segments(text), (std::vector<std::string>{"caf\x8E", " ok"}));
    GString after;
    ASSERT_TRUE(text.GetUnicodeText(after));
    EXPECT_EQ(after, before);
}

// An encoding that takes the codes as they are is never asked for Unicode, even when the text
// has none.
TEST_F(GOTextBaseChangeFontTest, DirectConversionNeverGoesThroughUnicode) {
    GSharedObject<CountingUnicodeEncoding> shared(new CountingUnicodeEncoding);
    shared->mFail = true;
    mOld->mEncoding = GSharedObject<GFEncoding>(shared.Get());
    mNew->mEncoding = GSharedObject<GFEncoding>(shared.Get());
    GOText text;
    Prepare(text, {"\x01\x02"});
    int32_t code = -1;
    EXPECT_TRUE(text.ChangeFont(mNew.Get(), false, false, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shared->mToUnicode, 0);
    EXPECT_EQ(Segments(text), (std::vector<std::string>{"\x01\x02"}));
}

// Codes 1 to 3 leave the text as it was: font, segments and notifications.
TEST_F(GOTextBaseChangeFontTest, FailuresLeaveFontAndSegments) {
    const struct {
        const char* name;
        bool oldFails;           // the old encoding yields no Unicode
        const char* newEncoding; // base encoding of the new font
        bool missing;            // the new font lacks metrics
        bool accept;             // missing metrics accepted
        std::vector<std::string> segments;
        bool changed;
        int32_t code;
    } cases[] = {
        // StandardEncoding has no precomposed é: the codes do not convert directly.
        {"no Unicode for the old codes",
         true,
         "StandardEncoding",
         false,
         false,
         {"caf\xE9"},
         false,
         2},
        {"Unicode the new font cannot encode",
         false,
         "StandardEncoding",
         false,
         false,
         {"ab", "caf\xE9"},
         false,
         3},
        {"missing metrics", false, "MacRomanEncoding", true, false, {"abc"}, false, 1},
        {"missing metrics accepted", false, "MacRomanEncoding", true, true, {"abc"}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<CountingUnicodeEncoding> old(new CountingUnicodeEncoding);
        old->mFail = c.oldFails;
        mOld->mEncoding = GSharedObject<GFEncoding>(old.Get());
        mNew->mEncoding = Simple(c.newEncoding);
        mNew->mMissing = c.missing;
        GOText text;
        Prepare(text, c.segments);
        int32_t code = -1;
        EXPECT_EQ(text.ChangeFont(mNew.Get(), c.accept, true, code), c.changed);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(text.GetFontResource(), c.changed ? mNew.Get() : mOld.Get());
        if (!c.changed) {
            EXPECT_EQ(Segments(text), c.segments);
        }
    }
}

// Old width 1000 (two codes of 500); the new font widens one code.
TEST_F(GOTextBaseChangeFontTest, WidthChangeBeyondFiveUnits) {
    mNew->mEncoding = mOld->mEncoding;
    const struct {
        const char* name;
        double widened;
        bool revert;
        bool result;
        int32_t code;
        bool newFont;
    } cases[] = {
        {"by 3", 3, false, true, 0, true},
        {"by 3 with revert", 3, true, true, 0, true},
        {"by 6", 6, false, true, 4, true},
        {"by 6 with revert", 6, true, false, 4, false},
        {"narrower by 6 with revert", -6, true, false, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mNew->mWidths.fill(500);
        mNew->mWidths['b'] = 500 + c.widened;
        GOText text;
        Prepare(text, {"ab"});
        GRectBase<double> before;
        text.GetBoundingRect(before, 0);
        ASSERT_NEAR(before.mX1 - before.mX0, 1000, 1e-6);
        int32_t code = -1;
        EXPECT_EQ(text.ChangeFont(mNew.Get(), false, c.revert, code), c.result);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(text.GetFontResource(), c.newFont ? mNew.Get() : mOld.Get());
        EXPECT_EQ(Segments(text), (std::vector<std::string>{"ab"}));
        GRectBase<double> after;
        text.GetBoundingRect(after, 0);
        EXPECT_NEAR(after.mX1 - after.mX0, c.newFont ? 1000 + c.widened : 1000, 1e-6);
    }
}

TEST_F(GOTextBaseChangeFontTest, MessagesOfTheCodes) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "Missing font metrics"},
        {2, "Could not convert char codes to unicode"},
        {3, "Could not convert unicode to char codes"},
        {4, "text width changed"},
        {5, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        GString text("stale");
        GOTextBase::GetChangeFontMessage(c.code, text);
        EXPECT_EQ(text, GString(c.text));
    }
}

TEST_F(GOTextBaseChangeFontTest, OnlyType0TextsDependOnToUnicode) {
    GSharedObject<CountingUnicodeEncoding> encoding(new CountingUnicodeEncoding);
    mOld->mEncoding = GSharedObject<GFEncoding>(encoding.Get());
    GOText text;
    EXPECT_FALSE(text.UnicodeDependsOnToUnicode());
    Prepare(text, {"abc"});
    EXPECT_FALSE(text.UnicodeDependsOnToUnicode());
    // Decided by the font type alone, before any conversion.
    EXPECT_EQ(encoding->mToUnicode, 0);
}

} // namespace gotextbasechangefonttest
