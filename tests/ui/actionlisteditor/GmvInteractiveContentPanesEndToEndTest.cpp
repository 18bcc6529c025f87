// The panes of the interactive-content actions as the action-list editor shows them: annotation
// flags, print state, types and appearances, links and URLs, action types and access control,
// XFA forms, meta information and the page-label selection. Each action added from the library
// gets the pane its dispatch row names inside the decorations; one setting changed through its
// widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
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
namespace gmvinteractivecontentpanesendtoendtest {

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

class GmvInteractiveContentPanesEndToEndTest : public windowtest::EditorWindowTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        GOVInstallConformanceVisitors();
        windowtest::EditorWindowTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::EditorWindowTest::TearDownTestSuite();
        GOVRemoveConformanceVisitors();
        GOVRemoveStructureVisitors();
    }

protected:
    scratch::ScratchFolder mFolder;
};

using Change = std::function<void(GMOvVisitorPane*)>;
using Expectation = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = Child<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

Change SetBox(const char* name, bool checked) {
    return [name, checked](GMOvVisitorPane* pane) {
        QCheckBox* box = Child<QCheckBox>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setChecked(checked);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        QAbstractButton* button = Child<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Expectation ExpectBool(const char* key, bool value) {
    return [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<bool>(saved, key), value); };
}

Expectation ExpectLong(const char* key, int32_t value) {
    return
        [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, key), value); };
}

Expectation ExpectBit(const char* key, int32_t bit) {
    return [key, bit](const GOVisitorBase& saved) {
        EXPECT_NE(Stored<int32_t>(saved, key) & bit, 0) << bit;
    };
}

TEST_F(GmvInteractiveContentPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expectation expect;
    };
    const Case cases[] = {
        {2064, "GMOvChangeAnnotFlags", SetBox("Locked", true), ExpectBool("Locked", true)},
        {4605, "GMOvCheckAnnotFlags", SetBox("Print", true), ExpectBool("Print", true)},
        {4604, "GMOvSelectAnnotFlags", SetBox("ReadOnly", true), ExpectBool("ReadOnly", true)},
        {3181, "GMOvChangeAnnotPrintSetting", PickItem("SetPrint", 1),
         ExpectBool("SetPrint", false)},
        {3180, "GMOvCheckAnnotPrintSetting", PickItem("PrintSet", 1),
         ExpectBool("PrintSet", false)},
        {3179, "GMOvSelectAnnotationByPrint", PickItem("PrintSet", 1),
         ExpectBool("PrintSet", false)},
        {2022, "GMOvCheckAnnotationType", SetBox("Type#65536", true), ExpectBit("Type", 65536)},
        {2062, "GMOvSelectAnnotation", SetBox("AnnotationTypes#1073741824", true),
         ExpectBit("AnnotationTypes", 1073741824)},
        {4608, "GMOvCheckAppearences", PickItem("Version", 2), ExpectLong("Version", 8)},
        {4754, "GMOvSelectAnnotAppearanceContentsFromAnnot", Click("SelectAction#1"),
         ExpectLong("SelectAction", 1)},
        {3212, "GMOvChangeRemoveActions", SetBox("ActionType_JavaScript", true),
         ExpectBool("ActionType_JavaScript", true)},
        {3211, "GMOvCheckActions", SetBox("ActionType_Launch", true),
         ExpectBool("ActionType_Launch", true)},
        {4388, "GMOvCheckAccessControl", Click("Allow#1"), ExpectBool("Allow", true)},
        {2050, "GMOvChangeRemoveMetaInfo", SetBox("PieceInfo", true),
         ExpectBool("PieceInfo", true)},
        {3182, "GMOvCheckExternalLink", SetBox("Types#4", true), ExpectBit("Types", 4)},
        {2081, "GMOvSelectExtLinkAnnot", SetBox("LinkAnnotationTypes#2", true),
         ExpectBit("LinkAnnotationTypes", 2)},
        {4762, "GMOvCheckURL",
         [](GMOvVisitorPane* pane) {
             Child<QLineEdit>(pane, "ProxyPortNumber")->setText(QStringLiteral("3128"));
             Child<QLineEdit>(pane, "ProxyPassword")->setText(QStringLiteral("p4ss wörd"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<int32_t>(saved, "ProxyPortNumber"), 3128);
             EXPECT_EQ(QStringFromGString(Stored<GString>(saved, "ProxyPassword")),
                       QStringLiteral("p4ss wörd"));
         }},
        {4394, "GMOvCheckXFAForm", SetBox("LogNeedsRendering", true),
         ExpectBool("LogNeedsRendering", true)},
        {4889, "GMOvSelectPagesWithPageLabel",
         [](GMOvVisitorPane* pane) {
             auto* labels = qobject_cast<GMOvSelectPagesWithPageLabel*>(pane);
             ASSERT_NE(labels, nullptr);
             labels->GetLabelsModel()->AppendLabel(GString("iv"));
         },
         [](const GOVisitorBase& saved) {
             const GTable<GString> list = Stored<GTable<GString>>(saved, "List");
             ASSERT_GE(list.GetCount(), 1);
             EXPECT_EQ(QStringFromGString(list[list.GetCount() - 1]), QStringLiteral("iv"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
        const std::string tree = "#1010 #" + std::to_string(c.id);
        windowtest::WriteListFile(path, "Scratch", "One action", {new GOVChangeLineWidth(0.5)});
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
        emit library->doubleClicked(row);
        ASSERT_EQ(Tree(), tree);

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
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), tree);
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        c.expect(*saved);
    }
}

} // namespace gmvinteractivecontentpanesendtoendtest
