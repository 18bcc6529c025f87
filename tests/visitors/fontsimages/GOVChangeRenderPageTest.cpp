// Replacing page content by a bitmap runs as an action list over files pikepdf wrote
// (tests/visitors/fontsimages/make_render_fixtures.py). pdfimages lists the one image made, its
// size, colour space and compression and no soft mask; pikepdf shows which operators and
// annotations stayed; pdftoppm and mutool draw render the output like the input at the fix's
// resolution (at most 1 % of the pixels off by more than 24 of 255); every output passes
// qpdf --check.
#include "visitors/fontsimages/GOVChangeRenderPage.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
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

namespace govchangerenderpagetest {

using renderfixtest::ImageRows;
using renderfixtest::Operators;
using renderfixtest::Pixels;
using renderfixtest::PixelsOff;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

using renderfixtest::Set;

class GOVChangeRenderPageTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeRenderPageTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdfimages", "mutool", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_render_fixtures.py"));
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
                if (auto* fix = EntryOf<GOVChangeRenderPage>(entries))
                    outcome.instances = Instances(document, fix->GetRecordConfiguration());
            });
        return outcome;
    }

    bool mStarted = false;
};

TEST_F(GOVChangeRenderPageTest, PageBecomesOneOpaqueImageThatRendersAlike) {
    const struct {
        const char* name;
        const char* file;
        int32_t ppi;
        int32_t outputSpace;
        GOVImageCompressionType compression;
        const char* width;
        const char* height;
        const char* components;
        const char* encoding;
        // Gray and CMYK images hold colours converted through the working profiles, which the
        // independent renderers do not use; their pixels are not compared.
        bool compared;
    } cases[] = {
        {"rgb flate", "render-page.pdf", 72, 3, kGOVImageCompressionFlate, "144", "72", "3",
         "image", true},
        {"rgb none 144 ppi", "render-page.pdf", 144, 3, kGOVImageCompressionNone, "288", "144", "3",
         "image", true},
        {"gray flate", "render-page.pdf", 72, 2, kGOVImageCompressionFlate, "144", "72", "1",
         "image", false},
        {"cmyk jpeg", "render-page.pdf", 72, 4, kGOVImageCompressionDCT, "144", "72", "4", "jpeg",
         false},
        {"output space 0 is cmyk", "render-page.pdf", 72, 0, kGOVImageCompressionJPX, "144", "72",
         "4", "jpx", false},
        {"rotated rgb", "render-rotated.pdf", 72, 3, kGOVImageCompressionFlate, "72", "144", "3",
         "image", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRenderPage fix;
        Set<int32_t>(fix, "RenderPPI", c.ppi);
        Set<int32_t>(fix, "OutputSpace", c.outputSpace);
        Set<GOVImageCompressionType>(fix, "CompressionType", c.compression);
        fix.LoadSettings();
        const Outcome outcome = Run(c.file, fix, c.name);
        EXPECT_EQ(outcome.instances, 1);
        const std::vector<std::vector<std::string>> rows = ImageRows(outcome.output);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0],
                  (std::vector<std::string>{"image", c.width, c.height, c.components, c.encoding}));
        if (!c.compared)
            continue;
        // mutool draws the placed image like the page; poppler's drawing of an image at one
        // pixel per pixel moves edges by a fraction of a pixel, so poppler judges the image's
        // own pixels (pdfimages) against its rendering of the page without annotations.
        EXPECT_LE(PixelsOff(Pixels(Fixture(c.file), "mutool", c.ppi),
                            Pixels(outcome.output, "mutool", c.ppi), 3),
                  0.01);
        EXPECT_LE(PixelsOff(Pixels(Fixture(c.file), "pdftoppm", c.ppi),
                            Pixels(outcome.output, "pdfimages", c.ppi), 3),
                  0.01);
    }
}

// The visible objects go; the content hidden by default and the annotation stay, the image is
// drawn last.
TEST_F(GOVChangeRenderPageTest, HiddenContentAndAnnotationsStayBelowTheImage) {
    GOVChangeRenderPage fix;
    Set<int32_t>(fix, "RenderPPI", 72);
    fix.LoadSettings();
    const Outcome outcome = Run("render-page.pdf", fix, "kept");
    const std::string operators = Operators(outcome.output);
    EXPECT_NE(operators.find("BDC rg re f EMC"), std::string::npos) << operators;
    EXPECT_EQ(operators.find(" re ", operators.find("EMC")), std::string::npos) << operators;
    EXPECT_NE(operators.find("Do", operators.find("EMC")), std::string::npos) << operators;
    EXPECT_EQ(operators.find("S "), std::string::npos) << operators;
    EXPECT_NE(operators.find("| annots 1"), std::string::npos) << operators;
}

// The stored version is the lowest that holds the settings; qpdf reads the stored tags.
TEST(GOVChangeRenderPageRecordTest, StoresTheLowestVersionThatHoldsTheSettings) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    const struct {
        const char* name;
        int32_t quality;
        bool antiAliasing;
        int32_t outputSpace;
        bool overprint;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"version 1", 95, true, 4, true, {{"/100005", "R [1]"}, {"/1", "600"}, {"/2", ""}}},
        {"new visitor, quality 100",
         100,
         true,
         4,
         true,
         {{"/100005", "R [2]"}, {"/2", "0"}, {"/3", "100"}, {"/4", ""}}},
        {"overprint off",
         95,
         true,
         4,
         false,
         {{"/100005", "R [3]"}, {"/4", "false"}, {"/6", "4"}, {"/7", ""}}},
        {"rgb", 95, true, 3, true, {{"/100005", "R [3]"}, {"/6", "3"}, {"/7", ""}}},
        {"gray", 95, true, 2, true, {{"/100005", "R [4]"}, {"/6", "2"}, {"/7", ""}}},
        {"no anti-aliasing",
         95,
         false,
         2,
         true,
         {{"/100005", "R [5]"}, {"/1", "600"}, {"/6", "2"}, {"/7", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRenderPage fix;
        Set<int32_t>(fix, "CompressionQuality", c.quality);
        Set<bool>(fix, "UseAntiAliasing", c.antiAliasing);
        Set<int32_t>(fix, "OutputSpace", c.outputSpace);
        Set<bool>(fix, "ApplyOverprint", c.overprint);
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
        GOVChangeRenderPage read;
        EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
        EXPECT_EQ(read.GetCompressionQuality(), c.quality);
        EXPECT_EQ(read.GetAntiAliasing(), c.antiAliasing ? 1 : 0);
        EXPECT_EQ(read.GetOutputSpace(), c.outputSpace);
        EXPECT_EQ(read.GetApplyOverprint(), c.overprint);
    }
}

// A version-1 record reads the resolution only and keeps quality 95; a version-3 record
// without tag 6 reads output space 0 (an absent tag reads as 0), which renders in CMYK.
TEST(GOVChangeRenderPageRecordTest, OldRecordsKeepTheReadingDefaults) {
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(1, 150);
    record.WriteLong(3, 20);
    GOVChangeRenderPage read;
    EXPECT_EQ(read.GetCompressionQuality(), 100);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetResolution(), 150);
    EXPECT_EQ(read.GetCompressionQuality(), 95);
    EXPECT_EQ(read.GetOutputSpace(), 4);

    recordfile::RecordDocument other;
    const GOTaggedRecord three(other.Record(), false, false);
    three.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    GOVChangeRenderPage again;
    EXPECT_TRUE(again.ReadSettings(three));
    EXPECT_FALSE(again.GetApplyOverprint());
    EXPECT_EQ(again.GetResolution(), 0);
}

} // namespace govchangerenderpagetest
