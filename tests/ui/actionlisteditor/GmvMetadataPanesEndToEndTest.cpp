// The panes of the metadata and XMP actions as the action-list editor shows them: each action
// added from the library gets its own pane inside the decorations; one setting changed through
// its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"
#include "visitors/structure/GOVStructureVisitors.h"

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
namespace gmvmetadatapanesendtoendtest {

// The saved action's setting as its pane would see it, as a number (a bool as 0 or 1).
int32_t StoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* type = GetValueAs<GOVSelectInlineImageSyntax::Type>(held.Get()))
        return int32_t(*type);
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -1;
}

class GmvMetadataPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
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

TEST_F(GmvMetadataPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        const char* key;
        // The popup item to pick; -1 flips the check box of the key.
        int item;
        // The value saved; for a flipped box, the opposite of the action's default.
        int32_t expected;
    };
    const Case cases[] = {
        {4382, "GMOvChangeMetadataConsistent", "AllowMultipleAuthors", -1, 0},
        {4381, "GMOvCheckMetadataConsistent", "Location", 2, 2},
        {4380, "GMOvSelectMetadataConsistent", "Location", 2, 2},
        {4746, "GMOvCheckMetadataType", "Version", 2, 2016},
        {4745, "GMOvSelectMetadataType", "Version", 1, 2005},
        {4798, "GMOvChangeRemoveNonWellFormedMetadata", "RemoveIfUnfixable", -1, 0},
        {4749, "GMOvChangePDFAVersionKey", "Version", 3, 3},
        {4741, "GMOvChangePDFAXMPSchemas", "Version", 1, 7},
        {4750, "GMOvCheckPDFAVersionKey", "Version", 4, 4},
        {4613, "GMOvCheckPDFAXMPSchemas", "Version", 1, 7},
        {2049, "GMOvChangeTrappedFlag", "TrappedFlag", 2, 3},
        {3109, "GMOvSelectByTrappedFlag", "TrappedFlagCondition", 1, 3},
        {4945, "GMOvSelectInlineImageSyntax", "Type", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int32_t expected = c.expected;
        const auto change = [&c, &expected](GMOvVisitorPane* pane) {
            if (c.item < 0) {
                auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(c.key));
                ASSERT_NE(box, nullptr);
                expected = box->isChecked() ? 0 : 1;
                box->click();
            } else {
                auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
                ASSERT_NE(combo, nullptr);
                EXPECT_NE(combo->currentIndex(), c.item) << "the pick changes the setting";
                combo->setCurrentIndex(c.item);
            }
        };
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(StoredNumber(*saved, c.key), expected);
    }
}

} // namespace gmvmetadatapanesendtoendtest
