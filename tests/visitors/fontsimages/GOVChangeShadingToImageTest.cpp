// Converting shadings to images runs as an action list over files pikepdf wrote
// (tests/visitors/fontsimages/make_render_fixtures.py). pdfimages lists the images made, their
// sizes and soft masks; pikepdf shows that no sh operator stayed; pdftoppm and mutool draw render
// the output like the input at the fix's resolution (at most 1 % of the pixels off by more than
// 24 of 255); every output passes qpdf --check.
#include "visitors/fontsimages/GOVChangeShadingToImage.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrAreaID.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace govchangeshadingtoimagetest {

using renderfixtest::ImageRows;
using renderfixtest::Operators;
using renderfixtest::Pixels;
using renderfixtest::PixelsOff;
using renderfixtest::Set;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVChangeShadingToImageTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeShadingToImageTest> {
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
        // The areas the instances name (none for an instance named otherwise).
        std::vector<GRectBase<double>> areas;
        std::string output;
    };

    Outcome Run(const std::string& file, const GOVisitorBase& action, const std::string& tag) {
        Outcome outcome;
        outcome.output = RunAndSave(
            file, {&action}, tag, [&](runlistfixture::Entries& entries, GODocument& document) {
                if (auto* fix = EntryOf<GOVChangeShadingToImage>(entries)) {
                    outcome.instances = Instances(document, fix->GetRecordConfiguration());
                    for (const GrRecord* record :
                         RecordsOf(document, fix->GetRecordConfiguration()))
                        for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                            if (const auto* area = dynamic_cast<const GrAreaID*>(id))
                                for (int32_t i = 0; i < area->GetRects().GetCount(); ++i)
                                    outcome.areas.push_back(area->GetRects()[i]);
                }
            });
        return outcome;
    }

    bool mStarted = false;
};

