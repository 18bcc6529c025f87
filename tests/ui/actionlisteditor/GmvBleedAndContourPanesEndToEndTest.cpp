// The bleed and contour actions as the action-list editor shows them: each action added from the
// library gets its own pane; one change through a widget is saved and found again. Then runs of
// the saved actions over pikepdf pages: bleed added through its pane reaches the bleed box 3 mm
// beyond the trim box on the chosen edges only (mutool trace, pdfinfo -box); a path offset by 2
// points with round joins has the bounds GEOS's buffer of the same polygon has; gaps below 1
// point between two strokes are closed into one closed sub-path.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/bleed/GOVBleedVisitors.h"
#include "visitors/geometry/GOVGeometryVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvbleedandcontourpanesendtoendtest {

using windowtest::ClickButton;
using windowtest::SetLength;
using windowtest::StoredFlag;
using windowtest::StoredLong;
using windowtest::StoredPoints;

constexpr double kThreeMillimetres = 3 * 72 / 25.4;

std::vector<windowtest::PaneCase> PaneCases() {
    return {
        {4832, "GMOvAddBleed", ClickButton("OnlyMirror"), StoredFlag("OnlyMirror", true)},
        {4905, "GMOvCheckBleed", SetLength("MinSize", 4.5), StoredPoints("MinSize", 4.5)},
        {4929, "GMOvAddHemsOrPockets", ClickButton("HemCorners"), StoredFlag("HemCorners", false)},
        {4849, "GMOvChangeCloseGapsInContour", SetLength("MaxGapThreshold", 0.8),
         StoredPoints("MaxGapThreshold", 0.8)},
        {4876, "GMOvChangeOffsetPath", ClickButton("JoinType#2"), StoredLong("JoinType", 2)},
        {4858, "GMOvSelectConcealedObjects", ClickButton("SourceSelection#1"),
         StoredLong("SourceSelection", 1)},
        {4864, "GMOvSelectConcealedObjects", ClickButton("SourceSelection#2"),
         StoredLong("SourceSelection", 2)},
        {4860, "GMOvSelectOverlappingObjects", ClickButton("SelectionMethod#3"),
         StoredLong("SelectionMethod", 3)},
        {4844, "GMOvSelectInContour",
         [](GMOvVisitorPane* pane) {
             auto* hit = windowtest::PaneChild<QComboBox>(pane, "HitType");
             ASSERT_NE(hit, nullptr);
             ASSERT_NE(hit->currentIndex(), 3);
             hit->setCurrentIndex(3);
         },
         StoredLong("HitType", 3)},
        {4920, "GMOvCheckBleedAroundContour", SetLength("Margin", 2.5),
         StoredPoints("Margin", 2.5)},
        {4924, "GMOvCheckBleedContours", SetLength("Offset", 4.5), StoredPoints("Offset", 4.5)},
        {4926, "GMOvChangeClipBleedAroundContour", ClickButton("UseTrimBox"),
         StoredFlag("UseTrimBox", true)},
        {4925, "GMOvAddBleedAroundContour", ClickButton("ExtendLineArt"),
         StoredFlag("ExtendLineArt", false)},
    };
}

class GmvBleedAndContourPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallGeometryVisitors();
        GOVInstallBleedVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveBleedVisitors();
        GOVRemoveGeometryVisitors();
        sFixtures.reset();
    }

    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures(
                "tests/ui/actionlisteditor/make_bleed_and_contour_pages.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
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
        Shell("qpdf --check '" + target + "'");
    }

    struct Traced {
        std::vector<double> bounds;
        std::string steps;
    };

    // Every path mutool traces on page 1: the bounds of its outline and its steps.
    static std::vector<Traced> TracedPaths(const std::string& file) {
        std::istringstream in(Shell(std::string(pikepdffixtures::kPython) +
                                    " " QZV_SOURCE_DIR
                                    "/tests/ui/actionlisteditor/outline_bounds.py traced '" +
                                    file + "'"));
        std::vector<Traced> paths;
        for (std::string bounds, steps; std::getline(in, bounds) && std::getline(in, steps);)
            paths.push_back({Numbers(bounds), steps});
        return paths;
    }

    static std::vector<double> Numbers(const std::string& line) {
        std::vector<double> numbers;
        std::istringstream in(line);
        for (double v = 0; in >> v;)
            numbers.push_back(v);
        return numbers;
    }

    // The page box as pdfinfo reports it ("TrimBox", "BleedBox"), or empty.
    static std::vector<double> Box(const std::string& path, const std::string& name) {
        std::istringstream in(Shell("pdfinfo -box '" + path + "'"));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(name + ":", 0) == 0)
                return Numbers(line.substr(name.size() + 1));
        }
        return {};
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvBleedAndContourPanesEndToEndTest::sFixtures;

TEST_F(GmvBleedAndContourPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    ExpectRoundTrips(PaneCases());
}

// Left and top chosen, right and bottom not, the distance 3 mm for all four through the lock: the
// artwork reaches the bleed box pdfinfo reads, 3 mm beyond the trim box, on those two edges only.
TEST_F(GmvBleedAndContourPanesEndToEndTest, BleedAddedThroughThePaneReachesTheChosenEdges) {
    QZV_NEED_TOOLS("mutool", "pdfinfo", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4832, "GMOvAddBleed", [](GMOvVisitorPane* pane) {
            auto* lock = windowtest::PaneChild<QToolButton>(pane, "Locked");
            ASSERT_NE(lock, nullptr);
            if (!lock->isChecked())
                lock->click();
            for (const char* edge : {"BleedRight", "BleedDown"}) {
                auto* box = windowtest::PaneChild<GvvCheckBoxWithVariable>(pane, edge);
                ASSERT_NE(box, nullptr);
                if (box->isChecked())
                    box->click();
            }
            SetLength("BleedLeftMargin", kThreeMillimetres)(pane);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(windowtest::StoredSetting<bool>(*saved, "BleedLeft"));
    EXPECT_TRUE(windowtest::StoredSetting<bool>(*saved, "BleedUp"));
    EXPECT_FALSE(windowtest::StoredSetting<bool>(*saved, "BleedRight"));
    EXPECT_FALSE(windowtest::StoredSetting<bool>(*saved, "BleedDown"));
    // The field keeps four decimals of points.
    for (const char* key :
         {"BleedLeftMargin", "BleedRightMargin", "BleedUpMargin", "BleedDownMargin"})
        EXPECT_NEAR(windowtest::StoredSetting<double>(*saved, key), kThreeMillimetres, 1e-4) << key;

    const std::string source = Fixture("bleed.pdf");
    const std::string target = mFolder.Path("bleed-added.pdf");
    RunAndSave(*saved, source, target);
    const std::vector<double> trim = Box(target, "TrimBox");
    const std::vector<double> bleed = Box(target, "BleedBox");
    ASSERT_EQ(trim, std::vector<double>({50, 50, 350, 350}));
    ASSERT_EQ(bleed.size(), 4u);
    EXPECT_NEAR(bleed[0], trim[0] - kThreeMillimetres, 0.01);
    EXPECT_NEAR(bleed[3], trim[3] + kThreeMillimetres, 0.01);
    std::vector<double> reach = {1e9, 1e9, -1e9, -1e9};
    for (const Traced& path : TracedPaths(target)) {
        ASSERT_EQ(path.bounds.size(), 4u);
        for (size_t i = 0; i < 2; ++i) {
            reach[i] = std::min(reach[i], path.bounds[i]);
            reach[i + 2] = std::max(reach[i + 2], path.bounds[i + 2]);
        }
    }
    EXPECT_NEAR(reach[0], bleed[0], 0.05);
    EXPECT_NEAR(reach[3], bleed[3], 0.05);
    EXPECT_NEAR(reach[2], trim[2], 0.05);
    EXPECT_NEAR(reach[1], trim[1], 0.05);
}

// The triangle offset by 2 points with round joins; the copy's outline has the bounds of GEOS's
// buffer of the triangle, the source stays.
TEST_F(GmvBleedAndContourPanesEndToEndTest, AnOffsetPathHasTheBoundsOfGeosBuffer) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    std::string probe;
    QZV_NEED(shellcommand::RunCommand(
                 std::string(pikepdffixtures::kPython) + " -c 'import shapely' 2>&1", &probe) == 0,
             "python3-shapely");
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4876, "GMOvChangeOffsetPath", [](GMOvVisitorPane* pane) {
            SetLength("Distance", 2)(pane);
            auto* round = windowtest::PaneChild<QToolButton>(pane, "JoinType#1");
            ASSERT_NE(round, nullptr);
            round->click();
            auto* copy = windowtest::PaneChild<GvvCheckBoxWithVariable>(pane, "CreateCopy");
            ASSERT_NE(copy, nullptr);
            if (!copy->isChecked())
                copy->click();
        });
    ASSERT_NE(saved, nullptr);
    StoredPoints("Distance", 2)(*saved);
    StoredLong("JoinType", 1)(*saved);

    const std::string target = mFolder.Path("triangle-offset.pdf");
    RunAndSave(*saved, Fixture("triangle.pdf"), target);
    const std::vector<Traced> paths = TracedPaths(target);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].bounds, std::vector<double>({100, 100, 300, 250}));
    const std::vector<double> geos =
        Numbers(Shell(std::string(pikepdffixtures::kPython) +
                      " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/outline_bounds.py buffer 2 "
                      "100,100 300,100 200,250"));
    ASSERT_EQ(geos.size(), 4u);
    ASSERT_EQ(paths[1].bounds.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(paths[1].bounds[i], geos[i], 0.1) << i;
}

