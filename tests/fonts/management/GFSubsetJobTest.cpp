/*
 * Takes subset jobs through their life: construction with a font and a name, adding texts, and
 * fetching the result. A problem found at construction stays in the job's own report and comes
 * back for each text that is added. Fetching the result closes the job to further text. Finished
 * subsets are opened again with FreeType to compare their format with the kind that the job
 * reports.
 */
#include "fonts/management/GFSubsetJob.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GInStream.h"
#include "fonts/formats/GFFace.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/formats/SubsetSupport.h"
#include "tests/fonts/formats/TTSubsetSupport.h"

#include <gtest/gtest.h>

#include FT_FONT_FORMATS_H

#include <cstring>
#include <string>
#include <vector>

using ttsubsettest::FaceOf;

namespace {

// Joins the messages with a separator, so comparing with one message also proves that there is no
// second one. An empty result means no messages.
std::string FSubsetJobTexts(const GTable<GLocalizedMessage>& messages) {
    std::string text;
    for (int32_t k = 0; k < messages.GetCount(); ++k)
        text += (text.empty() ? "" : " | ") + fonttest::Utf8(messages[k].GetText());
    return text;
}

// A Type 1 program as font management will hold it: the loader does not open Type 1 yet.
class Type1Imp : public GFFontImp {
public:
    explicit Type1Imp(GFFace&& face) : GFFontImp(std::move(face)) {}
    // Together with IsKindOf this makes the font answer as Type 1 whichever way its kind is asked;
    // questions about other kinds go on to the base class.
    GName GetKind() const override { return GFKinds::FontType1(); }
    bool IsKindOf(const GName& kind) const override {
        return kind == GFKinds::FontType1() || GFFontImp::IsKindOf(kind);
    }
};

// A plain font of no kind that has a subsetter.
class PlainImp : public GFFontImp {
public:
    // Overrides no kind, so the same Type 1 file that can be subset through Type1Imp is turned
    // down through this class.
    explicit PlainImp(GFFace&& face) : GFFontImp(std::move(face)) {}
};

// The library is created on first use and kept until the program ends, so it outlasts the fonts
// that the tests hold in local variables.
FT_Library TestLibrary() {
    static subsettest::FreeType library;
    return library.Get();
}

template <class Imp>
GFFont OpenWith(const char* path) {
    FT_Face face = nullptr;
    // Any FreeType error gives an empty font, so callers have to check for one.
    if (FT_New_Face(TestLibrary(), path, 0, &face) != 0)
        return GFFont();
    return GFFont(new Imp(GFFace(face, nullptr)));
}

constexpr const char* kURWType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
constexpr const char* kURWOpenType = "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf";

GSharedObject<ttsubsettest::IdentityGlyphs> Glyphs(const GFFont& font) {
    GSharedObject<ttsubsettest::IdentityGlyphs> encoding(new ttsubsettest::IdentityGlyphs);
    // For an empty font the encoding is left without one, which is how the "font not found" case
    // is made.
    if (!font.IsEmpty())
        encoding->SetFont(font);
    return encoding;
}

// Six capital letters and "+" before the base name.
bool IsTagged(const std::string& name) {
    // The length is tested first so that index 6 is valid. The shortest name accepted is the seven
    // characters of a bare tag such as "ABCDEF+".
    if (name.size() < 7 || name[6] != '+')
        return false;
    for (size_t k = 0; k < 6; ++k) {
        if (name[k] < 'A' || name[k] > 'Z')
            return false;
    }
    return true;
}

// Returns only the name and drops the stream. Fetching the result completes the job, so texts have
// to be added before this is called.
std::string FSubsetJobNameOf(GFSubsetJob& job) {
    std::unique_ptr<GInStream> out;
    GBuffer name;
    GName kind;
    job.GetResult(out, name, kind);
    return GBuffer::ToStdString(name);
}

} // namespace

