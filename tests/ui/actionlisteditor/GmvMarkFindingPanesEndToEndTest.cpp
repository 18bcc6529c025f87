// The actions that find printer's marks, and the registration marks and separation names added, as
// the action-list editor shows them: each action added from the library gets its own pane; one
// change through a widget is saved and found again. The boxes set from marks through the pane
// then run over a reportlab page: the trim box pdfinfo reads is the one the marks draw; the
// colour bar set through its pane puts one patch per ink on the chosen edge, as mutool trace
// shows it, and the separation names set through theirs label each ink below the trim box, as
// pdftotext reads them.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/marks/LabelFonts.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include "tests/TestRegex.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <QComboBox>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvmarkfindingpanesendtoendtest {

using windowtest::ClickButton;
using windowtest::SetLength;
using windowtest::StoredFlag;
using windowtest::StoredPoints;

std::vector<windowtest::PaneCase> MarkFindingCases() {
    return {
        {4509, "GMOvSelectCropMarks", SetLength("Deviation", 1.5), StoredPoints("Deviation", 1.5)},
        {4512, "GMOvCheckCropMarks", ClickButton("DetectExtraColor"),
         StoredFlag("DetectExtraColor", true)},
        {4511, "GMOvChangeSetBoxFromMarks", SetLength("Deviation", 50),
         StoredPoints("Deviation", 50)},
        {4704, "GMOvSelectRegistrationMarks", ClickButton("DetectExtraColor"),
         StoredFlag("DetectExtraColor", true)},
        {4705, "GMOvSelectColorBars", SetLength("MaxPatchSize", 33),
         StoredPoints("MaxPatchSize", 33)},
        {4711, "GMOvChangeAddRegistrationMarks",
         [](GMOvVisitorPane* pane) {
             auto* style = windowtest::PaneChild<QComboBox>(pane, "MarkStyle");
             ASSERT_NE(style, nullptr);
             ASSERT_EQ(style->currentIndex(), 0);
             style->setCurrentIndex(1);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<int32_t>(saved, "MarkStyle"), 1);
         }},
        {4808, "GMOvAddSeparationNames",
         [](GMOvVisitorPane* pane) {
             auto* rotation = windowtest::PaneChild<QComboBox>(pane, "Rotation");
             ASSERT_NE(rotation, nullptr);
             ASSERT_NE(rotation->currentIndex(), 3);
             rotation->setCurrentIndex(3);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<int32_t>(saved, "Rotation"), 270);
         }},
        {4820, "GMOvAddColorBar", ClickButton("ExcludeZero"), StoredFlag("ExcludeZero", false)},
    };
}

class GmvMarkFindingPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallMarksVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveMarksVisitors();
        sFixtures.reset();
        sInkPages.reset();
    }

    // The page's trim box as pdfinfo reports it, or empty.
    static std::vector<double> TrimBox(const std::string& path) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("pdfinfo -box '" + path + "' 2>&1", &output), 0)
            << output;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            double l = 0, b = 0, r = 0, t = 0;
            if (std::sscanf(line.c_str(), "TrimBox: %lf %lf %lf %lf", &l, &b, &r, &t) == 4)
                return {l, b, r, t};
        }
        return {};
    }

    // The saved action run over the file page by page, the result saved and checked.
    void RunAndSave(const GOVisitorBase& saved, const std::string& source,
                    const std::string& target) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&saved}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(target));
            ASSERT_NO_THROW(document.Save(nullptr));
        }
        scope.End();
        std::string log;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &log), 0) << log;
    }

    static std::string Fixture(std::unique_ptr<scratch::ScratchFolder>& folder,
                               const char* generator, const char* name) {
        if (!folder)
            pikepdffixtures::WriteFixtures(generator, folder);
        EXPECT_TRUE(folder);
        return folder ? folder->Path(name) : std::string();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    static std::unique_ptr<scratch::ScratchFolder> sInkPages;
};

std::unique_ptr<scratch::ScratchFolder> GmvMarkFindingPanesEndToEndTest::sFixtures;
std::unique_ptr<scratch::ScratchFolder> GmvMarkFindingPanesEndToEndTest::sInkPages;

TEST_F(GmvMarkFindingPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    ExpectRoundTrips(MarkFindingCases());
}

