// The panes of the page-box, page-size, close-to-page-edge, orientation, rotation, page-format,
// fit-to-grid, safe-type-zone and rotate-key actions as the action-list editor shows them: each
// action added from the library gets its own pane; one setting changed through its widget is saved
// with the list and found again when it is reopened. The trim-box fix set by margins through its
// pane then runs over a corpus page, and qpdf reads the trim box it wrote: the media box less the
// margins.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpageboxandedgepanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickEdgeItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), index) << "the pick changes the setting";
        combo->setCurrentIndex(index);
    };
}

Change ClickEdgeButton(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Change SetEdgeLength(const char* key, double points) {
    return [key, points](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, key);
        ASSERT_NE(box, nullptr);
        box->setValue(points);
    };
}

template <typename T>
Expect ExpectEdgeValue(const char* key, const T& value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_TRUE(StoredSetting<T>(saved, key) == value) << key;
    };
}

// The saved bool is the opposite of a new action's.
Expect ExpectEdgeToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(saved.GetID()));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StoredSetting<bool>(saved, key), !StoredSetting<bool>(*fresh, key)) << key;
    };
}

std::string EdgeShell(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

class GmvPageBoxAndEdgePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    // The rotate-key fix belongs to the structure family.
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

TEST_F(GmvPageBoxAndEdgePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {1044,
         "GMOvChangeBox",
         PickEdgeItem("TransformType", 4),
         {ExpectEdgeValue<int32_t>("TransformType", 2)}},
        {1045,
         "GMOvChangeBox",
         [](GMOvVisitorPane* pane) {
             ClickEdgeButton("Type#2")(pane);
             ClickEdgeButton("PageBoxToType#3")(pane);
         },
         {ExpectEdgeValue<int32_t>("Type", 3),
          ExpectEdgeValue("PageBoxToType", GOPage::kBleedBox)}},
        {1046,
         "GMOvChangeBox",
         ClickEdgeButton("AddMissingBox"),
         {ExpectEdgeToggled("AddMissingBox")}},
        {1047,
         "GMOvChangeBox",
         SetEdgeLength("LeftAround", 7.5),
         {ExpectEdgeValue("LeftAround", 7.5)}},
        {1048,
         "GMOvChangeBox",
         ClickEdgeButton("OnlyIfPagesDiffer"),
         {ExpectEdgeToggled("OnlyIfPagesDiffer")}},
        {3115,
         "GMOvChangeMinMaxBox",
         ClickEdgeButton("IgnoreUserUnit"),
         {ExpectEdgeToggled("IgnoreUserUnit")}},
        {3116,
         "GMOvChangeMinMaxBox",
         ClickEdgeButton("IgnoreUserUnit"),
         {ExpectEdgeToggled("IgnoreUserUnit")}},
        {4504,
         "GMOvCheckCloseToPageEdge",
         [](GMOvVisitorPane* pane) {
             ClickEdgeButton("CloseToTrim_MirrorMargin")(pane);
             SetEdgeLength("ExtendBeyondTrim_ValueTop", 9)(pane);
         },
         {ExpectEdgeToggled("CloseToTrim_MirrorMargin"),
          ExpectEdgeValue("ExtendBeyondTrim_ValueTop", 9.0)}},
        {4503,
         "GMOvSelectCloseToPageEdge",
         SetEdgeLength("CloseToTrim_ValueBottom", 4.25),
         {ExpectEdgeValue("CloseToTrim_ValueBottom", 4.25)}},
        {3165,
         "GMOvChangePageOrientation",
         PickEdgeItem("ReferenceBox", 4),
         {ExpectEdgeValue("ReferenceBox", GOPage::kBleedBox)}},
        {3164,
         "GMOvCheckPageOrientation",
         PickEdgeItem("Purpose", 0),
         {ExpectEdgeValue("Purpose", GOVCheckPageOrientation::kAllPortrait)}},
        {4501,
         "GMOvCheckPageRotation",
         PickEdgeItem("Rotation", 0),
         {ExpectEdgeValue<int32_t>("Rotation", -90)}},
        {3123,
         "GMOvCheckPageFormat",
         SetEdgeLength("RowSpacing", 6),
         {ExpectEdgeValue("RowSpacing", 6.0)}},
        {4505,
         "GMOvChangeCloseToPageEdge",
         [](GMOvVisitorPane* pane) {
             PickEdgeItem("ExtendBeyondTrimChoice", 1)(pane);
             SetEdgeLength("CloseToTrim_ValueRight", 3.5)(pane);
         },
         {ExpectEdgeValue<int32_t>("ExtendBeyondTrimChoice", 5),
          ExpectEdgeValue("CloseToTrim_ValueRight", 3.5)}},
        {3169,
         "GMOvChangeFitPageToRowsCols",
         [](GMOvVisitorPane* pane) {
             ClickEdgeButton("FitToColumns")(pane);
             PickEdgeItem("PageBoxType", 3)(pane);
             SetEdgeLength("ColumnWidth", 120)(pane);
         },
         {ExpectEdgeToggled("FitToColumns"), ExpectEdgeValue<int32_t>("PageBoxType", 4),
          ExpectEdgeValue("ColumnWidth", 120.0)}},
        {3117,
         "GMOvCheckSafeTypeZone",
         [](GMOvVisitorPane* pane) {
             PickEdgeItem("PageBox", 4)(pane);
             SetEdgeLength("TopMargin", 12)(pane);
         },
         {ExpectEdgeValue<int32_t>("PageBox", 5), ExpectEdgeValue("TopMargin", 12.0)}},
        {4701,
         "GMOvChangeNormalizePageRotateKey",
         [](GMOvVisitorPane* pane) {
             ClickEdgeButton("NormalizeMethod#2")(pane);
             PickEdgeItem("ReferenceBox", 1)(pane);
         },
         {ExpectEdgeValue<int32_t>("NormalizeMethod", 2),
          ExpectEdgeValue("ReferenceBox", GOPage::kCropBox)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        for (const Expect& expect : c.expect)
            expect(*saved);
    }
}

// The trim-box fix set through its pane to resize by four margins, all taken in: over a corpus
// page of a media box alone, the trim box qpdf reads is the media box less the margins.
TEST_F(GmvPageBoxAndEdgePanesEndToEndTest, TheTrimBoxSetByMarginsIsTheMediaBoxLessThem) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "python3");
    const std::string source = testtools::CorpusPath("qpdf") + "/minimal.pdf";
    const std::string target = mFolder.Path("minimal-trim.pdf");
    // The page's boxes as qpdf reads them, one line each: the key and its four numbers.
    const auto boxes = [](const std::string& path) {
        return EdgeShell("qpdf --json=2 --json-key=qpdf '" + path +
                         "' | python3 -c \"import json,sys\n"
                         "q=json.load(sys.stdin)['qpdf'][1]\n"
                         "pages=[v['value'] for v in q.values() if isinstance(v.get('value'),dict)"
                         " and v['value'].get('/Type')=='/Page']\n"
                         "assert len(pages)==1\n"
                         "for k in ('/MediaBox','/CropBox','/TrimBox'):\n"
                         "  if k in pages[0]: print(k, ' '.join('%g' % float(n) for n in "
                         "pages[0][k]))\"");
    };
    ASSERT_EQ(boxes(source), "/MediaBox 0 0 612 792");

    // Negative margins take in: left 18, top 9, right 36, bottom 27 points.
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(1047, "GMOvChangeBox", [](GMOvVisitorPane* pane) {
            ClickEdgeButton("Type#1")(pane);
            SetEdgeLength("LeftResize", -18)(pane);
            SetEdgeLength("TopResize", -9)(pane);
            SetEdgeLength("RightResize", -36)(pane);
            SetEdgeLength("BottomResize", -27)(pane);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "Type"), 2);
    EXPECT_EQ(StoredSetting<GOPage::PageBoxType>(*saved, "PageBoxType"), GOPage::kTrimBox);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*saved, "LeftResize"), -18);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*saved, "BottomResize"), -27);
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(vvtest::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({saved.get()}, entries);
            runlistfixture::RunOverPages(entries, document);
            const GADocSaveParams params(vvtest::PathOf(target), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        scope.End();
    }
    EXPECT_EQ(boxes(target), "/MediaBox 0 0 612 792\n/TrimBox 18 27 576 783");
}

} // namespace gmvpageboxandedgepanesendtoendtest
