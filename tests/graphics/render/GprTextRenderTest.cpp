// Text of an embedded TrueType font rendered by the object blender, against MuPDF (mutool draw)
// and poppler (pdftoppm): the pages of make_text_render_fixtures.py (every text render mode, a
// fill with a shading pattern) and the overlap of two glyphs at fill alpha 0.5 with and without
// text knockout. Per page at most 1% of the values may be off by more than 24 levels and the
// mean difference stays below 2 levels, outlines of the reference picture left out. Type 3 text
// the same way: glyphs of their own colours and of the text's colour, a glyph's own alpha
// ignored, the text's clip, knockout, corpus pages, and a glyph showing itself that ends.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "fonts/formats/GFType1Program.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOmissions.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/PictureLoops.h"
#include "tests/graphics/render/RasterPlanes.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprtextrendertest {

using shellcommand::RunCommand;

struct TextPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
    int At(int32_t x, int32_t y, int32_t k) const {
        return rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(k)];
    }
};

TextPicture ReadTextPpm(const std::string& path) {
    TextPicture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255)
        return TextPicture();
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    return in ? picture : TextPicture();
}

TextPicture RenderTextPage(const std::string& file, const uint8_t* options = nullptr) {
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, options,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    TextPicture picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.rgb = renderfixtures::ReadAll(
        stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    if (const char* dump = getenv("QZV_TEXT_RENDER_DUMP")) {
        const std::string name = file.substr(file.rfind('/') + 1);
        std::ofstream out(std::string(dump) + "/" + name + ".ppm", std::ios::binary);
        out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(picture.rgb.data()),
                  std::streamsize(picture.rgb.size()));
    }
    return picture;
}

TextPicture RenderTextWithTool(const std::string& file, const std::string& out, bool mupdf) {
    const std::string command =
        mupdf ? "mutool draw -q -N -r 72 -c rgb -o '" + out + ".ppm' '" + file + "' 1 2>/dev/null"
              : "pdftoppm -r 72 -f 1 -l 1 -singlefile '" + file + "' '" + out + "' 2>/dev/null";
    EXPECT_EQ(RunCommand(command), 0) << command;
    return ReadTextPpm(out + ".ppm");
}

// Pixels whose 3 x 3 neighbourhood in the reference spans more than 24 levels in a channel (its
// outlines) are left out.
void ExpectWithinTextTolerance(const TextPicture& ours, const TextPicture& theirs) {
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    ASSERT_EQ(ours.rgb.size(), theirs.rgb.size());
    ASSERT_EQ(theirs.rgb.size(), size_t(theirs.width) * size_t(theirs.height) * 3);
    const std::vector<uint8_t> outlines =
        pictureloops::OutlineMask(theirs.rgb.data(), theirs.width, theirs.height, 3, 24);
    const pictureloops::Differences d =
        pictureloops::DifferencesOutside(ours.rgb.data(), ours.width, theirs.rgb.data(),
                                         theirs.width, ours.width, ours.height, 3, outlines, 24);
    ASSERT_GT(d.compared, 0);
    EXPECT_LE(double(d.off) / double(d.compared), 0.01) << d.off << " of " << d.compared;
    EXPECT_LT(d.total / double(d.compared), 2.0) << d.total / double(d.compared);
}

class GprTextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", pikepdffixtures::kPython);
        QZV_NEED(std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").good(),
                 "fonts-dejavu-core");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_text_render_fixtures.py", mFolder));
    }

    // The Type 3 pages (stencils, coloured procedures, boxes, clips, knockout, overprint, glyphs
    // apart and alone) and the corpus's Type 3 pages paint the same bytes with the switch off
    // as on; the switch is left on.
    void ExpectType3PagesPaintTheSameEitherWay(void (*setSwitch)(bool)) {
        std::vector<std::string> files;
        for (const char* name :
             {"stencil", "coloured", "glyphalpha", "plainglyph", "invisible", "boxed", "clipped",
              "clippedinside", "type3knockout", "type3overprinted", "type3apart", "type3single"})
            files.push_back(mFolder->Path(std::string(name) + ".pdf"));
        if (testtools::CorpusPresent())
            for (const char* name : {"pdfjs/Type3WordSpacing.pdf", "pdfjs/simpletype3font.pdf"})
                files.push_back(testtools::CorpusPath(name));
        ExpectFilesPaintTheSameEitherWay(files, setSwitch);
    }

    // The text pages (those of pages.txt) and the corpus's text pages of the page set paint the
    // same bytes with the switch off as on; the switch is left on.
    void ExpectTextPagesPaintTheSameEitherWay(void (*setSwitch)(bool)) {
        std::vector<std::string> files;
        std::ifstream list(mFolder->Path("pages.txt"));
        std::string name;
        while (list >> name)
            files.push_back(mFolder->Path(name + ".pdf"));
        ASSERT_EQ(files.size(), 11u);
        if (testtools::CorpusPresent())
            for (const char* corpus : {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf",
                                       "pdfjs/Type3WordSpacing.pdf", "pdfjs/simpletype3font.pdf"})
                files.push_back(testtools::CorpusPath(corpus));
        ExpectFilesPaintTheSameEitherWay(files, setSwitch);
    }

    static void ExpectFilesPaintTheSameEitherWay(const std::vector<std::string>& files,
                                                 void (*setSwitch)(bool)) {
        struct Restore {
            void (*setSwitch)(bool);
            ~Restore() { setSwitch(true); }
        } restore{setSwitch};
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            setSwitch(false);
            const TextPicture off = RenderTextPage(file);
            setSwitch(true);
            const TextPicture on = RenderTextPage(file);
            ASSERT_FALSE(off.rgb.empty());
            EXPECT_TRUE(on.rgb == off.rgb);
        }
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprTextRenderTest, PagesMatchMuPDFAndPoppler) {
    std::ifstream list(mFolder->Path("pages.txt"));
    std::string name;
    int cases = 0;
    while (list >> name) {
        ++cases;
        SCOPED_TRACE(name);
        const std::string file = mFolder->Path(name + ".pdf");
        const TextPicture ours = RenderTextPage(file);
        for (const bool mupdf : {true, false}) {
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            ExpectWithinTextTolerance(
                ours, RenderTextWithTool(file, mFolder->Path(name + (mupdf ? "-m" : "-p")), mupdf));
        }
    }
    EXPECT_EQ(cases, 11);
}

