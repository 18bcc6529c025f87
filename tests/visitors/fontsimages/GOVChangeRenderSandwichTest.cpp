// Rasterising page content while keeping the text runs as an action list over files pikepdf
// wrote (tests/visitors/fontsimages/make_sandwich_fixtures.py). pdfimages lists the images made
// and their soft masks; pikepdf shows that the text stays live between them in its former
// order; pdftotext reads the same text before and after; mutool draw and pdftoppm render the
// output like the input at the fix's resolution (at most 1 % of the pixels off by more than 24
// of 255; poppler may place an image drawn at one pixel per device pixel one pixel aside); every
// output passes qpdf --check. The stored record is read back by qpdf.
#include "visitors/fontsimages/GOVChangeRenderSandwich.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govchangerendersandwichtest {

using renderfixtest::ImageRows;
using renderfixtest::Operators;
using renderfixtest::Pixels;
using renderfixtest::PixelsOff;
using renderfixtest::Set;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

// The painting operators of pikepdf's list, in order; a text shown by Tj or TJ is "text".
std::string PaintingOf(const std::string& operators) {
    std::istringstream words(operators);
    std::string word;
    std::string kept;
    for (bool annots = false; words >> word;) {
        annots = annots || word == "|";
        if (word == "Tj" || word == "TJ")
            word = "text";
        if (annots || word == "f" || word == "S" || word == "Do" || word == "text")
            kept += (kept.empty() ? "" : " ") + word;
    }
    return kept;
}

// Pixels off as PixelsOff counts them, forgiving a pixel that matches its left or right
// neighbour in the other rendering (RGB, width pixels a row).
double PixelsOffAside(const std::string& first, const std::string& second, int width) {
    if (first.empty() || first.size() != second.size() || width <= 0)
        return 1.0;
    const size_t pixels = first.size() / 3;
    auto differs = [&](size_t at, size_t other) {
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(int(uint8_t(first[3 * at + channel])) -
                         int(uint8_t(second[3 * other + channel]))) > 24)
                return true;
        return false;
    };
    size_t off = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const size_t x = i % size_t(width);
        if (differs(i, i) && (x == 0 || differs(i, i - 1)) &&
            (x + 1 == size_t(width) || differs(i, i + 1)))
            ++off;
    }
    return double(off) / double(pixels);
}

class GOVChangeRenderSandwichTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeRenderSandwichTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdfimages", "pdftotext", "mutool",
                       pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_sandwich_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    struct Outcome {
        int instances = 0;
        std::string output;
    };

    Outcome Run(const std::string& file, const GOVisitorBase& action, const std::string& tag) {
        Outcome outcome;
        outcome.output = RunAndSave(
            file, {&action}, tag, [&](runlistfixture::Entries& entries, GODocument& document) {
                if (auto* fix = EntryOf<GOVChangeRenderSandwich>(entries))
                    outcome.instances = Instances(document, fix->GetRecordConfiguration());
            });
        return outcome;
    }

    bool mStarted = false;
};

