#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/UiLanguage.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QStackedLayout>
#include <QToolButton>

namespace {

void ExpectMode(const ManageMutatorPane& pane, int32_t mode, int index) {
    EXPECT_EQ(pane.GetMode(), mode);
    EXPECT_EQ(pane.GetProfileButton()->isChecked(), mode == ManageMutatorPane::kProfiles);
    EXPECT_EQ(pane.GetActionListButton()->isChecked(), mode == ManageMutatorPane::kActionLists);
    EXPECT_EQ(pane.GetVariableSetButton()->isChecked(),
              mode == ManageMutatorPane::kVariableSets);
    for (QStackedLayout* stack :
         {pane.GetTreeStack(), pane.GetButtonStack(), pane.GetFilterStack()})
        EXPECT_EQ(stack->currentIndex(), index);
    EXPECT_EQ(pane.GetTreeStack()->currentWidget(), pane.GetManager(index).mTreeView);
    EXPECT_EQ(pane.GetButtonStack()->currentWidget(), pane.GetManager(index).mManageButton);
    EXPECT_EQ(pane.GetFilterStack()->currentWidget(), pane.GetManager(index).mFilter);
}

} // namespace

// Each toggle button shows its manager; clicking the one shown changes nothing.
TEST(ManageMutatorPaneTest, ButtonsSwitchTheManagers) {
    ManageMutatorPane pane(nullptr, -1, nullptr, -1, nullptr, 0x40004, nullptr);
    ExpectMode(pane, ManageMutatorPane::kActionLists, 0);
    EXPECT_EQ(pane.GetManager(2).mTreeView->property("managerFlags").toInt(), 0x40004);

    struct Step {
        const char* name;
        QToolButton* (ManageMutatorPane::*button)() const;
        int32_t mode;
        int index;
    };
    const Step steps[] = {
        {"profiles", &ManageMutatorPane::GetProfileButton, ManageMutatorPane::kProfiles, 1},
        {"profiles again", &ManageMutatorPane::GetProfileButton, ManageMutatorPane::kProfiles, 1},
        {"variable sets", &ManageMutatorPane::GetVariableSetButton,
         ManageMutatorPane::kVariableSets, 2},
        {"action lists", &ManageMutatorPane::GetActionListButton,
         ManageMutatorPane::kActionLists, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (pane.*step.button)()->click();
        ExpectMode(pane, step.mode, step.index);
    }
    // Any mode other than 1 and 2 shows the variable sets.
    pane.SetMode(7);
    EXPECT_EQ(pane.GetTreeStack()->currentIndex(), 2);
}

// The variable-set button sits right after the action-list button, so its manager is reachable.
TEST(ManageMutatorPaneTest, VariableSetButtonFollowsTheActionListButton) {
    ManageMutatorPane pane(nullptr, -1, nullptr, -1, nullptr, -1, nullptr);
    QBoxLayout* bar = nullptr;
    for (QBoxLayout* box : pane.findChildren<QBoxLayout*>()) {
        if (box->indexOf(pane.GetProfileButton()) >= 0)
            bar = box;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->indexOf(pane.GetProfileButton()), 0);
    EXPECT_EQ(bar->indexOf(pane.GetActionListButton()), 1);
    EXPECT_EQ(bar->indexOf(pane.GetVariableSetButton()), 2);
}

TEST(ManageMutatorPaneTest, LanguageCodesOfTheSystemLanguages) {
    struct Case {
        QLocale::Language language;
        const char* code;
    };
    const Case cases[] = {
        {QLocale::Chinese, "zhCN"}, {QLocale::English, "enUS"}, {QLocale::French, "frFR"},
        {QLocale::German, "deDE"},  {QLocale::Italian, "itIT"}, {QLocale::Japanese, "jaJA"},
        {QLocale::Spanish, "esES"}, {QLocale::Dutch, ""},       {QLocale::C, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageCodeFor(c.language), QString(c.code));
    }
}
