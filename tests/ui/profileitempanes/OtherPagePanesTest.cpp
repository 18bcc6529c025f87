/*
 * Runs the empty page, media box position and scaled page panes against items filled by
 * SetDefaults. Each test changes widgets and compares the item's settings, and some then build a
 * second pane on the same item to show that the stored state is enough to restore the widgets. The
 * item and pane texts must be registered before any pane is built, which the fixture does once for
 * the whole suite.
 */
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetEncodingAndEmptyPageItems.h"
#include "profiles/items/GpetMediaBoxAndDeviceItems.h"
#include "profiles/items/GpetScaledPage.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/profileitempanes/GpevOtherPagePanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Reports a missing or unreadable setting as a non-fatal failure and returns T(), so EXPECT_FALSE
// on a setting also proves that the setting exists.
template <typename T>
T OtherPagePanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Labels without text are left out, so a comparison with the whole list shows exactly which
// wording the part displays.
QStringList OtherPagePanesLabels(QWidget* part) {
    QStringList texts;
    for (auto* label : part->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// The items' texts as the profile library's start registers them, then the pane texts.
class OtherPagePanesTest : public ItemPaneTest {
protected:
    // A static function hides the base version instead of extending it, and the test framework
    // calls only this one, so the base setup has to be called explicitly.
    static void SetUpTestSuite() {
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }

    // The two windows differ only in the third argument, which allows or forbids fixes.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

TEST_F(OtherPagePanesTest, EmptyPageBindsItsSettings) {
    GpetEmptyPage item;
    item.SetDefaults();
    GpevEmptyPage pane(item, &mWindow);
    EXPECT_TRUE(pane.GetSection()->IsExpanded()) << "stored open";
    EXPECT_EQ(pane.GetInsideBox()->text(), QString("Check only objects inside"));
    EXPECT_EQ(pane.GetInvisibleBox()->text(), QString("Ignore invisible objects"));
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Remove empty page"));
    ASSERT_EQ(pane.GetPageBoxPopup()->count(), 5);
    EXPECT_EQ(pane.GetPageBoxPopup()->itemText(2), QString("trim box"));
    EXPECT_TRUE(pane.GetCheckPart()->toolTip().contains("paper-white"));

    // Every widget is moved away from the state it is expected to start in or needs to leave, so
    // the stored values below come from these calls. Collapsing the section is stored too: it
    // starts open and 6057 must end up false.
    pane.GetInsideBox()->setChecked(true);
    pane.GetPageBoxPopup()->setCurrentIndex(3);
    pane.GetInvisibleBox()->setChecked(true);
    pane.GetFixBox()->setChecked(true);
    pane.GetSection()->SetExpanded(false);
    EXPECT_TRUE(OtherPagePanesStored<bool>(item, 6039));
    EXPECT_EQ(OtherPagePanesStored<int32_t>(item, 6040), 3);
    EXPECT_TRUE(OtherPagePanesStored<bool>(item, 6074));
    EXPECT_TRUE(OtherPagePanesStored<bool>(item, 6052));
    EXPECT_FALSE(OtherPagePanesStored<bool>(item, 6057));

    // The popup does not follow the inside box.
    pane.GetInsideBox()->setChecked(false);
    EXPECT_TRUE(pane.GetPageBoxPopup()->isEnabled());
    EXPECT_EQ(OtherPagePanesStored<int32_t>(item, 6040), 3);

    // Built while the first pane still exists, from the same item. It must take its state from the
    // settings: collapsed section, index 3 and both boxes checked.
    GpevEmptyPage rebuilt(item, &mWindow);
    EXPECT_FALSE(rebuilt.GetSection()->IsExpanded());
    EXPECT_EQ(rebuilt.GetPageBoxPopup()->currentIndex(), 3);
    EXPECT_TRUE(rebuilt.GetInvisibleBox()->isChecked());
    EXPECT_TRUE(rebuilt.GetFixBox()->isChecked());
}

TEST_F(OtherPagePanesTest, FixesForbiddenDisableOnlyTheFixWidgets) {
    for (const bool allowFixes : {true, false}) {
        SCOPED_TRACE(allowFixes);
        ItemPaneWindow& window = allowFixes ? mWindow : mNoFixWindow;
        GpetEmptyPage empty;
        empty.SetDefaults();
        GpevEmptyPage emptyPane(empty, &window);
        EXPECT_EQ(emptyPane.GetFixBox()->isEnabled(), allowFixes);
        EXPECT_TRUE(emptyPane.GetInsideBox()->isEnabled());

        GpetPositionMediaBox position;
        position.SetDefaults();
        GpevPositionMediaBox positionPane(position, &window);
        EXPECT_EQ(positionPane.GetFixBox()->isEnabled(), allowFixes);

        GpetScaledPage scaled;
        scaled.SetDefaults();
        GpevScaledPage scaledPane(scaled, &window);
        // With the fix switched on, the window's permission is the only thing left that decides
        // whether the popup and trailing label are enabled. setChecked takes effect even when the
        // box is disabled.
        scaledPane.GetFixBox()->setChecked(true);
        EXPECT_EQ(scaledPane.GetFixBox()->isEnabled(), allowFixes);
        EXPECT_EQ(scaledPane.GetMethodPopup()->isEnabled(), allowFixes);
        // findChild returns null when nothing matches, hence the ASSERT before the label is used.
        QLabel* trailing = scaledPane.GetFixPart()->findChild<QLabel*>();
        ASSERT_NE(trailing, nullptr);
        EXPECT_EQ(trailing->text(), QString("page scaling factor"));
        EXPECT_EQ(trailing->isEnabled(), allowFixes);
    }
}

TEST_F(OtherPagePanesTest, PositionMediaBoxHasItsLabelAndFix) {
    GpetPositionMediaBox item;
    item.SetDefaults();
    GpevPositionMediaBox pane(item, &mWindow);
    EXPECT_EQ(OtherPagePanesLabels(pane.GetCheckPart()),
              QStringList({"Lower left of media box is not at position 0,0"}));
    // Counts widgets of every kind, so the label found above must be the only one: this check has
    // nothing to set.
    EXPECT_EQ(pane.GetCheckPart()->findChildren<QWidget*>().size(), 1);
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Place lower left of media box at position 0,0"));
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(OtherPagePanesStored<bool>(item, 6071));
}

TEST_F(OtherPagePanesTest, ScaledPageReadsAsOneSentence) {
    GpetScaledPage item;
    item.SetDefaults();
    GpevScaledPage pane(item, &mWindow);
    EXPECT_EQ(OtherPagePanesLabels(pane.GetCheckPart()),
              QStringList({"Page scaling factor is set"}));
    // The box has no text of its own because the popup supplies the verb. Box, popup and trailing
    // label read together as "Apply page scaling factor" or "Remove page scaling factor".
    EXPECT_TRUE(pane.GetFixBox()->text().isEmpty());
    EXPECT_EQ(pane.GetMethodPopup()->itemText(0), QString("Apply"));
    EXPECT_EQ(pane.GetMethodPopup()->itemText(1), QString("Remove"));
    EXPECT_FALSE(pane.GetMethodPopup()->isEnabled()) << "fix off";
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(pane.GetMethodPopup()->isEnabled());
    pane.GetMethodPopup()->setCurrentIndex(1);
    EXPECT_TRUE(OtherPagePanesStored<bool>(item, 6033));
    EXPECT_EQ(OtherPagePanesStored<int32_t>(item, 6034), 1);
    // A second pane on the same item must start at "Remove", index 1, which it can only know from
    // setting 6034.
    GpevScaledPage rebuilt(item, &mWindow);
    EXPECT_EQ(rebuilt.GetMethodPopup()->currentIndex(), 1);
    EXPECT_FALSE(rebuilt.GetFixPart()->toolTip().isEmpty());
}

} // namespace
