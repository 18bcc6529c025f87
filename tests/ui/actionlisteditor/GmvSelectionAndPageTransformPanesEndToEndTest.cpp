// The panes of the selection move, rotation and flip, the page-box move, the page rotation, the
// whole-page scaling and the split in half as the action-list editor shows them: each action
// added from the library gets its own pane; one setting changed through its widget is saved with
// the list and found again when it is reopened. Set through their panes and run over pikepdf's
// pages: the page-box move, the split, the page rotation, the alignment and the page-box marks
// give the boxes, pages, rotation and paths that pdfinfo, qpdf and mutool then report.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrReportDatabase.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/geometry/GOVChangeAlignObjects.h"
#include "visitors/geometry/GOVGeometryVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gmvselectionandpagetransformpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as a number: a bool as 0 or 1, a page box as its code.
double SelectionTransformStoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return *box;
    if (const auto* align = GetValueAs<GOVChangeAlignObjects::AlignOption>(held.Get()))
        return *align;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -99999;
}

std::function<void(GMOvVisitorPane*)> SelectionTransformPick(const char* name, int item) {
    return [name, item](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
        combo->setCurrentIndex(item);
    };
}

std::function<void(GMOvVisitorPane*)> SelectionTransformClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

std::function<void(GMOvVisitorPane*)> SelectionTransformLength(const char* name, double points) {
    return [name, points](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setValue(points);
    };
}

class GmvSelectionAndPageTransformPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallGeometryVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveGeometryVisitors();
    }
};

TEST_F(GmvSelectionAndPageTransformPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        const char* key;
        double saved;
    } cases[] = {
        // Trim, crop, media, bleed, art: item 3 is the bleed box.
        {4308, "GMOvChangeMove", SelectionTransformPick("SourceBox", 3), "SourceBox", 5},
        {4729, "GMOvChangeMovePageBox", SelectionTransformClick("MoveType#2"), "MoveType", 2},
        {4729, "GMOvChangeMovePageBox", SelectionTransformLength("XTranslation", 10),
         "XTranslation", 10},
        {4309, "GMOvChangeRotateSelection", SelectionTransformPick("SourceBox", 5), "SourceBox", 6},
        {4897, "GMOvChangeFlipSelection", SelectionTransformClick("FlipHorizontally#1"),
         "FlipHorizontally", 0},
        {4340, "GMOvChangePageRotation", SelectionTransformPick("Rotate", 3), "Rotate", 180},
        {4303, "GMOvChangeScaleEntirePage", SelectionTransformLength("TargetPageWidth", 200),
         "TargetPageWidth", 200},
        {4303, "GMOvChangeScaleEntirePage", SelectionTransformPick("HeightScaleMode", 2),
         "HeightScaleMode", 2},
        // Media, bleed, trim, crop, art: item 0 is the media box.
        {4789, "GMOvChangeSplitPagesInHalf", SelectionTransformPick("PageBoxType", 0),
         "PageBoxType", 1},
        {4789, "GMOvChangeSplitPagesInHalf", SelectionTransformPick("SplitDirection", 2),
         "SplitDirection", 2},
        // Item 15 is the last spacing option, 13; the separators take 6 and 13.
        {4921, "GMOvChangeAlignObjects", SelectionTransformPick("AlignOption", 15), "AlignOption",
         13},
        {4921, "GMOvChangeAlignObjects", SelectionTransformPick("AlignTo", 5), "AlignTo", 5},
        {4703, "GMOvChangeAddPageBoxMarks", SelectionTransformClick("AddBleedMarks"),
         "AddBleedMarks", 1},
        {4703, "GMOvChangeAddPageBoxMarks", SelectionTransformPick("MarkStyle", 1), "MarkStyle", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        ASSERT_TRUE(LibraryOffers(c.id));
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_DOUBLE_EQ(SelectionTransformStoredNumber(*saved, c.key), c.saved);
    }
}

