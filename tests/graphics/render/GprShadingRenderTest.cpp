// Shadings rendered by the object blender, against MuPDF (mutool draw) and poppler (pdftoppm):
// the pages of make_shading_render_fixtures.py (function-based, axial with and without Extend,
// radial, axial and radial over an Indexed space, a triangle mesh and a Coons patch by sh under a
// clip; pattern fills with /Background and a /BBox) and shading pages of the corpus. Per page at
// most 1% of the values may be off by more than 24 levels and the mean difference stays below 2
// levels; pixels on an outline of the reference picture are left out, where anti-aliased coverage
// and the tools' pixel-centre sampling part.
#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/SpanGenerators.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprShadingDomainTables.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/ShadingImpl.h"
#include "graphics/shading/ShadingMeshRecords.h"
#include "graphics/shading/ShadingType2Resolver.h"
#include "graphics/shading/TriangleMeshShadingResolver.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectFactory.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/CoverageTestSupport.h"
#include "tests/graphics/render/PictureLoops.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprshadingrendertest {

using shellcommand::RunCommand;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 3;
    std::vector<uint8_t> bytes;
};

// The largest difference of a byte between two pictures of one size, and how many bytes of the
// first are not the paper's.
std::pair<int32_t, size_t> WorstAndPainted(const Picture& a, const Picture& b, uint8_t paper) {
    int32_t worst = 0;
    size_t painted = 0;
    for (size_t i = 0; i < a.bytes.size(); ++i) {
        worst = std::max(worst, std::abs(int(a.bytes[i]) - int(b.bytes[i])));
        painted += a.bytes[i] != paper ? 1 : 0;
    }
    return {worst, painted};
}

// Two renders of one page of one size, pixel by pixel: the largest difference of a byte, the
// bytes that differ, and the pixels of the first whose bytes are not all blank.
struct PixelDifferences {
    int32_t worst = 0;
    size_t differing = 0;
    size_t painted = 0;
};

PixelDifferences ComparePixels(const Picture& a, const Picture& b, uint8_t blank) {
    PixelDifferences d;
    const size_t n = size_t(a.channels);
    for (size_t i = 0; i + n <= a.bytes.size(); i += n) {
        bool aBlank = true;
        for (size_t k = i; k < i + n; ++k) {
            const int32_t off = std::abs(int32_t(a.bytes[k]) - int32_t(b.bytes[k]));
            d.worst = std::max(d.worst, off);
            d.differing += off != 0 ? 1 : 0;
            aBlank = aBlank && a.bytes[k] == blank;
        }
        d.painted += aBlank ? 0 : 1;
    }
    return d;
}

// A binary PPM (RGB) or PAM (CMYK) file as the tools write them.
Picture ReadNetpbmPicture(const std::string& path) {
    Picture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic;
    if (magic == "P6") {
        in >> picture.width >> picture.height >> maximum;
    } else if (magic == "P7") {
        std::string key;
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH")
                in >> picture.width;
            else if (key == "HEIGHT")
                in >> picture.height;
            else if (key == "DEPTH")
                in >> picture.channels;
            else if (key == "MAXVAL")
                in >> maximum;
            else
                in >> key;
        }
    }
    in.get();
    if (!in || maximum != 255 || picture.width <= 0 || picture.height <= 0 ||
        picture.channels < 1 || picture.channels > 4)
        return Picture();
    picture.bytes.resize(size_t(picture.width) * size_t(picture.height) * size_t(picture.channels));
    in.read(reinterpret_cast<char*>(picture.bytes.data()), std::streamsize(picture.bytes.size()));
    return in ? picture : Picture();
}

// With QZV_SHADING_RENDER_DUMP set to a folder, our RGB pictures are written there.
void DumpForInspection(const Picture& picture, const std::string& name) {
    const char* dump = getenv("QZV_SHADING_RENDER_DUMP");
    if (!dump || picture.channels != 3)
        return;
    std::ofstream out(std::string(dump) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.bytes.data()),
              std::streamsize(picture.bytes.size()));
}

// The page at the resolution, anti-aliased: RGB on white or CMYK on blank paper.
Picture RenderPage(const std::string& file, int32_t pageIndex = 0, double dpi = 72.0,
                   bool cmyk = false) {
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(pageIndex);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(
        page.Get(), renderfixtures::MediaBoxOf(*page), GprResolutionSettings(dpi),
        cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1, nullptr, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    Picture picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.channels = cmyk ? 4 : 3;
    picture.bytes = renderfixtures::ReadAll(
        stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    return picture;
}

// A page of a file and the resolutions it is rendered at.
struct SwitchedPage {
    std::string file;
    int32_t page;
    std::vector<double> dpis;
};

// The first page of each file at the resolutions.
std::vector<SwitchedPage> FirstPagesAt(const std::vector<std::string>& files,
                                       const std::vector<double>& dpis) {
    std::vector<SwitchedPage> pages;
    for (const std::string& file : files)
        pages.push_back({file, 0, dpis});
    return pages;
}

// Each page rendered with the switch off and then on, into RGB and CMYK at each of its
// resolutions: compare(off, on, cmyk) takes the two pictures, of one size and not empty.
template <class Compare>
void CompareSwitchedPages(void (*setSwitch)(bool), const std::vector<SwitchedPage>& pages,
                          Compare compare) {
    for (const SwitchedPage& p : pages) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : p.dpis) {
                SCOPED_TRACE(testing::Message()
                             << p.file << " page " << p.page + 1 << (cmyk ? " in CMYK" : " in RGB")
                             << " at " << dpi << " dpi");
                setSwitch(false);
                const Picture off = RenderPage(p.file, p.page, dpi, cmyk);
                setSwitch(true);
                const Picture on = RenderPage(p.file, p.page, dpi, cmyk);
                ASSERT_EQ(off.bytes.size(), on.bytes.size());
                ASSERT_GT(off.bytes.size(), 0u);
                compare(off, on, cmyk);
            }
        }
    }
}

// The pages rendered with the switch off and then on: the same bytes, and the shading paints.
void ExpectSwitchPaintsTheSameBytes(void (*setSwitch)(bool),
                                    const std::vector<SwitchedPage>& pages) {
    CompareSwitchedPages(setSwitch, pages, [](const Picture& off, const Picture& on, bool cmyk) {
        const pictureloops::ByteDifferences d =
            pictureloops::CompareBytes(off.bytes, on.bytes, cmyk ? 0 : 255);
        EXPECT_EQ(size_t(0), d.differing) << "of " << off.bytes.size() << " bytes";
        EXPECT_GT(d.inked, off.bytes.size() / 50) << "the shading paints";
    });
}

// MuPDF without colour management, or poppler (RGB only) with the options given.
Picture RenderWithTool(const std::string& file, const std::string& out, bool mupdf,
                       int32_t pageNumber = 1, double dpi = 72.0, bool cmyk = false,
                       const std::string& popplerOptions = std::string()) {
    const std::string page = std::to_string(pageNumber);
    const std::string r = std::to_string(int(dpi));
    const std::string target = out + (cmyk ? ".pam" : ".ppm");
    const std::string command =
        mupdf ? "mutool draw -q -N -r " + r + " -c " + (cmyk ? "cmyk" : "rgb") + " -o '" + target +
                    "' '" + file + "' " + page + " 2>/dev/null"
              : "pdftoppm -r " + r + " -f " + page + " -l " + page + " -singlefile " +
                    popplerOptions + " '" + file + "' '" + out + "' 2>/dev/null";
    EXPECT_EQ(RunCommand(command), 0) << command;
    return ReadNetpbmPicture(target);
}

// Pixels whose 3 x 3 neighbourhood in the reference spans more than 24 levels in a channel (its
// outlines) are left out.
void ExpectWithinTolerance(const Picture& ours, const Picture& theirs, double maxOff = 0.01,
                           double maxMean = 2) {
    // Pages of a fractional size round to a pixel more or less: the common pixels are compared.
    ASSERT_LE(std::abs(ours.width - theirs.width), 1);
    ASSERT_LE(std::abs(ours.height - theirs.height), 1);
    ASSERT_EQ(ours.channels, theirs.channels);
    const size_t n = size_t(ours.channels);
    ASSERT_EQ(ours.bytes.size(), size_t(ours.width) * size_t(ours.height) * n);
    ASSERT_EQ(theirs.bytes.size(), size_t(theirs.width) * size_t(theirs.height) * n);
    const int32_t width = std::min(ours.width, theirs.width);
    const int32_t height = std::min(ours.height, theirs.height);
    const std::vector<uint8_t> edges = pictureloops::OutlineMask(
        theirs.bytes.data(), theirs.width, theirs.height, theirs.channels, 24);
    const pictureloops::Differences d =
        pictureloops::DifferencesOutside(ours.bytes.data(), ours.width, theirs.bytes.data(),
                                         theirs.width, width, height, ours.channels, edges, 24);
    ASSERT_GT(d.compared, 0);
    EXPECT_LE(double(d.off) / double(d.compared), maxOff) << d.off << " of " << d.compared;
    EXPECT_LT(d.total / double(d.compared), maxMean) << d.total / double(d.compared);
}

TEST(GprShadingBandsTest, RowsPerBandAndTolerance) {
    struct Rows {
        int64_t width;
        bool unbounded;
        int32_t rows;
    } const rows[] = {
        {2000, false, 58},  {200000, false, 1}, {1, false, 116508},
        {116509, false, 1}, {2000, true, 1},    {0, false, 1},
    };
    for (const Rows& c : rows) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(GprObjectBlender::ShadingRowsPerBand(c.width, c.unbounded), c.rows);
    }
    const std::pair<double, float> tolerances[] = {
        {0.5, 0.005f}, {-1, 0.0f}, {0.002, 0.002f}, {std::nan(""), 0.0f}, {0.005, 0.005f}};
    for (const auto& c : tolerances) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(GprObjectBlender::ShadingTolerance(c.first), c.second);
    }
}

TEST(GprShadingBandsTest, WholeRegionOnlyForOneRectangleHoldingIt) {
    // The region (30, 60) to (90, 120) on the fine grid.
    const GRectBase<int32_t> region(30, 60, 90, 120);
    struct Case {
        int32_t x0, y0, x1, y1;
        int64_t area;
        bool whole;
    } const cases[] = {
        {30, 60, 90, 120, 3600, true},  // the region itself
        {0, 0, 300, 300, 90000, true},  // a rectangle beyond it
        {0, 0, 300, 300, 89999, false}, // one cell short: not one rectangle
        {31, 60, 90, 120, 3540, false}, // a column of the region left out
        {30, 60, 90, 119, 3540, false}, // a row left out
        {0, 0, 0, 0, 0, false},         // empty
        {90, 120, 30, 60, 3600, false}, // inverted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + " " + std::to_string(c.area));
        EXPECT_EQ(GprObjectBlender::ShadingCoversRegion(c.x0, c.y0, c.x1, c.y1, c.area, region),
                  c.whole);
    }
}

