// Rasterising the selection runs as an action list over files pikepdf wrote
// (tests/visitors/fontsimages/make_rasterise_fixtures.py); a select step before the fix leaves
// the green paths unselected. pdfimages lists the images made with their DeviceGray soft masks
// and sizes; pikepdf shows which operators stayed and in which order; mutool draw renders the
// output like the input at the fix's resolution (at most 1 % of the pixels off by more than 24
// of 255), and so does pdftoppm, whose placement of an image drawn at one pixel per device pixel
// may be one pixel aside; every output passes qpdf --check.
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"

#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govchangerasteriseselectionpagetest {

using Fix = GOVChangeRasteriseSelection;
using renderfixtest::ImageRows;
using renderfixtest::Operators;
using renderfixtest::Pixels;
using renderfixtest::PixelsOff;
using renderfixtest::Set;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Everything but the paths filled with pure green.
bool NotGreen(const GOObject& object) {
    const auto* path = dynamic_cast<const GOPath*>(&object);
    if (path == nullptr || !path->IsFilled())
        return true;
    const GOColorValue* value = path->GetFillColor().GetValue();
    if (value == nullptr)
        return true;
    GTable<double> c;
    value->GetComponents(c);
    return !(c.GetCount() == 3 && c[0] == 0 && c[1] == 1 && c[2] == 0);
}

// The painting operators and the marked-content brackets of pikepdf's list, in order.
std::string Painting(const std::string& operators) {
    std::istringstream words(operators);
    std::string word;
    std::string kept;
    for (bool annots = false; words >> word;) {
        annots = annots || word == "|";
        if (word == "TJ")
            word = "Tj";
        if (annots || word == "f" || word == "S" || word == "B" || word == "Do" || word == "Tj" ||
            word == "BDC" || word == "EMC")
            kept += (kept.empty() ? "" : " ") + word;
    }
    return kept;
}

// The share of RGB pixels of the page (width pixels a row) differing by more than 24 in a channel
// from the pixel at the same place of the other rendering and from its left and right
// neighbours there: poppler draws an image of one pixel per device pixel up to one pixel aside.
double PixelsOffBesides(const std::string& first, const std::string& second, int width) {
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

class GOVChangeRasteriseSelectionPageTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeRasteriseSelectionPageTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdfimages", "mutool", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_rasterise_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    struct Outcome {
        int images = 0;
        // Instances by reason code.
        std::map<int, int> reasons;
        std::string output;
    };

    Outcome Run(const std::string& file, const Fix& fix, const std::string& tag) {
        Outcome outcome;
        GOVSelectObjects select(NotGreen);
        outcome.output = RunAndSave(
            file, {&select, &fix}, tag,
            [&](runlistfixture::Entries& entries, GODocument& document) {
                if (auto* ran = EntryOf<Fix>(entries)) {
                    outcome.images = Instances(document, ran->GetRecordConfiguration());
                    for (int code = 1; code <= 11; ++code)
                        if (const int count = Instances(document, ran->GetReasonRecord(code)))
                            outcome.reasons[code] = count;
                }
            });
        return outcome;
    }

    bool mStarted = false;
};

