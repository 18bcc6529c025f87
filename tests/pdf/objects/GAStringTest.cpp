#include "pdf/objects/GAString.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

namespace {

GString AStringUtf8(const char* text) {
    return GString(GBuffer(text), GUtf8EncodingGet(), true);
}

TEST(GAStringTest, TextIsEncodedByTheDocumentsSetting) {
    struct Case {
        const char* mName;
        int32_t mSetting;
        int32_t mMajor;
        const char* mText;
        GBuffer mBytes;
    };
    const Case cases[] = {
        {"1.7 PDFDoc", 0, 1, "caf\xC3\xA9", GBuffer("caf\xE9", 4)},
        {"1.7 UTF-16", 0, 1, "\xE2\x82\xAC\xE4\xB8\x80", GBuffer("\xFE\xFF\x20\xAC\x4E\x00", 6)},
        {"2.0 ASCII", 1, 1, "abc", GBuffer("abc", 3)},
        {"2.0 UTF-8", 1, 1, "\xC3\xA9", GBuffer("\xEF\xBB\xBF\xC3\xA9", 5)},
        {"by version 1.x", 2, 1, "\xC3\xA9", GBuffer("\xE9", 1)},
        {"by version 2.x", 2, 2, "\xC3\xA9", GBuffer("\xEF\xBB\xBF\xC3\xA9", 5)},
        // An ASCII control code that PDFDocEncoding reads as an accent.
        {"2.0 escape", 1, 1, "\x1B", GBuffer("\xEF\xBB\xBF\x1B", 4)},
        // PDFDocEncoding bytes that would read back as marked strings.
        {"1.7 thorn y-umlaut", 0, 1,
         "\xC3\xBE\xC3\xBF"
         "A",
         GBuffer("\xFE\xFF\x00\xFE\x00\xFF\x00\x41", 8)},
        {"1.7 y-umlaut thorn", 0, 1, "\xC3\xBF\xC3\xBE", GBuffer("\xFE\xFF\x00\xFF\x00\xFE", 6)},
        {"1.7 i-diaeresis guillemet", 0, 1, "\xC3\xAF\xC2\xBB\xC2\xBF",
         GBuffer("\xFE\xFF\x00\xEF\x00\xBB\x00\xBF", 8)},
        // Escapes of the text's own, which readers of UTF-16 would take for a language mark,
        // behind an empty mark that they drop in its place.
        {"1.7 two escapes", 0, 1,
         "\x1B"
         "en\x1B",
         GBuffer("\xFE\xFF\x00\x1B\x00\x1B\x00\x1B\x00\x65\x00\x6E\x00\x1B", 14)},
        {"1.7 one escape", 0, 1, "a\x1B", GBuffer("\xFE\xFF\x00\x1B\x00\x1B\x00\x61\x00\x1B", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GATestDocument test;
        test.mDoc.GetParams().mStringEncoding = c.mSetting;
        test.mDoc.SetVersion(c.mMajor, 0);
        const GAString string(test.mDoc, AStringUtf8(c.mText), 0);
        EXPECT_EQ(string.GetBytes(), c.mBytes);
        EXPECT_EQ(string.GetText(), AStringUtf8(c.mText));
    }
}

TEST(GAStringTest, BytesAreDecodedAsTextStrings) {
    struct Case {
        GBuffer mBytes;
        const char* mText;
    };
    const Case cases[] = {
        {GBuffer("\xFE\xFF\x00\x41", 4), "A"},
        {GBuffer("\xFF\xFE\x41\x00", 4), "A"},
        {GBuffer("AB", 2), "AB"},
        {GBuffer("\xEF\xBB\xBF\xC3\xA9", 5), "\xC3\xA9"},
        {GBuffer("\xE9", 1), "\xC3\xA9"},
    };
    GATestDocument test;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        const GAString string(test.mDoc, c.mBytes, 0);
        EXPECT_EQ(string.GetText(), AStringUtf8(c.mText));
    }
}

TEST(GAStringTest, HexFlagStartsClear) {
    GATestDocument test;
    const GAString string(test.mDoc, GBuffer("x"), 0);
    EXPECT_FALSE(string.IsWriteAsHex());
    string.SetWriteAsHex(true);
    EXPECT_TRUE(string.IsWriteAsHex());
    // A copy into file storage (a new document's) does not carry the flag.
    GADoc target(GAMakeNewDocument());
    const GAString copy(string->CopyToDoc(0, target, nullptr));
    EXPECT_TRUE(copy->IsFileBacked());
    EXPECT_EQ(GBuffer::ToStdString(copy.GetBytes()), "x");
    EXPECT_FALSE(copy.IsWriteAsHex());
    target.Close();
}

} // namespace
