// The panes of the colour-type check, the colour-set actions and the colour selects as the
// action-list editor shows them: each action added from the library (or chosen in a stored list
// where the library offers one row for several ids) gets its own pane, one setting changed
// through its widget is saved with the list and found again when it is reopened. Configured in
// their panes, the colour-range and gray selects mark exactly the paths whose colours, read with
// pikepdf from the content, lie in their ranges, and the colour-set snap turns a half tint of
// the set's spot colour into that spot colour, as qpdf's JSON of the result shows.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVColourVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvcolourselectpanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (auto* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

Change Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

// A percentage field of a colour: typed, then confirmed.
Change Percent(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* edit = PaneChild<GMOvMutatorColorLineEdit>(pane, name)) {
            edit->GetLineEdit()->setText(QString::fromUtf8(text));
            QTest::keyClick(edit->GetLineEdit(), Qt::Key_Return);
        }
    };
}

Change All(std::vector<Change> changes) {
    return [changes](GMOvVisitorPane* pane) {
        for (const Change& change : changes)
            change(pane);
    };
}

template <typename T>
Expect Is(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

std::string Shell(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    return output;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvColourSelectPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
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
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_colour_pane_fixtures.py",
                                           sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    // Whether each path of the file is left selected by the action alone in a run list.
    static std::vector<bool> SelectedPaths(const GOVisitorBase& action, const std::string& file) {
        std::vector<bool> selected;
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        runlistfixture::Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(file));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
                if (s.Is(GOPath::kKind))
                    selected.push_back(s.selected);
            pages.clear();
        }
        scope.End();
        return selected;
    }

    // The fills of the file as pikepdf reads them: operator and operands.
    static std::vector<std::vector<std::string>> Fills(const std::string& file) {
        std::vector<std::vector<std::string>> fills;
        for (const std::string& line : Lines(Shell(
                 std::string(pikepdffixtures::kPython) +
                 " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/colour_fills.py '" + file + "'"))) {
            std::istringstream words(line);
            std::vector<std::string> fill;
            for (std::string word; words >> word;)
                fill.push_back(word);
            fills.push_back(fill);
        }
        return fills;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvColourSelectPanesEndToEndTest::sFixtures;

TEST_F(GmvColourSelectPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
        // The id the change turns the action into; 0 for the same.
        int32_t savedId;
    };
    const Change noDeviceNProcess = Click("IgnoreDeviceNProcessColors");
    const Expect deviceNProcessKept = Is<bool>("IgnoreDeviceNProcessColors", false);
    const Case cases[] = {
        // Element and colour type give the check its id: text and line art with indexed colour
        // 1137, images with RGB 1140, gray (stored 6) 2078.
        {1135, "GMOvCheckColorType", PickItem("ColorType", 2), {Is<int32_t>("ColorType", 2)}, 1137},
        {1136, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1137,
         "GMOvCheckColorType",
         PickItem("ElementType", 1),
         {Is<int32_t>("ElementType", 1)},
         1142},
        {1138, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1139, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1140, "GMOvCheckColorType", PickItem("ColorType", 5), {Is<int32_t>("ColorType", 6)}, 2078},
        {1141, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1142,
         "GMOvCheckColorType",
         PickItem("ElementType", 0),
         {Is<int32_t>("ElementType", 0)},
         1137},
        {1143, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1144, "GMOvCheckColorType", noDeviceNProcess, {deviceNProcessKept}, 0},
        {1240, "GMOvCheckColorType", PickItem("ColorType", 0), {Is<int32_t>("ColorType", 0)}, 1140},
        {2078,
         "GMOvCheckColorType",
         All({PickItem("ColorType", 9), PickItem("ICCBasedColorType", 3)}),
         {Is<int32_t>("ColorType", 10), Is<int32_t>("ICCBasedColorType", 3)},
         0},
        {3192, "GMOvColorSet", Click("AllowBlack"), {Is<bool>("AllowBlack", false)}, 0},
        {3193,
         "GMOvColorSet",
         All({Click("NewColor"), PickItem("Images", 1)}),
         {Is<int32_t>("Images", -2),
          [](const GOVisitorBase& saved) {
              EXPECT_EQ(StoredSetting<GTable<XASnapColor>>(saved, "Colors").GetCount(), 1);
          }},
         0},
        {2104,
         "GMOvSelectByColorSpace",
         PickItem("PopupTextFill", 7),
         {Is<int32_t>("PopupTextFill", 7)},
         0},
        {4335,
         "GMOvSelectByICCTagSubType",
         PickItem("PopupImageFill", 3),
         {Is<int32_t>("PopupImageFill", 3)},
         0},
        {1229,
         "GMOvSelectColorRange",
         PickItem("ColorSpaceType", 2),
         {Is<int32_t>("ColorSpaceType", 514)},
         0},
        {2011,
         "GMOvSelectColorUI",
         Click("HasStrokeColor"),
         {[](const GOVisitorBase& saved) {
             const bool stroke = StoredSetting<bool>(saved, "HasStrokeColor");
             const bool fill = StoredSetting<bool>(saved, "HasFillColor");
             EXPECT_EQ(StoredSetting<int32_t>(saved, "State"), fill && stroke ? 4 : fill ? 2 : 3);
         }},
         0},
        {4733, "GMOvSelectGray", Type("Epsilon", "2.5"), {Is<double>("Epsilon", 2.5)}, 0},
    };
    std::set<int32_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        const auto saved = Saved(c.id, c.paneClass, c.change, c.savedId);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.savedId ? c.savedId : c.id);
        for (const Expect& expect : c.expect)
            expect(*saved);
    }
    EXPECT_EQ(covered.size(), 19u);
}

