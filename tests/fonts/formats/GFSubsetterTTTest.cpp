/*
 * Drives the TrueType subsetter from outside: a test builds it on a fixture or system font, adds
 * glyphs directly or through an encoding, lets it write a font, and compares what comes back as
 * strings. Construction comes first and its report is checked, since a failure there leaves
 * nothing to add to; glyphs are added next, and the bytes are produced last. Readings of the
 * written tables are looked up by key, so an expectation is one short line of text. The last test
 * also loads source and subset in FreeType and compares outlines and character maps glyph by
 * glyph.
 */
#include "fonts/formats/GFSubsetterTT.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "fonts/management/GFKinds.h"
#include "tests/fonts/formats/SubsetSupport.h"
#include "tests/fonts/formats/TTSubsetSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using ttsubsettest::First;
using ttsubsettest::Fixture;
using ttsubsettest::Reading;

namespace {

// Joins the messages with " | ", so one comparison checks their number, order and wording. An
// empty result stands for no messages, which is how the case tables below write "no error".
std::string FSubsetterTTTexts(const GTable<GLocalizedMessage>& messages) {
    std::string text;
    for (int32_t k = 0; k < messages.GetCount(); ++k)
        text += (text.empty() ? "" : " | ") + fonttest::Utf8(messages[k].GetText());
    return text;
}

// The checks here are EXPECT and not ASSERT because an ASSERT returns without a value and so
// cannot stand in a function that returns a string. With no stream the result is an empty string,
// and the caller's own checks then go on to fail.
std::string FSubsetterTTSubset(GFSubsetterTT& subsetter, const std::string& name = "ABCDEF+Foo") {
    std::unique_ptr<GInStream> out;
    GName kind;
    GFReport report;
    subsetter.CreateSubset(out, GBuffer(name.c_str()), kind, &report);
    EXPECT_EQ(kind, GFKinds::FontTrueType());
    EXPECT_TRUE(out);
    return out ? subsettest::AllBytes(*out) : std::string();
}

std::string FSubsetterTTHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The unsigned type matters: a byte of 0x80 or more in a signed char would be negative, and c
    // >> 4 would index before the digits. The byte 0x4e gives 4 and 14, so "4e".
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Big-endian UTF-16, as Windows name records store it: the zero byte goes before the character, so
// "No" becomes "004e006f". This holds for ASCII only, since the high byte is fixed at zero.
std::string Utf16Hex(const std::string& ascii) {
    std::string wide;
    for (const char c : ascii) {
        wide += '\0';
        wide += c;
    }
    return FSubsetterTTHex(wide);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Glyph data and locations

TEST(GFSubsetterTTTest, ExcludedGlyphsBecomeEmptyInBothLocationFormats) {
    // Three glyphs of 10, 12 and 7 bytes; glyphs 0 and 2 are kept.
    const struct {
        const char* font;
        // Offsets as the table stores them. The short format holds half the byte offset: 10 bytes
        // give 5, and the end at 18 gives 9. Glyph 1 is empty because its start and the next one
        // are equal, 10 and 10 or 5 and 5.
        const char* loca;
        const char* glyfLength;
    } cases[] = {
        {"three_long.ttf", "0 10 10 17", "17"},
        // The short table cannot end on the odd byte: glyph 2 is cut where 'glyf' ends, and the
        // subset pads it to an even length.
        {"three_short.ttf", "0 5 5 9", "18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        GFReport report;
        GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture(c.font)), &report);
        ASSERT_FALSE(report.HasErrors()) << FSubsetterTTTexts(report.GetErrors());
        // Glyph 0 is not asked for here, yet it is expected among the kept ones below.
        EXPECT_TRUE(subsetter.AddGlyph(2, report));
        EXPECT_EQ(subsetter.GetGlyphCount(), 3);
        const std::vector<bool> included = {subsetter.IsGlyphIncluded(0),
                                            subsetter.IsGlyphIncluded(1),
                                            subsetter.IsGlyphIncluded(2)};
        EXPECT_EQ(included, (std::vector<bool>{true, false, true}));
        const Reading reading = ttsubsettest::Read(FSubsetterTTSubset(subsetter));
        EXPECT_EQ(First(reading, "loca"), c.loca);
        EXPECT_EQ(First(reading, "glyflen"), c.glyfLength);
        // Dropping glyph 1 does not renumber glyph 2, so the glyph count stays at 3.
        EXPECT_EQ(First(reading, "glyphs"), "3 3");
        // The sum a whole TrueType file must have once the adjustment in 'head' is right; a table
        // changed after that field was computed would break it.
        EXPECT_EQ(First(reading, "filesum"), "0xB1B0AFBA");
        EXPECT_EQ(First(reading, "aligned"), "1");
    }
}

TEST(GFSubsetterTTTest, ComponentsComeAlongAndTheirProblemsStayWithTheComposite) {
    // 0-3 simple; 4 reaches beyond 'glyf'; 5 starts beyond it; 6 = 3 + 4; 7 = 3 (word
    // arguments) + 1; 8 is made of itself; 9 and 10 of each other; 11 of glyph 999; 12 is a
    // single byte; 13 is empty. The font has 14 glyphs.
    const struct {
        int32_t glyph;
        bool added;
        // What is kept after the call, even a failed one. Glyph 6 fails because of component 4,
        // but its good component 3 stays in while 6 itself does not. Glyphs 8, 9 and 10 show that
        // a cycle ends and counts as success.
        std::set<int32_t> included;
        const char* errors;
    } cases[] = {
        {3, true, {0, 3}, ""},
        {6, false, {0, 3}, "glyph 4 is outside the font"},
        {4, false, {0}, "glyph 4 is outside the font"},
        {5, false, {0}, "glyph 5 is outside the font"},
        {7, true, {0, 1, 3, 7}, ""},
        {8, true, {0, 8}, ""},
        {9, true, {0, 9, 10}, ""},
        {11, false, {0}, "999 is not a valid glyph ID"},
        {12, false, {0}, "glyph 12 has not enough data"},
        {13, true, {0, 13}, ""},
        {14, false, {0}, "14 is not a valid glyph ID"},
        {-1, false, {0}, "-1 is not a valid glyph ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        GFReport setup;
        // A new subsetter for each case, because kept glyphs add up from call to call and would
        // leak into the next expected set.
        GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("composites.ttf")), &setup);
        ASSERT_FALSE(setup.HasErrors()) << FSubsetterTTTexts(setup.GetErrors());
        // Separate from the setup report, so that the text compared below comes from AddGlyph
        // alone.
        GFReport report;
        EXPECT_EQ(subsetter.AddGlyph(c.glyph, report), c.added);
        EXPECT_EQ(FSubsetterTTTexts(report.GetErrors()), c.errors);
        std::set<int32_t> included;
        // Runs past both ends of the 14 glyphs on purpose: IsGlyphIncluded has to answer false for
        // -1, 14 and 15 as well.
        for (int32_t glyph = -1; glyph <= 15; ++glyph) {
            if (subsetter.IsGlyphIncluded(glyph))
                included.insert(glyph);
        }
        EXPECT_EQ(included, c.included);
    }
}

