// Image rasters against the renders of MuPDF (mutool draw) and poppler (pdftoppm): one image per
// page of make_image_render_fixtures.py, reduced, at one sample per pixel, magnified, rotated,
// skewed, colour-keyed, soft-masked with and without Matte, and an image mask, resampled onto the
// page's pixels and laid on white paper. Pixels next to the image's outline, where the outline's
// own coverage belongs to the painting of the image rather than to its raster, and for magnified
// images next to sample edges, where the tools' pixel-centre sampling and the averaged footprints
// differ by design, are left out.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/ResourceImageStandIn.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprimagerendertest {

using pikepdffixtures::PathOf;
using resourceimagestandin::ResourceImage;
using shellcommand::RunCommand;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
    std::vector<uint8_t> bytes;
};

// A binary PGM (P5) or PPM (P6) file of 8-bit samples; empty on any other content.
Picture ReadNetpbm(const std::string& path) {
    Picture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || maximum != 255 || (magic != "P5" && magic != "P6"))
        return Picture();
    picture.channels = magic == "P5" ? 1 : 3;
    picture.bytes.resize(size_t(picture.width) * size_t(picture.height) * size_t(picture.channels));
    in.read(reinterpret_cast<char*>(picture.bytes.data()), std::streamsize(picture.bytes.size()));
    return in ? picture : Picture();
}

struct Case {
    std::string name;
    uint32_t image = 0;
    bool gray = false;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    GMatrix matrix;
    bool magnified = false;
    uint32_t softMask = 0;
    double stencilGray = -1;
    bool mupdfOnly = false;
};

class GprImageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_image_render_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        std::ifstream list(mFolder->Path("cases.txt"));
        std::string line;
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            Case c;
            GMatrix& m = c.matrix;
            fields >> c.name >> c.image >> c.gray >> c.pageWidth >> c.pageHeight >> m.mA >> m.mB >>
                m.mC >> m.mD >> m.mE >> m.mF >> c.magnified >> c.softMask >> c.stencilGray >>
                c.mupdfOnly;
            if (fields)
                mCases.push_back(c);
        }
        ASSERT_EQ(mCases.size(), 14u);
    }
    void TearDown() override { GOLibraryShutdown(); }

    // The tool's render of the page at 72 dpi, gray or RGB.
    Picture Render(const Case& c, bool mupdf) {
        const std::string pdf = mFolder->Path(c.name + ".pdf");
        const std::string out = mFolder->Path(c.name + (mupdf ? "-mutool" : "-poppler"));
        const std::string ext = c.gray ? ".pgm" : ".ppm";
        const std::string command =
            mupdf ? "mutool draw -q -r 72 -c " + std::string(c.gray ? "gray" : "rgb") + " -o '" +
                        out + ext + "' '" + pdf + "' 1 2>/dev/null"
                  : "pdftoppm -r 72 " + std::string(c.gray ? "-gray" : "") + " -singlefile '" +
                        pdf + "' '" + out + "' 2>/dev/null";
        EXPECT_EQ(RunCommand(command), 0) << command;
        return ReadNetpbm(out + ext);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::vector<Case> mCases;
};

GSharedObject<GprInkChannelMap> EmptyInkMap() {
    return GSharedObject<GprInkChannelMap>(new GprInkChannelMap());
}

// The sample matrix of an image of w x h samples painted through the content matrix on a page
// of the height given at 72 dpi: sample space onto the unit square, the content matrix, then
// the page flipped onto device rows.
GMatrix SampleMatrix(int32_t w, int32_t h, const GMatrix& content, int32_t pageHeight) {
    GMatrix m(1.0 / w, 0, 0, -1.0 / h, 0, 1);
    m.Concat(content);
    m.Concat(GMatrix(1, 0, 0, -1, 0, pageHeight));
    return m;
}

// Whether the pixel's centre lies closer than 1.5 pixels to the image outline or, for a
// magnified image, to a sample edge.
bool NearAnEdge(const GMatrix& sampleMatrix, int32_t w, int32_t h, int32_t x, int32_t y,
                bool magnified) {
    GMatrix inverse;
    sampleMatrix.Inverted(inverse);
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double sx = inverse.mA * px + inverse.mC * py + inverse.mE;
    const double sy = inverse.mB * px + inverse.mD * py + inverse.mF;
    const GMatrix& m = sampleMatrix;
    const double det = std::fabs(m.mA * m.mD - m.mB * m.mC);
    // Device distance per unit of sx (across the lines sx = k) and of sy.
    const double perColumn = det / std::hypot(m.mC, m.mD);
    const double perRow = det / std::hypot(m.mA, m.mB);
    const double margin = 1.5;
    if (std::fmin(std::fabs(sx), std::fabs(sx - w)) * perColumn < margin ||
        std::fmin(std::fabs(sy), std::fabs(sy - h)) * perRow < margin)
        return true;
    if (!magnified)
        return false;
    return std::fabs(sx - std::round(sx)) * perColumn < 1.0 ||
           std::fabs(sy - std::round(sy)) * perRow < 1.0;
}