TEST(GprShadingBandsTest, InnerPixelsAreThoseWhoseCellsAllLieInside) {
    // The region (30, 60) to (300, 300) on the fine grid; pixels of 3 x 3 cells.
    const GRectBase<int32_t> region(30, 60, 300, 300);
    const GRectBase<double> box(40.5, 61, 200, 299.5);
    struct Case {
        const char* what;
        int32_t x0, y0, x1, y1;
        int64_t area;
        const GRectBase<double>* box;
        GRectBase<int32_t> inner;
    } const cases[] = {
        {"cells 31 to 119 by 61 to 199", 31, 61, 119, 199, 88 * 138, nullptr, {11, 21, 39, 66}},
        {"cut by the region", 0, 0, 600, 600, 360000, nullptr, {10, 20, 100, 100}},
        {"the box with a cell to spare", 0, 0, 600, 600, 360000, &box, {14, 21, 66, 99}},
        {"not one rectangle", 31, 61, 119, 199, 88 * 138 - 1, nullptr, {0, 0, 0, 0}},
        {"narrower than a pixel", 31, 61, 33, 199, 2 * 138, nullptr, {0, 0, 0, 0}},
        {"outside the region", 400, 400, 500, 500, 10000, nullptr, {0, 0, 0, 0}},
        {"empty", 0, 0, 0, 0, 0, nullptr, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GRectBase<int32_t> inner =
            GprObjectBlender::ShadingInnerPixels(c.x0, c.y0, c.x1, c.y1, c.area, region, c.box);
        EXPECT_EQ(inner.mX0, c.inner.mX0);
        EXPECT_EQ(inner.mY0, c.inner.mY0);
        EXPECT_EQ(inner.mX1, c.inner.mX1);
        EXPECT_EQ(inner.mY1, c.inner.mY1);
    }
}

TEST(GprShadingBandsTest, InnerPixelsGiveTheShapeOfTheFineGrid) {
    // Coverage with fractional and slanted edges, a region of fine cells and a box, shaped with
    // the inner pixels and wholly on the fine grid: the same rows, spans and values. Sets kept
    // from case to case, as a shading's bands keep them, change nothing; nor does finding the inner
    // pixels row by row where no rectangle of them is given.
    using coveragetest::SpansOf;
    GprObjectBlender::ShadingBandSets kept(true);
    const GMatrix fine(3, 0, 0, 3, 0, 0);
    const GRectBase<double> box(4.2, 3.7, 51.4, 40.1);
    struct Case {
        const char* what;
        GRectBase<double> outline;
        GMatrix matrix;
        GRectBase<int32_t> reached;
        bool bounded;
        int32_t first, end; // rows of the coverage, end -1 all
    } const cases[] = {
        {"fractional rectangle",
         {2.4, 1.6, 57.3, 44.8},
         GMatrix(),
         {10, 8, 160, 125},
         false,
         0,
         -1},
        {"region inside the coverage", {0, 0, 60, 50}, GMatrix(), {7, 5, 170, 140}, false, 0, -1},
        {"under a box", {2.4, 1.6, 57.3, 44.8}, GMatrix(), {0, 0, 180, 150}, true, 0, -1},
        {"slanted coverage",
         {5, 5, 45, 35},
         GMatrix(0.9, 0.3, -0.3, 0.9, 12, 2),
         {13, 10, 160, 130},
         false,
         0,
         -1},
        {"a band of rows", {2.4, 1.6, 57.3, 44.8}, GMatrix(), {10, 8, 160, 125}, false, 3, 30},
        {"rows below the inner pixels",
         {2.4, 1.6, 57.3, 44.8},
         GMatrix(),
         {10, 8, 160, 125},
         false,
         38,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GprScanlines coverage(true);
        GprTransformedRectToScanlines(c.outline, c.matrix, GRectBase<int32_t>(0, 0, 64, 64),
                                      coverage);
        ASSERT_GT(coverage.GetRowCount(), 0);
        const GprScanlines::Bounds& b = coverage.GetBounds();
        const GRectBase<int32_t> r3(3 * b.mX0, 3 * b.mY0, 3 * b.mX1, 3 * b.mY1);
        GRectBase<int32_t> region = r3;
        GRectBase<double> fineBox = box;
        fineBox.Transform(fine);
        if (c.bounded)
            region.Intersect(GRectBase<int32_t>(
                int32_t(std::floor(fineBox.mX0)), int32_t(std::floor(fineBox.mY0)),
                int32_t(std::ceil(fineBox.mX1)), int32_t(std::ceil(fineBox.mY1))));
        const GraphicsTools::Ress reached = GraphicsTools::MakeRectRegion(
            c.reached.mX0, c.reached.mY0, c.reached.mX1, c.reached.mY1);
        const GRectBase<int32_t> inner = GprObjectBlender::ShadingInnerPixels(
            c.reached.mX0, c.reached.mY0, c.reached.mX1, c.reached.mY1,
            int64_t(c.reached.Width()) * c.reached.Height(), region,
            c.bounded ? &fineBox : nullptr);
        ASSERT_GT(inner.mX1, inner.mX0) << "the case has inner pixels";
        const int32_t end = c.end < 0 ? coverage.GetRowCount() : c.end;
        GprScanlines split(true), whole(true), byRows(true);
        GprObjectBlender::ShadingBandShape(coverage, c.first, end, r3, region,
                                           c.bounded ? &box : nullptr, fine, reached.Get(), inner,
                                           split, &kept);
        // Without a rectangle of inner pixels: each row's inner pixels found by rows, and every
        // pixel through the fine grid.
        GprObjectBlender::ShadingBandShape(coverage, c.first, end, r3, region,
                                           c.bounded ? &box : nullptr, fine, reached.Get(),
                                           GRectBase<int32_t>(0, 0, 0, 0), byRows);
        GprObjectBlender::SetShadingRowInnerPixels(false);
        GprObjectBlender::ShadingBandShape(coverage, c.first, end, r3, region,
                                           c.bounded ? &box : nullptr, fine, reached.Get(),
                                           GRectBase<int32_t>(0, 0, 0, 0), whole);
        // The whole fine grid once more on the kept sets.
        GprScanlines again(true);
        GprObjectBlender::ShadingBandShape(coverage, c.first, end, r3, region,
                                           c.bounded ? &box : nullptr, fine, reached.Get(),
                                           GRectBase<int32_t>(0, 0, 0, 0), again, &kept);
        GprObjectBlender::SetShadingRowInnerPixels(true);
        ASSERT_EQ(coveragetest::PixelsOf(again), coveragetest::PixelsOf(whole));
        ASSERT_EQ(byRows.GetRowCount(), whole.GetRowCount());
        for (int32_t i = 0; i < whole.GetRowCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "by rows, row " << whole.GetRow(i).y);
            EXPECT_EQ(byRows.GetRow(i).y, whole.GetRow(i).y);
            const auto expected = SpansOf(*whole.GetRow(i).line);
            const auto got = SpansOf(*byRows.GetRow(i).line);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t s = 0; s < expected.size(); ++s) {
                EXPECT_EQ(got[s].x, expected[s].x);
                EXPECT_EQ(got[s].len, expected[s].len);
                EXPECT_EQ(got[s].covers, expected[s].covers);
            }
        }
        EXPECT_EQ(byRows.GetBounds().mX0, whole.GetBounds().mX0);
        EXPECT_EQ(byRows.GetBounds().mY1, whole.GetBounds().mY1);
        ASSERT_GT(whole.GetRowCount(), 0);
        ASSERT_EQ(split.GetRowCount(), whole.GetRowCount());
        int64_t partial = 0;
        for (int32_t i = 0; i < whole.GetRowCount(); ++i) {
            SCOPED_TRACE(whole.GetRow(i).y);
            EXPECT_EQ(split.GetRow(i).y, whole.GetRow(i).y);
            const auto expected = SpansOf(*whole.GetRow(i).line);
            const auto got = SpansOf(*split.GetRow(i).line);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t s = 0; s < expected.size(); ++s) {
                EXPECT_EQ(got[s].x, expected[s].x);
                EXPECT_EQ(got[s].len, expected[s].len);
                EXPECT_EQ(got[s].covers, expected[s].covers);
                for (const int32_t cover : expected[s].covers)
                    partial += cover > 0 && cover < 255 ? 1 : 0;
            }
        }
        EXPECT_GT(partial, 0) << "edges of partial coverage are compared";
        EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(split));
    }
}

// Parameter tables kept again, and none held, once a test is done, however it ends.
struct KeptParameterTablesRestored {
    ~KeptParameterTablesRestored() {
        GprShadingColorCache::SetParameterTablesKept(true);
        GprShadingColorCache::ReleaseKeptParameterTables();
    }
};

class GprShadingRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", pikepdffixtures::kPython);
        // Shadings over an Indexed space are de-indexed with a refinement in Lab, which needs
        // the XYZ profile.
        QZV_NEED(!objectcolourtest::ReadFileBytes(objectcolourtest::kXYZProfile).empty(),
                 objectcolourtest::kXYZProfile);
        GCColorManipulation::Instance()->SetXYZProfile(
            objectcolourtest::ProfileAt(objectcolourtest::kXYZProfile));
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_shading_render_fixtures.py", mFolder));
    }

    void TearDown() override {
        GprObjectBlender::SetShadingRowInnerPixels(true);
        GprObjectBlender::SetShadingRowEdgesFromRuns(true);
        GprObjectBlender::SetShadingRegionRowsInPlace(true);
        GprObjectBlender::SetShadingRowCoversGathered(true);
        GprObjectBlender::SetShadingRowsRepeated(true);
        GprObjectBlender::SetShadingShapesUnderFullCoverage(true);
        GprObjectBlender::SetShadingCellsUnderPartialCoverage(true);
    }

    // The fixtures named, each its first page at the resolutions, and where the corpus is present
    // its two pages of CMYK and Separation function-based tiles at theirs.
    std::vector<SwitchedPage>
    FunctionBasedPages(const std::vector<std::string>& names, const std::vector<double>& dpis,
                       const std::vector<double>& firstCorpusDpis,
                       const std::vector<double>& secondCorpusDpis) const {
        std::vector<SwitchedPage> pages;
        for (const std::string& name : names)
            pages.push_back({mFolder->Path(name + ".pdf"), 0, dpis});
        if (testtools::CorpusPresent()) {
            const std::string corpus =
                testtools::CorpusPath("pdfjs/function_based_shading_cmyk.pdf");
            pages.push_back({corpus, 0, firstCorpusDpis});
            pages.push_back({corpus, 1, secondCorpusDpis});
        }
        return pages;
    }

    // Made before SetUp sets the XYZ profile, which it puts back once the test has ended.
    objectcolourtest::XYZProfileScope mXYZProfile;
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprShadingRenderTest, FixturePagesMatchMuPDFAndPoppler) {
    std::ifstream list(mFolder->Path("pages.txt"));
    std::string name;
    int mupdfReference = 0;
    int popplerReference = 0;
    int cases = 0;
    while (list >> name >> mupdfReference >> popplerReference) {
        ++cases;
        SCOPED_TRACE(name);
        const std::string file = mFolder->Path(name + ".pdf");
        const Picture ours = RenderPage(file);
        DumpForInspection(ours, name);
        for (const bool mupdf : {true, false}) {
            if (!(mupdf ? mupdfReference : popplerReference))
                continue;
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            // Flag 2: MuPDF draws the twin whose function gives the palette entries as it reads
            // them.
            const std::string drawn =
                mupdf && mupdfReference == 2 ? mFolder->Path(name + "-mupdf.pdf") : file;
            ExpectWithinTolerance(
                ours, RenderWithTool(drawn, mFolder->Path(name + (mupdf ? "-m" : "-p")), mupdf));
        }
    }
    EXPECT_EQ(cases, 11);
}

TEST_F(GprShadingRenderTest, StraightAndBlendedCompositingAgree) {
    // An opaque Normal shading is composited straight onto the page; under Multiply over white
    // it goes through a raster of its own and the blend, and paints the same: fine-grid and
    // whole-region shapes, an unextended axis, a mesh.
    const std::pair<const char*, const char*> pairs[] = {
        {"axialExtend", "multiplyAxialExtend"},
        {"axialNoExtend", "multiplyAxialNoExtend"},
        {"radial", "multiplyRadial"},
        {"coons", "multiplyCoons"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.first);
        const Picture straight = RenderPage(mFolder->Path(std::string(p.first) + ".pdf"));
        const Picture blended = RenderPage(mFolder->Path(std::string(p.second) + ".pdf"));
        ASSERT_EQ(straight.bytes.size(), blended.bytes.size());
        const auto [worst, painted] = WorstAndPainted(straight, blended, 255);
        EXPECT_LE(worst, 1);
        EXPECT_GT(painted, straight.bytes.size() / 10) << "the shading paints";
    }
}

// The pixels of each row all of whose fine cells an unrectangular region holds, given the
// coverage as it is, against every pixel through the fine grid: the same bytes, for every
// fixture page (unextended axes, radial discs, pattern fills with /Background and /BBox, the
// CMYK pages, meshes and function-based shadings, triangles apart beside a needle whose pixels
// stand alone in their rows), at three resolutions, and the corpus's
// shading pages and patch meshes; the pixels beside them averaged from the region's runs and
// through its fine rows made into scanlines alike.
TEST_F(GprShadingRenderTest, RowInnerPixelsGiveTheBytesOfTheFineGrid) {
    struct Page {
        std::string file;
        bool cmyk;
    };
    std::vector<Page> pages;
    std::ifstream list(mFolder->Path("pages.txt"));
    std::string name;
    int mupdfReference = 0;
    int popplerReference = 0;
    while (list >> name >> mupdfReference >> popplerReference)
        pages.push_back({mFolder->Path(name + ".pdf"), false});
    for (const char* extra :
         {"multiplyAxialNoExtend", "multiplyRadial", "axialCMYK", "radialCMYK", "trianglesApart"})
        pages.push_back({mFolder->Path(std::string(extra) + ".pdf"), false});
    pages.push_back({mFolder->Path("radialCMYK.pdf"), true});
    if (testtools::CorpusPresent()) {
        for (const char* file :
             {"pdfjs/issue7847_radial.pdf", "pdfjs/gradientfill.pdf",
              "pdfjs/coons-allflags-withfunction.pdf", "pdfjs/tensor-allflags-withfunction.pdf"})
            pages.push_back({testtools::CorpusDir() + "/" + file, false});
    }
    ASSERT_GE(pages.size(), size_t(17));
    for (const Page& page : pages) {
        for (const double dpi : {72.0, 150.0, 203.0}) {
            SCOPED_TRACE(testing::Message()
                         << page.file << (page.cmyk ? " in CMYK" : "") << " at " << dpi << " dpi");
            GprObjectBlender::SetShadingRowInnerPixels(false);
            const Picture fine = RenderPage(page.file, 0, dpi, page.cmyk);
            GprObjectBlender::SetShadingRowInnerPixels(true);
            ASSERT_FALSE(fine.bytes.empty());
            struct Way {
                bool fromRuns;
                bool gathered;
                bool inPlace;
                const char* name;
            };
            const Way ways[] = {
                {false, false, true, "edges from fine rows"},
                {true, false, true, "edges from the region's runs"},
                {true, true, true, "edges from the region's runs, covers gathered"},
                {true, true, false, "edges from the region's runs copied out, covers gathered"}};
            for (const Way& way : ways) {
                SCOPED_TRACE(way.name);
                GprObjectBlender::SetShadingRowEdgesFromRuns(way.fromRuns);
                GprObjectBlender::SetShadingRowCoversGathered(way.gathered);
                GprObjectBlender::SetShadingRegionRowsInPlace(way.inPlace);
                const Picture byRows = RenderPage(page.file, 0, dpi, page.cmyk);
                ASSERT_EQ(fine.bytes.size(), byRows.bytes.size());
                size_t differing = 0;
                for (size_t i = 0; i < fine.bytes.size(); ++i)
                    differing += fine.bytes[i] != byRows.bytes[i] ? 1 : 0;
                EXPECT_EQ(differing, size_t(0)) << "of " << fine.bytes.size() << " bytes";
            }
        }
    }
}

// The fine cells of a shading's region that its box covers fully, taken as they are where the
// coverage covers them fully and under the coverage's covers where it covers them partly,
// against the region intersected with the box's outline and the upsampled coverage: the same
// bytes, for every fixture page (meshes under a box and under none, clipped and pattern
// fills, boxes smaller than the region) in RGB and CMYK at three resolutions.
TEST_F(GprShadingRenderTest, FullyCoveredRegionCellsGiveTheBytesOfTheIntersections) {
    std::vector<std::string> files;
    std::ifstream list(mFolder->Path("pages.txt"));
    std::string name;
    int mupdfReference = 0;
    int popplerReference = 0;
    while (list >> name >> mupdfReference >> popplerReference)
        files.push_back(mFolder->Path(name + ".pdf"));
    for (const char* extra : {"multiplyAxialNoExtend", "multiplyRadial", "axialCMYK", "radialCMYK"})
        files.push_back(mFolder->Path(std::string(extra) + ".pdf"));
    ASSERT_GE(files.size(), size_t(15));
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0, 203.0}) {
                SCOPED_TRACE(testing::Message()
                             << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                GprObjectBlender::SetShadingShapesUnderFullCoverage(false);
                const Picture intersected = RenderPage(file, 0, dpi, cmyk);
                GprObjectBlender::SetShadingShapesUnderFullCoverage(true);
                // Cells under full coverage alone, then those under partial coverage too.
                for (const bool partly : {false, true}) {
                    SCOPED_TRACE(partly ? "under partial coverage" : "under full coverage");
                    GprObjectBlender::SetShadingCellsUnderPartialCoverage(partly);
                    const Picture taken = RenderPage(file, 0, dpi, cmyk);
                    ASSERT_FALSE(intersected.bytes.empty());
                    ASSERT_EQ(intersected.bytes.size(), taken.bytes.size());
                    size_t differing = 0;
                    for (size_t i = 0; i < taken.bytes.size(); ++i)
                        differing += intersected.bytes[i] != taken.bytes[i] ? 1 : 0;
                    EXPECT_EQ(differing, size_t(0)) << "of " << taken.bytes.size() << " bytes";
                }
            }
        }
    }
}

