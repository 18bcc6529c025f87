// The rendered page's last pixels repeated into the band around a contour: the region sizes and
// the pixel limit, and runs of the add visitor as an action list over pages pikepdf wrote, with
// a test hook that repeats each row's (else each column's) outermost artwork pixels outward.
// Renders are compared with pdftoppm against a page pikepdf drew with the band filled, and the
// images the run placed are read back with pdfimages.
#include "visitors/bleed/RenderExtendedBleedImages.h"

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/bleed/GOVAddBleedAroundContour.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVComputerVisionImage.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace renderextendedbleedimagestest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using C = GOVAddBleedAroundContour;

const double kMM = 2.834645669291339;
const double kInf = std::numeric_limits<double>::infinity();

TEST(ExtendedBleedRegionTest, RegionsUpToTheLimitAreRendered) {
    // 72 ppi: one point a pixel. A box of 720 points renders 722 pixels.
    int32_t width = 0;
    int32_t height = 0;
    const GRectBase<double> region = ExtendedBleedRegion(GRectBase<double>(10, 20, 730, 740), 1);
    EXPECT_EQ(region.mX0, 9);
    EXPECT_EQ(region.mY1, 741);
    ASSERT_TRUE(ExtendedBleedPixelSize(region, 1, width, height));
    EXPECT_EQ(width, 722);
    EXPECT_EQ(height, 722);

    struct Case {
        const char* name;
        GRectBase<double> region;
        double pixel;
        bool rendered;
        int32_t width, height;
    } cases[] = {
        {"exactly the limit", {0, 0, 10000, 10000}, 1, true, 10000, 10000},
        {"one column more", {0, 0, 10001, 10000}, 1, false, 0, 0},
        {"half-pixel rest dropped", {0, 0, 5000.9, 4000.5}, 0.5, true, 10001, 8001},
        {"300 ppi on a large page", {0, 0, 3000, 3000}, 0.24, false, 0, 0},
        {"infinite edge", {0, 0, kInf, 100}, 1, false, 0, 0},
        {"not a number", {0, 0, std::nan(""), 100}, 1, false, 0, 0},
        {"no pixel size", {0, 0, 100, 100}, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtendedBleedPixelSize(c.region, c.pixel, width, height), c.rendered);
        if (c.rendered) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

// An engine image that gives its samples in its own model.
class SampleImage : public GOVComputerVisionImage {
public:
    SampleImage(int32_t width, int32_t height, int32_t components, GBuffer samples)
        : mWidth(width), mHeight(height), mComponents(components), mSamples(std::move(samples)) {}
    void Prepare() override {}
    void Encode(GBuffer&) const override {}
    bool GetSamples(int32_t& width, int32_t& height, int32_t& components,
                    GBuffer& out) const override {
        width = mWidth;
        height = mHeight;
        components = mComponents;
        out = mSamples;
        return true;
    }

private:
    int32_t mWidth;
    int32_t mHeight;
    int32_t mComponents;
    GBuffer mSamples;
};

// What the hook was handed.
struct Call {
    int32_t model = -1;
    int32_t channels = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margin = 0;
    double tolerance = 0;
    bool contours = false;
};

// Repeats the last pixels of the artwork outward: in each row that holds artwork, the row's
// outermost artwork pixels to its ends; in the other rows, each column's outermost artwork
// pixels. Pixels lighter than the white tolerance are not artwork. The mask is full.
class RepeatLastPixel : public GOVComputerVisionAddBleedAroundContourSupport {
public:
    explicit RepeatLastPixel(std::vector<Call>* calls) : mCalls(calls) {}
    bool IsAvailable() const override { return true; }
    bool ExtendBleedImage(GInStream& colors, int32_t model, int32_t channels,
                          const GRectBase<int32_t>& pixels, const CVContourSet* inner,
                          const CVContourSet* outer, int32_t margin, double tolerance,
                          GOVComputerVisionImageHandle& image, GOVComputerVisionImageHandle& mask,
                          GTable<int32_t>& indices) override {
        const int32_t w = pixels.mX1 - pixels.mX0;
        const int32_t h = pixels.mY1 - pixels.mY0;
        Call call;
        call.model = model;
        call.channels = channels;
        call.width = w;
        call.height = h;
        call.margin = margin;
        call.tolerance = tolerance;
        call.contours = inner != nullptr && outer != nullptr && inner->GetContourCount() > 0 &&
                        outer->GetContourCount() > 0;
        mCalls->push_back(call);
        const size_t n = size_t(w) * size_t(h) * size_t(channels);
        std::string in;
        GBuffer chunk;
        while (in.size() < n && colors.Read(chunk, 65536) > 0)
            in.append(chunk.Data(), size_t(chunk.Length()));
        if (in.size() < n || channels <= 0)
            return false;
        // Gray and RGB give light values, the inks small ones.
        const bool additive = model <= 1;
        auto art = [&](int32_t x, int32_t y) {
            const unsigned char* p =
                reinterpret_cast<const unsigned char*>(in.data()) + (size_t(y) * w + x) * channels;
            for (int32_t c = 0; c < channels; ++c)
                if (additive ? p[c] < 255 * (1 - tolerance) : p[c] > 255 * tolerance)
                    return true;
            return false;
        };
        std::string out = in;
        auto copy = [&](int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
            out.replace((size_t(ty) * w + tx) * channels, size_t(channels), in,
                        (size_t(fy) * w + fx) * channels, size_t(channels));
        };
        std::vector<bool> rowArt(size_t(h), false);
        for (int32_t y = 0; y < h; ++y) {
            int32_t first = -1;
            int32_t last = -1;
            for (int32_t x = 0; x < w; ++x)
                if (art(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            if (first < 0)
                continue;
            rowArt[size_t(y)] = true;
            for (int32_t x = 0; x < first; ++x)
                copy(first, y, x, y);
            for (int32_t x = last + 1; x < w; ++x)
                copy(last, y, x, y);
        }
        for (int32_t x = 0; x < w; ++x) {
            int32_t first = -1;
            int32_t last = -1;
            for (int32_t y = 0; y < h; ++y)
                if (art(x, y)) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            if (first < 0)
                continue;
            for (int32_t y = 0; y < h; ++y)
                if (!rowArt[size_t(y)])
                    copy(x, y < first ? first : last, x, y);
        }
        image = new SampleImage(w, h, channels, GBuffer(out.data(), int32_t(out.size())));
        const std::string full(size_t(w) * size_t(h), '\xff');
        mask = new SampleImage(w, h, 1, GBuffer(full.data(), int32_t(full.size())));
        indices.RemoveAll();
        for (int32_t c = 0; c < channels; ++c)
            indices.Append(c);
        return true;
    }

private:
    std::vector<Call>* mCalls;
};

class Contours : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
};

// One row of pdfimages -list.
struct Listed {
    int page = 0;
    std::string type;
    int width = 0;
    int height = 0;
    std::string color;
    int components = 0;
    std::string encoding;
};

std::vector<Listed> ListImages(const std::string& file) {
    std::string log;
    std::vector<Listed> rows;
    if (shellcommand::RunCommand("pdfimages -list '" + file + "' 2>&1", &log) != 0)
        return rows;
    std::istringstream lines(log);
    std::string line;
    int skipped = 0;
    while (std::getline(lines, line)) {
        if (skipped < 2) {
            ++skipped;
            continue;
        }
        std::istringstream fields(line);
        Listed row;
        int num = 0;
        int bpc = 0;
        if (fields >> row.page >> num >> row.type >> row.width >> row.height >> row.color >>
            row.components >> bpc >> row.encoding)
            rows.push_back(row);
    }
    return rows;
}

class RasterBleedTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        GOVComputerVisionAddBleedAroundContourSupport::SetInstance(new RepeatLastPixel(&mCalls));
        GOVComputerVisionContourSupport::SetInstance(new Contours);
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // The add visitor around the trim box, only the raster step, set up by the caller; run over
    // the file's pages and saved as the output, which qpdf must find sound.
    C* Run(const std::string& input, const std::function<void(C&)>& setUp,
           const std::string& output, std::vector<int32_t>& before, std::vector<int32_t>& after) {
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(sFolder->Path(input)));
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i) {
            pages.push_back(mDocument->GetPage(i));
            GOContent* content = pages.back()->GetContent();
            before.push_back(content ? content->GetCount() : -1);
        }
        C action;
        action.SetSeverity(GrDefaultLogging::kWarning);
        action.SetUseTrimBox(true);
        action.SetExtendLineArt(false);
        setUp(action);
        mEntries.clear();
        runlistfixture::Expand({&action}, mEntries);
        mPageByPage = true;
        RunListTest::Run(mEntries, *mDocument, pages);
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            after.push_back(content ? content->GetCount() : -1);
            page->CommitContent(true);
        }
        mOutput = sFolder->Path(output);
        mDocument->SetSavePath(pikepdffixtures::PathOf(mOutput));
        mDocument->Save(nullptr);
        std::string log;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + mOutput + "' 2>&1", &log), 0) << log;
        return runlistfixture::EntryOf<C>(mEntries);
    }

    std::vector<Call> mCalls;
    std::unique_ptr<GODocument> mDocument;
    std::string mOutput;
    Entries mEntries;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> RasterBleedTest::sFolder;

