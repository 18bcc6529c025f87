// The panes of the interactive-content actions as the action-list editor shows them: annotation
// flags, print state, types and appearances, links and URLs, action types and access control,
// XFA forms, meta information and the page-label selection. Each action added from the library
// gets the pane its dispatch row names inside the decorations; one setting changed through its
// widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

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

using windowtest::PaneChild;
using windowtest::StoredSetting;

// Adds only the structure family to the suite and keeps no state of its own, so window, folder and
// helpers all come from the base fixture.
class GmvInteractiveContentPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    // Undoes the set-up in reverse order: the base suite that started with the family installed
    // ends before the family is removed.
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

using Change = std::function<void(GMOvVisitorPane*)>;
using Expectation = std::function<void(const GOVisitorBase&)>;

// The index is a row of the combo box, not the value that gets saved: row 2 of "Version" is stored
// as 8, row 1 of "SetPrint" as false. The closure keeps the bare pointer, so the key must outlive
// it, as the string literals in the table do.
Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = PaneChild<QComboBox>(pane, key);
        // ASSERT in a lambda leaves only the lambda. The test goes on with this case and still
        // saves and reopens the list, with the failure already recorded.
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

// Sets the state instead of toggling it, so the outcome doesn't depend on the default. Qt emits no
// toggled signal when the box already has that state, so a case should ask for the state that
// differs from the default.
Change SetBox(const char* name, bool checked) {
    return [name, checked](GMOvVisitorPane* pane) {
        QCheckBox* box = PaneChild<QCheckBox>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setChecked(checked);
    };
}

// Goes through click(), which emits clicked() as a user's press does and has no effect on a
// disabled button.
Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        QAbstractButton* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Expectation ExpectBool(const char* key, bool value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<bool>(saved, key), value);
    };
}

Expectation ExpectLong(const char* key, int32_t value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, key), value);
    };
}

// Looks at one bit and ignores the rest, because the mask may hold other types set by default.
// With 65536 and 4 both stored, the value 65540 & 65536 gives 65536, which is not 0, and the case
// passes.
Expectation ExpectBit(const char* key, int32_t bit) {
    return [key, bit](const GOVisitorBase& saved) {
        EXPECT_NE(StoredSetting<int32_t>(saved, key) & bit, 0) << bit;
    };
}

TEST_F(GmvInteractiveContentPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expectation expect;
    };
    // The part of a widget name after # is the value the button stands for, while the setting is
    // named without it: "Type#65536" sets bit 65536 of "Type", "SelectAction#1" stores 1 in
    // "SelectAction" and "Allow#1" stores true in "Allow".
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
             // The port is entered as text but read back below as the number 3128.
             PaneChild<QLineEdit>(pane, "ProxyPortNumber")->setText(QStringLiteral("3128"));
             // The space and the non-ASCII letter show whether the password survives the
             // conversion to GString, the save and the load unchanged.
             PaneChild<QLineEdit>(pane, "ProxyPassword")->setText(QStringLiteral("p4ss wörd"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(StoredSetting<int32_t>(saved, "ProxyPortNumber"), 3128);
             EXPECT_EQ(QStringFromGString(StoredSetting<GString>(saved, "ProxyPassword")),
                       QStringLiteral("p4ss wörd"));
         }},
        {4394, "GMOvCheckXFAForm", SetBox("LogNeedsRendering", true),
         ExpectBool("LogNeedsRendering", true)},
        {4889, "GMOvSelectPagesWithPageLabel",
         [](GMOvVisitorPane* pane) {
             auto* labels = qobject_cast<GMOvSelectPagesWithPageLabel*>(pane);
             ASSERT_NE(labels, nullptr);
             // Adds the label through the pane's model, without driving a widget.
             labels->GetLabelsModel()->AppendLabel(GString("iv"));
         },
         [](const GOVisitorBase& saved) {
             const GTable<GString> list = StoredSetting<GTable<GString>>(saved, "List");
             // Must stop here on an empty list, since the next line would otherwise read index -1.
             ASSERT_GE(list.GetCount(), 1);
             // The label was appended, so it is looked for in the last place; entries the action
             // already had may stand before it.
             EXPECT_EQ(QStringFromGString(list[list.GetCount() - 1]), QStringLiteral("iv"));
         }},
    };
    for (const Case& c : cases) {
        // Names the id in each failure of this round, also in those raised inside the change and
        // expect closures, which don't know their case.
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        // Here ASSERT stands in the test body, so a null result ends the whole test and the cases
        // after it don't run.
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

} // namespace gmvinteractivecontentpanesendtoendtest
