// Whole pages with images rendered by the object blender, against MuPDF (mutool draw) and
// poppler (pdftoppm): the pages of make_image_render_fixtures.py (reduced, one to one,
// magnified, turned, skewed, colour-keyed, soft-masked with and without Matte, an image mask
// and an inline image) and image pages of the corpus. Per page at most 1% of the values may be
// off by more than 24 levels and the mean difference stays below 2 levels; magnified fixture
// images leave their sample edges out, where the tools' pixel-centre sampling and the averaged
// footprints differ by design.
#include "core/geometry/GMatrix.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/PictureLoops.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprimagepagerendertest {

using shellcommand::RunCommand;

struct PagePicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

PagePicture ReadPpm(const std::string& path) {
    PagePicture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255)
        return PagePicture();
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    return in ? picture : PagePicture();
}

// The first page at 72 dpi, RGB on white, anti-aliased unless told otherwise.
PagePicture RenderOurs(const std::string& file, int32_t antiAliasing = 1,
                       const uint8_t* options = nullptr) {
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), antiAliasing,
                           options, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    PagePicture picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.rgb = renderfixtures::ReadAll(stream, 65536);
    return picture;
}

PagePicture RenderTool(const std::string& file, const std::string& out, bool mupdf,
                       bool antiAliased = true) {
    const std::string command =
        mupdf ? "mutool draw -q -N " + std::string(antiAliased ? "" : "-A 0 ") +
                    "-r 72 -c rgb -o '" + out + ".ppm' '" + file + "' 1 2>/dev/null"
              : "pdftoppm -r 72 -f 1 -l 1 -singlefile '" + file + "' '" + out + "' 2>/dev/null";
    EXPECT_EQ(RunCommand(command), 0) << command;
    return ReadPpm(out + ".ppm");
}

// Compares within the page tolerance (by default at most 1% of the values off by more than 24
// levels, a mean difference below 2 levels), leaving out the pixels skip marks (one byte a pixel
// of theirs; empty leaves none out).
void ExpectWithinPageTolerance(const PagePicture& ours, const PagePicture& theirs,
                               const std::vector<uint8_t>& skip, double maxOff = 0.01,
                               double maxMean = 2) {
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    ASSERT_EQ(ours.rgb.size(), theirs.rgb.size());
    ASSERT_EQ(theirs.rgb.size(), size_t(theirs.width) * size_t(theirs.height) * 3);
    ASSERT_TRUE(skip.empty() || skip.size() == size_t(theirs.width) * size_t(theirs.height));
    const pictureloops::Differences d =
        pictureloops::DifferencesOutside(ours.rgb.data(), ours.width, theirs.rgb.data(),
                                         theirs.width, ours.width, ours.height, 3, skip, 24);
    ASSERT_GT(d.compared, 0);
    EXPECT_LE(double(d.off) / double(d.compared), maxOff) << d.off << " of " << d.compared;
    EXPECT_LT(d.total / double(d.compared), maxMean) << d.total / double(d.compared);
}

// The pixels of a page of width x height pixels that skip names, one byte a pixel.
std::vector<uint8_t> SkippedPixels(int32_t width, int32_t height,
                                   const std::function<bool(int32_t, int32_t)>& skip) {
    std::vector<uint8_t> mask(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            mask[size_t(y) * size_t(width) + size_t(x)] = skip(x, y) ? 1 : 0;
    return mask;
}

class GprImagePageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_image_render_fixtures.py", mFolder));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprImagePageRenderTest, FixturePagesMatchMuPDFAndPoppler) {
    std::ifstream list(mFolder->Path("cases.txt"));
    std::string line;
    int cases = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        uint32_t object = 0;
        int gray = 0, width = 0, height = 0, magnified = 0, mupdfOnly = 0;
        uint32_t softMask = 0;
        double stencil = -1;
        GMatrix m;
        int32_t samplesWide = 0;
        int32_t samplesHigh = 0;
        fields >> name >> object >> gray >> width >> height >> m.mA >> m.mB >> m.mC >> m.mD >>
            m.mE >> m.mF >> magnified >> softMask >> stencil >> mupdfOnly >> samplesWide >>
            samplesHigh;
        if (!fields)
            continue;
        ++cases;
        SCOPED_TRACE(name);
        const std::string file = mFolder->Path(name + ".pdf");
        const PagePicture ours = RenderOurs(file);
        if (const char* dump = getenv("QZV_IMAGE_RENDER_DUMP")) {
            std::ofstream out(std::string(dump) + "/page-" + name + ".ppm", std::ios::binary);
            out << "P6\n" << ours.width << " " << ours.height << "\n255\n";
            out.write(reinterpret_cast<const char*>(ours.rgb.data()),
                      std::streamsize(ours.rgb.size()));
        }
        // The image's outline, where the tools sample pixel centres and the blender keeps the
        // anti-aliased coverage, and for magnified images the sample edges: pixel centres
        // within 1.5 pixels of the outline, within a pixel of a sample edge.
        GMatrix toDevice(1.0 / samplesWide, 0, 0, -1.0 / samplesHigh, 0, 1);
        toDevice.Concat(m);
        toDevice.Concat(GMatrix(1, 0, 0, -1, 0, height));
        GMatrix inverse;
        toDevice.Inverted(inverse);
        const double det = std::fabs(toDevice.mA * toDevice.mD - toDevice.mB * toDevice.mC);
        const double perColumn = det / std::hypot(toDevice.mC, toDevice.mD);
        const double perRow = det / std::hypot(toDevice.mA, toDevice.mB);
        const auto skip = [=](int32_t x, int32_t y) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double sx = inverse.mA * px + inverse.mC * py + inverse.mE;
            const double sy = inverse.mB * px + inverse.mD * py + inverse.mF;
            if (std::fmin(std::fabs(sx), std::fabs(sx - samplesWide)) * perColumn < 1.5 ||
                std::fmin(std::fabs(sy), std::fabs(sy - samplesHigh)) * perRow < 1.5)
                return true;
            return magnified != 0 && (std::fabs(sx - std::round(sx)) * perColumn < 1.0 ||
                                      std::fabs(sy - std::round(sy)) * perRow < 1.0);
        };
        for (const bool mupdf : {true, false}) {
            if (!mupdf && mupdfOnly)
                continue;
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            const PagePicture theirs =
                RenderTool(file, mFolder->Path(name + (mupdf ? "-m" : "-p")), mupdf);
            ExpectWithinPageTolerance(ours, theirs,
                                      SkippedPixels(theirs.width, theirs.height, skip));
        }
        // Without anti-aliasing a magnified image keeps the dominant sample of each pixel.
        if (magnified) {
            SCOPED_TRACE("without anti-aliasing");
            const PagePicture theirs = RenderTool(file, mFolder->Path(name + "-a0"), true, false);
            ExpectWithinPageTolerance(RenderOurs(file, 0), theirs,
                                      SkippedPixels(theirs.width, theirs.height, skip));
        }
    }
    EXPECT_EQ(cases, 14);
}

