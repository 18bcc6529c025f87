// Whole pages rendered at 150 dpi, every object selected, against MuPDF (mutool draw) and
// poppler (pdftoppm) in the space the content is painted in: the feature pages of
// make_render_fixtures.py (caps, joins, dashes, clips, forms, groups, soft masks, blend modes,
// tiling patterns, fill and stroke alpha) in RGB and CMYK, and corpus pages free of text,
// images and shadings. Per page at most 1% of the pixels may be off by more than 24/255 in a
// channel and the mean difference stays under 2/255; knockout files are held against MuPDF
// only, and CMYK pages too (pdftoppm writes no CMYK).
#include "graphics/raster/SpanGenerators.h"
#include "graphics/render/GprAlikePlane.h"
#include "graphics/render/GprClipManager.h"
#include "graphics/render/GprConvertedImageSource.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprDirectImageRows.h"
#include "graphics/render/GprImageColumnWeights.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprTileCellCache.h"
#include "graphics/render/GprTurnedImageRows.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/shading/ShadingType1Resolver.h"
#include "graphics/shading/TriangleMeshShadingResolver.h"
#include "model/GODocument.h"
#include "model/content/GOImageSampleDecoder.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrendercomparisontest {

using renderfixtures::MediaBoxOf;
using renderfixtures::ReadAll;

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> bytes;
};

// A binary PPM (P6) or PAM (P7) file as the two tools write them.
bool ReadNetpbm(const std::string& path, Picture& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string magic;
    in >> magic;
    int maxval = 0;
    if (magic == "P6") {
        in >> out.width >> out.height >> maxval;
        out.channels = 3;
        in.get();
    } else if (magic == "P7") {
        std::string key;
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH")
                in >> out.width;
            else if (key == "HEIGHT")
                in >> out.height;
            else if (key == "DEPTH")
                in >> out.channels;
            else if (key == "MAXVAL")
                in >> maxval;
            else
                in >> key;
        }
        in.get();
    } else {
        return false;
    }
    if (maxval != 255 || out.width <= 0 || out.height <= 0)
        return false;
    const std::string rest = filebytes::ReadStream(in);
    out.bytes.assign(rest.begin(), rest.end());
    return out.bytes.size() == size_t(out.width) * out.height * out.channels;
}

struct Difference {
    double offShare = 1;
    double mean = 255;
};

// Over the pixels both pictures have: sizes may differ by the last partly covered row or
// column, which the other renderers round up where ours rounds extent + 0.5 down.
Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    if (a.channels != b.channels || std::abs(a.width - b.width) > 1 ||
        std::abs(a.height - b.height) > 1)
        return d;
    const int width = std::min(a.width, b.width);
    const int height = std::min(a.height, b.height);
    const size_t pixels = size_t(width) * height;
    size_t off = 0;
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t pa = (size_t(y) * a.width + x) * a.channels;
            const size_t pb = (size_t(y) * b.width + x) * b.channels;
            bool pixelOff = false;
            for (int c = 0; c < a.channels; ++c) {
                const int delta = std::abs(int(a.bytes[pa + c]) - int(b.bytes[pb + c]));
                sum += delta;
                pixelOff = pixelOff || delta > 24;
            }
            off += pixelOff ? 1 : 0;
        }
    }
    d.offShare = double(off) / double(pixels);
    d.mean = sum / double(pixels * a.channels);
    return d;
}

// With QZV_RENDER_DUMP set to a folder, the pictures compared are written there as PNM files.
void DumpForInspection(const Picture& picture, const char* who, int32_t page, bool cmyk) {
    const char* folder = std::getenv("QZV_RENDER_DUMP");
    if (!folder || picture.channels != 3)
        return;
    const std::string path = std::string(folder) + "/" + who + "-" + std::to_string(page) +
                             (cmyk ? "-cmyk" : "-rgb") + ".ppm";
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.bytes.data()),
              std::streamsize(picture.bytes.size()));
}

class GprRenderComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "mutool", "pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFolder));
    }

    // Ours at 150 dpi over white paper, the process channels as bytes.
    Picture RenderOurs(const std::string& file, int32_t page, bool cmyk) {
        GODocument doc(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> p = doc.GetPage(page - 1);
        renderfixtures::SelectAll(*p);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(150.0),
                               cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1,
                               nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        Picture out;
        out.width = image.GetWidth();
        out.height = image.GetHeight();
        out.channels = cmyk ? 4 : 3;
        out.bytes = ReadAll(stream, out.width * out.channels);
        return out;
    }

    bool RenderMutool(const std::string& file, int32_t page, bool cmyk, Picture& out) {
        const std::string target = mFolder->Path(cmyk ? "mutool.pam" : "mutool.pnm");
        const std::string command = std::string("mutool draw -q -N -r 150 -c ") +
                                    (cmyk ? "cmyk" : "rgb") + " -o '" + target + "' '" + file +
                                    "' " + std::to_string(page) + " 2>&1";
        std::string output;
        return shellcommand::RunCommand(command, &output) == 0 && ReadNetpbm(target, out);
    }

    bool RenderPdftoppm(const std::string& file, int32_t page, Picture& out) {
        const std::string prefix = mFolder->Path("poppler");
        const std::string command = "pdftoppm -r 150 -singlefile -f " + std::to_string(page) +
                                    " -l " + std::to_string(page) + " '" + file + "' '" + prefix +
                                    "' 2>&1";
        std::string output;
        return shellcommand::RunCommand(command, &output) == 0 && ReadNetpbm(prefix + ".ppm", out);
    }

    // Against one reference; off and mean are the bounds of the page (1% and 2/255 unless a
    // case says why not).
    void ExpectClose(const std::string& file, int32_t page, bool cmyk, bool poppler, double maxOff,
                     double maxMean) {
        SCOPED_TRACE(file + " page " + std::to_string(page) + (cmyk ? " cmyk" : " rgb") +
                     (poppler ? " against pdftoppm" : " against mutool"));
        Picture ours;
        try {
            ours = RenderOurs(file, page, cmyk);
        } catch (const GException& e) {
            ADD_FAILURE() << "rendering failed: " << e.GetErrorId();
            return;
        }
        Picture reference;
        ASSERT_TRUE(poppler ? RenderPdftoppm(file, page, reference)
                            : RenderMutool(file, page, cmyk, reference));
        DumpForInspection(ours, "ours", page, cmyk);
        DumpForInspection(reference, poppler ? "pdftoppm" : "mutool", page, cmyk);
        const Difference d = Compare(ours, reference);
        EXPECT_TRUE(d.offShare <= maxOff && d.mean < maxMean)
            << "off " << d.offShare << ", mean " << d.mean;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

struct Case {
    const char* file;
    int32_t page;
    bool cmyk;
    bool poppler;
    double maxOff;
    double maxMean;
};

constexpr double kOff = 0.01;
constexpr double kMean = 2.0;
// poppler adjusts strokes to whole pixels, which moves their edges by up to a pixel.
constexpr double kStrokeAdjustedOff = 0.04;
// Cells are stamped from one rendering at whole pixels, as MuPDF repeats one rendered tile, but
// a pixel shared by two cells still gets the two partial coverages one after the other, and
// MuPDF's tile lies where its own rounding puts it (MuPDF and poppler differ from each other by
// 15% on this page; cells drawn at their own phase were 9% off and 6.7 levels on average).
constexpr double kCellSeamOff = 0.05;
constexpr double kCellSeamMean = 3.0;

TEST_F(GprRenderComparisonTest, FeaturePages) {
    const char* rgb = "features_rgb.pdf";
    const char* cmyk = "features_cmyk.pdf";
    const Case cases[] = {
        {rgb, 1, false, false, kOff, kMean},
        {rgb, 1, false, true, kStrokeAdjustedOff, kMean},
        {rgb, 2, false, false, kOff, kMean},
        {rgb, 2, false, true, kOff, kMean},
        {rgb, 3, false, false, kOff, kMean},
        {rgb, 3, false, true, kStrokeAdjustedOff, kMean},
        {rgb, 4, false, false, kOff, kMean},
        {rgb, 4, false, true, kStrokeAdjustedOff, kMean},
        // Form boxes clip through a coverage of their own: where a box edge meets an edge of
        // the form's content both coverages multiply.
        {rgb, 5, false, false, 0.015, kMean},
        {rgb, 5, false, true, 0.015, kMean},
        {rgb, 6, false, false, kOff, kMean},
        {rgb, 6, false, true, kStrokeAdjustedOff, kMean},
        {rgb, 7, false, false, kOff, kMean},
        {rgb, 7, false, true, kOff, kMean},
        {rgb, 8, false, false, kOff, kMean},
        {rgb, 8, false, true, kStrokeAdjustedOff, kMean},
        {rgb, 9, false, false, kCellSeamOff, kCellSeamMean},
        // Against MuPDF only: poppler paints a translucent fill under its stroke as well, where
        // the fill here is painted only outside the stroke.
        {rgb, 10, false, false, kOff, kMean},
        {cmyk, 1, true, false, kOff, kMean},
        {cmyk, 2, true, false, kOff, kMean},
        {cmyk, 3, true, false, kOff, kMean},
        {cmyk, 4, true, false, kOff, kMean},
        {cmyk, 5, true, false, 0.015, kMean},
        // The isolated RGB group is converted into CMYK by the colour engine's profiles,
        // MuPDF by its own plain formulas.
        {cmyk, 6, true, false, 0.04, kMean},
        {cmyk, 7, true, false, kOff, kMean},
        {cmyk, 8, true, false, kOff, kMean},
        {cmyk, 9, true, false, kCellSeamOff, kCellSeamMean},
        {cmyk, 10, true, false, kOff, kMean},
    };
    for (const Case& c : cases)
        ExpectClose(mFolder->Path(c.file), c.page, c.cmyk, c.poppler, c.maxOff, c.maxMean);
}

// Every feature page paints the same bytes with each coverage row's spans composited together
// as span by span.
TEST_F(GprRenderComparisonTest, FeaturePagesPaintTheSameWithRowSpansTogether) {
    struct Restore {
        ~Restore() { GprRaster::SetRowSpanClaims(true); }
    } restore;
    for (const bool cmyk : {false, true}) {
        const std::string file = mFolder->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf");
        for (int32_t page = 1; page <= 10; ++page) {
            SCOPED_TRACE(file + " page " + std::to_string(page));
            Picture pictures[2];
            try {
                for (const bool together : {false, true}) {
                    GprRaster::SetRowSpanClaims(together);
                    pictures[together ? 1 : 0] = RenderOurs(file, page, cmyk);
                }
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(pictures[0].bytes.empty());
            EXPECT_TRUE(pictures[0].bytes == pictures[1].bytes);
        }
    }
}

// A page rendered by the path a switch turns off and by the one it turns on.
struct SwitchedPage {
    std::string file;
    int32_t page;
    bool cmyk;
    // The most a byte may differ by (at most a thousandth of the bytes may differ at all).
    int32_t levels;
};

class GprRenderComparisonSwitchTest : public GprRenderComparisonTest {
protected:
    // The pages paint the same with the switch off and on (left on).
    void ExpectTheSameEitherWay(void (*set)(bool), const std::vector<SwitchedPage>& pages) {
        struct Restore {
            void (*mSet)(bool);
            ~Restore() { mSet(true); }
        } restore{set};
        for (const SwitchedPage& p : pages) {
            SCOPED_TRACE(p.file + " page " + std::to_string(p.page) + (p.cmyk ? " cmyk" : " rgb"));
            Picture pictures[2];
            try {
                for (const bool on : {false, true}) {
                    set(on);
                    // The path switched on takes planes of its own, not those the other path
                    // left behind with the same page's values in them.
                    if (on)
                        GprRaster::ReleaseKeptPlanes();
                    pictures[on ? 1 : 0] = RenderOurs(p.file, p.page, p.cmyk);
                }
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(pictures[0].bytes.empty());
            ASSERT_EQ(pictures[0].bytes.size(), pictures[1].bytes.size());
            int32_t most = 0;
            size_t off = 0;
            for (size_t i = 0; i < pictures[0].bytes.size(); ++i) {
                const int32_t d =
                    std::abs(int32_t(pictures[0].bytes[i]) - int32_t(pictures[1].bytes[i]));
                most = std::max(most, d);
                off += d > 0 ? 1 : 0;
            }
            EXPECT_LE(most, p.levels) << off << " of " << pictures[0].bytes.size() << " bytes";
            EXPECT_LE(off, pictures[0].bytes.size() / 1000);
        }
    }

    // Feature pages (numbers) and small pages (numbers) in RGB and CMYK, exact, and corpus
    // files (page 1, RGB, exact) when the corpus is there.
    std::vector<SwitchedPage> Pages(const std::vector<int32_t>& features,
                                    const std::vector<int32_t>& small,
                                    const std::vector<const char*>& corpus) {
        std::vector<SwitchedPage> pages;
        for (const bool cmyk : {false, true}) {
            for (const int32_t page : features)
                pages.push_back({mFolder->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"),
                                 page, cmyk, 0});
            for (const int32_t page : small)
                pages.push_back({mFolder->Path("small.pdf"), page, cmyk, 0});
        }
        if (testtools::CorpusPresent())
            for (const char* file : corpus)
                pages.push_back({testtools::CorpusPath(file), 1, false, 0});
        return pages;
    }

    // The pages of the page benchmark (all of its list but the blank page): the feature, image
    // and shading fixtures and the corpus's pages, with the small pages.
    std::vector<SwitchedPage> PageSet();
};

// Paths and group forms under soft masks paint the same with each mask made over the pixels
// they paint as over all its group reaches: the same bytes where the mask content's edges lie
// along whole pixels (the feature pages; small pages of a masked path whose wide stroke
// reaches beyond its fill, of a dashed line under an alpha mask and of a small group form
// under a mask; the corpus's soft-mask files), a level at most where an edge crossing the
// painted pixels' edge is cut there (a disc in the mask, small page 18); and where the mask's
// backdrop and transfer leave the pixels outside its group's box non-zero, under wide miter
// joins, a dashed hairline, a clipped stroke and a turned group form reaching beyond its box
// (small pages 22 and 23).
TEST_F(GprRenderComparisonSwitchTest, SoftMasksPaintTheSameOverTheirPaint) {
    std::vector<SwitchedPage> pages =
        Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {16, 17, 19, 22, 23},
              {"pdfjs/smask_alpha_bc.pdf", "pdfjs/smask_alpha_oob.pdf",
               "pdfjs/smask_alpha_oob_transfer.pdf", "pdfjs/nonisolated_blend_smask.pdf",
               "pdfjs/smaskdim.pdf"});
    for (const bool cmyk : {false, true})
        pages.push_back({mFolder->Path("small.pdf"), 18, cmyk, 1});
    ExpectTheSameEitherWay(&GprObjectBlender::SetSoftMasksOverPaint, pages);
}

// Fills in non-isolated knockout groups paint the same bytes run by run as pixel by pixel: the
// groups page, a knockout group over stripes of a group that differ in colour or alpha alone
// (small page 20) and the corpus's knockout files.
TEST_F(GprRenderComparisonSwitchTest, KnockoutGroupsPaintTheSameRunByRun) {
    ExpectTheSameEitherWay(
        &GprRaster::SetKnockoutPixelRuns,
        Pages({6}, {20},
              {"pdfjs/knockout_blend_multiply.pdf", "pdfjs/knockout_groups_test.pdf",
               "pdfjs/knockout_isolated_overlap.pdf", "pdfjs/knockout_nested_group_alpha.pdf",
               "pdfjs/knockout_nonisolated_sparse.pdf"}));
}

// Groups over a backdrop paint the same bytes with their colour planes taken from the backdrop
// alone as filled first: the pages of forms, groups and soft masks and the corpus's
// non-isolated groups.
TEST_F(GprRenderComparisonSwitchTest, BackdropGroupsPaintTheSameWithColoursCopiedAlone) {
    ExpectTheSameEitherWay(
        &GprRaster::SetBackdropColoursCopiedAlone,
        Pages({5, 6, 7, 8}, {16, 17, 18, 20},
              {"pdfjs/knockout_groups_test.pdf", "pdfjs/knockout_nested_group_alpha.pdf",
               "pdfjs/knockout_nonisolated_sparse.pdf", "pdfjs/nonisolated_blend_smask.pdf"}));
}

// Rows of groups composited onto written pixels paint the same bytes with alike pixels taking
// the result of the first as pixel by pixel: the pages of forms, groups, soft masks, blend
// modes and tiling, a multiplying group's stripes over the page's that differ in colour or
// alpha alone (small pages 20 and 21) and the corpus's groups.
TEST_F(GprRenderComparisonSwitchTest, WrittenRowsPaintTheSameRunByRun) {
    ExpectTheSameEitherWay(
        &GprRaster::SetWrittenRowRuns,
        Pages({5, 6, 7, 8, 9, 10}, {16, 17, 18, 19, 20, 21},
              {"pdfjs/knockout_groups_test.pdf", "pdfjs/knockout_isolated_overlap.pdf",
               "pdfjs/nonisolated_blend_smask.pdf", "pdfjs/smask_alpha_bc.pdf",
               "pdfjs/tiling_patterns_variations.pdf"}));
}

// Clipped paths and forms paint the same bytes with the repeated rows of their clips'
// intersections sharing one scanline object as with a copy each: the pages of clips, forms,
// groups, soft masks and tiling, and the corpus's clipped files.
TEST_F(GprRenderComparisonSwitchTest, SharedRepeatedRowsPaintTheSame) {
    ExpectTheSameEitherWay(&GprScanlines::SetRepeatedRowsShared,
                           Pages({4, 5, 6, 7, 9}, {22, 23},
                                 {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/smaskdim.pdf"}));
}

// Every page paints the same bytes with the band's whole coverage made when an object first
// asks for it as made with each level: the feature pages (clips, forms, groups, soft masks,
// blend modes and tiling, whose levels and cells each have a clip manager of their own), the
// small pages of tiling cells painted through swapped-in coverages and the corpus's clipped and
// tiled files.
TEST_F(GprRenderComparisonSwitchTest, WholeBandMadeOnFirstUsePaintsTheSame) {
    ExpectTheSameEitherWay(&GprClipManager::SetWholeBandDeferred,
                           Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {22, 23},
                                 {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/smaskdim.pdf"}));
}

// Soft masks paint the same bytes with the mask values of pixels alike with one given its value
// as made pixel by pixel: the soft masks page, the small pages of masked paths and forms and the
// corpus's soft-mask files.
TEST_F(GprRenderComparisonSwitchTest, MaskRunsPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetMaskRuns,
                           Pages({7}, {16, 17, 18, 19, 22, 23},
                                 {"pdfjs/smask_alpha_bc.pdf", "pdfjs/smask_alpha_oob.pdf",
                                  "pdfjs/smask_alpha_oob_transfer.pdf", "pdfjs/smaskdim.pdf"}));
}

// Rows onto written pixels paint the same bytes with their runs of alike pixels found plane by
// plane as pixel by pixel: the pages of forms, groups, soft masks, blend modes, tiling and fill
// and stroke, the stripes of groups and knockout groups that differ in colour or alpha alone
// (small pages 20 and 21) and the corpus's groups.
TEST_F(GprRenderComparisonSwitchTest, AlikeRunScansPaintTheSame) {
    ExpectTheSameEitherWay(
        &GprRaster::SetAlikeRunScans,
        Pages({5, 6, 7, 8, 9, 10}, {16, 17, 18, 19, 20, 21},
              {"pdfjs/knockout_groups_test.pdf", "pdfjs/knockout_isolated_overlap.pdf",
               "pdfjs/knockout_nonisolated_sparse.pdf", "pdfjs/nonisolated_blend_smask.pdf",
               "pdfjs/smask_alpha_bc.pdf"}));
}

// Opaque colours onto written pixels paint the same bytes with their runs filled at once as
// pixel by pixel: the pages of dashes (a dashed stroke over its rectangle's fill, the dashes of
// a closed path), clips, forms and fill and stroke, and the corpus's dashed and stroked files.
TEST_F(GprRenderComparisonSwitchTest, OpaqueColourFillsPaintTheSame) {
    ExpectTheSameEitherWay(
        &GprRaster::SetOpaqueColorFills,
        Pages({1, 2, 3, 4, 5, 10}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Rows of groups, stamped cells and images onto unwritten pixels paint the same bytes with their
// opaque runs found four pixels a step and their runs of shape 0 written as one pixel: the pages
// of forms, groups, soft masks, blend modes and tiling, and the corpus's tiling patterns.
TEST_F(GprRenderComparisonSwitchTest, OpaqueRunLanesPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetOpaqueRunLanes,
                           Pages({5, 6, 7, 8, 9}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Rows of groups, stamped cells and images onto unwritten pixels paint the same bytes with their
// opaque runs found eight pixels a step as four a step: the page set of the page benchmark, among
// them the image pages of make_image_pages.py in RGB and CMYK, and the pages of forms, groups,
// soft masks, blend modes and tiling.
TEST_F(GprRenderComparisonSwitchTest, OpaqueRunEightLanesPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetOpaqueRunEightLanes, PageSet());
    ExpectTheSameEitherWay(&GprRaster::SetOpaqueRunEightLanes,
                           Pages({5, 6, 7, 8, 9}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Rows that share another row's values and take them back, when a row of them is written again,
// paint the same bytes keeping that row's opaque spans as their own as storing them and copying
// the planes: the page set of the page benchmark (among them the image pages' magnified upright
// thumbnails beside turned ones, whose rows take back the shared values), the pages of tiling
// and of forms, and the corpus's tiling patterns.
TEST_F(GprRenderComparisonSwitchTest, UnsharedRowsKeepingTheSpansPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetUnsharedSpansKept, PageSet());
    ExpectTheSameEitherWay(&GprRaster::SetUnsharedSpansKept,
                           Pages({5, 9}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Stamped tiling cells paint the same bytes with their moved pieces copied as blocks and their
// layers' stretches found eight covers a step as value by value: the pages of tiling and of
// forms, and the corpus's tiling patterns.
TEST_F(GprRenderComparisonSwitchTest, MovedRowBlocksPaintTheSame) {
    ExpectTheSameEitherWay(&GprSetMovedRowBlocks,
                           Pages({5, 9}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Stamped tiling cells paint the same bytes with rows alike taking the pixels of the first of
// them (rows brought from alike rows of the cell among them), rows made over their painted
// covers alone and the runs of cells apart taken straight
// from the source as with every row made again over all its moved sources reach through the
// layers: the pages of tiling (a filled and a stroked area of a grid of whole cells, a
// slanted grid) and of forms, and the corpus's tiling patterns.
TEST_F(GprRenderComparisonSwitchTest, MovedRowsSharedAndClippedPaintTheSame) {
    const struct {
        void (*set)(bool);
        const char* name;
    } switches[] = {{&GprSetMovedRowsShared, "rows shared"},
                    {&GprSetMovedRowsAlikeBySource, "rows from alike source rows shared"},
                    {&GprSetMovedRowsClipped, "rows clipped"},
                    {&GprSetMovedRowPieces, "runs straight from the source"},
                    {&GprSetMovedRowsFinished, "runs under full coverage copied as finished"},
                    {&GprRaster::SetFinishedRunLengths, "finished opaque runs by their counts"}};
    for (const auto& [set, name] : switches) {
        SCOPED_TRACE(name);
        ExpectTheSameEitherWay(set, Pages({5, 9}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
    }
}

// Spans composited one by one onto rows with holes paint the same bytes into the holes as with
// the holes written out first: the feature pages (dashes over a fill between a closed path's
// dashes among them) and the corpus's tiling patterns.
TEST_F(GprRenderComparisonSwitchTest, SpansIntoHolesPaintTheSame) {
    ExpectTheSameEitherWay(
        &GprRaster::SetSpansIntoHoles,
        Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {"pdfjs/tiling_patterns_variations.pdf"}));
}

// Rows of spans claimed at once paint the same bytes with one table of their coverage bytes'
// results for all their spans, solid ones among them, as with each span preparing it anew: the
// feature pages (solid and anti-aliased spans side by side, under fill and stroke alpha, in
// groups and under blend modes), the small pages of overprinted and dashed strokes, and the
// corpus's text and tiling pages.
TEST_F(GprRenderComparisonSwitchTest, SpanRowTablesPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetSpanRowTables,
                           Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 22, 23, 27},
                                 {"pdfjs/tracemonkey.pdf", "pdfjs/tiling_patterns_variations.pdf",
                                  "pdfjs/Type3WordSpacing.pdf"}));
}

// Pixels repeated over runs (solid spans, runs of one colour and of the initial pixel) paint the
// same bytes stored from registers as copied by doubling blocks: the feature pages in RGB and
// CMYK (strides of one to four and more, with spots), the small pages of overprinted and dashed
// strokes, and the corpus's text and tiling pages.
TEST_F(GprRenderComparisonSwitchTest, RepeatedPixelStoresPaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetRepeatedPixelStores,
                           Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 22, 23, 27},
                                 {"pdfjs/tracemonkey.pdf", "pdfjs/tiling_patterns_variations.pdf",
                                  "pdfjs/Type3WordSpacing.pdf"}));
}

// Rows whose spans all lie in one hole of a row paint the same bytes composited into it at once
// as span by span: the feature pages (a fill between the dashes of a closed path's two sides,
// on the dashes page, among them), the small pages of dashed strokes and the corpus's text and
// tiling pages.
TEST_F(GprRenderComparisonSwitchTest, SpansIntoOneHolePaintTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetSpansIntoOneHole,
                           Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {14, 17, 22, 23, 27, 29},
                                 {"pdfjs/tracemonkey.pdf", "pdfjs/tiling_patterns_variations.pdf",
                                  "pdfjs/Type3WordSpacing.pdf"}));
}

// Dashed strokes paint the same bytes with their outlines taken into the vertices through one
// segment buffer as through a path of their own: the dashes page (butt, round and square caps,
// a phase, dashes around a closed path's corners and over a filled rectangle), a line dashed
// [4 4], a dashed line under an alpha mask, a dashed hairline, a path dashed with round caps
// under a turned and shifted matrix and thick round-capped dashes under a mirrored matrix that
// shrinks them, whose outline's curves a stroke's flattening would cut finer than a fill's
// (small pages 14, 17, 22, 23, 27 and 28).
TEST_F(GprRenderComparisonSwitchTest, DashOutlinesPaintTheSameAsSegments) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetDashOutlinesAsSegments,
                           Pages({3}, {14, 17, 22, 23, 27, 28}, {}));
}

// Dashed strokes paint the same bytes with each subpath of their outlines written straight into
// the vertices as through a segment buffer read into them: the pages of the test before.
TEST_F(GprRenderComparisonSwitchTest, DashOutlinesPaintTheSameIntoVertices) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetDashOutlinesIntoVertices,
                           Pages({3}, {14, 17, 22, 23, 27, 28}, {}));
}

// Dashed paths whose patterns normalise to themselves paint the same bytes as they are as through
// a copy holding the normalised pattern: the pages of the tests before, and small page 30 of
// butt-capped dashes of no length, an odd count of lengths and a negative phase, which are
// copied, beside a pattern that is not, and small page 31 of patterns the dasher would not
// normalise the same way itself (an odd count whose zero-length dash falls in the repeat, a
// negative phase of some 10^25 periods), where a pattern taken as unchanged by its first half or
// without its phase paints other dashes.
TEST_F(GprRenderComparisonSwitchTest, UnchangedDashesPaintTheSameUncopied) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetUnchangedDashesUncopied,
                           Pages({3}, {14, 17, 22, 23, 27, 28, 30, 31}, {}));
}

// Paths filled and stroked inside the clip's fully covered pixels paint the same bytes from their
// coverages as they are (the fill less the stroke made of them as their intersections with the
// clip leave them, the stroke painted with the covers its intersection leaves) as from copies of
// those intersections: feature page 3 (a rectangle filled and stroked with dashes, its edges off
// the pixel grid, so that rows of both hold solid covers the intersections take down) and page
// 10 (a filled and stroked square at half opacity, a closed path filled and stroked with round
// joins), small pages 11 and 12 (a fill under a stroke, both overprinting, at equal alphas painted
// as one unit, at unequal ones one after the other) and small page 16 (a fill under a soft mask,
// its wide stroke reaching beyond it). Small page 32 clips a filled square whose wide stroke
// reaches past the clip, beside one whose fill and stroke lie inside it.
TEST_F(GprRenderComparisonSwitchTest, FillsAndStrokesInsideTheClipPaintTheSameUncut) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetFillAndStrokeUncut,
                           Pages({3, 10}, {11, 12, 16, 32}, {}));
}

// Pages paint the same bytes with the runs of pixels alike looked along wide registers as 16
// bytes a step: the feature pages (translucent fills and strokes over painted pixels, soft masks,
// groups, blend modes, patterns), the small pages of fills under strokes and soft masks, of masked
// groups and of dashed lines under alpha masks, and the corpus's soft-mask and text pages.
TEST_F(GprRenderComparisonSwitchTest, AlikeRunsLookedAlongWidePaintTheSame) {
    ExpectTheSameEitherWay(
        &GprSetAlikeScansWide,
        Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 16, 17, 18, 19, 20, 22, 23},
              {"pdfjs/tracemonkey.pdf", "pdfjs/smask_alpha_bc.pdf", "pdfjs/smaskdim.pdf"}));
}

// The pages of the page benchmark paint the same bytes with the opaque spans of their bands read
// out from the bytes written beside the planes as with their values read out of the colour plane:
// the feature pages, the image pages of make_image_pages.py, the shading pages of the shading
// fixtures and the corpus's image, shading and text pages (when the corpus is there), in RGB and
// CMYK, the shading fixtures drawn in RGB, and the small pages of the render tests; with the
// bands keeping spans from their least size on (a million values) and with every band keeping
// them, as the small pages' bands do not otherwise.
TEST_F(GprRenderComparisonSwitchTest, OpaqueSpanBytesPaintThePageSetTheSame) {
    const std::vector<SwitchedPage> pages = PageSet();
    for (const int64_t minimum : {int64_t(1) << 20, int64_t(0)}) {
        SCOPED_TRACE("spans from " + std::to_string(minimum) + " values on");
        GprRaster::SetOpaqueSpanMinimum(minimum);
        ExpectTheSameEitherWay(&GprRaster::SetOpaqueSpanBytes, pages);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// The pages of the page benchmark paint the same bytes with the opaque spans of cells whose
// colours were streamed past the caches (function-based shadings over planes larger than the
// caches, as the corpus's function_based_shading_cmyk.pdf p2 paints at 150 dpi) leaving their
// bytes to the read-out as with the bytes of every span written as it takes its columns; and so
// does a page of the shading fixtures whose planes outgrow the caches without the corpus
// (functionBasedOverPlanes: its spans made alone, joining and joined by those of an axial
// shading, moved by one painted left of them, stored under translucent fills), in RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, StreamedSpanBytesLeftPaintThePageSetTheSame) {
    std::vector<SwitchedPage> pages = PageSet();
    ASSERT_FALSE(pages.empty());
    for (const bool cmyk : {false, true})
        pages.push_back({mFolder->Path("functionBasedOverPlanes.pdf"), 1, cmyk, 0});
    ExpectTheSameEitherWay(&GprRaster::SetStreamedSpanBytesLeft, pages);
}

// The pages of the page benchmark paint the same bytes with the colours of opaque image runs left
// out of the bands' planes, their spans keeping their bytes alone, as with the colours in the
// planes: with the bands keeping spans from their least size on (a million values) and with
// every band keeping them; the image pages leave colours out.
TEST_F(GprRenderComparisonSwitchTest, SpanColorsLeftPaintThePageSetTheSame) {
    struct Restore {
        ~Restore() { GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20); }
    } restore;
    const std::vector<SwitchedPage> pages = PageSet();
    ASSERT_FALSE(pages.empty());
    for (const int64_t minimum : {int64_t(1) << 20, int64_t(0)}) {
        SCOPED_TRACE("spans from " + std::to_string(minimum) + " values on");
        GprRaster::SetOpaqueSpanMinimum(minimum);
        const int64_t marked = GprRaster::GetSpanColorsLeftCount();
        ExpectTheSameEitherWay(&GprRaster::SetSpanColorsLeft, pages);
        EXPECT_GT(GprRaster::GetSpanColorsLeftCount(), marked);
    }
}

// Pages of opaque images (magnified, turned, about one to one) painted over afterwards (a
// translucent fill, a fill in Multiply, a fill under a soft mask, a non-isolated group, a knockout
// group, another image over part of them, an opaque fill over part of them, an image painted
// translucent, an image with a soft mask of its own) paint the same bytes with the images'
// colours left out of the bands' planes as with them in, in RGB and CMYK: the readers of those
// colours render their bands again. Every page leaves colours out.
TEST_F(GprRenderComparisonSwitchTest, SpanColorsLeftPaintImagesPaintedOverTheSame) {
    std::string output;
    ASSERT_EQ(
        pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/make_span_colour_fixtures.py",
            mFolder->Path(), output),
        0)
        << output;
    const std::string file = mFolder->Path("images-painted-over.pdf");
    for (int32_t page = 1; page <= 10; ++page) {
        for (const bool cmyk : {false, true}) {
            SCOPED_TRACE("page " + std::to_string(page) + (cmyk ? " cmyk" : " rgb"));
            const int64_t marked = GprRaster::GetSpanColorsLeftCount();
            ExpectTheSameEitherWay(&GprRaster::SetSpanColorsLeft, {{file, page, cmyk, 0}});
            EXPECT_GT(GprRaster::GetSpanColorsLeftCount(), marked);
        }
    }
}

// A band read out into bytes with the colours of its images left out of its plane, then read
// through its colour values or as a whole band, is rendered again with the colours in its plane:
// the values are those a band that never left them out gives, to the bit, in RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, BandsLeavingSpanColorsReadAsValuesAreRenderedAgain) {
    struct Restore {
        ~Restore() { GprRaster::SetSpanColorsLeft(true); }
    } restore;
    std::string output;
    ASSERT_EQ(
        pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/make_span_colour_fixtures.py",
            mFolder->Path(), output),
        0)
        << output;
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("images-painted-over.pdf")));
    const GSharedObject<GOPage> p = doc.GetPage(0);
    renderfixtures::SelectAll(*p);
    for (const bool cmyk : {false, true}) {
        SCOPED_TRACE(cmyk ? "cmyk" : "rgb");
        GTable<double> values[2];
        for (const bool on : {false, true}) {
            GprRaster::SetSpanColorsLeft(on);
            for (const bool wholeBand : {false, true}) {
                SCOPED_TRACE(wholeBand ? "the band" : "the values");
                GprRenderedImage::GuardHolder none;
                GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(150.0),
                                       cmyk ? renderfixtures::PaperCMYK()
                                            : renderfixtures::WhiteRGB(),
                                       1, nullptr, none);
                // Rows of the first band read into bytes, then the band read another way.
                GprRenderedImageColorStream stream(
                    &image, GprRenderedImageColorStream::kProcessChannels, -1);
                GBuffer row;
                const int64_t marked = GprRaster::GetSpanColorsLeftCount();
                for (int32_t y = 0; y < 10; ++y)
                    ASSERT_GT(stream.Read(row, image.GetWidth() * (cmyk ? 4 : 3)), 0);
                EXPECT_EQ(GprRaster::GetSpanColorsLeftCount() > marked, on);
                const int32_t renders = image.GetBandRenderCount();
                if (wholeBand) {
                    const GprRaster* band = image.GetBand();
                    ASSERT_NE(band, nullptr);
                    EXPECT_FALSE(band->HasSpanColorsLeft());
                } else {
                    image.ReadColorValues(0, image.GetPixelCount(), values[on ? 1 : 0]);
                }
                // The band held is rendered again where it left colours out.
                if (on)
                    EXPECT_GT(image.GetBandRenderCount(), renders);
            }
        }
        ASSERT_EQ(values[0].GetCount(), values[1].GetCount());
        EXPECT_EQ(std::memcmp(values[0].GetElements(), values[1].GetElements(),
                              sizeof(double) * size_t(values[0].GetCount())),
                  0);
    }
}