TEST(GFSubsetterTTTest, AGlyphAddedAgainReportsItsStoredProblemsAgain) {
    GFReport report;
    GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("composites.ttf")), &report);
    ASSERT_FALSE(report.HasErrors());
    // Both calls write into the same report, so the joined text holds the message twice, once per
    // call.
    EXPECT_FALSE(subsetter.AddGlyph(6, report));
    EXPECT_FALSE(subsetter.AddGlyph(6, report));
    EXPECT_EQ(FSubsetterTTTexts(report.GetErrors()),
              "glyph 4 is outside the font | glyph 4 is outside the font");
    // Glyph 4's own record holds the problem once, whoever added it first.
    GFReport own;
    // Glyph 4 was already visited as a component of 6. Asking for it directly must still fail,
    // with one message and not one for each earlier visit.
    EXPECT_FALSE(subsetter.AddGlyph(4, own));
    EXPECT_EQ(own.GetErrors().GetCount(), 1);
}

TEST(GFSubsetterTTTest, ALongChainOfNestedCompositesIsFollowedToItsEnd) {
    // Glyph k is made of glyph k + 1, 20,000 levels deep.
    GFReport report;
    // At this depth a walk that called itself for each level could exhaust the stack, so this
    // guards the way components are followed.
    GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("chain.ttf")), &report);
    ASSERT_FALSE(report.HasErrors()) << FSubsetterTTTexts(report.GetErrors());
    ASSERT_EQ(subsetter.GetGlyphCount(), 20001);
    EXPECT_TRUE(subsetter.AddGlyph(1, report));
    int32_t included = 0;
    for (int32_t glyph = 0; glyph < 20001; ++glyph)
        included += subsetter.IsGlyphIncluded(glyph) ? 1 : 0;
    // Glyph 0 plus glyphs 1 to 20,000: adding glyph 1 alone has to bring in the rest of the chain.
    EXPECT_EQ(included, 20001);
}