TEST_F(GprImageRenderTest, ImageRastersMatchMuPDFAndPoppler) {
    for (const Case& c : mCases) {
        SCOPED_TRACE(c.name);
        const std::string file = mFolder->Path(c.name + ".pdf");
        // An image XObject read through its resource, or the inline image of the page's content.
        GADoc doc;
        std::unique_ptr<ResourceImage> xobject;
        std::unique_ptr<GODocument> document;
        GSharedObject<GOPage> page;
        std::unique_ptr<GOPageContent> content;
        GOImageResource* resource = nullptr;
        GOImageInterface* imageInterface = nullptr;
        if (c.image != 0) {
            doc = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), true);
            resource = dynamic_cast<GOImageResource*>(
                GOObjectFactory::Instance()->GetXObjectResource(doc.GetObject(c.image)));
            ASSERT_NE(resource, nullptr);
            xobject = std::make_unique<ResourceImage>(*resource);
            imageInterface = xobject.get();
        } else {
            document = std::make_unique<GODocument>(PathOf(file));
            page = document->GetPage(0);
            content = std::make_unique<GOPageContent>(page.Get());
            std::ifstream in(mFolder->Path(c.name + ".content"), std::ios::binary);
            const std::string bytes = filebytes::ReadStream(in);
            GTable<GAObject> streams;
            streams.Append(CreateStreamFromBuffer(document->GetPDFDoc(),
                                                  GBuffer(bytes.data(), int32_t(bytes.size()))));
            GOContentParser parser;
            parser.Parse(streams, *page->GetResources(), *content);
            for (int32_t i = 0; i < content->GetCount() && !imageInterface; ++i)
                imageInterface = dynamic_cast<GOInlineImage*>(content->GetAt(i));
            ASSERT_NE(imageInterface, nullptr);
        }
        GOImageInterface& image = *imageInterface;
        const std::pair<int32_t, int32_t> size = image.GetSize();
        const GMatrix sampleMatrix = SampleMatrix(size.first, size.second, c.matrix, c.pageHeight);
        const GprRaster::Bounds bounds(0, 0, c.pageWidth, c.pageHeight);
        GTable<int32_t> key;
        const bool keyed = resource && resource->HasColorKeyMask();
        if (keyed)
            resource->GetColorKeyMask(key);
        auto raster = std::make_unique<GprRaster>(
            bounds, sampleMatrix, image, 1, keyed ? &key : nullptr, EmptyInkMap(), nullptr, false);
        if (c.softMask) {
            GOImageResource* soft = resource->GetSoftMask();
            ASSERT_NE(soft, nullptr);
            ResourceImage softImage(*soft);
            GprRaster mask(bounds, sampleMatrix, softImage, 1, nullptr, EmptyInkMap(), nullptr,
                           false);
            GTable<double> matte;
            const std::unique_ptr<GOColorValue> matteValue = soft->GetMatte();
            if (matteValue)
                matteValue->GetComponents(matte);
            raster->ApplyImageSoftMask(mask, false, matteValue ? &matte : nullptr);
        }
        if (c.stencilGray >= 0) {
            // The fill colour kept where the stencil paints.
            auto fill = std::make_unique<GprRaster>(
                bounds, false, GOTintValue(c.stencilGray),
                GprProcessSpace(GOObjectFactory::Instance()->GetDeviceGraySpace()), EmptyInkMap(),
                nullptr);
            fill->ApplyExplicitMask(*raster);
            raster = std::move(fill);
        }
        const int32_t channels = c.gray ? 1 : 3;
        ASSERT_EQ(raster->GetStride(), channels);
        for (const bool mupdf : {true, false}) {
            if (!mupdf && c.mupdfOnly)
                continue;
            SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
            const Picture picture = Render(c, mupdf);
            ASSERT_EQ(picture.width, c.pageWidth);
            ASSERT_EQ(picture.height, c.pageHeight);
            ASSERT_EQ(picture.channels, channels);
            int64_t compared = 0;
            int64_t off = 0;
            double total = 0;
            for (int32_t y = 0; y < c.pageHeight; ++y) {
                for (int32_t x = 0; x < c.pageWidth; ++x) {
                    if (NearAnEdge(sampleMatrix, size.first, size.second, x, y, c.magnified))
                        continue;
                    const int32_t i = raster->GetPixelIndex(x, y);
                    const double alpha = raster->GetShapePlane()[i] * raster->GetOpacityPlane()[i];
                    for (int32_t k = 0; k < channels; ++k) {
                        const double ours =
                            alpha * raster->GetColorPlane()[i * channels + k] + (1 - alpha);
                        const double theirs =
                            picture.bytes[size_t(i) * size_t(channels) + size_t(k)] / 255.0;
                        const double d = std::fabs(ours - theirs);
                        total += d;
                        ++compared;
                        if (d > 24.0 / 255)
                            ++off;
                    }
                }
            }
            if (const char* dump = getenv("QZV_IMAGE_RENDER_DUMP")) {
                std::ofstream out(std::string(dump) + "/" + c.name + (c.gray ? ".pgm" : ".ppm"),
                                  std::ios::binary);
                out << (c.gray ? "P5\n" : "P6\n") << c.pageWidth << " " << c.pageHeight
                    << "\n255\n";
                for (int32_t i = 0; i < raster->GetPixelCount(); ++i) {
                    const double alpha = raster->GetShapePlane()[i] * raster->GetOpacityPlane()[i];
                    for (int32_t k = 0; k < channels; ++k)
                        out.put(char(
                            std::lround(255 * (alpha * raster->GetColorPlane()[i * channels + k] +
                                               1 - alpha))));
                }
            }
            ASSERT_GT(compared, 0);
            EXPECT_LE(double(off) / double(compared), 0.01) << off << " of " << compared;
            EXPECT_LT(total / double(compared), 2.0 / 255) << total / double(compared) * 255;
        }
        if (doc.IsValid())
            doc.Close();
    }
}

} // namespace gprimagerendertest