// Streams that read their bands other than row by row into the bytes of every process channel
// (one channel of the page, the process channels converted from rows of values) read the bytes
// of bands that keep the colours of their images in their planes, in RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, StreamsOfSomeChannelsReadBandsKeepingSpanColors) {
    struct Restore {
        ~Restore() {
            GprRaster::SetSpanColorsLeft(true);
            GprRenderedImageColorStream::SetFusedRowBytes(true);
        }
    } restore;
    std::string output;
    ASSERT_EQ(
        pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/make_span_colour_fixtures.py",
            mFolder->Path(), output),
        0)
        << output;
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("images-painted-over.pdf")));
    const GSharedObject<GOPage> p = doc.GetPage(0);
    renderfixtures::SelectAll(*p);
    struct Case {
        const char* name;
        int32_t kind;
        int32_t channel;
        bool fused;
    };
    const Case cases[] = {
        {"the second channel", GprRenderedImageColorStream::kAllChannels, 1, true},
        {"the process channels from rows of values", GprRenderedImageColorStream::kProcessChannels,
         -1, false},
    };
    for (const bool cmyk : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cmyk ? " cmyk" : " rgb"));
            GprRenderedImageColorStream::SetFusedRowBytes(c.fused);
            std::vector<uint8_t> bytes[2];
            for (const bool on : {false, true}) {
                GprRaster::SetSpanColorsLeft(on);
                GprRenderedImage::GuardHolder none;
                GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(150.0),
                                       cmyk ? renderfixtures::PaperCMYK()
                                            : renderfixtures::WhiteRGB(),
                                       1, nullptr, none);
                GprRenderedImageColorStream stream(&image, c.kind, c.channel);
                GBuffer row;
                const int32_t length = image.GetWidth() * stream.GetBytesPerPixel();
                for (int32_t n; (n = stream.Read(row, length)) > 0;)
                    bytes[on ? 1 : 0].insert(bytes[on ? 1 : 0].end(),
                                             reinterpret_cast<const uint8_t*>(row.Data()),
                                             reinterpret_cast<const uint8_t*>(row.Data()) + n);
            }
            ASSERT_FALSE(bytes[0].empty());
            EXPECT_EQ(bytes[0], bytes[1]);
        }
    }
}

