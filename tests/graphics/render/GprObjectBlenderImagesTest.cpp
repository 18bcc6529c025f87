// Images without rotation or skew, or turned by a quarter turn (their samples transposed), that
// the object blender resamples row by row straight onto the page, against the same images
// painted by way of their own raster: make_direct_image_fixtures.py
// paints each image Normal on page 1 and under Multiply on page 2, which over the blank page gives
// the same colours through the general path. The row sampler weights each sample by the area it
// covers exactly where the image raster weighs rasterised footprints, so the two may differ by a
// few levels, never more: in the image's own colours and in the others, which the rows are
// converted into as the general path converts the image raster's rows (a conversion into CMYK
// may widen a difference of a level or two to several). A turned image gives the pixels of its
// samples transposed and placed upright, where its fixture has that page. Enlarged images turned
// by other angles or skewed are stamped row by row with the image raster's own footprints: the
// very pixels of the image raster composited.
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/shading/ShadingImpl.h"
#include "model/GODocument.h"
#include "model/GOExceptionReporter.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprobjectblenderimagestest {

using renderfixtures::MediaBoxOf;
using renderfixtures::ReadAll;

class GprObjectBlenderImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_direct_image_fixtures.py", mFolder));
    }
    // A test that turns a switch off and ends early on a failed assertion leaves it on for the
    // next.
    void TearDown() override {
        GprObjectBlender::SetConvertedMagnifiedSamples(true);
        GprObjectBlender::SetTurnedImageRows(true);
        GprRaster::SetClaimGapHoles(true);
        GprRaster::SetCopiedOpaqueSpans(true);
        GprRaster::SetOpaqueSpans(true);
        GprRaster::SetRowSetupShortcuts(true);
        GprRenderedImage::SetPrefetchedRows(true);
        GprRenderedImage::SetRowCopiesOnRead(true);
        GprRenderedImageColorStream::SetKeptSharedRuns(true);
        ZCMLittleCMSLink::SetOneChannelWordTables(true);
        ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(true);
        ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
        ZCMLittleCMSLink::SetWideFourDoubles(true);
    }

    // The page's bytes at the resolution over white paper, in DeviceGray, DeviceRGB or
    // DeviceCMYK.
    // With sources given, the runs VisitColorValues names, read by rows and parts of rows after
    // the stream's read: how many had the source and pixel count of a run before them, and how
    // many of those other values than it.
    // With values given, the page's colour values as the band flattened in place holds them.
    std::vector<uint8_t> Render(GODocument& doc, int32_t page, const std::string& space, double dpi,
                                int32_t* sources = nullptr, GTable<double>* values = nullptr) {
        return Render(doc, page, space, GprResolutionSettings(dpi), sources, values);
    }
    std::vector<uint8_t> Render(GODocument& doc, int32_t page, const std::string& space,
                                const GprResolutionSettings& settings, int32_t* sources,
                                GTable<double>* values = nullptr) {
        const GSharedObject<GOPage> p = doc.GetPage(page);
        renderfixtures::SelectAll(*p);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        const GOColorSpec white =
            space == "gray" ? GOColorSpec(factory->GetDeviceGraySpace(),
                                          std::make_unique<GOColorNValue>(GTable<double>({1.0})))
            : space == "rgb"
                ? GOColorSpec(factory->GetDeviceRGBSpace(),
                              std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})))
                : renderfixtures::PaperCMYK();
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(p.Get(), MediaBoxOf(*p), settings, white, 1, nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        std::vector<uint8_t> bytes = ReadAll(stream, 4096);
        if (values)
            image.ReadColorValues(0, image.GetPixelCount(), *values);
        if (sources) {
            // Every row whole, then in runs of 7 pixels (many of one length at other columns):
            // runs of a source and pixel count before them hold their values, and every run
            // the values of the band flattened in place.
            struct Named {
                std::map<std::pair<int64_t, int32_t>, std::vector<double>> seen;
                int32_t again = 0;
                int32_t differing = 0;
                int32_t stride = 0;
                int64_t at = 0;
                std::vector<double> visited;
            } named;
            named.stride = int32_t(stream.GetStride());
            const int64_t w = image.GetWidth();
            const int64_t n = image.GetPixelCount();
            std::vector<std::vector<double>> passes;
            for (const int64_t part : {w, int64_t(7)}) {
                named.visited.assign(size_t(n * named.stride), -7.0);
                for (int64_t y = 0; y < image.GetHeight(); ++y) {
                    for (int64_t x = 0; x < w; x += part) {
                        named.at = y * w + x;
                        image.VisitColorValues(
                            y * w + x, y * w + std::min(w, x + part),
                            [](void* context, const double* values, int32_t pixels, bool repeated,
                               int64_t source) {
                                Named& v = *static_cast<Named*>(context);
                                for (int32_t i = 0; i < pixels; ++i, ++v.at)
                                    for (int32_t k = 0; k < v.stride; ++k)
                                        v.visited[size_t(v.at * v.stride + k)] =
                                            values[(repeated ? 0 : i) * v.stride + k];
                                if (source < 0)
                                    return;
                                std::vector<double> run(values,
                                                        values + int64_t(pixels) * v.stride);
                                const auto found = v.seen.find({source, pixels});
                                if (found == v.seen.end()) {
                                    v.seen.emplace(std::make_pair(source, pixels), std::move(run));
                                    return;
                                }
                                ++v.again;
                                v.differing += found->second == run ? 0 : 1;
                            },
                            &named);
                    }
                }
                passes.push_back(named.visited);
            }
            GTable<double> flattened;
            image.ReadColorValues(0, n, flattened);
            for (const std::vector<double>& visited : passes) {
                EXPECT_TRUE(int64_t(visited.size()) == int64_t(flattened.GetCount()) &&
                            std::memcmp(visited.data(), flattened.GetElements(),
                                        visited.size() * sizeof(double)) == 0);
            }
            sources[0] = named.again;
            sources[1] = named.differing;
        }
        return bytes;
    }

    // check(doc, target, dpi) for each case the folder's cases.txt names (the first field of
    // each line), into gray, RGB and CMYK at 72 and 150 dpi: the number of cases.
    template <class F>
    static int32_t ForEachCase(const scratch::ScratchFolder& folder, F&& check) {
        std::ifstream list(folder.Path("cases.txt"));
        std::string line;
        int32_t cases = 0;
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            std::string name;
            fields >> name;
            GODocument doc(pikepdffixtures::PathOf(folder.Path(name + ".pdf")));
            for (const std::string& target :
                 {std::string("gray"), std::string("rgb"), std::string("cmyk")}) {
                for (const double dpi : {72.0, 150.0}) {
                    SCOPED_TRACE(name + " in " + target + " at " + std::to_string(int(dpi)) +
                                 " dpi");
                    check(doc, target, dpi);
                }
            }
            ++cases;
        }
        return cases;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprObjectBlenderImagesTest, RowsStraightOntoThePageAgreeWithTheImageRaster) {
    // The rows converted after resampling, as the image raster converts: magnified samples
    // converted first mix their colours in the page's model
    // (ConvertedSamplesMixBetweenTheirNeighboursOrChangeNothing).
    GprObjectBlender::SetConvertedMagnifiedSamples(false);
    std::ifstream list(mFolder->Path("cases.txt"));
    std::string line;
    int32_t cases = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string space;
        std::string transposed;
        fields >> name >> space >> transposed;
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        // In the image's own colours and, converted row by row, in the others.
        for (const std::string& target :
             {std::string("gray"), std::string("rgb"), std::string("cmyk")}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(name + " in " + target + " at " + std::to_string(int(dpi)) + " dpi");
                const std::vector<uint8_t> direct = Render(doc, 0, target, dpi);
                const std::vector<uint8_t> general = Render(doc, 1, target, dpi);
                // The turned samples transposed and placed upright: the very same pixels.
                if (transposed == "transposed")
                    EXPECT_TRUE(Render(doc, 2, target, dpi) == direct);
                ASSERT_EQ(direct.size(), general.size());
                ASSERT_FALSE(direct.empty());
                int32_t worst = 0;
                int32_t painted = 0;
                for (size_t i = 0; i < direct.size(); ++i) {
                    worst = std::max(worst, std::abs(int32_t(direct[i]) - int32_t(general[i])));
                    painted += general[i] != (target == "cmyk" ? 0 : 255) ? 1 : 0;
                }
                // A conversion into CMYK can spread a difference of a level over several.
                EXPECT_LE(worst, target == "cmyk" ? 8 : 3);
                // Each case paints a good part of its page.
                EXPECT_GT(painted, int32_t(direct.size() / 16));
            }
        }
        ++cases;
    }
    GprObjectBlender::SetConvertedMagnifiedSamples(true);
    EXPECT_EQ(cases, 42);
}

