// The page-box defaults, rounding-rules and page-geometry selection panes as the action-list
// editor shows them: each action added from the library, or chosen in a stored list, gets its own
// pane; one change through its widget marks the list changed, is saved and found again. The box
// defaults set through the tree and the rotation select set through its popup then run over
// pikepdf's pages, judged by pdfinfo, qpdf's JSON and pikepdf's reading of the saved record.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "ui/fix-action-panes/GMOvChangePageBoxDefaults.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVSelectByPageBox.h"

#include <QComboBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpagegeometrypanesendtoendtest {

// The saved action's setting as a number (a bool as 0 or 1, a page box as its code).
int32_t GeometryStoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return int32_t(*box);
    if (const double* real = GetValueAs<double>(held.Get()))
        return int32_t(*real);
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -1;
}

QModelIndex GeometryIndexOf(const QAbstractItemModel* model, int32_t code,
                            const QModelIndex& parent = {}) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Qt::UserRole).toInt() == code)
            return index;
        const QModelIndex below = GeometryIndexOf(model, code, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// A leaf box dragged onto another as the view does it, then the application going idle.
void GeometryDropAndIdle(GMOvVisitorPane* pane, int32_t code, int32_t onto) {
    auto* tree = pane->findChild<QTreeWidget*>(QStringLiteral("PageBoxDefaults"));
    ASSERT_NE(tree, nullptr);
    QAbstractItemModel* model = tree->model();
    const QPersistentModelIndex from = GeometryIndexOf(model, code);
    const QModelIndex to = GeometryIndexOf(model, onto);
    ASSERT_TRUE(from.isValid() && to.isValid());
    tree->setCurrentIndex(from);
    std::unique_ptr<QMimeData> data(model->mimeData({from}));
    ASSERT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, to));
    ASSERT_TRUE(model->removeRow(from.row(), from.parent()));
    tree->setCurrentIndex(GeometryIndexOf(model, code));
    GSignal<GEmptyMessage>::Get(GMOvChangePageBoxDefaults::kIdleNotification)
        ->Send(GEmptyMessage());
}

struct GeometryCase {
    int32_t id;
    const char* paneClass;
    std::function<void(GMOvVisitorPane*)> change;
    // The saved settings, by key; for 4785 the trim box's fallback under "Trim".
    std::map<std::string, int32_t> saved;
};

std::vector<GeometryCase> GeometryCases() {
    const auto pick = [](const char* key, int item) {
        return [key, item](GMOvVisitorPane* pane) {
            auto* combo = windowtest::PaneChild<QComboBox>(pane, key);
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
            combo->setCurrentIndex(item);
        };
    };
    return {
        {4785,
         "GMOvChangePageBoxDefaults",
         [](GMOvVisitorPane* pane) { GeometryDropAndIdle(pane, 4, 1); },
         {{"Trim", 1}}},
        {4784,
         "GMOvChangeRoundingRules",
         pick("LineWidth_Rule", 2),
         {{"LineWidth_Rule", 0}, {"TextSize_Rule", -2}}},
        {4211, "GMOvSelectPageOrientation", pick("ReferenceBox", 1), {{"ReferenceBox", 2}}},
        {4500, "GMOvSelectPageRotation", pick("Rotate", 2), {{"Rotate", 90}}},
        {4510, "GMOvSelectMediaBoxOrigin", [](GMOvVisitorPane*) {}, {}},
        {2071,
         "GMOvSelectPageIfObjSel",
         [](GMOvVisitorPane* pane) {
             // The library's select counts on the whole page: switch to the page object.
             const QList<QRadioButton*> buttons = pane->findChildren<QRadioButton*>();
             ASSERT_EQ(buttons.size(), 2);
             ASSERT_TRUE(buttons[1]->isChecked());
             buttons[0]->click();
             auto* count =
                 windowtest::PaneChild<GvvLineEditWithVariable>(pane, "NumberOfObjectsToCompare");
             ASSERT_NE(count, nullptr);
             count->setText(QStringLiteral("7"));
         },
         {{"PageObjectOnly", 1}, {"NumberOfObjectsToCompare", 7}}},
    };
}

