// The convert-colour fix through a run list behind the colour-management settings: the fill
// and stroke colours, the text colour and the image samples of the written file (read back by
// pikepdf) against Little CMS's transicc with the same profiles and intent; one image placed
// twice converts once; a soft mask's group keeps its colours (read by qpdf --json); records in
// both forms; validation.
#include "visitors/colour/GOVChangeConvertColor.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorSpaceTypeValue.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeconvertcolortest {

using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using objectcolourtest::Transicc;

// The same three files serve as the settings' profiles and as transicc's input, so the converted
// file and the expected numbers rest on identical profiles.
const std::string kP = objectcolourtest::kCMYKProfile;
const std::string kS = objectcolourtest::kRGBProfile;
const std::string kG = objectcolourtest::kGrayProfile;
// The profile the ICCBased CMYK image of the sample fixtures embeds.
const std::string kGhostscriptCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// What the probe reads: colour operators with their operands, and images.
struct PaintColours {
    // Keyed by operator name. It is a multimap because one operator may set several colours in a
    // page, each with its own operand list. An axial shading goes in under "shading " plus its
    // space, with the components of both ends in one list.
    std::multimap<std::string, std::vector<double>> operators;
    struct Image {
        // Two placements with the same number paint one and the same image, which is how a test
        // tells that an image was not converted into separate copies.
        int object;
        std::string space;
        // On a 0 to 255 scale and interleaved by pixel, unlike the operator operands, which run
        // from 0 to 1. Comparisons with transicc's results therefore scale by 255.
        std::vector<double> samples;
    };
    std::vector<Image> images;
    // The nodes of the shadings' functions, in painting order.
    struct Node {
        std::string space;
        // The position on the ramp. It rises within one shading, so a drop from one node to the
        // next marks the start of another shading.
        double input = 0;
        std::vector<double> colour;
    };
    std::vector<Node> shadingNodes;
};

// Runs the Python probe and parses its output line by line: the first word selects the kind of
// entry, the rest are its fields. Error output is merged into the same text so that a failure
// message shows it. A failed run is recorded without stopping, and whatever was printed is still
// parsed.
PaintColours ReadColours(const std::string& file) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_paint_colours.py '" +
                                           file + "' 2>&1",
                                       &out),
              0)
        << out;
    PaintColours colours;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string op;
        words >> op;
        if (op == "shading") {
            std::string space;
            // The space name has to be taken before the numbers, since reading a double stops at
            // the first word that is not a number.
            words >> space;
            std::vector<double> ends;
            double v;
            while (words >> v)
                ends.push_back(v);
            // Two RGB ends give six numbers under "shading /DeviceRGB", two CMYK ends give eight
            // under "shading /DeviceCMYK".
            colours.operators.emplace("shading " + space, ends);
            continue;
        }
        if (op == "shading-node") {
            PaintColours::Node node;
            words >> node.space >> node.input;
            double v;
            while (words >> v)
                node.colour.push_back(v);
            colours.shadingNodes.push_back(node);
            continue;
        }
        if (op == "image") {
            PaintColours::Image image;
            words >> image.object >> image.space;
            double v;
            while (words >> v)
                image.samples.push_back(v);
            colours.images.push_back(image);
            continue;
        }
        // Whatever is not a shading, a node or an image counts as a colour operator: "k 0 0 0 1"
        // becomes the key "k" with four operands.
        std::vector<double> values;
        double v;
        while (words >> v)
            values.push_back(v);
        colours.operators.emplace(op, values);
    }
    return colours;
}