// A page painted over its images in many bands (a translucent fill over an image, bands of some
// twenty rows) renders at most one band twice for the colours left out of its planes: the bands
// after it keep them in their planes. The bytes are those of bands that never leave them out, in
// RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, APagePaintedOverItsImagesRendersOneBandAgainAtMost) {
    struct Restore {
        ~Restore() {
            GprRaster::SetSpanColorsLeft(true);
            GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
            GprRenderedImage::SetBandValueBudget(0);
        }
    } restore;
    std::string output;
    ASSERT_EQ(
        pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/make_span_colour_fixtures.py",
            mFolder->Path(), output),
        0)
        << output;
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("images-painted-over.pdf")));
    // The second page: a translucent fill over the magnified image.
    const GSharedObject<GOPage> p = doc.GetPage(1);
    renderfixtures::SelectAll(*p);
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const bool cmyk : {false, true}) {
        SCOPED_TRACE(cmyk ? "cmyk" : "rgb");
        std::vector<uint8_t> bytes[2];
        for (const bool on : {false, true}) {
            GprRaster::SetSpanColorsLeft(on);
            GprRenderedImage::GuardHolder none;
            // 875 pixels a row at 150 dpi: bands of 20 rows.
            GprRenderedImage::SetBandValueBudget(int64_t(875) * (cmyk ? 4 : 3) * 20);
            GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(150.0),
                                   cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(),
                                   1, nullptr, none);
            ASSERT_EQ(image.GetWidth(), 875);
            GprRenderedImageColorStream stream(&image,
                                               GprRenderedImageColorStream::kProcessChannels, -1);
            GBuffer row;
            const int32_t length = image.GetWidth() * (cmyk ? 4 : 3);
            for (int32_t n; (n = stream.Read(row, length)) > 0;)
                bytes[on ? 1 : 0].insert(bytes[on ? 1 : 0].end(),
                                         reinterpret_cast<const uint8_t*>(row.Data()),
                                         reinterpret_cast<const uint8_t*>(row.Data()) + n);
            // The fill meets the image in several bands: only the first of them is rendered
            // again.
            EXPECT_GT(image.GetBandRenderCount(), 8);
            EXPECT_EQ(image.GetBandRestartCount(), on ? 1 : 0);
        }
        ASSERT_FALSE(bytes[0].empty());
        EXPECT_EQ(bytes[0], bytes[1]);
    }
}