TEST_F(RasterBleedTest, TheArtworksLastPixelsFillTheBand) {
    QZV_NEED_TOOLS("pdftoppm");
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(
        "raster.pdf",
        [](C& action) {
            action.SetResolution(150);
            action.SetColorSpace(GOVComputerVisionAddBleedAroundContourSupport::kCMYK);
            action.SetCompressionType(kGOVImageCompressionFlate);
        },
        "out-raster.pdf", before, after);
    ASSERT_NE(add, nullptr);
    for (int32_t kind = 1; kind < C::kFindingCount; ++kind)
        EXPECT_EQ(Instances(*mDocument, add->GetConfiguration(kind)), 0) << kind;
    for (int reported : PageInstances(*mDocument, add->GetConfiguration(C::kAddedBleed)))
        EXPECT_GE(reported, 1);

    // One form first in each page, over the region: the trim box 3 mm + 1 point out and one
    // pixel (0.48 points) more; one image in it, clipped to the band, all marked as added.
    const double p = 72.0 / 150;
    const double reach = 4 * p + 3 * kMM + 0.01 * kMM;
    ASSERT_EQ(mCalls.size(), 2u);
    for (const Call& call : mCalls) {
        EXPECT_EQ(call.model, 2);
        EXPECT_EQ(call.channels, 4);
        EXPECT_EQ(call.width, int32_t(std::floor((200 + 2 * (3 * kMM + 1) + 2 * p) / p)));
        EXPECT_EQ(call.height, call.width);
        EXPECT_EQ(call.margin, int32_t(std::floor(reach / p)));
        EXPECT_DOUBLE_EQ(call.tolerance, 0.1);
        EXPECT_TRUE(call.contours);
    }
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(after[size_t(i)], before[size_t(i)] + 1);
        GSharedObject<GOPage> page = mDocument->GetPage(i);
        auto* form = dynamic_cast<GOForm*>(page->GetContent()->GetAt(0));
        ASSERT_NE(form, nullptr);
        EXPECT_NE(form->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        GRectBase<double> box;
        form->GetFormBBox(box);
        EXPECT_NEAR(box.mX0, 100 - 3 * kMM - 1 - p, 1e-6);
        EXPECT_NEAR(box.mY1, 300 + 3 * kMM + 1 + p, 1e-6);
        ASSERT_EQ(form->GetContent()->GetCount(), 1);
        auto* image = dynamic_cast<GOImage*>(form->GetContent()->GetAt(0));
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        auto* clip = dynamic_cast<GOClipPath*>(image->GetClipState());
        ASSERT_NE(clip, nullptr);
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 0);
        EXPECT_NEAR(clipBox.mX0, 100 - 3 * kMM, 1e-6);
        EXPECT_NEAR(clipBox.mX1, 300 + 3 * kMM, 1e-6);
    }

    // The render: the band holds the rows' and columns' outer colours, the rest is unchanged.
    bleedstepfixtures::GreyPage ours;
    bleedstepfixtures::GreyPage expected;
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(mOutput, 1, 150, ours));
    ASSERT_TRUE(
        bleedstepfixtures::RenderGrey(sFolder->Path("raster-expected.pdf"), 1, 150, expected));
    EXPECT_LE(bleedstepfixtures::ShareOff(ours, expected, 400, 0, 0, 400, 400), 0.01);
    // Each side's strip within a point of its edges, whose pixels either render may take.
    struct Side {
        const char* name;
        double x0, y0, x1, y1;
    } sides[] = {
        {"left", 101 - 3 * kMM, 101, 99, 299},   {"right", 301, 101, 299 + 3 * kMM, 299},
        {"top", 104.5, 301, 299, 299 + 3 * kMM}, {"bottom", 104.5, 101 - 3 * kMM, 299, 99},
        {"gap", 101, 101, 102.5, 299},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const double off =
            bleedstepfixtures::ShareOff(ours, expected, 400, side.x0, side.y0, side.x1, side.y1);
        EXPECT_GE(off, 0);
        EXPECT_LE(off, 0.01);
    }
}