// ---------------------------------------------------------------------------------------------
// Construction

TEST(GFSubsetterTTTest, ConstructionRefusesWhatItCannotSubset) {
    const std::string outside = fonttest::ScratchPath("glyf_outside.ttf");
    {
        // The 'glyf' record points past the end of the file.
        std::string bytes = fonttest::ReadWholeFile(Fixture("three_long.ttf"));
        // The search starts at 12 to skip the file header; the table records follow it. A record
        // is 16 bytes: tag, checksum, offset and length, four bytes each.
        const size_t record = bytes.find("glyf", 12);
        ASSERT_NE(record, std::string::npos);
        // Byte 8 of the record is the top byte of the big-endian offset. Setting it to 0x7f moves
        // the table to at least 0x7f000000, far past the end, while the value stays positive as a
        // signed 32-bit number.
        bytes[record + 8] = '\x7f';
        fonttest::WriteWholeFile(outside, bytes);
    }
    const struct {
        const char* name;
        std::string path;
        // Errors and warnings are kept apart because they differ in effect: the 56-byte 'head'
        // (the standard length is 54) only warns, and that font must still give a usable subset.
        const char* errors;
        const char* warnings;
    } cases[] = {
        {"no font", "", "no font face found", ""},
        {"table outside", outside, "table 'glyf' is outside the font", ""},
        {"56-byte head", Fixture("head56.ttf"), "", "table 'head' is corrupt, length is 56"},
        {"CFF outlines", "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf",
         "could not lookup glyph location", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFReport report;
        GFFont font = c.path.empty() ? GFFont() : ttsubsettest::FaceOf(c.path);
        // A font file that is not there would otherwise look like the "no font" case and blame the
        // subsetter for it.
        ASSERT_TRUE(c.path.empty() || !font.IsEmpty());
        GFSubsetterTT subsetter(font, &report);
        EXPECT_EQ(FSubsetterTTTexts(report.GetErrors()), c.errors);
        EXPECT_EQ(FSubsetterTTTexts(report.GetWarnings()), c.warnings);
        // After an error there is nothing to subset, so the remaining checks apply only to the
        // case that merely warns.
        if (report.HasErrors())
            continue;
        EXPECT_TRUE(subsetter.IsGlyphIncluded(0));
        EXPECT_EQ(First(ttsubsettest::Read(FSubsetterTTSubset(subsetter)), "filesum"),
                  "0xB1B0AFBA");
    }
}

// ---------------------------------------------------------------------------------------------
// Tables of the subset

TEST(GFSubsetterTTTest, TheEncodingDecidesWhetherCmapAndPostStay) {
    // The encodings all lead to glyph 2 and differ in whether they have a CID map and a way to
    // Unicode, so a difference in the tables comes from the encoding and not from the glyphs.
    GSharedObject<ttsubsettest::IdentityGlyphs> bare(new ttsubsettest::IdentityGlyphs);
    GSharedObject<ttsubsettest::IdentityGlyphs> mapped(new ttsubsettest::IdentityGlyphs);
    std::unique_ptr<GFCIDToGIDMap> identity(new GFCIDToGIDMap);
    identity->CreateIdentity();
    mapped->SetCIDToGIDMap(std::move(identity));
    // Gives code 2 the text U+0041, 'A'.
    mapped->SetToUnicodeCMap(enctest::ToUnicodeCMap({"<0000> <FFFF>"}, {"<0002> <0041>"}));
    GSharedObject<ttsubsettest::IdentityGlyphs> unicodeCoded(
        new ttsubsettest::IdentityGlyphs("Adobe-Japan1/UniJIS-UCS2-H"));
    // The first map was moved into its encoding, which left that pointer empty, so this encoding
    // needs a map of its own.
    std::unique_ptr<GFCIDToGIDMap> identityToo(new GFCIDToGIDMap);
    identityToo->CreateIdentity();
    unicodeCoded->SetCIDToGIDMap(std::move(identityToo));
    GSharedObject<ttsubsettest::GlyphTable> simple(new ttsubsettest::GlyphTable({2}));
    const struct {
        const char* name;
        // A plain pointer: the shared objects above own the encodings and must outlive the table.
        GFEncoding* encoding;
        GBuffer codes;
        const char* tags;
    } cases[] = {
        {"simple", simple.Get(), ttsubsettest::ByteCodes(1),
         "OS/2 cmap glyf head hhea hmtx loca maxp name post"},
        {"Identity with map and ToUnicode", mapped.Get(), ttsubsettest::TwoByteCodes({2}),
         "OS/2 glyf head hhea hmtx loca maxp name"},
        {"Identity without map", bare.Get(), ttsubsettest::TwoByteCodes({2}),
         "OS/2 cmap glyf head hhea hmtx loca maxp name post"},
        {"Unicode-coded CMap with map, no ToUnicode", unicodeCoded.Get(),
         ttsubsettest::TwoByteCodes({2}), "OS/2 glyf head hhea hmtx loca maxp name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFReport report;
        GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("three_long.ttf")), &report);
        ASSERT_TRUE(subsetter.AddGlyphs(c.codes, *c.encoding, &report));
        EXPECT_TRUE(subsetter.IsGlyphIncluded(2));
        EXPECT_FALSE(subsetter.IsGlyphIncluded(1));
        const Reading reading = ttsubsettest::Read(FSubsetterTTSubset(subsetter));
        EXPECT_EQ(First(reading, "tags"), c.tags);
        // The (1, 0) map keeps only glyph 1 and is dropped; the (3, 1) map keeps 'A'.
        if (subsetter.IsCmapPostNeeded()) {
            EXPECT_EQ(reading.at("cmap"), (std::vector<std::string>{"3 1 12 0"}));
            // Platform 3, encoding 1, then code 0x41 ('A') leading to glyph 2, which keeps its
            // number from the source font.
            EXPECT_EQ(reading.at("map"), (std::vector<std::string>{"3 1 41:2"}));
        }
    }
}