// The pages of the page benchmark paint the same bytes with the image rows whose composite is a
// copy of their colours converted straight into the colour plane as converted into a row and
// copied: among them the image pages of make_image_pages.py in RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, ConvertedRowsIntoThePlanePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetConvertedRowsIntoPlane, PageSet());
}

// The corpus's image files paint the same bytes either way, in RGB and CMYK: indexed images of
// values out of range, DeviceN, inline and XObject images, JPX, images under soft masks and
// blend modes.
TEST_F(GprRenderComparisonSwitchTest, ConvertedRowsIntoThePlanePaintCorpusImagesTheSame) {
    if (!testtools::CorpusPresent())
        GTEST_SKIP() << "corpus not found";
    std::vector<SwitchedPage> pages;
    for (const bool cmyk : {false, true})
        for (const char* name : {"pdfjs/IndexedCS_negative_and_high.pdf", "pdfjs/devicen.pdf",
                                 "pdfjs/images.pdf", "pdfjs/xobject-image.pdf", "pdfjs/bug_jpx.pdf",
                                 "pdfjs/jpx_smaskindata.pdf", "pdfjs/smaskdim.pdf",
                                 "pdfjs/smask_alpha_bc.pdf", "pdfjs/nonisolated_blend_smask.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, cmyk, 0});
    ExpectTheSameEitherWay(&GprRaster::SetConvertedRowsIntoPlane, pages);
}

// The pages of the page benchmark paint the same bytes with the opaque runs of image rows of
// values composited onto a band's blank pixels (the rows of upright images, the turned images'
// rows not converted into the plane) taken into spans that keep their bytes alone as with their
// colours copied into the plane; the image pages leave colours out that way.
TEST_F(GprRenderComparisonSwitchTest, CompositedSpanColorsLeftPaintThePageSetTheSame) {
    const int64_t marked = GprRaster::GetSpanColorsLeftCount();
    ExpectTheSameEitherWay(&GprRaster::SetCompositedSpanColorsLeft, PageSet());
    EXPECT_GT(GprRaster::GetSpanColorsLeftCount(), marked);
}

// With image rows converted into the plane off, every opaque image row is composited as values:
// the pages of images painted over (magnified, turned, about one to one, under fills, groups,
// soft masks and other images) and the corpus's image files paint the same bytes with the
// composited runs' colours left out of the planes as with them copied in, in RGB and CMYK, the
// readers of those colours rendering their bands again; the pages painted over leave colours out
// only that way.
TEST_F(GprRenderComparisonSwitchTest, CompositedSpanColorsLeftPaintImagesTheSame) {
    struct Restore {
        ~Restore() { GprRaster::SetConvertedRowsIntoPlane(true); }
    } restore;
    GprRaster::SetConvertedRowsIntoPlane(false);
    std::string output;
    ASSERT_EQ(
        pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/make_span_colour_fixtures.py",
            mFolder->Path(), output),
        0)
        << output;
    const std::string file = mFolder->Path("images-painted-over.pdf");
    for (int32_t page = 1; page <= 10; ++page) {
        for (const bool cmyk : {false, true}) {
            SCOPED_TRACE("page " + std::to_string(page) + (cmyk ? " cmyk" : " rgb"));
            GprRaster::SetCompositedSpanColorsLeft(false);
            const int64_t before = GprRaster::GetSpanColorsLeftCount();
            RenderOurs(file, page, cmyk);
            EXPECT_EQ(GprRaster::GetSpanColorsLeftCount(), before);
            ExpectTheSameEitherWay(&GprRaster::SetCompositedSpanColorsLeft,
                                   {{file, page, cmyk, 0}});
            EXPECT_GT(GprRaster::GetSpanColorsLeftCount(), before);
        }
    }
    if (!testtools::CorpusPresent())
        return;
    std::vector<SwitchedPage> pages;
    for (const bool cmyk : {false, true})
        for (const char* name : {"pdfjs/IndexedCS_negative_and_high.pdf", "pdfjs/devicen.pdf",
                                 "pdfjs/images.pdf", "pdfjs/xobject-image.pdf", "pdfjs/bug_jpx.pdf",
                                 "pdfjs/jpx_smaskindata.pdf", "pdfjs/smaskdim.pdf",
                                 "pdfjs/smask_alpha_bc.pdf", "pdfjs/nonisolated_blend_smask.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, cmyk, 0});
    ExpectTheSameEitherWay(&GprRaster::SetCompositedSpanColorsLeft, pages);
}

// The pages of the page benchmark paint the same bytes with the shapes of the rows an upright
// image's device rows share attenuated in the shared row and given back as attenuated in a copy
// of their own: among them the image pages of make_image_pages.py in RGB and CMYK.
TEST_F(GprRenderComparisonSwitchTest, SharedShapesInPlacePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprDirectImageRows::SetSharedShapesInPlace, PageSet());
}

// The corpus's image files paint the same bytes either way, in RGB and CMYK: indexed images of
// values out of range, DeviceN, inline and XObject images, JPX, images under soft masks and
// blend modes.
TEST_F(GprRenderComparisonSwitchTest, SharedShapesInPlacePaintCorpusImagesTheSame) {
    if (!testtools::CorpusPresent())
        GTEST_SKIP() << "corpus not found";
    std::vector<SwitchedPage> pages;
    for (const bool cmyk : {false, true})
        for (const char* name : {"pdfjs/IndexedCS_negative_and_high.pdf", "pdfjs/devicen.pdf",
                                 "pdfjs/images.pdf", "pdfjs/xobject-image.pdf", "pdfjs/bug_jpx.pdf",
                                 "pdfjs/jpx_smaskindata.pdf", "pdfjs/smaskdim.pdf",
                                 "pdfjs/smask_alpha_bc.pdf", "pdfjs/nonisolated_blend_smask.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, cmyk, 0});
    ExpectTheSameEitherWay(&GprDirectImageRows::SetSharedShapesInPlace, pages);
}

// The mesh set-up's latest paths, all at once: planes written in place keeping their edges, keys
// compared as tuples and ordered by a radix sort, short spans two cells a step, those two in one
// register.
void SetMeshSetUpPaths(bool on) {
    GraphicsTools::TriangleMeshShadingResolver::SetPlaneEdgesKept(on);
    GraphicsTools::TriangleMeshShadingResolver::SetKeysAsTuples(on);
    GraphicsTools::TriangleMeshShadingResolver::SetKeysByRadix(on);
    GraphicsTools::TriangleMeshShadingResolver::SetShortSpansByPairs(on);
    GraphicsTools::TriangleMeshShadingResolver::SetShortPairsInOneRegister(on);
}

// The pages of the page benchmark paint the same bytes with the mesh set-up's latest paths all
// on as all off; and the mesh pages among them (the triangle and Coons fixtures, the corpus's
// Coons and tensor pages of every flag) with each of those paths alone on as off.
TEST_F(GprRenderComparisonSwitchTest, MeshSetUpPathsPaintThePageSetTheSame) {
    const std::vector<SwitchedPage> pages = PageSet();
    {
        SCOPED_TRACE("all the mesh set-up's paths");
        ExpectTheSameEitherWay(&SetMeshSetUpPaths, pages);
    }
    std::vector<SwitchedPage> meshes;
    for (const SwitchedPage& page : pages)
        for (const char* name : {"triangles.pdf", "coons.pdf", "allflags"})
            if (page.file.find(name) != std::string::npos)
                meshes.push_back(page);
    ASSERT_GE(meshes.size(), 2u);
    const struct {
        void (*set)(bool);
        const char* name;
    } paths[] = {
        {&GraphicsTools::TriangleMeshShadingResolver::SetPlaneEdgesKept, "planes keeping edges"},
        {&GraphicsTools::TriangleMeshShadingResolver::SetKeysAsTuples, "keys as tuples"},
        {&GraphicsTools::TriangleMeshShadingResolver::SetKeysByRadix, "keys by a radix sort"},
        {&GraphicsTools::TriangleMeshShadingResolver::SetShortSpansByPairs, "short spans by pairs"},
        {&GraphicsTools::TriangleMeshShadingResolver::SetShortPairsInOneRegister,
         "short pairs in one register"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        ExpectTheSameEitherWay(path.set, meshes);
    }
}

// The pages of the page benchmark paint the same bytes with the scan converter's spans and bands
// written into their arrays in place as pushed as values made aside.
TEST_F(GprRenderComparisonSwitchTest, ScanRowsWrittenInPlacePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GraphicsTools::Private::SetRowsAppendedInPlace, PageSet());
}

// The pages of the page benchmark paint the same bytes, RGB and CMYK, with the low end of the
// blends into bytes four values a register left to the packing as taken to 0 first.
TEST_F(GprRenderComparisonSwitchTest, BlendLowEndByPackingPaintsThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetBlendLowEndByPacking, PageSet());
}

// The pages of the page benchmark paint the same bytes with the pieces of shadings' spans written
// into their list in place as pushed as values made aside.
TEST_F(GprRenderComparisonSwitchTest, ShadingPiecesWrittenInPlacePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetShadingPiecesWrittenInPlace, PageSet());
}

// The pages of the page benchmark paint the same bytes with the mesh sweep's triangles written
// into its list in place as made aside.
TEST_F(GprRenderComparisonSwitchTest, MeshSweepWritesInPlacePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GraphicsTools::TriangleMeshShadingResolver::SetSweepWritesInPlace,
                           PageSet());
}

// The pages of the page benchmark paint the same bytes with coverage rows subtracted passing over
// the pixels under full covers at once as weighing them one by one.
TEST_F(GprRenderComparisonSwitchTest, SubtractPassingFullCoversPaintsThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprScanlineAA::SetSubtractPassingFullCovers, PageSet());
}