// Whether one of the operator's operand lists is the colour within the tolerance.
bool HasColour(const PaintColours& colours, const std::string& op,
               const std::vector<double>& expected, double tolerance) {
    // Looks at every operand list of the operator, because the colour sought may be one of several
    // the file sets.
    auto range = colours.operators.equal_range(op);
    for (auto it = range.first; it != range.second; ++it) {
        // Lists of another length cannot match, and skipping them keeps the indexing below in
        // range. An empty expectation, which ToCMYK returns when transicc yields nothing, thus
        // matches no colour that has operands.
        if (it->second.size() != expected.size())
            continue;
        bool near = true;
        for (size_t i = 0; i < expected.size(); ++i)
            near = near && std::fabs(it->second[i] - expected[i]) <= tolerance;
        if (near)
            return true;
    }
    return false;
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Each test builds a fix, lets RunFix apply it to a fixture and save the result, then reads the
// saved file back. The fixtures and the written files share one folder, so a test must give its
// output a name that no fixture has.
class ChangeConvertColorTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("transicc", "qpdf", pikepdffixtures::kPython);
        for (const std::string& path : {kP, kS, kG, kGhostscriptCMYK})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        // The folder is empty only before the first test that gets here, so the fixtures are
        // generated once and reused by the later tests.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_convert_colour_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returned by reference so that SetUp can fill it. The static lives until the process ends,
    // which keeps the fixtures available across test objects.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Gives the path for inputs and outputs alike. It dereferences the folder, so it may only be
    // called once SetUp has filled it.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Colour management on for objects and images: sRGB and the gray profile as sources, the
    // CMYK profile as target, relative colorimetric.
    static std::unique_ptr<GOVChangeColorManagement> Settings() {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        // The mode and the intent go by one pair of set constants and the profiles below by
        // another, so objects and images have to be covered in both loops.
        for (int32_t set :
             {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
            settings->SetModeForRole(1, set);
            settings->SetRenderingIntent(3, set);
        }
        // Neither a CMYK source nor an RGB target is set here. A test that converts from CMYK or
        // to RGB has to add them through RunFix's adjustment.
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages}) {
            settings->SetSourceDeviceRGB(ProfileAt(kS), set);
            settings->SetSourceDeviceGray(ProfileAt(kG), set);
            settings->SetTargetDeviceCMYK(ProfileAt(kP), set);
        }
        return settings;
    }

    // Runs the settings (changed by the adjustment when one is given) and the fix page by page,
    // writes the file; the fix's instances.
    int RunFix(GOVChangeConvertColor& fix, const std::string& output,
               const std::string& input = "mixed.pdf",
               const std::function<void(GOVChangeColorManagement&)>& adjust = {}) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        // The run list is given raw pointers, so the settings stay owned here for the whole run.
        const auto settings = Settings();
        // The adjustment has to come before the list is expanded and run, so that the run sees the
        // changed settings.
        if (adjust)
            adjust(*settings);
        runlistfixture::Entries entries;
        // The settings stand ahead of the fix in the list, since the fix is to convert under them.
        runlistfixture::Expand({settings.get(), &fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(entries, document, pages);
        // Page content is committed after the run over all pages and before the save, so that the
        // saved file is written from the converted content.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The instances are counted under the record configuration of the expanded entry, so the
        // entry is looked up by type in the list rather than taken from the fix passed in.
        auto* entry = runlistfixture::EntryOf<GOVChangeConvertColor>(entries);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        // qpdf exits with zero only when it finds neither errors nor warnings, so a file that is
        // merely repairable fails here too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        return instances;
    }

    // Converts one colour, with components from 0 to 1, to the target CMYK profile without
    // black-point compensation, matching what Settings() sets up. When transicc gives no result it
    // records a failure and returns an empty vector, so callers that index the result must check
    // its size first.
    static std::vector<double> ToCMYK(const std::string& profile, ToolSpace from,
                                      const std::vector<double>& colour) {
        const auto out = Transicc(profile, from, kP, ToolSpace::kCMYK, 1, false, {colour});
        EXPECT_EQ(out.size(), 1u) << "transicc";
        return out.empty() ? std::vector<double>() : out[0];
    }
};