void ExpectSaved(const GOVisitorBase& saved, const GeometryCase& c) {
    for (const auto& [key, value] : c.saved) {
        if (key == "Trim") {
            const auto* defaults = dynamic_cast<const GOVChangePageBoxDefaults*>(&saved);
            ASSERT_NE(defaults, nullptr);
            EXPECT_EQ(defaults->GetDefaults().GetDefault(GOPage::kTrimBox), value);
            EXPECT_EQ(defaults->GetDefaults().GetDefault(GOPage::kCropBox), 1);
            EXPECT_EQ(defaults->GetDefaults().GetDefault(GOPage::kArtBox), 2);
            EXPECT_EQ(defaults->GetDefaults().GetDefault(GOPage::kBleedBox), 2);
        } else {
            EXPECT_EQ(GeometryStoredNumber(saved, key.c_str()), value) << key;
        }
    }
}

class GmvPageGeometryPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    // The action stored in a list after the line-width fix, chosen there and changed on its
    // pane: the list is marked changed only by the change. The list is saved and reopened; the
    // saved action comes back.
    std::unique_ptr<GOVisitorBase> ChangeStored(const GeometryCase& c, bool expectChanged,
                                                const std::string& path) {
        GOVisitorBase* listed = CreateVisitor(c.id);
        EXPECT_NE(listed, nullptr);
        if (!listed)
            return nullptr;
        windowtest::WriteListFile(path, "Scratch", "Stored", {new GOVChangeLineWidth(0.5), listed});
        OpenFile(path);
        mWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        Select({At({1})});
        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        GMOvVisitorPane* pane = outer ? outer->GetVisitorPane() : nullptr;
        EXPECT_NE(pane, nullptr);
        if (!pane)
            return nullptr;
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_FALSE(mWindow->HasUnsavedChanges()) << "showing the pane changes nothing";
        c.change(pane);
        EXPECT_EQ(mWindow->HasUnsavedChanges(), expectChanged);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        EXPECT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), "#1010 #" + std::to_string(c.id));
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        EXPECT_NE(saved, nullptr);
        return std::unique_ptr<GOVisitorBase>(saved ? saved->Clone() : nullptr);
    }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }
};

TEST_F(GmvPageGeometryPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    for (const GeometryCase& c : GeometryCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        ExpectSaved(*saved, c);
    }
}

TEST_F(GmvPageGeometryPanesEndToEndTest, AChangeOnTheStoredActionsPaneMarksTheListChanged) {
    for (const GeometryCase& c : GeometryCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            ChangeStored(c, c.id != 4510, mFolder.Path("stored" + std::to_string(c.id) + ".oal"));
        ASSERT_NE(saved, nullptr);
        ExpectSaved(*saved, c);
    }
}