TEST(GFSubsetterTTTest, NoCmapIsWrittenWhenEveryMapIsDropped) {
    GFReport report;
    GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("three_long.ttf")), &report);
    // With glyph 0 alone kept, neither map has anything left: one leads to glyph 1, and the
    // other's 'A' leads to glyph 2.
    GSharedObject<ttsubsettest::GlyphTable> simple(new ttsubsettest::GlyphTable({0}));
    ASSERT_TRUE(subsetter.AddGlyphs(ttsubsettest::ByteCodes(1), *simple, &report));
    // Makes sure 'cmap' is missing below because its maps ran empty, and not because the encoding
    // had no need of it. 'post' depends on the encoding alone and stays.
    ASSERT_TRUE(subsetter.IsCmapPostNeeded());
    EXPECT_EQ(First(ttsubsettest::Read(FSubsetterTTSubset(subsetter)), "tags"),
              "OS/2 glyf head hhea hmtx loca maxp name post");
}

TEST(GFSubsetterTTTest, TheNameTableCarriesTheSubsetNameAndTheNotices) {
    // The font's only record of the copied kinds is a Windows notice (nameID 0).
    GFReport report;
    GFSubsetterTT subsetter(ttsubsettest::FaceOf(Fixture("three_long.ttf")), &report);
    const Reading reading = ttsubsettest::Read(FSubsetterTTSubset(subsetter, "ABCDEF+Foo"));
    // Format 0, three records, and strings starting at byte 42: a header of 6 bytes plus 3 records
    // of 12.
    EXPECT_EQ(First(reading, "nameheader"), "0 3 42");
    // Records must be sorted by platform, encoding, language and name ID, so the copied notice (0)
    // lands between the two copies of the subset name (6). The platform 1 name has one byte per
    // character, the platform 3 strings have two.
    EXPECT_EQ(reading.at("name"),
              (std::vector<std::string>{"1 0 0x1 6 " + FSubsetterTTHex("ABCDEF+Foo"),
                                        "3 1 0x409 0 " + Utf16Hex("Notice"),
                                        "3 1 0x409 6 " + Utf16Hex("ABCDEF+Foo")}));
}

