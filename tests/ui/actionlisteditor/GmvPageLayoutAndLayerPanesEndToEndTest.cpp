// The panes of the page-box layout fix and check and of adding objects to layers as the
// action-list editor shows them: each action added from the library gets its own pane; one
// setting changed through its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpagelayoutandlayerpanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

class GmvPageLayoutAndLayerPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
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

Change PickLayoutItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), index) << "the pick changes the setting";
        combo->setCurrentIndex(index);
    };
}

Change ClickLayoutButton(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

template <typename T>
Expect ExpectLayoutValue(const char* key, const T& value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_TRUE(StoredSetting<T>(saved, key) == value) << key;
    };
}

// The saved bool is the opposite of a new action's.
Expect ExpectLayoutToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(saved.GetID()));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StoredSetting<bool>(saved, key), !StoredSetting<bool>(*fresh, key)) << key;
    };
}

TEST_F(GmvPageLayoutAndLayerPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        // The search order moved in the screen list: the trim box before the art box.
        {3178,
         "GMOvChangePageLayout",
         [](GMOvVisitorPane* pane) {
             auto* list = PaneChild<QListWidget>(pane, "ScreenBoxOrder");
             ASSERT_NE(list, nullptr);
             list->setCurrentRow(0);
             ClickLayoutButton("ScreenDown")(pane);
             PickLayoutItem("PDFXVersion", 6)(pane);
             auto* top = PaneChild<GvvUnitSpinBoxWithVariable>(pane, "TrimBoxOffsetTop");
             ASSERT_NE(top, nullptr);
             top->setValue(12);
         },
         {[](const GOVisitorBase& saved) {
              const auto order =
                  StoredSetting<GTable<GOPage::PageBoxType>>(saved, "WantedBoxOrder");
              ASSERT_EQ(order.GetCount(), 5);
              const GOPage::PageBoxType expected[] = {GOPage::kTrimBox, GOPage::kArtBox,
                                                      GOPage::kCropBox, GOPage::kBleedBox,
                                                      GOPage::kMediaBox};
              for (int32_t i = 0; i < 5; ++i)
                  EXPECT_EQ(order[i], expected[i]) << i;
          },
          ExpectLayoutValue<int32_t>("PDFXVersion", 8),
          ExpectLayoutValue("TrimBoxOffsetTop", 12.0)}},
        {3172,
         "GMOvCheckPageLayout",
         [](GMOvVisitorPane* pane) {
             PickLayoutItem("Purpose", 2)(pane);
             ClickLayoutButton("WhatWithCropBox#0")(pane);
         },
         {ExpectLayoutValue<int32_t>("Purpose", 779),
          ExpectLayoutValue<int32_t>("WhatWithCropBox", 7777)}},
        {4361,
         "GMOvChangeOCAdd",
         [](GMOvVisitorPane* pane) {
             auto* name = PaneChild<GvvLineEditWithVariable>(pane, "LayerName");
             ASSERT_NE(name, nullptr);
             name->setText(QStringLiteral("Spot varnish"));
         },
         {ExpectLayoutValue("LayerName", GString("Spot varnish"))}},
        {4828,
         "GMOvChangeOCAdd",
         ClickLayoutButton("RemoveFromOtherLayers"),
         {ExpectLayoutToggled("RemoveFromOtherLayers")}},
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

} // namespace gmvpagelayoutandlayerpanesendtoendtest
