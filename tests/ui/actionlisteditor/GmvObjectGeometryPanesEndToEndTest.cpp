// The object-geometry selections and counts, the line-art length check and the page-box checks
// as the action-list editor shows them: each action added from the library gets its own pane; one
// change through a widget is saved and found again. Three of them, set through their panes, then
// run over pikepdf's pages: the size select against the widths mutool trace gives, the node-count
// page select against pikepdf's count of path nodes, the trim-box check against pdfinfo -box.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"
#include "visitors/geometry/GOVGeometryVisitors.h"
#include "visitors/geometry/GOVPageBoxProps.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvobjectgeometrypanesendtoendtest {

// The saved action's setting as a number (a bool as 0 or 1, the comparison and line-art option
// types as their codes).
double ObjectGeometrySaved(const GOVisitorBase& action, const char* key) {
    // The action is const, so its values are published on a clone and the saved action stays as it
    // was reopened. The held reference keeps the value alive while the typed pointers below look
    // into it.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    // Each attempt yields null when the value has another type, so the chain finds the stored type
    // by trying. The enum types need attempts of their own, next to the plain integer.
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    if (const auto* op = GetValueAs<GComparatorBase::Operator>(held.Get()))
        return int32_t(*op);
    if (const auto* option = GetValueAs<GOVCheckLengthOfLineArt::Options>(held.Get()))
        return int32_t(*option);
    // The last attempt: a value of none of these types fails the test with its key, and -1 is
    // returned so the caller can carry on.
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -1;
}

// One action and what to do with it. The change runs on the action's pane before the list is
// saved; the map holds the settings expected after reopening, as ObjectGeometrySaved returns them.
// An empty map, as for 4307, checks only that the action can be added, saved and found again.
struct ObjectGeometryCase {
    int32_t id;
    const char* paneClass;
    std::function<void(GMOvVisitorPane*)> change;
    std::map<std::string, double> saved;
};

// The item is a position in the popup, not the stored value: item 5 of "Operator" is saved as 6.
// The key is captured as a bare pointer, so it must outlive the returned function, as a string
// literal does.
std::function<void(GMOvVisitorPane*)> Pick(const char* key, int item) {
    return [key, item](GMOvVisitorPane* pane) {
        auto* combo = windowtest::PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr) << key;
        // Choosing the item that is already current would change nothing, and the saved value
        // would then prove nothing about the widget.
        ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
        combo->setCurrentIndex(item);
    };
}

// The text is set as a whole, not key by key, and the row then expects the number it spells: "250"
// is saved as 250.
std::function<void(GMOvVisitorPane*)> Type(const char* key, const char* text) {
    return [key, text](GMOvVisitorPane* pane) {
        auto* edit = windowtest::PaneChild<GvvLineEditWithVariable>(pane, key);
        ASSERT_NE(edit, nullptr) << key;
        edit->setText(QString::fromLatin1(text));
    };
}

// The button is found by its object name. A name such as "PathOption#1" addresses one button of a
// group, while the setting it changes is saved under "PathOption".
std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = pane->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // Clicking a checked button of an exclusive group leaves it checked, so such a click would
        // test nothing. A checked box that is not exclusive is let through, because the click
        // clears it.
        ASSERT_FALSE(button->isChecked() && button->autoExclusive()) << name;
        button->click();
    };
}