TEST_F(GOVChangeRenderSandwichTest, RunsBecomeImagesAndTheTextStaysLive) {
    const struct {
        const char* name;
        const char* file;
        bool keepLineArt;
        int instances;
        // pdfimages -list rows of the output: type, width and height (300 ppi, both edges of a
        // run's box snapped outwards to whole pixels of 0.24 pt).
        std::vector<std::vector<std::string>> sizes;
        const char* painting;
    } cases[] = {
        {"only text", "sandwich-text.pdf", false, 0, {}, "text | annots 0"},
        {"objects apart from the text form one run",
         "sandwich-apart.pdf",
         false,
         1,
         {{"image", "572", "255"}, {"smask", "572", "255"}},
         "Do text | annots 0"},
        {"line art kept", "sandwich-apart.pdf", true, 0, {}, "f text S | annots 0"},
        {"an image over the text lands above it",
         "sandwich-stack.pdf",
         false,
         1,
         {{"image", "251", "209"},
          {"smask", "251", "209"},
          {"image", "167", "167"},
          {"smask", "167", "167"}},
         "Do text Do | annots 0"},
        {"a group form is rendered whole and goes",
         "sandwich-group.pdf",
         false,
         1,
         {{"image", "109", "193"}, {"smask", "109", "193"}},
         "Do text | annots 0"},
        {"a blend mode over the text stays live",
         "sandwich-multiply.pdf",
         false,
         0,
         {},
         "text f | annots 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRenderSandwich fix;
        Set<GOVImageCompressionType>(fix, "CompressionType", kGOVImageCompressionFlate);
        Set<bool>(fix, "KeepLineArt", c.keepLineArt);
        fix.LoadSettings();
        const Outcome outcome = Run(c.file, fix, c.name);
        EXPECT_EQ(outcome.instances, c.instances);
        std::vector<std::vector<std::string>> sizes;
        for (const std::vector<std::string>& row : ImageRows(outcome.output))
            sizes.push_back({row[0], row[1], row[2]});
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(PaintingOf(Operators(outcome.output)), c.painting);
        EXPECT_EQ(Shell("pdftotext '" + outcome.output + "' -"),
                  Shell("pdftotext '" + Fixture(c.file) + "' -"));
        EXPECT_LE(PixelsOff(Pixels(Fixture(c.file), "mutool", 300),
                            Pixels(outcome.output, "mutool", 300), 3),
                  0.01);
        EXPECT_LE(PixelsOffAside(Pixels(Fixture(c.file), "pdftoppm", 300),
                                 Pixels(outcome.output, "pdftoppm", 300), 600),
                  0.01);
    }
}

// The stored version is the lowest that holds the settings; qpdf reads the stored tags.
TEST(GOVChangeRenderSandwichRecordTest, StoresTheLowestVersionThatHoldsTheSettings) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    const struct {
        const char* name;
        GOVImageCompressionType compression;
        int32_t outputSpace;
        bool removeOverprint;
        bool antiAliasing;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"defaults",
         kGOVImageCompressionDCT,
         3,
         true,
         true,
         {{"/100005", "R [1]"}, {"/1", "300"}, {"/4", "false"}, {"/5", ""}}},
        {"jpeg 2000", kGOVImageCompressionJPX, 3, true, true, {{"/100005", "R [2]"}, {"/2", "3"}}},
        {"cmyk",
         kGOVImageCompressionDCT,
         4,
         true,
         true,
         {{"/100005", "R [3]"}, {"/5", "true"}, {"/7", "4"}, {"/8", ""}}},
        {"overprint kept",
         kGOVImageCompressionDCT,
         3,
         false,
         true,
         {{"/100005", "R [3]"}, {"/5", "false"}}},
        {"gray", kGOVImageCompressionDCT, 2, true, true, {{"/100005", "R [4]"}, {"/7", "2"}}},
        {"no anti-aliasing",
         kGOVImageCompressionDCT,
         2,
         true,
         false,
         {{"/100005", "R [5]"}, {"/8", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRenderSandwich fix;
        Set<GOVImageCompressionType>(fix, "CompressionType", c.compression);
        Set<int32_t>(fix, "OutputSpace", c.outputSpace);
        Set<bool>(fix, "RemoveOverprint", c.removeOverprint);
        Set<bool>(fix, "UseAntiAliasing", c.antiAliasing);
        fix.LoadSettings();
        recordfile::RecordDocument doc;
        fix.WriteHeader(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        const GADict reopened = doc.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        std::map<std::string, std::string> own;
        for (const auto& entry : c.expected)
            own[entry.first] = entries.count(entry.first) ? entries[entry.first] : "";
        EXPECT_EQ(own, c.expected);
        GOVChangeRenderSandwich read;
        EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
        EXPECT_EQ(read.GetCompressionType(), c.compression);
        EXPECT_EQ(read.GetOutputSpace(), c.outputSpace);
        EXPECT_EQ(read.GetRemoveOverprint(), c.removeOverprint);
        EXPECT_EQ(read.GetAntiAliasing(), c.antiAliasing ? 1 : 0);
    }
}

// Settings of another value kind: the output space loads as RGB, anti-aliasing as on, the
// others keep their values.
TEST(GOVChangeRenderSandwichRecordTest, SettingsOfAnotherKind) {
    GOVChangeRenderSandwich fix;
    EXPECT_EQ(fix.GetID(), 4761);
    Set<int32_t>(fix, "OutputSpace", 4);
    Set<bool>(fix, "UseAntiAliasing", false);
    Set<bool>(fix, "RenderPPI", true);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetOutputSpace(), 4);
    EXPECT_EQ(fix.GetAntiAliasing(), 0);
    EXPECT_EQ(fix.GetResolution(), 300);
    Set<bool>(fix, "OutputSpace", true);
    Set<int32_t>(fix, "UseAntiAliasing", 0);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetOutputSpace(), 3);
    EXPECT_EQ(fix.GetAntiAliasing(), 1);
}

} // namespace govchangerendersandwichtest