// The lines a command prints.
std::vector<std::string> SelectionTransformLines(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the saved action over every page of the input as an action list does and saves the
// result.
void SelectionTransformRun(const GOVisitorBase& action, const std::string& input,
                           const std::string& output) {
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    {
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        GODocument document(pikepdffixtures::PathOf(input));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    scope.End();
    SelectionTransformLines("qpdf --check '" + output + "'");
}

// pdfinfo's line for the box of the page, its four numbers.
std::vector<double> SelectionTransformBox(const std::string& file, int page, const char* box) {
    const std::string wanted = std::string(box) + ":";
    for (const std::string& line :
         SelectionTransformLines("pdfinfo -box -f " + std::to_string(page) + " -l " +
                                 std::to_string(page) + " '" + file + "'")) {
        std::istringstream words(line);
        std::string word, number, name;
        words >> word >> number >> name;
        if (word != "Page" || number != std::to_string(page) || name != wanted)
            continue;
        std::vector<double> values(4);
        for (double& v : values)
            words >> v;
        return values;
    }
    ADD_FAILURE() << box << " of page " << page << " not reported";
    return {};
}

int SelectionTransformPageCount(const std::string& file) {
    for (const std::string& line : SelectionTransformLines("pdfinfo '" + file + "'")) {
        std::istringstream words(line);
        std::string word;
        int pages = -1;
        if (words >> word && word == "Pages:" && words >> pages)
            return pages;
    }
    return -1;
}

class GmvSelectionAndPageTransformPanesRunTest
    : public GmvSelectionAndPageTransformPanesEndToEndTest {
protected:
    void SetUp() override {
        GmvSelectionAndPageTransformPanesEndToEndTest::SetUp();
        QZV_NEED_TOOLS("qpdf", "pdfinfo", "mutool", pikepdffixtures::kPython);
        if (!sMarks)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/document/make_page_box_marks_fixtures.py", sMarks);
        if (!sShapes)
            pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_align_fixtures.py",
                                           sShapes);
        ASSERT_TRUE(sMarks && sShapes);
    }

    // The action configured through its pane by the steps, saved and reopened.
    std::unique_ptr<GOVisitorBase>
    Configured(int32_t id, const char* paneClass,
               std::vector<std::function<void(GMOvVisitorPane*)>> steps) {
        return AddConfigureAndReopen(id, paneClass, [steps](GMOvVisitorPane* pane) {
            for (const auto& step : steps)
                step(pane);
        });
    }

    static std::unique_ptr<scratch::ScratchFolder> sMarks;
    static std::unique_ptr<scratch::ScratchFolder> sShapes;
    scratch::ScratchFolder mOut;
};

std::unique_ptr<scratch::ScratchFolder> GmvSelectionAndPageTransformPanesRunTest::sMarks;
std::unique_ptr<scratch::ScratchFolder> GmvSelectionAndPageTransformPanesRunTest::sShapes;

// The page's trim box (50, 50, 250, 350) moved "by" (10, 10) pt.
TEST_F(GmvSelectionAndPageTransformPanesRunTest, PageBoxMovedByAnOffset) {
    // Media, bleed, trim, crop, art: item 2 is the trim box.
    const std::unique_ptr<GOVisitorBase> saved =
        Configured(4729, "GMOvChangeMovePageBox",
                   {SelectionTransformPick("SourceBox", 2), SelectionTransformClick("MoveType#2"),
                    SelectionTransformLength("XTranslation", 10),
                    SelectionTransformLength("YTranslation", 10)});
    ASSERT_NE(saved, nullptr);
    const std::string in = sMarks->Path() + "/narrow-bleed.pdf";
    const std::string out = mOut.Path() + "/moved.pdf";
    SelectionTransformRun(*saved, in, out);
    EXPECT_EQ(SelectionTransformBox(out, 1, "TrimBox"), (std::vector<double>{60, 60, 260, 360}));
    EXPECT_EQ(SelectionTransformBox(out, 1, "MediaBox"), (std::vector<double>{0, 0, 300, 400}));
}

// "vertically" on the media box (0, 0, 300, 400): two pages of its left and right halves.
TEST_F(GmvSelectionAndPageTransformPanesRunTest, PageSplitVerticallyOnTheMediaBox) {
    const std::unique_ptr<GOVisitorBase> saved = Configured(
        4789, "GMOvChangeSplitPagesInHalf",
        {SelectionTransformPick("SplitDirection", 0), SelectionTransformPick("SplitDirection", 1),
         SelectionTransformPick("PageBoxType", 0)});
    ASSERT_NE(saved, nullptr);
    EXPECT_DOUBLE_EQ(SelectionTransformStoredNumber(*saved, "SplitDirection"), 1);
    const std::string out = mOut.Path() + "/split.pdf";
    SelectionTransformRun(*saved, sMarks->Path() + "/no-trim.pdf", out);
    EXPECT_EQ(SelectionTransformPageCount(out), 2);
    EXPECT_EQ(SelectionTransformBox(out, 1, "MediaBox"), (std::vector<double>{0, 0, 150, 400}));
    EXPECT_EQ(SelectionTransformBox(out, 2, "MediaBox"), (std::vector<double>{150, 0, 300, 400}));
}

// "90" gives /Rotate 90 as qpdf reads the page.
TEST_F(GmvSelectionAndPageTransformPanesRunTest, PageRotationNinety) {
    // -90, 0, 90, 180: away from the default 90 and back.
    const std::unique_ptr<GOVisitorBase> saved =
        Configured(4340, "GMOvChangePageRotation",
                   {SelectionTransformPick("Rotate", 3), SelectionTransformPick("Rotate", 2)});
    ASSERT_NE(saved, nullptr);
    const std::string out = mOut.Path() + "/rotated.pdf";
    SelectionTransformRun(*saved, sMarks->Path() + "/narrow-bleed.pdf", out);
    const std::vector<std::string> rotate = SelectionTransformLines(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/qpdf_page_rotate.py '" + out + "'");
    ASSERT_EQ(rotate.size(), 1u);
    EXPECT_EQ(rotate[0], "90");
}

// "Align left edges" to the media box: the rectangles' left edges at its x0, 0.
TEST_F(GmvSelectionAndPageTransformPanesRunTest, LeftEdgesAlignedToTheMediaBox) {
    // The default is "Align left edges"; item 1 of the references is the media box.
    const std::unique_ptr<GOVisitorBase> saved = Configured(
        4921, "GMOvChangeAlignObjects",
        {SelectionTransformPick("AlignOption", 4), SelectionTransformPick("AlignOption", 3),
         SelectionTransformPick("AlignTo", 1)});
    ASSERT_NE(saved, nullptr);
    const std::string out = mOut.Path() + "/aligned.pdf";
    SelectionTransformRun(*saved, sShapes->Path() + "/three.pdf", out);
    const std::vector<std::string> boxes = SelectionTransformLines(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/visitors/document/trace_shapes.py bounds '" + out + "'");
    ASSERT_EQ(boxes.size(), 3u);
    // Widths 10, 20 and 30 from x 0.
    const double widths[] = {10, 20, 30};
    for (size_t i = 0; i < boxes.size(); ++i) {
        std::istringstream words(boxes[i]);
        double x0 = -1, y0 = 0, x1 = 0;
        words >> x0 >> y0 >> x1;
        EXPECT_NEAR(x0, 0, 0.01) << boxes[i];
        EXPECT_NEAR(x1, widths[i], 0.01) << boxes[i];
    }
}

// Trim and bleed marks checked: four new stroked paths, none reaching into the trim box
// (50, 50, 250, 350).
TEST_F(GmvSelectionAndPageTransformPanesRunTest, TrimAndBleedMarksOutsideTheTrimBox) {
    const std::unique_ptr<GOVisitorBase> saved =
        Configured(4703, "GMOvChangeAddPageBoxMarks", {SelectionTransformClick("AddBleedMarks")});
    ASSERT_NE(saved, nullptr);
    const std::string in = sMarks->Path() + "/narrow-bleed.pdf";
    const std::string out = mOut.Path() + "/marked.pdf";
    SelectionTransformRun(*saved, in, out);
    const std::string trace = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR
                              "/tests/visitors/document/trace_shapes.py strokes '";
    EXPECT_TRUE(SelectionTransformLines(trace + in + "'").empty());
    const std::vector<std::string> strokes = SelectionTransformLines(trace + out + "'");
    ASSERT_EQ(strokes.size(), 4u);
    for (const std::string& stroke : strokes) {
        SCOPED_TRACE(stroke);
        std::istringstream parts(stroke);
        std::string part;
        std::getline(parts, part, '|');
        int lines = 0;
        while (std::getline(parts, part, '|')) {
            ++lines;
            std::istringstream words(part);
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            ASSERT_TRUE(words >> x0 >> y0 >> x1 >> y1);
            // Both ends outside the open trim box, or on its edge lines.
            for (const auto& [x, y] : {std::make_pair(x0, y0), std::make_pair(x1, y1)})
                EXPECT_FALSE(x > 50 + 1e-6 && x < 250 - 1e-6 && y > 50 + 1e-6 && y < 350 - 1e-6)
                    << x << " " << y;
        }
        EXPECT_EQ(lines, 8);
    }
}

} // namespace gmvselectionandpagetransformpanesendtoendtest