// The values a rendered text page's rows visit, the repeated runs spread out, and how many
// pixels were visited as repeats of the initial pixel.
struct VisitedTextValues {
    std::vector<double> values;
    int32_t stride = 0;
    int64_t repeated = 0;
    // The bytes a colour stream reads from an image of its own.
    std::vector<uint8_t> bytes;
};

VisitedTextValues VisitTextValues(GOPage& page, double dpi, bool cmyk) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GOColorSpec background =
        cmyk ? GOColorSpec(factory->GetDeviceCMYKSpace(),
                           std::make_unique<GOColorNValue>(GTable<double>({0.1, 0.0, 0.3, 0.05})))
             : GOColorSpec(factory->GetDeviceRGBSpace(),
                           std::make_unique<GOColorNValue>(GTable<double>({0.9, 1.0, 0.8})));
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(&page, renderfixtures::MediaBoxOf(page), GprResolutionSettings(dpi),
                           background, 1, nullptr, none);
    VisitedTextValues visited;
    // Each rendering takes planes that hold no pixel of the page, so that pixels read but never
    // written show.
    const GprProcessSpace space(cmyk ? factory->GetDeviceCMYKSpace()
                                     : factory->GetDeviceRGBSpace());
    const GRectBase<int32_t> band =
        GprRenderedImage::BandRectangle(0, image.GetWidth(), image.GetHeight(), cmyk ? 4 : 3);
    {
        GprRenderedImage read(&page, renderfixtures::MediaBoxOf(page), GprResolutionSettings(dpi),
                              background, 1, nullptr, none);
        GprRenderedImageColorStream stream(&read, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        rasterplanes::PoisonKeptPlanes(band, space);
        visited.bytes = renderfixtures::ReadAll(
            stream, 65536, size_t(read.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    }
    visited.stride = cmyk ? 4 : 3;
    visited.values.reserve(size_t(image.GetPixelCount()) * size_t(visited.stride));
    rasterplanes::PoisonKeptPlanes(band, space);
    image.VisitColorValues(
        0, image.GetPixelCount(),
        [](void* context, const double* values, int32_t pixels, bool repeated, int64_t) {
            VisitedTextValues& v = *static_cast<VisitedTextValues*>(context);
            v.repeated += repeated ? pixels : 0;
            for (int32_t i = 0; i < pixels; ++i)
                v.values.insert(v.values.end(), values + (repeated ? 0 : i) * v.stride,
                                values + ((repeated ? 0 : i) + 1) * v.stride);
        },
        &visited);
    return visited;
}

// The first page of each file, and the corpus's two-column text page, read in CMYK through a
// colour stream of an image of its own, give the same bytes with the switch off as on; the switch
// is left on.
void ExpectCmykPagesReadTheSameEitherWay(std::vector<std::string> files, void (*setSwitch)(bool)) {
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/tracemonkey.pdf"));
    struct Restore {
        void (*setSwitch)(bool);
        ~Restore() { setSwitch(true); }
    } restore{setSwitch};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        setSwitch(false);
        const VisitedTextValues off = VisitTextValues(*page, 150, true);
        setSwitch(true);
        const VisitedTextValues on = VisitTextValues(*page, 150, true);
        ASSERT_FALSE(off.bytes.empty());
        EXPECT_EQ(on.bytes, off.bytes);
    }
}

// The columns between glyphs left unwritten as holes of their rows read as the initial pixel:
// the values visited and the bytes read are those of the columns written out, to the bit, for
// filled, knocked-out and overprinted glyphs at fill alpha 0.5 and a shaded fill, lines of
// glyphs far apart each followed by an image, a blend mode, soft masks, groups, a tiling pattern,
// a shading or an overprinted fill over them, at 72 and 300 dpi over tinted paper in RGB and
// CMYK, rows flattened into copies as they are read and in place (and the corpus's two-column
// text page). Every rendering takes poisoned planes: a pixel read where nothing was written
// shows. At 300 dpi the holes between glyphs apart are read: more pixels are visited as repeats.
TEST_F(GprTextRenderTest, RowHolesReadAsTheInitialPixelGiveTheValuesOfColumnsWrittenOut) {
    // Each file and whether its rows hold holes at 300 dpi (the overlapping pair's do not).
    std::vector<std::pair<std::string, bool>> files;
    files.emplace_back(mFolder->Path("mode0.pdf"), true);
    // Lines of glyphs far apart, each followed by what reads or writes the columns between them.
    files.emplace_back(mFolder->Path("holed.pdf"), true);
    // The shaded fill's glyphs are painted through a raster of the pattern, which leaves none.
    for (const char* name : {"knockout", "overprinted", "shaded"})
        files.emplace_back(mFolder->Path(std::string(name) + ".pdf"), false);
    if (testtools::CorpusPresent())
        files.emplace_back(testtools::CorpusPath("pdfjs/tracemonkey.pdf"), true);
    struct Restore {
        ~Restore() {
            GprRaster::SetRowHoles(true);
            GprRenderedImage::SetRowCopiesOnRead(true);
        }
    } restore;
    for (const auto& [file, holed] : files) {
        GODocument document(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        for (const double dpi : {72.0, 300.0}) {
            for (const bool cmyk : {false, true}) {
                for (const bool copies : {true, false}) {
                    SCOPED_TRACE(file + " at " + std::to_string(int(dpi)) + " dpi" +
                                 (cmyk ? " CMYK" : " RGB") +
                                 (copies ? ", rows flattened into copies" : ", rows in place"));
                    GprRenderedImage::SetRowCopiesOnRead(copies);
                    GprRaster::SetRowHoles(false);
                    const VisitedTextValues off = VisitTextValues(*page, dpi, cmyk);
                    GprRaster::SetRowHoles(true);
                    const VisitedTextValues on = VisitTextValues(*page, dpi, cmyk);
                    ASSERT_FALSE(off.values.empty());
                    ASSERT_EQ(on.values.size(), off.values.size());
                    EXPECT_EQ(0, std::memcmp(on.values.data(), off.values.data(),
                                             on.values.size() * sizeof(double)));
                    EXPECT_EQ(on.bytes, off.bytes);
                    if (dpi > 72 && holed)
                        EXPECT_GT(on.repeated, off.repeated);
                }
            }
        }
    }
}

TEST_F(GprTextRenderTest, KnockoutPaintsTheOverlapOnce) {
    // Where poppler shows blue at 0.5 twice over paper (red and green near 64), the knocked-out
    // text shows the later glyph alone at 0.5 (near 128) and the plain text shows both.
    const TextPicture reference =
        RenderTextWithTool(mFolder->Path("overprinted.pdf"), mFolder->Path("o-p"), false);
    const TextPicture knockout = RenderTextPage(mFolder->Path("knockout.pdf"));
    const TextPicture plain = RenderTextPage(mFolder->Path("overprinted.pdf"));
    int overlap = 0;
    for (int32_t y = 0; y < reference.height; ++y) {
        for (int32_t x = 0; x < reference.width; ++x) {
            // Inside the overlap: the pixel and its neighbours doubly darkened.
            bool inside = x > 0 && y > 0 && x + 1 < reference.width && y + 1 < reference.height;
            for (int32_t dy = -1; inside && dy <= 1; ++dy) {
                for (int32_t dx = -1; inside && dx <= 1; ++dx)
                    inside = reference.At(x + dx, y + dy, 0) <= 72;
            }
            if (!inside)
                continue;
            ++overlap;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_NEAR(knockout.At(x, y, 0), 128, 8);
            EXPECT_NEAR(plain.At(x, y, 0), 64, 8);
        }
    }
    EXPECT_GE(overlap, 5);
}

// The page's Helvetica is embedded nowhere and no font source is indexed here: the installed
// font fontconfig gives for the name stands in, and the rendering says so.
TEST_F(GprTextRenderTest, CorpusTextWithoutEmbeddedFontDrawsWithAStandIn) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("fc-match");
    std::string expected;
    ASSERT_EQ(RunCommand("fc-match -f '%{postscriptname}' Helvetica", &expected), 0);
    GODocument document(
        pikepdffixtures::PathOf(testtools::CorpusDir() + "/pdfjs/ShowText-ShadingPattern.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    EXPECT_NO_THROW(renderfixtures::ReadAll(stream, 65536));
    EXPECT_TRUE(image.GetOmissions().empty());
    ASSERT_EQ(image.GetSubstitutions().size(), 1u);
    EXPECT_EQ(GString::ToStdString(image.GetSubstitutions()[0].mFont, GUtf8EncodingGet()),
              "Helvetica");
    EXPECT_EQ(GString::ToStdString(image.GetSubstitutions()[0].mSubstitute, GUtf8EncodingGet()),
              expected);
}

TEST_F(GprTextRenderTest, Type3PagesMatchMuPDFAndPoppler) {
    std::ifstream list(mFolder->Path("type3pages.txt"));
    std::string name;
    int cases = 0;
    while (list >> name) {
        ++cases;
        SCOPED_TRACE(name);
        const TextPicture ours = RenderTextPage(mFolder->Path(name + ".pdf"));
        // The tools apply a glyph's own alpha; the glyph is painted as if it had none.
        const std::string reference = name == "glyphalpha" ? "plainglyph" : name;
        const std::string file = mFolder->Path(reference + ".pdf");
        for (const bool mupdf : {true, false}) {
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            ExpectWithinTextTolerance(
                ours, RenderTextWithTool(file, mFolder->Path(name + (mupdf ? "-m" : "-p")), mupdf));
        }
    }
    EXPECT_EQ(cases, 6);
}

// Type 1 programs opened with their RunInt entries read alone paint what they paint opened with
// all their facts read.
TEST_F(GprTextRenderTest, TextPaintsTheSameWithRunIntReadAlone) {
    ExpectTextPagesPaintTheSameEitherWay(&GFSetType1RunIntReadAlone);
}

// A text painted from the glyph cache with its lists of glyphs sized once from its codes, and
// without the coverages only the other path fills, paints what it paints with its lists grown
// glyph by glyph: the text pages and the corpus's text pages in RGB, and the knocked-out, the
// overprinted and the corpus's two-column text pages read in CMYK, to the byte.
TEST_F(GprTextRenderTest, TextPaintsTheSameWithGlyphListsSizedOnce) {
    ExpectTextPagesPaintTheSameEitherWay(&GprObjectBlender::SetGlyphListsSizedOnce);
    ExpectCmykPagesReadTheSameEitherWay(
        {mFolder->Path("knockout.pdf"), mFolder->Path("overprinted.pdf")},
        &GprObjectBlender::SetGlyphListsSizedOnce);
}

// Coverage rows onto unwritten pixels copied two pixels a step paint what they paint a pixel a
// step: the text pages and the corpus's text pages in RGB (every render mode, overlapping glyphs
// knocked out and not, glyphs at an alpha, a shading pattern, lines of text under groups, soft
// masks and a clip), and the same knocked-out, overprinted and grouped pages and the corpus's
// two-column text page read in CMYK, to the byte.
TEST_F(GprTextRenderTest, TextPaintsTheSameWithPixelPairs) {
    ExpectTextPagesPaintTheSameEitherWay(&GprRaster::SetCoverageOntoInitialPairs);
    ExpectCmykPagesReadTheSameEitherWay(
        {mFolder->Path("knockout.pdf"), mFolder->Path("overprinted.pdf"),
         mFolder->Path("holed.pdf"), mFolder->Path("mode2.pdf"), mFolder->Path("mode6.pdf")},
        &GprRaster::SetCoverageOntoInitialPairs);
}

// The spans under glyphs' runs of bytes put in their rows by one loop over a glyph's runs paint
// what they paint put run by run as every other span: the text pages and the corpus's text
// pages, to the byte.
TEST_F(GprTextRenderTest, TextPaintsTheSameWithDenseRowsPutDirectly) {
    ExpectTextPagesPaintTheSameEitherWay(&GprSetCoverageDenseRowsPutDirectly);
}

// The groups of a joined row's spans made with their bytes in one pass paint what they paint
// found first and their bytes written after.
TEST_F(GprTextRenderTest, TextPaintsTheSameWithRowGroupsInOnePass) {
    ExpectTextPagesPaintTheSameEitherWay(&GprSetCoverageRowGroupsInOnePass);
}

// Type 3 glyphs painted as their shapes, those inside the clip's fully covered pixels painted as
// they are kept rather than cut by the clip first and those the glyph cache keeps painted where
// it keeps them, moved as they are painted, paint the same bytes as with every shape copied into
// place and cut: the Type 3 pages (stencils, coloured procedures, boxes, clips, knockout,
// overprint, glyphs apart and alone) and the corpus's Type 3 pages.
TEST_F(GprTextRenderTest, Type3ShapesPaintTheSameUncutInsideFullClips) {
    ExpectType3PagesPaintTheSameEitherWay(&GprObjectBlender::SetGlyphCoveragesInPlace);
}

// Type 3 shapes that follow one another painted in one call paint the bytes of each shape
// painted on its own, between glyphs painted from rasters of their own and beside knockout: the
// Type 3 pages and the corpus's Type 3 pages.
TEST_F(GprTextRenderTest, Type3ShapesPaintTheSameTogetherAsOneByOne) {
    ExpectType3PagesPaintTheSameEitherWay(&GprObjectBlender::SetGlyphFillsTogether);
}

// Type 3 shapes of the glyph cache painted from the store's rows as runs of bytes paint the
// bytes of their spans: the Type 3 pages and the corpus's Type 3 pages, the shapes found by the
// rendering before.
TEST_F(GprTextRenderTest, Type3ShapesPaintTheSameFromRunsOfBytesAsFromSpans) {
    ExpectType3PagesPaintTheSameEitherWay(&GprSetCoverageDenseRows);
}

// A Type 3 shape painted where the store keeps it keeps its runs of bytes while the store lets
// its entry go: the square found by the first text is found again by the second, whose 96 shapes
// of thin stripes, kept as they are found, make the store let the square's entry go (and those
// of the first stripes) before the text's shapes are painted together. The page paints the
// bytes of the shapes' spans.
TEST_F(GprTextRenderTest, Type3ShapesKeepTheirRunsOfBytesWhenTheStoreLetsThemGo) {
    const std::string file = mFolder->Path("crowdedshapes.pdf");
    GprGlyphCoverageStore& store = GprGlyphCoverageStore::Shared();
    struct Restore {
        ~Restore() { GprSetCoverageDenseRows(true); }
    } restore;
    TextPicture pictures[2];
    for (const bool runs : {false, true}) {
        SCOPED_TRACE(runs ? "from runs of bytes" : "from spans");
        GprSetCoverageDenseRows(runs);
        store.Clear();
        const int64_t evictions = store.GetEvictions();
        pictures[runs ? 1 : 0] = RenderTextPage(file);
        // Every entry kept before the second text's stripes, and some of those, went.
        EXPECT_GT(store.GetEvictions() - evictions, 10);
    }
    ASSERT_FALSE(pictures[0].rgb.empty());
    EXPECT_TRUE(pictures[1].rgb == pictures[0].rgb);
}

TEST_F(GprTextRenderTest, Type3KnockoutPaintsTheOverlapOnce) {
    // Two squares of blue at 0.5 overlapping: twice over paper without knockout (red and green
    // near 64), the later square alone with it (near 128).
    const TextPicture reference =
        RenderTextWithTool(mFolder->Path("type3overprinted.pdf"), mFolder->Path("t3o-p"), false);
    const TextPicture knockout = RenderTextPage(mFolder->Path("type3knockout.pdf"));
    const TextPicture plain = RenderTextPage(mFolder->Path("type3overprinted.pdf"));
    int overlap = 0;
    int single = 0;
    for (int32_t y = 1; y + 1 < reference.height; ++y) {
        for (int32_t x = 1; x + 1 < reference.width; ++x) {
            bool doubled = true;
            bool once = true;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    doubled = doubled && reference.At(x + dx, y + dy, 0) <= 72;
                    once = once && std::abs(reference.At(x + dx, y + dy, 0) - 128) <= 8;
                }
            }
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            if (doubled) {
                ++overlap;
                EXPECT_NEAR(knockout.At(x, y, 0), 128, 8);
                EXPECT_NEAR(plain.At(x, y, 0), 64, 8);
            } else if (once) {
                ++single;
                EXPECT_NEAR(knockout.At(x, y, 0), 128, 8);
                EXPECT_NEAR(knockout.At(x, y, 2), 255, 8);
            }
        }
    }
    EXPECT_GE(overlap, 20);
    EXPECT_GE(single, 200);
}

TEST_F(GprTextRenderTest, Type3GlyphsApartKnockNothingOut) {
    // Glyphs that share no pixel at alpha 0.5 under Multiply: a knocking-out text of them paints
    // what one text per glyph paints, but for rounding.
    const TextPicture apart = RenderTextPage(mFolder->Path("type3apart.pdf"));
    const TextPicture single = RenderTextPage(mFolder->Path("type3single.pdf"));
    ASSERT_EQ(apart.rgb.size(), single.rgb.size());
    ASSERT_FALSE(apart.rgb.empty());
    int32_t worst = 0;
    int32_t inked = 0;
    for (size_t i = 0; i < apart.rgb.size(); ++i) {
        worst = std::max(worst, std::abs(int32_t(apart.rgb[i]) - int32_t(single.rgb[i])));
        inked += single.rgb[i] < 200 ? 1 : 0;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(inked, 1000);
}

TEST_F(GprTextRenderTest, Type3GlyphShowingItselfEndsAfterSixteenLevels) {
    // Each level paints its square one point further right: 16 levels reach from 24 to 51
    // points, and nothing is painted beyond.
    const TextPicture ours = RenderTextPage(mFolder->Path("selfshowing.pdf"));
    ASSERT_EQ(ours.width, 200);
    const int32_t row = 40;
    for (const int32_t x : {25, 35, 45, 50}) {
        SCOPED_TRACE(x);
        EXPECT_LE(ours.At(x, row, 0), 8);
        EXPECT_GE(ours.At(x, row, 2), 247);
    }
    for (const int32_t x : {52, 60, 100}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ours.At(x, row, 0), 255);
    }
}

TEST_F(GprTextRenderTest, Type3GlyphsPaintOnlyInsideTheirBox) {
    // The glyph's box reaches 20 points of the 40 it paints: from 20 to 40 across and from 30
    // to 50 down the picture.
    const TextPicture ours = RenderTextPage(mFolder->Path("boxed.pdf"));
    struct Probe {
        int32_t x;
        int32_t y;
        bool painted;
    };
    const Probe probes[] = {{21, 31, true},  {38, 48, true},  {42, 40, false},
                            {55, 40, false}, {30, 28, false}, {30, 20, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(ours.At(p.x, p.y, 0), p.painted ? 0 : 255);
        EXPECT_EQ(ours.At(p.x, p.y, 2), 255);
    }
}

// The pages in Helvetica without a program of their own draw it from the machine's URW design,
// found under the standard name as a stock machine installs it (fonts-urw-base35), as the
// renderers compared with do.
TEST_F(GprTextRenderTest, CorpusTextPagesMatchMuPDFAndPoppler) {
    QZV_NEED_CORPUS();
    const char* const kURWFolder = "/usr/share/fonts/type1/urw-base35";
    QZV_NEED(std::ifstream(std::string(kURWFolder) + "/NimbusSans-Regular.t1").good(),
             "fonts-urw-base35");
    auto fonts = std::make_unique<GFFileManager>();
    fonts->AddFolder(GPathName(kURWFolder));
    GFFontSourceRegistry::Instance()->PushFileManager(std::move(fonts), false);
    struct PopFonts {
        ~PopFonts() { GFFontSourceRegistry::Instance()->Pop(); }
    } popFonts;
    const char* const cases[] = {"ShowText-ShadingPattern", "simpletype3font", "Type3WordSpacing",
                                 "ContentStreamNoCycleType3insideType3"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        const std::string file = testtools::CorpusDir() + "/pdfjs/" + name + ".pdf";
        const TextPicture ours = RenderTextPage(file);
        for (const bool mupdf : {true, false}) {
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            ExpectWithinTextTolerance(
                ours, RenderTextWithTool(
                          file, mFolder->Path(std::string(name) + (mupdf ? "-m" : "-p")), mupdf));
        }
    }
}

// Fonts the file does not embed, drawn from the machine's fonts as a stock machine installs
// them (the URW base-35 designs under the standard names, DejaVu through its own name): the
// glyphs stand where pdftotext -bbox puts the words (standard metrics where the file gives no
// widths, the file's widths where it does) and the lines look as the peers draw them.
class GprInstalledFontTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", "pdftotext", pikepdffixtures::kPython);
        QZV_NEED(std::ifstream(std::string(kURWFolder) + "/NimbusSans-Regular.t1").good(),
                 "fonts-urw-base35");
        QZV_NEED(std::ifstream(std::string(kDejaVuFolder) + "/DejaVuSans.ttf").good(),
                 "fonts-dejavu-core");
        ASSERT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                             " -c 'import fontTools' 2>/dev/null"),
                  0)
            << "python3-fonttools";
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_installed_font_fixtures.py", mFolder));
        auto fonts = std::make_unique<GFFileManager>();
        fonts->AddFolder(GPathName(kURWFolder));
        fonts->AddFolder(GPathName(kDejaVuFolder));
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(fonts), false);
        mPushed = true;
    }
    void TearDown() override {
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
    }

    static constexpr const char* kURWFolder = "/usr/share/fonts/type1/urw-base35";
    static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
    bool mPushed = false;
};