// The fixture holds an RGB fill, an RGB stroke, RGB text, a gray fill and one RGB image placed
// twice, so a single run covers each way a colour reaches the page.
TEST_F(ChangeConvertColorTest, FillsStrokesTextAndImagesGoToCMYKAsTransiccConvertsThem) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK,
                              GOVChangeConvertColor::kFillAndStroke);
    const std::string output = Fixture("cmyk.pdf");
    EXPECT_GT(RunFix(fix, output), 0);
    const PaintColours colours = ReadColours(output);
    // Finding the right CMYK colours is not enough: an RGB or gray operator left beside them would
    // mean that something stayed unconverted.
    for (const char* op : {"rg", "RG", "g", "G"})
        EXPECT_EQ(colours.operators.count(op), 0u) << op;
    // One step of an 8-bit component, about 0.0039 on the 0 to 1 scale.
    const double tolerance = 1.0 / 255;
    EXPECT_TRUE(HasColour(colours, "k", ToCMYK(kS, ToolSpace::kRGB, {0.8, 0.3, 0.1}), tolerance));
    EXPECT_TRUE(HasColour(colours, "K", ToCMYK(kS, ToolSpace::kRGB, {0.1, 0.4, 0.9}), tolerance));
    EXPECT_TRUE(HasColour(colours, "k", ToCMYK(kS, ToolSpace::kRGB, {0.2, 0.7, 0.5}), tolerance));
    // The gray fill is expected through the gray profile, so a conversion that treated 0.6 as
    // equal RGB components would be measured against a different source.
    EXPECT_TRUE(HasColour(colours, "k", ToCMYK(kG, ToolSpace::kGray, {0.6}), tolerance));

    // Both placements paint the one converted image, its samples as transicc converts them.
    ASSERT_EQ(colours.images.size(), 2u);
    EXPECT_EQ(colours.images[0].object, colours.images[1].object);
    // The image's four pixels, its bytes divided by 255 for transicc.
    const std::vector<std::vector<double>> pixels = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {200 / 255.0, 150 / 255.0, 50 / 255.0}};
    const auto expected = Transicc(kS, ToolSpace::kRGB, kP, ToolSpace::kCMYK, 1, false, pixels);
    ASSERT_EQ(expected.size(), 4u);
    for (const PaintColours::Image& image : colours.images) {
        EXPECT_EQ(image.space, "/DeviceCMYK");
        // Four pixels of four components each. The assertion also keeps the loop below within the
        // samples.
        ASSERT_EQ(image.samples.size(), 16u);
        // Sample i belongs to pixel i / 4 and component i % 4: sample 6 is the third component,
        // yellow, of the second pixel, green.
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(image.samples[i], expected[i / 4][i % 4] * 255, 2) << "sample " << i;
    }
}

