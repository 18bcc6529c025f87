// The alternate-to-CMYK fix through a run list behind the colour-management settings: which
// Separation, DeviceN, NChannel and Indexed spaces of the written file (read back by pikepdf)
// got DeviceCMYK alternates and sampled tint transforms of which grid, the samples of one
// against Little CMS's transicc, spaces left alone, the image's own copy, records.
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeconvertalttocmyktest {

using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using objectcolourtest::Transicc;

const std::string kP = objectcolourtest::kCMYKProfile;
const std::string kS = objectcolourtest::kRGBProfile;
const std::string kG = objectcolourtest::kGrayProfile;
const std::string kL = objectcolourtest::kLabProfile;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The line that begins with the prefix; empty when there is none.
std::string LineOf(const std::vector<std::string>& lines, const std::string& prefix, int nth = 0) {
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0 && nth-- == 0)
            return line;
    return std::string();
}

class ChangeConvertAltToCMYKTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("transicc", "qpdf", pikepdffixtures::kPython);
        for (const std::string& path : {kP, kS, kG, kL})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_alt_cmyk_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static std::unique_ptr<GOVChangeColorManagement> Settings() {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        for (int32_t set :
             {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
            settings->SetModeForRole(1, set);
            settings->SetRenderingIntent(3, set);
        }
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages}) {
            settings->SetSourceDeviceRGB(ProfileAt(kS), set);
            settings->SetSourceDeviceGray(ProfileAt(kG), set);
            settings->SetSourceLab(ProfileAt(kL), set);
            settings->SetTargetDeviceCMYK(ProfileAt(kP), set);
        }
        return settings;
    }

    // Runs the settings and the fix over the fixture, writes the file; the fix's instances and
    // the reader's lines of the written file.
    int RunFix(GOVChangeConvertAltToCMYK& fix, const std::string& output,
               std::vector<std::string>& lines, const std::string& fixture = "spots.pdf",
               const std::string& reader = "read_special_spaces.py") {
        GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        const auto settings = Settings();
        runlistfixture::Entries entries;
        runlistfixture::Expand({settings.get(), &fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<GOVChangeConvertAltToCMYK>(entries);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &out), 0) << out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/colour/" +
                                               reader + " '" + output + "' 2>&1",
                                           &out),
                  0)
            << out;
        lines = Lines(out);
        return instances;
    }
};

