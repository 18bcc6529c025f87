// The halftone-origin, black-point-compensation, overprint-mode and no-op fixes and the
// black-point select through a run list over files pikepdf wrote: the instances each counts,
// the graphics-state entries in force at every painting operator of the written file as
// qpdf --json reads them, qpdf --check on every output; the chroma of the black-and-white select
// against transicc's Lab; the settings, the stored records and the registered prototypes.
#include "visitors/ink/GOVBlackAndWhiteMethodValue.h"
#include "visitors/ink/GOVChangeBlackPointCompensation.h"
#include "visitors/ink/GOVChangeHalftoneOrigin.h"
#include "visitors/ink/GOVChangeNothing.h"
#include "visitors/ink/GOVChangeOPM.h"
#include "visitors/ink/GOVChangeRemoveBlendModes.h"
#include "visitors/ink/GOVChangeTransparency.h"
#include "visitors/ink/GOVChangeTransparencyGroup.h"
#include "visitors/ink/GOVCheckColorSpaceMismatch.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/ink/GOVSelectBlackAndWhiteObjects.h"
#include "visitors/ink/GOVSelectBlackPointCompensation.h"
#include "visitors/ink/GOVSelectNonSolidColors.h"
#include "visitors/ink/GOVSelectProcessColorant.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpressparameterfixestest {

using Lines = std::vector<std::string>;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class PressParameterFixesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_press_fixes_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Runs the fix over the input behind a select-all, writes the output, has qpdf check it;
    // the instances of each page. The run entry's message and constants go to the caller.
    // With a select, the fix runs on what the select picks.
    template <class Fix>
    std::vector<int> RunFix(const Fix& fix, const std::string& input, const std::string& output,
                            int32_t* message = nullptr, double* opmState = nullptr,
                            const GOVisitorBase* select = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Fix action(fix);
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        if (select)
            runlistfixture::Expand({select, &action}, entries);
        else
            runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<Fix>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return {};
        GrRecordConfiguration* configuration = entry->GetRecordConfiguration();
        if (message)
            *message = configuration ? configuration->GetContext()->GetMessageID() : -1;
        if (opmState && configuration) {
            const auto* number = dynamic_cast<const GrValueNumber*>(
                configuration->GetConstants()->GetValue(GName("RequiredOPMState")));
            *opmState = number ? number->GetValue() : -1;
        }
        const std::vector<int> counts = PageInstances(document, configuration);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return counts;
    }

    // qpdf --json's reading of the file: one line per painting operator (press_states.py), with
    // the further entries named.
    static Lines States(const std::string& file, const std::string& extra = "") {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/ink/press_states.py '" +
                                               Fixture(file) + "' " + extra + " 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream stream(out);
        Lines lines;
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // The decoded content of the first page, as pikepdf reads it.
    static std::string FirstPageContent(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " -c \"import pikepdf, sys; p = pikepdf.open(sys.argv[1]); "
                          "sys.stdout.buffer.write(p.pages[0].Contents.read_bytes())\" '" +
                          Fixture(file) + "'",
                      &out),
                  0)
            << out;
        return out;
    }
};

// The graphics-state entries of a line after its page, place and operator.
std::string Hto(const std::string& line) {
    const size_t at = line.find("HTO=");
    return line.substr(at + 4, line.find(' ', at) - at - 4);
}