// Images of many distinct samples, a third of them dark (where a precalculated grid is furthest
// off): every written sample within 2/255 of transicc's floating-point result for the same
// profiles, intent and black-point compensation. RGB to CMYK with and without compensation,
// CMYK to RGB, and an ICCBased CMYK image (its embedded profile) to the target CMYK.
TEST_F(ChangeConvertColorTest, ManyImageSamplesConvertWithinTwoStepsOfTransicc) {
    // The profiles and spaces from and to describe the reference conversion by transicc. The
    // input, target and compensation flag drive the fix, and writtenSpace is the space the image
    // must have afterwards.
    struct Case {
        const char* input;
        GOColorSpaceResource::ColorSpaceType target;
        bool blackPoint;
        std::string from;
        ToolSpace fromSpace;
        std::string to;
        ToolSpace toSpace;
        const char* writtenSpace;
    };
    const Case cases[] = {
        {"samples-rgb.pdf", GOColorSpaceResource::kDeviceCMYK, false, kS, ToolSpace::kRGB, kP,
         ToolSpace::kCMYK, "/DeviceCMYK"},
        {"samples-rgb.pdf", GOColorSpaceResource::kDeviceCMYK, true, kS, ToolSpace::kRGB, kP,
         ToolSpace::kCMYK, "/DeviceCMYK"},
        {"samples-cmyk.pdf", GOColorSpaceResource::kDeviceRGB, false, kP, ToolSpace::kCMYK, kS,
         ToolSpace::kRGB, "/DeviceRGB"},
        {"samples-icc-cmyk.pdf", GOColorSpaceResource::kDeviceCMYK, true, kGhostscriptCMYK,
         ToolSpace::kCMYK, kP, ToolSpace::kCMYK, "/DeviceCMYK"},
    };
    // Two cases read the same input, so outputs are numbered instead of named after it:
    // samples-1.pdf to samples-4.pdf.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.blackPoint ? ", compensated" : ""));
        // The source samples are read from the fixture itself, so the expected values follow from
        // the pixels that are really in the file.
        const PaintColours before = ReadColours(Fixture(c.input));
        ASSERT_EQ(before.images.size(), 1u);
        const size_t inComponents = c.fromSpace == ToolSpace::kRGB ? 3 : 4;
        const size_t outComponents = c.toSpace == ToolSpace::kRGB ? 3 : 4;
        const std::vector<double>& in = before.images[0].samples;
        // 12288 samples for an RGB image and 16384 for a CMYK one. A probe that returned only part
        // of the image would otherwise shrink the comparison unnoticed.
        ASSERT_EQ(in.size(), 64u * 64u * inComponents);

        GOVChangeConvertColor fix(c.target, GOVChangeConvertColor::kFillAndStroke);
        const std::string output = Fixture("samples-" + std::to_string(++number) + ".pdf");
        EXPECT_EQ(RunFix(fix, output, c.input,
                         [&c](GOVChangeColorManagement& settings) {
                             // Compensation goes with Little CMS as the engine.
                             settings.SetEngineType(3);
                             settings.SetUseBlackPointCompensation(c.blackPoint);
                             // Adds what Settings() leaves out, the CMYK source and the RGB
                             // target. In the ICCBased case this CMYK source differs from the
                             // embedded profile that transicc is given, so using the device
                             // profile in place of the embedded one would be compared with the
                             // wrong reference.
                             for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                                                 GOVChangeColorManagement::kProfileSetImages}) {
                                 settings.SetSourceDeviceCMYK(ProfileAt(kP), set);
                                 settings.SetTargetDeviceRGB(ProfileAt(kS), set);
                             }
                         }),
                  1);
        const PaintColours after = ReadColours(output);
        ASSERT_EQ(after.images.size(), 1u);
        EXPECT_EQ(after.images[0].space, c.writtenSpace);
        const std::vector<double>& out = after.images[0].samples;
        ASSERT_EQ(out.size(), 64u * 64u * outComponents);

        // transicc in slices, each within the length of one command-line argument.
        std::vector<std::vector<double>> expected;
        // The 4096 pixels make four slices of 1024 colours. The order of the slices is the pixel
        // order, so expected[p] stays the counterpart of pixel p.
        constexpr size_t kSlice = 1024;
        const size_t pixels = in.size() / inComponents;
        for (size_t first = 0; first < pixels; first += kSlice) {
            std::vector<std::vector<double>> colours;
            for (size_t p = first; p < std::min(pixels, first + kSlice); ++p) {
                std::vector<double> colour;
                for (size_t k = 0; k < inComponents; ++k)
                    colour.push_back(in[p * inComponents + k] / 255);
                colours.push_back(colour);
            }
            const auto slice =
                Transicc(c.from, c.fromSpace, c.to, c.toSpace, 1, c.blackPoint, colours);
            // A short answer would shift all later pixels against their samples and let the
            // comparison below read past the end.
            ASSERT_EQ(slice.size(), colours.size()) << "transicc";
            expected.insert(expected.end(), slice.begin(), slice.end());
        }
        // The loops only track the largest deviation, so a bad conversion gives one message with
        // its worst pixel instead of thousands of failures.
        double largest = 0;
        size_t worst = 0;
        for (size_t p = 0; p < pixels; ++p)
            for (size_t k = 0; k < outComponents; ++k) {
                // The written sample is a byte value while transicc's result is a fraction, hence
                // the factor: 0.5 stands for 127.5, and a sample of 128 is then off by 0.5.
                const double off = std::fabs(out[p * outComponents + k] - expected[p][k] * 255);
                if (off > largest) {
                    largest = off;
                    worst = p;
                }
            }
        EXPECT_LE(largest, 2.0) << "largest difference " << largest << "/255 at pixel " << worst;
    }
}