// An upright image whose data ends inside its first row keeps to the image raster, under the
// graphics state's soft mask the rows had built already: the mask is built once (its group's
// mesh once, its malformed shading's failure reported once) and the pixels are those of the
// image raster painting the image from the start (page 2, under Multiply over the blank page).
TEST_F(GprObjectBlenderImagesTest, RowsFallingBackToTheImageRasterBuildTheSoftMaskOnce) {
    struct Reports : GOExceptionReporter {
        std::vector<std::string> texts;
        void Report(const GString& text) override {
            texts.push_back(GString::ToStdString(text, GUtf8EncodingGet()));
        }
    };
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("shortFirstRowUnderMask.pdf")));
    for (const std::string& target : {std::string("rgb"), std::string("cmyk")}) {
        SCOPED_TRACE(target);
        Reports reports;
        GOExceptionReporter* const previous = GOExceptionReporter::Install(&reports);
        const int64_t before = GraphicsTools::ShadingImpl::GetMeshBuildsInAll();
        const std::vector<uint8_t> fallen = Render(doc, 0, target, 72.0);
        const int64_t builds = GraphicsTools::ShadingImpl::GetMeshBuildsInAll() - before;
        const std::vector<std::string> texts = reports.texts;
        const std::vector<uint8_t> general = Render(doc, 1, target, 72.0);
        GOExceptionReporter::Install(previous);
        EXPECT_EQ(builds, 1) << "the mask's mesh, built once";
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("shading: ", 0), 0u) << texts[0];
        ASSERT_EQ(fallen.size(), general.size());
        EXPECT_TRUE(fallen == general);
        int32_t painted = 0;
        for (const uint8_t byte : fallen)
            painted += byte != (target == "cmyk" ? 0 : 255) ? 1 : 0;
        EXPECT_GT(painted, int32_t(fallen.size() / 100)) << "the first row paints";
    }
}

