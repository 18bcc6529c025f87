/*
 * Builds the panes of several rendering profile items through the pane factory and checks them
 * against the items' settings and the localized texts. A test creates an item by its numeric type,
 * puts a pane on it, works the pane's popups and check boxes, and reads the outcome back from the
 * item by setting key. The item is the state that lasts: a second pane built on the same item
 * shows whether an edit was really stored. The window handed to the factory carries the permission
 * to fix, so a test of that permission needs a window of its own.
 */
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevRenderingPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The template's %1 filled with the text of another message, as the user reads the fix.
QString RenderingExpectedFix(int32_t templateId, int32_t argument) {
    // An argument of 0 means that nothing is inserted: %1 is then removed rather than looked up as
    // message 0, and the spaces around it stay.
    QString text = GetLocalizedQString(templateId);
    return text.replace("%1", argument ? GetLocalizedQString(argument) : QString());
}

class RenderingPanesTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share the started libraries while each test gets a
    // fixture and a window of its own.
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() { profileeditortest::StopEditorLibraries(); }

    std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        // EXPECT is used because a fatal assertion can't stand in a function that returns a value.
        // A null item goes back to the caller, who has to assert on it to stop the test.
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // The caller owns the pane, and the pane works on the item by address. Declare the item before
    // the pane, so that the pane is destroyed first.
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget& window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &window));
    }

    // Fixes are allowed here through the third argument; the tests about forbidden fixes construct
    // another window.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
};

TEST_F(RenderingPanesTest, ScopePanesNameTheScopeInTheFix) {
    struct Case {
        int32_t type;
        const char* pane;
        int32_t scopeKey;
        int32_t fixKey;
        int32_t fixTemplate;
    };
    // A row ties an item type to the class the factory must choose, the keys of its scope and fix
    // settings, and the message its fix text is built from.
    const Case cases[] = {
        {75, "GpevRenderingCustomXferCurve", 16000, 16002, 201676},
        {76, "GpevRenderingCustomHalftone", 16001, 16004, 201654},
        {77, "GpevRenderingCustomUCR", 16014, 16015, 201656},
        {93, "GpevRenderingCustomBG", 16016, 16017, 201658},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ReadLongSetting(*item, c.scopeKey), 2);
        EXPECT_FALSE(ReadBoolSetting(*item, c.fixKey));
        auto pane = Pane(*item, mWindow);
        auto* scoped = qobject_cast<GpevRenderingScopePane*>(pane.get());
        ASSERT_NE(scoped, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.pane);
        ASSERT_EQ(scoped->GetScopePopup()->count(), 3);
        EXPECT_EQ(scoped->GetScopePopup()->currentIndex(), 2);
        EXPECT_EQ(scoped->GetFixBox()->text(), RenderingExpectedFix(c.fixTemplate, 201603));
        // Scope index to the text the fix names.
        const int32_t named[] = {201601, 201602, 201603};
        // The popup stands at 2 when the loop begins, so the order 1, 0, 2 makes each step a real
        // change. Starting with 2 would emit no change signal and would only see the default
        // again.
        for (int index : {1, 0, 2}) {
            scoped->GetScopePopup()->setCurrentIndex(index);
            EXPECT_EQ(ReadLongSetting(*item, c.scopeKey), index);
            EXPECT_EQ(scoped->GetFixBox()->text(),
                      RenderingExpectedFix(c.fixTemplate, named[index]));
            EXPECT_FALSE(ReadBoolSetting(*item, c.fixKey)) << "the fix is untouched";
        }
        // Pins one message to its English words. The comparisons above take the expected text from
        // the same string table, so they alone don't show that the lookup gives the right words.
        EXPECT_EQ(GetLocalizedQString(201602), QString("images"));
        scoped->GetFixBox()->click();
        EXPECT_TRUE(ReadBoolSetting(*item, c.fixKey));
        // The first pane is gone before the second is built, so the checked box can only come from
        // the item.
        pane.reset();
        auto rebuilt = Pane(*item, mWindow);
        EXPECT_TRUE(qobject_cast<GpevRenderingScopePane*>(rebuilt.get())->GetFixBox()->isChecked());
    }
}