TEST(GFSubsetJobTest, SetUpProblemsFailEveryTextAndLeaveNoResult) {
    const struct {
        const char* name;
        GFFont font;
        const char* errors;
    } cases[] = {
        {"no font", GFFont(), "invalid font"},
        {"fsType forbids subsetting", FaceOf(ttsubsettest::Fixture("nosubset.ttf")),
         "license does not allow subsetting"},
        {"a font kind without subsetter", OpenWith<PlainImp>(kURWType1), "unsupported font type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Construction must not fail on a bad font; the problem is only recorded in the report.
        GFSubsetJob job(c.font, GBuffer("Font"), false, nullptr);
        EXPECT_EQ(FSubsetJobTexts(job.GetReport().GetErrors()), c.errors);
        // With no font the encoding has none either, yet the expected error stays "invalid font"
        // and not "font not found": the setup problem takes precedence over checks of the text.
        GSharedObject<ttsubsettest::IdentityGlyphs> encoding = Glyphs(c.font);
        // The second round has a fresh report and shows that the setup error is repeated, not
        // given once.
        for (int round = 0; round < 2; ++round) {
            GFReport report;
            EXPECT_FALSE(job.AddText(ttsubsettest::TwoByteCodes({1, 2}), *encoding, &report));
            EXPECT_EQ(FSubsetJobTexts(report.GetErrors()), c.errors);
        }
        // Not even glyph 0 may count as used after a failed setup.
        EXPECT_FALSE(job.IsGlyphUsed(0));
        std::unique_ptr<GInStream> out;
        // Filled beforehand to show that GetResult clears the name when there is no result.
        GBuffer name("stale");
        GName kind;
        job.GetResult(out, name, kind);
        EXPECT_FALSE(out);
        EXPECT_EQ(name.Length(), 0);
    }
}

TEST(GFSubsetJobTest, SubsetPrefixesAreStrippedFromTheName) {
    const GFFont font = FaceOf(fonttest::kDejaVuSans);
    // A prefix is removed only while something follows it. "ABCDEF+GHIJKL+DejaVu" loses both
    // prefixes, but "ABCDEF+GHIJKL+" loses only the first, since nothing would remain after the
    // second. An empty name is replaced by the font's own.
    const struct {
        const char* given;
        const char* base;
    } cases[] = {
        {"ABCDEF+DejaVu", "DejaVu"},
        {"ABCDEF+GHIJKL+DejaVu", "DejaVu"},
        {"ABCDEF+", "ABCDEF+"},
        {"ABCDEF+GHIJKL+", "GHIJKL+"},
        {"ABcDEF+DejaVu", "ABcDEF+DejaVu"},
        {"ABCDE1+DejaVu", "ABCDE1+DejaVu"},
        {"ABCDEF-DejaVu", "ABCDEF-DejaVu"},
        {"", "DejaVuSans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        GFSubsetJob job(font, GBuffer(c.given), false, nullptr);
        EXPECT_FALSE(job.GetReport().HasErrors());
        EXPECT_EQ(GBuffer::ToStdString(job.GetFontName()), c.base);
        const std::string name = FSubsetJobNameOf(job);
        EXPECT_TRUE(IsTagged(name)) << name;
        // The first seven characters are the new tag and its plus sign. For the given name
        // "ABCDEF+" the rest is again "ABCDEF+", because it was kept as the base name.
        EXPECT_EQ(name.substr(7), c.base);
    }
}

TEST(GFSubsetJobTest, TextsMustComeThroughTheJobsOwnFontBeforeTheResult) {
    const GFFont font = FaceOf(fonttest::kDejaVuSans);
    const GFFont other = FaceOf(fonttest::kDejaVuSerif);
    GFSubsetJob job(font, GBuffer("DejaVuSans"), false, nullptr);
    GSharedObject<ttsubsettest::IdentityGlyphs> own = Glyphs(font);
    GSharedObject<ttsubsettest::IdentityGlyphs> foreign = Glyphs(other);
    GSharedObject<ttsubsettest::IdentityGlyphs> fontless = Glyphs(GFFont());
    // The same report serves all calls, and each comparison expects only the latest outcome.
    // AddText therefore has to clear earlier errors, also when it succeeds.
    GFReport report;
    EXPECT_FALSE(job.AddText(ttsubsettest::TwoByteCodes({40}), *fontless, &report));
    EXPECT_EQ(FSubsetJobTexts(report.GetErrors()), "font not found");
    EXPECT_FALSE(job.AddText(ttsubsettest::TwoByteCodes({41}), *foreign, &report));
    EXPECT_EQ(FSubsetJobTexts(report.GetErrors()), "textrun font does not match original font");
    // Refused texts must not leave their glyphs marked, or they would end up in the subset.
    EXPECT_FALSE(job.IsGlyphUsed(40));
    EXPECT_FALSE(job.IsGlyphUsed(41));
    EXPECT_TRUE(job.AddText(ttsubsettest::TwoByteCodes({42}), *own, &report));
    EXPECT_EQ(FSubsetJobTexts(report.GetErrors()), "");
    EXPECT_TRUE(job.IsGlyphUsed(42));

    std::unique_ptr<GInStream> first;
    std::unique_ptr<GInStream> second;
    GBuffer firstName;
    GBuffer secondName;
    GName kind;
    job.GetResult(first, firstName, kind);
    // Fetching twice is allowed: each call hands out its own stream, while the name with its tag
    // stays the same.
    job.GetResult(second, secondName, kind);
    EXPECT_EQ(kind, GFKinds::FontTrueType());
    EXPECT_EQ(GBuffer::ToStdString(firstName), GBuffer::ToStdString(secondName));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    GBuffer part;
    // Moves only the first stream on, by up to 1000 bytes, before the full sizes of both are
    // compared.
    first->Read(part, 1000);
    EXPECT_EQ(subsettest::AllBytes(*second).size(), subsettest::AllBytes(*first).size());

    // This font and encoding were accepted before, so the refusal can only come from the result
    // having been fetched.
    EXPECT_FALSE(job.AddText(ttsubsettest::TwoByteCodes({43}), *own, &report));
    EXPECT_EQ(FSubsetJobTexts(report.GetErrors()),
              "subset data added after subsetting was completed");
}

TEST(GFSubsetJobTest, EveryFontKindGivesASubsetThatOpensAsItsKind) {
    const struct {
        const char* name;
        GFFont font;
        const char* kind;
        const char* format;
        // False for the CFF rows: even from an OpenType file or a collection, the subset is a bare
        // CFF program without the sfnt wrapper.
        bool sfnt;
    } cases[] = {
        {"TrueType", FaceOf(fonttest::kDejaVuSans), "FontTrueType", "TrueType", true},
        {"OpenType CFF", FaceOf(kURWOpenType), "FontCFF", "CFF", false},
        {"Type 1", OpenWith<Type1Imp>(kURWType1), "FontCFF", "CFF", false},
        {"CJK collection member", FaceOf(fonttest::kNotoCJK), "FontCFF", "CFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.font.IsEmpty());
        GBuffer postScript;
        c.font.GetPostScriptName(postScript);
        // The empty name makes the job fall back on the font's PostScript name, which is compared
        // with the part after the tag below.
        GFSubsetJob job(c.font, GBuffer(), true, nullptr);
        ASSERT_FALSE(job.GetReport().HasErrors()) << FSubsetJobTexts(job.GetReport().GetErrors());
        GSharedObject<ttsubsettest::IdentityGlyphs> encoding = Glyphs(c.font);
        const std::vector<int32_t> glyphs = subsettest::SpreadGlyphs(c.font.GetGlyphCount(), 20);
        GFReport report;
        ASSERT_TRUE(job.AddText(ttsubsettest::TwoByteCodes(glyphs), *encoding, &report))
            << FSubsetJobTexts(report.GetErrors());
        std::unique_ptr<GInStream> out;
        GBuffer name;
        GName kind;
        job.GetResult(out, name, kind);
        EXPECT_EQ(GBuffer::ToStdString(kind.Text()), c.kind);
        const std::string subsetName = GBuffer::ToStdString(name);
        EXPECT_TRUE(IsTagged(subsetName)) << subsetName;
        EXPECT_EQ(subsetName.substr(7), GBuffer::ToStdString(postScript));
        ASSERT_TRUE(out);
        // Declared before the face so that it is destroyed after it; a FreeType face must not be
        // used once its library is gone.
        subsettest::FreeType freeType;
        subsettest::Face subset(freeType.Get(), subsettest::AllBytes(*out));
        ASSERT_NE(subset.Get(), nullptr);
        EXPECT_STREQ(FT_Get_Font_Format(subset.Get()), c.format);
        EXPECT_EQ(FT_IS_SFNT(subset.Get()) != 0, c.sfnt);
        for (const int32_t glyph : glyphs)
            EXPECT_TRUE(job.IsGlyphUsed(glyph)) << glyph;
    }
}