// Page 3 counts its two placed forms too: they are elements of the page content.
TEST_F(PressParameterFixesTest, TheOriginIsMeasuredFromTheMediaBoxCornerAndSetOnce) {
    const std::vector<int> counts =
        RunFix(GOVChangeHalftoneOrigin(0, 0, 0), "origin.pdf", "origin-corner.pdf");
    // Every element is given an origin, also those whose origin would be the default position.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 5}));
    const Lines lines = States("origin-corner.pdf");
    ASSERT_EQ(lines.size(), 6u);
    const char* const expected[] = {"10,20", "10,20", "0,0",
                                    // Inside the forms placed at (100, 200) and (300, 400).
                                    "-100,-200", "0,0", "-300,-400"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Hto(lines[i]), expected[i]) << lines[i];
    // A second run finds every painting element at the wanted origin. The placed forms' own
    // origin is written only where their contents rely on it, which these do not: they are
    // given it again.
    EXPECT_EQ(RunFix(GOVChangeHalftoneOrigin(0, 0, 0), "origin-corner.pdf", "origin-again.pdf"),
              (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(States("origin-again.pdf"), lines);
}

TEST_F(PressParameterFixesTest, TheOriginFollowsEachFirstSelectedFormWhileItIsEntered) {
    struct Case {
        int32_t system;
        std::vector<std::string> expected;
    };
    // Page 3: form Fa at (100, 200), a square, form Fb at (300, 400); the point (5, 7).
    const Case cases[] = {
        // In the form: the point in each form's placement; in the page's own coordinates between.
        {GOVChangeHalftoneOrigin::kFormPlacement, {"5,7", "5,7", "5,7"}},
        // In the page's own coordinates throughout.
        {2, {"-95,-193", "5,7", "-295,-393"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        const std::vector<int> counts =
            RunFix(GOVChangeHalftoneOrigin(5, 7, c.system), "origin.pdf", "origin-form.pdf");
        EXPECT_EQ(counts, (std::vector<int>{2, 1, 5}));
        const Lines lines = States("origin-form.pdf");
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(Hto(lines[0]), "5,7");
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Hto(lines[3 + i]), c.expected[i]) << lines[3 + i];
    }
}

TEST_F(PressParameterFixesTest, TheComparisonToleranceIsRestoredAfterTheRun) {
    GComparisonTolerance::SetTolerance(2e-5);
    GComparisonTolerance::SetRelative(true);
    RunFix(GOVChangeHalftoneOrigin(0, 0, 0), "origin.pdf", "origin-tolerance.pdf");
    EXPECT_EQ(GComparisonTolerance::GetTolerance(), 2e-5);
    EXPECT_TRUE(GComparisonTolerance::GetRelative());
    GComparisonTolerance::SetTolerance(GComparisonTolerance::kDefaultTolerance);
    GComparisonTolerance::SetRelative(false);
}

TEST_F(PressParameterFixesTest, BlackPointCompensationIsSetWhereItDiffers) {
    struct Case {
        int32_t state;
        int instances;
        int32_t message;
        Lines expected;
    };
    // The squares carry ON, OFF and nothing (which reads as the default). The default is
    // written as no entry, which means the same.
    const std::string rest = " OPM=0 overprint=false";
    const Case cases[] = {
        {kTriStateNo,
         2,
         4313506,
         {"1 - f HTO=- UseBlackPtComp=OFF" + rest, "1 - f HTO=- UseBlackPtComp=OFF" + rest,
          "1 - f HTO=- UseBlackPtComp=OFF" + rest}},
        {kTriStateAsk,
         2,
         4313507,
         {"1 - f HTO=- UseBlackPtComp=-" + rest, "1 - f HTO=- UseBlackPtComp=-" + rest,
          "1 - f HTO=- UseBlackPtComp=-" + rest}},
        {kTriStateYes,
         2,
         4313505,
         {"1 - f HTO=- UseBlackPtComp=ON" + rest, "1 - f HTO=- UseBlackPtComp=ON" + rest,
          "1 - f HTO=- UseBlackPtComp=ON" + rest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        int32_t message = 0;
        EXPECT_EQ(
            RunFix(GOVChangeBlackPointCompensation(c.state), "bpc.pdf", "bpc-out.pdf", &message),
            std::vector<int>{c.instances});
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(States("bpc-out.pdf"), c.expected);
    }
}

TEST_F(PressParameterFixesTest, OverprintModeChangesOnlyWhatOverprints) {
    struct Case {
        int32_t state;
        int instances;
        Lines expected;
    };
    // A square without overprint; one with both overprints in mode 0; one filling with
    // overprint in mode 1; a stroke with overprint in mode 0; in a form, a square filling with
    // overprint in mode 0.
    const std::string none = "1 - f HTO=- UseBlackPtComp=- OPM=0 overprint=false";
    const Case cases[] = {
        {1,
         3,
         {none, "1 - f HTO=- UseBlackPtComp=- OPM=1 overprint=true",
          "1 - f HTO=- UseBlackPtComp=- OPM=1 overprint=true",
          "1 - S HTO=- UseBlackPtComp=- OPM=1 overprint=true",
          "1 form f HTO=- UseBlackPtComp=- OPM=1 overprint=true"}},
        {0,
         1,
         {none, "1 - f HTO=- UseBlackPtComp=- OPM=0 overprint=true",
          "1 - f HTO=- UseBlackPtComp=- OPM=0 overprint=true",
          "1 - S HTO=- UseBlackPtComp=- OPM=0 overprint=true",
          "1 form f HTO=- UseBlackPtComp=- OPM=0 overprint=true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        int32_t message = 0;
        double constant = -2;
        EXPECT_EQ(RunFix(GOVChangeOPM(c.state), "opm.pdf", "opm-out.pdf", &message, &constant),
                  std::vector<int>{c.instances});
        EXPECT_EQ(message, 4308533);
        EXPECT_EQ(constant, double(c.state));
        EXPECT_EQ(States("opm-out.pdf"), c.expected);
    }
}

TEST_F(PressParameterFixesTest, TheNoOpRewritesThePageContentAndReportsNothing) {
    int32_t message = 0;
    EXPECT_EQ(RunFix(GOVChangeNothing(), "plain.pdf", "plain-out.pdf", &message),
              std::vector<int>{0});
    const std::string before = FirstPageContent("plain.pdf");
    const std::string after = FirstPageContent("plain-out.pdf");
    EXPECT_NE(before.find("% a note"), std::string::npos) << before;
    // Written anew: the comment is gone, the painting stays.
    EXPECT_EQ(after.find("% a note"), std::string::npos) << after;
    EXPECT_NE(after.find("re"), std::string::npos) << after;
    EXPECT_EQ(States("plain-out.pdf"), States("plain.pdf"));
}

// Squares under ON, OFF, an explicit Default and nothing; the select's picks are marked by a
// halftone origin the fix behind it gives them.
TEST_F(PressParameterFixesTest, TheBlackPointSelectPicksByAnySettingOrByState) {
    struct Case {
        bool any;
        GTriState use;
        std::vector<int> instances;
        std::vector<bool> picked;
    };
    const Case cases[] = {
        // Any setting means on or off; an explicit default is no setting.
        {true, kTriStateAsk, {2}, {true, true, false, false}},
        {true, kTriStateYes, {2}, {true, true, false, false}},
        {false, kTriStateNo, {1}, {false, true, false, false}},
        {false, kTriStateAsk, {2}, {false, false, true, true}},
        {false, kTriStateYes, {1}, {true, false, false, false}},
        // A stored state outside the three matches nothing.
        {false, GTriState(5), {0}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.any << " " << int(c.use));
        const GOVSelectBlackPointCompensation select(c.any, c.use);
        EXPECT_EQ(RunFix(GOVChangeHalftoneOrigin(3, 4, 2), "bpcsel.pdf", "bpcsel-out.pdf", nullptr,
                         nullptr, &select),
                  c.instances);
        const Lines lines = States("bpcsel-out.pdf");
        ASSERT_EQ(lines.size(), c.picked.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(Hto(lines[i]), c.picked[i] ? "3,4" : "-") << lines[i];
    }
}

TEST_F(PressParameterFixesTest, BlendModeListsKeepTheirFirstEntryAndRenderTheSame) {
    QZV_NEED_TOOLS("pdftoppm");
    EXPECT_EQ(RunFix(GOVChangeRemoveBlendModes(), "blend.pdf", "blend-out.pdf"),
              std::vector<int>{2});
    const std::string plain = " HTO=- UseBlackPtComp=- OPM=0 overprint=false BM=";
    // The background, the list, a single mode, a list of one, the list in the form.
    const Lines expected = {"1 - f" + plain + "-", "1 - f" + plain + "Multiply",
                            "1 - f" + plain + "Screen", "1 - f" + plain + "Screen",
                            "1 form f" + plain + "Multiply"};
    EXPECT_EQ(States("blend-out.pdf", "BM"), expected);
    // Renderers take the first mode of a list they know: the pixels stay.
    for (const char* file : {"blend.pdf", "blend-out.pdf"})
        ASSERT_EQ(shellcommand::RunCommand("pdftoppm -r 36 '" + Fixture(file) + "' '" +
                                           Fixture(file) + "-page' 2>&1"),
                  0);
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const std::string before = slurp(Fixture("blend.pdf") + "-page-1.ppm");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(before, slurp(Fixture("blend-out.pdf") + "-page-1.ppm"));
}

// The check's findings on the pages of mismatch.pdf (see make_press_fixes_fixtures.py) with
// their colour spaces and blending spaces, sorted.
TEST_F(PressParameterFixesTest, ColourSpacesAreComparedWithTheInnermostBlendingSpace) {
    GODocument document(pikepdffixtures::PathOf(Fixture("mismatch.pdf")));
    GOVCheckColorSpaceMismatch check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    auto* entry = runlistfixture::EntryOf<GOVCheckColorSpaceMismatch>(entries);
    ASSERT_NE(entry, nullptr);
    GrRecordConfiguration* configuration = entry->GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 473841);
    // Page 1: the RGB stroke of a CMYK-filled square under the CMYK page group, the CMYK fill
    // in the RGB form group, the RGB fill after the form. Page 2 has no group. Page 3: the RGB
    // fill and the gray image under the ICCBased group.
    EXPECT_EQ(PageInstances(document, configuration), (std::vector<int>{3, 0, 2}));
    // A page's record holds each value once.
    const auto names = [&](const char* key) {
        std::vector<std::string> found;
        for (const GrValueRef& value : Values(document, configuration, key)) {
            const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get());
            EXPECT_NE(bytes, nullptr);
            if (bytes)
                found.push_back(bytes->GetBytes().CStr());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names("ColorSpace"),
              (std::vector<std::string>{"DeviceCMYK", "DeviceGray", "DeviceRGB", "DeviceRGB"}));
    EXPECT_EQ(names("BlendSpace"),
              (std::vector<std::string>{"DeviceCMYK", "DeviceRGB", "ICCBased"}));
    // Every page and form left again.
    EXPECT_EQ(entry->GetBlendSpaceDepth(), 0);
}

// What the select picks of nonsolid.pdf (see make_press_fixes_fixtures.py), marked by a halftone
// origin the fix behind it gives them.
TEST_F(PressParameterFixesTest, TintsProcessFreeColoursImagesAndShadingsAreNotSolid) {
    const GOVSelectNonSolidColors select;
    EXPECT_EQ(RunFix(GOVChangeHalftoneOrigin(3, 4, 2), "nonsolid.pdf", "nonsolid-out.pdf", nullptr,
                     nullptr, &select),
              std::vector<int>{7});
    const std::vector<bool> picked = {
        false, true,  false, // CMYK 0 1 0 0, 0 0.5 0 0, 0 0.99999 0 0
        false, true,         // Separation 1.0, 0.3
        true,                // RGB
        false,               // Indexed entry 0 0 0 1
        false,               // only stroked, solid
        true,                // 0.5 gray
        true,  false, true,  // image; masks in solid black and in gray
        true,                // shading
    };
    const Lines lines = States("nonsolid-out.pdf");
    ASSERT_EQ(lines.size(), picked.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Hto(lines[i]), picked[i] ? "3,4" : "-") << lines[i];
}

// What the select picks of colorants.pdf (see make_press_fixes_fixtures.py), marked by a
// halftone origin the fix behind it gives them, and the colorants each page records.
TEST_F(PressParameterFixesTest, ProcessColorantsAreSelectedByTheColorantsChosen) {
    struct Case {
        bool chosen[4];
        std::vector<bool> picked;
    };
    // CMYK, Separation Black, DeviceN Cyan Black, Separation Cyan, gray, ICC RGB, Indexed CMYK.
    const Case cases[] = {
        {{false, false, false, true}, {true, true, true, false, false, false, true}},
        {{true, false, false, false}, {true, false, true, true, false, false, true}},
        {{false, true, true, false}, {true, false, false, false, false, false, true}},
        {{true, true, true, true}, {true, true, true, true, false, false, true}},
    };
    const char* const names[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.chosen[0] << c.chosen[1] << c.chosen[2] << c.chosen[3]);
        GODocument document(pikepdffixtures::PathOf(Fixture("colorants.pdf")));
        const GOVSelectProcessColorant select(c.chosen[0], c.chosen[1], c.chosen[2], c.chosen[3]);
        GOVChangeHalftoneOrigin mark(3, 4, 2);
        mark.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select, &mark}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Both pages record the chosen colorants, whether or not anything on them is selected.
        for (const GSharedObject<GOPage>& page : pages)
            for (int32_t i = 0; i < 4; ++i)
                EXPECT_EQ(page->GetColorantProgram().Evaluate(GBuffer(names[i])), c.chosen[i])
                    << names[i];
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture("colorants-out.pdf")));
        document.Save(nullptr);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand(
                      "qpdf --check '" + Fixture("colorants-out.pdf") + "' 2>&1", &check),
                  0)
            << check;
        const Lines lines = States("colorants-out.pdf");
        ASSERT_EQ(lines.size(), c.picked.size() + 1);
        for (size_t i = 0; i < c.picked.size(); ++i)
            EXPECT_EQ(Hto(lines[i]), c.picked[i] ? "3,4" : "-") << lines[i];
        EXPECT_EQ(Hto(lines.back()), "-");
    }
}

TEST(PressParameterSettingsTest, TheProcessColorantSelectWantsOneColorant) {
    GString why;
    EXPECT_TRUE(GOVSelectProcessColorant().Validate(why));
    EXPECT_TRUE(GOVSelectProcessColorant(false, false, false, true).Validate(why));
    EXPECT_FALSE(GOVSelectProcessColorant(false, false, false, false).Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: At least 1 process colorant must be selected");
    // Records of version 1 carry the four flags as tags 1 to 4; others choose all four.
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectProcessColorant(false, true, false, true).WriteSettings(record);
        GOVSelectProcessColorant read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_FALSE(read.IsChosen(GOVSelectProcessColorant::kCyan));
        EXPECT_TRUE(read.IsChosen(GOVSelectProcessColorant::kMagenta));
        EXPECT_FALSE(read.IsChosen(GOVSelectProcessColorant::kYellow));
        EXPECT_TRUE(read.IsChosen(GOVSelectProcessColorant::kBlack));
        const bool* cyan = GetValueAs<bool>(read.GetSetting(GBuffer("Cyan")).Get());
        ASSERT_NE(cyan, nullptr);
        EXPECT_FALSE(*cyan);
        GTable<int32_t> versions;
        versions.Append(2);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.IsChosen(GOVSelectProcessColorant::kCyan));
        EXPECT_TRUE(read.IsChosen(GOVSelectProcessColorant::kYellow));
    }
    doc.Close();
}

// The transparency entries of transp.pdf's painting operators and annotation after the fix
// (see make_press_fixes_fixtures.py), with an absent ca, BM and TK read as their defaults 1,
// Normal and true, and Tj and TJ as "text"; pattern=N:ca names the fill colour's shading
// pattern by object number and its ca. The writer keeps five decimals: 0.500001 reads 0.5.
Lines TransparencyStates(const Lines& lines) {
    Lines out;
    for (std::string line : lines) {
        const size_t plain = line.find(" HTO=- UseBlackPtComp=- OPM=0 overprint=false");
        if (plain != std::string::npos)
            line.erase(plain, std::string(" HTO=- UseBlackPtComp=- OPM=0 overprint=false").size());
        for (const auto& [from, to] :
             {std::make_pair(std::string(" ca=- "), std::string(" ca=1 ")),
              std::make_pair(std::string(" TK=- "), std::string(" TK=true ")),
              std::make_pair(std::string(" Tj "), std::string(" text ")),
              std::make_pair(std::string(" TJ "), std::string(" text ")),
              std::make_pair(std::string(" BM=- "), std::string(" BM=Normal "))}) {
            const size_t at = line.find(from);
            if (at != std::string::npos)
                line.replace(at, from.size(), to);
        }
        out.push_back(line);
    }
    return out;
}

TEST_F(PressParameterFixesTest, TransparencyParametersAreSetWhereTheyDiffer) {
    using T = GOVChangeTransparency;
    const GTable<GBuffer> multiply{GBuffer("Multiply")};
    const GTable<GBuffer> none;
    struct Case {
        const char* name;
        T fix;
        int instances;
        Lines expected;
    };
    const Case cases[] = {
        // Both alphas 1: the fills under ca 0.5 and 0.500001, the pattern's copy for the square
        // and the text that share it, the square inside the form, the annotation.
        {"defaults",
         T(),
         6,
         {"1 - f ca=1 BM=Normal TK=true pattern=-", "1 - f ca=1 BM=Normal TK=true pattern=-",
          "1 - f ca=1 BM=Multiply,Screen TK=true pattern=-",
          "1 - f ca=1 BM=Multiply TK=true pattern=-", "1 - text ca=1 BM=Normal TK=true pattern=-",
          "1 - text ca=1 BM=Normal TK=false pattern=-", "1 - f ca=1 BM=Normal TK=true pattern=1",
          "1 - text ca=1 BM=Normal TK=true pattern=1", "1 - f ca=1 BM=Normal TK=true pattern=-",
          "1 form f ca=1 BM=Normal TK=true pattern=-", "1 annot CA=- ca=-"}},
        // Fill alpha 0.5: 0.500001 is within the tolerance; the annotation's fill opacity falls
        // back to its CA 0.4 and is set.
        {"half",
         T(0.5, -1, nullptr, T::kLeave, T::kLeave),
         8,
         {"1 - f ca=0.5 BM=Normal TK=true pattern=-", "1 - f ca=0.5 BM=Normal TK=true pattern=-",
          "1 - f ca=0.5 BM=Multiply,Screen TK=true pattern=-",
          "1 - f ca=0.5 BM=Multiply TK=true pattern=-",
          "1 - text ca=0.5 BM=Normal TK=true pattern=-",
          "1 - text ca=0.5 BM=Normal TK=false pattern=-",
          "1 - f ca=0.5 BM=Normal TK=true pattern=0.5",
          "1 - text ca=0.5 BM=Normal TK=true pattern=0.5",
          "1 - f ca=0.5 BM=Normal TK=true pattern=-", "1 form f ca=0.5 BM=Normal TK=true pattern=-",
          "1 annot CA=0.4 ca=0.5"}},
        {"multiply",
         T(-1, -1, &multiply, T::kLeave, T::kLeave),
         9,
         {"1 - f ca=0.5 BM=Multiply TK=true pattern=-",
          "1 - f ca=0.5 BM=Multiply TK=true pattern=-", "1 - f ca=1 BM=Multiply TK=true pattern=-",
          "1 - f ca=1 BM=Multiply TK=true pattern=-", "1 - text ca=1 BM=Multiply TK=true pattern=-",
          "1 - text ca=1 BM=Multiply TK=false pattern=-",
          "1 - f ca=1 BM=Multiply TK=true pattern=0.3",
          "1 - text ca=1 BM=Multiply TK=true pattern=0.3",
          "1 - f ca=1 BM=Multiply TK=true pattern=-",
          "1 form f ca=0.5 BM=Multiply TK=true pattern=-", "1 annot CA=0.4 ca=-"}},
        // An empty list stands for Normal.
        {"normal",
         T(-1, -1, &none, T::kLeave, T::kLeave),
         2,
         {"1 - f ca=0.5 BM=Normal TK=true pattern=-", "1 - f ca=0.5 BM=Normal TK=true pattern=-",
          "1 - f ca=1 BM=Normal TK=true pattern=-", "1 - f ca=1 BM=Normal TK=true pattern=-",
          "1 - text ca=1 BM=Normal TK=true pattern=-", "1 - text ca=1 BM=Normal TK=false pattern=-",
          "1 - f ca=1 BM=Normal TK=true pattern=0.3", "1 - text ca=1 BM=Normal TK=true pattern=0.3",
          "1 - f ca=1 BM=Normal TK=true pattern=-", "1 form f ca=0.5 BM=Normal TK=true pattern=-",
          "1 annot CA=0.4 ca=-"}},
        // Knockout off reaches the two texts that knock out; paths have none.
        {"knockout off",
         T(-1, -1, nullptr, T::kLeave, T::kSetOff),
         2,
         {"1 - f ca=0.5 BM=Normal TK=true pattern=-", "1 - f ca=0.5 BM=Normal TK=true pattern=-",
          "1 - f ca=1 BM=Multiply,Screen TK=true pattern=-",
          "1 - f ca=1 BM=Multiply TK=true pattern=-", "1 - text ca=1 BM=Normal TK=false pattern=-",
          "1 - text ca=1 BM=Normal TK=false pattern=-", "1 - f ca=1 BM=Normal TK=true pattern=0.3",
          "1 - text ca=1 BM=Normal TK=false pattern=0.3", "1 - f ca=1 BM=Normal TK=true pattern=-",
          "1 form f ca=0.5 BM=Normal TK=true pattern=-", "1 annot CA=0.4 ca=-"}},
    };
    const auto patternOf = [](const std::string& line) {
        const size_t at = line.find("pattern=");
        return line.substr(at + 8, line.find(':', at) - at - 8);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunFix(c.fix, "transp.pdf", "transp-out.pdf"), std::vector<int>{c.instances});
        Lines lines = TransparencyStates(States("transp-out.pdf", "ca BM TK pattern annots"));
        ASSERT_EQ(lines.size(), c.expected.size());
        // The square and the text share one pattern, the original or its one copy.
        EXPECT_EQ(patternOf(lines[6]), patternOf(lines[7]));
        EXPECT_NE(patternOf(lines[6]), patternOf(lines[8]));
        for (std::string& line : lines) {
            const size_t at = line.find("pattern=");
            const size_t colon = line.find(':', at);
            if (at != std::string::npos && colon != std::string::npos)
                line.erase(at + 8, colon - at - 7);
        }
        EXPECT_EQ(lines, c.expected);
    }
}