TEST_F(RasterBleedTest, OnATurnedPageTheImagesArePlacedBack) {
    // The band and the pixels are worked out as the page is displayed; the form maps them back
    // into the page's own space, so the turned page shows what the upright one does, turned.
    QZV_NEED_TOOLS("pdftoppm");
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(
        "raster-turned.pdf",
        [](C& action) {
            action.SetResolution(150);
            action.SetColorSpace(GOVComputerVisionAddBleedAroundContourSupport::kCMYK);
            action.SetCompressionType(kGOVImageCompressionFlate);
        },
        "out-turned.pdf", before, after);
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(after, std::vector<int32_t>{before[0] + 1});
    bleedstepfixtures::GreyPage ours;
    bleedstepfixtures::GreyPage expected;
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(mOutput, 1, 150, ours));
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(sFolder->Path("raster-turned-expected.pdf"), 1, 150,
                                              expected));
    EXPECT_LE(bleedstepfixtures::ShareOff(ours, expected, 400, 0, 0, 400, 400), 0.01);
    // The band along the top as the turned page is displayed.
    const double off =
        bleedstepfixtures::ShareOff(ours, expected, 400, 101, 301, 299, 299 + 3 * kMM);
    EXPECT_GE(off, 0);
    EXPECT_LE(off, 0.01);
}

