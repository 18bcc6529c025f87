// The panes of the line-weight check, the line-width select, the selection-stack roll, the split
// of an action list, the action group, the Veriform document check, the path-length and element
// count checks, the colour-plate select, the transparency check, removal and selection, the
// imposition, the PDF/X device colours, and the page-to-bitmap, sandwich and shading-to-image
// fixes, as the action-list editor shows them: each action added from the library gets its own
// pane inside the decorations, one setting changed through its widget is saved with the list and
// found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/fontsimages/GOVCheckFindImage.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using windowtest::At;

namespace {

// T has to be the type the setting is held in, not merely one it converts to: "Operator" is read
// as int32_t, but "CompareOperator" as GComparatorBase::Operator. A mismatch or a missing key
// shows up as a null value and fails with the key's name.
template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    // Comes before GetSetting, which reads what has been published. Working on a clone leaves the
    // const action as it was.
    copy->PublishValues();
    // Holds the shared value until the function returns, because the pointer taken from it below
    // doesn't own anything.
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    // The fallback is false or 0, which an EXPECT_FALSE in a case would accept; the failure
    // recorded above is what still marks the test as failed.
    return value ? *value : T();
}

// Searches the pane's whole widget tree by object name, at any depth. A missing widget is reported
// with its name and returned as null.
template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// With the conformance family, which holds the transparency check and removal.
class GmvLandedActionPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    // With the fonts-and-images family too, which holds the rendering fixes.
    static void SetUpTestSuite() {
        // Must precede the base set-up, since the kit started there registers only the families
        // installed by then.
        GOVInstallFontsImagesVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        // Comes last, once the base suite that used the family has ended.
        GOVRemoveFontsImagesVisitors();
    }
};