// The horizontal span of every text object of a page: the first glyph's origin to the last
// glyph's origin plus its advance, in page coordinates.
class InstalledFontTextSpans : public GOVDefault {
public:
    InstalledFontTextSpans() { mStrategy.AddKinds(GOObjectKindSet(GOText::kKind)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitContentObject(GOContentObject* object) override {
        if (auto* text = dynamic_cast<GOText*>(object)) {
            GOTextIterator glyphs = text->CreateTextIterator();
            double first = 0;
            double last = 0;
            bool any = false;
            while (glyphs.Next()) {
                GMatrix m = glyphs.GetGlyphMatrix();
                m.Concat(text->GetMatrix());
                if (!any)
                    first = m.mE;
                last = m.mA * glyphs.GetGlyphWidth() + m.mE;
                any = true;
            }
            if (any)
                mSpans.emplace_back(first, last);
        }
        GOVDefault::VisitContentObject(object);
    }
    std::vector<std::pair<double, double>> mSpans;

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

TEST_F(GprInstalledFontTextTest, GlyphsStandWherePdftotextPutsThem) {
    const std::string file = mFolder->Path("installed.pdf");
    std::string words;
    ASSERT_EQ(RunCommand("pdftotext -bbox '" + file + "' - 2>/dev/null", &words), 0);
    std::vector<std::pair<double, double>> expected;
    for (size_t at = words.find("<word "); at != std::string::npos;
         at = words.find("<word ", at + 1)) {
        const auto attribute = [&](const char* name) {
            const size_t from = words.find(name, at) + std::string(name).size() + 2;
            return std::stod(words.substr(from, words.find('"', from) - from));
        };
        expected.emplace_back(attribute("xMin"), attribute("xMax"));
    }
    ASSERT_EQ(expected.size(), 5u) << words;

    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    InstalledFontTextSpans spans;
    page->Process(spans);
    const char* const names[] = {"Helvetica", "Times-Bold, widths 700", "Courier", "Symbol",
                                 "DejaVuSans"};
    ASSERT_EQ(spans.mSpans.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(spans.mSpans[i].first, expected[i].first, 0.01);
        EXPECT_NEAR(spans.mSpans[i].second, expected[i].second, 0.01);
    }
}

TEST_F(GprInstalledFontTextTest, LinesLookAsThePeersDrawThem) {
    const std::string file = mFolder->Path("installed.pdf");
    const TextPicture ours = RenderTextPage(file);
    const TextPicture mupdf = RenderTextWithTool(file, mFolder->Path("installed-m"), true);
    const TextPicture poppler = RenderTextWithTool(file, mFolder->Path("installed-p"), false);
    const auto rows = [](const TextPicture& picture, int32_t from, int32_t to) {
        TextPicture band;
        band.width = picture.width;
        band.height = to - from;
        const auto begin = picture.rgb.begin() + std::ptrdiff_t(from) * picture.width * 3;
        band.rgb.assign(begin, begin + std::ptrdiff_t(to - from) * picture.width * 3);
        return band;
    };
    ASSERT_EQ(ours.height, 200);
    ASSERT_EQ(mupdf.height, 200);
    ASSERT_EQ(poppler.height, 200);
    // Rows of the picture (y down) per line. mutool has no DejaVu and narrows nothing; pdftoppm
    // narrows a standard font whose file widths are narrower than the design's, so the
    // Times-Bold line goes against mutool and the DejaVu line against pdftoppm only.
    struct Line {
        const char* name;
        int32_t from;
        int32_t to;
        bool withMupdf;
        bool withPoppler;
    } const lines[] = {
        {"Helvetica", 0, 45, true, true},      {"Times-Bold", 45, 82, true, false},
        {"Courier", 82, 118, true, true},      {"Symbol", 118, 155, true, true},
        {"DejaVuSans", 155, 200, false, true},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const TextPicture band = rows(ours, line.from, line.to);
        if (line.withMupdf) {
            SCOPED_TRACE("mutool");
            ExpectWithinTextTolerance(band, rows(mupdf, line.from, line.to));
        }
        if (line.withPoppler) {
            SCOPED_TRACE("pdftoppm");
            ExpectWithinTextTolerance(band, rows(poppler, line.from, line.to));
        }
    }
}

// Fonts the file neither embeds nor the machine has under their names (only the URW fonts are
// indexed by name here), drawn with the installed fonts fontconfig finds for the descriptor: the
// words stand where pdftotext -bbox puts them, the ink of every line where pdftoppm puts it
// (the LiberationSans glyphs narrowed to the file's widths of 70 % of their advances), the
// lines look as pdftoppm draws them, and the rendering names each stand-in once.
class GprSubstituteFontTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftoppm", "pdftotext", "fc-match", pikepdffixtures::kPython);
        QZV_NEED(
            std::ifstream(std::string(kLiberationFolder) + "/LiberationSans-Regular.ttf").good(),
            "fonts-liberation2");
        QZV_NEED(std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf").good(),
                 "fonts-dejavu-core");
        ASSERT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                             " -c 'import fontTools' 2>/dev/null"),
                  0)
            << "python3-fonttools";
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_substitute_font_fixtures.py", mFolder));
        auto fonts = std::make_unique<GFFileManager>();
        fonts->AddFolder(GPathName("/usr/share/fonts/type1/urw-base35"));
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(fonts), false);
        mPushed = true;
    }
    void TearDown() override {
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
    }

    static constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2";
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
    bool mPushed = false;
};