// ---------------------------------------------------------------------------------------------
// Real fonts

namespace {

// Gives a word and not a bool, so that a glyph which fails to load is not mistaken for an empty or
// a drawn one. Loading unscaled needs no size set on the face, and leaving bitmaps out makes sure
// the outline is what gets examined.
std::string Empty(FT_Face face, FT_UInt glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return "error";
    return face->glyph->outline.n_points == 0 && face->glyph->outline.n_contours == 0 ? "empty"
                                                                                      : "drawn";
}

// Every code of the source map with a kept glyph, as the map gives it.
std::vector<std::pair<FT_ULong, FT_UInt>> FSubsetterTTCodes(FT_Face face, FT_CharMap charmap,
                                                            const GFSubsetterTT* keep) {
    std::vector<std::pair<FT_ULong, FT_UInt>> codes;
    // This changes the face's current map, which the two calls below read from. A map FreeType
    // refuses to select gives an empty list.
    if (FT_Set_Charmap(face, charmap) != 0)
        return codes;
    FT_UInt glyph = 0;
    // The end shows in the glyph, which becomes 0, and not in the code, since 0 can be a real
    // character code. FreeType walks the codes in rising order, so two lists can be compared
    // without sorting.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        // A null keep takes the map as it is.
        if (!keep || keep->IsGlyphIncluded(int32_t(glyph)))
            codes.emplace_back(code, glyph);
    }
    return codes;
}

} // namespace