TEST_F(RasterBleedTest, TheImagesTakeTheColourModelAndCompression) {
    QZV_NEED_TOOLS("pdfimages");
    using S = GOVComputerVisionAddBleedAroundContourSupport;
    struct Case {
        const char* name;
        int32_t model;
        int32_t compression;
        bool index;
        int page;
        const char* color;
        int components;
        const char* encoding;
        int channels;
    } cases[] = {
        {"gray, Flate", S::kGray, kGOVImageCompressionFlate, false, 1, "gray", 1, "image", 1},
        {"RGB, JPEG", S::kRGB, kGOVImageCompressionDCT, false, 1, "rgb", 3, "jpeg", 3},
        {"CMYK, JPEG 2000", S::kCMYK, kGOVImageCompressionJPX, false, 1, "cmyk", 4, "jpx", 4},
        {"spots without spots", S::kCMYKAndSpots, kGOVImageCompressionNone, false, 1, "cmyk", 4,
         "image", 4},
        {"spots with a spot", S::kCMYKAndSpots, kGOVImageCompressionFlate, false, 2, "devn", 5,
         "image", 5},
        {"indexed", S::kCMYK, kGOVImageCompressionFlate, true, 1, "index", 1, "image", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCalls.clear();
        std::vector<int32_t> before;
        std::vector<int32_t> after;
        const std::string output = std::string("out-model-") + std::to_string(&c - cases) + ".pdf";
        C* add = Run(
            "raster.pdf",
            [&c](C& action) {
                action.SetResolution(72);
                action.SetColorSpace(c.model);
                action.SetCompressionType(c.compression);
                action.SetIndexImages(c.index);
            },
            output, before, after);
        ASSERT_NE(add, nullptr);
        ASSERT_EQ(mCalls.size(), 2u);
        EXPECT_EQ(mCalls[size_t(c.page - 1)].model, c.model);
        EXPECT_EQ(mCalls[size_t(c.page - 1)].channels, c.channels);
        EXPECT_EQ(mCalls[size_t(c.page - 1)].width, 221);
        EXPECT_EQ(mCalls[size_t(c.page - 1)].margin, 12);
        // The extension's image and its soft mask, of the region's size.
        int images = 0;
        int masks = 0;
        for (const Listed& row : ListImages(mOutput)) {
            if (row.page != c.page || row.width != 221)
                continue;
            EXPECT_EQ(row.height, 221);
            if (row.type == "image") {
                ++images;
                EXPECT_EQ(row.color, c.color);
                EXPECT_EQ(row.components, c.components);
                EXPECT_EQ(row.encoding, c.encoding);
            } else if (row.type == "smask") {
                ++masks;
                EXPECT_EQ(row.color, "gray");
            }
        }
        EXPECT_EQ(images, 1);
        EXPECT_EQ(masks, 1);
    }
}

TEST_F(RasterBleedTest, TwoContoursGiveTwoImagesInOneForm) {
    // Page 1 of contours.pdf: the stroked squares 100 100 100 100 and 5 mm to their right, all
    // selected. At 72 ppi each region is the square 3 mm + 1 point out and a point more.
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(
        "contours.pdf",
        [](C& action) {
            action.SetUseTrimBox(false);
            action.SetResolution(72);
            action.SetColorSpace(GOVComputerVisionAddBleedAroundContourSupport::kRGB);
        },
        "out-two.pdf", before, after);
    ASSERT_NE(add, nullptr);
    const double out = 3 * kMM + 1 + 1;
    const double second = 200 + 5 * kMM;
    GSharedObject<GOPage> page = mDocument->GetPage(0);
    ASSERT_EQ(after[0], before[0] + 1);
    auto* form = dynamic_cast<GOForm*>(page->GetContent()->GetAt(0));
    ASSERT_NE(form, nullptr);
    GRectBase<double> box;
    form->GetFormBBox(box);
    EXPECT_NEAR(box.mX0, 100 - out, 1e-3);
    EXPECT_NEAR(box.mY0, 100 - out, 1e-3);
    EXPECT_NEAR(box.mX1, second + 100 + out, 1e-3);
    EXPECT_NEAR(box.mY1, 200 + out, 1e-3);
    ASSERT_EQ(form->GetContent()->GetCount(), 2);
    const double lefts[] = {100, second};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* image = dynamic_cast<GOImage*>(form->GetContent()->GetAt(i));
        ASSERT_NE(image, nullptr);
        auto* clip = dynamic_cast<GOClipPath*>(image->GetClipState());
        ASSERT_NE(clip, nullptr);
        // Each clipped to its own band, whose outer edge is 3 mm out.
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 0);
        EXPECT_NEAR(clipBox.mX0, lefts[i] - 3 * kMM, 0.05);
        EXPECT_NEAR(clipBox.mX1, lefts[i] + 100 + 3 * kMM, 0.05);
    }
    // The same two contours on the turned page 8; the other pages have none that are sound.
    ASSERT_EQ(mCalls.size(), 4u);
    for (const Call& call : mCalls) {
        EXPECT_EQ(call.width, 121);
        EXPECT_EQ(call.height, 121);
    }
}

