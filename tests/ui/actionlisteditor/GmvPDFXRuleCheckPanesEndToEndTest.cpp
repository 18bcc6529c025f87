// The panes of the PDF/X rule checks of TrueType fonts, JPEG 2000 images and layers as the
// action-list editor shows them: each check added from the library gets its own pane inside the
// decorations; "PDF/X-6" chosen on it is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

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

class GmvPDFXRuleCheckPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {};

TEST_F(GmvPDFXRuleCheckPanesEndToEndTest, PDFX6ChosenSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
    } cases[] = {{4379, "GMOvCheckPDFXTrueTypeFont"},
                 {4396, "GMOvCheckPDFXJPXImage"},
                 {4399, "GMOvCheckPDFXOC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, [](GMOvVisitorPane* pane) {
                auto* combo = pane->findChild<QComboBox*>(QStringLiteral("PDFXVersion"));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(combo->currentText(), QStringLiteral("PDF/X-4"));
                const int index = combo->findText(QStringLiteral("PDF/X-6"));
                ASSERT_GE(index, 0);
                combo->setCurrentIndex(index);
            });
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(windowtest::StoredSetting<int32_t>(*saved, "PDFXVersion"), 8);
    }
}

} // namespace gmvpdfxrulecheckpanesendtoendtest
