// Shadings of every type in a pikepdf fixture (make_render_fixtures.py), rendered without
// antialiasing by pdftoppm, mutool and Ghostscript: the pixels all three paint lie in our
// coverage, our coverage stays within one pixel of each renderer's painted area, and our run
// colours agree with each renderer's pixels within the shading tolerance plus 2/255 away from
// edges.
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessSpan.h"
#include "graphics/shading/ColourValue.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/Shading.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace shadingrendertest {

using namespace GraphicsTools;

// Side of the square page in points and in pixels alike: at 72 dpi one point is one pixel. The
// test asserts that each render has this size.
constexpr int32_t kPage = 100;
constexpr float kTolerance = 0.000244140625f;
// About 0.0081, or 2.06 levels of 255. In a flat area a colour two levels off still passes and one
// three levels off (0.0118) fails.
constexpr double kColourAllowance = 0.000244140625 + 2.0 / 255 + 1e-6;
// A step between neighbouring rendered pixels above this is an edge, not a gradient.
constexpr double kJump = 12.0 / 255;

// An RGB render of three bytes a pixel, rows from the top. A width and height of 0 mean that it
// could not be read.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::string pixels;
    // White counts as bare page. The coordinates are not checked, so callers must stay within the
    // image. The casts matter where char is signed: byte 255 would otherwise read as -1 and never
    // equal 255.
    bool Painted(int32_t x, int32_t y) const {
        const size_t at = size_t(y * width + x) * 3;
        return uint8_t(pixels[at]) != 255 || uint8_t(pixels[at + 1]) != 255 ||
               uint8_t(pixels[at + 2]) != 255;
    }
    double Component(int32_t x, int32_t y, int32_t i) const {
        return uint8_t(pixels[size_t(y * width + x) * 3 + size_t(i)]) / 255.0;
    }
};

// Reads a binary PPM of 8 bits a channel. A missing, cut off or differently formatted file gives
// an empty image rather than a failure here; the size assertions in the test report it.
Image ReadPPM(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes = filebytes::ReadStream(in);
    // Header fields separated by white space, comments (Ghostscript writes one) skipped.
    Image image;
    std::vector<std::string> fields;
    size_t at = 0;
    // Collects the magic number, width, height and maximum value, and stops right behind the
    // fourth. It must not skip white space after that, since the first pixel bytes may themselves
    // look like blanks or a '#'.
    while (fields.size() < 4 && at < bytes.size()) {
        if (bytes[at] == '#') {
            at = bytes.find('\n', at);
            if (at == std::string::npos)
                return image;
            ++at;
        } else if (std::isspace(uint8_t(bytes[at]))) {
            ++at;
        } else {
            const size_t end = bytes.find_first_of(" \t\r\n", at);
            if (end == std::string::npos)
                return image;
            fields.push_back(bytes.substr(at, end - at));
            at = end;
        }
    }
    if (fields.size() < 4 || fields[0] != "P6" || fields[3] != "255")
        return image;
    image.width = std::stoi(fields[1]);
    image.height = std::stoi(fields[2]);
    // Exactly one white space byte parts the header from the pixels. In "P6\n100 100\n255\n" the
    // loop stops at byte 14, so the pixels start at byte 15.
    image.pixels = bytes.substr(at + 1);
    // Too few pixel bytes empty the size, so that the size assertions stop the test before
    // anything indexes past the end.
    if (image.pixels.size() < size_t(image.width) * size_t(image.height) * 3)
        image.width = image.height = 0;
    return image;
}

// Our colours of every covered page pixel: n components, or none where not covered.
struct Ours {
    std::vector<std::vector<float>> colours = std::vector<std::vector<float>>(kPage * kPage);
    // Positions off the page are simply not covered, so neighbours may be asked for without
    // clamping.
    bool Covered(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < kPage && y < kPage &&
               !colours[size_t(y * kPage + x)].empty();
    }
};