// The pixels of two renderings of one-page files at 72 dpi that differ in any channel, as a
// fraction; -1 when either does not render or the sizes differ.
double DifferingPixels(const std::string& first, const std::string& second) {
    std::vector<std::string> images;
    for (const std::string& file : {first, second}) {
        if (shellcommand::RunCommand("pdftoppm -r 72 -singlefile '" + file + "' '" + file +
                                     "-render' 2>&1") != 0)
            return -1;
        std::ifstream in(file + "-render.ppm", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        images.push_back(bytes.str());
    }
    if (images[0].empty() || images[0].size() != images[1].size())
        return -1;
    // A binary PPM: the header ends after the third line (magic, size, maximum).
    size_t start = 0;
    for (int line = 0; line < 3; ++line)
        start = images[0].find('\n', start) + 1;
    const size_t pixels = (images[0].size() - start) / 3;
    size_t differing = 0;
    for (size_t i = 0; i < pixels; ++i)
        if (images[0].compare(start + 3 * i, 3, images[1], start + 3 * i, 3) != 0)
            ++differing;
    return pixels ? double(differing) / double(pixels) : -1;
}

TEST_F(PressParameterFixesTest, OpaqueAlphasRenderLikeAPageWithoutThem) {
    QZV_NEED_TOOLS("pdftoppm");
    EXPECT_EQ(RunFix(GOVChangeTransparency(), "opaque.pdf", "opaque-out.pdf"), std::vector<int>{2});
    EXPECT_GT(DifferingPixels(Fixture("opaque.pdf"), Fixture("opaque-expected.pdf")), 0.01);
    const double differing =
        DifferingPixels(Fixture("opaque-out.pdf"), Fixture("opaque-expected.pdf"));
    EXPECT_GE(differing, 0.0);
    EXPECT_LE(differing, 0.01);
    // A second run finds nothing left to change.
    EXPECT_EQ(RunFix(GOVChangeTransparency(), "opaque-out.pdf", "opaque-again.pdf"),
              std::vector<int>{0});
}

// What the black-and-white select picks of bw.pdf (see make_press_fixes_fixtures.py), marked
// by a halftone origin the fix behind it gives them.
TEST_F(PressParameterFixesTest, AchromaticObjectsAreSelectedByChromaInLab) {
    using B = GOVSelectBlackAndWhiteObjects;
    struct Case {
        double tolerance;
        B::tMethod method;
        std::vector<bool> picked;
    };
    // RGB gray, gray, red, gray fill with red stroke, gray shading, red-blue shading, gray
    // image with one red pixel, gray-step image.
    const Case cases[] = {
        {0.03, B::kColoredAreas, {true, true, false, false, true, false, false, true}},
        // The one red pixel is averaged away over 40000.
        {0.03, B::kImageAverage, {true, true, false, false, true, false, true, true}},
        // A tolerance of 100 percent makes every convertible colour neutral.
        {1.0, B::kColoredAreas, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tolerance << " " << int(c.method));
        const B select(c.tolerance, c.method);
        int expected = 0;
        for (bool picked : c.picked)
            expected += picked ? 1 : 0;
        EXPECT_EQ(RunFix(GOVChangeHalftoneOrigin(3, 4, 2), "bw.pdf", "bw-out.pdf", nullptr, nullptr,
                         &select),
                  std::vector<int>{expected});
        const Lines lines = States("bw-out.pdf");
        ASSERT_EQ(lines.size(), c.picked.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(Hto(lines[i]), c.picked[i] ? "3,4" : "-") << lines[i];
    }
}

// A select is made for every run; the Lab space it measures in is the scratch document's, so
// run after run leaves the factory holding what it held after the first.
TEST_F(PressParameterFixesTest, RunsOfNewBlackAndWhiteSelectsLeaveNothingBehind) {
    using B = GOVSelectBlackAndWhiteObjects;
    int32_t afterFirst = -1;
    for (int32_t run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        {
            const B select(0.03, B::kColoredAreas);
            EXPECT_EQ(RunFix(GOVChangeHalftoneOrigin(3, 4, 2), "bw.pdf", "bw-out.pdf", nullptr,
                             nullptr, &select),
                      std::vector<int>{4});
        }
        const int32_t count = GOObjectFactory::Instance()->GetResourceCount();
        if (run == 0)
            afterFirst = count;
        else
            EXPECT_EQ(count, afterFirst);
    }
}

// One painted colour of bwlab.pdf (bwlab.txt): an 8-bit RGB value and the pixels it covers.
struct LabPixel {
    std::string rgb;
    int count;
    double squareChroma;
};

// The pixels of each painting operator of bwlab.pdf with their squared chroma a*a + b*b in
// transicc's Lab, through the profile the colour settings convert DeviceRGB with. transicc's Lab
// is over D50; for these near-grays the relative transform gives the chroma of a Lab over white
// 0.95 1 1.089 within 0.005.
std::vector<std::vector<LabPixel>> TransiccChroma(const std::string& listing) {
    std::vector<std::vector<LabPixel>> painted;
    std::ifstream in(listing);
    std::string input;
    for (std::string line; std::getline(in, line);) {
        painted.emplace_back();
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const size_t star = word.find('*');
            std::string rgb = word.substr(0, star);
            std::replace(rgb.begin(), rgb.end(), ',', ' ');
            painted.back().push_back({rgb, std::stoi(word.substr(star + 1)), 0.0});
            input += rgb + "\n";
        }
    }
    const std::string profile = QZV_SOURCE_DIR "/Resources/ICC/AdobeRGB1998.icc";
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand("printf '" + input + "' | transicc -n -t0 -i '" + profile +
                                           "' -o '*Lab' 2>/dev/null",
                                       &out),
              0)
        << out;
    std::istringstream lab(out);
    for (std::vector<LabPixel>& pixels : painted) {
        for (LabPixel& pixel : pixels) {
            double l = 0, a = 0, b = 0;
            EXPECT_TRUE(lab >> l >> a >> b) << pixel.rgb;
            pixel.squareChroma = a * a + b * b;
        }
    }
    return painted;
}