// An axial shading's colours come out in CMYK as transicc converts its ends.
TEST_F(ChangeConvertColorTest, ShadingsGoToCMYK) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK,
                              GOVChangeConvertColor::kFillAndStroke);
    const std::string output = Fixture("shading-cmyk.pdf");
    EXPECT_EQ(RunFix(fix, output, "shading.pdf"), 1);
    const PaintColours colours = ReadColours(output);
    ASSERT_EQ(colours.operators.count("shading /DeviceCMYK"), 1u);
    const std::vector<double>& ends = colours.operators.find("shading /DeviceCMYK")->second;
    // Two ends of four components: indices 0 to 3 are the start colour, 4 to 7 the end colour.
    ASSERT_EQ(ends.size(), 8u);
    const std::vector<double> first = ToCMYK(kS, ToolSpace::kRGB, {0.8, 0.3, 0.1});
    const std::vector<double> last = ToCMYK(kS, ToolSpace::kRGB, {0.1, 0.4, 0.9});
    // ToCMYK returns an empty vector when transicc fails, and the loop below indexes four
    // components.
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(last.size(), 4u);
    // Sampled ends are 8-bit: one step and its rounding.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ends[i], first[i], 1.5 / 255) << i;
        EXPECT_NEAR(ends[4 + i], last[i], 1.5 / 255) << i;
    }
}

// Shadings over a Separation and a DeviceN space with DeviceRGB alternates: each node of the
// converted colour ramp within 1/255 of transicc's conversion of the old alternate colour at
// that point of the ramp (sampled nodes: within one step of its 8-bit rounding).
TEST_F(ChangeConvertColorTest, SpotShadingRampsAreWithinOneStepOfTransicc) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK,
                              GOVChangeConvertColor::kFillAndStroke);
    const std::string output = Fixture("spot-shadings-cmyk.pdf");
    // One instance for each of the two shadings.
    EXPECT_EQ(RunFix(fix, output, "spot-shadings.pdf"), 2);
    const PaintColours colours = ReadColours(output);
    // The old alternate colours at t of the ramp: the spot's tint t, the DeviceN's (t, 0.8 t).
    // The second shading's nodes follow the first's: its ramp starts again at 0.
    const std::function<std::vector<double>(double)> ramps[] = {
        [](double t) {
            // The ramp runs from white at t = 0 to 0.1, 0.3, 0.05 at t = 1.
            return std::vector<double>{1 - 0.9 * t, 1 - 0.7 * t, 1 - 0.95 * t};
        },
        [](double t) {
            // At t = 1 the tints are 1 and 0.8, which gives the alternate colour 0, 0.2, 0.1. At t
            // = 0 it is white.
            const double a = t;
            const double b = 0.8 * t;
            return std::vector<double>{1 - a, 1 - b, 1 - 0.5 * (a + b)};
        }};
    std::vector<std::vector<double>> rgb;
    size_t shading = 0;
    std::vector<size_t> shadingOf;
    for (size_t i = 0; i < colours.shadingNodes.size(); ++i) {
        const PaintColours::Node& node = colours.shadingNodes[i];
        EXPECT_EQ(node.space, "/DeviceCMYK");
        ASSERT_EQ(node.colour.size(), 4u);
        // Inputs 0, 0.5, 1, 0, 1 would put the first three nodes in shading 0 and the last two in
        // shading 1. Equal inputs do not start a new shading, so a node repeated at one position
        // stays in its ramp.
        if (i > 0 && node.input < colours.shadingNodes[i - 1].input)
            ++shading;
        // There are only two ramps, so a third restart has to stop the test before it indexes past
        // them.
        ASSERT_LT(shading, 2u);
        shadingOf.push_back(shading);
        // The reference colour is computed at the node's own input, so the test does not depend on
        // how many nodes the converted function has or where they lie.
        rgb.push_back(ramps[shading](node.input));
    }
    // Exactly one restart must have been seen. Without this check, missing nodes of the second
    // shading would leave its worst difference at 0 and pass.
    EXPECT_EQ(shading, 1u) << "nodes of both shadings";
    ASSERT_GE(rgb.size(), 4u);
    const auto expected = Transicc(kS, ToolSpace::kRGB, kP, ToolSpace::kCMYK, 1, false, rgb);
    ASSERT_EQ(expected.size(), rgb.size()) << "transicc";
    // The largest difference is kept for each shading separately, so that a failure names the kind
    // of spot space that is off.
    double worst[2] = {0, 0};
    for (size_t i = 0; i < rgb.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            worst[shadingOf[i]] =
                std::max(worst[shadingOf[i]],
                         std::fabs(colours.shadingNodes[i].colour[k] - expected[i][k]) * 255);
    EXPECT_LE(worst[0], 1.0) << "Separation";
    EXPECT_LE(worst[1], 1.0) << "DeviceN";
}

