// The panes of the PDF/X rule checks of TrueType fonts, JPEG 2000 images and layers as the
// action-list editor shows them: each check added from the library gets its own pane inside the
// decorations; "PDF/X-6" chosen on it is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpdfxrulecheckpanesendtoendtest {

class GmvPDFXRuleCheckPanesEndToEndTest : public windowtest::EditorWindowTest {
protected:
    scratch::ScratchFolder mFolder;
};

TEST_F(GmvPDFXRuleCheckPanesEndToEndTest, PDFX6ChosenSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
    } cases[] = {{4379, "GMOvCheckPDFXTrueTypeFont"},
                 {4396, "GMOvCheckPDFXJPXImage"},
                 {4399, "GMOvCheckPDFXOC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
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
        emit library->doubleClicked(row);
        ASSERT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        auto* combo = pane->findChild<QComboBox*>(QStringLiteral("PDFXVersion"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QStringLiteral("PDF/X-4"));
        const int index = combo->findText(QStringLiteral("PDF/X-6"));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);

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
        std::unique_ptr<GOVisitorBase> copy(saved->Clone());
        copy->PublishValues();
        const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer("PDFXVersion"));
        const int32_t* value = GetValueAs<int32_t>(held.Get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, 8);
    }
}

} // namespace gmvpdfxrulecheckpanesendtoendtest