// The pages of the page benchmark paint the same bytes, the text pages in RGB and CMYK among
// them, with the texts of the glyph cache sizing their lists of glyphs once as growing them glyph
// by glyph.
TEST_F(GprRenderComparisonSwitchTest, GlyphListsSizedOncePaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprObjectBlender::SetGlyphListsSizedOnce, PageSet());
}

// The pages of the page benchmark paint the same bytes, the text pages in RGB and CMYK among
// them, with the spans under glyphs' runs of bytes put by one loop over a glyph's runs as run by
// run.
TEST_F(GprRenderComparisonSwitchTest, DenseRowsPutDirectlyPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprSetCoverageDenseRowsPutDirectly, PageSet());
}

// The pages of the page benchmark paint the same bytes, the text pages in RGB and CMYK among
// them, with coverage rows onto unwritten pixels copied two pixels a step as a pixel a step.
TEST_F(GprRenderComparisonSwitchTest, PixelPairsPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetCoverageOntoInitialPairs, PageSet());
}

// The pages of the page benchmark paint the same bytes with the shapes and opacities of claimed
// opaque columns stored four ones a register as filled plane by plane.
TEST_F(GprRenderComparisonSwitchTest, ClaimedOnesFourLanesPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetClaimedOnesFourLanes, PageSet());
}

// The pages of the page benchmark read out the same bytes with the rows of paper written straight
// into the row as by the steps of any other read.
TEST_F(GprRenderComparisonSwitchTest, StraightPaperReadsReadThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRenderedImageColorStream::SetStraightPaperReads, PageSet());
}

// The pages of the page benchmark paint the same bytes with the pixels of runs added four lengths
// at a time as length by length.
TEST_F(GprRenderComparisonSwitchTest, RunLengthSumsPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetRunLengthSums, PageSet());
}

// The pages of the page benchmark paint the same bytes with the channels of converting cells of
// function-based shadings put in their places by stores of three or four values as copied cell by
// cell.
TEST_F(GprRenderComparisonSwitchTest, FixedWidthPlacesPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprShadingColorCache::SetFixedWidthPlaces, PageSet());
}

// The pages of the page benchmark paint the same bytes with the block copy of opaque runs taking
// the runs' total from its caller as adding the lengths again.
TEST_F(GprRenderComparisonSwitchTest, RunTotalsPassedOnPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprRaster::SetRunTotalsPassedOn, PageSet());
}

// The pages of the page benchmark paint the same bytes with the rows of function-based shadings
// in the other half of a row of table cells keeping the terms of the cells of whole table cells
// as noting them all again.
TEST_F(GprRenderComparisonSwitchTest, WholeCellTermsKeptPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GprShadingColorCache::SetWholeCellTermsKept, PageSet());
}

// The pages of the page benchmark paint the same bytes with the pieces of a row of a sampled
// function-based shading keeping the corner terms of the table interval last met as each finding
// its own.
TEST_F(GprRenderComparisonSwitchTest, PieceTermsKeptPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GraphicsTools::ShadingType1Resolver::SetPieceTermsKept, PageSet());
}

// The pages of the page benchmark paint the same bytes with the pieces of rows of sampled
// function-based shadings along which the second input stays put resolved in one pass as each
// resolved on its own.
TEST_F(GprRenderComparisonSwitchTest, RowPiecesJoinedPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GraphicsTools::ShadingType1Resolver::SetRowPiecesJoined, PageSet());
}

// The pages of the page benchmark paint the same bytes with the rows of sampled function-based
// shadings along which the second input stays put resolved four cells at a time as two.
TEST_F(GprRenderComparisonSwitchTest, FourCellsPaintThePageSetTheSame) {
    ExpectTheSameEitherWay(&GraphicsTools::ShadingType1Resolver::SetFourCells, PageSet());
}