// The expected numbers are stored codes, which often differ from the item picked: for "PageBox",
// item 2 is saved as 4, item 1 as 102 and item 3 as 5. Settings that a row expects but does not
// touch, such as CompareOperator 6 for 4842, are the values the action starts with.
std::vector<ObjectGeometryCase> ObjectGeometryCases() {
    return {
        {2053,
         "GMOvSelectSize",
         [](GMOvVisitorPane* pane) {
             // Width more than 100 points.
             Pick("Operator", 5)(pane);
             // Only the operator and the size are set here. The Direction of 1 that the row
             // expects is what the newly added action already has.
             auto* size = windowtest::PaneChild<GvvUnitSpinBoxWithVariable>(pane, "Size");
             ASSERT_NE(size, nullptr);
             size->setValue(100);
         },
         {{"Direction", 1}, {"Operator", 6}, {"Size", 100}}},
        {4226, "GMOvSelectRotated", Type("Angle", "30"), {{"Angle", 30}}},
        {4219, "GMOvSelectByPathLength", Click("SelectSubPaths#1"), {{"SelectSubPaths", 1}}},
        {4887, "GMOvCheckLengthOfLineArt", Click("PathOption#1"), {{"PathOption", 1}}},
        {2063, "GMOvSelectOutsideMask", Click("SelectOutSideForm"), {{"SelectOutSideForm", 1}}},
        {4307, "GMOvSelectOverlapping", [](GMOvVisitorPane*) {}, {}},
        {4898,
         "GMOvSelectDenseGraphics",
         Type("NodesPerAreaThreshold", "250"),
         {{"NodesPerAreaThreshold", 250}}},
        {4742,
         "GMOvSelectPageByNumberOfElements",
         Type("CompareValue", "12"),
         {{"CompareValue", 12}}},
        {4907,
         "GMOvSelectPageByNumberOfElements",
         Pick("CompareOperator", 0),
         {{"CompareOperator", 1}}},
        // More than 500 nodes.
        {4842,
         "GMOvSelectPageByNumberOfNodes",
         Type("CompareValue", "500"),
         {{"CompareOperator", 6}, {"CompareValue", 500}}},
        {4843,
         "GMOvCheckNumberOfNodesOnPage",
         Type("CompareValue", "321"),
         {{"CompareValue", 321}}},
        {3118, "GMOvSelectPageByBoxProps", Click("SelectOption#3"), {{"SelectOption", 669}}},
        // The trim box must be defined.
        {3119, "GMOvCheckPageBoxDefined", Pick("PageBox", 2), {{"PageBox", 4}}},
        {3120, "GMOvCheckPageBoxesDifferent", Pick("PageBox", 1), {{"PageBox", 102}}},
        {3121, "GMOvCheckPageBoxesTooLarge", Pick("PageBox", 3), {{"PageBox", 5}}},
        {3122, "GMOvCheckBleedBoxWithBox", Click("MirrorMargins"), {{"MirrorMargins", 1}}},
    };
}

// The list is static because a reference into it is returned. An unknown id records a failure and
// falls back to the first row, so the caller still gets a valid reference.
const ObjectGeometryCase& CaseOf(int32_t id) {
    static const std::vector<ObjectGeometryCase> cases = ObjectGeometryCases();
    for (const ObjectGeometryCase& c : cases)
        if (c.id == id)
            return c;
    ADD_FAILURE() << id;
    return cases[0];
}