TEST_F(GmvMarkFindingPanesEndToEndTest, TheTrimBoxSetFromMarksThroughThePaneIsWherePdfinfoFindsIt) {
    QZV_NEED_TOOLS("pdfinfo", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4511, "GMOvChangeSetBoxFromMarks", [](GMOvVisitorPane* pane) {
            auto* trim = windowtest::PaneChild<GvvCheckBoxWithVariable>(pane, "SetTrimBox");
            ASSERT_NE(trim, nullptr);
            if (!trim->isChecked())
                trim->click();
            SetLength("Deviation", 1)(pane);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(windowtest::StoredSetting<bool>(*saved, "SetTrimBox"));

    const std::string source =
        Fixture(sFixtures, "tests/ui/actionlisteditor/make_trim_mark_pages.py", "trim-marks.pdf");
    const std::string target = mFolder.Path("trim-marks-boxed.pdf");
    // Without a trim box of its own the page's trim box is its media box.
    ASSERT_EQ(TrimBox(source), std::vector<double>({0, 0, 300, 300}));
    RunAndSave(*saved, source, target);
    const std::vector<double> box = TrimBox(target);
    ASSERT_EQ(box.size(), 4u);
    const double wanted[] = {100, 100, 200, 200};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], wanted[i], 1) << i;
}

TEST_F(GmvMarkFindingPanesEndToEndTest, TheColourBarSetThroughThePaneHasAPatchPerInkOnItsEdge) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4820, "GMOvAddColorBar", ClickButton("RepeatColorPatches"));
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(windowtest::StoredSetting<bool>(*saved, "RepeatColorPatches"));

    const std::string source =
        Fixture(sInkPages, "tests/ui/actionlisteditor/make_colour_bar_pages.py", "inks.pdf");
    const std::string target = mFolder.Path("inks-bar.pdf");
    RunAndSave(*saved, source, target);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/ui/actionlisteditor/trace_fill_boxes.py '" +
                                           target + "' 2>&1",
                                       &output),
              0)
        << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The page's two squares, then one 12-point patch per ink in a row from the trim box's
    // left edge, 10 points above its top: the four process inks and the spot ink at full tint.
    EXPECT_EQ(lines, std::vector<std::string>({
                         "DeviceCMYK .2 .4 .6 .8 120 120 180 180",
                         "Separation(DeviceCMYK,Gold) 1 200 200 260 260",
                         "DeviceCMYK 1 0 0 0 100 310 112 322",
                         "DeviceCMYK 0 1 0 0 112 310 124 322",
                         "DeviceCMYK 0 0 1 0 124 310 136 322",
                         "DeviceCMYK 0 0 0 1 136 310 148 322",
                         "Separation(DeviceCMYK,Gold) 1 148 310 160 322",
                     }));
}

TEST_F(GmvMarkFindingPanesEndToEndTest, TheSeparationNamesSetThroughThePaneAreWhatPdftotextReads) {
    QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
    labelfonts::LabelFonts fonts;
    ASSERT_NO_FATAL_FAILURE(fonts.Install());
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4808, "GMOvAddSeparationNames", [](GMOvVisitorPane* pane) {
            auto* name = windowtest::PaneChild<GvvLineEditWithVariable>(pane, "FontName");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(labelfonts::kLabelFont));
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(windowtest::StoredSetting<GString>(*saved, "FontName") ==
                GString(labelfonts::kLabelFont));

    const std::string source =
        Fixture(sInkPages, "tests/ui/actionlisteditor/make_colour_bar_pages.py", "inks.pdf");
    const std::string target = mFolder.Path("inks-names.pdf");
    RunAndSave(*saved, source, target);
    std::string html;
    ASSERT_EQ(shellcommand::RunCommand("pdftotext -bbox '" + target + "' - 2>&1", &html), 0)
        << html;
    // pdftotext measures from the top of the 400-point page: below the trim box is below 300.
    std::vector<std::string> names;
    const testregex::Regex word("<word xMin=\"[-0-9.]+\" yMin=\"([-0-9.]+)\"[^>]*>([^<]*)</word>");
    for (const testregex::Match& matched : word.FindAll(html)) {
        names.push_back(matched[2]);
        EXPECT_GT(std::stod(matched[1]), 300) << matched[2];
    }
    EXPECT_EQ(names, std::vector<std::string>({"Cyan", "Magenta", "Yellow", "Black", "Gold"}));
}

} // namespace gmvmarkfindingpanesendtoendtest