// The pages of the page benchmark, written into the fixture folder; none when a generator fails.
std::vector<SwitchedPage> GprRenderComparisonSwitchTest::PageSet() {
    std::string output;
    for (const char* script : {"/tests/graphics/render/make_shading_render_fixtures.py",
                               "/bench/graphics/render/make_image_pages.py"}) {
        const int status = pikepdffixtures::WriteGeneratedFiles(
            std::string(QZV_SOURCE_DIR) + script, mFolder->Path(), output);
        EXPECT_EQ(status, 0) << output;
        if (status != 0)
            return {};
    }
    // Not the small pages whose render fails by design (8, a pattern of too many cells; 9, a
    // damaged content stream), nor those made to cost (10, 10,000 points wide; 15, cells of the
    // same pixels by the hundred thousand).
    std::vector<int32_t> small;
    for (int32_t page = 1; page <= 29; ++page)
        if (page < 8 || (page > 10 && page != 15))
            small.push_back(page);
    std::vector<SwitchedPage> pages = Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, small, {});
    const bool corpus = testtools::CorpusPresent();
    for (const bool cmyk : {false, true}) {
        for (int32_t page = 1; page <= 3; ++page)
            pages.push_back({mFolder->Path("image-pages.pdf"), page, cmyk, 0});
        for (const char* name : {"axialCMYK.pdf", "radialCMYK.pdf"})
            pages.push_back({mFolder->Path(name), 1, cmyk, 0});
        if (!corpus)
            continue;
        for (const char* name : {"pdfjs/issue16263.pdf", "pdfjs/issue7847_radial.pdf",
                                 "pdfjs/coons-allflags-withfunction.pdf",
                                 "pdfjs/tensor-allflags-withfunction.pdf", "pdfjs/gradientfill.pdf",
                                 "pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf",
                                 "pdfjs/Type3WordSpacing.pdf", "pdfjs/simpletype3font.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, cmyk, 0});
        for (int32_t page = 1; page <= 2; ++page)
            pages.push_back(
                {testtools::CorpusPath("pdfjs/function_based_shading_cmyk.pdf"), page, cmyk, 0});
    }
    for (const char* name :
         {"axialNoExtend.pdf", "axialExtend.pdf", "radial.pdf", "functionBased.pdf",
          "triangles.pdf", "coons.pdf", "indexedAxial.pdf", "indexedRadial.pdf",
          "patternBackground.pdf", "shBackground.pdf", "patternBBox.pdf"})
        pages.push_back({mFolder->Path(name), 1, false, 0});
    return pages;
}

// Images paint the same bytes with their byte samples worked out in vector registers and through
// the decoder's tables, those whose values lie in their ranges with and without clamps, with the
// columns of reduced upright rows reaching their consecutive samples by a step and through their
// indices, with the sums of turned and of direct image rows divided four quotients at
// a time and two, with turned rows stamped device row by device row or held open while sample rows
// reach them, their samples' entries and rows reached found four a register or one at a time, their
// runs made from footprint rows shuffled or field by field, walked to their end or counted and
// added in blocks of four pixels (the products past the runs masked off or of zeros) or pixel by
// pixel, held a word each or four words each, their sums of three colours divided twelve in three
// divisions or a pixel a division, with the colours the colour engine evaluates into four channels
// made four doubles a register and two at a time, with the doubles of one-channel colours taken
// straight from the engine's table of words and made in a pass of their own, with the colours of
// four channels evaluated in batches grouped by the tetrahedron they fall in and one by one as they
// come, with those tetrahedra found eight colours a register and colour by colour, with their runs
// carried from span to span and evaluated afresh in each, with the runs found four colours a
// register and colour by colour, with their doubles made once a run and once a colour, evaluated
// by their table's interpolation and through the pipeline, and with the
// CMYK of grays written four grays a step and gray by gray, with the rows that share a magnified
// image's row and take its values back keeping its opaque spans and storing them, with the
// values below 0 left to the packing of the passes into words and into bytes and taken to 0
// first, with the converted samples of magnified images written straight into the table of the
// piece read and copied into it: the image pages of make_image_pages.py (a reduced
// photograph-like RGB image beside gray and RGB ones, enlarged thumbnails, some turned, a
// magnified image) and the feature pages, in RGB and CMYK, and the corpus's tracemonkey page when
// the corpus is there.
TEST_F(GprRenderComparisonSwitchTest, ImageSamplesAndQuotientsPaintTheSameEitherWay) {
    std::string output;
    const int status = pikepdffixtures::WriteGeneratedFiles(
        std::string(QZV_SOURCE_DIR) + "/bench/graphics/render/make_image_pages.py", mFolder->Path(),
        output);
    ASSERT_EQ(status, 0) << output;
    std::vector<SwitchedPage> pages =
        Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {"pdfjs/tracemonkey.pdf"});
    for (const bool cmyk : {false, true})
        for (int32_t page = 1; page <= 3; ++page)
            pages.push_back({mFolder->Path("image-pages.pdf"), page, cmyk, 0});
    const struct {
        void (*set)(bool);
        const char* name;
    } switches[] = {
        {&GOImageSampleDecoder::SetComputedByteSamples, "byte samples worked out"},
        {&GOImageSampleDecoder::SetUnclampedInRange, "byte samples in range unclamped"},
        {&GprImageColumnWeights::SetConsecutiveTaps,
         "reduced rows' consecutive samples reached by a step"},
        {&GprImageColumnWeights::SetBlockRunsOfThree,
         "magnified rows' runs of three values stored in blocks"},
        {&GprTurnedImageRows::SetFourLaneQuotients, "turned rows' four-lane quotients"},
        {&GprTurnedImageRows::SetRowByRowStamps, "turned rows stamped row by row"},
        {&GprTurnedImageRows::SetFourLaneEntries,
         "turned rows' footprint entries found four a register"},
        {&GprTurnedImageRows::SetShuffledItems,
         "turned rows' runs made from footprint rows shuffled"},
        {&GprTurnedImageRows::SetRunsToTheirEnd, "turned rows' runs walked to their end"},
        {&GprTurnedImageRows::SetTwelveQuotients,
         "turned rows' sums of three colours divided twelve in three divisions"},
        {&GprTurnedImageRows::SetFourLaneReaches,
         "turned rows' rows reached found four a register"},
        {&GprTurnedImageRows::SetRunsInBlocks, "turned rows' runs added in blocks of four"},
        {&GprTurnedImageRows::SetUnmaskedBlocks,
         "turned rows' blocks past their runs adding the products of zeros"},
        {&GprTurnedImageRows::SetNarrowRuns, "turned rows' runs held a word each"},
        {&GprTurnedImageRows::SetFourColourBlocks,
         "turned rows' sums of four colours added in blocks and divided in one division"},
        {&GprDirectImageRows::SetFourLaneQuotients, "direct rows' four-lane quotients"},
        {&GprDirectImageRows::SetFourChannelQuotients,
         "direct rows' sums of four colours divided in one division"},
        {&GprDirectImageRows::SetSharedShapesInPlace,
         "direct rows' shared shapes attenuated in place"},
        {&GprConvertedImageSource::SetConvertedIntoPiece,
         "magnified samples converted straight into the piece read"},
        {&ZCMLittleCMSLink::SetWideFourDoubles, "colours of four channels a register"},
        {&ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles,
         "one-channel colours' doubles straight from the table of words"},
        {&GprRaster::SetUnsharedSpansKept, "unshared rows keeping their sources' opaque spans"},
        {&ZCMLittleCMSLink::SetBatchedEvaluations, "colours of four channels evaluated in batches"},
        {&ZCMLittleCMSLink::SetBatchKeysEightLanes,
         "batches' tetrahedra found eight colours a register"},
        {&ZCMLittleCMSLink::SetRunsCarriedAcrossSpans,
         "batched colours' runs carried from span to span"},
        {&ZCMLittleCMSLink::SetRunsFoundFourLanes, "batches' runs found four colours a register"},
        {&ZCMLittleCMSLink::SetRunDoublesOnce, "batches' runs made doubles once a run"},
        {&ZCMLittleCMSLink::SetTableInterpolationCalled,
         "batches evaluated by their table's interpolation"},
        {&GCGrayToCMYK::SetFourLaneValues, "the CMYK of grays written four grays a step"},
        {&ZCMLittleCMSLink::SetWordLowEndByPacking, "words' low end left to the packing"},
        {&GprRenderedImageByteStream::SetLowEndByPacking, "bytes' low end left to the packing"}};
    for (const auto& [set, name] : switches) {
        SCOPED_TRACE(name);
        ExpectTheSameEitherWay(set, pages);
    }
}

// A soft mask's group turned by its matrix masks its box alone, not the rectangle around it:
// outside the box the mask is that of the backdrop, as MuPDF has it, under luminosity (small
// page 24, page 25 the group unturned) and alpha masks (page 26); RGB pages, the conversion of
// their colours into CMYK being held elsewhere.
TEST_F(GprRenderComparisonTest, TurnedSoftMaskGroupsMaskTheirBoxAlone) {
    for (const int32_t page : {24, 25, 26})
        ExpectClose(mFolder->Path("small.pdf"), page, false, false, kOff, kMean);
}

// Thick round-capped dashes under a mirrored matrix that shrinks them, one of them bent round a
// join it laps over, dots of no length around a closed curve, a ring of one dash round a square
// (small page 28), and fills inside the holes of rows between three bars, of whole pixels and
// of partly covered edges under fill alpha (page 29), paint what MuPDF paints. The dots are a
// pixel or two across, and MuPDF's edges of them differ by up to a quarter of full coverage:
// 1.1% of the pixels off, 0.7 levels on average (the lapped part of the bent dash left unpainted
// by an even-odd fill of its outline was 4.2% off, 5.5 levels).
TEST_F(GprRenderComparisonTest, ThickDashesDotsAndFillsInsideHolesPaintAsMuPDF) {
    const Case cases[] = {{"small.pdf", 28, false, false, 0.02, kMean},
                          {"small.pdf", 29, false, false, kOff, kMean}};
    for (const Case& c : cases)
        ExpectClose(mFolder->Path(c.file), c.page, c.cmyk, c.poppler, c.maxOff, c.maxMean);
}