// Enlarged images turned by any angle or skewed (and every other case, which the switch leaves
// alone): stamped row by row straight onto the page they give the pixels of the image raster
// composited.
TEST_F(GprObjectBlenderImagesTest, TurnedRowsGiveThePixelsOfTheImageRaster) {
    // The rows converted after stamping, as the image raster converts (the next test bounds the
    // samples converted first).
    GprObjectBlender::SetConvertedMagnifiedSamples(false);
    std::ifstream list(mFolder->Path("cases.txt"));
    std::string line;
    int32_t turnedCases = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        for (const std::string& target :
             {std::string("gray"), std::string("rgb"), std::string("cmyk")}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(name + " in " + target + " at " + std::to_string(int(dpi)) + " dpi");
                const std::vector<uint8_t> direct = Render(doc, 0, target, dpi);
                GprObjectBlender::SetTurnedImageRows(false);
                const std::vector<uint8_t> general = Render(doc, 0, target, dpi);
                GprObjectBlender::SetTurnedImageRows(true);
                ASSERT_EQ(direct.size(), general.size());
                int32_t worst = 0;
                for (size_t i = 0; i < direct.size(); ++i)
                    worst = std::max(worst, std::abs(int32_t(direct[i]) - int32_t(general[i])));
                EXPECT_EQ(worst, 0);
            }
        }
        turnedCases += name.rfind("turned", 0) == 0 || name == "skewed" ? 1 : 0;
    }
    GprObjectBlender::SetConvertedMagnifiedSamples(true);
    EXPECT_EQ(turnedCases, 12);
}