TEST_F(ChangeConvertAltToCMYKTest, SpotColoursGetCMYKAlternatesOfTheirGrid) {
    struct Case {
        bool ignoreGray;
        int instances;
        std::vector<std::string> spaces;
    };
    const std::string labSpot =
        "Separation SpotLab alt=DeviceCMYK type=0 size=256 bps=8 keys=- colorants=-";
    const Case cases[] = {
        {false,
         7,
         {labSpot, "Separation SpotCMYK alt=DeviceCMYK type=2 size=- bps=- keys=- colorants=-",
          "Separation SpotGray alt=DeviceCMYK type=0 size=256 bps=8 keys=- colorants=-",
          "DeviceN A,B,C alt=DeviceCMYK type=0 size=6,6,6 bps=8 keys=- colorants=-",
          "DeviceN D1,D2,D3,D4,D5,D6,D7,D8 alt=DeviceCMYK type=0 size=2,2,2,2,2,2,2,2 bps=8 "
          "keys=- colorants=-",
          "DeviceN N1,Cyan alt=DeviceCMYK type=0 size=16,16 bps=8 keys=Colorants "
          "colorants=N1:DeviceCMYK",
          "Indexed " + labSpot, labSpot}},
        {true,
         6,
         {labSpot, "Separation SpotCMYK alt=DeviceCMYK type=2 size=- bps=- keys=- colorants=-",
          "Separation SpotGray alt=DeviceGray type=2 size=- bps=- keys=- colorants=-"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreGray);
        GOVChangeConvertAltToCMYK fix(c.ignoreGray);
        std::vector<std::string> lines;
        EXPECT_EQ(RunFix(fix, Fixture("out-" + std::to_string(index++) + ".pdf"), lines),
                  c.instances);
        std::vector<std::string> spaces;
        for (const std::string& line : lines)
            if (line.compare(0, 8, "samples ") != 0 && line.compare(0, 7, "object ") != 0)
                spaces.push_back(line);
        spaces.resize(std::min(spaces.size(), c.spaces.size()));
        EXPECT_EQ(spaces, c.spaces);
        if (c.ignoreGray)
            continue;

        // The square and the Indexed base share one copy.
        const std::string first = LineOf(lines, "object SpotLab", 0);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(LineOf(lines, "object SpotLab", 1), first);

        // The samples are the old colours (L 100 - 50 t, a 60 t, b 30 t) in CMYK.
        std::istringstream samples(LineOf(lines, "samples SpotLab").substr(16));
        std::vector<double> got;
        double v;
        while (samples >> v)
            got.push_back(v);
        ASSERT_EQ(got.size(), 256u * 4);
        std::vector<std::vector<double>> labs;
        for (int i = 0; i < 256; ++i) {
            const double t = i / 255.0;
            labs.push_back({100 - 50 * t, 60 * t, 30 * t});
        }
        const auto expected = Transicc(kL, ToolSpace::kLab, kP, ToolSpace::kCMYK, 1, false, labs);
        ASSERT_EQ(expected.size(), 256u) << "transicc";
        double worst = 0;
        for (size_t i = 0; i < got.size(); ++i)
            worst = std::max(worst, std::fabs(got[i] - expected[i / 4][i % 4] * 255));
        // One step of the 8-bit samples, and their rounding.
        EXPECT_LE(worst, 1.5);
    }
}

// The 256 samples on the line as numbers.
std::vector<double> SamplesOf(const std::string& line) {
    std::istringstream samples(line);
    std::string word;
    samples >> word >> word;
    std::vector<double> got;
    double v;
    while (samples >> v)
        got.push_back(v);
    return got;
}

// The largest distance of the 8-bit CMYK samples from transicc's conversion of the Lab colours
// of the tint ramp from L 100 a 0 b 0 to the given end.
double WorstOfLabRamp(const std::vector<double>& got, double l, double a, double b) {
    std::vector<std::vector<double>> labs;
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        labs.push_back({100 + (l - 100) * t, a * t, b * t});
    }
    const auto expected = Transicc(kL, ToolSpace::kLab, kP, ToolSpace::kCMYK, 1, false, labs);
    if (expected.size() != 256u || got.size() != 256u * 4)
        return 1e9;
    double worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
        worst = std::max(worst, std::fabs(got[i] - expected[i / 4][i % 4] * 255));
    return worst;
}

// The grids of alternates the engine converts through profiles with a precalculated grid of
// its own (DeviceRGB through sRGB, DeviceGray through the gray profile, into the CMYK profile):
// every node within one step of the 8-bit samples of transicc's conversion of the old
// alternate colour there. The DeviceN A,B,C node (a, b, c), first input fastest, was
// RGB (1 - a, 1 - b, 1 - c); SpotGray's tint t was gray 1 - 0.7 t.
TEST_F(ChangeConvertAltToCMYKTest, TintGridsAreWithinOneStepOfTransicc) {
    GOVChangeConvertAltToCMYK fix(false);
    std::vector<std::string> lines;
    RunFix(fix, Fixture("grids.pdf"), lines);
    struct Case {
        const char* prefix;
        std::string profile;
        ToolSpace space;
        std::vector<std::vector<double>> colours;
    };
    std::vector<std::vector<double>> rgb;
    for (int c = 0; c < 6; ++c)
        for (int b = 0; b < 6; ++b)
            for (int a = 0; a < 6; ++a)
                rgb.push_back({1 - a / 5.0, 1 - b / 5.0, 1 - c / 5.0});
    std::vector<std::vector<double>> gray;
    for (int i = 0; i < 256; ++i)
        gray.push_back({1 - 0.7 * i / 255.0});
    const Case cases[] = {{"samples A,B,C ", kS, ToolSpace::kRGB, rgb},
                          {"samples SpotGray ", kG, ToolSpace::kGray, gray}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::vector<double> got = SamplesOf(LineOf(lines, c.prefix));
        ASSERT_EQ(got.size(), c.colours.size() * 4);
        const auto expected =
            Transicc(c.profile, c.space, kP, ToolSpace::kCMYK, 1, false, c.colours);
        ASSERT_EQ(expected.size(), c.colours.size()) << "transicc";
        double worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const double off = std::fabs(got[i] - expected[i / 4][i % 4] * 255);
            if (off > worst) {
                worst = off;
                at = i / 4;
            }
        }
        // The conversion's own difference and the rounding to 8 bits.
        EXPECT_LE(worst, 1.0) << "node " << at;
    }
}

