// The panes of the document-information and catalog actions as the action-list editor shows
// them: each action added from the library gets its own pane inside the decorations; one setting
// changed through its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOBindingValue.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvdocumentinfopanesendtoendtest {

// Returns a copy of the value, since the clone and the value it holds are gone when the function
// ends. A missing key, or a value GetValueAs cannot give as T, records a failure naming the key
// and yields T().
template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    // Settings are published on the clone, so the const action passed in is left as it was;
    // GetSetting is asked after that.
    copy->PublishValues();
    // The shared reference has to stay in a variable: the pointer read from it below points into
    // the held value.
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    // EXPECT_NE does not leave the function, so the null case still has to be handled here.
    return value ? *value : T();
}

// Finds a widget by type and object name, at any depth below the pane. The panes name their
// widgets after the setting's key, with "#n" added where a key has several.
template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class GmvDocumentInfoPanesEndToEndTest : public windowtest::EditorWindowTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        windowtest::EditorWindowTest::SetUpTestSuite();
    }
    // Reverse of the set-up: the base suite ends while the structure visitors are still installed.
    static void TearDownTestSuite() {
        windowtest::EditorWindowTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }

protected:
    // Shared by the cases of a test, which keep apart by naming their list files after the action
    // id.
    scratch::ScratchFolder mFolder;
};

// The returned step runs later, when the pane exists. It keeps the bare key pointer, so pass a
// string literal. Its ASSERT leaves the lambda alone, not the test that called it.
std::function<void(GMOvVisitorPane*)> PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = Child<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

// T is the type the setting is stored in; both sides are compared as int32_t so that enum values
// print as numbers on failure.
template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, int32_t value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(int32_t(Stored<T>(saved, key)), value);
    };
}

TEST_F(GmvDocumentInfoPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    };
    // The item index picked and the value expected are separate things, because a combo's order
    // need not follow the stored numbers: item 1 of "Binding" is stored as 2, item 6 of
    // "CheckPDFX" as 8, item 4 of "Operation" as 3.
    const Case cases[] = {
        {2086, "GMOvChangeBinding", PickItem("Binding", 1),
         Expect<GODocument::Binding>("Binding", 2)},
        {3113, "GMOvCheckDocBinding", PickItem("Binding", 1),
         Expect<GODocument::Binding>("Binding", 2)},
        {3112, "GMOvSelectByBinding", PickItem("Binding", 1),
         Expect<GODocument::Binding>("Binding", 2)},
        {3111, "GMOvChangeDocumentDates", PickItem("ReadFrom", 2), Expect<int32_t>("ReadFrom", 2)},
        {3110, "GMOvCheckDocumentDates", PickItem("ReadFrom", 3), Expect<int32_t>("ReadFrom", 3)},
        {4917, "GMOvChangeInfoDictCompliance", PickItem("InfoDictCompliance", 2),
         Expect<GADocParams::WriteInfoDict>("InfoDictCompliance", 2)},
        {4962, "GMOvCheckInfoDictCompliance", PickItem("InfoDictCompliance", 1),
         Expect<GADocParams::WriteInfoDict>("InfoDictCompliance", 2)},
        {4317, "GMOvCheckPDFXViewerPreferences", PickItem("CheckPDFX", 6),
         Expect<int32_t>("CheckPDFX", 8)},
        {1159, "GMOvCheckInfoString", PickItem("InfoType", 5), Expect<int32_t>("InfoType", 6)},
        {3100, "GMOvSelectByDocInfo", PickItem("Operation", 4), Expect<int32_t>("Operation", 3)},
        {4318, "GMOvChangeViewerPreferences", PickItem("ViewerPreferences#2", 3),
         [](const GOVisitorBase& saved) {
             // The widget "ViewerPreferences#2" edits one row of a table stored under the plain
             // key, so the whole table is read and row 2 looked at.
             const GTable<int32_t> rows = Stored<GTable<int32_t>>(saved, "ViewerPreferences");
             // Guards the index below: with fewer than three rows, rows[2] would not exist.
             ASSERT_EQ(rows.GetCount(), 4);
             EXPECT_EQ(rows[2], 2) << "the print area's preference is removed";
         }},
        {4815, "GMOvChangeInitialView", PickItem("FullScreen", 2),
         Expect<int32_t>("FullScreen", 1)},
        {4891, "GMOvChangePageLabels", PickItem("NumberStyle", 3),
         Expect<GOPageLabel::NumberStyle>("NumberStyle", 3)},
        {4862, "GMOvChangeReorderPages", PickItem("Presets", 3),
         [](const GOVisitorBase& saved) {
             // The preset combo is checked through another key: picking item 3 fills in the page
             // order text, and that text is what gets saved.
             EXPECT_EQ(Stored<GBuffer>(saved, "NewPageOrdering"), GBuffer("2..., 1"));
         }},
        {3114, "GMOvChangeNumPages",
         [](GMOvVisitorPane* pane) {
             Child<GvvLineEditWithVariable>(pane, "NumOfPages")->setText(QStringLiteral("7"));
         },
         Expect<int32_t>("NumOfPages", 7)},
        {2048, "GMOvChangeDocInfo",
         [](GMOvVisitorPane* pane) {
             // The umlaut makes the case fail if the text loses its non-ASCII letters on the way
             // through the file.
             Child<GvvLineEditWithVariable>(pane, "NewValue")->setText(QStringLiteral("Ältere"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(QStringFromGString(Stored<GString>(saved, "NewValue")),
                       QStringLiteral("Ältere"));
         }},
    };
    // A failed ASSERT in this body ends the whole test, so the cases after it do not run; a failed
    // EXPECT lets them go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
        // The expected list: the line-width action written below, then the added one, such as
        // "#1010 #2086".
        const std::string tree = "#1010 #" + std::to_string(c.id);
        windowtest::WriteListFile(path, "Scratch", "One fix", {new GOVChangeLineWidth(0.5)});
        OpenFile(path);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        ASSERT_NE(library, nullptr);
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, c.id);
        ASSERT_TRUE(row.isValid()) << "the library offers no action " << c.id;
        library->scrollTo(row);
        library->setCurrentIndex(row);
        // The signal is emitted directly, so the test does not depend on mouse coordinates; the
        // row is made current first, as a real double click would do.
        emit library->doubleClicked(row);
        ASSERT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        // The meta-object gives the class of the actual object, although the pointer is to the
        // base pane.
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        c.change(pane);

        // The spy counts signals from its creation on, so it must exist before OK is clicked.
        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(accepted.count(), 1);
        ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        // The editor window is gone before the file is read again, so what follows comes from the
        // saved list and not from the open pane.
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), tree);
        // Positions count from zero: 0 is the line-width action, 1 the one added from the library.
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        c.expect(*saved);
    }
}

} // namespace gmvdocumentinfopanesendtoendtest
