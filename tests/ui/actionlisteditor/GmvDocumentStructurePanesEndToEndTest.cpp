// The panes of the document-structure actions as the action-list editor shows them: the
// document-encoding fix, the data-format, object-stream, fast-web-view, repair and the nine
// permission checks, and the data-format select. Each action added from the library gets its own
// pane inside the decorations; one setting changed through its widget is saved with the list and
// found again when it is reopened.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/output/GOVChangeLineWidth.h"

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
namespace gmvdocumentstructurepanesendtoendtest {

template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class GmvDocumentStructurePanesEndToEndTest : public windowtest::EditorWindowTest {
protected:
    scratch::ScratchFolder mFolder;
};

// Picks the item of the combo box named by the key.
std::function<void(GMOvVisitorPane*)> PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = Child<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

std::function<void(const GOVisitorBase&)> ExpectLong(const char* key, int32_t value) {
    return
        [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, key), value); };
}

std::function<void(const GOVisitorBase&)> ExpectBool(const char* key, bool value) {
    return [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<bool>(saved, key), value); };
}

// A permission check of its own permission, told "must".
std::function<void(const GOVisitorBase&)> ExpectMustAllow(int32_t permission) {
    return [permission](const GOVisitorBase& saved) {
        EXPECT_EQ(Stored<int32_t>(saved, "PermissionFlag"), permission);
        EXPECT_TRUE(Stored<bool>(saved, "State"));
    };
}

TEST_F(GmvDocumentStructurePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* tree; // the list after the action was added
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    };
    const Case cases[] = {
        {3137, "#1010 #3137", "GMOvChangeDocEncoding", PickItem("Purpose", 0),
         ExpectLong("Purpose", 111)},
        {1167, "#1010 #1167", "GMOvCheckDocDataFormat", PickItem("DocDataFormat", 0),
         ExpectLong("DocDataFormat", 2)},
        {3242, "#1010 #3242", "GMOvCheckComprObjStreams",
         [](GMOvVisitorPane* pane) {
             Child<GvvCheckBoxWithVariable>(pane, "CheckAccordingPDFX")->setChecked(true);
         },
         ExpectBool("CheckAccordingPDFX", true)},
        {1162, "#1010 #1162", "GMOvCheckDocFlagsLinear", PickItem("State", 1),
         ExpectBool("State", false)},
        {1161, "#1010 #1161", "GMOvCheckDocFlagsRepair", PickItem("State", 0),
         ExpectBool("State", true)},
        {4224, "#1010 #4224", "GMOvSelectByDocDataFormat", PickItem("DocDataFormat", 0),
         ExpectLong("DocDataFormat", 2)},
        // Each permission check keeps its permission and is told "must".
        {1155, "#1010 #1155", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(1)},
        {3104, "#1010 #3104", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(2)},
        {3105, "#1010 #3105", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(3)},
        {1156, "#1010 #1156", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(4)},
        {1157, "#1010 #1157", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(5)},
        {1158, "#1010 #1158", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(6)},
        {3101, "#1010 #3101", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(7)},
        {3102, "#1010 #3102", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(8)},
        {3103, "#1010 #3103", "GMOvCheckDocPermissions", PickItem("State", 0), ExpectMustAllow(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
        // No category of the library lists the permission checks: a list that holds one is opened
        // and the check chosen in it.
        const bool inLibrary = c.paneClass != std::string("GMOvCheckDocPermissions");
        std::vector<GOVisitorBase*> actions = {new GOVChangeLineWidth(0.5)};
        if (!inLibrary)
            actions.push_back(CreateVisitor(c.id));
        ASSERT_NE(actions.back(), nullptr);
        windowtest::WriteListFile(path, "Scratch", "One fix", actions);
        OpenFile(path);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        if (inLibrary) {
            GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
            ASSERT_NE(library, nullptr);
            library->expandAll();
            const QModelIndex row = uitest::FindLibraryAction(library, c.id);
            ASSERT_TRUE(row.isValid()) << "the library offers no action " << c.id;
            library->scrollTo(row);
            library->setCurrentIndex(row);
            emit library->doubleClicked(row);
        } else {
            Select(GTable<GTreePath>{At({1})});
        }
        ASSERT_EQ(Tree(), c.tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        c.change(pane);

        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(accepted.count(), 1);
        ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), c.tree);
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        c.expect(*saved);
    }
}

} // namespace gmvdocumentstructurepanesendtoendtest
