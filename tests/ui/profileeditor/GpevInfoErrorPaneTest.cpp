/*
 * Checks the control that picks an item's level: 0 for warning, 1 for error, 2 for sign-off. A
 * level arrives either from the menu, by triggering an action, or from code through SetState, and
 * the tests read it back from the picture name, tool tip, check marks and level queries. Menu
 * order differs from level order: the actions at 0, 1 and 2 stand for levels 1, 2 and 0. The menu
 * path must emit InfoErrorPaneChanged, while SetState and SetSignOffEnabled must not.
 */
#include "ui/profileeditor/GpevInfoErrorPane.h"

#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include <QAction>
#include <QIcon>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class GpevInfoErrorPaneTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, because the tests compare the visible wording
    // of the actions and the tool tip.
    static void SetUpTestSuite() { RegisterProfileEditorTexts(); }
};

TEST_F(GpevInfoErrorPaneTest, NewControlShowsWarning) {
    GpevInfoErrorPane pane;
    EXPECT_TRUE(pane.IsWarning());
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_Warning.png"));
    EXPECT_EQ(pane.GetButton()->text(), QString(" "));
    EXPECT_EQ(pane.GetButton()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    ASSERT_EQ(pane.GetActions().GetCount(), 3);
    const char* const texts[] = {"Error", "Sign-off", "Warning"};
    // Parallel to texts: each action carries its level as data, so the action at position 1,
    // Sign-off, holds 2.
    const int levels[] = {1, 2, 0};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(pane.GetActions()[i]->text(), QString(texts[i]));
        EXPECT_EQ(pane.GetActions()[i]->data().toInt(), levels[i]);
    }
}

TEST_F(GpevInfoErrorPaneTest, PickingALevelSignalsOnce) {
    struct Case {
        const char* name;
        int32_t action;
        bool warning;
        bool signOff;
        const char* artwork;
    };
    // A new pane starts at Warning, so this order makes each pick a real change: to Sign-off, to
    // Error, then back to Warning.
    const Case cases[] = {
        {"Sign-off", 1, false, true, "ProfileEditor_SignOff.png"},
        {"Error", 0, false, false, "ProfileEditor_Error.png"},
        {"Warning", 2, true, false, "ProfileEditor_Warning.png"},
    };
    GpevInfoErrorPane pane;
    QSignalSpy changed(&pane, &GpevInfoErrorPane::InfoErrorPaneChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so that a double signal in one case cannot make up for a
        // missing one in another.
        const int before = changed.count();
        pane.GetActions()[c.action]->trigger();
        EXPECT_EQ(changed.count(), before + 1);
        EXPECT_EQ(pane.IsWarning(), c.warning);
        EXPECT_EQ(pane.IsSignOff(), c.signOff);
        EXPECT_EQ(pane.GetIconArtwork(), QString(c.artwork));
    }
}

TEST_F(GpevInfoErrorPaneTest, SetStateIsSilentAndSignOffMayBeForbidden) {
    GpevInfoErrorPane pane;
    QSignalSpy changed(&pane, &GpevInfoErrorPane::InfoErrorPaneChanged);
    pane.SetState(2);
    EXPECT_TRUE(pane.IsSignOff());
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_SignOff.png"));
    pane.SetSignOffEnabled(false);
    EXPECT_FALSE(pane.GetActions()[1]->isEnabled());
    // Forbidding sign-off keeps the level at 2 and changes just the picture, so allowing it again
    // brings the old picture back without a new SetState.
    EXPECT_TRUE(pane.IsSignOff());
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_Error.png"));
    pane.SetSignOffEnabled(true);
    EXPECT_TRUE(pane.GetActions()[1]->isEnabled());
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_SignOff.png"));
    pane.SetState(1);
    pane.SetSignOffEnabled(false);
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_Error.png"));
    pane.SetState(0);
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_Warning.png"));
    // A level outside 0 to 2 keeps the icon.
    pane.SetState(5);
    EXPECT_EQ(pane.GetIconArtwork(), QString("ProfileEditor_Warning.png"));
    // The picture is left over from level 0 here, so it can differ from what the level queries
    // say.
    EXPECT_FALSE(pane.IsWarning());
    EXPECT_EQ(changed.count(), 0);
}

// The button shows the item's level by its picture and its tool tip, and the menu marks it.
TEST_F(GpevInfoErrorPaneTest, ButtonAndMenuShowTheCurrentLevel) {
    struct Case {
        int32_t level;
        int32_t action;
        const char* text;
    };
    const Case cases[] = {{1, 0, "Error"}, {2, 1, "Sign-off"}, {0, 2, "Warning"}};
    GpevInfoErrorPane pane;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pane.SetState(c.level);
        EXPECT_FALSE(pane.GetButton()->icon().isNull());
        EXPECT_TRUE(pane.GetButton()->toolTip().contains(QString(c.text)))
            << pane.GetButton()->toolTip().toStdString();
        for (int32_t i = 0; i < pane.GetActions().GetCount(); ++i) {
            EXPECT_TRUE(pane.GetActions()[i]->isCheckable());
            EXPECT_EQ(pane.GetActions()[i]->isChecked(), i == c.action) << i;
        }
    }
    // Choosing from the menu moves the mark.
    pane.GetActions()[0]->trigger();
    // The loop ended with Warning marked, so both the new mark and the removal of the old one are
    // checked.
    EXPECT_TRUE(pane.GetActions()[0]->isChecked());
    EXPECT_FALSE(pane.GetActions()[2]->isChecked());
    EXPECT_TRUE(pane.GetButton()->toolTip().contains(QStringLiteral("Error")));
}

} // namespace