// The trim box falling back to the media box, set through the tree: the saved record holds tags
// 2 to 5 as pikepdf reads them, and the pages without /TrimBox then show the media box pdfinfo
// reads as their trim box, to the actions after it too.
TEST_F(GmvPageGeometryPanesEndToEndTest, BoxDefaultsSetThroughTheTreeReachLaterChecks) {
    QZV_NEED_TOOLS("pdfinfo", "qpdf", pikepdffixtures::kPython);
    std::string folder;
    ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(folder));
    const std::string path = mFolder.Path("defaults.oal");
    const std::unique_ptr<GOVisitorBase> saved = ChangeStored(GeometryCases()[0], true, path);
    ASSERT_NE(saved, nullptr);

    // The saved record, read by pikepdf: the action after the line-width fix.
    const std::string record =
        Run(std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py actions '" + path + "'");
    const std::vector<std::string> lines = [&record] {
        std::vector<std::string> out;
        std::istringstream in(record);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }();
    ASSERT_EQ(lines.size(), 2u) << record;
    EXPECT_NE(lines[1].find("\"2\": [\"int\", 1]"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"3\": [\"int\", 2]"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"4\": [\"int\", 1]"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"5\": [\"int\", 2]"), std::string::npos) << lines[1];

    const std::string file = folder + "/boxes.pdf";
    const std::vector<geometryfixtures::PdfinfoPage> info = geometryfixtures::PdfinfoPages(file);
    // Per page, whether it holds a /TrimBox of its own, as pikepdf reads it.
    const std::string trims = Run(std::string(pikepdffixtures::kPython) +
                                  " -c \"import pikepdf,sys; pdf = pikepdf.open(sys.argv[1]); "
                                  "print(''.join('1' if '/TrimBox' in p.obj else '0' for p in "
                                  "pdf.pages))\" '" +
                                  file + "'");
    ASSERT_GE(trims.size(), info.size());
    // A later select of pages whose trim box is 600 by 800 points (page 1's media box).
    GOVSelectByPageBox later(1, 1, GOPage::kTrimBox, 600, 800, 0.01, false, false);
    for (bool withDefaults : {true, false}) {
        SCOPED_TRACE(withDefaults);
        runlistfixture::Entries entries;
        std::vector<const GOVisitorBase*> actions = {&later};
        if (withDefaults)
            actions.insert(actions.begin(), saved.get());
        runlistfixture::Expand(actions, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GODocument document(pikepdffixtures::PathOf(file));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        ASSERT_EQ(pages.size(), info.size());
        const std::vector<selectionchain::Seen> seen = selectionchain::Collect(document, pages);
        const std::vector<selectionchain::Seen> pageSeen = selectionchain::OfKind(seen, 3);
        ASSERT_EQ(pageSeen.size(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const bool own = trims[i] == '1';
            const GRectBase<double> expected =
                info[i].boxes.at(own || !withDefaults ? "TrimBox" : "MediaBox");
            const GRectBase<double> got = pages[i]->GetBox(GOPage::kTrimBox, false, 0);
            EXPECT_NEAR(got.mX0, expected.mX0, 0.005);
            EXPECT_NEAR(got.mY0, expected.mY0, 0.005);
            EXPECT_NEAR(got.mX1, expected.mX1, 0.005);
            EXPECT_NEAR(got.mY1, expected.mY1, 0.005);
            // The select measures the turned page.
            const bool turned = info[i].rotation % 180 != 0;
            const double width = turned ? expected.mY1 - expected.mY0 : expected.mX1 - expected.mX0;
            const double height =
                turned ? expected.mX1 - expected.mX0 : expected.mY1 - expected.mY0;
            EXPECT_EQ(pageSeen[i].selected,
                      std::fabs(width - 600) <= 0.01 && std::fabs(height - 800) <= 0.01);
        }
        // Only page 1, a crop box and no trim box on a 600 by 800 media box, tells the two apart.
        EXPECT_EQ(pageSeen[0].selected, withDefaults);
        pages.clear();
        scope.End();
    }
}

// The rotation select set to "90" through its popup keeps exactly the pages whose /Rotate qpdf's
// JSON turns a quarter clockwise.
TEST_F(GmvPageGeometryPanesEndToEndTest, RotationSelectAt90KeepsTheQuarterTurnedPages) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    std::string folder;
    ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(folder));
    const std::unique_ptr<GOVisitorBase> saved =
        ChangeStored(GeometryCases()[3], true, mFolder.Path("rotation.oal"));
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(GeometryStoredNumber(*saved, "Rotate"), 90);
    for (const char* name : {"boxes.pdf", "tie.pdf", "a4_among_a3.pdf"}) {
        SCOPED_TRACE(name);
        const std::string file = folder + "/" + name;
        const std::string model =
            Run(std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/visitors/document/page_box_rules_model.py '" + file +
                "' rotation:90");
        runlistfixture::Entries entries;
        runlistfixture::Expand({saved.get()}, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GODocument document(pikepdffixtures::PathOf(file));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        std::string selected;
        for (const selectionchain::Seen& s :
             selectionchain::OfKind(selectionchain::Collect(document, pages), 3))
            selected += std::string(selected.empty() ? "" : " ") + (s.selected ? "1" : "0");
        EXPECT_EQ(selected + "\n", model);
        EXPECT_NE(selected.find('1'), std::string::npos) << "some page is turned by 90";
        pages.clear();
        scope.End();
    }
}

} // namespace gmvpagegeometrypanesendtoendtest