TEST_F(GprShadingRenderTest, DeIndexedCopiesHeldInMemoryGiveTheBytesOfWrittenOnes) {
    // The de-indexed copy's sampled function held in memory against the one written as a Flate
    // stream and read back: the same samples, so the same bytes, at several resolutions.
    for (const char* name : {"indexedAxial", "indexedRadial"}) {
        for (const double dpi : {72.0, 150.0, 203.0}) {
            SCOPED_TRACE(testing::Message() << name << " at " << dpi << " dpi");
            const std::string file = mFolder->Path(std::string(name) + ".pdf");
            GprObjectBlender::SetDeIndexInMemory(false);
            const Picture written = RenderPage(file, 0, dpi, false);
            GprObjectBlender::SetDeIndexInMemory(true);
            const Picture held = RenderPage(file, 0, dpi, false);
            ASSERT_FALSE(written.bytes.empty());
            ASSERT_EQ(written.bytes.size(), held.bytes.size());
            size_t differing = 0;
            for (size_t i = 0; i < written.bytes.size(); ++i)
                differing += written.bytes[i] != held.bytes[i] ? 1 : 0;
            EXPECT_EQ(differing, size_t(0)) << "of " << written.bytes.size() << " bytes";
            EXPECT_NE(std::count(held.bytes.begin(), held.bytes.end(), uint8_t(255)),
                      std::ptrdiff_t(held.bytes.size()))
                << "the shading paints";
        }
    }
}

// Mesh records kept in the blender: a mesh painted again in the render is built from the records
// read for its first paint, and the page has the bytes of a render reading it for every paint
// (triangles, a Coons patch, each painted once and twice in two clips, meshes of function
// parameters: triangles, a turned lattice, a Coons patch with a background and a tensor patch,
// in RGB and CMYK).
TEST_F(GprShadingRenderTest, KeptMeshRecordsGiveTheBytesOfMeshesReadForEveryPaint) {
    struct Restored {
        ~Restored() { GprObjectBlender::SetShadingMeshRecordsKept(true); }
    } restored;
    const struct {
        const char* name;
        bool twice;
    } pages[] = {{"triangles", false},
                 {"coons", false},
                 {"trianglesTwice", true},
                 {"coonsTwice", true},
                 {"meshFnTriangles", false},
                 {"meshFnLatticeTurned", false},
                 {"meshFnCoonsBackground", false},
                 {"meshFnTensor", false}};
    for (const auto& page : pages) {
        for (const bool cmyk : {false, true}) {
            SCOPED_TRACE(testing::Message() << page.name << (cmyk ? " in CMYK" : ""));
            const std::string file = mFolder->Path(std::string(page.name) + ".pdf");
            GprObjectBlender::SetShadingMeshRecordsKept(false);
            const int64_t before = GraphicsTools::ShadingMeshRecords::GetHitsInAll();
            const Picture read = RenderPage(file, 0, 150.0, cmyk);
            EXPECT_EQ(GraphicsTools::ShadingMeshRecords::GetHitsInAll(), before);
            GprObjectBlender::SetShadingMeshRecordsKept(true);
            const Picture kept = RenderPage(file, 0, 150.0, cmyk);
            EXPECT_EQ(GraphicsTools::ShadingMeshRecords::GetHitsInAll() > before, page.twice);
            ASSERT_EQ(read.bytes.size(), kept.bytes.size());
            const pictureloops::ByteDifferences d =
                pictureloops::CompareBytes(read.bytes, kept.bytes, cmyk ? 0 : 255);
            EXPECT_EQ(size_t(0), d.differing);
            EXPECT_GT(d.inked, read.bytes.size() / 50) << "the shading paints";
        }
    }
}

// The meshes of one band's paints are built within the points a band may build: a mesh past what
// is left is refused as an oversized one (left out with the shading error, nothing painted), the
// meshes before it paint as they would alone. The page of 3,100 Coons patches near the grid cap,
// painted by sh and as a pattern fill beside it, builds both meshes by default; with room for the
// points of one mesh at the grid cap, it builds its mesh once, for sh.
// The Coons patch painted in two clips builds both meshes; with room for the first alone, the
// second clip is left blank. A mesh of just the points left is built, of one more refused. A
// tiling cell painting a mesh in each of its 1,024 cells builds more points than one mesh may
// hold, and draws every cell; with room for one such mesh, the cells past it are left blank.
TEST_F(GprShadingRenderTest, MeshesOfABandAreBuiltWithinItsMeshPoints) {
    struct Restored {
        ~Restored() { GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit); }
    } restored;
    struct Rendered {
        Picture picture;
        std::vector<GprOmission> omissions;
        int64_t builds = 0;
        int64_t points = 0;
    };
    auto render = [&](const std::string& name, double dpi) {
        GODocument document(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        const int64_t builds = GraphicsTools::ShadingImpl::GetMeshBuildsInAll();
        const int64_t points = GraphicsTools::ShadingImpl::GetMeshPointsBuiltInAll();
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(dpi), renderfixtures::WhiteRGB(), 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        Rendered out;
        out.picture.width = image.GetWidth();
        out.picture.height = image.GetHeight();
        out.picture.bytes = renderfixtures::ReadAll(
            stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
        out.omissions = image.GetOmissions();
        out.builds = GraphicsTools::ShadingImpl::GetMeshBuildsInAll() - builds;
        out.points = GraphicsTools::ShadingImpl::GetMeshPointsBuiltInAll() - points;
        return out;
    };
    // The object left out: "shading" for sh, "path" for a pattern fill.
    auto expectRefusedOnce = [](const Rendered& r, const char* object) {
        ASSERT_EQ(r.omissions.size(), 1u);
        EXPECT_EQ(GString::ToStdString(r.omissions[0].mObject, GUtf8EncodingGet()), object);
        EXPECT_EQ(r.omissions[0].mErrorId, GprSimpleException::kShadingParsing);
    };
    auto sameBytes = [](const Picture& a, const Picture& b) {
        ASSERT_EQ(a.bytes.size(), b.bytes.size());
        const pictureloops::ByteDifferences d = pictureloops::CompareBytes(a.bytes, b.bytes, 255);
        EXPECT_EQ(size_t(0), d.differing);
        EXPECT_GT(d.inked, a.bytes.size() / 50) << "the shading paints";
    };

    // The points of one mesh at the grid cap.
    const int64_t oneMesh = int64_t(GraphicsTools::PatchMesh::kMaxGridPoints);
    ASSERT_EQ(GprRenderLimits::GetMeshPointLimit(), GprRenderLimits::kMeshPointLimit);
    ASSERT_EQ(GprRenderLimits::kMeshPointLimit, 4 * oneMesh);
    {
        SCOPED_TRACE("near the grid cap");
        const Rendered byDefault = render("coonsNearTheGridCap", 72.0);
        EXPECT_EQ(byDefault.builds, 2);
        EXPECT_TRUE(byDefault.omissions.empty());

        GprRenderLimits::SetMeshPointLimit(oneMesh);
        const Rendered bounded = render("coonsNearTheGridCap", 72.0);
        EXPECT_EQ(bounded.builds, 1);
        EXPECT_GT(bounded.points, oneMesh / 2);
        EXPECT_LE(bounded.points, oneMesh);
        expectRefusedOnce(bounded, "path");
        const Rendered alone = render("coonsNearTheGridCapBySh", 72.0);
        EXPECT_EQ(alone.builds, 1);
        EXPECT_TRUE(alone.omissions.empty());
        sameBytes(alone.picture, bounded.picture);

        GprRenderLimits::SetMeshPointLimit(std::numeric_limits<int64_t>::max());
        const Rendered both = render("coonsNearTheGridCap", 72.0);
        EXPECT_EQ(both.builds, 2);
        EXPECT_GT(both.points, bounded.points);
        EXPECT_EQ(both.points, byDefault.points);
        EXPECT_TRUE(both.omissions.empty());
        EXPECT_TRUE(both.picture.bytes == byDefault.picture.bytes);
        const pictureloops::ByteDifferences d =
            pictureloops::CompareBytes(both.picture.bytes, bounded.picture.bytes, 255);
        EXPECT_GT(d.differing, size_t(0)) << "the pattern fill paints beside the sh";
        GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
    }
    {
        SCOPED_TRACE("two clips");
        GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
        const Rendered both = render("coonsTwice", 150.0);
        EXPECT_EQ(both.builds, 2);
        EXPECT_TRUE(both.omissions.empty());
        const Rendered first = render("coonsFirstOfTwo", 150.0);
        EXPECT_EQ(first.builds, 1);
        ASSERT_GT(first.points, 0);
        ASSERT_LT(first.points, both.points);
        // Room for the first paint's mesh and less than the second's.
        GprRenderLimits::SetMeshPointLimit(both.points - 1);
        const Rendered bounded = render("coonsTwice", 150.0);
        EXPECT_EQ(bounded.builds, 1);
        EXPECT_EQ(bounded.points, first.points);
        expectRefusedOnce(bounded, "shading");
        sameBytes(first.picture, bounded.picture);
        GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
    }
    {
        // A mesh of just the points left is built; of one more than are left, refused (a Coons
        // patch and triangles by sh, a lattice and tensor patches as pattern fills).
        for (const char* name :
             {"coonsFirstOfTwo", "triangles", "meshFnLatticeTurned", "meshFnTensor"}) {
            SCOPED_TRACE(name);
            GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
            const Rendered free = render(name, 150.0);
            ASSERT_EQ(free.builds, 1);
            ASSERT_GT(free.points, 0);
            EXPECT_TRUE(free.omissions.empty());
            GprRenderLimits::SetMeshPointLimit(free.points);
            const Rendered exact = render(name, 150.0);
            EXPECT_EQ(exact.builds, 1);
            EXPECT_EQ(exact.points, free.points);
            EXPECT_TRUE(exact.omissions.empty());
            EXPECT_TRUE(exact.picture.bytes == free.picture.bytes);
            GprRenderLimits::SetMeshPointLimit(free.points - 1);
            const Rendered past = render(name, 150.0);
            EXPECT_EQ(past.builds, 0);
            ASSERT_EQ(past.omissions.size(), 1u);
            EXPECT_EQ(past.omissions[0].mErrorId, GprSimpleException::kShadingParsing);
            const pictureloops::ByteDifferences d =
                pictureloops::CompareBytes(past.picture.bytes, past.picture.bytes, 255);
            EXPECT_EQ(d.inked, size_t(0)) << "a refused mesh paints nothing";
        }
        GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
    }
    {
        SCOPED_TRACE("tiling cells");
        // Whether the pixel at the centre of every 8-pixel cell is painted, and how many are.
        auto cellsDrawn = [](const Picture& p) {
            int32_t drawn = 0;
            for (int32_t y = 4; y < p.height; y += 8) {
                for (int32_t x = 4; x < p.width; x += 8) {
                    const size_t at = (size_t(y) * size_t(p.width) + size_t(x)) * 3;
                    drawn += p.bytes[at] != 255 || p.bytes[at + 1] != 255 || p.bytes[at + 2] != 255;
                }
            }
            return drawn;
        };
        const Rendered cells = render("coonsInTilingCells", 144.0);
        ASSERT_EQ(cells.picture.width, 256);
        ASSERT_EQ(cells.picture.height, 256);
        EXPECT_TRUE(cells.omissions.empty());
        EXPECT_EQ(cells.builds, 1024);
        EXPECT_GT(cells.points, oneMesh) << "more than one mesh at the grid cap holds";
        EXPECT_LE(cells.points, GprRenderLimits::kMeshPointLimit);
        EXPECT_EQ(cellsDrawn(cells.picture), 1024);

        GprRenderLimits::SetMeshPointLimit(oneMesh);
        const Rendered bounded = render("coonsInTilingCells", 144.0);
        EXPECT_LT(bounded.builds, 1024);
        EXPECT_GT(bounded.builds, 0);
        EXPECT_LE(bounded.points, oneMesh);
        ASSERT_FALSE(bounded.omissions.empty());
        EXPECT_EQ(bounded.omissions[0].mErrorId, GprSimpleException::kShadingParsing);
        EXPECT_LT(cellsDrawn(bounded.picture), 1024);
        GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
    }
}

// Parameter tables kept from the render before: a page rendered again takes them and paints the
// bytes of a render that makes its own, for axial and radial shadings of exponential and
// de-indexed sampled functions, sh and pattern fills, in RGB and CMYK.
TEST_F(GprShadingRenderTest, KeptParameterTablesGiveTheBytesOfTablesOfTheirOwn) {
    KeptParameterTablesRestored restore;
    const struct {
        const char* name;
        bool cmyk;
    } pages[] = {{"axialNoExtend", false},     {"radial", false},
                 {"indexedAxial", false},      {"indexedRadial", false},
                 {"patternBackground", false}, {"axialCMYK", true},
                 {"radialCMYK", true}};
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << page.name << (page.cmyk ? " in CMYK" : ""));
        const std::string file = mFolder->Path(std::string(page.name) + ".pdf");
        GprShadingColorCache::ReleaseKeptParameterTables();
        GprShadingColorCache::SetParameterTablesKept(false);
        const Picture own = RenderPage(file, 0, 150.0, page.cmyk);
        GprShadingColorCache::SetParameterTablesKept(true);
        const Picture made = RenderPage(file, 0, 150.0, page.cmyk);
        EXPECT_GT(GprShadingColorCache::GetKeptParameterTableCount(), 0);
        const Picture taken = RenderPage(file, 0, 150.0, page.cmyk);
        for (const Picture* got : {&made, &taken}) {
            ASSERT_EQ(own.bytes.size(), got->bytes.size());
            const pictureloops::ByteDifferences d =
                pictureloops::CompareBytes(own.bytes, got->bytes, page.cmyk ? 0 : 255);
            EXPECT_EQ(size_t(0), d.differing) << (got == &made ? "made" : "taken");
            EXPECT_GT(d.inked, own.bytes.size() / 50) << "the shading paints";
        }
    }
}