TEST_F(GOVChangeRasteriseSelectionPageTest, GroupsBecomeImagesWithSoftMasksThatRenderAlike) {
    const struct {
        const char* name;
        const char* file;
        // 1 a copy, 2 separate images, 4 blend to RGB, 8 a copy at the bottom.
        int32_t options;
        int images;
        std::map<int, int> reasons;
        // pdfimages -list rows of the output: type, width, height, components, encoding. At
        // 300 ppi a pixel is 0.24 pt, and both edges of a box snap outwards to whole pixels.
        std::vector<std::vector<std::string>> rows;
        // Operators of the output's page in order, as one text pikepdf gives.
        const char* operators;
    } cases[] = {
        {"two objects apart share one image",
         "raster-two.pdf",
         0,
         1,
         {},
         {{"image", "459", "184", "3", "image"}, {"smask", "459", "184", "1", "image"}},
         "Do | annots 0"},
        {"an unselected object between blocks the group",
         "raster-blocked.pdf",
         0,
         2,
         {},
         {{"image", "209", "168", "3", "image"},
          {"smask", "209", "168", "1", "image"},
          {"image", "209", "168", "3", "image"},
          {"smask", "209", "168", "1", "image"}},
         "Do f Do | annots 0"},
        {"lab stays with reason 2",
         "raster-lab.pdf",
         0,
         1,
         {{2, 1}},
         {{"image", "167", "168", "3", "image"}, {"smask", "167", "168", "1", "image"}},
         "f Do | annots 0"},
        {"fill-only overprint stays with reason 3",
         "raster-overprint.pdf",
         0,
         1,
         {{3, 1}},
         {{"image", "167", "168", "3", "image"}, {"smask", "167", "168", "1", "image"}},
         "B Do | annots 0"},
        {"an unpainted path is removed with reason 9",
         "raster-invisible.pdf",
         0,
         0,
         {{9, 1}},
         {},
         "| annots 0"},
        {"a lone image stays with reason 8",
         "raster-image.pdf",
         0,
         0,
         {{8, 1}},
         {{"image", "4", "4", "3", "image"}},
         "Do | annots 0"},
        {"two overlapping images become one",
         "raster-images.pdf",
         0,
         1,
         {},
         {{"image", "292", "184", "3", "image"}, {"smask", "292", "184", "1", "image"}},
         "Do | annots 0"},
        {"a zero-width box gives one pixel",
         "raster-thin.pdf",
         0,
         1,
         {},
         {{"image", "1", "168", "3", "image"}, {"smask", "1", "168", "1", "image"}},
         "Do | annots 0"},
        {"optional content marks the image",
         "raster-layer.pdf",
         0,
         2,
         {},
         {{"image", "209", "168", "3", "image"},
          {"smask", "209", "168", "1", "image"},
          {"image", "167", "168", "3", "image"},
          {"smask", "167", "168", "1", "image"}},
         "BDC Do EMC Do | annots 0"},
        {"a copy goes on top of the objects",
         "raster-two.pdf",
         1,
         1,
         {},
         {{"image", "459", "184", "3", "image"}, {"smask", "459", "184", "1", "image"}},
         "f f Do | annots 0"},
        {"the objects of a form are drawn by one image inside it",
         "raster-form.pdf",
         0,
         1,
         {},
         {{"image", "459", "168", "3", "image"}, {"smask", "459", "168", "1", "image"}},
         "Do | annots 0"},
        {"separate images",
         "raster-two.pdf",
         2,
         2,
         {},
         {{"image", "209", "168", "3", "image"},
          {"smask", "209", "168", "1", "image"},
          {"image", "167", "167", "3", "image"},
          {"smask", "167", "167", "1", "image"}},
         "Do Do | annots 0"},
        {"a turned page",
         "raster-rotated.pdf",
         0,
         1,
         {},
         {{"image", "184", "459", "3", "image"}, {"smask", "184", "459", "1", "image"}},
         "Do | annots 0"},
        {"a copy at the bottom",
         "raster-two.pdf",
         8,
         1,
         {},
         {{"image", "459", "184", "3", "image"}, {"smask", "459", "184", "1", "image"}},
         "Do f f | annots 0"},
        {"overprint mode 1 over an unselected object stays with reason 4",
         "raster-opm.pdf",
         0,
         0,
         {{4, 1}},
         {},
         "f f | annots 0"},
        {"a coloured Type 3 glyph stays with reason 11",
         "raster-type3.pdf",
         0,
         0,
         {{11, 1}},
         {},
         "Tj | annots 0"},
        {"blended to RGB, a coloured Type 3 glyph is rasterised",
         "raster-type3.pdf",
         4,
         1,
         {},
         {{"image", "134", "134", "3", "image"}, {"smask", "134", "134", "1", "image"}},
         "Do | annots 0"},
        {"a blend mode over an unselected object stays with reason 5",
         "raster-multiply.pdf",
         0,
         0,
         {{5, 1}},
         {},
         "f f | annots 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fix fix;
        Set<int32_t>(fix, "Resolution", 300);
        Set<GOVImageCompressionType>(fix, "CompressionType", kGOVImageCompressionFlate);
        Set<bool>(fix, "IndexImages", false);
        Set<bool>(fix, "CreateCopy", (c.options & 9) != 0);
        Set<Fix::InsertCopyType>(fix, "InsertCopy",
                                 (c.options & 8) != 0 ? Fix::kInsertAtBottom : Fix::kInsertOnTop);
        Set<bool>(fix, "ForceIntoSeparateImages", (c.options & 2) != 0);
        Set<bool>(fix, "BlendTo", (c.options & 4) != 0);
        Set<Fix::BlendToType>(fix, "BlendToType", Fix::kBlendToRGB);
        fix.LoadSettings();
        const Outcome outcome = Run(c.file, fix, c.name);
        EXPECT_EQ(outcome.images, c.images);
        EXPECT_EQ(outcome.reasons, c.reasons);
        EXPECT_EQ(ImageRows(outcome.output), c.rows);
        EXPECT_EQ(Painting(Operators(outcome.output)), c.operators);
        // The renderers draw the output as they draw the input at the fix's resolution; the
        // 144 pt wide page is 600 pixels wide, 300 when turned.
        EXPECT_LE(PixelsOff(Pixels(Fixture(c.file), "mutool", 300),
                            Pixels(outcome.output, "mutool", 300), 3),
                  0.01);
        EXPECT_LE(PixelsOffBesides(Pixels(Fixture(c.file), "pdftoppm", 300),
                                   Pixels(outcome.output, "pdftoppm", 300),
                                   std::string(c.file) == "raster-rotated.pdf" ? 300 : 600),
                  0.01);
    }
}

} // namespace govchangerasteriseselectionpagetest