TEST_F(GprRenderComparisonTest, CorpusPages) {
    QZV_NEED_CORPUS();
    const Case cases[] = {
        {"pdfjs/knockout_blend_multiply.pdf", 1, false, false, kOff, kMean},
        {"pdfjs/knockout_isolated_overlap.pdf", 1, false, false, kOff, kMean},
        {"pdfjs/knockout_nested_group_alpha.pdf", 1, false, false, 0.015, kMean},
        {"pdfjs/knockout_nonisolated_sparse.pdf", 1, false, false, kOff, kMean},
        // poppler lets the backdrop colour show where the mask group paints nothing.
        {"pdfjs/smask_alpha_bc.pdf", 1, false, false, kOff, kMean},
        // Outside the group's box an alpha mask without /TR hides the object; poppler shows
        // it.
        {"pdfjs/smask_alpha_oob.pdf", 1, false, false, 0.03, kMean},
        // MuPDF ignores the transfer function (it says so); poppler applies it.
        {"pdfjs/smask_alpha_oob_transfer.pdf", 1, false, true, kOff, kMean},
        {"pdfjs/tiling_patterns_variations.pdf", 1, false, false, kOff, kMean},
        {"pdfjs/tiling_patterns_variations.pdf", 1, false, true, 0.02, kMean},
    };
    for (const Case& c : cases)
        ExpectClose(testtools::CorpusPath(c.file), c.page, c.cmyk, c.poppler, c.maxOff, c.maxMean);
}

// Cells stamped from one rendering of the cell of column 0, row 0, each moved by the whole
// pixels at or below its offset as MuPDF repeats one rendered tile, agree with MuPDF at least as
// well as cells drawn at their own phase do (their share of pixels off may grow by a tenth of a
// percent, their mean by a tenth of a level; on the feature page they agree far better, the
// seams of abutting cells being those of one rendering). The pages: the tiling patterns of the
// feature pages (plain, skewed and uncoloured, stroked), the tiling-cell pages (fractional and
// whole steps, overlapping, rotated and clipped cells, negative steps under a reflection, a spot
// ink's cells, through alpha, blend modes, a soft mask and overprint, in groups) and the
// corpus's files of tiling patterns.
TEST_F(GprRenderComparisonTest, StampedCellsAgreeWithMuPDFAsCellsDrawnAtTheirPhase) {
    struct Restore {
        ~Restore() { GprTileCellCache::SetCellsStamped(true); }
    } restore;
    std::unique_ptr<scratch::ScratchFolder> cells;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_tile_cell_fixtures.py", cells));
    struct Page {
        std::string file;
        int32_t number;
        bool cmyk;
    };
    std::vector<Page> pages;
    for (const bool cmyk : {false, true}) {
        pages.push_back({mFolder->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"), 9, cmyk});
        for (int32_t number = 1; number <= 10; ++number)
            pages.push_back({cells->Path(cmyk ? "tiles_cmyk.pdf" : "tiles_rgb.pdf"), number, cmyk});
    }
    if (testtools::CorpusPresent())
        for (const char* name :
             {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/tiling-pattern-box.pdf",
              "pdfjs/issue6541.pdf", "pdfjs/scorecard_reduced.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, false});
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file + " page " + std::to_string(page.number) +
                     (page.cmyk ? " cmyk" : " rgb"));
        Picture reference;
        ASSERT_TRUE(RenderMutool(page.file, page.number, page.cmyk, reference));
        Picture pictures[2];
        try {
            for (const bool stamped : {false, true}) {
                GprTileCellCache::SetCellsStamped(stamped);
                pictures[stamped ? 1 : 0] = RenderOurs(page.file, page.number, page.cmyk);
            }
        } catch (const GException& e) {
            FAIL() << e.GetErrorId();
        }
        const Difference phased = Compare(pictures[0], reference);
        const Difference stamped = Compare(pictures[1], reference);
        EXPECT_LE(stamped.offShare, phased.offShare + 0.001)
            << "off " << stamped.offShare << " against " << phased.offShare;
        EXPECT_LE(stamped.mean, phased.mean + 0.1)
            << "mean " << stamped.mean << " against " << phased.mean;
    }
}

// Stamped cells composited a row of the page at a time paint the bytes they paint composited
// cell by cell through the intersections of their coverages with the painted area: the tiling
// patterns of the feature pages, the tiling-cell pages (overlapping cells, cells meeting at
// their edges, negative steps under a reflection, cells under a quarter turn cut by a clip of
// the page, a spot ink's cells plain and overprinting, through alpha and blend modes, in groups)
// and the corpus's tiling files.
TEST_F(GprRenderComparisonSwitchTest, StampedCellsPaintTheSameRowByRow) {
    std::unique_ptr<scratch::ScratchFolder> cells;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_tile_cell_fixtures.py", cells));
    std::vector<SwitchedPage> pages;
    for (const bool cmyk : {false, true}) {
        pages.push_back(
            {mFolder->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"), 9, cmyk, 0});
        for (int32_t number = 1; number <= 10; ++number)
            pages.push_back(
                {cells->Path(cmyk ? "tiles_cmyk.pdf" : "tiles_rgb.pdf"), number, cmyk, 0});
    }
    if (testtools::CorpusPresent())
        for (const char* name : {"pdfjs/tiling_patterns_variations.pdf",
                                 "pdfjs/tiling-pattern-box.pdf", "pdfjs/scorecard_reduced.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, false, 0});
    ExpectTheSameEitherWay(&GprTileCellCache::SetStampRows, pages);
}

// A grid of cells a whole number of pixels apart whose origin lies a whole number of pixels away
// paints the same stamped as drawn at each cell's phase, however far away the grid starts: at
// the page, 10^6 and 4 x 10^6 pixels away, beyond the outlines the rasteriser draws (8 x 10^6
// and 10^8 pixels), beyond the whole pixels a cell's offset is taken in (1.25 x 10^9 pixels)
// and beyond 32-bit pixel coordinates (3 x 10^9 pixels).
TEST_F(GprRenderComparisonSwitchTest, StampedCellsOfAGridStartingFarAwayPaintAsCellsAtTheirPhase) {
    std::unique_ptr<scratch::ScratchFolder> cells;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_tile_cell_fixtures.py", cells));
    std::vector<SwitchedPage> pages;
    for (const bool cmyk : {false, true})
        for (int32_t number = 1; number <= 7; ++number)
            pages.push_back({cells->Path("tiles_far.pdf"), number, cmyk, 0});
    ExpectTheSameEitherWay(&GprTileCellCache::SetCellsStamped, pages);
}

// Cells 10.5 pixels apart down the page filling a shape across the edge between its two bands
// (rows 14999 and 15000) lie at the same pixels on both sides: every row of the fill's inside
// equals the row two cells (21 pixels) below it, across the edge too, stamped (row by row and
// cell by cell) and drawn at their phase.
TEST_F(GprRenderComparisonTest, CellsAcrossABandEdgeRepeatEveryStep) {
    std::unique_ptr<scratch::ScratchFolder> cells;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_tile_cell_fixtures.py", cells));
    const std::string file = cells->Path("tiles_bands.pdf");
    ASSERT_EQ(GprRenderedImage::BandRectangle(0, 240, 30000, 3).mY1, 15000);
    struct Restore {
        ~Restore() {
            GprTileCellCache::SetCellsStamped(true);
            GprTileCellCache::SetStampRows(true);
        }
    } restore;
    struct Way {
        const char* name;
        bool stamped;
        bool rows;
    };
    for (const Way& way : {Way{"stamped rows", true, true}, Way{"stamped cells", true, false},
                           Way{"cells at their phase", false, false}}) {
        SCOPED_TRACE(way.name);
        GprTileCellCache::SetCellsStamped(way.stamped);
        GprTileCellCache::SetStampRows(way.rows);
        Picture picture;
        try {
            picture = RenderOurs(file, 1, false);
        } catch (const GException& e) {
            FAIL() << e.GetErrorId();
        }
        ASSERT_EQ(picture.width, 240);
        ASSERT_EQ(picture.height, 30000);
        const size_t row = size_t(picture.width) * 3;
        // The fill's inside: rows 14900 to 15100, columns 6 to 233.
        size_t painted = 0;
        for (int32_t y = 14900; y < 15079; ++y) {
            const uint8_t* a = picture.bytes.data() + size_t(y) * row;
            const uint8_t* b = a + 21 * row;
            for (size_t i = 6 * 3; i < 233 * 3; ++i) {
                painted += a[i] != 255 ? 1 : 0;
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "row " << y << " byte " << i << ": " << int32_t(a[i])
                                  << " against " << int32_t(b[i]) << " 21 rows below";
                    break;
                }
            }
        }
        EXPECT_GT(painted, size_t(179 * 227));
    }
}

} // namespace gprrendercomparisontest