// The rows of the picture (y down) of the fixture's four lines.
struct SubstituteLine {
    const char* font;
    int32_t from;
    int32_t to;
};
const SubstituteLine kSubstituteLines[] = {
    {"LiberationSerif-Bold", 0, 40},
    {"DejaVuSansMono", 40, 76},
    {"QzvTypewriter", 76, 112},
    {"LiberationSans", 112, 160},
};

// The first and last columns with ink (a value below 128) in the rows; -1, -1 for none.
std::pair<int32_t, int32_t> SubstituteInkColumns(const TextPicture& picture, int32_t from,
                                                 int32_t to) {
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t y = from; y < to && y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            if (std::min({picture.At(x, y, 0), picture.At(x, y, 1), picture.At(x, y, 2)}) < 128) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(GprSubstituteFontTextTest, WordsAndInkStandWherePdftotextAndPdftoppmPutThem) {
    const std::string file = mFolder->Path("substitute.pdf");
    std::string words;
    ASSERT_EQ(RunCommand("pdftotext -bbox '" + file + "' - 2>/dev/null", &words), 0);
    std::vector<std::pair<double, double>> expected;
    for (size_t at = words.find("<word "); at != std::string::npos;
         at = words.find("<word ", at + 1)) {
        const auto attribute = [&](const char* name) {
            const size_t from = words.find(name, at) + std::string(name).size() + 2;
            return std::stod(words.substr(from, words.find('"', from) - from));
        };
        const size_t text = words.find('>', at) + 1;
        if (words.substr(text, words.find('<', text) - text) != "x")
            expected.emplace_back(attribute("xMin"), attribute("xMax"));
    }
    ASSERT_EQ(expected.size(), 4u) << words;

    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    InstalledFontTextSpans spans;
    page->Process(spans);
    // Each word is followed by a white "x" of the same font.
    ASSERT_EQ(spans.mSpans.size(), 8u);
    const TextPicture ours = RenderTextPage(file);
    const TextPicture poppler = RenderTextWithTool(file, mFolder->Path("substitute-p"), false);
    ASSERT_EQ(ours.height, 160);
    ASSERT_EQ(poppler.height, 160);
    for (size_t i = 0; i < expected.size(); ++i) {
        const SubstituteLine& line = kSubstituteLines[i];
        SCOPED_TRACE(line.font);
        EXPECT_NEAR(spans.mSpans[2 * i].first, expected[i].first, 0.01);
        EXPECT_NEAR(spans.mSpans[2 * i].second, expected[i].second, 0.01);
        const auto inkOurs = SubstituteInkColumns(ours, line.from, line.to);
        const auto inkPoppler = SubstituteInkColumns(poppler, line.from, line.to);
        ASSERT_GE(inkPoppler.first, 0);
        EXPECT_NEAR(inkOurs.first, inkPoppler.first, 1);
        EXPECT_NEAR(inkOurs.second, inkPoppler.second, 1);
        // The ink ends inside the word's box (a glyph's advance covers its ink here).
        EXPECT_LE(inkOurs.second, expected[i].second + 1);
    }
}

TEST_F(GprSubstituteFontTextTest, LinesLookAsPdftoppmDrawsThem) {
    const std::string file = mFolder->Path("substitute.pdf");
    const TextPicture ours = RenderTextPage(file);
    const TextPicture poppler = RenderTextWithTool(file, mFolder->Path("substitute-p"), false);
    ASSERT_EQ(ours.height, 160);
    ASSERT_EQ(poppler.height, 160);
    const auto rows = [](const TextPicture& picture, int32_t from, int32_t to) {
        TextPicture band;
        band.width = picture.width;
        band.height = to - from;
        const auto begin = picture.rgb.begin() + std::ptrdiff_t(from) * picture.width * 3;
        band.rgb.assign(begin, begin + std::ptrdiff_t(to - from) * picture.width * 3);
        return band;
    };
    for (const SubstituteLine& line : kSubstituteLines) {
        SCOPED_TRACE(line.font);
        ExpectWithinTextTolerance(rows(ours, line.from, line.to),
                                  rows(poppler, line.from, line.to));
    }
}

// A composite font embedded nowhere draws its codes' Unicode in the stand-in, fitted to /W, as
// pdftoppm draws it, and the rendering names the stand-in.
TEST_F(GprSubstituteFontTextTest, CompositeTextDrawsThroughItsUnicodeAsPdftoppmDrawsIt) {
    const std::string file = mFolder->Path("substitute-cid.pdf");
    TextPicture ours;
    EXPECT_NO_THROW(ours = RenderTextPage(file));
    const TextPicture poppler = RenderTextWithTool(file, mFolder->Path("substitute-cid-p"), false);
    ASSERT_EQ(ours.height, 60);
    ExpectWithinTextTolerance(ours, poppler);
    std::string expected;
    ASSERT_EQ(RunCommand("fc-match -f '%{postscriptname}' 'LiberationSans:bold'", &expected), 0);
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    renderfixtures::ReadAll(stream, 65536);
    ASSERT_EQ(image.GetSubstitutions().size(), 1u);
    EXPECT_EQ(GString::ToStdString(image.GetSubstitutions()[0].mSubstitute, GUtf8EncodingGet()),
              expected);
}

// Composite fonts embedded nowhere whose codes have no ToUnicode: an Adobe-Identity TrueType
// font shows the glyphs of the TrueType stand-in fontconfig offers at its CIDs, as pdftoppm
// draws the page with that font embedded; an Adobe-Japan1 font draws the Unicode of its CIDs
// (the published CID-to-Unicode CMap) in the stand-in fontconfig offers for Japanese, as
// pdftoppm draws it. The rendering names the stand-in fontconfig names.
TEST_F(GprSubstituteFontTextTest, CompositeCodesWithoutUnicodeDrawInTheStandIn) {
    const char* const kCMapFolder = "/usr/share/poppler/cMap";
    QZV_NEED(std::ifstream(std::string(kCMapFolder) + "/Adobe-Japan1/Adobe-Japan1-UCS2").good(),
             "poppler-data");
    auto cmaps = std::make_unique<GFFileManager>();
    cmaps->AddFolder(GPathName(kCMapFolder));
    GFFontSourceRegistry::Instance()->PushFileManager(std::move(cmaps), false);
    struct PopCMaps {
        ~PopCMaps() { GFFontSourceRegistry::Instance()->Pop(); }
    } popCMaps;
    struct Case {
        const char* file;
        const char* expected;
        const char* pattern;
    };
    const Case cases[] = {
        {"substitute-cid-gid", "substitute-cid-gid-expected",
         "QzvSans:weight=bold:slant=roman:fontformat=TrueType"},
        {"substitute-cid-japan1", "substitute-cid-japan1", "QzvMincho:lang=ja:slant=roman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = mFolder->Path(std::string(c.file) + ".pdf");
        TextPicture ours;
        ASSERT_NO_THROW(ours = RenderTextPage(file));
        const TextPicture poppler =
            RenderTextWithTool(mFolder->Path(std::string(c.expected) + ".pdf"),
                               mFolder->Path(std::string(c.file) + "-p"), false);
        ASSERT_EQ(ours.height, 60);
        ExpectWithinTextTolerance(ours, poppler);
        std::string expected;
        ASSERT_EQ(RunCommand(std::string("fc-match -f '%{postscriptname}' '") + c.pattern + "'",
                             &expected),
                  0);
        GODocument document(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        renderfixtures::ReadAll(stream, 65536);
        ASSERT_EQ(image.GetSubstitutions().size(), 1u);
        EXPECT_EQ(GString::ToStdString(image.GetSubstitutions()[0].mSubstitute, GUtf8EncodingGet()),
                  expected);
    }
}

// An embedded program whose font's name is a string, not a name, draws its glyphs, as pdftoppm
// draws them.
TEST_F(GprSubstituteFontTextTest, AnEmbeddedFontWithoutReadableNameDrawsItsProgram) {
    const std::string file = mFolder->Path("string-name.pdf");
    TextPicture ours;
    ASSERT_NO_THROW(ours = RenderTextPage(file));
    const TextPicture poppler = RenderTextWithTool(file, mFolder->Path("string-name-p"), false);
    ASSERT_EQ(ours.height, 60);
    ExpectWithinTextTolerance(ours, poppler);
}

TEST_F(GprSubstituteFontTextTest, TheRenderingNamesEachStandInOnce) {
    const std::string file = mFolder->Path("substitute.pdf");
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    renderfixtures::ReadAll(stream, 65536);
    EXPECT_TRUE(image.GetOmissions().empty());
    // The stand-ins fontconfig itself names for each font's family and style.
    const char* const patterns[] = {"LiberationSerif:bold", "DejaVuSansMono:spacing=mono",
                                    "QzvTypewriter:spacing=mono", "LiberationSans"};
    const std::vector<GprFontSubstitution>& substitutions = image.GetSubstitutions();
    ASSERT_EQ(substitutions.size(), 4u);
    for (size_t i = 0; i < substitutions.size(); ++i) {
        SCOPED_TRACE(kSubstituteLines[i].font);
        std::string name;
        ASSERT_EQ(
            RunCommand(std::string("fc-match -f '%{postscriptname}' '") + patterns[i] + "'", &name),
            0);
        EXPECT_EQ(GString::ToStdString(substitutions[i].mFont, GUtf8EncodingGet()),
                  kSubstituteLines[i].font);
        EXPECT_EQ(GString::ToStdString(substitutions[i].mSubstitute, GUtf8EncodingGet()), name);
        EXPECT_NE(substitutions[i].mObjectNumber, 0u);
    }
}

} // namespace gprtextrendertest