TEST_F(RasterBleedTest, AColourModelOutsideTheFourExtendsNothing) {
    // A stored record may hold any number.
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(
        "raster.pdf",
        [](C& action) {
            action.SetResolution(72);
            action.SetColorSpace(7);
        },
        "out-model-7.pdf", before, after);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(mCalls.empty());
    EXPECT_EQ(after, before);
    for (int32_t kind = 0; kind < C::kFindingCount; ++kind)
        EXPECT_EQ(Instances(*mDocument, add->GetConfiguration(kind)), 0) << kind;
}

TEST_F(RasterBleedTest, ARegionOverTheLimitIsRefusedAndAddsNothing) {
    // 72 ppi around the trim box 9980 by 9979: 10,001 by 10,000 pixels.
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(
        "huge.pdf", [](C& action) { action.SetResolution(72); }, "out-huge.pdf", before, after);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Instances(*mDocument, add->GetConfiguration(C::kPageTooLarge)), 1);
    EXPECT_EQ(Messages(*mDocument, add->GetConfiguration(C::kPageTooLarge)),
              std::vector<int32_t>{4312559});
    EXPECT_EQ(Instances(*mDocument, add->GetConfiguration(C::kAddedBleed)), 0);
    EXPECT_TRUE(mCalls.empty());
    EXPECT_EQ(after, before);
}

TEST_F(RasterBleedTest, AResolutionOfZeroOrLessIsRefusedOnEveryPage) {
    // A stored record or a variable may hold any number: no pixel size, so the step fails and
    // says so on each page of the two whose trim box gives a contour, and nothing is rendered.
    for (int32_t resolution : {0, -72, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(resolution);
        mCalls.clear();
        std::vector<int32_t> before;
        std::vector<int32_t> after;
        C* add = Run(
            "raster.pdf", [resolution](C& action) { action.SetResolution(resolution); },
            "out-resolution-" + std::to_string(resolution) + ".pdf", before, after);
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(mCalls.empty());
        EXPECT_EQ(after, before);
        EXPECT_EQ(Messages(*mDocument, add->GetConfiguration(C::kPageTooLarge)),
                  std::vector<int32_t>{4312559});
        EXPECT_EQ(PageInstances(*mDocument, add->GetConfiguration(C::kPageTooLarge)),
                  (std::vector<int>{1, 1}));
        for (int32_t kind = 0; kind < C::kFindingCount; ++kind) {
            if (kind != C::kPageTooLarge) {
                EXPECT_EQ(Instances(*mDocument, add->GetConfiguration(kind)), 0) << kind;
            }
        }
    }
}

} // namespace renderextendedbleedimagestest