// Two documents alike but for one datum their shading's colours depend on, rendered one after
// the other in one process: the second takes no table the first kept, and paints the bytes of a
// render that makes its own (palettes of an Indexed space differing in some entries, in RGB; a
// stitching function whose sampled part differs in one sample, in CMYK). Rendered again, it takes
// its own kept tables.
TEST_F(GprShadingRenderTest, KeptParameterTablesOfAnotherDocumentAreNotTaken) {
    KeptParameterTablesRestored restore;
    const struct {
        const char* first;
        const char* second;
        bool cmyk;
    } pairs[] = {{"keptPaletteA", "keptPaletteB", false}, {"keptStitchedA", "keptStitchedB", true}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.second);
        const std::string first = mFolder->Path(std::string(pair.first) + ".pdf");
        const std::string second = mFolder->Path(std::string(pair.second) + ".pdf");
        GprShadingColorCache::ReleaseKeptParameterTables();
        GprShadingColorCache::SetParameterTablesKept(false);
        const Picture own = RenderPage(second, 0, 150.0, pair.cmyk);
        GprShadingColorCache::SetParameterTablesKept(true);
        const Picture before = RenderPage(first, 0, 150.0, pair.cmyk);
        const int32_t keptBefore = GprShadingColorCache::GetKeptParameterTableCount();
        EXPECT_GT(keptBefore, 0) << "the first document keeps its tables";
        const Picture after = RenderPage(second, 0, 150.0, pair.cmyk);
        EXPECT_GT(GprShadingColorCache::GetKeptParameterTableCount(), keptBefore)
            << "the second keeps tables of its own";
        const int32_t keptAfter = GprShadingColorCache::GetKeptParameterTableCount();
        const Picture again = RenderPage(second, 0, 150.0, pair.cmyk);
        EXPECT_EQ(keptAfter, GprShadingColorCache::GetKeptParameterTableCount())
            << "rendered again, it takes them";
        const uint8_t blank = pair.cmyk ? 0 : 255;
        ASSERT_EQ(own.bytes.size(), before.bytes.size());
        EXPECT_GT(pictureloops::CompareBytes(own.bytes, before.bytes, blank).differing,
                  own.bytes.size() / 200)
            << "the documents paint differently";
        for (const Picture* got : {&after, &again}) {
            ASSERT_EQ(own.bytes.size(), got->bytes.size());
            const pictureloops::ByteDifferences d =
                pictureloops::CompareBytes(own.bytes, got->bytes, blank);
            EXPECT_EQ(size_t(0), d.differing) << (got == &after ? "after" : "again");
            EXPECT_GT(d.inked, own.bytes.size() / 50) << "the shading paints";
        }
    }
}

// The parameter tables of de-indexed shadings, whose sampled functions are linear between their
// samples, follow the pieces between them: their runs take the tables' channels where each
// converted its own colour, within a level of those bytes, in RGB and CMYK at several
// resolutions. Samples decoded past the function's Range are not linear between them: the
// Range clips each piece into a step about its middle, which a table cell along the piece would
// take for its line.
TEST_F(GprShadingRenderTest, TableCellsAlongPiecesStayWithinALevelOfTheRunsOwnColours) {
    struct Restored {
        ~Restored() { GprShadingColorCache::SetCellsAlongPieces(true); }
    } restored;
    for (const char* name : {"indexedAxial", "indexedRadial", "axialSampledDecodePastRange"}) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0, 203.0}) {
                SCOPED_TRACE(testing::Message()
                             << name << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                const std::string file = mFolder->Path(std::string(name) + ".pdf");
                GprShadingColorCache::SetCellsAlongPieces(false);
                const Picture own = RenderPage(file, 0, dpi, cmyk);
                GprShadingColorCache::SetCellsAlongPieces(true);
                const Picture along = RenderPage(file, 0, dpi, cmyk);
                ASSERT_FALSE(own.bytes.empty());
                ASSERT_EQ(own.bytes.size(), along.bytes.size());
                const auto [worst, painted] = WorstAndPainted(along, own, cmyk ? 0 : 255);
                EXPECT_LE(worst, 1);
                EXPECT_GT(painted, along.bytes.size() / 4) << "the shading paints";
            }
        }
    }
}

TEST_F(GprShadingRenderTest, RenderedDeIndexedCopiesLeaveSavedDocumentsSound) {
    // Rendering a shading over an Indexed space makes a de-indexed copy in the document; a full
    // or incremental save afterwards writes a sound file with no sampled function lacking its
    // samples, whether the copy held them in memory or wrote them as a stream.
    const char kCheck[] =
        "import pikepdf, sys\n"
        "pdf = pikepdf.open(sys.argv[1])\n"
        "bad = []\n"
        "def walk(o, depth):\n"
        "    if depth > 50: return\n"
        "    if isinstance(o, pikepdf.Dictionary) and not isinstance(o, pikepdf.Stream) and "
        "o.get('/FunctionType') == 0:\n"
        "        bad.append(repr(o)[:80])\n"
        "    items = [o[k] for k in o.keys()] if isinstance(o, (pikepdf.Dictionary, "
        "pikepdf.Stream)) else "
        "(o if isinstance(o, pikepdf.Array) else [])\n"
        "    for v in items:\n"
        "        if isinstance(v, pikepdf.Object) and not v.is_indirect: walk(v, depth + 1)\n"
        "for o in pdf.objects: walk(o, 0)\n"
        "print(bad)\n"
        "sys.exit(1 if bad else 0)\n";
    const std::string script = mFolder->Path("check.py");
    std::ofstream(script) << kCheck;
    struct Case {
        const char* label;
        bool inMemory;
        int32_t flags;
    };
    const Case cases[] = {
        {"held, full save", true, 0},
        {"held, incremental save", true, GADocSaveParams::kIncremental},
        {"written, full save", false, 0},
        {"written, incremental save", false, GADocSaveParams::kIncremental},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GprObjectBlender::SetDeIndexInMemory(c.inMemory);
        const std::string saved = mFolder->Path("saved.pdf");
        ASSERT_EQ(RunCommand("cp '" + mFolder->Path("indexedAxial.pdf") + "' '" + saved + "'"), 0);
        {
            GODocument document{GPathName(saved.c_str())};
            for (int32_t pass = 0; pass < 2; ++pass) {
                const GSharedObject<GOPage> page = document.GetPage(0);
                renderfixtures::SelectAll(*page);
                GprRenderedImage::GuardHolder none;
                GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                                       GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1,
                                       nullptr, none);
                GprRenderedImageColorStream stream(
                    &image, GprRenderedImageColorStream::kProcessChannels, -1);
                EXPECT_FALSE(renderfixtures::ReadAll(stream, 65536).empty());
            }
            // A change of the user's, so that the incremental save has something to write.
            const GSharedObject<GOPage> page = document.GetPage(0);
            const GADict& dict = page->GetPageDict();
            dict.Put(GName("UserUnit"), GANumber(dict.GetDoc(), 1, GAObjectImp::kCreateDirect));
            dict.GetDoc().SetModified(true);
            const GADocSaveParams params(GPathName(), c.flags, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_EQ(RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
        output.clear();
        EXPECT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + saved + "' 2>&1", &output), 0)
            << output;
    }
    GprObjectBlender::SetDeIndexInMemory(true);
}

TEST_F(GprShadingRenderTest, BackgroundOnlyForPatternFills) {
    // The unextended axis runs from (30, 20) to (90, 70) in page space: the point (12, 12),
    // inside the fill and the clip, lies before it (device pixel 12, 77).
    const Picture pattern = RenderPage(mFolder->Path("patternBackground.pdf"));
    const Picture sh = RenderPage(mFolder->Path("shBackground.pdf"));
    const size_t at = (size_t(77) * size_t(pattern.width) + 12) * 3;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(int(pattern.bytes[at + size_t(k)]), 128, 1) << k;
        EXPECT_EQ(int(sh.bytes[at + size_t(k)]), 255) << k;
    }
}

TEST_F(GprShadingRenderTest, IndexedShadingLeavesTheDocumentUnmodified) {
    // The de-indexed copy is made in the shading's document, but by no change of the user's.
    for (const char* name : {"indexedAxial", "indexedRadial"}) {
        SCOPED_TRACE(name);
        GODocument document(pikepdffixtures::PathOf(mFolder->Path(std::string(name) + ".pdf")));
        ASSERT_FALSE(document.GetPDFDoc().IsModified());
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        const std::vector<uint8_t> rgb = renderfixtures::ReadAll(stream, 65536);
        ASSERT_FALSE(rgb.empty());
        EXPECT_NE(std::count(rgb.begin(), rgb.end(), uint8_t(255)), std::ptrdiff_t(rgb.size()))
            << "the shading paints";
        EXPECT_FALSE(document.GetPDFDoc().IsModified());
    }
}

// The page rendered once more from the document as it is now.
Picture RenderOpenPage(GODocument& document) {
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(150.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    Picture picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.channels = 3;
    picture.bytes = renderfixtures::ReadAll(
        stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    return picture;
}

// What the object factory and the document's object layer hold for the document.
struct HeldCounts {
    int32_t resources;
    int32_t functions;
    int32_t created;
    bool operator==(const HeldCounts& other) const {
        return resources == other.resources && functions == other.functions &&
               created == other.created;
    }
};

// Copies kept again once a test is done, however it ends.
struct KeptCopiesRestored {
    ~KeptCopiesRestored() { GprObjectBlender::SetKeepDeIndexedCopies(true); }
};

HeldCounts HeldBy(GODocument& document) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GAObjectFactory* objects = document.GetPDFDoc().GetObjectFactory();
    objects->ReleaseUnheldObjects();
    return {factory->GetResourceCount(), factory->GetFunctionCount(), objects->GetCreatedCount()};
}

TEST_F(GprShadingRenderTest, RepeatedRendersOfIndexedShadingsHoldOneDeIndexedCopy) {
    // The de-indexed copy is made by the first render and kept with the shading: later renders
    // paint the bytes of the first and of a copy made anew, and add nothing to what the
    // document holds. Made anew for every render, the copies pile up.
    const KeptCopiesRestored restored;
    for (const char* name : {"indexedAxial", "indexedRadial"}) {
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (keep ? ", kept" : ", made anew"));
            GprObjectBlender::SetKeepDeIndexedCopies(keep);
            GODocument document(pikepdffixtures::PathOf(mFolder->Path(std::string(name) + ".pdf")));
            const Picture first = RenderOpenPage(document);
            const HeldCounts afterFirst = HeldBy(document);
            for (int32_t pass = 0; pass < 4; ++pass) {
                const Picture again = RenderOpenPage(document);
                ASSERT_EQ(again.bytes.size(), first.bytes.size());
                EXPECT_TRUE(again.bytes == first.bytes) << "pass " << pass;
            }
            const HeldCounts afterMore = HeldBy(document);
            if (keep) {
                EXPECT_EQ(afterMore.resources, afterFirst.resources);
                EXPECT_EQ(afterMore.functions, afterFirst.functions);
                EXPECT_EQ(afterMore.created, afterFirst.created);
            } else {
                EXPECT_GT(afterMore.resources, afterFirst.resources);
            }
            EXPECT_NE(std::count(first.bytes.begin(), first.bytes.end(), uint8_t(255)),
                      std::ptrdiff_t(first.bytes.size()))
                << "the shading paints";
        }
    }
}