// Images magnified in both directions onto a CMYK page have their samples converted into CMYK
// before they are resampled. Where two samples mix, the mixture of their converted colours
// stands for the converted mixture: it may differ from it by many levels in CMYK, but it lies
// between the colours of the pixels around it (pixels of the samples it mixes, or of the paper).
// Onto gray and RGB pages and for images that keep to converting after (gray images, reduced
// ones, thinly skewed ones, ones mostly off the page), the very pixels of converting after.
TEST_F(GprObjectBlenderImagesTest, ConvertedSamplesMixBetweenTheirNeighboursOrChangeNothing) {
    // Reduced at a resolution, skewed into rows thinner than a pixel, or with more samples than
    // the pixels painted: the samples are converted after resampling as before.
    const auto reduced = [](const std::string& name, double dpi) {
        const std::set<std::string> both = {"reduced25",   "quarterReduced",
                                            "clipped",     "quarterClipped",
                                            "shearedThin", "magnifiedPastThePage"};
        const std::set<std::string> coarser = {
            "reduced1_7",         "mirrored",         "pastThePage",
            "halfAlpha",          "quarterLeft",      "quarterMirrored",
            "quarterPastThePage", "quarterHalfAlpha", "quarterOneRow"};
        return both.count(name) > 0 || (dpi < 100 && coarser.count(name) > 0);
    };
    // Upright or quarter turned and magnified twice or more both ways at 150 dpi.
    const std::set<std::string> twice = {"oneToOne",
                                         "magnified30",
                                         "indexed",
                                         "quarterMirroredBack",
                                         "quarterIndexed",
                                         "quarterOneSample",
                                         "quarterInterpolated"};
    std::ifstream list(mFolder->Path("cases.txt"));
    std::string line;
    std::map<std::string, int32_t> moved;
    int32_t unchanged = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string comps;
        fields >> name >> comps;
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        for (const std::string& target :
             {std::string("gray"), std::string("rgb"), std::string("cmyk")}) {
            const int32_t channels = target == "gray" ? 1 : target == "rgb" ? 3 : 4;
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(name + " in " + target + " at " + std::to_string(int(dpi)) + " dpi");
                const std::vector<uint8_t> converted = Render(doc, 0, target, dpi);
                GprObjectBlender::SetConvertedMagnifiedSamples(false);
                const std::vector<uint8_t> after = Render(doc, 0, target, dpi);
                GprObjectBlender::SetConvertedMagnifiedSamples(true);
                ASSERT_EQ(converted.size(), after.size());
                const int32_t width = int32_t(std::lround(60 * dpi / 72));
                ASSERT_EQ(converted.size() % size_t(width * channels), 0u);
                const int32_t height = int32_t(converted.size() / size_t(width * channels));
                if (comps == "gray" || target != "cmyk" || reduced(name, dpi)) {
                    EXPECT_TRUE(converted == after);
                    ++unchanged;
                    continue;
                }
                // Every value that moved lies within those of the pixels two columns and rows
                // around it, but for a level of rounding either way. Inside a sample (a pixel
                // and the eight around it the same colour converted after) none moves by more
                // than that level.
                const auto pixelAt = [&](const std::vector<uint8_t>& bytes, int32_t u, int32_t v) {
                    return bytes.data() + size_t((v * width + u) * channels);
                };
                int32_t differing = 0;
                int32_t outside = 0;
                int32_t inside = 0;
                int32_t movedInside = 0;
                for (int32_t y = 1; y + 1 < height; ++y) {
                    for (int32_t x = 1; x + 1 < width; ++x) {
                        bool same = true;
                        for (int32_t v = y - 1; v <= y + 1 && same; ++v)
                            for (int32_t u = x - 1; u <= x + 1 && same; ++u)
                                same = std::memcmp(pixelAt(after, u, v), pixelAt(after, x, y),
                                                   size_t(channels)) == 0;
                        if (!same)
                            continue;
                        ++inside;
                        for (int32_t k = 0; k < channels; ++k)
                            movedInside += std::abs(int32_t(pixelAt(converted, x, y)[k]) -
                                                    int32_t(pixelAt(after, x, y)[k])) > 1
                                               ? 1
                                               : 0;
                    }
                }
                if (dpi > 100 && twice.count(name) > 0)
                    EXPECT_GT(inside, 0);
                EXPECT_EQ(movedInside, 0);
                for (int32_t y = 0; y < height; ++y) {
                    for (int32_t x = 0; x < width; ++x) {
                        for (int32_t k = 0; k < channels; ++k) {
                            const size_t at = size_t((y * width + x) * channels + k);
                            if (converted[at] == after[at])
                                continue;
                            ++differing;
                            int32_t low = 255;
                            int32_t high = 0;
                            for (int32_t v = std::max(0, y - 2); v <= std::min(height - 1, y + 2);
                                 ++v) {
                                for (int32_t u = std::max(0, x - 2);
                                     u <= std::min(width - 1, x + 2); ++u) {
                                    if (u == x && v == y)
                                        continue;
                                    const int32_t c =
                                        converted[size_t((v * width + u) * channels + k)];
                                    low = std::min(low, c);
                                    high = std::max(high, c);
                                }
                            }
                            const int32_t c = converted[at];
                            outside += c < low - 1 || c > high + 1 ? 1 : 0;
                        }
                    }
                }
                // Magnified twice or more, every sample has pixels of its own within two of a
                // mixture. Less magnified, or turned (whose footprints reach further), next to
                // none lacks them.
                if (dpi > 100 && twice.count(name) > 0)
                    EXPECT_EQ(outside, 0) << differing << " values moved";
                else
                    EXPECT_LE(outside * 50, differing);
                moved[target] += differing > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(unchanged, 100);
    // The magnified images of three colours, upright, quarter turned and turned, in both
    // resolutions or the finer one.
    EXPECT_GE(moved["cmyk"], 30);
}

// The page's rows read by the colour stream as flattened copies or flattened in place, the runs
// of rows sharing one row's values converted once, give the bytes of the band flattened in place
// and every run converted on its own; the magnified cases share rows either way.
TEST_F(GprObjectBlenderImagesTest, RowCopiesAndKeptRunsGiveTheBytesOfRowsFlattenedInPlace) {
    // Rows flattened into copies or in place, the runs of a source converted once or each.
    struct Way {
        const char* name;
        bool copies;
        bool kept;
    };
    const Way ways[] = {{"copies", true, false},
                        {"in place, runs kept", false, true},
                        {"copies, runs kept", true, true}};
    std::ifstream list(mFolder->Path("cases.txt"));
    std::string line;
    int32_t sharing[std::size(ways)] = {};
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        for (const std::string& target : {std::string("rgb"), std::string("cmyk")}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(name + " in " + target + " at " + std::to_string(int(dpi)) + " dpi");
                GprRenderedImage::SetRowCopiesOnRead(false);
                GprRenderedImageColorStream::SetKeptSharedRuns(false);
                const std::vector<uint8_t> inPlace = Render(doc, 0, target, dpi);
                ASSERT_FALSE(inPlace.empty());
                for (size_t w = 0; w < std::size(ways); ++w) {
                    SCOPED_TRACE(ways[w].name);
                    GprRenderedImage::SetRowCopiesOnRead(ways[w].copies);
                    GprRenderedImageColorStream::SetKeptSharedRuns(ways[w].kept);
                    int32_t again[2] = {0, 0};
                    EXPECT_TRUE(Render(doc, 0, target, dpi, again) == inPlace);
                    EXPECT_EQ(again[1], 0);
                    sharing[w] += again[0] > 0 ? 1 : 0;
                }
            }
        }
    }
    GprRenderedImage::SetRowCopiesOnRead(true);
    GprRenderedImageColorStream::SetKeptSharedRuns(true);
    for (size_t w = 0; w < std::size(ways); ++w)
        EXPECT_GT(sharing[w], 10) << ways[w].name;
}