// The fix box follows the window's permission alone, while the popup for the kind of fix also
// needs the fix to be on. With the fix on but forbidden, both are disabled.
TEST_F(RenderingPanesTest, TransferCurveFixKind) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool fixOn;
        bool boxEnabled;
        bool kindEnabled;
    };
    const Case cases[] = {
        {"forbidden, fix on", false, true, false, false},
        {"allowed, fix off", true, false, true, false},
        {"allowed, fix on", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        auto item = Item(75);
        EXPECT_EQ(ReadLongSetting(*item, 16003), 0);
        // Set before the pane exists, so the first checks see the enabled state as it was built,
        // not as the result of a click.
        item->SetSetting(16002, MakeSettingValue<bool>(c.fixOn));
        auto pane = Pane(*item, window);
        auto* curve = qobject_cast<GpevRenderingCustomXferCurve*>(pane.get());
        ASSERT_NE(curve, nullptr);
        const auto popups = curve->GetFixPart()->findChildren<QComboBox*>();
        ASSERT_EQ(popups.size(), 1);
        EXPECT_EQ(curve->GetFixBox()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(popups[0]->isEnabled(), c.kindEnabled);
        ASSERT_EQ(popups[0]->count(), 2);
        if (c.kindEnabled) {
            popups[0]->setCurrentIndex(1);
            EXPECT_EQ(ReadLongSetting(*item, 16003), 1);
        }
        // Only the row "allowed, fix off" gets here: one click turns the fix on, and the popup has
        // to become enabled in the live pane, without a rebuild.
        if (c.allowFixes && !c.fixOn) {
            curve->GetFixBox()->click();
            EXPECT_TRUE(popups[0]->isEnabled());
        }
    }
}

// Requirement 0 shows the replacement popup and fills %1 of message 201660 with nothing.
// Requirement 1 hides that popup and names the chosen intent instead: index 0 gives message 201670
// and index 3 gives 201673.
TEST_F(RenderingPanesTest, WrongIntentFixTextAndReplacement) {
    struct Case {
        int32_t type;
        int32_t requirementKey;
        int32_t intentKey;
        int32_t fixKey;
        int32_t replacementKey;
    };
    for (const Case& c :
         {Case{79, 16005, 16006, 16007, 16008}, Case{80, 16009, 16010, 16011, 16012}}) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        for (const int32_t key : {c.requirementKey, c.intentKey, c.replacementKey})
            EXPECT_EQ(ReadLongSetting(*item, key), 0);
        item->SetSetting(c.fixKey, MakeSettingValue<bool>(true));
        auto pane = Pane(*item, mWindow);
        auto* wrong = qobject_cast<GpevRenderingWrongIntentPane*>(pane.get());
        ASSERT_NE(wrong, nullptr);
        ASSERT_EQ(wrong->GetIntentPopup()->count(), 4);
        ASSERT_EQ(wrong->GetReplacementPopup()->count(), 4);
        // isHidden reads the popup's own state, whereas isVisible would also depend on whether its
        // parents are shown on screen.
        EXPECT_FALSE(wrong->GetReplacementPopup()->isHidden());
        EXPECT_EQ(wrong->GetFixBox()->text(), RenderingExpectedFix(201660, 0));
        EXPECT_EQ(wrong->GetFixBox()->text(), GetLocalizedQString(201660).replace("%1", ""));

        wrong->GetRequirementPopup()->setCurrentIndex(1);
        EXPECT_EQ(ReadLongSetting(*item, c.requirementKey), 1);
        EXPECT_TRUE(wrong->GetReplacementPopup()->isHidden());
        EXPECT_EQ(wrong->GetFixBox()->text(), RenderingExpectedFix(201660, 201670));
        wrong->GetIntentPopup()->setCurrentIndex(3);
        EXPECT_EQ(ReadLongSetting(*item, c.intentKey), 3);
        EXPECT_EQ(wrong->GetFixBox()->text(), RenderingExpectedFix(201660, 201673));
        EXPECT_EQ(ReadLongSetting(*item, c.replacementKey), 0) << "hiding changes nothing";

        wrong->GetRequirementPopup()->setCurrentIndex(0);
        EXPECT_FALSE(wrong->GetReplacementPopup()->isHidden());
        wrong->GetReplacementPopup()->setCurrentIndex(2);
        EXPECT_EQ(ReadLongSetting(*item, c.replacementKey), 2);

        // Built on requirement 1, and with an intent no entry shows.
        item->SetSetting(c.requirementKey, MakeSettingValue<int32_t>(1));
        // The popup has four entries, 0 to 3, so 7 selects none of them: the index is -1, and the
        // fix text has no intent to name although the requirement is 1.
        item->SetSetting(c.intentKey, MakeSettingValue<int32_t>(7));
        auto rebuilt = Pane(*item, mWindow);
        auto* shown = qobject_cast<GpevRenderingWrongIntentPane*>(rebuilt.get());
        EXPECT_TRUE(shown->GetReplacementPopup()->isHidden());
        EXPECT_EQ(shown->GetIntentPopup()->currentIndex(), -1);
        EXPECT_EQ(shown->GetFixBox()->text(), RenderingExpectedFix(201660, 0));
    }
}

TEST_F(RenderingPanesTest, FixOnlyPanes) {
    ItemPaneWindow forbidding(GpevItemPaneWindow::kProfileEditorWindow, 1, false, true);
    struct Case {
        int32_t type;
        int32_t fixKey;
    };
    for (const Case& c : {Case{94, 16018}, Case{78, 16013}}) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        EXPECT_FALSE(ReadBoolSetting(*item, c.fixKey));
        auto pane = Pane(*item, mWindow);
        // Exactly one bound box is expected in the fix part, which ties the click on boxes[0] to
        // fixKey.
        const auto boxes = pane->GetFixPart()->findChildren<GvvCheckBoxWithVariable*>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
        EXPECT_FALSE(pane->GetFixPart()->toolTip().isEmpty());
        boxes[0]->click();
        EXPECT_TRUE(ReadBoolSetting(*item, c.fixKey));
        // The same item, now with the fix on, under a window that forbids fixes: the box must
        // still show the stored true and merely refuse the user's click.
        auto locked = Pane(*item, forbidding);
        const auto lockedBoxes = locked->GetFixPart()->findChildren<GvvCheckBoxWithVariable*>();
        ASSERT_EQ(lockedBoxes.size(), 1);
        EXPECT_TRUE(lockedBoxes[0]->isChecked());
        EXPECT_FALSE(lockedBoxes[0]->isEnabled());
    }
}

} // namespace