TEST_F(GprImagePageRenderTest, MasksAndClipsOfTheBlenderMatchMuPDFAndPoppler) {
    // An image's own /SMask in a state with a soft mask (the image's mask alone applies), an
    // inline image in that state (the state's mask applies), a turned image cut by a clip, and
    // an image wholly outside its clip (a white page).
    std::ifstream list(mFolder->Path("pages.txt"));
    std::string name;
    int cases = 0;
    while (list >> name) {
        ++cases;
        SCOPED_TRACE(name);
        const std::string file = mFolder->Path(name + ".pdf");
        const PagePicture ours = RenderOurs(file);
        const PagePicture mutool = RenderTool(file, mFolder->Path(name + "-m"), true);
        // Pixels whose 3 x 3 neighbourhood in mutool's picture spans more than 24 levels: its
        // outlines, where anti-aliased coverage and pixel-centre sampling part.
        const std::vector<uint8_t> edges =
            pictureloops::OutlineMask(mutool.rgb.data(), mutool.width, mutool.height, 3, 24);
        ExpectWithinPageTolerance(ours, mutool, edges);
        ExpectWithinPageTolerance(ours, RenderTool(file, mFolder->Path(name + "-p"), false), edges);
        if (name == "outsideItsClip") {
            for (const uint8_t v : ours.rgb)
                ASSERT_EQ(v, 255);
        }
    }
    EXPECT_EQ(cases, 4);
}

TEST_F(GprImagePageRenderTest, CorpusImagePagesMatchMuPDFAndPoppler) {
    QZV_NEED_CORPUS();
    struct Case {
        const char* file;
        bool poppler;
        double maxOff;
        double maxMean;
        // The page shows text in a font that is neither embedded nor installed: rendered with
        // the missing-glyph tolerance (without it the page fails with 16000, below).
        bool tolerant;
    };
    // Left out: xobject-image.pdf against MuPDF (its JPEG data hold one pixel of a 200 x 100
    // image; MuPDF pads the missing samples with black, poppler and the blender paint none),
    // jpx_smaskindata.pdf against MuPDF (MuPDF smooths its magnified 2 x 1 images) and
    // IndexedCS_negative_and_high.pdf against poppler (which maps indices beyond hival its own
    // way; MuPDF and the blender agree).
    const Case cases[] = {
        {"pdfjs/images.pdf", false, 0.01, 2, false},
        {"pdfjs/images.pdf", true, 0.01, 2, false},
        {"pdfjs/xobject-image.pdf", true, 0.01, 2, false},
        // The JPEG 2000 images carry their alpha in their data; the colours poppler decodes
        // from them differ from ours in 2.5% of the values.
        {"pdfjs/jpx_smaskindata.pdf", true, 0.03, 5, false},
        {"pdfjs/smaskdim.pdf", false, 0.01, 2, true},
        {"pdfjs/smaskdim.pdf", true, 0.01, 2, true},
        {"pdfjs/IndexedCS_negative_and_high.pdf", false, 0.01, 2, false},
    };
    const uint8_t tolerantOptions[2] = {1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.poppler ? " against pdftoppm" : " against mutool"));
        const std::string file = testtools::CorpusPath(c.file);
        const PagePicture ours = RenderOurs(file, 1, c.tolerant ? tolerantOptions : nullptr);
        if (const char* dump = getenv("QZV_IMAGE_RENDER_DUMP")) {
            std::string name = c.file;
            name = name.substr(name.rfind('/') + 1);
            std::ofstream out(std::string(dump) + "/corpus-" + name + ".ppm", std::ios::binary);
            out << "P6\n" << ours.width << " " << ours.height << "\n255\n";
            out.write(reinterpret_cast<const char*>(ours.rgb.data()),
                      std::streamsize(ours.rgb.size()));
        }
        const PagePicture theirs =
            RenderTool(file, mFolder->Path(c.poppler ? "corpus-p" : "corpus-m"), !c.poppler);
        ExpectWithinPageTolerance(ours, theirs, {}, c.maxOff, c.maxMean);
    }
    // Without the tolerance too: the font embedded nowhere (Arial,Bold) is drawn with the
    // installed font that stands in for it.
    EXPECT_NO_THROW(RenderOurs(testtools::CorpusPath("pdfjs/smaskdim.pdf")));
}

} // namespace gprimagepagerendertest
