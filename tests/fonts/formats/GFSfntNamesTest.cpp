/*
 * Checks what is read from a font's descriptive tables: name records, style flags, italic angle
 * and vendor. The fixture fonts each pin down one case, while the vendor tests go from the
 * registry lookup by key to installed fonts, whose id is first confirmed with fontTools. Several
 * checks start from a preset value, to show that a failed lookup leaves the caller's variable as
 * it was.
 */
#include "fonts/formats/GFSfntNames.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

GSharedObject<GFFontImp> OpenFixture(const std::string& name) {
    return GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::Fixture(name).c_str()), 0);
}

TEST(GFSfntNamesTest, NameRecordsInTableOrder) {
    // The fixture's 'name' table, as fontTools sorts it: Macintosh records first.
    const GSharedObject<GFFontImp> font = OpenFixture("names.ttf");
    GString text;
    ASSERT_TRUE(font->GetNotice(text));
    EXPECT_EQ(fonttest::Utf8(text), "Mac notice");
    ASSERT_TRUE(font->GetManufacturer(text));
    EXPECT_EQ(fonttest::Utf8(text), "AB") << "the zero unit is dropped";
    // The preset text tells a getter that fails and writes nothing from one that fails but clears
    // the string.
    GString untouched("untouched");
    EXPECT_FALSE(font->GetDesigner(untouched)) << "platform 3 encoding 10 is not decoded";
    EXPECT_EQ(fonttest::Utf8(untouched), "untouched");

    GTable<GString> names;
    font->GetNames(names);
    std::vector<std::string> texts;
    // The loop begins at 1, so entry 0 is left out of the comparison and the expected texts are
    // those from the second entry on.
    for (int32_t i = 1; i < names.GetCount(); ++i)
        texts.push_back(fonttest::Utf8(names[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"Same Full", "Other Full"}));
}

TEST(GFSfntNamesTest, StyleFromPanoseThenPCLT) {
    // A false here can mean a decided no or no decision at all: the undecided font gives false for
    // all three flags. The IsSfntSerif check after the loop tells the two apart.
    const struct {
        const char* file;
        bool serif;
        bool script;
        bool smallCap;
        double italicAngle;
    } cases[] = {
        {"text_sans_pclt_serif.ttf", false, false, false, 0},
        {"text_any_pclt_serif.ttf", true, false, false, 0},
        {"pclt_sans.ttf", false, false, false, 0},
        {"pclt_script.ttf", false, true, false, 0},
        {"handwritten.ttf", false, true, false, 0},
        {"smallcaps.ttf", true, false, true, -12.5},
        {"undecided.ttf", false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const GSharedObject<GFFontImp> font = OpenFixture(c.file);
        EXPECT_EQ(font->IsSerif(), c.serif);
        EXPECT_EQ(font->IsScript(), c.script);
        EXPECT_EQ(font->IsSmallCap(), c.smallCap);
        EXPECT_DOUBLE_EQ(font->GetItalicAngle(), c.italicAngle);
    }
    // Starting at true makes a stray write visible, as the font's own IsSerif gives false for this
    // same file.
    bool flag = true;
    // The temporary font lives until the end of the full expression, so its face stays valid
    // during the call; a face kept in a variable beyond that line would lose this hold.
    EXPECT_FALSE(IsSfntSerif(OpenFixture("undecided.ttf")->GetFace(), flag));
    EXPECT_TRUE(flag) << "an undecided answer leaves the flag alone";
}

TEST(GFSfntNamesTest, VendorRegistryRows) {
    // Rows as the saved registry page shows them, looked up by the key a font's id becomes
    // (upper-cased, padded with spaces).
    const struct {
        const char* why;
        const char* key;
        const char* name;
    } cases[] = {
        {"first row of the page", "!ETF", "!Exclamachine Type Foundry"},
        {"plain row", "1ASC", "Ascender Corporation"},
        {"three letters, registered in lower case", "3IP ", "Three Islands Press"},
        {"two letters, registered in lower case", "KA  ", "kloeg architecture"},
        {"entity in the id and the name", "B&H ", "Bigelow & Holmes"},
        {"numeric entity", "39BC", "Finley's Barcode Fonts"},
        {"numeric entity to a non-ASCII letter", "JBLT", u8"JEAN-BAPTISTE LEV\u00C9E TYPOGRAPHY"},
        {"named entities, id in mixed case", "FEON", u8"Fe\u00F2rag N\u00ECcBhr\u00ECde"},
        {"non-ASCII letters in the page's own bytes", "UNDT", u8"\u00DCNDT"},
        {"row after one whose end tag is broken", "ARPH", "Arphic Technology Co."},
        {"last row of the page", "ZSFT", "Zsoft"},
        {"not registered in this list", "PFED", nullptr},
        {"never registered", "ZZZZ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const char* name = FindVendorName(c.key);
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}

TEST(GFSfntNamesTest, VendorOfInstalledFonts) {
    // The second font's id is PfEd, which becomes the key PFED; the test above expects no row for
    // it, so no vendor name is expected here.
    const struct {
        const char* path;
        const char* id;
        const char* name;
    } cases[] = {
        {fonttest::kNotoCJK, "GOOG", "Google"},
        {fonttest::kDejaVuSans, "PfEd", nullptr},
    };
    for (const auto& c : cases) {
        // This needs a Python with fontTools on the machine. The script prints the id as stored,
        // in its mixed case, and print adds the line break that the expected string ends with.
        SCOPED_TRACE(c.path);
        // The id as fontTools reads it ties the expected name to the installed font.
        EXPECT_EQ(fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
print(TTFont(sys.argv[1], fontNumber=0)['OS/2'].achVendID)
)",
                                   c.path),
                  std::string(c.id) + "\n");
        // Face 0 is opened here and fontNumber=0 in the script, so both look at the same face even
        // when the file is a collection.
        const GSharedObject<GFFontImp> font =
            GFGetFontLoader().OpenFontFromFile(GPathName(c.path), 0);
        GString name("untouched");
        // The result says whether a name was found; when it is false, the preset text has to
        // survive.
        EXPECT_EQ(font->GetVendorName(name), c.name != nullptr);
        EXPECT_EQ(fonttest::Utf8(name), c.name ? c.name : "untouched");
    }
}

} // namespace
