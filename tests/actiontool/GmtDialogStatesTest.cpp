#include "actiontool/GmtDialogStates.h"
#include "actiontool/GmtActionListEditorToolMgr.h"
#include "actiontool/GmtActionToolMessages.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const GBuffer kGmtDialogStatesGroup("ControlPanelDialogStates");

struct Question {
    const char* key;
    int32_t (GmtDialogStates::*get)() const;
    void (GmtDialogStates::*set)(int32_t);
};

const Question kQuestions[] = {
    {"AllowedToExportActionListWithoutPassword",
     &GmtDialogStates::GetExportActionListWithoutPassword,
     &GmtDialogStates::SetExportActionListWithoutPassword},
    {"AllowedToExportPDFProfileWithoutPassword", &GmtDialogStates::GetExportProfileWithoutPassword,
     &GmtDialogStates::SetExportProfileWithoutPassword},
    {"AllowedToRemoveRestrictionTabsThatAreNotEmpty",
     &GmtDialogStates::GetRemoveNonEmptyRestrictionTabs,
     &GmtDialogStates::SetRemoveNonEmptyRestrictionTabs},
};

std::string GmtDialogStatesStored(const char* key) {
    return GString::ToStdString(
        GetPreferenceValueAtLevel(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer(key)),
        GUtf8EncodingGet());
}

class Counter : public GReceiver<GEmptyMessage> {
public:
    void Receive(int32_t, const GEmptyMessage&) override { ++mCount; }
    int mCount = 0;
};

class GmtDialogStatesTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const Question& q : kQuestions)
            RemovePreferenceAtLevel(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer(q.key));
        RemovePreferenceAtLevel(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer("ShowAllVariables"));
        GmtDialogStates::DeleteInstance();
    }
};

TEST_F(GmtDialogStatesTest, ReadingStoredAnswers) {
    struct Case {
        const char* stored; // null: no value
        int32_t state;
        bool showAll;
    };
    const Case cases[] = {
        {"true", 2, true},  {"false", 0, false}, {"ask", 1, false},
        {"TRUE", 1, false}, {"True", 1, false},  {"yes", 1, false},
        {"", 1, false},     {" true", 1, false}, {nullptr, 1, false},
    };
    GmtDialogStates& states = GmtDialogStates::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        for (const Question& q : kQuestions) {
            SCOPED_TRACE(q.key);
            if (c.stored)
                SetPreference(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer(q.key), c.stored);
            else
                RemovePreferenceAtLevel(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer(q.key));
            EXPECT_EQ((states.*q.get)(), c.state);
        }
        if (c.stored)
            SetPreference(kPrefLevelUser, kGmtDialogStatesGroup, GBuffer("ShowAllVariables"),
                          c.stored);
        else
            RemovePreferenceAtLevel(kPrefLevelUser, kGmtDialogStatesGroup,
                                    GBuffer("ShowAllVariables"));
        EXPECT_EQ(states.GetShowAllVariables(), c.showAll);
    }
}

TEST_F(GmtDialogStatesTest, WritingAnswersAnnouncesEachStore) {
    Counter counter;
    counter.Connect(GmtDialogStates::kStateChangedMessage);
    struct Case {
        int32_t state;
        const char* stored;
        int32_t readBack;
    };
    const Case cases[] = {{2, "true", 2}, {0, "false", 0}, {1, "ask", 1}, {7, "ask", 1}};
    GmtDialogStates& states = GmtDialogStates::Instance();
    int expectedCount = 0;
    for (const Case& c : cases) {
        for (const Question& q : kQuestions) {
            SCOPED_TRACE(std::string(q.key) + " " + std::to_string(c.state));
            (states.*q.set)(c.state);
            EXPECT_EQ(++expectedCount, counter.mCount);
            EXPECT_EQ(GmtDialogStatesStored(q.key), c.stored);
            EXPECT_EQ((states.*q.get)(), c.readBack);
        }
    }
    for (const bool showAll : {true, false}) {
        states.SetShowAllVariables(showAll);
        EXPECT_EQ(++expectedCount, counter.mCount);
        EXPECT_EQ(GmtDialogStatesStored("ShowAllVariables"), showAll ? "true" : "false");
        EXPECT_EQ(states.GetShowAllVariables(), showAll);
    }
}

TEST(GmtActionToolMessagesTest, TheModulesText) {
    RegisterActionToolMessages();
    EXPECT_EQ(GetLocalizedString(11022900),
              GString("The version of the Preflight Profile is too recent."));
}

class ChangeCounter : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++mCount; }
    int mCount = 0;
};

TEST(GmtActionListEditorToolMgrTest, ToolsEnterAndLeave) {
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), nullptr);
    GmtActionListEditorToolMgr::CreateInstance();
    GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance();
    ASSERT_NE(manager, nullptr);
    ChangeCounter counter;
    manager->Attach(&counter, 0);

    // The manager only keeps the pointers: stand-ins for editor tools will do.
    int a = 0;
    int b = 0;
    auto* first = reinterpret_cast<GmtActionListEditorTool*>(&a);
    auto* second = reinterpret_cast<GmtActionListEditorTool*>(&b);
    manager->AddTool(first);
    manager->AddTool(second);
    manager->AddTool(first);
    ASSERT_EQ(manager->GetTools().GetCount(), 3);
    manager->RemoveTool(first);
    ASSERT_EQ(manager->GetTools().GetCount(), 2);
    EXPECT_EQ(manager->GetTools()[0], second);
    EXPECT_EQ(manager->GetTools()[1], first);
    manager->RemoveTool(reinterpret_cast<GmtActionListEditorTool*>(&counter)); // not listed
    EXPECT_EQ(manager->GetTools().GetCount(), 2);
    EXPECT_EQ(counter.mCount, 5);

    GmtActionListEditorToolMgr::DeleteInstance();
    EXPECT_EQ(GmtActionListEditorToolMgr::Instance(), nullptr);
}

} // namespace