// The tolerance rule applied to transicc's chroma: a pixel counts when its squared chroma is
// above (100 T) squared; a fill's measure is its own count, an image's the sum over the pixels
// that count divided by all pixels (image average) or by those pixels (coloured areas); the
// measure times 1/128 squared (coloured areas) or over 983.04 (image average) passes when its
// root is at most T.
bool NeutralByLab(const std::vector<LabPixel>& pixels, double tolerance,
                  GOVSelectBlackAndWhiteObjects::tMethod method, bool image) {
    const double limit = 100.0 * tolerance;
    double sum = 0;
    int all = 0;
    int counted = 0;
    for (const LabPixel& pixel : pixels) {
        all += pixel.count;
        if (tolerance != 1.0 && pixel.squareChroma > limit * limit) {
            sum += pixel.squareChroma * (image ? pixel.count : 1);
            counted += pixel.count;
        }
    }
    double measure = sum;
    if (image)
        measure = method == GOVSelectBlackAndWhiteObjects::kImageAverage
                      ? sum / all
                      : (counted > 0 ? sum / counted : 0.0);
    const double scaled = method == GOVSelectBlackAndWhiteObjects::kColoredAreas
                              ? measure / (128.0 * 128.0)
                              : measure / 983.04;
    return std::sqrt(scaled) <= tolerance;
}

