// The initial-view fix pane over its real action: the stored magnification picks its item, a
// picked item writes the mode and the percentage, and the switch popups store "On"/"Show" as 2
// and "Off"/"Hide" as 1.
#include "ui/fix-action-panes/GMOvChangeInitialView.h"
#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>

#include <memory>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeinitialviewtest {

// Checks that the pane and its visitor agree in both directions. Store puts values into a visitor
// and Build makes a pane over it, to see what the widgets show; the other tests drive the widgets,
// read the settings back with SettingOf and build a second pane over the same visitor. That
// visitor is what the two panes have in common, so a choice seen in the second one has gone
// through the settings. Suite setup and teardown mirror each other: the structure visitors go in
// first and come out last.
class GMOvChangeInitialViewTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        panetest::LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        panetest::LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// The pane gets no parent widget, so the returned pointer is its sole owner. Callers declare the
// visitor before the pane, and the pane is therefore destroyed first.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// Both settings are put in place before the one LoadSettings call, so the visitor takes in mode
// and percentage as a pair.
void Store(GOVisitorBase& visitor, int32_t mode, double percent) {
    visitor.SetSetting(GBuffer("Magnification"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mode)));
    visitor.SetSetting(GBuffer("CustomMagnification"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(percent)));
    visitor.LoadSettings();
}

TEST_F(GMOvChangeInitialViewTest, StoredMagnificationPicksItsItem) {
    // Mode 7 carries a percentage: 150 has an item of its own and picks it, while 150.5 and 300
    // have none and open the custom field with that text. For the other modes the stored 0 is not
    // shown; the hidden field holds "100". A null field text means the text is left unchecked.
    const struct {
        int32_t mode;
        double percent;
        const char* item;
        bool fieldShown;
        const char* field;
    } cases[] = {
        {0, 0, "Don't change", false, "100"},
        {3, 0, "Fit Page", false, "100"},
        {6, 0, "Fit Visible", false, "100"},
        {7, 150, "150%", false, nullptr},
        {7, 6400, "6400%", false, nullptr},
        {7, 150.5, "Custom Magnification", true, "150.5"},
        {7, 300, "Custom Magnification", true, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.percent);
        const auto visitor = Create<GOVisitorBase>(4815);
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, c.mode, c.percent);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeInitialView");
        auto* popup = pane->findChild<QComboBox*>(QStringLiteral("Magnification"));
        auto* field =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("CustomMagnification"));
        ASSERT_TRUE(popup && field);
        EXPECT_EQ(popup->count(), 21);
        EXPECT_EQ(popup->currentText(), QString::fromLatin1(c.item));
        // The pane is not shown on screen, so isVisible() would be false for any child. isHidden()
        // tells whether the field itself was hidden.
        EXPECT_EQ(!field->isHidden(), c.fieldShown);
        if (c.field) {
            EXPECT_EQ(field->text(), QString::fromLatin1(c.field));
        }
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Magnification"), c.mode) << "showing wrote nothing";
    }
}

TEST_F(GMOvChangeInitialViewTest, PickedMagnificationWritesModeAndPercent) {
    const auto visitor = Create<GOVisitorBase>(4815);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* popup = pane->findChild<QComboBox*>(QStringLiteral("Magnification"));
    auto* field = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("CustomMagnification"));
    ASSERT_TRUE(popup && field);
    popup->setCurrentIndex(popup->findText(QStringLiteral("Fit Width")));
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Magnification"), 4);
    EXPECT_TRUE(field->isHidden());
    popup->setCurrentIndex(popup->findText(QStringLiteral("125%")));
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Magnification"), 7);
    EXPECT_EQ(SettingOf<double>(*visitor, "CustomMagnification"), 125.0);
    popup->setCurrentIndex(popup->findText(QStringLiteral("Custom Magnification")));
    EXPECT_FALSE(field->isHidden());
    // setText alone must store the value, with no Return key or focus change. 333.25 matches no
    // percentage item, so the rebuilt pane can only present it as custom; a value such as 150
    // would come back as its own item.
    field->setText(QStringLiteral("333.25"));
    EXPECT_EQ(SettingOf<double>(*visitor, "CustomMagnification"), 333.25);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Magnification"), 7);

    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(rebuilt->findChild<QComboBox*>(QStringLiteral("Magnification"))->currentText(),
              QStringLiteral("Custom Magnification"));
    EXPECT_EQ(
        rebuilt->findChild<GvvLineEditWithVariable*>(QStringLiteral("CustomMagnification"))->text(),
        QStringLiteral("333.25"));
}

TEST_F(GMOvChangeInitialViewTest, PopupsStoreTheirValues) {
    // In the switch popups item and value run opposite ways: item 1 stores 2 and item 2 stores 1.
    // The others here store the item's index. The WindowControl row picks the item already
    // current, so it checks that the setting is still 0.
    const struct {
        const char* key;
        int item;
        int32_t value;
    } cases[] = {
        {"NavigationTab", 5, 5}, {"PageLayout", 7, 7}, {"FitWindow", 1, 2},
        {"CenterWindow", 2, 1},  {"FullScreen", 1, 2}, {"FileName", 2, 2},
        {"Menubar", 1, 2},       {"Toolbar", 2, 1},    {"WindowControl", 0, 0},
    };
    const auto visitor = Create<GOVisitorBase>(4815);
    ASSERT_NE(visitor, nullptr);
    {
        // The block destroys the driven pane before the next one is built, so the second can take
        // its items only from the visitor.
        const auto pane = Build(visitor.get());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            auto* popup = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->currentIndex(), 0) << "\"Don't change\" first";
            popup->setCurrentIndex(c.item);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.value);
        }
    }
    const auto rebuilt = Build(visitor.get());
    for (const auto& c : cases)
        EXPECT_EQ(rebuilt->findChild<QComboBox*>(QString::fromLatin1(c.key))->currentIndex(),
                  c.item)
            << c.key;
}

} // namespace gmovchangeinitialviewtest
