#include "core/encodings/GSimpleEncoding.h"
#include "tests/core/TestText.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A small encoding in which two codes share a name and two share a value, as font encodings do.
class GSimpleEncodingTest : public ::testing::Test {
protected:
    GSimpleEncodingTest() : mEncoding(new GSimpleEncoding(GBuffer("TestEncoding"))) {
        mEncoding->SetGlyphNameAndUnicode(0x41, GBuffer("A"), 0x0041);
        mEncoding->SetGlyphNameAndUnicode(0x61, GBuffer("A"), 0x0391);
        mEncoding->SetGlyphNameAndUnicode(0x80, GBuffer("Alpha"), 0x0391);
        mEncoding->SetGlyphName(0x90, GBuffer("nounicode"));
        mEncoding->SetUnicode(0x91, 0x2022);
    }

    GSharedObject<GSimpleEncoding> mEncoding;
};

// An encoding whose tables are copied from blank ones answers as one grown code by code: every
// code unnamed, undefined and unmapped at first, then the codes set (the first and the last
// among them) named, valued and found back, the others as they were.
TEST(GSimpleEncodingTablesTest, TablesCopiedBlankAnswerAsTablesGrownCodeByCode) {
    std::string answers[2];
    for (const bool blank : {false, true}) {
        GSimpleEncoding::SetTablesCopiedBlank(blank);
        for (int32_t round = 0; round < 2; ++round) {
            GSimpleEncoding encoding{GBuffer("Blank")};
            std::string& out = answers[blank ? 1 : 0];
            auto describe = [&] {
                GBuffer all;
                for (int32_t code = 0; code < GSimpleEncoding::kCodeCount; ++code) {
                    const char byte = char(code);
                    all.Append(&byte, 1);
                    GBuffer name;
                    out += encoding.CodeToGlyphName(GShortString(uint8_t(code)), name) ? "n" : "-";
                    out += Name(name) + (encoding.IsCodeDefined(uint8_t(code)) ? "d" : "-");
                }
                GBuffer unicode;
                out += std::to_string(encoding.ToUnicode(all, nullptr, unicode)) + " ";
                for (const uint16_t unit : Units(unicode))
                    out += std::to_string(unit) + " ";
                out += "\n";
            };
            describe();
            encoding.SetGlyphNameAndUnicode(0, GBuffer("first"), 0x0041);
            encoding.SetGlyphNameAndUnicode(255, GBuffer("last"), 0x2022);
            encoding.SetGlyphName(128, GBuffer("middle"));
            describe();
            GShortString code;
            encoding.GlyphNameToCode(GBuffer("last"), code);
            out += std::to_string(code.Length() == 1 ? uint8_t(code.Data()[0]) : -1) + "\n";
        }
    }
    GSimpleEncoding::SetTablesCopiedBlank(true);
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_NE(answers[0].find("nfirstd"), std::string::npos);
    EXPECT_NE(answers[0].find("nlastd"), std::string::npos);
}

TEST_F(GSimpleEncodingTest, FirstCodeKeepsSharedNameAndValue) {
    GShortString code;
    mEncoding->GlyphNameToCode(GBuffer("A"), code);
    ASSERT_EQ(code.Length(), 1);
    EXPECT_EQ(code.Data()[0], 0x41);

    GBuffer out;
    EXPECT_EQ(mEncoding->FromUnicode(Utf16({0x0391, 0x0041}), out), kEncodingOk);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0x61, 0x41}));
}