// Near-gray fills whose transicc chroma lies between the limits of the tolerances and methods
// (0, 2.4, 3.7, 4.8, 6.2, 10, 16), a sepia image and an image of a photograph turned gray:
// the select picks what transicc's Lab says is neutral.
TEST_F(PressParameterFixesTest, BlackAndWhiteDecisionsFollowTransiccLab) {
    QZV_NEED_TOOLS("transicc");
    using B = GOVSelectBlackAndWhiteObjects;
    const std::vector<std::vector<LabPixel>> painted = TransiccChroma(Fixture("bwlab.txt"));
    ASSERT_EQ(painted.size(), 9u);
    const Lines before = States("bwlab.pdf");
    ASSERT_EQ(before.size(), painted.size());
    struct Case {
        double tolerance;
        B::tMethod method;
    };
    const Case cases[] = {{0.03, B::kColoredAreas},
                          {0.03, B::kImageAverage},
                          {0.05, B::kColoredAreas},
                          {0.05, B::kImageAverage}};
    std::vector<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tolerance << " " << int(c.method));
        std::string expected;
        for (size_t i = 0; i < painted.size(); ++i) {
            const bool image = before[i].find(" Do ") != std::string::npos;
            expected += NeutralByLab(painted[i], c.tolerance, c.method, image) ? '1' : '0';
        }
        // The sepia image is coloured and the grayed photograph neutral whatever the case.
        EXPECT_EQ(expected.substr(7), "01");
        seen.push_back(expected);
        const B select(c.tolerance, c.method);
        RunFix(GOVChangeHalftoneOrigin(3, 4, 2), "bwlab.pdf", "bwlab-out.pdf", nullptr, nullptr,
               &select);
        const Lines lines = States("bwlab-out.pdf");
        ASSERT_EQ(lines.size(), painted.size());
        std::string picked;
        for (const std::string& line : lines)
            picked += Hto(line) == "3,4" ? '1' : '0';
        EXPECT_EQ(picked, expected);
    }
    // Each case draws its line between other fills.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 4);
}