// The rows read as flattened copies with the next row's values asked for first give the bytes
// and runs of rows read without, gray, RGB and CMYK at two resolutions, the images straight onto
// the page and those apart in rows (rows with holes among them).
TEST_F(GprObjectBlenderImagesTest, PrefetchedRowsGiveTheBytesOfRowsReadWithout) {
    std::unique_ptr<scratch::ScratchFolder> gaps;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_image_gap_fixtures.py", gaps));
    int32_t cases = 0;
    for (const scratch::ScratchFolder* folder : {mFolder.get(), gaps.get()}) {
        cases += ForEachCase(*folder, [&](GODocument& doc, const std::string& target, double dpi) {
            GprRenderedImage::SetPrefetchedRows(false);
            int32_t without[2] = {0, 0};
            const std::vector<uint8_t> plain = Render(doc, 0, target, dpi, without);
            GprRenderedImage::SetPrefetchedRows(true);
            int32_t with[2] = {0, 0};
            const std::vector<uint8_t> prefetched = Render(doc, 0, target, dpi, with);
            ASSERT_FALSE(plain.empty());
            EXPECT_TRUE(prefetched == plain);
            EXPECT_EQ(with[0], without[0]);
            EXPECT_EQ(with[1], 0);
        });
    }
    GprRenderedImage::SetPrefetchedRows(true);
    EXPECT_EQ(cases, 50);
}