// A soft mask's group is not walked: its colours and its group space stay as they were (read by
// qpdf --json), while the square it masks converts as transicc converts it.
TEST_F(ChangeConvertColorTest, SoftMasksKeepTheirColoursWhileTheMaskedSquareConverts) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK,
                              GOVChangeConvertColor::kFillAndStroke);
    const std::string output = Fixture("softmask-cmyk.pdf");
    EXPECT_EQ(RunFix(fix, output, "softmask.pdf"), 1);
    const PaintColours colours = ReadColours(output);
    // The mask's content still contains an rg operator, as the comparison below demands, so this
    // count of zero covers only what the probe reads outside the mask.
    EXPECT_EQ(colours.operators.count("rg"), 0u);
    EXPECT_TRUE(HasColour(colours, "k", ToCMYK(kS, ToolSpace::kRGB, {0.8, 0.3, 0.1}), 1.0 / 255));

    std::string masks;
    // The stream data is put into the JSON with its general-purpose filters decoded, so the script
    // can print the mask's operators. The exit status is that of the script at the end of the
    // pipe, so a failing qpdf shows up only in the text compared below.
    ASSERT_EQ(shellcommand::RunCommand(
                  "qpdf --json --json-stream-data=inline --decode-level=generalized '" + output +
                      "' | " + pikepdffixtures::kPython +
                      " " QZV_SOURCE_DIR "/tests/visitors/colour/read_soft_masks.py 2>&1",
                  &masks),
              0)
        << masks;
    // The text is compared exactly: the group's colour space, both colour operators with their
    // numbers, and the drawing operators around them must all be unchanged.
    EXPECT_EQ(masks, "group \"/DeviceRGB\"\n"
                     "content 0.2 0.7 0.5 rg 0.1 0.4 0.9 RG 8 w 0 0 120 100 re B\n");
}

// Stroke colours only: the square's fill, the text, the gray square and the image stay.
TEST_F(ChangeConvertColorTest, StrokeOnlyKeepsFillsAndImages) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK, GOVChangeConvertColor::kStroke);
    const std::string output = Fixture("stroke.pdf");
    EXPECT_EQ(RunFix(fix, output), 1);
    const PaintColours colours = ReadColours(output);
    // The tolerance only allows for number formatting. A colour converted and turned back, or
    // moved by one 8-bit step, would fail.
    EXPECT_TRUE(HasColour(colours, "rg", {0.8, 0.3, 0.1}, 1e-6));
    EXPECT_TRUE(HasColour(colours, "rg", {0.2, 0.7, 0.5}, 1e-6));
    EXPECT_TRUE(HasColour(colours, "g", {0.6}, 1e-6));
    // The stroke must have moved from RG to K, not merely gained a second operator.
    EXPECT_EQ(colours.operators.count("RG"), 0u);
    EXPECT_TRUE(HasColour(colours, "K", ToCMYK(kS, ToolSpace::kRGB, {0.1, 0.4, 0.9}), 1.0 / 255));
    ASSERT_EQ(colours.images.size(), 2u);
    EXPECT_EQ(colours.images[0].space, "/DeviceRGB");
}

// Stroke colours only: an image met first inside a Type 3 glyph (whose colours convert whatever
// the paint choice) and then placed on the page keeps its samples on the page.
TEST_F(ChangeConvertColorTest, StrokeOnlyKeepsAPageImageMetFirstInAGlyph) {
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK, GOVChangeConvertColor::kStroke);
    const std::string output = Fixture("glyph-image-stroke.pdf");
    // The number of instances is not checked, since only the resulting colour spaces matter here.
    RunFix(fix, output, "glyph-image.pdf");
    // The glyph paints the image converted.
    std::string cell;
    // Prints the colour space of each XObject in the resources of the first page's fonts. The
    // glyph's image is read this way because ReadColours reports just one image for this file, the
    // one on the page.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import sys, pikepdf; pdf = pikepdf.open(sys.argv[1]); "
                      "r = pdf.pages[0].Resources.Font; "
                      "print(*[p.Resources.XObject[n].ColorSpace for p in (r[k] for k in r.keys()) "
                      "for n in p.Resources.XObject.keys()])\" '" +
                      output + "' 2>&1",
                  &cell),
              0)
        << cell;
    EXPECT_NE(cell.find("/DeviceCMYK"), std::string::npos) << cell;
    const PaintColours colours = ReadColours(output);
    ASSERT_EQ(colours.images.size(), 1u);
    EXPECT_EQ(colours.images[0].space, "/DeviceRGB");
    // Exact equality is right here, because samples that were left alone cannot have any rounding
    // in them.
    EXPECT_EQ(colours.images[0].samples,
              (std::vector<double>{255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 150, 50}));
}