// Tests the square of pixels around (x, y): with all set each of them must pass, otherwise one is
// enough. A pixel off the page counts as a miss and is never handed to test, which Image::Painted
// relies on. With all set, a pixel on the page's border therefore fails.
bool Around(int32_t x, int32_t y, const std::function<bool(int32_t, int32_t)>& test, bool all,
            int32_t radius = 1) {
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            const int32_t px = x + dx, py = y + dy;
            const bool inside = px >= 0 && py >= 0 && px < kPage && py < kPage;
            const bool hit = inside && test(px, py);
            if (all && !hit)
                return false;
            if (!all && hit)
                return true;
        }
    }
    // Getting here means that no pixel decided the matter: none missed when all were wanted, or
    // none hit when one was enough.
    return all;
}

class ShadingRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftoppm", "mutool", "gs");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/shading/make_render_fixtures.py", mFolder));
        // A skip raised inside a called helper ends only that helper, and it is no fatal failure,
        // so it has to be looked for here.
        if (IsSkipped())
            return;
        GOCalculatorOperators::Register();
        // Paint finds its resources through this instance, which stays in place until TearDown.
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mPath = mFolder->Path("shadings.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(mPath), GBuffer(),
                                                        false);
        mShadings = mDoc.GetRoot().GetDict("QzvShadings");
        // Prefixes of the rendered pages. pdftoppm appends a dash, the page number and the
        // extension itself; the other two tools get a %d pattern.
        const std::string p = mFolder->Path("p"), m = mFolder->Path("m"), g = mFolder->Path("g");
        std::string output;
        // Antialiasing is off in all three commands, so no pixel is blended with the white page
        // and any colour but white means painted. Error output is captured too, to show up in the
        // failure message.
        ASSERT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -aa no -aaVector no '" + mPath + "' '" +
                                               p + "' 2>&1",
                                           &output),
                  0)
            << output;
        ASSERT_EQ(shellcommand::RunCommand("mutool draw -q -A 0 -r 72 -o '" + m + "%d.ppm' '" +
                                               mPath + "' 2>&1",
                                           &output),
                  0)
            << output;
        // The ppmraw device writes the binary P6 form, the only one ReadPPM accepts.
        ASSERT_EQ(shellcommand::RunCommand(
                      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r72 -dGraphicsAlphaBits=1 "
                      "-dTextAlphaBits=1 -sOutputFile='" +
                          g + "%d.ppm' '" + mPath + "' 2>&1",
                      &output),
                  0)
            << output;
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        // TearDown also runs after a skipped or failed SetUp, when the document may never have
        // been opened.
        if (mDoc.IsValid())
            mDoc.Close();
    }

    // Resolves the named shading over the page and stores a colour for each covered pixel. The
    // component count is set only once a span is resolved, so a shading that covers nothing leaves
    // the caller's value as it was.
    Ours Paint(const std::string& name, int32_t& components) {
        GName key;
        key.Assign(GBuffer(name.c_str()));
        // The cast gives null for a missing resource as well as for one of another type.
        auto* resource = dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(mShadings.Get(key)));
        Ours ours;
        if (!resource) {
            ADD_FAILURE() << "no resource";
            return ours;
        }
        PDFTools::FunctionFactory factory;
        // Flips the page's upward y axis into rows counted from the top: the point (10, 30) lands
        // at (10, 70).
        const double matrix[6] = {1, 0, 0, -1, 0, kPage};
        const ShadingAndCoverage s =
            CreateShading(*resource, factory, matrix, PixelRect{0, 0, kPage, kPage}, 1, kTolerance);
        if (s.coverage.IsNull())
            return ours;
        ColourValue runs;
        // Coverage may reach beyond the page; rows here and columns below are cut to it, so that
        // the indexes into the colours stay valid.
        for (int32_t y = std::max(0, s.coverage.Y0()); y < std::min(kPage, s.coverage.Y1()); ++y) {
            std::vector<RessSpan> spans;
            s.coverage.AppendRowSpans(y, spans);
            for (const RessSpan& span : spans) {
                const int32_t x0 = std::max(0, span.x0), x1 = std::min(kPage, span.x1);
                if (x0 >= x1)
                    continue;
                s.shading->GetColourRuns(runs, y, x0, x1);
                EXPECT_TRUE(runs.IsValid());
                components = runs.n;
                int32_t x = x0;
                // Spreads the runs over single pixels. Run r owns the components from r * n up to
                // (r + 1) * n: with three components, run 2 takes values 6 to 8.
                for (size_t r = 0; r < runs.runLengths.size(); ++r) {
                    for (int32_t k = 0; k < runs.runLengths[r]; ++k, ++x) {
                        ours.colours[size_t(y * kPage + x)].assign(
                            runs.components.begin() + std::ptrdiff_t(r * size_t(runs.n)),
                            runs.components.begin() + std::ptrdiff_t((r + 1) * size_t(runs.n)));
                    }
                }
                // The run lengths have to add up to exactly the width asked for.
                EXPECT_EQ(x, x1);
            }
        }
        return ours;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mPath;
    GADoc mDoc;
    GADict mShadings;
};