TEST_F(ChangeConvertAltToCMYKTest, PatternsAreRebuiltAroundConvertedSpaces) {
    // The shading pattern over a Lab spot gets a copy whose shading paints in the converted
    // spot; the one over a CMYK spot stays; the uncoloured tiling pattern is painted through a
    // new pattern space over the converted spot, the cell kept.
    GOVChangeConvertAltToCMYK fix(false);
    std::vector<std::string> lines;
    EXPECT_EQ(
        RunFix(fix, Fixture("patterns-out.pdf"), lines, "patterns.pdf", "read_pattern_spaces.py"),
        2);
    std::vector<std::string> spaces;
    for (const std::string& line : lines)
        if (line.compare(0, 8, "shading ") == 0 || line.compare(0, 7, "tiling ") == 0)
            spaces.push_back(line);
    const std::vector<std::string> expected = {
        "shading 0 Separation SpotShade alt=DeviceCMYK type=0 size=256 bps=8 keys=- "
        "colorants=-",
        "shading 1 Separation SpotKeep alt=DeviceCMYK type=2 size=- bps=- keys=- colorants=-",
        "tiling 2 Separation SpotTile alt=DeviceCMYK type=0 size=256 bps=8 keys=- "
        "colorants=-"};
    std::string all;
    for (const std::string& line : lines)
        all += line.substr(0, 120) + "\n";
    EXPECT_EQ(spaces, expected) << all;

    struct Ramp {
        const char* spot;
        double l, a, b;
    };
    const Ramp ramps[] = {{"SpotShade", 40, -50, 20}, {"SpotTile", 60, 20, -40}};
    for (const Ramp& ramp : ramps) {
        SCOPED_TRACE(ramp.spot);
        const std::string line = LineOf(lines, std::string("samples ") + ramp.spot + " ");
        ASSERT_FALSE(line.empty());
        // One step of the 8-bit samples, and their rounding.
        EXPECT_LE(WorstOfLabRamp(SamplesOf(line), ramp.l, ramp.a, ramp.b), 1.5);
    }
    // The tiling pattern painted is the file's own uncoloured cell.
    EXPECT_EQ(LineOf(lines, "cell 2 "), "cell 2 2 0 0 5 5 re f");
}

TEST_F(ChangeConvertAltToCMYKTest, GridsAndRecords) {
    const int32_t samples[] = {2, 256, 16, 6, 4, 3, 3, 2, 2};
    for (int32_t n = 0; n <= 8; ++n)
        EXPECT_EQ(GOVChangeConvertAltToCMYK::SamplesPerInput(n), samples[n]) << n;
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        GOVChangeConvertAltToCMYK(ignore).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], ignore ? 2 : 1);
        EXPECT_EQ(record.Has(GOVChangeConvertAltToCMYK::kIgnoreGrayTag), ignore);
        GOVChangeConvertAltToCMYK read(!ignore);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetIgnoreGray(), ignore);
    }
}

} // namespace govchangeconvertalttocmyktest
