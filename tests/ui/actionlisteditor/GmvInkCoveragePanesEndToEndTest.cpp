// The panes of the object and page ink-coverage checks and selects, the solids-and-tints check,
// the page-box difference checks and the gray-surface select as the action-list editor shows
// them: each action added from the library (or chosen in a stored list where the library offers
// one row for several ids) gets the pane its dispatch row names, one setting changed through its
// widget is saved with the list and found again when it is reopened. The page ink-coverage check
// set in its pane and run over pikepdf pages reports the areas that a model over Ghostscript's
// tiffsep separations finds.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAreaID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/colour/GOVCheckInkCoverage.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gmvinkcoveragepanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (auto* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

Change Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

Change Length(const char* name, double points) {
    return [name, points](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name))
            field->setValue(points);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

template <typename T>
Expect Is(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

class GmvInkCoveragePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        GOVRemoveColourVisitors();
        sFixtures.reset();
    }

protected:
    std::unique_ptr<GOVisitorBase> Saved(int32_t id, const char* paneClass, const Change& change,
                                         int32_t savedId = 0) {
        return LibraryOffers(id) ? AddConfigureAndReopen(id, paneClass, change, savedId)
                                 : ChooseConfigureAndReopen(id, 1003, paneClass, change, savedId);
    }

    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures("tests/visitors/colour/make_ink_coverage_fixtures.py",
                                           sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The areas the check reports on each page, as rectangles in page space.
    static std::vector<std::vector<GRectBase<double>>> ReportedAreas(const GOVisitorBase& check,
                                                                     const std::string& file) {
        std::vector<std::vector<GRectBase<double>>> areas;
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(file));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            auto* entry = runlistfixture::EntryOf<GOVCheckInkCoverage>(entries);
            EXPECT_NE(entry, nullptr);
            GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
            for (int32_t page = 0; page < document.GetPageCount(); ++page) {
                std::vector<GRectBase<double>> rects;
                const GSharedObject<GrRDBSlicePage> pageSlice =
                    slice && entry ? slice->GetPageSlice(document.GetPage(page).Get())
                                   : GSharedObject<GrRDBSlicePage>();
                const GrRecord* record =
                    pageSlice.IsNull() ? nullptr
                                       : pageSlice->GetRecord(entry->GetRecordConfiguration());
                for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                    if (const auto* area = dynamic_cast<const GrAreaID*>(id))
                        for (int32_t i = 0; i < area->GetRects().GetCount(); ++i)
                            rects.push_back(area->GetRects()[i]);
                areas.push_back(rects);
            }
            pages.clear();
        }
        scope.End();
        return areas;
    }

    // The model's passing pixels of the page (1-based) at 72 dpi, one string per row from the
    // top, over Ghostscript's tiffsep plates: total coverage in 1 x 1 windows.
    static std::vector<std::string> ModelMask(const std::string& file, int page, int32_t compare,
                                              int percent) {
        std::ostringstream command;
        command << pikepdffixtures::kPython << " " QZV_SOURCE_DIR
                << "/tests/visitors/colour/ink_coverage_model.py '" << sFixtures->Path() << "' '"
                << file << "' " << page << " " << compare << " " << percent << " 1 total 0";
        std::istringstream lines(Shell(command.str()));
        int width = 0;
        int height = 0;
        lines >> width >> height;
        std::vector<std::string> mask;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                mask.push_back(line);
        EXPECT_EQ(int(mask.size()), height);
        return mask;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvInkCoveragePanesEndToEndTest::sFixtures;

TEST_F(GmvInkCoveragePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
        // The id the change turns the action into; 0 for the same.
        int32_t savedId;
    };
    const Case cases[] = {
        // The object coverage checks take their id from the comparison that finds the failures:
        // "less than" 1152, "more than" 1153, any other 4721.
        {1152,
         "GMOvCheckCMYKInkCoverage",
         Type("ReferenceCoverage", "20"),
         {Is<int32_t>("ReferenceCoverage", 20)},
         0},
        {1153,
         "GMOvCheckCMYKInkCoverage",
         PickItem("CompareOperator", 0),
         {Is<int32_t>("CompareOperator", 6)},
         4721},
        {4721,
         "GMOvCheckCMYKInkCoverage",
         PickItem("CompareOperator", 4),
         {Is<int32_t>("CompareOperator", 1)},
         1152},
        {4334,
         "GMOvSelectCMYKInkCoverage",
         Length("WindowWidth", 9.0),
         {Is<double>("WindowWidth", 9.0), Is<double>("WindowHeight", 9.0)},
         0},
        {4731,
         "GMOvCheckInkCoverage",
         PickItem("InkCoverageOption", 1),
         {Is<int32_t>("InkCoverageOption", 0)},
         0},
        {4930,
         "GMOvCheckForSolidsAndTints",
         Type("SolidnessThreshold", "95.5"),
         {Is<double>("SolidnessThreshold", 95.5)},
         0},
        {1203,
         "GMOvCheckDiffPageBoxes",
         Length("WidthDifference", 18.0),
         {Is<double>("WidthDifference", 18.0), Is<int32_t>("PageBoxType1", 2)},
         0},
        // Bleed against trim box is 1204, any other pair 1203.
        {1204,
         "GMOvCheckDiffPageBoxes",
         PickItem("PageBoxType1", 0),
         {Is<int32_t>("PageBoxType1", 1), Is<int32_t>("PageBoxType2", 4)},
         1203},
        {4837,
         "GMOvSelectPageByNonBlackInkCoverage",
         PickItem("PageBoxType", 0),
         {Is<GOPage::PageBoxType>("PageBoxType", GOPage::kMediaBox)},
         0},
        {4838,
         "GMOvSelectPageByGraySurface",
         PickItem("CompareOperator", 1),
         {Is<GComparatorBase::Operator>("CompareOperator", GComparatorBase::Operator(6))},
         0},
    };
    std::set<int32_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        ASSERT_NE(FindPaneClassName(c.id), nullptr);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass);
        const auto saved = Saved(c.id, c.paneClass, c.change, c.savedId);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.savedId ? c.savedId : c.id);
        for (const Expect& expect : c.expect)
            expect(*saved);
    }
    EXPECT_EQ(covered.size(), 10u);
}