TEST_F(GOVChangeShadingToImageTest, ShadingObjectsBecomeImagesThatRenderAlike) {
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* name;
        const char* file;
        int instances;
        // pdfimages rows: type, width, height, components, encoding.
        Rows images;
        bool shadingLeft;
        // The area of the instance on the page, when it names one.
        std::vector<GRectBase<double>> areas;
    } cases[] = {
        // The band between x 20 and 120 cut by the MediaBox: 200 x 144 pixels at 144 ppi; the
        // instance names that area.
        {"on the page",
         "shade-page.pdf",
         1,
         {{"image", "200", "144", "3", "image"}, {"smask", "200", "144", "1", "image"}},
         false,
         {GRectBase<double>(20, 0, 120, 72)}},
        // 200 x 100 units of the form, placed at half size: 200 x 100 pixels at 144 ppi.
        {"in a form",
         "shade-form.pdf",
         1,
         {{"image", "200", "100", "3", "image"}, {"smask", "200", "100", "1", "image"}},
         false,
         {GRectBase<double>(0, 0, 100, 50)}},
        // Nothing inside the container: no image, the shading goes, the instance stays.
        {"outside its container", "shade-outside.pdf", 1, {}, false, {}},
        {"Lab stays", "shade-lab.pdf", 0, {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeShadingToImage fix(144, kGOVImageCompressionFlate, 95);
        const Outcome outcome = Run(c.file, fix, c.name);
        EXPECT_EQ(outcome.instances, c.instances);
        EXPECT_EQ(ImageRows(outcome.output), c.images);
        ASSERT_EQ(outcome.areas.size(), c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i)
            EXPECT_TRUE(outcome.areas[i].IsNearlyEqual(c.areas[i]))
                << outcome.areas[i].mX0 << " " << outcome.areas[i].mY0 << " "
                << outcome.areas[i].mX1 << " " << outcome.areas[i].mY1;
        const std::string operators = Operators(outcome.output);
        EXPECT_EQ(operators.find("sh") != std::string::npos, c.shadingLeft) << operators;
        for (const char* tool : {"pdftoppm", "mutool"}) {
            SCOPED_TRACE(tool);
            EXPECT_LE(
                PixelsOff(Pixels(Fixture(c.file), tool, 144), Pixels(outcome.output, tool, 144), 3),
                0.01);
        }
    }
}

// The first page's patterns as pikepdf reads them, sorted: "shading" for a shading pattern, for
// a tiling pattern "opaque" or "masked" by whether the image it paints has a soft mask.
std::string Patterns(const std::string& file) {
    return renderfixtest::Shell(
        std::string(pikepdffixtures::kPython) +
        " -c 'import pikepdf, sys\n"
        "pdf = pikepdf.open(sys.argv[1])\n"
        "patterns = pdf.pages[0].Resources.get(\"/Pattern\", {})\n"
        "def kind(p):\n"
        "    if int(p.PatternType) == 2:\n"
        "        return \"shading\"\n"
        "    xobjects = p.Resources.XObject\n"
        "    images = [xobjects[n] for n in xobjects.keys() if xobjects[n].Subtype == \"/Image\"]\n"
        "    return \"masked\" if \"/SMask\" in images[0] else \"opaque\"\n"
        "print(\" \".join(sorted(kind(patterns[k]) for k in patterns.keys())))' '" +
        file + "'");
}

// Shading-pattern colours become coloured tiling patterns of one image (opaque for a shading
// with /Background, else with a soft mask): a fill and a stroke of one path give two patterns
// and one instance; a stencil mask's colour one. pdfimages does not list images in patterns:
// pikepdf reads them.
TEST_F(GOVChangeShadingToImageTest, ShadingPatternColoursBecomeImageTilings) {
    const struct {
        const char* name;
        const char* file;
        const char* patterns;
    } cases[] = {
        {"fill and stroke", "pattern-path.pdf", "masked opaque\n"},
        {"stencil mask", "pattern-mask.pdf", "masked\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeShadingToImage fix(144, kGOVImageCompressionFlate, 95);
        const Outcome outcome = Run(c.file, fix, c.name);
        EXPECT_EQ(outcome.instances, 1);
        EXPECT_EQ(Patterns(outcome.output), c.patterns);
        for (const char* tool : {"pdftoppm", "mutool"}) {
            SCOPED_TRACE(tool);
            EXPECT_LE(
                PixelsOff(Pixels(Fixture(c.file), tool, 144), Pixels(outcome.output, tool, 144), 3),
                0.01);
        }
    }
}

// Each compression type gives its filter; the soft mask is always Flate.
TEST_F(GOVChangeShadingToImageTest, CompressionTypesGiveTheirFilters) {
    const struct {
        GOVImageCompressionType type;
        const char* encoding;
    } cases[] = {
        {kGOVImageCompressionDCT, "jpeg"},
        {kGOVImageCompressionFlate, "image"},
        {kGOVImageCompressionNone, "image"},
        {kGOVImageCompressionJPX, "jpx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        GOVChangeShadingToImage fix(300, 0, 95);
        Set<GOVImageCompressionType>(fix, "CompressionType", c.type);
        Set<int32_t>(fix, "RenderResolutionPPI", 36);
        fix.LoadSettings();
        const Outcome outcome = Run("shade-page.pdf", fix, std::string("type-") + c.encoding);
        const std::vector<std::vector<std::string>> rows = ImageRows(outcome.output);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"image", "50", "36", "3", c.encoding}));
        EXPECT_EQ(rows[1], (std::vector<std::string>{"smask", "50", "36", "1", "image"}));
    }
}

// Three longs without a version list; an absent tag reads as 0.
TEST(GOVChangeShadingToImageRecordTest, StoresThreeLongsWithoutVersions) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    GOVChangeShadingToImage fix(150, kGOVImageCompressionJPX, 60);
    recordfile::RecordDocument doc;
    fix.WriteSettings(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("shading.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    EXPECT_EQ(entries,
              (std::map<std::string, std::string>{{"/0", "150"}, {"/1", "3"}, {"/2", "60"}}));
    GOVChangeShadingToImage read(300, 0, 95);
    EXPECT_TRUE(read.ReadSettings(GOTaggedRecord(reopened, false, false)));
    EXPECT_EQ(read.GetResolution(), 150);
    EXPECT_EQ(read.GetCompressionType(), 3);
    EXPECT_EQ(read.GetCompressionQuality(), 60);

    recordfile::RecordDocument other;
    const GOTaggedRecord partial(other.Record(), false, false);
    partial.WriteLong(0, 200);
    GOVChangeShadingToImage again(300, 2, 95);
    EXPECT_TRUE(again.ReadSettings(partial));
    EXPECT_EQ(again.GetResolution(), 200);
    EXPECT_EQ(again.GetCompressionType(), 0);
    EXPECT_EQ(again.GetCompressionQuality(), 0);
}

} // namespace govchangeshadingtoimagetest
