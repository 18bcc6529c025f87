// The panes of the geometric edits as the action-list editor shows them: each action added from
// the library gets its own pane inside the decorations; one setting changed through its widget is
// saved with the list and found again when it is reopened, the saved records read back with
// pikepdf. Set through their panes and run over pikepdf's pages: the relative move and the
// rotation move the path as mutool trace shows it, the region select keeps exactly the objects
// whose traced bounds lie in the trim box, and uniting two overlapping squares leaves one outline
// of the area of their union as shapely (GEOS) measures it.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOPath.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeScaleSelection.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/geometry/GOVGeometryVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvgeometriceditpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as text: "true", "12", "d 1.5", and the option types as their codes.
std::string GeometricSaved(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    std::ostringstream text;
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? "true" : "false";
    if (const int32_t* value = GetValueAs<int32_t>(held.Get()))
        return std::to_string(*value);
    if (const double* real = GetValueAs<double>(held.Get())) {
        text << "d " << *real;
        return text.str();
    }
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return std::to_string(int(*box));
    if (const auto* rule = GetValueAs<GOVChangeScaleSelection::ScalingAction>(held.Get()))
        return std::to_string(int(*rule));
    if (const auto* op = GetValueAs<GOVChangeCombineLineArt::Operation>(held.Get()))
        return std::to_string(int(*op));
    if (const auto* cmp = GetValueAs<GComparatorBase::Operator>(held.Get()))
        return std::to_string(int(*cmp));
    return "?";
}

std::function<void(GMOvVisitorPane*)> Pick(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), index) << "the pick changes the setting";
        combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromLatin1(text));
    };
}

std::function<void(GMOvVisitorPane*)> Length(const char* name, double value) {
    return [name, value](GMOvVisitorPane* pane) {
        if (auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name))
            box->setValue(value);
    };
}

std::function<void(GMOvVisitorPane*)> Both(std::function<void(GMOvVisitorPane*)> first,
                                           std::function<void(GMOvVisitorPane*)> second) {
    return [first, second](GMOvVisitorPane* pane) {
        first(pane);
        second(pane);
    };
}

struct GeometricCase {
    int32_t id;
    const char* paneClass;
    std::function<void(GMOvVisitorPane*)> change;
    std::vector<std::pair<const char*, std::string>> saved;
};

// The move by (10, 20) pt, the rotation by 90 degrees, uniting, and the region select of the
// objects inside the trim box are the settings the runs below use.
std::vector<GeometricCase> GeometricCases() {
    return {
        {2003,
         "GMOvChangePosition",
         Both(Length("MoveRelativeByX", 10), Length("MoveRelativeByY", 20)),
         {{"MoveAbsolute", "false"}, {"MoveRelativeByX", "d 10"}, {"MoveRelativeByY", "d 20"}}},
        {2057,
         "GMOvChangeRotate",
         Both(Type("Angle", "45"), Type("Angle", "90")),
         {{"Angle", "d 90"}}},
        {4863,
         "GMOvChangeScaleSelection",
         Both(Pick("WidthScalingAction", 2), Type("WidthScale", "50")),
         {{"WidthScalingAction", "2"}, {"WidthScale", "d 50"}}},
        {3176, "GMOvMoveObjectsInBox", Pick("PageBox", 6), {{"UsePrintingArea", "true"}}},
        {3177,
         "GMOvMoveObjectsOutBox",
         Pick("PageBox", 2),
         {{"PageBox", "3"}, {"UsePrintingArea", "false"}}},
        {2004, "GMOvSelectInRegion", Pick("HitType", 0), {{"HitType", "0"}, {"Use", "0"}}},
        {4725, "GMOvChangeCropImage", Click("ClipWhiteBorder"), {{"ClipWhiteBorder", "true"}}},
        {4878,
         "GMOvChangeCombineLineArt",
         Both(Click("Operation#1"), Click("Operation#0")),
         {{"Operation", "0"}}},
        {4880,
         "GMOvChangeConvertStrokeToFill",
         Click("UseKnockoutGroup#1"),
         {{"UseKnockoutGroup", "false"}}},
        // The library's action crops to forms.
        {4877, "GMOvChangeCropLineArtToClip", Click("UseForms"), {{"UseForms", "false"}}},
        {1124, "GMOvCheckRotated", Pick("CompareRotation", 2), {{"CompareRotation", "3"}}},
        {1126,
         "GMOvCheckXYScalingDiff",
         Type("ScalingDifferenceLimit", "7"),
         {{"ScalingDifferenceLimit", "7"}}},
    };
}

class GmvGeometricEditPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    // The editing, geometry and font-and-image families, before the kit starts.
    static void SetUpTestSuite() {
        GOVInstallEditingVisitors();
        GOVInstallGeometryVisitors();
        GOVInstallFontsImagesVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveGeometryVisitors();
        GOVRemoveEditingVisitors();
        sFixtures.reset();
    }

protected:
    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures(
                "tests/ui/actionlisteditor/make_geometric_edit_fixtures.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    static std::vector<std::string> Lines(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> Traced(const char* mode, const std::string& file) {
        return Lines(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/trace_paths.py " + mode + " '" +
                     file + "'");
    }

    // The action of the id added, configured through its pane as its case says, saved and
    // reopened; the saved settings are those of the case.
    std::unique_ptr<GOVisitorBase> Configured(int32_t id) {
        for (const GeometricCase& c : GeometricCases()) {
            if (c.id != id)
                continue;
            std::unique_ptr<GOVisitorBase> saved =
                AddConfigureAndReopen(c.id, c.paneClass, c.change);
            if (saved) {
                for (const auto& [key, value] : c.saved)
                    EXPECT_EQ(GeometricSaved(*saved, key), value) << key;
            }
            return saved;
        }
        ADD_FAILURE() << id;
        return nullptr;
    }

    // Runs the saved action over every page of the input as an action list does and saves the
    // result; answers what the run selected of the paths, in walk order.
    static std::vector<bool> RunAndSave(const GOVisitorBase& action, const std::string& input,
                                        const std::string& output) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        std::vector<bool> selected;
        {
            runlistfixture::Entries entries;
            runlistfixture::Expand({&action}, entries);
            GODocument document(pikepdffixtures::PathOf(input));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
                if (s.Is(GOPath::kKind))
                    selected.push_back(s.selected);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        scope.End();
        return selected;
    }

    static std::vector<std::pair<double, double>> Points(const std::string& line) {
        std::vector<std::pair<double, double>> points;
        std::istringstream in(line);
        std::string bar;
        for (double x = 0, y = 0; in >> x >> y;) {
            points.emplace_back(x, y);
            in >> bar;
        }
        return points;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvGeometricEditPanesEndToEndTest::sFixtures;

TEST_F(GmvGeometricEditPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    std::set<int32_t> covered;
    for (const GeometricCase& c : GeometricCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved = Configured(c.id);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        covered.insert(c.id);
    }
    EXPECT_EQ(covered.size(), 12u);
}

// The saved records as pikepdf reads them: the move's offset pair and mode, the angle.
TEST_F(GmvGeometricEditPanesEndToEndTest, SavedRecordsReadBackWithPikepdf) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    struct Case {
        int32_t id;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        // Mode (tag 10) false, offset (tag 14) (10, 20); the angle (tag 1) 90.
        {2003,
         {"\"10\": [\"bool\", false]", "\"14\": [\"array\", [[\"int\", 10], [\"int\", 20]]]"}},
        {2057, {"\"1\": [\"int\", 90]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Configured(c.id), nullptr);
        const std::vector<std::string> records =
            Lines(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py actions '" +
                  mFolder.Path(std::to_string(c.id) + ".oal") + "'");
        ASSERT_EQ(records.size(), 2u);
        for (const std::string& entry : c.entries)
            EXPECT_NE(records[1].find(entry), std::string::npos) << entry << "\n" << records[1];
    }
}

// The relative move by (10, 20) pt and the rotation by 90 degrees counterclockwise about the
// centre of the path's box, set through their panes, move the triangle's points as mutool trace
// shows them.
TEST_F(GmvGeometricEditPanesEndToEndTest, MoveAndRotateMoveThePath) {
    QZV_NEED_TOOLS("mutool", pikepdffixtures::kPython);
    const std::string input = Fixture("triangle.pdf");
    const std::vector<std::string> before = Traced("points", input);
    ASSERT_EQ(before.size(), 1u);
    const std::vector<std::pair<double, double>> points = Points(before[0]);
    ASSERT_EQ(points.size(), 3u);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [x, y] : points) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    struct Case {
        int32_t id;
        std::function<std::pair<double, double>(double, double)> expected;
    };
    const Case cases[] = {
        {2003, [](double x, double y) { return std::make_pair(x + 10, y + 20); }},
        {2057,
         [cx, cy](double x, double y) { return std::make_pair(cx - (y - cy), cy + (x - cx)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved = Configured(c.id);
        ASSERT_NE(saved, nullptr);
        const std::string output = mFolder.Path(std::to_string(c.id) + "-out.pdf");
        RunAndSave(*saved, input, output);
        Lines("qpdf --check '" + output + "'");
        const std::vector<std::string> after = Traced("points", output);
        ASSERT_EQ(after.size(), 1u);
        const std::vector<std::pair<double, double>> moved = Points(after[0]);
        ASSERT_EQ(moved.size(), points.size()) << after[0];
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [ex, ey] = c.expected(points[i].first, points[i].second);
            EXPECT_NEAR(moved[i].first, ex, 0.01) << i;
            EXPECT_NEAR(moved[i].second, ey, 0.01) << i;
        }
    }
}

// The region select set to the objects inside the trim box keeps exactly the rectangles whose
// traced bounds lie in the trim box pikepdf reads.
TEST_F(GmvGeometricEditPanesEndToEndTest, RegionSelectKeepsTheObjectsInsideTheTrimBox) {
    QZV_NEED_TOOLS("mutool", pikepdffixtures::kPython);
    const std::string input = Fixture("region.pdf");
    const std::vector<std::string> trim = Traced("trim", input);
    ASSERT_EQ(trim.size(), 1u);
    std::istringstream trimIn(trim[0]);
    double t0 = 0, t1 = 0, t2 = 0, t3 = 0;
    ASSERT_TRUE(trimIn >> t0 >> t1 >> t2 >> t3);
    std::vector<bool> expected;
    for (const std::string& line : Traced("bounds", input)) {
        std::istringstream in(line);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(in >> x0 >> y0 >> x1 >> y1) << line;
        expected.push_back(x0 >= t0 && y0 >= t1 && x1 <= t2 && y1 <= t3);
    }
    ASSERT_EQ(expected, (std::vector<bool>{true, true, false, false, false}));
    const std::unique_ptr<GOVisitorBase> saved = Configured(2004);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(RunAndSave(*saved, input, mFolder.Path("region-out.pdf")), expected);
}

// Uniting the two overlapping squares leaves one filled outline whose area is that of their
// union.
TEST_F(GmvGeometricEditPanesEndToEndTest, UniteLeavesOneOutlineOfTheUnionsArea) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::string input = Fixture("overlap.pdf");
    ASSERT_EQ(Traced("areas", input).size(), 2u);
    const std::vector<std::string> union_ = Traced("union", input);
    ASSERT_EQ(union_.size(), 1u);
    const double area = std::stod(union_[0]);
    EXPECT_NEAR(area, 17500, 0.01);
    const std::unique_ptr<GOVisitorBase> saved = Configured(4878);
    ASSERT_NE(saved, nullptr);
    const std::string output = mFolder.Path("unite-out.pdf");
    RunAndSave(*saved, input, output);
    Lines("qpdf --check '" + output + "'");
    const std::vector<std::string> areas = Traced("areas", output);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(std::stod(areas[0]), area, 0.5);
}

} // namespace gmvgeometriceditpanesendtoendtest