// Set to CMYK with cyan 40 to 60 % (the other inks anywhere), the colour-range select marks the
// CMYK fills whose cyan pikepdf reads in that range; set to a deviation of 1 %, the gray select
// marks the gray fill and the fills whose first three components differ by at most 1 %.
TEST_F(GmvColourSelectPanesEndToEndTest, RangeAndGraySelectsMarkWhatPikepdfReads) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const auto range = Saved(1229, "GMOvSelectColorRange", [](GMOvVisitorPane* pane) {
        PickItem("ColorSpaceType", 2)(pane);
        auto* fill = PaneChild<QAbstractButton>(pane, "FillColor");
        auto* stroke = PaneChild<QAbstractButton>(pane, "StrokeColor");
        if (!fill->isChecked())
            fill->click();
        if (stroke->isChecked())
            stroke->click();
        for (const char* to : {"RangeTo1", "RangeTo2", "RangeTo3", "RangeTo4"})
            Percent(to, "100")(pane);
        for (const char* from : {"RangeFrom1", "RangeFrom2", "RangeFrom3", "RangeFrom4"})
            Percent(from, "0")(pane);
        Percent("RangeFrom1", "40")(pane);
        Percent("RangeTo1", "60")(pane);
    });
    const auto gray = Saved(4733, "GMOvSelectGray", [](GMOvVisitorPane* pane) {
        auto* fill = PaneChild<QAbstractButton>(pane, "FillColor");
        if (!fill->isChecked())
            fill->click();
        Type("Epsilon", "1")(pane);
    });
    ASSERT_TRUE(range && gray);
    EXPECT_EQ(StoredSetting<int32_t>(*range, "ColorSpaceType"), 514);
    EXPECT_EQ(StoredSetting<int32_t>(*range, "CheckWhat"), 1);
    EXPECT_EQ(StoredSetting<double>(*range, "RangeFrom1"), 40.0);
    EXPECT_EQ(StoredSetting<double>(*range, "RangeTo1"), 60.0);
    EXPECT_EQ(StoredSetting<double>(*range, "RangeTo4"), 100.0);
    EXPECT_EQ(StoredSetting<double>(*gray, "Epsilon"), 1.0);

    const std::string file = Fixture("fills.pdf");
    const auto fills = Fills(file);
    ASSERT_EQ(fills.size(), 13u);
    std::vector<bool> inRange;
    std::vector<bool> isGray;
    for (const std::vector<std::string>& fill : fills) {
        ASSERT_GE(fill.size(), 2u);
        std::vector<double> v;
        for (size_t i = 1; i < fill.size(); ++i)
            v.push_back(std::stod(fill[i]));
        inRange.push_back(fill[0] == "k" && v[0] >= 0.4 - 1e-9 && v[0] <= 0.6 + 1e-9);
        bool neutral = fill[0] == "g";
        if (fill[0] == "rg" || fill[0] == "k") {
            const double spread =
                std::max({std::fabs(v[0] - v[1]), std::fabs(v[1] - v[2]), std::fabs(v[2] - v[0])});
            neutral = spread <= 0.01 + 1e-9;
        }
        isGray.push_back(neutral);
    }
    EXPECT_EQ(std::count(inRange.begin(), inRange.end(), true), 5);
    EXPECT_EQ(std::count(isGray.begin(), isGray.end(), true), 4);
    EXPECT_EQ(SelectedPaths(*range, file), inRange);
    EXPECT_EQ(SelectedPaths(*gray, file), isGray);
}

// A colour set of one spot colour, orange 0 50 100 0, made in the snap fix's pane: the half
// tint of orange in DeviceCMYK becomes the Separation "Orange" at tint 0.5.
TEST_F(GmvColourSelectPanesEndToEndTest, ColourSetOfOneSpotColourSnapsItsTint) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix = Saved(3192, "GMOvColorSet", [](GMOvVisitorPane* pane) {
        Click("NewColor")(pane);
        Click("SpotColor")(pane);
        Type("SpotColorName", "Orange")(pane);
        Percent("Magenta", "50")(pane);
        Percent("Yellow", "100")(pane);
    });
    ASSERT_NE(fix, nullptr);
    const GTable<XASnapColor> colors = StoredSetting<GTable<XASnapColor>>(*fix, "Colors");
    ASSERT_EQ(colors.GetCount(), 1);
    EXPECT_TRUE(colors[0].IsSpot());
    EXPECT_DOUBLE_EQ(colors[0].GetM(), 0.5);
    EXPECT_DOUBLE_EQ(colors[0].GetY(), 1.0);

    const std::string input = Fixture("tint.pdf");
    const std::string output = mFolder.Path("snapped.pdf");
    {
        std::unique_ptr<GOVisitorBase> configured(fix->Clone());
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(input));
            runlistfixture::Entries entries;
            runlistfixture::Expand({configured.get()}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            colourrunfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        scope.End();
    }
    const std::vector<std::string> seen =
        Lines(Shell("qpdf --json --json-stream-data=inline --decode-level=generalized '" + output +
                    "' | " + pikepdffixtures::kPython +
                    " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/colour_fills.py --qpdf-json"));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "separation Orange"), seen.end())
        << ::testing::PrintToString(seen);
    bool halfTint = false;
    for (const std::string& line : seen)
        if (line.rfind("scn ", 0) == 0 || line.rfind("sc ", 0) == 0)
            halfTint =
                halfTint || std::fabs(std::stod(line.substr(line.find(' ') + 1)) - 0.5) < 1e-6;
    EXPECT_TRUE(halfTint) << ::testing::PrintToString(seen);
}

} // namespace gmvcolourselectpanesendtoendtest