// Images straight onto the page whose opaque block copies keep their shape and opacity in opaque
// spans (in rasters of any size) give the bytes of copies that store them, gray, RGB and CMYK, at
// two resolutions, the rows read whole and in runs of 7 pixels (parts of spans) giving the values
// of the band flattened in place.
TEST_F(GprObjectBlenderImagesTest, OpaqueSpansGiveTheBytesOfStoredOnes) {
    // Spans in every raster, the bands of these small pages among them.
    GprRaster::SetOpaqueSpanMinimum(0);
    const int32_t cases =
        ForEachCase(*mFolder, [&](GODocument& doc, const std::string& target, double dpi) {
            GprRaster::SetOpaqueSpans(false);
            const std::vector<uint8_t> stored = Render(doc, 0, target, dpi);
            GprRaster::SetOpaqueSpans(true);
            int32_t again[2] = {0, 0};
            const std::vector<uint8_t> spans = Render(doc, 0, target, dpi, again);
            ASSERT_FALSE(stored.empty());
            EXPECT_TRUE(spans == stored);
            EXPECT_EQ(again[1], 0);
        });
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
    EXPECT_GT(cases, 20);
}

// Opaque images on the page under the transparency that reads the page's rows again (a
// non-isolated and a knockout group over them, an isolated group of an image, soft masks made
// of images, a soft-masked image over them, a tiling cell of an image): with their shapes and
// opacities kept in opaque spans (in rasters of any size) the page gives the bytes of copies that
// store them, gray, RGB and CMYK, at two resolutions.
TEST_F(GprObjectBlenderImagesTest, OpaqueSpansUnderGroupsAndSoftMasksGiveTheBytesOfStoredOnes) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/render/make_opaque_span_fixtures.py", folder));
    GprRaster::SetOpaqueSpanMinimum(0);
    const int32_t cases =
        ForEachCase(*folder, [&](GODocument& doc, const std::string& target, double dpi) {
            GprRaster::SetOpaqueSpans(false);
            const std::vector<uint8_t> stored = Render(doc, 0, target, dpi);
            GprRaster::SetOpaqueSpans(true);
            const std::vector<uint8_t> spans = Render(doc, 0, target, dpi);
            ASSERT_FALSE(stored.empty());
            EXPECT_TRUE(spans == stored);
        });
    GprRaster::SetOpaqueSpans(true);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
    EXPECT_EQ(cases, 7);
}