// Pixels of a 100 x 100 point page at 72 dpi that the rectangles cover, rows from the top.
std::vector<std::string> MaskOf(const std::vector<GRectBase<double>>& rects) {
    std::vector<std::string> mask(100, std::string(100, '0'));
    for (const GRectBase<double>& r : rects)
        for (int y = std::max(0, int(std::floor(100 - r.mY1 + 1e-6)));
             y < std::min(100, int(std::ceil(100 - r.mY0 - 1e-6))); ++y)
            for (int x = std::max(0, int(std::floor(r.mX0 + 1e-6)));
                 x < std::min(100, int(std::ceil(r.mX1 - 1e-6))); ++x)
                mask[size_t(y)][size_t(x)] = '1';
    return mask;
}

// Whether every set pixel of one mask has a set pixel of the other within one pixel.
bool WithinOnePixel(const std::vector<std::string>& a, const std::vector<std::string>& b,
                    std::string& where) {
    if (a.size() != b.size())
        return false;
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass == 0 ? a : b;
        const auto& to = pass == 0 ? b : a;
        for (size_t y = 0; y < from.size(); ++y)
            for (size_t x = 0; x < from[y].size(); ++x) {
                if (from[y][x] != '1')
                    continue;
                bool near = false;
                for (size_t v = y ? y - 1 : 0; v <= y + 1 && v < to.size() && !near; ++v)
                    for (size_t u = x ? x - 1 : 0; u <= x + 1 && u < to[v].size() && !near; ++u)
                        near = to[v][u] == '1';
                if (!near) {
                    where = std::to_string(x) + " " + std::to_string(y) + " of " +
                            (pass == 0 ? "the check's" : "the model's");
                    return false;
                }
            }
    }
    return true;
}

bool AnySet(const std::vector<std::string>& mask) {
    for (const std::string& row : mask)
        if (row.find('1') != std::string::npos)
            return true;
    return false;
}

// "Total ink coverage must be less than or equal to 300 %" finds the areas whose separations sum
// above 300 %; "must be more than 300 %" finds those at or below it, paper white included.
TEST_F(GmvInkCoveragePanesEndToEndTest, InkCoverageCheckReportsWhatTheSeparationsSum) {
    QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
    const struct {
        const char* name;
        int item;       // the requirement chosen in the pane
        int32_t stored; // the comparison that finds its failures
    } requirements[] = {{"at most 300", 1, 6}, {"more than 300", 5, 2}};
    for (const auto& r : requirements) {
        SCOPED_TRACE(r.name);
        const auto check = Saved(4731, "GMOvCheckInkCoverage", [&](GMOvVisitorPane* pane) {
            PickItem("CompareOperator", r.item == 1 ? 5 : 1)(pane);
            PickItem("CompareOperator", r.item)(pane);
            Type("ReferenceCoverage", "300")(pane);
            PickItem("PageBoxType", 0)(pane);
            // "more than" offers to ignore 0 %, and the pane remembers the box checked from the
            // stored "at most"; the model counts paper white.
            if (auto* ignore = PaneChild<QAbstractButton>(pane, "IgnoreModeCheckBox"))
                if (ignore->isChecked())
                    ignore->click();
            // Checking the box on the way set the smallest area to 1 point; measure pixel by
            // pixel.
            Length("WindowSide", 0.0)(pane);
        });
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(StoredSetting<int32_t>(*check, "CompareOperator"), r.stored);
        EXPECT_EQ(StoredSetting<int32_t>(*check, "ReferenceCoverage"), 300);
        EXPECT_EQ(StoredSetting<int32_t>(*check, "PageBoxType"), 1);
        EXPECT_FALSE(StoredSetting<bool>(*check, "IgnoreModeCheckBox"));
        EXPECT_DOUBLE_EQ(StoredSetting<double>(*check, "WindowSide"), 0.0);
        const struct {
            const char* file;
            // Whether each page has an area above 300 % (400, 280, 310, 300 % fills; two pages
            // of 400 % squares).
            std::vector<bool> over;
        } files[] = {{"full.pdf", {true}},
                     {"dark.pdf", {false}},
                     {"over300.pdf", {true}},
                     {"at300.pdf", {false}},
                     {"regions.pdf", {true, true}}};
        for (const auto& f : files) {
            SCOPED_TRACE(f.file);
            const std::string path = Fixture(f.file);
            const auto areas = ReportedAreas(*check, path);
            ASSERT_EQ(areas.size(), f.over.size());
            for (size_t page = 0; page < areas.size(); ++page) {
                SCOPED_TRACE(page);
                const auto model = ModelMask(path, int(page) + 1, r.stored, 300);
                const auto ours = MaskOf(areas[page]);
                // At most 300 % fails where a page is over it; more than 300 % fails on paper.
                EXPECT_EQ(AnySet(ours), r.stored == 6 ? bool(f.over[page]) : true);
                EXPECT_EQ(AnySet(ours), AnySet(model));
                std::string where;
                EXPECT_TRUE(WithinOnePixel(ours, model, where)) << where;
            }
        }
    }
}

} // namespace gmvinkcoveragepanesendtoendtest