// Two strokes whose ends lie 0.5 and 0.6 points apart, gaps below 1 point closed: one path of
// one closed sub-path through all six corners.
TEST_F(GmvBleedAndContourPanesEndToEndTest, GapsBelowOnePointAreClosedIntoOneSubPath) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4849, "GMOvChangeCloseGapsInContour", [](GMOvVisitorPane* pane) {
            SetLength("MaxGapThreshold", 1)(pane);
            auto* closed =
                windowtest::PaneChild<GvvCheckBoxWithVariable>(pane, "ResultMustBeClosed");
            ASSERT_NE(closed, nullptr);
            if (!closed->isChecked())
                closed->click();
        });
    ASSERT_NE(saved, nullptr);
    StoredPoints("MaxGapThreshold", 1)(*saved);
    StoredFlag("ResultMustBeClosed", true)(*saved);

    const std::string source = Fixture("gaps.pdf");
    ASSERT_EQ(TracedPaths(source).size(), 2u);
    const std::string target = mFolder.Path("gaps-closed.pdf");
    RunAndSave(*saved, source, target);
    const std::vector<Traced> paths = TracedPaths(target);
    ASSERT_EQ(paths.size(), 1u);
    // One move, lines through the six ends and corners of the two strokes, closed; which stroke
    // leads is the action's choice.
    std::istringstream steps(paths[0].steps);
    std::vector<std::string> corners;
    int moves = 0;
    std::string last;
    for (std::string op; steps >> op; last = op) {
        if (op == "h")
            continue;
        ASSERT_TRUE(op == "m" || op == "l") << paths[0].steps;
        moves += op == "m";
        std::string x, y;
        steps >> x >> y;
        corners.push_back(x + " " + y);
    }
    EXPECT_EQ(moves, 1) << paths[0].steps;
    EXPECT_EQ(last, "h") << paths[0].steps;
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, std::vector<std::string>(
                           {"100 100", "100 100.6", "100 200", "199.5 200", "200 100", "200 200"}));
}

} // namespace gmvbleedandcontourpanesendtoendtest
