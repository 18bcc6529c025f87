/*
 * Tests the region tab of the graphic-element panes, which sets a page box and four margins for
 * the target region and the same again for an excluded region. RegionHost builds the tab from a
 * visitor's settings; ScopedAreaHooks, when a test creates one, supplies the selected area and the
 * page boxes for the grab widgets. The hooks must exist before the host, as the grab widgets
 * appear only if the hook is there while the tab is built. The last test follows a grab from
 * areaChanged to the spin boxes and the visitor.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRegionTab.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "tests/ui/paneframework/widgets/GraphicElementsVisitor.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddgraphicelementsregiontabtest {

using panetest::GraphicElementsVisitor;
using panetest::ScopedAreaHooks;

class GMOvAddGraphicElementsRegionTabTest : public panetest::PaneModuleTest {};

// Both lists run left, right, bottom, top, the order of the expected margins in the grab test, so
// one index picks the key and its number.
const char* const kRegionMargins[] = {"LeftMargin", "RightMargin", "BottomMargin", "TopMargin"};
const char* const kIgnoreMargins[] = {"IgnoreLeftMargin", "IgnoreRightMargin", "IgnoreBottomMargin",
                                      "IgnoreTopMargin"};

struct RegionHost {
    explicit RegionHost(GraphicElementsVisitor* visitor)
        : pane(visitor, nullptr), tabs(new QTabWidget(&pane)) {
        // The keys are all of one type, so the compiler cannot catch two that are swapped: first
        // the region's page box and margins, then the check box, then the exclusion's page box and
        // margins.
        tab = new GMOvAddGraphicElementsRegionTab(
            visitor, tabs, &pane, GBuffer("RelativeToPageBox"), GBuffer("LeftMargin"),
            GBuffer("RightMargin"), GBuffer("BottomMargin"), GBuffer("TopMargin"),
            GBuffer("UseIgnoreRegion"), GBuffer("IgnorePageBox"), GBuffer("IgnoreLeftMargin"),
            GBuffer("IgnoreRightMargin"), GBuffer("IgnoreBottomMargin"),
            GBuffer("IgnoreTopMargin"));
        tabs->addTab(tab, QStringLiteral("Region"));
    }
    template <typename T>
    T* Find(const char* name) const {
        return tab->findChild<T*>(QString::fromLatin1(name));
    }
    GvvUnitSpinBoxWithVariable* Box(const char* key) const {
        return Find<GvvUnitSpinBoxWithVariable>(key);
    }
    GMOvVisitorPane pane;
    QTabWidget* tabs;
    GMOvAddGraphicElementsRegionTab* tab;
};

TEST_F(GMOvAddGraphicElementsRegionTabTest, PageBoxItemsAndStoredValuesWithoutTheHook) {
    GraphicElementsVisitor visitor;
    // Only the region's box is stored here. The exclusion's box keeps the visitor's default, which
    // its combo shows as "crop box".
    visitor.Store("RelativeToPageBox", GOPage::kBleedBox);
    visitor.Store("TopMargin", 36.0);
    RegionHost host(&visitor);
    auto* pageBox = host.Find<QComboBox>("RelativeToPageBox");
    auto* ignoreBox = host.Find<QComboBox>("IgnorePageBox");
    ASSERT_NE(pageBox, nullptr);
    ASSERT_NE(ignoreBox, nullptr);
    QStringList items;
    for (int i = 0; i < pageBox->count(); ++i)
        items << pageBox->itemText(i);
    EXPECT_EQ(items, QStringList({"media box", "crop box", "art box", "trim box", "bleed box"}));
    EXPECT_EQ(pageBox->currentText(), QStringLiteral("bleed box"));
    EXPECT_EQ(ignoreBox->currentText(), QStringLiteral("crop box"));
    for (const char* key : kRegionMargins) {
        ASSERT_NE(host.Box(key), nullptr) << key;
        EXPECT_EQ(host.Box(key)->width(), 80) << key;
    }
    EXPECT_EQ(host.Box("TopMargin")->value(), 36.0);
    EXPECT_TRUE(host.tab->findChildren<GMOvSelectAreaWidget*>().isEmpty())
        << "no grab widgets without the area-selection hook";
    EXPECT_EQ(visitor.mWriteCount, 0);

    // From here the controls write. An item stands for a page-box value and not for its index: the
    // first item, index 0, writes kMediaBox, which is 1 in the grab cases below.
    pageBox->setCurrentIndex(0);
    EXPECT_EQ(visitor.Get<GOPage::PageBoxType>("RelativeToPageBox"), GOPage::kMediaBox);
    ignoreBox->setCurrentIndex(3);
    EXPECT_EQ(visitor.Get<GOPage::PageBoxType>("IgnorePageBox"), GOPage::kTrimBox);
    host.Box("IgnoreRightMargin")->setValue(12.5);
    EXPECT_EQ(visitor.Get<double>("IgnoreRightMargin"), 12.5);
    host.Find<GvvCheckBoxWithVariable>("UseIgnoreRegion")->setChecked(true);
    EXPECT_TRUE(visitor.Get<bool>("UseIgnoreRegion"));
    EXPECT_EQ(visitor.MemberOf("RelativeToPageBox").number, GOPage::kMediaBox);
    panetest::ExpectGraphicElementsRecordReadsBack(visitor);
}

// The exclusion box switches every exclusion control, and the exclusion grab with the hook.
TEST_F(GMOvAddGraphicElementsRegionTabTest, ExclusionBoxEnablesTheExclusionControls) {
    ScopedAreaHooks hooks;
    GraphicElementsVisitor visitor;
    visitor.Store("IgnoreLeftMargin", 7.0);
    RegionHost host(&visitor);
    auto* exclude = host.Find<GvvCheckBoxWithVariable>("UseIgnoreRegion");
    ASSERT_NE(exclude, nullptr);
    EXPECT_EQ(exclude->text(), QStringLiteral("Do not add graphic elements in this region"));
    auto* grab = host.Find<GMOvSelectAreaWidget>("RegionGrab");
    auto* ignoreGrab = host.Find<GMOvSelectAreaWidget>("IgnoreRegionGrab");
    ASSERT_NE(grab, nullptr);
    ASSERT_NE(ignoreGrab, nullptr);

    std::vector<QWidget*> exclusion = {host.Find<QComboBox>("IgnorePageBox")};
    for (const char* key : kIgnoreMargins)
        exclusion.push_back(host.Box(key));
    // "Relative to:", "Margins" and the four margin labels of the exclusion part.
    const QList<QLabel*> labels = host.tab->findChildren<QLabel*>();
    // The exclusion labels are not looked up by name; they are counted as the only disabled ones
    // while the box is unchecked.
    int exclusionLabels = 0;
    for (QLabel* label : labels) {
        if (!label->isEnabled())
            ++exclusionLabels;
    }
    EXPECT_EQ(exclusionLabels, 6);
    for (QWidget* widget : exclusion)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_FALSE(ignoreGrab->isEnabled());
    EXPECT_TRUE(grab->isEnabled());
    EXPECT_TRUE(host.Box("LeftMargin")->isEnabled());

    exclude->setChecked(true);
    for (QWidget* widget : exclusion)
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    for (QLabel* label : labels)
        EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
    EXPECT_TRUE(ignoreGrab->isEnabled());

    exclude->setChecked(false);
    for (QWidget* widget : exclusion)
        EXPECT_FALSE(widget->isEnabled());
    EXPECT_FALSE(ignoreGrab->isEnabled());
    EXPECT_EQ(host.Box("IgnoreLeftMargin")->value(), 7.0) << "disabled controls keep their values";
}

// A grab measures the selected area's margins from the page box the setting names, the crop box
// when it names none; a failing grab changes nothing.
TEST_F(GMOvAddGraphicElementsRegionTabTest, GrabSetsTheMarginsFromThePageBox) {
    const struct {
        const char* name;
        bool ignoreRegion;
        int32_t pageBox; // 0: the setting holds a value of another type
        bool hasArea;
        bool hasBox;
        bool fails;
        // Margins expected after the grab. In the cases where the grab fails they are the 1, 2, 3,
        // 4 stored beforehand.
        double left, right, bottom, top;
    } cases[] = {
        {"region, crop box", false, 2, true, true, false, 50, 100, 100, 100},
        {"region, media box", false, 1, true, true, false, 150, 400, 200, 200},
        {"region, no page-box value", false, 0, true, true, false, 50, 100, 100, 100},
        {"exclusion, crop box", true, 2, true, true, false, 50, 100, 100, 100},
        {"exclusion, media box", true, 1, true, true, false, 150, 400, 200, 200},
        {"no area selected", false, 2, false, true, false, 1, 2, 3, 4},
        {"page without the box", false, 2, true, false, false, 1, 2, 3, 4},
        {"host fails", false, 2, true, true, true, 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAreaHooks hooks;
        hooks.mArea.mHasArea = c.hasArea;
        // The order is left, bottom, right, top. Against the crop box that makes 50 - 0 = 50 left,
        // 600 - 500 = 100 right, 100 - 0 = 100 bottom and 800 - 700 = 100 top.
        hooks.mArea.mArea = {50, 100, 500, 700};
        if (c.hasBox)
            hooks.mArea.mBoxes[GOPage::kCropBox] = {0, 0, 600, 800};
        // Negative corners show that the box's origin is subtracted: left is 50 - (-100) = 150 and
        // right 900 - 500 = 400, with 200 at bottom and top. This box is set in every case, so a
        // missing crop box must not fall back to it.
        hooks.mArea.mBoxes[GOPage::kMediaBox] = {-100, -100, 900, 900};
        GraphicElementsVisitor visitor;
        const char* const* keys = c.ignoreRegion ? kIgnoreMargins : kRegionMargins;
        const double before[] = {1, 2, 3, 4};
        for (int i = 0; i < 4; ++i)
            visitor.Store(keys[i], before[i]);
        if (c.pageBox != 0) {
            visitor.Store("RelativeToPageBox", static_cast<GOPage::PageBoxType>(c.pageBox));
            visitor.Store("IgnorePageBox", static_cast<GOPage::PageBoxType>(c.pageBox));
        }
        RegionHost host(&visitor);
        // The popups read page boxes when built; a setting that holds another type by the time
        // of the grab is not a page box.
        if (c.pageBox == 0) {
            // The number 1 would mean the media box if only the value were read. The crop-box
            // margins expected for this case show that the type counts as well.
            visitor.Declare("RelativeToPageBox", int32_t(1));
            visitor.Declare("IgnorePageBox", int32_t(1));
        }
        // Checked in every case, as the exclusion grab is disabled otherwise.
        host.Find<GvvCheckBoxWithVariable>("UseIgnoreRegion")->setChecked(true);
        // Set only now, so the tab is built with a working hook and the failure strikes during the
        // grab itself.
        hooks.mArea.mThrow = c.fails;
        auto* grab =
            host.Find<GMOvSelectAreaWidget>(c.ignoreRegion ? "IgnoreRegionGrab" : "RegionGrab");
        ASSERT_NE(grab, nullptr);
        // Raising the signal directly takes the place of a user's selection. The margins are
        // compared right after it, so the handler has to finish its work within the emit.
        emit grab->areaChanged();
        const double expected[] = {c.left, c.right, c.bottom, c.top};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(host.Box(keys[i])->value(), expected[i]) << keys[i];
            EXPECT_EQ(visitor.Get<double>(keys[i]), expected[i]) << keys[i];
        }
        if (c.ignoreRegion) {
            // The region's margins were not stored in these cases, so a 0 here shows that the
            // exclusion grab wrote only to its own keys.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(visitor.Get<double>(kRegionMargins[i]), 0.0) << kRegionMargins[i];
        }
    }
}

} // namespace gmovaddgraphicelementsregiontabtest