// Each line of cases.txt holds a shading's name, its page, its component count and a word on
// peers, parted by bars. Coverage is checked for each case, colours only where the last field is
// not "none".
TEST_F(ShadingRenderTest, CoverageAndColoursAgreeWithThreeRenderers) {
    std::ifstream in(mFolder->Path("cases.txt"));
    int32_t cases = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name, page, count;
        std::getline(fields, name, '|');
        std::getline(fields, page, '|');
        std::getline(fields, count, '|');
        std::string peers;
        std::getline(fields, peers, '|');
        SCOPED_TRACE(name);
        const int32_t n = std::stoi(page);
        char two[8];
        // pdftoppm pads page numbers to the width of the document's last one, here two digits:
        // page 7 is p-07.ppm, but m7.ppm and g7.ppm.
        std::snprintf(two, sizeof two, "%02d", n);
        const std::vector<std::pair<std::string, Image>> renders = {
            {"pdftoppm", ReadPPM(mFolder->Path("p-" + std::string(two) + ".ppm"))},
            {"mutool", ReadPPM(mFolder->Path("m" + page + ".ppm"))},
            {"gs", ReadPPM(mFolder->Path("g" + page + ".ppm"))}};
        int32_t components = 0;
        const Ours ours = Paint(name, components);
        EXPECT_EQ(components, std::stoi(count));
        for (const auto& r : renders) {
            // These have to be fatal: the loops below index the pixels without a bounds check.
            ASSERT_EQ(r.second.width, kPage) << r.first;
            ASSERT_EQ(r.second.height, kPage) << r.first;
        }
        auto covered = [&](int32_t x, int32_t y) { return ours.Covered(x, y); };
        int32_t outsideOurs = 0;
        for (int32_t y = 0; y < kPage; ++y) {
            for (int32_t x = 0; x < kPage; ++x) {
                bool allPaint = true;
                // Only a pixel that all three paint counts here, so one renderer's own habits at
                // an edge cannot fail this check.
                for (const auto& r : renders)
                    allPaint = allPaint && r.second.Painted(x, y);
                // The renderers paint the pixels a mesh edge touches, ours those whose centre
                // lies inside: one pixel apart at most.
                outsideOurs += allPaint && !Around(x, y, covered, false);
            }
        }
        EXPECT_EQ(outsideOurs, 0);
        for (const auto& r : renders) {
            SCOPED_TRACE(r.first);
            const Image& image = r.second;
            auto painted = [&](int32_t x, int32_t y) { return image.Painted(x, y); };
            int32_t farFromTheirs = 0, farFromOurs = 0;
            for (int32_t y = 0; y < kPage; ++y) {
                for (int32_t x = 0; x < kPage; ++x) {
                    if (ours.Covered(x, y) && !Around(x, y, painted, false))
                        ++farFromTheirs;
                    // Where a thin triangle tip pokes into a pixel without reaching its centre
                    // the renderers paint it, up to two pixels from our nearest one.
                    if (image.Painted(x, y) && !Around(x, y, covered, false, 2))
                        ++farFromOurs;
                }
            }
            EXPECT_EQ(farFromTheirs, 0);
            EXPECT_EQ(farFromOurs, 0);
        }
        // Colours against each of the three renderers, where all three and we paint the
        // whole neighbourhood. Types 1 to 3 sample a pixel at its top left corner, half a pixel
        // from the centre the renderers use in x and in y: the largest step to a neighbouring
        // pixel is allowed on top. Where a
        // renderer's colour jumps (an edge inside the shading) nothing is compared. Each
        // renderer's own worst deviation is recorded.
        if (peers == "none") {
            // The case still counts towards the total, its coverage having been checked above.
            ++cases;
            continue;
        }
        int32_t colourOff = 0, compared = 0;
        double worst = 0;
        std::vector<double> worstOf(renders.size(), 0.0);
        // The outermost pixels are left out because the step below reads all eight neighbours.
        for (int32_t y = 1; y + 1 < kPage; ++y) {
            for (int32_t x = 1; x + 1 < kPage; ++x) {
                bool paintedAround = Around(x, y, covered, true);
                for (const auto& r : renders) {
                    paintedAround =
                        paintedAround &&
                        Around(
                            x, y, [&](int32_t px, int32_t py) { return r.second.Painted(px, py); },
                            true);
                }
                if (!paintedAround)
                    continue;
                // The largest change in any channel of any renderer, shared by all the comparisons
                // at this pixel. If a channel goes from 100 to 104 next door, the step is 4/255
                // and our colour may be about 6 levels off.
                double step = 0;
                for (const auto& r : renders) {
                    for (int32_t i = 0; i < 3; ++i)
                        for (int32_t dy = -1; dy <= 1; ++dy)
                            for (int32_t dx = -1; dx <= 1; ++dx)
                                step =
                                    std::max(step, std::fabs(r.second.Component(x + dx, y + dy, i) -
                                                             r.second.Component(x, y, i)));
                }
                if (step > kJump)
                    continue;
                const std::vector<float>& c = ours.colours[size_t(y * kPage + x)];
                for (int32_t i = 0; i < 3; ++i) {
                    // A single component is grey and stands for all three channels. Otherwise the
                    // first three are compared directly with red, green and blue, which only makes
                    // sense for a case whose components are such values.
                    const double mine = c.size() == 1 ? c[0] : c[size_t(i)];
                    double v[3];
                    for (size_t k = 0; k < 3; ++k) {
                        v[k] = renders[k].second.Component(x, y, i);
                        worstOf[k] = std::max(worstOf[k], std::fabs(mine - v[k]) - step);
                    }
                    for (size_t k = 0; k < 3; ++k) {
                        const double off = std::fabs(mine - v[k]);
                        worst = std::max(worst, off - step);
                        // Counted per channel and renderer, so one pixel can add up to nine.
                        colourOff += off > kColourAllowance + step;
                    }
                }
                ++compared;
            }
        }
        EXPECT_EQ(colourOff, 0) << "worst " << worst * 255 << "/255 over " << compared;
        // Keeps the colour check from passing because nearly every pixel was skipped; 98 * 98 =
        // 9604 could be compared at most.
        EXPECT_GT(compared, 500);
        // Written to the test report in levels of 255, with the step already taken off. A renderer
        // never off by more than the step shows 0.
        for (size_t k = 0; k < renders.size(); ++k)
            RecordProperty(name + "_" + renders[k].first + "_worst_255",
                           int(std::lround(worstOf[k] * 255)));
        ++cases;
    }
    // Without this, a missing or shortened cases.txt would pass with little or nothing checked.
    EXPECT_EQ(cases, 11);
}

} // namespace shadingrendertest