// Most cases are driven step by step here, from the library row to the reopened file, so that the
// tree, the decorations and the commit are checked too. Cases with listedUnder leave those steps
// to ChooseConfigureAndReopen.
TEST_F(GmvLandedActionPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* tree; // the list after the action was added
        // Compared with the Qt meta-object's class name, so it must match the pane's most derived
        // class that declares Q_OBJECT.
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
        // An action the library lists only under another id comes with the stored list.
        int32_t listedUnder = 0;
    };
    // Each tree begins with #1010, the line-width action the scratch list is written with, and the
    // added action follows it. In the comparison combos the saved value is the row plus one: row 1
    // is stored as 2, row 5 as 6.
    const Case cases[] = {
        {3140, "#1010 #3140", "GMOvCheckLineWeight",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "Operator")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "Operator"), 2); }},
        {1232, "#1010 #1232", "GMOvSelectLineWidth",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "Operator")->setCurrentIndex(5); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "Operator"), 6); }},
        {4824, "#1010 #4824", "GMOvSelectOperatorROLL",
         [](GMOvVisitorPane* pane) {
             GvvLineEditWithVariable* depth = Child<GvvLineEditWithVariable>(pane, "StackDepth");
             depth->setFocus();
             // Selects the present depth so that the typed 5 replaces it; otherwise the digit
             // would join the ones already there.
             depth->selectAll();
             QTest::keyClicks(depth, QStringLiteral("5"));
         },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "StackDepth"), 5); }},
        {4882, "#1010 #4882", "GMOvSplitActionList",
         [](GMOvVisitorPane* pane) {
             // This action has no setting to change, so the step checks the explanation text, and
             // the check after reopening is content with the id.
             EXPECT_TRUE(Child<QLabel>(pane, "Explanation")
                             ->text()
                             .startsWith(QStringLiteral("This Action stops the Action List")));
         },
         [](const GOVisitorBase& saved) { EXPECT_EQ(saved.GetID(), 4882); }},
        {4724, "#1010 G[]", "GMOvCosmeticGroupView",
         [](GMOvVisitorPane* pane) {
             Child<GvvLineEditWithVariable>(pane, "Name")->setText(QStringLiteral("Marks"));
         },
         [](const GOVisitorBase& saved) {
             // Converted to QString because the name is stored as a GString.
             EXPECT_EQ(QStringFromGString(Stored<GString>(saved, "Name")), QStringLiteral("Marks"));
         }},
        {2105, "#1010 #2105", "GMOvCheckDocVeriform",
         [](GMOvVisitorPane* pane) { Child<QRadioButton>(pane, "Preflighted")->click(); },
         [](const GOVisitorBase& saved) { EXPECT_TRUE(Stored<bool>(saved, "PreflightSelected")); }},
        {1123, "#1010 #1123", "GMOvCheckPathLength",
         [](GMOvVisitorPane* pane) {
             GvvLineEditWithVariable* nodes = Child<GvvLineEditWithVariable>(pane, "NumNodes");
             nodes->setFocus();
             nodes->selectAll();
             QTest::keyClicks(nodes, QStringLiteral("250"));
             // Ends the entry with Return, whereas the stack depth above is typed and saved
             // without it.
             QTest::keyClick(nodes, Qt::Key_Return);
         },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "NumNodes"), 250); }},
        {1226, "#1010 #1226", "GMOvSelectNumOfColorPlates",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "Operator")->setCurrentIndex(5); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "Operator"), 6); }},
        {4743, "#1010 #4743", "GMOvCheckNumberOfElementsOnPage",
         [](GMOvVisitorPane* pane) { pane->findChild<QComboBox*>()->setCurrentIndex(3); },
         [](const GOVisitorBase& saved) {
             // Row 3 is saved as operator 4. The combo box is found by type alone, so this relies
             // on it being the first one in the pane.
             EXPECT_EQ(Stored<GComparatorBase::Operator>(saved, "CompareOperator"),
                       GComparatorBase::Operator(4));
         }},
        {4908, "#1010 #4908", "GMOvCheckNumberOfElementsOnPage",
         [](GMOvVisitorPane* pane) { pane->findChild<QComboBox*>()->setCurrentIndex(5); },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GComparatorBase::Operator>(saved, "CompareOperator"),
                       GComparatorBase::Operator(6));
         }},
        {4923, "#1010 #4923", "GMOvChangeImposeDocument",
         [](GMOvVisitorPane* pane) { Child<QRadioButton>(pane, "SpreadType#1")->click(); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "SpreadType"), 1); }},
        {3004, "#1010 #3004", "GMOvCheckTransparency",
         [](GMOvVisitorPane* pane) {
             // "RadioAll#1" is the button that turns "RadioAll" off, so the stored value is
             // expected to be false.
             Child<QRadioButton>(pane, "RadioAll#1")->click();
             // click() toggles, so the true expected below holds only if the box starts out
             // unchecked.
             Child<QCheckBox>(pane, "CheckFill")->click();
         },
         [](const GOVisitorBase& saved) {
             EXPECT_FALSE(Stored<bool>(saved, "RadioAll"));
             EXPECT_TRUE(Stored<bool>(saved, "CheckFill"));
         }},
        {3133, "#1010 #3133", "GMOvRemoveTransparency",
         [](GMOvVisitorPane* pane) {
             Child<QRadioButton>(pane, "RadioAll#1")->click();
             Child<QCheckBox>(pane, "CheckStroke")->click();
         },
         [](const GOVisitorBase& saved) {
             EXPECT_FALSE(Stored<bool>(saved, "RadioAll"));
             EXPECT_TRUE(Stored<bool>(saved, "CheckStroke"));
         }},
        {3143, "#1010 #3143", "GMOvSelectTransparency",
         [](GMOvVisitorPane* pane) { Child<QCheckBox>(pane, "CheckAnnotations")->click(); },
         [](const GOVisitorBase& saved) {
             // One click leaves false, which means this box is checked by default, unlike
             // "CheckFill" and "CheckStroke" above.
             EXPECT_FALSE(Stored<bool>(saved, "CheckAnnotations"));
             // Not touched by the change: 3143 keeps "RadioAll" on, whereas 4222, with the same
             // pane class, has it off.
             EXPECT_TRUE(Stored<bool>(saved, "RadioAll"));
         },
         4222},
        {4222, "#1010 #4222", "GMOvSelectTransparency",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "CombineAction")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GOVSelectTransparency::CombineAction>(saved, "CombineAction"),
                       GOVSelectTransparency::kAnyRequirement);
             EXPECT_FALSE(Stored<bool>(saved, "RadioAll"));
         }},
        {4325, "#1010 #4325", "GMOvChangePDFX3DeviceColors",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "PDFXVersion")->setCurrentIndex(8); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "PDFXVersion"), 6); }},
        {4744, "#1010 #4744", "GMOvChangeRenderPage",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "BlendTo")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) {
             // One combo box feeds two settings: row 1 of "BlendTo" is saved as output space 2 and
             // also clears the use of the page's blend space.
             EXPECT_EQ(Stored<int32_t>(saved, "OutputSpace"), 2);
             EXPECT_FALSE(Stored<bool>(saved, "UsePageBlendSpace"));
         }},
        {4761, "#1010 #4761", "GMOvChangeRenderSandwich",
         [](GMOvVisitorPane* pane) { Child<QCheckBox>(pane, "KeepLineArt")->click(); },
         [](const GOVisitorBase& saved) { EXPECT_TRUE(Stored<bool>(saved, "KeepLineArt")); }},
        {4847, "#1010 #4847", "GMOvChangeShadingToImage",
         [](GMOvVisitorPane* pane) {
             // The widget is called "CompressionMethod" but its setting "CompressionType"; row 2
             // stands for Flate.
             Child<QComboBox>(pane, "CompressionMethod")->setCurrentIndex(2);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GOVImageCompressionType>(saved, "CompressionType"),
                       kGOVImageCompressionFlate);
         }},
        {4883, "#1010 #4883", "GMOvChangeRasteriseSelection",
         [](GMOvVisitorPane* pane) { Child<QCheckBox>(pane, "ForceIntoSingleImage")->click(); },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(Stored<bool>(saved, "ForceIntoSingleImage"));
             // Only "ForceIntoSingleImage" was clicked, so this setting must have followed from
             // it.
             EXPECT_TRUE(Stored<bool>(saved, "BlendTo")) << "implied by a single image";
         }},
        {4884, "#1010 #4884", "GMOvCheckScanBarcode",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "LogType")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GOVCheckScanBarcode::LogType>(saved, "LogType"),
                       GOVCheckScanBarcode::kLogNotFound);
         }},
        {4899, "#1010 #4899", "GMOvCheckFindImage",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "LogType")->setCurrentIndex(2); },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GOVCheckFindImage::LogType>(saved, "LogType"),
                       GOVCheckFindImage::kLogFoundByAmount);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paneClass);
        // The helper does the whole round of choosing, changing, saving and reopening, so the
        // steps below are skipped for such a case.
        if (c.listedUnder != 0) {
            const std::unique_ptr<GOVisitorBase> saved =
                ChooseConfigureAndReopen(c.id, c.listedUnder, c.paneClass, c.change);
            ASSERT_NE(saved, nullptr);
            c.expect(*saved);
            continue;
        }
        // Named after the id, so each round writes a file of its own and can't read what an
        // earlier one saved.
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
        windowtest::WriteListFile(path, "Scratch", "One fix", {new GOVChangeLineWidth(0.5)});
        OpenFile(path);
        mWindow->show();
        // The window must be on screen before rows are scrolled to and keys typed into focused
        // fields; the wait gives up with false after its timeout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        ASSERT_NE(library, nullptr);
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, c.id);
        ASSERT_TRUE(row.isValid()) << "the library offers no action " << c.id;
        library->scrollTo(row);
        library->setCurrentIndex(row);
        // Emits the view's signal directly, without a mouse event, so the current row is set by
        // hand first, as a real double click would have done.
        emit library->doubleClicked(row);
        // Fatal, because what follows takes the new action to be the current one and, after
        // reopening, to be at index 1.
        ASSERT_EQ(Tree(), c.tree);

        // The window hands out the decorated outer pane; the action's own pane has to be fetched
        // from inside it.
        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        c.change(pane);

        // Has to be in place before OK is clicked, since a spy counts only the signals emitted
        // after it was made.
        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(accepted.count(), 1);
        ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        // Destroys the editor window before the file is opened again, so the values checked below
        // come from the saved list and not from live widgets.
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        // Checked before the tool is built on it: a file that can't be read ends the test here.
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        // The same tree is expected from the file as from the editor, so an action lost or moved
        // by saving is noticed.
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), c.tree);
        // Index 1 is the second top-level entry, behind #1010 at index 0.
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        // The action is reached through a plain pointer obtained from the reopened tool, so it is
        // examined while that tool is still alive in this round.
        c.expect(*saved);
    }
}

} // namespace