// Adds to the editor fixture the geometry actions, the PDF files made for the tests and the way
// from a case id to a reopened action.
class GmvObjectGeometryPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    // The page-box, line-art and dense-graphics actions come with the geometry family.
    static void SetUpTestSuite() {
        // The family has to be installed before the base class sets up, because that step
        // registers the families present at the time. Teardown goes the opposite way.
        GOVInstallGeometryVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveGeometryVisitors();
    }
    static std::string Fixture(const char* name) {
        // The script runs on first use and its folder is then shared by the later tests. If no
        // folder results, the test fails here and gets an empty path.
        if (!sFixtures)
            pikepdffixtures::WriteFixtures(
                "tests/ui/actionlisteditor/make_object_geometry_fixtures.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }
    static std::vector<std::string> Lines(const std::string& command) {
        std::string output;
        // Error output is merged into the captured text, so a failing command shows its message.
        // It also means that anything a successful command prints there becomes a line, which is
        // why the callers check the number of lines. A non-zero exit does not stop the function.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        std::vector<std::string> lines;
        std::istringstream in(output);
        // A final newline adds no empty entry, and empty output gives an empty list.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Takes the action through the editor and checks its saved settings. A wrong setting is
    // recorded but the action is still returned; the result is null when the editor trip failed,
    // so callers test it before use.
    std::unique_ptr<GOVisitorBase> Configured(int32_t id) {
        const ObjectGeometryCase& c = CaseOf(id);
        std::unique_ptr<GOVisitorBase> saved = AddConfigureAndReopen(c.id, c.paneClass, c.change);
        if (saved) {
            for (const auto& [key, value] : c.saved)
                EXPECT_DOUBLE_EQ(ObjectGeometrySaved(*saved, key.c_str()), value) << key;
        }
        return saved;
    }

    // Static, so that the folder outlasts the fixture object, which is created anew for each test.
    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvObjectGeometryPanesEndToEndTest::sFixtures;

TEST_F(GmvObjectGeometryPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    // Configured looks the row up again by its id, so ids must be unique in the table. The checks
    // in the loop do not abort, and one failing action leaves the others to be tested.
    for (const ObjectGeometryCase& c : ObjectGeometryCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved = Configured(c.id);
        EXPECT_NE(saved, nullptr);
        if (saved) {
            // The pane class alone would not do: 4742 and 4907 share one, and only the id tells
            // them apart.
            EXPECT_EQ(saved->GetID(), c.id);
        }
    }
}

// The size select set to "width more than 100" keeps exactly the filled paths and images that
// mutool trace draws wider than 100 points.
TEST_F(GmvObjectGeometryPanesEndToEndTest, SizeSelectKeepsTheObjectsWiderThan100) {
    QZV_NEED_TOOLS("mutool", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved = Configured(2053);
    ASSERT_NE(saved, nullptr);
    // The saved record as pikepdf reads it: the action after the line-width fix, width (1),
    // "more than" (6), 100 points.
    const std::vector<std::string> records =
        Lines(std::string(pikepdffixtures::kPython) +
              " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py actions '" +
              mFolder.Path("2053.oal") + "'");
    // The list holds the line-width fix first and the added select second, so the checks below
    // read records[1].
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[1].find("\"1\": [\"int\", 1]"), std::string::npos) << records[1];
    EXPECT_NE(records[1].find("\"2\": [\"int\", 6]"), std::string::npos) << records[1];
    // The size may be read back as an integer or as a real; both spellings mean 100 points.
    EXPECT_TRUE(records[1].find("\"3\": [\"int\", 100]") != std::string::npos ||
                records[1].find("\"3\": [\"real\", 100.0]") != std::string::npos)
        << records[1];

    const std::string file = Fixture("sizes.pdf");
    // The script prints one width per line. The comparison is strict, like the operator: a width
    // of exactly 100 is expected to stay unselected.
    std::vector<bool> expected;
    for (const std::string& width :
         Lines(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/trace_widths.py '" + file + "'"))
        expected.push_back(std::stod(width) > 100);
    // Pins the number of objects, so that an empty or shortened trace cannot agree with an equally
    // empty selection.
    ASSERT_EQ(expected.size(), 10u);

    runlistfixture::Entries entries;
    runlistfixture::Expand({saved.get()}, entries);
    // The report database is pushed before the pages are run, and it is declared first so that it
    // outlives the scope, the document and the pages.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GODocument document(pikepdffixtures::PathOf(file));
    std::vector<GSharedObject<GOPage>> pages;
    runlistfixture::RunOverPages(entries, document, pages);
    std::vector<bool> selected;
    // Other kinds of element are left out because the trace lists only filled paths and images.
    // The two lists are compared by position, so both must follow the same order.
    for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
        if (s.Is(GOPath::kKind) || s.Is(GOImage::kKind))
            selected.push_back(s.selected);
    EXPECT_EQ(selected, expected);
    // The pages are let go while their document still exists and before the database scope ends.
    pages.clear();
    scope.End();
}

// The node-count page select set to "more than 500" keeps the pages on which pikepdf's operators
// draw more than 500 path nodes.
TEST_F(GmvObjectGeometryPanesEndToEndTest, NodeCountSelectKeepsThePagesOver500Nodes) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved = Configured(4842);
    ASSERT_NE(saved, nullptr);
    const std::string file = Fixture("nodes.pdf");
    std::vector<bool> expected;
    for (const std::string& line : Lines(
             std::string(pikepdffixtures::kPython) +
             " " QZV_SOURCE_DIR "/tests/visitors/document/count_page_elements.py '" + file + "'")) {
        std::istringstream words(line);
        // The script prints two numbers for a page, sub-paths and then nodes. Both must be
        // readable, but only the second decides, and a page with exactly 500 nodes is expected to
        // stay unselected.
        int subPaths = 0, nodes = 0;
        ASSERT_TRUE(words >> subPaths >> nodes) << line;
        expected.push_back(nodes > 500);
    }
    // One line for each of the fixture's six pages; a missing line would shift all later pages in
    // the comparison.
    ASSERT_EQ(expected.size(), 6u);

    runlistfixture::Entries entries;
    runlistfixture::Expand({saved.get()}, entries);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GODocument document(pikepdffixtures::PathOf(file));
    std::vector<GSharedObject<GOPage>> pages;
    runlistfixture::RunOverPages(entries, document, pages);
    std::vector<bool> selected;
    // After this filter one entry per page must remain, in page order, to match the six expected
    // values.
    for (const selectionchain::Seen& s :
         selectionchain::OfKind(selectionchain::Collect(document, pages), 3))
        selected.push_back(s.selected);
    EXPECT_EQ(selected, expected);
    pages.clear();
    scope.End();
}

// The page-box check set to the trim box reports the pages for which pdfinfo -box can only show
// the crop box as the trim box (every trim box of the fixture differs from its crop box).
TEST_F(GmvObjectGeometryPanesEndToEndTest, TrimBoxCheckReportsThePagesWithoutATrimBox) {
    QZV_NEED_TOOLS("pdfinfo", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved = Configured(3119);
    ASSERT_NE(saved, nullptr);
    const std::string file = Fixture("trims.pdf");
    std::vector<int> expected;
    // With equal corners the page counts as having no trim box. The values are 1 and 0, not
    // booleans, because they are later compared with the number of findings on the page.
    for (const geometryfixtures::PdfinfoPage& page : geometryfixtures::PdfinfoPages(file)) {
        const GRectBase<double> trim = page.boxes.at("TrimBox");
        const GRectBase<double> crop = page.boxes.at("CropBox");
        expected.push_back(trim.mX0 == crop.mX0 && trim.mY0 == crop.mY0 && trim.mX1 == crop.mX1 &&
                                   trim.mY1 == crop.mY1
                               ? 1
                               : 0);
    }
    // Fixes the expectation itself: the first, third and fifth pages lack the box. Without this, a
    // fixture in which all pages were alike could hide a check that ignores the box.
    ASSERT_EQ(expected, (std::vector<int>{1, 0, 1, 0, 1}));

    runlistfixture::Entries entries;
    runlistfixture::Expand({saved.get()}, entries);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    {
        // The inner block destroys the document and its pages before the scope ends below.
        GODocument document(pikepdffixtures::PathOf(file));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        // The configuration comes from the entry that ran, not from the saved action, because the
        // records of this run are looked up by it.
        auto* run = runlistfixture::EntryOf<GOVCheckPageBoxProps>(entries);
        ASSERT_NE(run, nullptr);
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
        ASSERT_NE(slice, nullptr);
        std::vector<int> reported;
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            // A page may have no slice in the report, so this is tested before a record is
            // requested.
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice->GetPageSlice(document.GetPage(page).Get());
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
            // The findings are counted, not just detected: a page reported twice would give 2 and
            // fail against the expected 1.
            reported.push_back(int(finding::IDsUnder(record, "Instances").size()));
        }
        EXPECT_EQ(reported, expected);
        pages.clear();
    }
    scope.End();
}

} // namespace gmvobjectgeometrypanesendtoendtest