// Rows of images side by side, the page's rows written in pieces with blank columns between
// them (upright, enlarged, reduced, turned by a quarter turn and by other angles), then read and
// written again (a translucent fill and a group under Multiply across the gaps, a soft-masked
// image and images straight onto the page over them, fills inside them, the images drawn right
// to left or overlapping): with the gaps left holes and the copied rows keeping their models'
// opaque spans (in rasters of any size and in those large enough for spans), the page gives the
// bytes of the gaps written out and the spans stored, gray, RGB and CMYK at two resolutions, its
// rows read whole and in runs of 7 pixels giving the values of the band flattened in place, and
// so does the band flattened in place before it is read.
TEST_F(GprObjectBlenderImagesTest, GapHolesAndCopiedSpansGiveTheBytesOfGapsWrittenOut) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_image_gap_fixtures.py", folder));
    int32_t cases = 0;
    for (const int64_t minimum : {int64_t(0), int64_t(1) << 20}) {
        SCOPED_TRACE(minimum);
        GprRaster::SetOpaqueSpanMinimum(minimum);
        cases = ForEachCase(*folder, [&](GODocument& doc, const std::string& target, double dpi) {
            GprRaster::SetClaimGapHoles(false);
            GprRaster::SetCopiedOpaqueSpans(false);
            GprRaster::SetRowSetupShortcuts(false);
            const std::vector<uint8_t> written = Render(doc, 0, target, dpi);
            ASSERT_FALSE(written.empty());
            // The holes and spans met by the rows of one compositing set up once (kept kernels,
            // short gaps written value by value, source rows trimmed from their shapes) too.
            for (const bool rowSetup : {false, true}) {
                for (const bool copiedSpans : {false, true}) {
                    SCOPED_TRACE(
                        std::string(copiedSpans ? "gap holes and copied spans" : "gap holes") +
                        (rowSetup ? ", row setup shortcuts" : ""));
                    GprRaster::SetClaimGapHoles(true);
                    GprRaster::SetCopiedOpaqueSpans(copiedSpans);
                    GprRaster::SetRowSetupShortcuts(rowSetup);
                    int32_t again[2] = {0, 0};
                    EXPECT_TRUE(Render(doc, 0, target, dpi, again) == written);
                    EXPECT_EQ(again[1], 0);
                }
            }
            // The band flattened in place before it is read passes over the holes too.
            GprRenderedImage::SetRowCopiesOnRead(false);
            EXPECT_TRUE(Render(doc, 0, target, dpi) == written);
            GprRenderedImage::SetRowCopiesOnRead(true);
        });
    }
    GprRaster::SetClaimGapHoles(true);
    GprRaster::SetCopiedOpaqueSpans(true);
    GprRaster::SetRowSetupShortcuts(true);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
    EXPECT_EQ(cases, 8);
}

// Rows wider than the flattened copies hold at a time are read in pieces: the bytes of the band
// flattened in place, the pieces of rows sharing one row's values still converted once.
TEST_F(GprObjectBlenderImagesTest, RowsWiderThanTheCopiesGiveTheBytesOfRowsFlattenedInPlace) {
    // Sample columns of 2,000 pixels, sample rows of 4: the image's 24,000 columns of CMYK
    // rows are two pieces, its rows inside one sample row share their values.
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("magnified4Gray.pdf")));
    const GprResolutionSettings wide(30000, 50);
    GprRenderedImage::SetRowCopiesOnRead(false);
    GprRenderedImageColorStream::SetKeptSharedRuns(false);
    const std::vector<uint8_t> inPlace = Render(doc, 0, "cmyk", wide, nullptr);
    GprRenderedImage::SetRowCopiesOnRead(true);
    GprRenderedImageColorStream::SetKeptSharedRuns(true);
    int32_t again[2] = {0, 0};
    const std::vector<uint8_t> copies = Render(doc, 0, "cmyk", wide, again);
    ASSERT_EQ(inPlace.size(), size_t(30000) * 50 * 4);
    EXPECT_TRUE(copies == inPlace);
    EXPECT_EQ(again[1], 0);
    EXPECT_GT(again[0], 0);
}

// One-component images (DeviceGray of 1 to 16 bits, ramps through every level, Decode arrays,
// ICCBased gray, CalGray), upright, reduced, magnified and turned, converted through the colour
// engine's table of one-channel words give the very colour values and bytes of the conversion
// word by word, into gray, RGB and CMYK, at two resolutions.
TEST_F(GprObjectBlenderImagesTest, OneChannelWordTablesGiveTheValuesOfWordByWordConversion) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/render/make_gray_image_fixtures.py", folder));
    const int32_t cases =
        ForEachCase(*folder, [&](GODocument& doc, const std::string& target, double dpi) {
            ZCMLittleCMSLink::SetOneChannelWordTables(false);
            GTable<double> wordByWord;
            const std::vector<uint8_t> plain = Render(doc, 0, target, dpi, nullptr, &wordByWord);
            ZCMLittleCMSLink::SetOneChannelWordTables(true);
            GTable<double> tabled;
            const std::vector<uint8_t> bytes = Render(doc, 0, target, dpi, nullptr, &tabled);
            ASSERT_FALSE(plain.empty());
            EXPECT_TRUE(bytes == plain);
            ASSERT_EQ(tabled.GetCount(), wordByWord.GetCount());
            EXPECT_TRUE(std::memcmp(tabled.GetElements(), wordByWord.GetElements(),
                                    size_t(tabled.GetCount()) * sizeof(double)) == 0);
        });
    ZCMLittleCMSLink::SetOneChannelWordTables(true);
    EXPECT_EQ(cases, 12);
}