TEST(PressParameterSettingsTest, TheBlackAndWhiteToleranceIsAPercentageKeptAsAFraction) {
    using B = GOVSelectBlackAndWhiteObjects;
    B select;
    EXPECT_EQ(select.GetTolerance(), 0.03);
    EXPECT_EQ(select.GetMethod(), B::kColoredAreas);
    const double* published = GetValueAs<double>(select.GetSetting(GBuffer("Tolerance")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 3.0);
    select.SetSetting(GBuffer("Tolerance"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
    // A long is no method.
    select.SetSetting(GBuffer("Method"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    select.LoadSettings();
    EXPECT_DOUBLE_EQ(select.GetTolerance(), 0.05);
    EXPECT_EQ(select.GetMethod(), B::kColoredAreas);
    select.SetSetting(GBuffer("Method"), GSharedObject<GValueImp>(
                                             new GConcreteValueImp<B::tMethod>(B::kImageAverage)));
    select.LoadSettings();
    EXPECT_EQ(select.GetMethod(), B::kImageAverage);
    // The tolerance test: chroma 3.5 passes with coloured areas only, 2.9 counts as none.
    const B areas(0.03, B::kColoredAreas);
    const B average(0.03, B::kImageAverage);
    EXPECT_TRUE(areas.IsWithinTolerance(3.5 * 3.5));
    EXPECT_FALSE(average.IsWithinTolerance(3.5 * 3.5));
    EXPECT_TRUE(areas.IsWithinTolerance(128 * 0.03 * 128 * 0.03));
    EXPECT_FALSE(areas.IsWithinTolerance(3.9 * 3.9 * 1.1));
    // Records hold the fraction; absent tags read as 0.
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        B(0.07, B::kImageAverage).WriteSettings(record);
        double stored = 0;
        EXPECT_TRUE(record.ReadDouble(B::kToleranceTag, stored));
        EXPECT_DOUBLE_EQ(stored, 0.07);
        B read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_DOUBLE_EQ(read.GetTolerance(), 0.07);
        EXPECT_EQ(read.GetMethod(), B::kImageAverage);
        const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        ASSERT_TRUE(read.ReadSettings(empty));
        EXPECT_EQ(read.GetTolerance(), 0.0);
        EXPECT_EQ(read.GetMethod(), B::kImageAverage);
    }
    doc.Close();
}

// The group dictionaries of group.pdf after the fix, as qpdf reads them (group_dicts.py): page 1
// without group placing the group form (width 50: DeviceRGB, isolated, not knockout) and the
// plain form (width 60); page 2 a DeviceCMYK group without I.
struct GroupCase {
    const char* name;
    int32_t group;
    int32_t knockout;
    int32_t isolated;
    bool changeSpace;
    const char* space;
    // Instances of each report, summed over the pages, in the order of the reports.
    std::vector<int> reports;
    std::vector<int32_t> states;
    Lines dicts;
};

TEST_F(PressParameterFixesTest, GroupsAreMadeRemovedAndSwitchedAsEachModeSays) {
    using G = GOVChangeTransparencyGroup;
    const int32_t on = 4301147;
    const int32_t off = 4301148;
    const GroupCase cases[] = {
        {"make groups",
         G::kOn,
         G::kLeave,
         G::kLeave,
         false,
         nullptr,
         {1, 0, 0, 0, 0, 1, 0},
         {},
         {"page 1 Transparency,-,-,-", "form 50 Transparency,DeviceRGB,true,false",
          "form 60 Transparency,-,-,-", "page 2 Transparency,DeviceCMYK,-,-"}},
        // Knockout is not applied to a group that was just removed.
        {"remove groups",
         G::kOff,
         G::kOn,
         G::kLeave,
         false,
         nullptr,
         {0, 1, 0, 0, 0, 0, 1},
         {},
         {"page 1 none", "form 50 none", "form 60 none", "page 2 none"}},
        {"knockout on",
         G::kLeave,
         G::kOn,
         G::kLeave,
         false,
         nullptr,
         {0, 0, 2, 0, 0, 0, 0},
         {on},
         {"page 1 none", "form 50 Transparency,DeviceRGB,true,true", "form 60 none",
          "page 2 Transparency,DeviceCMYK,-,true"}},
        // A page group without I counts as isolated. Groups no longer isolated lose their CS and
        // are given none, since they are not isolated.
        {"isolated off",
         G::kLeave,
         G::kLeave,
         G::kOff,
         true,
         nullptr,
         {0, 0, 0, 2, 0, 0, 0},
         {off},
         {"page 1 none", "form 50 Transparency,-,false,false", "form 60 none",
          "page 2 Transparency,-,false,-"}},
        {"no space",
         G::kLeave,
         G::kLeave,
         G::kLeave,
         true,
         nullptr,
         {0, 0, 0, 0, 2, 0, 0},
         {},
         {"page 1 none", "form 50 Transparency,-,true,false", "form 60 none",
          "page 2 Transparency,-,-,-"}},
        // The page's space is the one chosen already.
        {"CMYK space",
         G::kLeave,
         G::kLeave,
         G::kLeave,
         true,
         "DeviceCMYK",
         {0, 0, 0, 0, 1, 0, 0},
         {},
         {"page 1 none", "form 50 Transparency,DeviceCMYK,true,false", "form 60 none",
          "page 2 Transparency,DeviceCMYK,-,-"}},
        {"knockout without group",
         G::kLeave,
         G::kLeave,
         G::kLeave,
         false,
         nullptr,
         {0, 0, 0, 0, 0, 0, 0},
         {},
         {"page 1 none", "form 50 Transparency,DeviceRGB,true,false", "form 60 none",
          "page 2 Transparency,DeviceCMYK,-,-"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> reports;
        std::vector<int32_t> states;
        {
            GODocument document(pikepdffixtures::PathOf(Fixture("group.pdf")));
            G action(c.group, c.knockout, c.isolated);
            if (c.changeSpace) {
                GOColorSpaceResource* space = nullptr;
                if (c.space)
                    space = GOObjectFactory::Instance()->GetColorSpaceResource(
                        GAName(GetSharedScratchDoc(), GBuffer(c.space), GAObjectImp::kCreateDirect),
                        false);
                action.SetBlendingColorSpace(space);
            }
            action.SetSeverity(GrDefaultLogging::kWarning);
            runlistfixture::Entries entries;
            runlistfixture::Expand({&action}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            auto* entry = runlistfixture::EntryOf<G>(entries);
            ASSERT_NE(entry, nullptr);
            for (int32_t i = 0; i < G::kReportCount; ++i) {
                GrRecordConfiguration* configuration = entry->GetReportConfiguration(i);
                ASSERT_NE(configuration, nullptr);
                int sum = 0;
                for (int count : PageInstances(document, configuration))
                    sum += count;
                reports.push_back(sum);
                for (const char* key : {"Knockout", "Isolated"})
                    for (const GrValueRef& value : Values(document, configuration, key))
                        if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                            states.push_back(id->GetID());
            }
            document.SetSavePath(pikepdffixtures::PathOf(Fixture("group-out.pdf")));
            document.Save(nullptr);
        }
        EXPECT_EQ(reports, c.reports);
        // Each page's record holds a state once.
        EXPECT_EQ(std::vector<int32_t>(states.begin(), std::unique(states.begin(), states.end())),
                  c.states);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture("group-out.pdf") + "' 2>&1",
                                           &check),
                  0)
            << check;
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/ink/group_dicts.py '" +
                                               Fixture("group-out.pdf") + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream stream(out);
        Lines dicts;
        for (std::string line; std::getline(stream, line);)
            dicts.push_back(line);
        EXPECT_EQ(dicts, c.dicts);
    }
}

class PressParameterRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeInMemoryDocument()); }
    void TearDown() override { mDoc.Close(); }
    GOTaggedRecord NewRecord() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }
    GADoc mDoc;
};

TEST_F(PressParameterRecordsTest, RecordsCarryTheSettingsUnderTheirTags) {
    {
        const GOTaggedRecord record = NewRecord();
        GOVChangeHalftoneOrigin(2.5, -4, 1).WriteSettings(record);
        double x = 0;
        double y = 0;
        int32_t system = 0;
        EXPECT_TRUE(record.ReadDoublePair(1, x, y));
        EXPECT_TRUE(record.ReadLong(2, system));
        EXPECT_EQ(x, 2.5);
        EXPECT_EQ(y, -4);
        EXPECT_EQ(system, 1);
        GOVChangeHalftoneOrigin read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetX(), 2.5);
        EXPECT_EQ(read.GetY(), -4);
        EXPECT_EQ(read.GetCoordinateSystem(), 1);
        // Reading resets the working origin to the point read.
        EXPECT_EQ(read.GetWorkingX(), 2.5);
        EXPECT_EQ(read.GetWorkingY(), -4);
        // The settings follow the record.
        const double* published = GetValueAs<double>(read.GetSetting(GBuffer("HTOX")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(*published, 2.5);
    }
    for (int32_t state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        const GOTaggedRecord record = NewRecord();
        GOVChangeBlackPointCompensation(state).WriteSettings(record);
        GOVChangeOPM(state).WriteSettings(record);
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(1, stored));
        EXPECT_EQ(stored, state);
        GOVChangeBlackPointCompensation bpc;
        ASSERT_TRUE(bpc.ReadSettings(record));
        EXPECT_EQ(bpc.GetState(), state);
        GOVChangeOPM opm(7);
        ASSERT_TRUE(opm.ReadSettings(record));
        EXPECT_EQ(opm.GetState(), state);
    }
    {
        const GOTaggedRecord record = NewRecord();
        GOVSelectBlackPointCompensation(false, kTriStateNo).WriteSettings(record);
        bool any = true;
        int32_t use = -1;
        EXPECT_TRUE(record.ReadBool(1, any));
        EXPECT_TRUE(record.ReadLong(2, use));
        EXPECT_FALSE(any);
        EXPECT_EQ(use, 0);
        GOVSelectBlackPointCompensation read;
        EXPECT_TRUE(read.GetAny());
        EXPECT_EQ(read.GetUse(), kTriStateAsk);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_FALSE(read.GetAny());
        EXPECT_EQ(read.GetUse(), kTriStateNo);
        const bool* published =
            GetValueAs<bool>(read.GetSetting(GBuffer("AnyBlackPointCompensation")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_FALSE(*published);
    }
    {
        GOVChangeTransparencyGroup written(GOVChangeTransparencyGroup::kOn,
                                           GOVChangeTransparencyGroup::kOff,
                                           GOVChangeTransparencyGroup::kLeave);
        written.SetBlendingColorSpace(GOObjectFactory::Instance()->GetColorSpaceResource(
            GAName(GetSharedScratchDoc(), GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect),
            false));
        const GOTaggedRecord record = NewRecord();
        written.WriteSettings(record);
        GOVChangeTransparencyGroup read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetGroupMode(), GOVChangeTransparencyGroup::kOn);
        EXPECT_EQ(read.GetKnockoutMode(), GOVChangeTransparencyGroup::kOff);
        EXPECT_EQ(read.GetIsolatedMode(), GOVChangeTransparencyGroup::kLeave);
        EXPECT_TRUE(read.GetChangeBlendingColorSpace());
        ASSERT_NE(read.GetBlendingColorSpace(), nullptr);
        EXPECT_EQ(read.GetBlendingColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        // The keyed settings follow: knockout changed and off.
        const bool* change =
            GetValueAs<bool>(read.GetSetting(GBuffer("ChangeKnockoutGroup")).Get());
        const bool* knockout = GetValueAs<bool>(read.GetSetting(GBuffer("KnockoutGroup")).Get());
        ASSERT_TRUE(change && knockout);
        EXPECT_TRUE(*change);
        EXPECT_FALSE(*knockout);
        // A mode outside the three reads as leave; a record of another version leaves the
        // defaults.
        record.WriteLong(GOVChangeTransparencyGroup::kKnockoutTag, 7);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetKnockoutMode(), GOVChangeTransparencyGroup::kLeave);
        EXPECT_EQ(read.GetGroupMode(), GOVChangeTransparencyGroup::kOn);
        GTable<int32_t> versions;
        versions.Append(2);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetGroupMode(), GOVChangeTransparencyGroup::kLeave);
        EXPECT_FALSE(read.GetChangeBlendingColorSpace());
        EXPECT_EQ(read.GetBlendingColorSpace(), nullptr);
    }
    // Records without their tags leave the members as they were.
    const GOTaggedRecord empty = NewRecord();
    GOVChangeHalftoneOrigin origin(1, 2, 1);
    ASSERT_TRUE(origin.ReadSettings(empty));
    EXPECT_EQ(origin.GetX(), 1);
    EXPECT_EQ(origin.GetCoordinateSystem(), 1);
    GOVChangeBlackPointCompensation bpc(kTriStateYes);
    ASSERT_TRUE(bpc.ReadSettings(empty));
    EXPECT_EQ(bpc.GetState(), kTriStateYes);
}

TEST(PressParameterSettingsTest, SettingsLoadOnlyByTheirValueKind) {
    GOVChangeHalftoneOrigin origin;
    origin.SetSetting(GBuffer("HTOX"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    origin.SetSetting(GBuffer("HTOY"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)));
    origin.SetSetting(GBuffer("CoordinateSystem"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    origin.LoadSettings();
    EXPECT_EQ(origin.GetX(), 3);
    EXPECT_EQ(origin.GetY(), 0);
    EXPECT_EQ(origin.GetCoordinateSystem(), 1);
    EXPECT_EQ(origin.GetWorkingX(), 3);

    GOVChangeBlackPointCompensation bpc;
    EXPECT_EQ(bpc.GetState(), kTriStateAsk);
    // A long is no tri-state.
    bpc.SetSetting(GBuffer("UseBlackPointCompensation"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    bpc.LoadSettings();
    EXPECT_EQ(bpc.GetState(), kTriStateAsk);
    bpc.SetSetting(GBuffer("UseBlackPointCompensation"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(kTriStateNo)));
    bpc.LoadSettings();
    EXPECT_EQ(bpc.GetState(), kTriStateNo);

    // The group modes load from their change and on flags; a long counts as false.
    GOVChangeTransparencyGroup group;
    const auto setBool = [&group](const char* key, bool value) {
        group.SetSetting(GBuffer(key),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
    };
    setBool("ChangeMakeTransparencyGroup", true);
    setBool("MakeTransparencyGroup", false);
    setBool("ChangeKnockoutGroup", false);
    setBool("KnockoutGroup", true);
    group.SetSetting(GBuffer("ChangeIsolatedGroup"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    setBool("IsolatedGroup", true);
    group.LoadSettings();
    EXPECT_EQ(group.GetGroupMode(), GOVChangeTransparencyGroup::kOff);
    EXPECT_EQ(group.GetKnockoutMode(), GOVChangeTransparencyGroup::kLeave);
    EXPECT_EQ(group.GetIsolatedMode(), GOVChangeTransparencyGroup::kLeave);

    GOVChangeOPM opm;
    opm.SetSetting(GBuffer("State"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    opm.LoadSettings();
    EXPECT_EQ(opm.GetState(), 1);
    GString description;
    opm.GetDescription(description);
    EXPECT_EQ(Utf8(description), "Change overprint mode to OPM 1");
    // A clone starts from the settings, without the working state of a run.
    std::unique_ptr<GOVisitorBase> clone(origin.Clone());
    auto* copy = dynamic_cast<GOVChangeHalftoneOrigin*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetX(), 3);
    EXPECT_EQ(copy->GetCoordinateSystem(), 1);
}

TEST(PressParameterSettingsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    const struct {
        int32_t id;
        const char* name;
    } kRows[] = {{4949, "Change halftone origin"},
                 {4972, "Set black point compensation"},
                 {3232, "Change overprint mode"},
                 {10000, "Unknown action"},
                 {4954, "Select black point compensation"},
                 {4935, "Remove alternative blend modes"},
                 {4765, "Check if the color spaces used match the blending color spaces"},
                 {4861, "Change transparency group settings"},
                 {4304, "Select non-solid colors"},
                 {4912, "Select process colorant"},
                 {3124, "Change transparency"},
                 {4879, "Select black and white objects"},
                 {4833, "Fix missing DeviceN colorants"},
                 {4846, "Select spot colors from Tolva Normalized PDF XMP"},
                 {4722, "Convert indexed color space to base color space"},
                 {4791, "Convert color to shading color space"},
                 {4792, "Convert shading color space to solid color"},
    };
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(r.id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(r.id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), r.id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        if (row->kind == GOVisitorBase::kChange) {
            EXPECT_EQ(visitor->ModificationFlags(), int32_t(GOVisitorBase::kModifiesPageContents));
        }
        ASSERT_NE(row->flags, kGOVVisitorIdOpen);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        ASSERT_NE(row->subKind, kGOVVisitorIdOpen);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        ASSERT_NE(row->nameMessage, kGOVVisitorIdOpen);
        GString expected;
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        GString name;
        visitor->GetName(name);
        EXPECT_EQ(Utf8(name), Utf8(expected));
        EXPECT_EQ(Utf8(name), r.name);
    }
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
    for (const auto& r : kRows)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(r.id)), nullptr);
}

TEST_F(PressParameterRecordsTest, TransparencyRecordsKeepTheFirstVersionWhenTheyCan) {
    const GTable<GBuffer> modes{GBuffer("Multiply"), GBuffer("Screen")};
    {
        const GOTaggedRecord record = NewRecord();
        GOVChangeTransparency(0.25, 0.75, &modes, GOVChangeTransparency::kLeave,
                              GOVChangeTransparency::kLeave)
            .WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        EXPECT_FALSE(record.Has(GOVChangeTransparency::kChangeAISTag));
        int32_t count = 0;
        EXPECT_TRUE(record.ReadLong(GOVChangeTransparency::kBlendCountTag, count));
        EXPECT_EQ(count, 2);
        GOVChangeTransparency read(1, 1, nullptr, GOVChangeTransparency::kSetOn,
                                   GOVChangeTransparency::kSetOn);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAlphaFill(), 0.25);
        EXPECT_EQ(read.GetAlphaStroke(), 0.75);
        EXPECT_TRUE(read.GetChangeBlending());
        ASSERT_EQ(read.GetBlending().GetCount(), 2);
        EXPECT_TRUE(read.GetBlending()[1] == GBuffer("Screen"));
        EXPECT_FALSE(read.GetChangeAIS());
        EXPECT_FALSE(read.GetChangeTextKnockout());
        EXPECT_FALSE(read.GetTextKnockout());
        // A stroke alpha beyond 1 reads as 1 and is left alone.
        record.WriteDouble(GOVChangeTransparency::kAlphaStrokeTag, 1.5);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAlphaStroke(), 1.0);
        EXPECT_FALSE(read.GetChangeAlphaStroke());
        EXPECT_TRUE(read.GetChangeAlphaFill());
    }
    {
        const GOTaggedRecord record = NewRecord();
        GOVChangeTransparency(-1, -1, nullptr, GOVChangeTransparency::kSetOn,
                              GOVChangeTransparency::kSetOff)
            .WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 2);
        GOVChangeTransparency read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetChangeAIS());
        EXPECT_TRUE(read.GetAIS());
        EXPECT_TRUE(read.GetChangeTextKnockout());
        EXPECT_FALSE(read.GetTextKnockout());
        EXPECT_FALSE(read.GetChangeAlphaFill());
        GString why;
        EXPECT_TRUE(read.Validate(why));
    }
    GString why;
    EXPECT_FALSE(GOVChangeTransparency(-1, 2, nullptr, GOVChangeTransparency::kLeave,
                                       GOVChangeTransparency::kLeave)
                     .Validate(why));
}

} // namespace govpressparameterfixestest