TEST_F(GSimpleEncodingTest, ResettingACodeKeepsItsEarlierLookups) {
    mEncoding->SetCode(0x41, GBuffer("B"), GShortString(int(0x0042)), false);
    GShortString code;
    mEncoding->GlyphNameToCode(GBuffer("A"), code);
    ASSERT_EQ(code.Length(), 1);
    EXPECT_EQ(code.Data()[0], 0x41);
    mEncoding->GlyphNameToCode(GBuffer("B"), code);
    ASSERT_EQ(code.Length(), 1);
    EXPECT_EQ(code.Data()[0], 0x41);

    GBuffer name;
    EXPECT_TRUE(mEncoding->CodeToGlyphName(GShortString(uint8_t(0x41)), name));
    EXPECT_EQ(Name(name), "B");
    GBuffer out;
    EXPECT_EQ(mEncoding->ToUnicode(GBuffer("A", 1), nullptr, out), kEncodingOk);
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{0x0042}));
}

TEST_F(GSimpleEncodingTest, DefinedMeansNamedOrValued) {
    EXPECT_TRUE(mEncoding->IsCodeDefined(0x90));
    EXPECT_TRUE(mEncoding->IsCodeDefined(0x91));
    EXPECT_FALSE(mEncoding->IsCodeDefined(0x92));

    // A value alone does not give the code a glyph name.
    GBuffer name("stale");
    EXPECT_FALSE(mEncoding->CodeToGlyphName(GShortString(uint8_t(0x91)), name));
    EXPECT_TRUE(name.IsEmpty());

    // An empty name is stored only when forced.
    mEncoding->SetCode(0x92, GBuffer(), GShortString(), false);
    EXPECT_FALSE(mEncoding->IsCodeDefined(0x92));
    mEncoding->SetCode(0x92, GBuffer(), GShortString(), true);
    EXPECT_TRUE(mEncoding->IsCodeDefined(0x92));
    EXPECT_TRUE(mEncoding->CodeToGlyphName(GShortString(uint8_t(0x92)), name));
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(GSimpleEncodingTest, ZeroValueIsIgnored) {
    mEncoding->SetUnicode(0x41, 0);
    GBuffer out;
    EXPECT_EQ(mEncoding->ToUnicode(GBuffer("A", 1), nullptr, out), kEncodingOk);
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{0x0041}));
}

TEST_F(GSimpleEncodingTest, UnknownCodesNamesAndCharacters) {
    GBuffer out;
    const uint8_t bytes[] = {0x41, 0x90, 0x00, 0xFF};
    EXPECT_EQ(mEncoding->ToUnicode(GBuffer(bytes, 4), nullptr, out), kEncodingUnmapped);
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{0x0041, 0x0040, 0x0040, 0x0040}));

    // Each surrogate is looked up on its own; a trailing odd byte is no unit.
    GBuffer utf16 = Utf16({0x0041, 0xD83D, 0xDE00});
    utf16.AppendByte(0x41);
    EXPECT_EQ(mEncoding->FromUnicode(utf16, out), kEncodingUnmapped);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0x41, 0x40, 0x40}));

    GShortString code(uint8_t(0x41));
    mEncoding->GlyphNameToCode(GBuffer("missing"), code);
    EXPECT_TRUE(code.IsEmpty());

    GBuffer name;
    EXPECT_FALSE(mEncoding->CodeToGlyphName(GShortString(int(0x0041)), name));
    EXPECT_FALSE(mEncoding->CodeToGlyphName(GShortString(), name));
    EXPECT_FALSE(mEncoding->CodeToGlyphName(GShortString(uint8_t(0x92)), name));
}

TEST_F(GSimpleEncodingTest, EmptyInputConvertsToEmptyOutput) {
    GBuffer out("left over");
    EXPECT_EQ(mEncoding->ToUnicode(GBuffer(), nullptr, out), kEncodingOk);
    EXPECT_TRUE(out.IsEmpty());
    out = "left over";
    EXPECT_EQ(mEncoding->FromUnicode(GBuffer(), out), kEncodingOk);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(GSimpleEncodingTest, NameIsTheConstructors) {
    EXPECT_EQ(Name(mEncoding->GetName()), "TestEncoding");
    EXPECT_TRUE(mEncoding->HasName(GBuffer("TestEncoding")));
    EXPECT_FALSE(mEncoding->HasName(GBuffer("testencoding")));
}

} // namespace