TEST_F(GprShadingRenderTest, KeptDeIndexedCopiesFollowChangesOfTheShading) {
    // A shading changed after a render through its resource (another palette, another axis or
    // circles) paints what a copy made anew of it paints, not the kept copy of its old state.
    const KeptCopiesRestored restored;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    struct Case {
        const char* label;
        const char* file;
        std::function<void(GOShadingResource&, const GADoc&)> change;
    };
    const Case cases[] = {
        {"another palette", "indexedAxial",
         [factory](GOShadingResource& shading, const GADoc& doc) {
             std::string lookup;
             for (int32_t i = 0; i < 256; ++i)
                 lookup += {char(i), char(255 - i), char(i / 2)};
             GOColorSpaceResource* palette = GOObjectFactory::CreateIndexedSpace(
                 doc, *factory->GetDeviceRGBSpace(), 255,
                 GBuffer(lookup.data(), int32_t(lookup.size())));
             ASSERT_TRUE(shading.SetColorSpace(palette));
         }},
        {"another axis", "indexedAxial",
         [](GOShadingResource& shading, const GADoc&) {
             auto* axial = dynamic_cast<GOShadingImpType2*>(shading.GetImplementation());
             ASSERT_NE(axial, nullptr);
             axial->SetAxialCoords(40, 0, 70, 0);
         }},
        {"other circles", "indexedRadial",
         [](GOShadingResource& shading, const GADoc&) {
             auto* radial = dynamic_cast<GOShadingImpType3*>(shading.GetImplementation());
             ASSERT_NE(radial, nullptr);
             radial->SetRadialCoords(30, 45, 0, 30, 45, 25);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Picture before, changed[2];
        for (const bool keep : {true, false}) {
            GprObjectBlender::SetKeepDeIndexedCopies(keep);
            GODocument document(
                pikepdffixtures::PathOf(mFolder->Path(std::string(c.file) + ".pdf")));
            before = RenderOpenPage(document);
            const GSharedObject<GOPage> page = document.GetPage(0);
            const GAObject object = page->GetPageDict()
                                        .GetDict(GName("Resources"))
                                        .GetDict(GName("Shading"))
                                        .Get(GName("S"));
            auto* shading = dynamic_cast<GOShadingResource*>(factory->GetShadingResource(object));
            ASSERT_NE(shading, nullptr);
            c.change(*shading, document.GetPDFDoc());
            changed[keep ? 0 : 1] = RenderOpenPage(document);
        }
        ASSERT_EQ(changed[0].bytes.size(), changed[1].bytes.size());
        EXPECT_TRUE(changed[0].bytes == changed[1].bytes);
        EXPECT_FALSE(changed[1].bytes == before.bytes) << "the change shows";
    }
}

TEST_F(GprShadingRenderTest, MalformedFunctionIsAShadingError) {
    // The shading is left out of the page, which renders; its failure is recorded as 16001.
    GODocument document(pikepdffixtures::PathOf(mFolder->Path("bad.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    EXPECT_FALSE(renderfixtures::ReadAll(stream, 65536).empty());
    ASSERT_EQ(image.GetOmissions().size(), 1u);
    EXPECT_EQ(image.GetOmissions()[0].mErrorId, 16001);
}

TEST_F(GprShadingRenderTest, CorpusShadingPagesMatchMuPDFAndPoppler) {
    QZV_NEED_CORPUS();
    // function_based_shading_cmyk.pdf: see CmykShadingPages.
    const char* const files[] = {
        "pdfjs/issue7847_radial.pdf",
        "pdfjs/coons-allflags-withfunction.pdf",
        "pdfjs/tensor-allflags-withfunction.pdf",
        "pdfjs/gradientfill.pdf",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const std::string file = testtools::CorpusDir() + "/" + name;
        const Picture ours = RenderPage(file);
        for (const bool mupdf : {true, false}) {
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            const std::string out =
                mFolder->Path(std::string(mupdf ? "m-" : "p-") + std::to_string(&name - files));
            ExpectWithinTolerance(ours, RenderWithTool(file, out, mupdf));
        }
    }
}

// DeviceCMYK shadings. Into CMYK both sides keep the colours, so MuPDF is the reference. Into
// RGB the colours go through the colour engine's default profiles (ISO Coated v2 into Adobe RGB
// 1998): poppler is given the same two profiles and is the reference there, where MuPDF without
// colour management brings CMYK into RGB by its plain formula (1 - min(1, c + k) and so on).
TEST_F(GprShadingRenderTest, CmykShadingPages) {
    const std::string profiles = "-defaultcmykprofile '" + objectcolourtest::kCMYKProfile +
                                 "' -displayprofile '" + objectcolourtest::kResourceICC +
                                 "AdobeRGB1998.icc'";
    // Page 2 of the corpus file is 1880 x 1260 points: drawn at 24 dpi.
    struct Case {
        const char* file;
        bool corpus;
        int32_t page;
        double dpi;
        bool cmyk;
    } const cases[] = {
        {"axialCMYK.pdf", false, 1, 72, true},
        {"axialCMYK.pdf", false, 1, 72, false},
        {"radialCMYK.pdf", false, 1, 72, true},
        {"radialCMYK.pdf", false, 1, 72, false},
        {"pdfjs/function_based_shading_cmyk.pdf", true, 1, 72, true},
        {"pdfjs/function_based_shading_cmyk.pdf", true, 1, 72, false},
        {"pdfjs/function_based_shading_cmyk.pdf", true, 2, 24, true},
        {"pdfjs/function_based_shading_cmyk.pdf", true, 2, 24, false},
    };
    int32_t index = 0;
    for (const Case& c : cases) {
        const std::string trace = std::string(c.file) + " page " + std::to_string(c.page) +
                                  (c.cmyk ? " into CMYK" : " into RGB");
        SCOPED_TRACE(trace);
        if (c.corpus && !testtools::CorpusPresent())
            continue;
        const std::string file =
            c.corpus ? testtools::CorpusDir() + "/" + c.file : mFolder->Path(c.file);
        const Picture ours = RenderPage(file, c.page - 1, c.dpi, c.cmyk);
        DumpForInspection(ours, "cmyk-" + std::to_string(index));
        const std::string out = mFolder->Path("cmyk-" + std::to_string(index++));
        ExpectWithinTolerance(ours, RenderWithTool(file, out, c.cmyk, c.page, c.dpi, c.cmyk,
                                                   c.cmyk ? std::string() : profiles));
    }
}

// Function-based shadings whose colours are converted into the page's: their cells read from
// the table over the domain paint what the colour runs paint, to a level, over sampled,
// PostScript, exponential and stitching functions of one to four components, domains of their
// own, an Encode packing the samples into part of the domain, a Decode the Range clips inside
// a sample interval, turned and sheared matrices, a pattern's Background and box, Separation
// tints of a calculator function (left to the colour runs) and of a sampled one through an
// exponential tint transform, a tint jumping across the narrow domain its exponential tint
// transform clamps it to (left to the colour runs), RGB copied as it is and CMYK copied onto a
// CMYK page; and what poppler (given the same profiles) and MuPDF draw of them.
TEST_F(GprShadingRenderTest, FunctionBasedTablesPaintWhatTheColourRunsPaint) {
    const std::string profiles = "-defaultcmykprofile '" + objectcolourtest::kCMYKProfile +
                                 "' -displayprofile '" + objectcolourtest::kResourceICC +
                                 "AdobeRGB1998.icc'";
    // The tool that draws the page as a reference: 0 none (MuPDF takes no function of one input
    // in a function-based shading and brings CMYK into RGB by its plain formula, poppler paints
    // no background there and samples the steep turned table more coarsely), 1 poppler, 2
    // MuPDF.
    // CMYK pages: rendered onto CMYK too, where CMYK colours are copied as they are.
    const struct {
        const char* name;
        int32_t reference;
        bool cmykPage;
    } cases[] = {
        {"fbSampledCMYK", 1, true},
        {"fbSampledTurned", 0, true},
        {"fbPostScriptGray", 2, false},
        {"fbExponentialCMYK", 0, true},
        {"fbStitchingCMYK", 0, true},
        {"fbPatternBackground", 0, false},
        {"fbSeparation", 0, false},
        {"fbSeparationSampled", 1, true},
        {"fbSeparationNarrowTint", 1, true},
        {"fbSampledRGB", 2, false},
        // Detail finer than the table's cells: the colours come from the function itself.
        {"fbStripePostScript", 1, false},
        {"fbSampledNarrowDomain", 1, true},
        // Samples that fill a small part of the domain, their Encode reaching far past them.
        {"fbSampledWideEncode", 1, true},
        // A Decode past the Range, the Range clipping inside a sample interval.
        {"fbSampledDecodePastRange", 1, true},
    };
    struct TablesScope {
        ~TablesScope() { GprObjectBlender::SetShadingDomainTables(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mFolder->Path(std::string(c.name) + ".pdf");
        Picture table;
        for (const bool cmyk : {false, true}) {
            if (cmyk && !c.cmykPage)
                continue;
            SCOPED_TRACE(cmyk ? "CMYK" : "RGB");
            GprObjectBlender::SetShadingDomainTables(false);
            const Picture runs = RenderPage(file, 0, 150, cmyk);
            GprObjectBlender::SetShadingDomainTables(true);
            Picture tabled = RenderPage(file, 0, 150, cmyk);
            ASSERT_EQ(runs.bytes.size(), tabled.bytes.size());
            // Blank is 255 in RGB, 0 in CMYK.
            const uint8_t blank = cmyk ? 0 : 255;
            const auto [worst, painted] = WorstAndPainted(runs, tabled, blank);
            EXPECT_LE(worst, 1);
            EXPECT_GT(painted, runs.bytes.size() / 5) << "the shading paints";
            if (!cmyk)
                table = std::move(tabled);
        }
        DumpForInspection(table, std::string("table-") + c.name);
        if (c.reference == 0)
            continue;
        const bool mupdf = c.reference == 2;
        ExpectWithinTolerance(table,
                              RenderWithTool(file, mFolder->Path(std::string(c.name) + "-t"), mupdf,
                                             1, 150, false, mupdf ? std::string() : profiles));
    }
}

// Function-based shadings of one page whose domain tables would hold the same channels share
// one table: twins of a tile under other matrices and near twins that differ from it in one
// thing each (a sample, the Decode, the Encode, the Range, the order, the domain, the size, the
// rendering intent) paint the very bytes they paint with a table each, in CMYK and in RGB, onto
// CMYK and RGB pages (copied there as they are, their table cells interpolated) and at two
// resolutions.
TEST_F(GprShadingRenderTest, SharedDomainTablesPaintWhatTablesOfTheirOwnPaint) {
    struct SharingScope {
        ~SharingScope() { GprObjectBlender::SetShadingDomainTableSharing(true); }
    } restore;
    const struct {
        const char* name;
        double dpi;
        bool cmyk;
    } cases[] = {{"fbTwinTiles", 150, false},   {"fbTwinTiles", 150, true},
                 {"fbTwinTiles", 97, true},     {"fbTwinTilesRGB", 150, false},
                 {"fbTwinTilesRGB", 97, false}, {"fbTwinTilesRGB", 150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(c.dpi)) +
                     (c.cmyk ? " dpi into CMYK" : " dpi into RGB"));
        const std::string file = mFolder->Path(std::string(c.name) + ".pdf");
        GprObjectBlender::SetShadingDomainTableSharing(false);
        const Picture own = RenderPage(file, 0, c.dpi, c.cmyk);
        GprObjectBlender::SetShadingDomainTableSharing(true);
        const Picture shared = RenderPage(file, 0, c.dpi, c.cmyk);
        DumpForInspection(shared, std::string(c.name) + "-" + std::to_string(int(c.dpi)) +
                                      (c.cmyk ? "-cmyk" : ""));
        ASSERT_EQ(own.bytes.size(), shared.bytes.size());
        size_t differing = 0, painted = 0;
        const uint8_t blank = c.cmyk ? 0 : 255;
        for (size_t i = 0; i < own.bytes.size(); ++i) {
            differing += own.bytes[i] != shared.bytes[i] ? 1 : 0;
            painted += own.bytes[i] != blank ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(painted, own.bytes.size() / 8) << "the tiles paint";
    }
}

// A Type 3 glyph that takes the text's colour paints a function-based shading into a raster of
// the text colour's space, whose channels are not the page's though as many: the page's twin of
// the shading painted after it, whose table the key would otherwise share, paints the bytes it
// paints with a table of its own (text in CalRGB and in Lab, onto an RGB page).
TEST_F(GprShadingRenderTest, SharedDomainTablesOfGlyphRastersAreNotThePagesTables) {
    struct SharingScope {
        ~SharingScope() { GprObjectBlender::SetShadingDomainTableSharing(true); }
    } restore;
    for (const char* name : {"fbGlyphThenPageCalRGB", "fbGlyphThenPageLab"}) {
        SCOPED_TRACE(name);
        const std::string file = mFolder->Path(std::string(name) + ".pdf");
        GprObjectBlender::SetShadingDomainTableSharing(false);
        const Picture own = RenderPage(file, 0, 150.0);
        GprObjectBlender::SetShadingDomainTableSharing(true);
        const Picture shared = RenderPage(file, 0, 150.0);
        ASSERT_EQ(own.bytes.size(), shared.bytes.size());
        const pictureloops::ByteDifferences d =
            pictureloops::CompareBytes(own.bytes, shared.bytes, 255);
        EXPECT_EQ(size_t(0), d.differing);
        EXPECT_GT(d.inked, own.bytes.size() / 4) << "the glyph and the shading paint";
    }
}

// A function-based shading over both bands of a page takes, in the second band, the domain table
// the first band made: the render keeps one store of tables for its bands. The bytes are those
// of bands that make tables of their own.
TEST_F(GprShadingRenderTest, LaterBandsTakeTheDomainTablesOfTheFirst) {
    struct AcrossBandsScope {
        ~AcrossBandsScope() { GprRenderedImage::SetShadingTablesAcrossBands(true); }
    } restore;
    GODocument document(pikepdffixtures::PathOf(mFolder->Path("fbAcrossBands.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    std::vector<uint8_t> bytes[2];
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "one store for the bands" : "a store a band");
        GprRenderedImage::SetShadingTablesAcrossBands(across);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        bytes[across] = renderfixtures::ReadAll(stream, 1 << 20);
        ASSERT_EQ(bytes[across].size(), size_t(14400) * 500 * 3);
        EXPECT_EQ(image.GetBandRenderCount(), 2);
        const GprShadingDomainTables* tables = image.GetShadingDomainTables();
        if (!across) {
            EXPECT_EQ(tables, nullptr);
            continue;
        }
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(tables->GetCount(), 1);
        EXPECT_EQ(tables->GetTakenAgain(), 1) << "the second band takes the first band's table";
    }
    size_t differing = 0, painted = 0;
    for (size_t i = 0; i < bytes[0].size(); ++i) {
        differing += bytes[0][i] != bytes[1][i] ? 1 : 0;
        painted += bytes[0][i] != 255 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(painted, size_t(300) * 200 * 2) << "the shading paints";
}

// Function-based shadings of one component whose cells read their channels from the table over
// their tints paint what they paint from the table over their domain, to a level: Separation
// tints of a sampled function through an exponential tint transform onto RGB, and onto CMYK
// (where the tints land as they are and keep to the domain table), tints rising and falling
// steeply along both axes (where a cell read a third of a pixel off its place shows), a tint
// transform clamping the tints to a narrow domain and a calculator function (both left to the
// colour runs), and the corpus page of two CMYK tiles and a Separation tile, at two resolutions.
TEST_F(GprShadingRenderTest, TintTablesPaintWhatDomainTablesPaint) {
    struct TintScope {
        ~TintScope() { GprObjectBlender::SetShadingTintTables(true); }
    } restore;
    // The corpus page where the corpus is present.
    const std::string corpus = testtools::CorpusPresent()
                                   ? testtools::CorpusPath("pdfjs/function_based_shading_cmyk.pdf")
                                   : std::string();
    const struct {
        std::string file;
        double dpi;
        bool cmyk;
    } cases[] = {
        {mFolder->Path("fbSeparationSampled.pdf"), 150, false},
        {mFolder->Path("fbSeparationSampled.pdf"), 97, false},
        {mFolder->Path("fbSeparationSampled.pdf"), 150, true},
        {mFolder->Path("fbSeparationNarrowTint.pdf"), 150, false},
        {mFolder->Path("fbSeparationSteep.pdf"), 150, false},
        {mFolder->Path("fbSeparationSteep.pdf"), 97, false},
        {mFolder->Path("fbSeparation.pdf"), 150, false},
        {corpus, 150, false},
        {corpus, 72, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(int(c.dpi)) +
                     (c.cmyk ? " dpi into CMYK" : " dpi into RGB"));
        if (c.file.empty())
            continue;
        GprObjectBlender::SetShadingTintTables(false);
        const Picture domain = RenderPage(c.file, 0, c.dpi, c.cmyk);
        GprObjectBlender::SetShadingTintTables(true);
        const Picture tints = RenderPage(c.file, 0, c.dpi, c.cmyk);
        ASSERT_EQ(domain.bytes.size(), tints.bytes.size());
        const auto [worst, painted] = WorstAndPainted(domain, tints, c.cmyk ? 0 : 255);
        EXPECT_LE(worst, 1);
        EXPECT_GT(painted, domain.bytes.size() / 8) << "the shading paints";
    }
}

// Mesh shadings of one function of one input whose cells take their colours from the table of
// the function's converted colours over the vertices' parameters paint what the colour runs
// paint, to a level: free-form triangles sharing edges through flags 1 and 2 with a sliver and
// degenerate ones, a lattice over a parameter interval of its own under a turned and sheared
// pattern matrix, Coons and tensor patches continued by flags 1 to 3 (folding ones among them),
// a pattern's Background and box, a Separation tint, into RGB and CMYK, the stripes of a
// calculator function over a narrow stretch of parameters that fills the page and an exponential
// one bent by the ends of its domain, or clipped by the range at both ends of its ramp,
// within a 1024th of the parameters; and what MuPDF draws of the free-form ones in CMYK, where
// both keep the colours (MuPDF leaves a pattern's Background out, and the sheets of a folding
// tensor patch lie in another order there).
TEST_F(GprShadingRenderTest, MeshParameterColoursPaintWhatTheColourRunsPaint) {
    const struct {
        const char* name;
        bool cmyk;
        bool mupdfReference;
    } cases[] = {
        {"meshFnTriangles", false, false},      {"meshFnTriangles", true, true},
        {"meshFnLatticeTurned", false, false},  {"meshFnCoonsBackground", false, false},
        {"meshFnCoonsBackground", true, false}, {"meshFnTensor", false, false},
        {"meshFnTensor", true, false},          {"meshFnSeparation", false, false},
        {"meshFnSeparation", true, true},       {"meshFnStripes", false, false},
        {"meshFnBeyondDomain", false, false},   {"meshFnSteepClip", false, false},
    };
    struct MeshScope {
        ~MeshScope() { GprObjectBlender::SetShadingMeshParameters(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.cmyk ? " into CMYK" : " into RGB"));
        const std::string file = mFolder->Path(std::string(c.name) + ".pdf");
        GprObjectBlender::SetShadingMeshParameters(false);
        const Picture runs = RenderPage(file, 0, 150, c.cmyk);
        GprObjectBlender::SetShadingMeshParameters(true);
        const Picture table = RenderPage(file, 0, 150, c.cmyk);
        DumpForInspection(table, std::string("mesh-") + c.name);
        ASSERT_EQ(runs.bytes.size(), table.bytes.size());
        const uint8_t blank = c.cmyk ? 0 : 255;
        const auto [worst, painted] = WorstAndPainted(runs, table, blank);
        EXPECT_LE(worst, 1);
        EXPECT_GT(painted, runs.bytes.size() / 5) << "the shading paints";
        if (!c.mupdfReference)
            continue;
        ExpectWithinTolerance(table, RenderWithTool(file, mFolder->Path(std::string(c.name) + "-m"),
                                                    true, 1, 150, true));
    }
}

// Spans of an axial shading whose parameter is the same down the rows take the runs and
// channels of the span above over the same columns: the same bytes as each span's own, where
// the rows repeat (an axis along them, plain and in a pattern, in RGB and CMYK, and the text of
// the corpus in a shading pattern) and where they do not (turned, sheared, along the columns,
// the diagonal fixtures), at two resolutions and into RGB and CMYK; and the RGB pages paint what
// MuPDF paints.
TEST_F(GprShadingRenderTest, RepeatedRowsPaintWhatEachRowPaints) {
    struct Case {
        std::string file;
        bool compared;
    };
    std::vector<Case> cases;
    // MuPDF brings CMYK into RGB by its plain formula: the CMYK page is compared with ourselves.
    for (const char* name :
         {"axialAlongRows", "axialAlongRowsTurned", "axialAlongRowsSheared", "axialAlongColumns"})
        cases.push_back({mFolder->Path(std::string(name) + ".pdf"), true});
    cases.push_back({mFolder->Path("axialAlongRowsCMYK.pdf"), false});
    for (const char* name : {"axialExtend", "axialNoExtend", "patternBackground", "axialCMYK"})
        cases.push_back({mFolder->Path(std::string(name) + ".pdf"), false});
    if (testtools::CorpusPresent())
        cases.push_back({testtools::CorpusPath("pdfjs/ShowText-ShadingPattern.pdf"), false});
    for (const Case& c : cases) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(testing::Message() << c.file << (cmyk ? " in CMYK" : " in RGB")
                                                << " at " << dpi << " dpi");
                GprObjectBlender::SetShadingRowsRepeated(false);
                const Picture own = RenderPage(c.file, 0, dpi, cmyk);
                GprObjectBlender::SetShadingRowsRepeated(true);
                const Picture repeated = RenderPage(c.file, 0, dpi, cmyk);
                ASSERT_EQ(own.bytes.size(), repeated.bytes.size());
                size_t differing = 0;
                size_t painted = 0;
                const uint8_t paper = cmyk ? 0 : 255;
                for (size_t i = 0; i < own.bytes.size(); ++i) {
                    differing += own.bytes[i] != repeated.bytes[i] ? 1 : 0;
                    painted += own.bytes[i] != paper ? 1 : 0;
                }
                EXPECT_EQ(size_t(0), differing) << "of " << own.bytes.size() << " bytes";
                EXPECT_GT(painted, own.bytes.size() / 50) << "the shading paints";
                if (c.compared && !cmyk && dpi == 72.0)
                    ExpectWithinTolerance(repeated,
                                          RenderWithTool(c.file, c.file + "-m", true, 1, dpi));
            }
        }
    }
}

// Spans of axial and radial shadings whose cells are one pixel each take their parameter runs
// in pixels from the cells at once: the same bytes as the runs in device columns cut to each
// span, for the diagonal, extended, patterned, boxed and Indexed fixtures and the corpus's
// radial and shading-pattern text pages, at two resolutions into RGB and CMYK.
TEST_F(GprShadingRenderTest, ParameterCellRunsPaintWhatColumnRunsPaint) {
    struct CellRunsScope {
        ~CellRunsScope() { GprObjectBlender::SetShadingParameterCellRuns(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name :
         {"axialNoExtend", "axialExtend", "radial", "radialCMYK", "axialCMYK", "patternBackground",
          "shBackground", "patternBBox", "indexedAxial", "indexedRadial", "axialAlongRowsSheared"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
        files.push_back(testtools::CorpusPath("pdfjs/ShowText-ShadingPattern.pdf"));
    }
    const auto compare = [](const Picture& columns, const Picture& cells, bool cmyk) {
        size_t differing = 0;
        size_t painted = 0;
        const uint8_t paper = cmyk ? 0 : 255;
        for (size_t i = 0; i < columns.bytes.size(); ++i) {
            differing += columns.bytes[i] != cells.bytes[i] ? 1 : 0;
            painted += columns.bytes[i] != paper ? 1 : 0;
        }
        EXPECT_EQ(size_t(0), differing) << "of " << columns.bytes.size() << " bytes";
        EXPECT_GT(painted, columns.bytes.size() / 50) << "the shading paints";
    };
    CompareSwitchedPages(&GprObjectBlender::SetShadingParameterCellRuns,
                         FirstPagesAt(files, {72.0, 150.0}), compare);
}

// The stretches of full covers of spans painted into the planes found sixteen covers at a time
// in lanes: the same bytes as found cover by cover, for the meshes of plain colours (triangles
// apart and a needle whose pixels stand alone, a Coons patch, one under Multiply) and of a
// function's parameters, and the axial and radial fixtures whose edges cut rows of full covers
// anywhere among the lanes, at three resolutions into RGB and CMYK.
TEST_F(GprShadingRenderTest, CoverStretchesFoundInLanesPaintWhatCoverByCoverPaints) {
    struct LanesScope {
        ~LanesScope() { GprObjectBlender::SetShadingPiecesInLanes(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"triangles", "trianglesApart", "coons", "multiplyCoons",
                             "meshFnTriangles", "axialNoExtend", "radial", "radialCMYK"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingPiecesInLanes,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// The pieces under partial coverage of spans painted into the planes composited from their
// colours where they lie: the same bytes as those colours copied out and composited as runs of a
// pixel each, for meshes of plain colours (triangles apart and a needle whose pixels stand alone,
// a Coons patch, over fills under a slanted clip, in a knockout group), of a function's
// parameters, axial and radial fixtures (a disc over paint) and a function-based one under a
// clip; and those painted into a raster of their own first (under Multiply, an opacity below 1
// and a soft mask) or into a group's raster (knockout and non-isolated, under Multiply at an
// opacity and a soft mask), at three resolutions into RGB and CMYK.
TEST_F(GprShadingRenderTest, EdgePiecesInPlacePaintWhatRunsOfAPixelPaint) {
    struct InPlaceScope {
        ~InPlaceScope() {
            GprObjectBlender::SetShadingEdgePiecesInPlace(true);
            GprObjectBlender::SetShadingPiecesClaimedAtOnce(true);
        }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"triangles",
                             "trianglesApart",
                             "coons",
                             "trianglesOverPaint",
                             "coonsOverPaint",
                             "coonsKnockoutGroup",
                             "meshFnTriangles",
                             "axialNoExtend",
                             "radial",
                             "radialCMYK",
                             "radialOverPaint",
                             "fbSampledOverPaint",
                             "multiplyCoons",
                             "multiplyRadial",
                             "trianglesUnderOpacity",
                             "discUnderOpacity",
                             "discUnderSoftMask",
                             "discKnockoutGroup",
                             "discNonIsolatedGroup",
                             "radialGroup",
                             "fbNonIsolatedGroup"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    // In place, the pieces claimed at once and piece by piece, against runs of a pixel; then
    // those claimed at once against those claimed piece by piece.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "pieces claimed at once" : "pieces claimed one by one");
        GprObjectBlender::SetShadingPiecesClaimedAtOnce(atOnce);
        ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingEdgePiecesInPlace,
                                       FirstPagesAt(files, {72.0, 150.0, 300.0}));
    }
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingPiecesClaimedAtOnce,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Stretches of whole cells handed to the resolver with their centres and cells read off their
// ends, against those found through the division of the ends into cells: the same bytes, for
// the meshes (apart, over paint, of a function's parameters, in a knockout group, under an
// opacity) and axial, radial and Indexed shadings of parameter cells, in RGB and CMYK at three
// resolutions.
TEST_F(GprShadingRenderTest, StretchesResolvedDirectlyPaintTheSameBytes) {
    struct DirectScope {
        ~DirectScope() { GraphicsTools::ShadingImpl::SetStretchResolvedDirectly(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "trianglesApart", "coons", "trianglesOverPaint", "coonsOverPaint",
          "coonsKnockoutGroup", "trianglesUnderOpacity", "meshFnTriangles", "meshFnTensor",
          "axialNoExtend", "radial", "radialCMYK", "indexedAxial"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    ExpectSwitchPaintsTheSameBytes(&GraphicsTools::ShadingImpl::SetStretchResolvedDirectly,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Opaque runs of axial and radial shadings onto a raster's initial pixels have their channels
// written from the table straight into the raster's colour plane: the same bytes as the packed
// runs handed to the compositor, for the extended, bounded, patterned, boxed, Indexed and CMYK
// fixtures, a disc over an enlarged image and over fills across and beside its spans, inside a
// knockout group and a non-isolated one, under an opacity below 1 and under a soft mask, meshes
// of a function's parameters and the corpus's shading pages, at three resolutions into RGB and
// CMYK.
TEST_F(GprShadingRenderTest, ParameterRunsIntoPlanesPaintWhatTheCompositorPaints) {
    struct IntoPlanesScope {
        ~IntoPlanesScope() { GprObjectBlender::SetShadingRunsIntoPlanes(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"axialNoExtend",
                             "axialExtend",
                             "radial",
                             "radialCMYK",
                             "axialCMYK",
                             "patternBackground",
                             "shBackground",
                             "patternBBox",
                             "indexedAxial",
                             "indexedRadial",
                             "axialAlongRowsSheared",
                             "axialAlongColumns",
                             "radialOverPaint",
                             "discKnockoutGroup",
                             "discNonIsolatedGroup",
                             "discUnderOpacity",
                             "discUnderSoftMask",
                             "meshFnTriangles",
                             "meshFnTensor",
                             "meshFnCoonsBackground"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
        files.push_back(testtools::CorpusPath("pdfjs/ShowText-ShadingPattern.pdf"));
    }
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingRunsIntoPlanes,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Opaque runs of axial and radial shadings whose cells are one pixel each, written into the
// raster's colour plane a cell at a time from the parameters as the resolver gives them: the same
// bytes as the cells merged into runs of one parameter and spread, for the extended, bounded,
// patterned, boxed, Indexed and CMYK fixtures (CMYK into RGB converts the colours of the table's
// bending cells one by one), Lab and Separation axes, a disc over paint, in a knockout and a
// non-isolated group and under an opacity (which keeps to the runs), and the corpus's radial
// pages, at three resolutions into RGB and CMYK.
TEST_F(GprShadingRenderTest, ParameterCellsIntoPlanesPaintWhatMergedRunsPaint) {
    struct IntoPlanesScope {
        ~IntoPlanesScope() { GprObjectBlender::SetShadingParameterCellsIntoPlanes(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"axialNoExtend", "axialExtend", "radial", "radialCMYK", "axialCMYK",
                             "axialLab", "axialSeparation", "patternBackground", "shBackground",
                             "patternBBox", "indexedAxial", "indexedRadial", "radialOverPaint",
                             "discKnockoutGroup", "discNonIsolatedGroup", "discUnderOpacity"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
        files.push_back(testtools::CorpusPath("pdfjs/ShowText-ShadingPattern.pdf"));
    }
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingParameterCellsIntoPlanes,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// The channels of runs that the parameter table leaves to their own colours, kept by their
// parameters and taken again where a parameter comes again: the same bytes as every such run
// converted, for CMYK shadings into RGB and RGB ones into CMYK (whose tables have converting
// cells), Lab and Separation axes, Indexed, extended and bounded axes and radial discs over
// paint and under an opacity, and the corpus's radial pages, at three resolutions.
TEST_F(GprShadingRenderTest, KeptSelectedParameterChannelsPaintWhatConversionsPaint) {
    struct KeptScope {
        ~KeptScope() { GprShadingColorCache::SetSelectedParametersKept(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name :
         {"axialCMYK", "radialCMYK", "axialLab", "axialSeparation", "axialNoExtend", "radial",
          "indexedRadial", "patternBackground", "radialOverPaint", "discUnderOpacity"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
    ExpectSwitchPaintsTheSameBytes(&GprShadingColorCache::SetSelectedParametersKept,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Axial rows whose cells' fractions of the axis are found as the first cell's plus each cell's
// index times the step, four at a time, paint the pages the running sums paint but for a level
// in a byte here and there: the extended, bounded, patterned, boxed, Indexed, CMYK, Lab and
// Separation axes and axes along the rows and the columns, at three resolutions into RGB and
// CMYK.
TEST_F(GprShadingRenderTest, AxialSteppedLanesPaintWhatTheRunningSumsPaint) {
    struct LanesScope {
        ~LanesScope() { GraphicsTools::ShadingType2Resolver::SetSteppedLanes(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"axialNoExtend", "axialExtend", "axialCMYK", "axialLab",
                             "axialSeparation", "patternBackground", "shBackground", "patternBBox",
                             "indexedAxial", "axialAlongRowsSheared", "axialAlongColumns"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    const auto compare = [](const Picture& sums, const Picture& lanes, bool cmyk) {
        const pictureloops::ByteDifferences d =
            pictureloops::CompareBytes(sums.bytes, lanes.bytes, cmyk ? 0 : 255);
        EXPECT_LE(d.worst, 1);
        EXPECT_LE(d.differing, sums.bytes.size() / 10000) << "of " << sums.bytes.size();
        EXPECT_GT(d.inked, sums.bytes.size() / 50) << "the shading paints";
    };
    CompareSwitchedPages(&GraphicsTools::ShadingType2Resolver::SetSteppedLanes,
                         FirstPagesAt(files, {72.0, 150.0, 300.0}), compare);
}

// Opaque cells of function-based shadings onto a raster's initial pixels have their channels
// written from the domain table, or the table over their tints, straight into the raster's
// colour plane: the same bytes as the packed cells handed to the compositor, for sampled CMYK
// tables under a clip whose sides cut their pixels, turned and sheared, an RGB one copied as it
// is, exponential functions, a pattern's Background, twin tiles sharing a table, Separation
// tints, under overprint, in a knockout group and under Screen (which keep to the compositor), an
// exponential function past 1 without a Range, a Lab table whose spans run from cells it serves
// into cells it does not (whose pixels the compositor paints from their own colours), gray and
// CMYK tables in a soft mask's gray group, a table over what was painted before it and opaque
// in a knockout and a non-isolated group, and the corpus's pages of CMYK and Separation tiles, at
// three resolutions into RGB and CMYK.
TEST_F(GprShadingRenderTest, DomainCellsIntoPlanesPaintWhatTheCompositorPaints) {
    struct IntoPlanesScope {
        ~IntoPlanesScope() { GprObjectBlender::SetShadingDomainCellsIntoPlanes(true); }
    } restore;
    const std::vector<SwitchedPage> cases = FunctionBasedPages(
        {"fbSampledCMYK", "fbSampledCMYKUneven", "fbSampledTurned", "fbSampledRGB",
         "fbExponentialCMYK", "fbPatternBackground", "fbTwinTiles", "fbTwinTilesRGB",
         "fbSeparationSampled", "fbSeparationSteep", "fbUnevenOverprint", "fbUnevenGroup",
         "fbUnevenScreen", "fbExponentialPastOne", "fbSampledLabDarkToLight", "fbGrayMask",
         "fbSampledOverPaint", "fbKnockoutGroup", "fbNonIsolatedGroup"},
        {72.0, 150.0, 300.0}, {72.0, 150.0}, {36.0});
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingDomainCellsIntoPlanes, cases);
}

// The cells of converting table cells that one span asks for find their colours together, the
// functions' set-up found once: the same bytes as a stretch of them at a time, for sampled CMYK
// tables under a clip whose sides cut their pixels, turned and sheared (their second input moving
// along the rows), twin tiles sharing a table, exponential functions (evaluated rather than
// interpolated in a table), a Lab table, and the corpus's pages of CMYK and Separation tiles, into
// RGB (where the cells that bend convert their colours) and CMYK.
TEST_F(GprShadingRenderTest, DomainCellsFoundTogetherPaintWhatStretchesPaint) {
    struct TogetherScope {
        ~TogetherScope() { GprShadingColorCache::SetDomainCellsFoundTogether(true); }
    } restore;
    const std::vector<SwitchedPage> cases =
        FunctionBasedPages({"fbSampledCMYK", "fbSampledCMYKUneven", "fbSampledTurned",
                            "fbTwinTiles", "fbExponentialCMYK", "fbSampledLabDarkToLight"},
                           {72.0, 150.0}, {72.0, 150.0}, {36.0});
    ExpectSwitchPaintsTheSameBytes(&GprShadingColorCache::SetDomainCellsFoundTogether, cases);
}

// Rows of function-based shadings whose second input stays put along them fill the interpolated
// quarters of halved table cells from the terms the first row of their half of the row of table
// cells noted: the bytes of rows stepping through those quarters but for the rounding of the
// sums, for sampled CMYK tables under a clip whose sides cut their pixels, turned and sheared
// (their second input moving along the rows, which note no terms), twin tiles sharing a table, a
// Lab table, a table over what was painted before it, and the corpus's pages of CMYK and
// Separation tiles, into RGB (where table cells bend and are halved) and CMYK.
TEST_F(GprShadingRenderTest, HalvedCellRowTermsPaintWhatSteppingPaints) {
    struct TermsScope {
        ~TermsScope() { GprShadingColorCache::SetHalvedCellRowTerms(true); }
    } restore;
    const std::vector<SwitchedPage> cases =
        FunctionBasedPages({"fbSampledCMYK", "fbSampledCMYKUneven", "fbSampledTurned",
                            "fbTwinTiles", "fbSampledLabDarkToLight", "fbSampledOverPaint"},
                           {72.0, 150.0, 300.0}, {72.0, 150.0}, {36.0, 72.0});
    CompareSwitchedPages(&GprShadingColorCache::SetHalvedCellRowTerms, cases,
                         [](const Picture& stepped, const Picture& terms, bool cmyk) {
                             const pictureloops::ByteDifferences d = pictureloops::CompareBytes(
                                 stepped.bytes, terms.bytes, cmyk ? 0 : 255);
                             EXPECT_LE(d.worst, 1);
                             EXPECT_LE(d.differing, stepped.bytes.size() / 1000)
                                 << "of " << stepped.bytes.size();
                             EXPECT_GT(d.inked, stepped.bytes.size() / 50) << "the shading paints";
                         });
}

// Domain tables held in pool storage, left as the pool gives it, paint the bytes of tables in
// zeroed vectors: their values NaN until written, so that one read before it is written shows,
// for sampled CMYK tables (some cut by a clip), turned and sheared, twin tiles sharing a table,
// Separation tints, a Lab table, a table over what was painted before it, and the corpus's
// pages of CMYK and Separation tiles, into RGB (where table cells bend and are halved, the
// halved cells' channels growing cell after cell) and CMYK, at three resolutions.
TEST_F(GprShadingRenderTest, DomainTablesInPoolPaintWhatZeroedTablesPaint) {
    struct PoolScope {
        PoolScope() { GprShadingDomainTables::SetUnwrittenValuesPoisoned(true); }
        ~PoolScope() {
            GprShadingDomainTables::SetUnwrittenValuesPoisoned(false);
            GprShadingColorCache::SetDomainTablesInPool(true);
        }
    } restore;
    const std::vector<SwitchedPage> cases = FunctionBasedPages(
        {"fbSampledCMYK", "fbSampledCMYKUneven", "fbSampledTurned", "fbTwinTiles",
         "fbSeparationSampled", "fbSampledLabDarkToLight", "fbSampledOverPaint"},
        {72.0, 150.0, 300.0}, {72.0, 150.0}, {72.0, 150.0});
    ExpectSwitchPaintsTheSameBytes(&GprShadingColorCache::SetDomainTablesInPool, cases);
}

// Opaque cells of a pixel each of a mesh's plain colours onto a raster's initial pixels, copied
// as they are, have their channels written straight into the raster's colour plane: the same
// bytes as the packed channels handed to the compositor, for the fixtures' triangles and patches
// (alone, with colours past 0 ... 1, over fills across and beside their rows under a slanted clip,
// in a knockout group, under an opacity below 1 and a blend mode; colours past 0 ... 1 also over
// fills under the clip, on the page and in a non-isolated group) and the corpus's meshes, at
// three resolutions into RGB and CMYK (where the colours are converted, as the compositor takes
// them).
TEST_F(GprShadingRenderTest, MeshCellRowsIntoPlanesPaintWhatTheCompositorPaints) {
    struct IntoPlanesScope {
        ~IntoPlanesScope() { GprObjectBlender::SetShadingCellRowsIntoPlanes(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "trianglesBeyond", "shallowBeyond", "trianglesOverPaint",
          "coonsOverPaint", "coonsKnockoutGroup", "trianglesUnderOpacity", "multiplyCoons",
          "trianglesBeyondOverPaint", "trianglesBeyondNonIsolatedGroup"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        for (const char* name : {"coons-allflags-withfunction.pdf",
                                 "tensor-allflags-withfunction.pdf", "gradientfill.pdf"})
            files.push_back(testtools::CorpusPath(std::string("pdfjs/") + name));
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingCellRowsIntoPlanes,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Axial shadings whose axis spans few pixels take tables of fewer parameter cells: the pages
// paint within a level of what the table of the most cells paints, on RGB and CMYK pages, at
// two resolutions (the table cells' count follows the axis's device length), Lab and Separation
// shadings included.
TEST_F(GprShadingRenderTest, AxialTablesByAxisLengthPaintWhatTheMostCellsPaint) {
    struct CellsScope {
        ~CellsScope() { GprObjectBlender::SetShadingParameterCellsByAxis(true); }
    } restore;
    for (const char* name :
         {"axialExtend", "axialNoExtend", "axialCMYK", "patternBackground", "shBackground",
          "indexedAxial", "axialAlongRowsSheared", "axialLab", "axialSeparation"}) {
        const std::string file = mFolder->Path(std::string(name) + ".pdf");
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 300.0}) {
                SCOPED_TRACE(testing::Message()
                             << name << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                GprObjectBlender::SetShadingParameterCellsByAxis(false);
                const Picture most = RenderPage(file, 0, dpi, cmyk);
                GprObjectBlender::SetShadingParameterCellsByAxis(true);
                const Picture byAxis = RenderPage(file, 0, dpi, cmyk);
                ASSERT_EQ(most.bytes.size(), byAxis.bytes.size());
                const uint8_t paper = cmyk ? 0 : 255;
                const auto [worst, painted] = WorstAndPainted(most, byAxis, paper);
                EXPECT_LE(worst, 1);
                EXPECT_GT(painted, most.bytes.size() / 50) << "the shading paints";
            }
        }
    }
}

// Radial shadings take tables of as many parameter cells as their circles spread over pixels at
// most, and a table of fewer cells than the most whose cells must often convert their runs (a
// de-indexed one) gives way to the most: the pages paint within a level of what the table of
// the most cells paints, with the giving way and without, on RGB and CMYK pages at two
// resolutions, for the radial fixtures and the corpus's radial page. The Indexed one, given way,
// paints exactly what the most cells paint.
TEST_F(GprShadingRenderTest, RadialTablesByCircleSpreadPaintWhatTheMostCellsPaint) {
    struct CellsScope {
        ~CellsScope() {
            GprObjectBlender::SetShadingParameterCellsByAxis(true);
            GprShadingColorCache::SetFewerCellsGiveWay(true);
        }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"radial", "radialCMYK", "indexedRadial", "radialGroup"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                GprObjectBlender::SetShadingParameterCellsByAxis(false);
                const Picture most = RenderPage(file, 0, dpi, cmyk);
                GprObjectBlender::SetShadingParameterCellsByAxis(true);
                for (const bool giveWay : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi
                                 << " dpi" << (giveWay ? ", giving way" : ", kept"));
                    GprShadingColorCache::SetFewerCellsGiveWay(giveWay);
                    const Picture bySpread = RenderPage(file, 0, dpi, cmyk);
                    ASSERT_EQ(most.bytes.size(), bySpread.bytes.size());
                    int32_t worst = 0;
                    size_t painted = 0;
                    const uint8_t paper = cmyk ? 0 : 255;
                    for (size_t i = 0; i < most.bytes.size(); ++i) {
                        worst =
                            std::max(worst, std::abs(int(most.bytes[i]) - int(bySpread.bytes[i])));
                        painted += most.bytes[i] != paper ? 1 : 0;
                    }
                    EXPECT_LE(worst, 1);
                    EXPECT_GT(painted, most.bytes.size() / 50) << "the shading paints";
                    if (giveWay && !cmyk && dpi == 150.0 &&
                        file == mFolder->Path("indexedRadial.pdf"))
                        EXPECT_EQ(most.bytes, bySpread.bytes) << "the table gives way";
                }
            }
        }
    }
}

// Axial and radial shadings over regions of many pixels make their parameter tables before the
// first run rather than after so many runs each converted alone: the pages paint within a level
// of what the tables made by the runs paint, on RGB and CMYK pages at two resolutions, for the
// axial, radial and Indexed fixtures and the corpus's radial page.
TEST_F(GprShadingRenderTest, ParameterTablesMadeAtOncePaintWhatTablesMadeByRunsPaint) {
    struct AtOnceScope {
        ~AtOnceScope() { GprShadingColorCache::SetParameterTableAtOnce(true); }
    } restore;
    std::vector<std::string> files;
    for (const char* name : {"axialNoExtend", "axialExtend", "axialCMYK", "radial", "radialCMYK",
                             "indexedAxial", "indexedRadial", "patternBackground"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/issue7847_radial.pdf"));
    const auto compare = [](const Picture& byRuns, const Picture& atOnce, bool cmyk) {
        const uint8_t paper = cmyk ? 0 : 255;
        const auto [worst, painted] = WorstAndPainted(byRuns, atOnce, paper);
        EXPECT_LE(worst, 1);
        EXPECT_GT(painted, byRuns.bytes.size() / 50) << "the shading paints";
    };
    CompareSwitchedPages(&GprShadingColorCache::SetParameterTableAtOnce,
                         FirstPagesAt(files, {72.0, 150.0}), compare);
}

// Function-based shadings read from their domain tables, whose sides cut pixels (by the same
// amount on the left and the right, and by different ones), and axial and radial shadings
// painted from the runs of their parameters or colours (unextended ends, a radial disc, a
// pattern fill with /Background, a de-indexed copy, long runs before an unextended end, long runs
// past an extended end into a partly covered side): the wholly covered pieces of their rows
// composited as pieces of full coverage, runs cut at the pieces' ends, give exactly what the rows'
// covers give, at the edges and inside, copied or converted, on RGB and CMYK pages; under
// overprint, in a knockout group under a blend mode and opacity or a soft mask, clipped by slanted
// paths.
TEST_F(GprShadingRenderTest, WhollyCoveredPiecesPaintWhatTheCoversPaint) {
    const struct {
        const char* name;
        bool cmyk;
    } cases[] = {
        {"fbSampledCMYK", false},       {"fbSampledCMYK", true},
        {"fbSampledRGB", false},        {"fbExponentialCMYK", false},
        {"fbStitchingCMYK", true},      {"fbPatternBackground", false},
        {"fbSampledCMYKUneven", false}, {"fbSampledCMYKUneven", true},
        {"fbUnevenOverprint", true},    {"fbUnevenGroup", false},
        {"fbUnevenGroup", true},        {"axialNoExtend", false},
        {"axialNoExtend", true},        {"radial", false},
        {"radialCMYK", true},           {"indexedRadial", false},
        {"patternBackground", false},   {"multiplyAxialNoExtend", false},
        {"axialUnevenOverprint", true}, {"radialGroup", false},
        {"radialGroup", true},          {"axialOneEnd", false},
        {"axialOneEnd", true},          {"axialOneEndMultiply", false},
        {"axialOneEndMultiply", true},  {"axialPastEnd", false},
        {"axialPastEnd", true},         {"axialPastEndMultiply", false},
        {"axialPastEndMultiply", true},
    };
    struct CoverScope {
        ~CoverScope() { GprObjectBlender::SetShadingWholeCoverRuns(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.cmyk ? " CMYK" : " RGB"));
        const std::string file = mFolder->Path(std::string(c.name) + ".pdf");
        GprObjectBlender::SetShadingWholeCoverRuns(false);
        const Picture covers = RenderPage(file, 0, 150, c.cmyk);
        GprObjectBlender::SetShadingWholeCoverRuns(true);
        const Picture whole = RenderPage(file, 0, 150, c.cmyk);
        ASSERT_EQ(covers.bytes.size(), whole.bytes.size());
        ASSERT_GT(covers.bytes.size(), 0u);
        const uint8_t blank = c.cmyk ? 0 : 255;
        size_t differing = 0;
        size_t painted = 0;
        for (size_t i = 0; i < covers.bytes.size(); ++i) {
            differing += covers.bytes[i] != whole.bytes[i] ? 1 : 0;
            painted += covers.bytes[i] != blank ? 1 : 0;
        }
        EXPECT_EQ(0u, differing);
        EXPECT_GT(painted, covers.bytes.size() / 5) << "the shading paints";
    }
}

// Mesh pages, whose colour runs are mostly one pixel each, and radial and axial pages, whose
// runs of one pixel meet longer ones where neighbouring pixels share a parameter, copied onto
// the page as blocks of pixels against run by run: the same bytes, for the triangle, Coons and
// tensor meshes and the radial and axial shadings of the fixtures and the corpus's Coons and
// radial pages, in RGB and CMYK at three resolutions.
TEST_F(GprShadingRenderTest, OnePixelMeshRunsCopiedAsBlocksPaintWhatTheRunsPaint) {
    std::vector<std::string> files;
    for (const char* name : {"triangles", "coons", "multiplyCoons", "meshFnTriangles",
                             "meshFnLatticeTurned", "meshFnCoonsBackground", "meshFnTensor",
                             "meshFnSteepClip", "radial", "radialCMYK", "axialExtend"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        files.push_back(testtools::CorpusDir() + "/pdfjs/coons-allflags-withfunction.pdf");
        files.push_back(testtools::CorpusDir() + "/pdfjs/issue7847_radial.pdf");
    }
    struct CopiesScope {
        ~CopiesScope() { GprRaster::SetOpaqueRunCopies(true); }
    } restore;
    const auto compare = [](const Picture& runs, const Picture& blocks, bool cmyk) {
        const uint8_t blank = cmyk ? 0 : 255;
        size_t differing = 0;
        size_t painted = 0;
        for (size_t i = 0; i < runs.bytes.size(); ++i) {
            differing += runs.bytes[i] != blocks.bytes[i] ? 1 : 0;
            painted += runs.bytes[i] != blank ? 1 : 0;
        }
        EXPECT_EQ(0u, differing) << "of " << runs.bytes.size() << " bytes";
        EXPECT_GT(painted, runs.bytes.size() / 20) << "the shading paints";
    };
    CompareSwitchedPages(&GprRaster::SetOpaqueRunCopies, FirstPagesAt(files, {72.0, 150.0, 300.0}),
                         compare);
}

// Mesh shadings of plain colours, whose cells are pixels, painted with each pixel's own colour
// against the colour runs their cells merge into: a level apart where the colours are copied (a
// run's colour lies within the run tolerance of its cells'), and where they are converted into CMYK
// a few more where the interpolation of the conversions between the colours of a span takes other
// colours as its ends; few bytes differ at all. For the triangle and Coons meshes of the fixtures
// (one under Multiply, through a raster of its own) and the corpus's meshes of plain colours
// (free-form triangles, Coons and tensor patches, one in CMYK), in RGB and CMYK at three
// resolutions.
TEST_F(GprShadingRenderTest, MeshCellRowsPaintWhatTheColourRunsPaint) {
    std::vector<std::string> files;
    for (const char* name : {"triangles", "coons", "multiplyCoons"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"issue17848.pdf", "issue18816.pdf", "bug1703683_page2_reduced.pdf"})
            files.push_back(testtools::CorpusDir() + "/pdfjs/" + name);
    }
    struct CellRowsScope {
        ~CellRowsScope() { GprObjectBlender::SetShadingCellRows(true); }
    } restore;
    const auto compare = [](const Picture& runs, const Picture& cells, bool cmyk) {
        const PixelDifferences d = ComparePixels(runs, cells, cmyk ? 0 : 255);
        EXPECT_LE(d.worst, cmyk ? 8 : 1);
        EXPECT_LE(d.differing * 200, runs.bytes.size()) << d.differing << " bytes differ";
        EXPECT_GT(d.painted * 200, runs.bytes.size() / size_t(runs.channels))
            << "the shading paints";
    };
    CompareSwitchedPages(&GprObjectBlender::SetShadingCellRows,
                         FirstPagesAt(files, {72.0, 150.0, 300.0}), compare);
}

// Mesh cells of plain colours handed to the packed channels as they resolve against clamped
// first: the same bytes, for the triangle and Coons meshes of the fixtures (one under Multiply,
// two whose Decode takes colours past 0 ... 1, which only their clamped colours paint: one of them
// shallow enough that its clamped cells painted as merged runs would show) and the corpus's meshes
// of plain colours, in RGB and CMYK at two resolutions.
TEST_F(GprShadingRenderTest, UnclampedMeshCellsPaintWhatClampedOnesPaint) {
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "multiplyCoons", "trianglesBeyond", "shallowBeyond"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"issue17848.pdf", "issue18816.pdf", "bug1703683_page2_reduced.pdf"})
            files.push_back(testtools::CorpusDir() + "/pdfjs/" + name);
    }
    struct UnclampedScope {
        ~UnclampedScope() { GprObjectBlender::SetShadingCellsUnclamped(true); }
    } restore;
    const auto compare = [](const Picture& clamped, const Picture& resolved, bool cmyk) {
        const PixelDifferences d = ComparePixels(clamped, resolved, cmyk ? 0 : 255);
        EXPECT_EQ(0u, d.differing) << "of " << clamped.bytes.size() << " bytes";
        EXPECT_GT(d.painted * 200, clamped.bytes.size() / size_t(clamped.channels))
            << "the shading paints";
    };
    CompareSwitchedPages(&GprObjectBlender::SetShadingCellsUnclamped,
                         FirstPagesAt(files, {72.0, 150.0}), compare);
}

// Mesh triangles whose spans take their colour planes, set up once a triangle, against every
// row's crossings and weights prepared anew: the fixtures' triangle and Coons meshes (one under
// Multiply, one past 0 ... 1, one of a function) and the corpus's patch and triangle meshes, in
// RGB and CMYK at two resolutions, paint the same bytes but for a few a level apart, where
// the colours' float roundings fall on either side of a level.
TEST_F(GprShadingRenderTest, MeshTrianglePlanesPaintWhatEveryRowsPreparationPaints) {
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "multiplyCoons", "trianglesBeyond", "meshFnTriangles"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"coons-allflags-withfunction.pdf", "tensor-allflags-withfunction.pdf",
              "gradientfill.pdf", "issue17848.pdf", "issue18816.pdf",
              "bug1703683_page2_reduced.pdf"})
            files.push_back(testtools::CorpusDir() + "/pdfjs/" + name);
    }
    struct PlanesScope {
        ~PlanesScope() { GraphicsTools::TriangleMeshShadingResolver::SetTrianglePlanes(true); }
    } restore;
    const auto compare = [](const Picture& rows, const Picture& planes, bool cmyk) {
        const PixelDifferences d = ComparePixels(rows, planes, cmyk ? 0 : 255);
        EXPECT_LE(d.worst, 1);
        EXPECT_LE(d.differing * 1000, rows.bytes.size()) << d.differing << " bytes differ";
        EXPECT_GT(d.painted * 200, rows.bytes.size() / size_t(rows.channels))
            << "the shading paints";
    };
    CompareSwitchedPages(&GraphicsTools::TriangleMeshShadingResolver::SetTrianglePlanes,
                         FirstPagesAt(files, {72.0, 150.0, 300.0}), compare);
}

// Mesh rows whose spans are shaded by the code of the VEX encoding against the base registers'
// code, that VEX code made for rows of three and of four values a cell against once for every
// count, planes written in place keeping their edges against made aside, the triangles' keys
// compared as tuples against the stable sort's comparison, many keys ordered by a radix sort of
// their rows against by comparisons, short spans two cells a step against one, and the sweep's
// list written in place against made aside: the same bytes, for the fixtures' triangle and Coons
// meshes (one under Multiply, two past 0 ... 1), their meshes of a function's parameter (one in a
// separation, one value a cell) and meshes of CMYK and gray whose strips of small triangles reach
// the last column, in RGB and CMYK at three resolutions, so that rows of one, three and four
// values, spans of one cell and spans at a row's last cell all pass through both. A plane span of
// four values a cell cut short at the row's last cell in the code made for four, and spans of one
// cell left out there, went past the fixtures of RGB and of a parameter and were caught by those of
// CMYK. Crossings of a plane's kept edges taken along the edges' rise for their run, and the second
// cell of a pair of three values stored before the first, were caught.
TEST_F(GprShadingRenderTest, MeshRowSpansOfEitherEncodingPaintTheSameBytes) {
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "multiplyCoons", "trianglesBeyond", "shallowBeyond",
          "meshFnTriangles", "meshFnLatticeTurned", "meshFnCoonsBackground", "meshFnTensor",
          "meshFnSeparation", "trianglesCMYK", "coonsCMYK", "trianglesGray"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    struct RowSpansScope {
        ~RowSpansScope() {
            GraphicsTools::TriangleMeshShadingResolver::SetRowSpansVex(true);
            GraphicsTools::TriangleMeshShadingResolver::SetRowSpansByCount(true);
            GraphicsTools::TriangleMeshShadingResolver::SetPlaneEdgesKept(true);
            GraphicsTools::TriangleMeshShadingResolver::SetKeysAsTuples(true);
            GraphicsTools::TriangleMeshShadingResolver::SetKeysByRadix(true);
            GraphicsTools::TriangleMeshShadingResolver::SetShortSpansByPairs(true);
            GraphicsTools::TriangleMeshShadingResolver::SetShortPairsInOneRegister(true);
            GraphicsTools::TriangleMeshShadingResolver::SetSweepWritesInPlace(true);
        }
    } restore;
    const struct {
        const char* name;
        void (*set)(bool);
    } ways[] = {
        {"the VEX encoding", &GraphicsTools::TriangleMeshShadingResolver::SetRowSpansVex},
        {"code made for the count",
         &GraphicsTools::TriangleMeshShadingResolver::SetRowSpansByCount},
        {"planes in place keeping their edges",
         &GraphicsTools::TriangleMeshShadingResolver::SetPlaneEdgesKept},
        {"keys as tuples", &GraphicsTools::TriangleMeshShadingResolver::SetKeysAsTuples},
        {"keys by a radix sort", &GraphicsTools::TriangleMeshShadingResolver::SetKeysByRadix},
        {"short spans by pairs", &GraphicsTools::TriangleMeshShadingResolver::SetShortSpansByPairs},
        {"short pairs in one register",
         &GraphicsTools::TriangleMeshShadingResolver::SetShortPairsInOneRegister},
        {"the sweep's list written in place",
         &GraphicsTools::TriangleMeshShadingResolver::SetSweepWritesInPlace},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ExpectSwitchPaintsTheSameBytes(way.set, FirstPagesAt(files, {72.0, 150.0, 300.0}));
    }
}

// The scan converter's spans and bands written into their arrays in place against pushed as
// values made aside: the same bytes for the fixtures whose regions the converter makes (a mesh's
// triangles and a Coons patch's outline, axial and radial shapes and their boxes, a function's
// domain, backgrounds beside and boxes around them, shadings in groups and under masks), in RGB
// and CMYK at three resolutions.
TEST_F(GprShadingRenderTest, ScanRowsWrittenInPlacePaintTheSameBytes) {
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "trianglesApart", "trianglesBeyond", "multiplyCoons", "coonsTwice",
          "meshFnCoonsBackground", "axialNoExtend", "axialExtend", "radial", "functionBased",
          "patternBackground", "patternBBox", "discUnderSoftMask", "radialGroup"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    struct RowsScope {
        ~RowsScope() { GraphicsTools::Private::SetRowsAppendedInPlace(true); }
    } restore;
    ExpectSwitchPaintsTheSameBytes(&GraphicsTools::Private::SetRowsAppendedInPlace,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// The pieces of shadings' spans written into their list in place against pushed as values made
// aside: the same bytes for fixtures whose spans are cut into pieces of full and of partial cover
// (clipped and pattern-filled shapes' edges, triangles and patches over paint, in knockout groups
// and under opacity and soft masks), in RGB and CMYK at three resolutions.
TEST_F(GprShadingRenderTest, ShadingPiecesWrittenInPlacePaintTheSameBytes) {
    std::vector<std::string> files;
    for (const char* name :
         {"triangles", "coons", "trianglesOverPaint", "coonsOverPaint", "coonsKnockoutGroup",
          "trianglesUnderOpacity", "axialNoExtend", "radial", "patternBackground", "patternBBox",
          "discUnderOpacity", "discUnderSoftMask", "meshFnTriangles", "fbSampledCMYK"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    struct PiecesScope {
        ~PiecesScope() { GprObjectBlender::SetShadingPiecesWrittenInPlace(true); }
    } restore;
    ExpectSwitchPaintsTheSameBytes(&GprObjectBlender::SetShadingPiecesWrittenInPlace,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

// Coverage rows subtracted passing over the pixels under full covers at once against weighing
// them one by one: the same bytes for the fixtures that paint a background beside their shading
// (an axial pattern's, one in a box, a function's and a mesh's) and those whose shading covers
// all or part of a clipped coverage, in RGB and CMYK at three resolutions.
TEST_F(GprShadingRenderTest, SubtractPassingFullCoversPaintsTheSameBytes) {
    std::vector<std::string> files;
    for (const char* name :
         {"patternBackground", "patternBBox", "fbPatternBackground", "meshFnCoonsBackground",
          "axialNoExtend", "radial", "triangles", "coons"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    struct SubtractScope {
        ~SubtractScope() { GprScanlineAA::SetSubtractPassingFullCovers(true); }
    } restore;
    ExpectSwitchPaintsTheSameBytes(&GprScanlineAA::SetSubtractPassingFullCovers,
                                   FirstPagesAt(files, {72.0, 150.0, 300.0}));
}

} // namespace gprshadingrendertest