TEST(GFSubsetterTTTest, RealFontSubsetsDrawTheKeptGlyphsAndNothingElse) {
    const struct {
        const char* path;
        // The face within the file: 1 picks the second font of the collection, 0 the first or only
        // one.
        int32_t index;
        const char* tags;
    } cases[] = {
        {fonttest::kDejaVuSans, 0,
         "OS/2 cmap cvt_ fpgm glyf head hhea hmtx loca maxp name post prep"},
        {fonttest::kIPAGothic, 0,
         "OS/2 cmap cvt_ fpgm glyf head hhea hmtx loca maxp name post prep"},
        {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 1,
         "OS/2 cmap cvt_ glyf head hhea hmtx loca maxp name post"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GFReport report;
        GFFont font = ttsubsettest::FaceOf(c.path, c.index);
        ASSERT_FALSE(font.IsEmpty());
        GFSubsetterTT subsetter(font, &report);
        ASSERT_FALSE(report.HasErrors()) << FSubsetterTTTexts(report.GetErrors());
        const int32_t count = font.GetGlyphCount();
        const std::vector<int32_t> glyphs = subsettest::SpreadGlyphs(count, 100);
        // The encoding leads its codes to the sampled glyphs, so the glyphs are added the way a
        // document's text would add them.
        GSharedObject<ttsubsettest::GlyphTable> encoding(new ttsubsettest::GlyphTable(glyphs));
        ASSERT_TRUE(subsetter.AddGlyphs(ttsubsettest::ByteCodes(glyphs.size()), *encoding, &report))
            << FSubsetterTTTexts(report.GetErrors());
        const std::string bytes = FSubsetterTTSubset(subsetter);

        // fontTools with every checksum checked.
        const Reading reading = ttsubsettest::Read(bytes);
        EXPECT_EQ(First(reading, "glyphs"), std::to_string(count) + " " + std::to_string(count));
        EXPECT_EQ(First(reading, "filesum"), "0xB1B0AFBA");
        EXPECT_EQ(First(reading, "aligned"), "1");
        EXPECT_EQ(First(reading, "tags"), c.tags);

        // Declared before the two faces so that it is destroyed after them; a face must not
        // outlive its library.
        subsettest::FreeType freeType;
        subsettest::Face source(freeType.Get(), c.path, c.index);
        subsettest::Face subset(freeType.Get(), bytes);
        ASSERT_NE(source.Get(), nullptr);
        ASSERT_NE(subset.Get(), nullptr);
        int32_t kept = 0;
        for (int32_t glyph = 0; glyph < count; ++glyph) {
            if (subsetter.IsGlyphIncluded(glyph)) {
                ++kept;
                // Compared under the same glyph ID in both fonts, as the subset does not renumber.
                // ASSERT stops at the first mismatch, which avoids thousands of repeated failures
                // in a large font.
                ASSERT_EQ(subsettest::Outline(subset.Get(), FT_UInt(glyph)),
                          subsettest::Outline(source.Get(), FT_UInt(glyph)))
                    << glyph;
            } else {
                ASSERT_EQ(Empty(subset.Get(), FT_UInt(glyph)), "empty") << glyph;
            }
        }
        // At least as many, not exactly: glyph 0 and the components of composites are kept without
        // being sampled.
        EXPECT_GE(kept, int32_t(glyphs.size()));

        // Every rebuilt map maps the kept codes as the source's map of its kind does.
        ASSERT_GT(subset.Get()->num_charmaps, 0);
        for (FT_Int k = 0; k < subset.Get()->num_charmaps; ++k) {
            FT_CharMap rebuilt = subset.Get()->charmaps[k];
            SCOPED_TRACE(std::to_string(rebuilt->platform_id) + "/" +
                         std::to_string(rebuilt->encoding_id));
            // Takes the first source map with the same platform and encoding, should there be
            // several.
            FT_CharMap original = nullptr;
            for (FT_Int s = 0; s < source.Get()->num_charmaps; ++s) {
                FT_CharMap candidate = source.Get()->charmaps[s];
                if (candidate->platform_id == rebuilt->platform_id &&
                    candidate->encoding_id == rebuilt->encoding_id && !original)
                    original = candidate;
            }
            ASSERT_NE(original, nullptr);
            // The source list is filtered by the kept glyphs, the rebuilt one is not. A code that
            // still leads to a dropped glyph therefore shows up as an extra entry and fails the
            // comparison.
            const auto expected = FSubsetterTTCodes(source.Get(), original, &subsetter);
            // Two empty lists would compare equal and prove nothing; a map with no kept code
            // should not have been written at all.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(FSubsetterTTCodes(subset.Get(), rebuilt, nullptr), expected);
        }
    }
}