// One-component images (DeviceGray of 1 to 16 bits, ramps through every level, Decode arrays,
// ICCBased gray, CalGray), upright, reduced, magnified and turned, whose rows take their doubles
// straight from the colour engine's table of one-channel words give the very colour values and
// bytes of the rows whose words become doubles in a pass of their own, into gray, RGB and CMYK,
// at two resolutions.
TEST_F(GprObjectBlenderImagesTest, OneChannelWordsIntoDoublesGiveTheValuesOfTheirOwnPass) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/render/make_gray_image_fixtures.py", folder));
    const int32_t cases =
        ForEachCase(*folder, [&](GODocument& doc, const std::string& target, double dpi) {
            ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(false);
            GTable<double> twoPasses;
            const std::vector<uint8_t> plain = Render(doc, 0, target, dpi, nullptr, &twoPasses);
            ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(true);
            GTable<double> onePass;
            const std::vector<uint8_t> bytes = Render(doc, 0, target, dpi, nullptr, &onePass);
            ASSERT_FALSE(plain.empty());
            EXPECT_TRUE(bytes == plain);
            ASSERT_EQ(onePass.GetCount(), twoPasses.GetCount());
            EXPECT_TRUE(std::memcmp(onePass.GetElements(), twoPasses.GetElements(),
                                    size_t(onePass.GetCount()) * sizeof(double)) == 0);
        });
    ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(true);
    EXPECT_EQ(cases, 12);
}

// Images upright, magnified, reduced, mirrored, turned, Indexed, interpolated, under alpha and
// clips, whose rows the colour engine converts with the colours that repeat the one before them
// copying its doubles (into CMYK four doubles a register, which the repeats store again, and
// two at a time), give the very colour values and bytes of the rows whose words become doubles
// in a pass of their own, into gray, RGB and CMYK, at two resolutions.
TEST_F(GprObjectBlenderImagesTest, RepeatsCopiedAsDoublesGiveTheValuesOfTheirOwnPass) {
    const int32_t cases =
        ForEachCase(*mFolder, [&](GODocument& doc, const std::string& target, double dpi) {
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(false);
            GTable<double> each;
            const std::vector<uint8_t> plain = Render(doc, 0, target, dpi, nullptr, &each);
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
            GTable<double> copied;
            const std::vector<uint8_t> bytes = Render(doc, 0, target, dpi, nullptr, &copied);
            ASSERT_FALSE(plain.empty());
            EXPECT_TRUE(bytes == plain);
            ASSERT_EQ(copied.GetCount(), each.GetCount());
            EXPECT_TRUE(std::memcmp(copied.GetElements(), each.GetElements(),
                                    size_t(copied.GetCount()) * sizeof(double)) == 0);
            ZCMLittleCMSLink::SetWideFourDoubles(false);
            GTable<double> twoAtATime;
            const std::vector<uint8_t> pairs = Render(doc, 0, target, dpi, nullptr, &twoAtATime);
            ZCMLittleCMSLink::SetWideFourDoubles(true);
            EXPECT_TRUE(pairs == plain);
            ASSERT_EQ(twoAtATime.GetCount(), each.GetCount());
            EXPECT_TRUE(std::memcmp(twoAtATime.GetElements(), each.GetElements(),
                                    size_t(twoAtATime.GetCount()) * sizeof(double)) == 0);
        });
    ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
    ZCMLittleCMSLink::SetWideFourDoubles(true);
    EXPECT_GT(cases, 20);
}

} // namespace gprobjectblenderimagestest