// Types without a target of their own convert nothing.
TEST_F(ChangeConvertColorTest, TypesWithoutATargetConvertNothing) {
    for (GOColorSpaceResource::ColorSpaceType type :
         {GOColorSpaceResource::kICCBased, GOColorSpaceResource::kSeparation,
          GOColorSpaceResource::kIndexed}) {
        SCOPED_TRACE(int(type));
        GOVChangeConvertColor fix(type, GOVChangeConvertColor::kFillAndStroke);
        const std::string output = Fixture("none-" + std::to_string(int(type)) + ".pdf");
        // No instances are recorded, yet the file is still saved and must pass the qpdf check.
        EXPECT_EQ(RunFix(fix, output), 0);
        const PaintColours colours = ReadColours(output);
        EXPECT_TRUE(HasColour(colours, "rg", {0.8, 0.3, 0.1}, 1e-6));
        EXPECT_EQ(colours.operators.count("k"), 0u);
    }
}

// Checks the stored form of the settings and the way back. Version 1 carries the paint choice as
// one mode number, version 2 as separate flags. The table covers targets given by type, the second
// half a colour held in a repository, and the end the keyed settings.
TEST_F(ChangeConvertColorTest, RecordsInBothForms) {
    // The index is the number stored for the type. readType stands apart from type because several
    // types share an index and come back as one of them.
    struct Case {
        GOColorSpaceResource::ColorSpaceType type;
        int32_t mode;
        int32_t index;
        int32_t version;
        bool hasMode;
        GOColorSpaceResource::ColorSpaceType readType;
    };
    // Both pattern types are stored as 10 and read back as kShadingPattern, and kTilingBase is
    // stored as 0 and read back as kDeviceGray. The case with mode 0 is the one written in the
    // second form, without a mode entry.
    const Case cases[] = {
        {GOColorSpaceResource::kDeviceCMYK, GOVChangeConvertColor::kFill, 2, 1, true,
         GOColorSpaceResource::kDeviceCMYK},
        {GOColorSpaceResource::kLab, GOVChangeConvertColor::kFillAndStroke, 5, 1, true,
         GOColorSpaceResource::kLab},
        {GOColorSpaceResource::kCalRGB, 0, 4, 2, false, GOColorSpaceResource::kCalRGB},
        {GOColorSpaceResource::kTilingPattern, GOVChangeConvertColor::kStroke, 10, 1, true,
         GOColorSpaceResource::kShadingPattern},
        {GOColorSpaceResource::kShadingPattern, GOVChangeConvertColor::kStroke, 10, 1, true,
         GOColorSpaceResource::kShadingPattern},
        {GOColorSpaceResource::kTilingBase, GOVChangeConvertColor::kFill, 0, 1, true,
         GOColorSpaceResource::kDeviceGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        const GOVChangeConvertColor written(c.type, c.mode);
        written.WriteSettings(record);
        // Starts at a value that no case expects, so a read that left it untouched could not pass
        // for a stored index.
        int32_t value = -1;
        ASSERT_TRUE(record.ReadLong(GOVChangeConvertColor::kTypeTag, value));
        EXPECT_EQ(value, c.index);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        // A record holds either the mode or the fill flag. The two checks together rule out a
        // record that mixes both forms.
        EXPECT_EQ(record.Has(GOVChangeConvertColor::kModeTag), c.hasMode);
        EXPECT_EQ(record.Has(GOVChangeConvertColor::kFillTag), !c.hasMode);
        if (c.hasMode) {
            ASSERT_TRUE(record.ReadLong(GOVChangeConvertColor::kModeTag, value));
            EXPECT_EQ(value, c.mode);
        }
        // The reader starts out unlike the record: a target type that no case reads back, and
        // flags opposite to the stored choice, both on for mode 0 and both off otherwise. Matching
        // values can then only come from the record.
        GOVChangeConvertColor read(GOColorSpaceResource::kDeviceRGB,
                                   c.mode == 0 ? GOVChangeConvertColor::kFillAndStroke : 0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetConvertToType(), c.readType);
        // The mode works as two bits, 1 for fill and 2 for stroke: mode 3 must turn on both flags,
        // mode 0 neither.
        EXPECT_EQ(read.GetChangeFillColor(), c.mode == 1 || c.mode == 3);
        EXPECT_EQ(read.GetChangeStrokeColor(), c.mode == 2 || c.mode == 3);
        EXPECT_FALSE(read.GetToRepositoryColor());
    }

    // A repository colour travels in the repository; the stored form is the second.
    GODocument document(pikepdffixtures::PathOf(Fixture("mixed.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    // Built from a colour space object instead of a type, which is what makes GetToRepositoryColor
    // true.
    GOVChangeConvertColor written(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                  GOVChangeConvertColor::kFill);
    EXPECT_TRUE(written.GetToRepositoryColor());
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // The repository has to be attached before the settings are written, since the colour itself
    // is kept there and not in the record.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    // With a type as target the same fill mode is stored as version 1, as in the first case of the
    // table. Here the repository colour forces version 2.
    EXPECT_EQ(versions[0], 2);
    GOVChangeConvertColor read(GOColorSpaceResource::kDeviceRGB, 0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetToRepositoryColor());
    EXPECT_TRUE(read.GetChangeFillColor());
    EXPECT_FALSE(read.GetChangeStrokeColor());
    // Checked before the next line dereferences it.
    ASSERT_NE(read.GetColorSpec().GetColorSpace(), nullptr);
    EXPECT_EQ(read.GetColorSpec().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);

    // Keyed values of another type leave the member as it is.
    read.SetSetting(GBuffer("ChangeStrokeColor"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // This value has the member's own type, so it is taken over. Its success shows that the
    // loading took place, and that the integer above was passed over because of its type.
    read.SetSetting(
        GBuffer("ConvertToType"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpaceResource::ColorSpaceType>(
            GOColorSpaceResource::kLab)));
    // The checks of the keyed values come after this call, which carries them into the members.
    read.LoadSettings();
    // The integer was 1, so treating it as a flag would have turned the stroke choice on.
    EXPECT_FALSE(read.GetChangeStrokeColor());
    EXPECT_EQ(read.GetConvertToType(), GOColorSpaceResource::kLab);
}

TEST_F(ChangeConvertColorTest, ValidationAndTexts) {
    GString why;
    EXPECT_FALSE(GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK, 0).Validate(why));
    // The %1 is still in the text: Validate hands back the message with its placeholder unfilled.
    EXPECT_EQ(Utf8(why), "Line %1: No fill or stroke color selected");
    // Fill is selected here, so the missing colour space is the only thing left to object to.
    GOVChangeConvertColor empty(nullptr, GOVChangeConvertColor::kFill);
    // Cleared so that the message from the first check cannot linger into the second.
    why = GString();
    EXPECT_FALSE(empty.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No user swatch selected");
    EXPECT_TRUE(GOVChangeConvertColor(GOColorSpaceResource::kDeviceGray, 3).Validate(why));

    // Gray, RGB, CMYK and spot targets have a wording of their own, while kLab shows the general
    // text.
    const std::pair<GOColorSpaceResource::ColorSpaceType, const char*> descriptions[] = {
        {GOColorSpaceResource::kDeviceGray, "Convert color to gray"},
        {GOColorSpaceResource::kDeviceRGB, "Convert color to RGB"},
        {GOColorSpaceResource::kDeviceCMYK, "Convert color to CMYK"},
        {GOColorSpaceResource::kSeparation, "Convert color to spot color"},
        {GOColorSpaceResource::kLab, "Convert color"}};
    for (const auto& d : descriptions) {
        GString text;
        GOVChangeConvertColor(d.first, 3).GetDescription(text);
        EXPECT_EQ(Utf8(text), d.second);
    }
}

} // namespace govchangeconvertcolortest
