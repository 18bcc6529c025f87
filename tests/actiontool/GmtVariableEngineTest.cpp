// Resolving the settings of an action list that are bound to variables.

#include "actiontool/GmtVariableEngine.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtModule.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBound = 92001;
constexpr int32_t kPlain = 92002;
constexpr int32_t kUnknown = 92999;

const GName kDepth("StackDepth");
const GName kLabel("Label");

std::string GmtVariableEngineNames(const GTable<GString>& names) {
    std::string out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out += (i > 0 ? " " : "") + GString::ToStdString(names[i], GUtf8EncodingGet());
    return out;
}

// Sets the variables' values the way the overview window lets the user type them.
class TypingCallbacks : public GmtVariableEngine::tCallbacks {
public:
    TypingCallbacks(bool accept, bool* deleted = nullptr) : mAccept(accept), mDeleted(deleted) {}
    ~TypingCallbacks() override {
        if (mDeleted)
            *mDeleted = true;
    }
    bool ProvideValues(const GTable<GString>& names, GvVariableEngine& engine) override {
        mAsked = GmtVariableEngineNames(names);
        if (mAccept)
            for (int32_t i = 0; i < names.GetCount(); ++i)
                engine.SetVariableValue(names[i], GvValue(int32_t(5)));
        return mAccept;
    }
    bool mAccept;
    bool* mDeleted;
    std::string mAsked;
};

class GmtVariableEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GmtModuleInit()); }
    static void TearDownTestSuite() { GmtModuleTerm(); }

    void SetUp() override {
        mPrototypes = std::make_unique<ScopedTestPrototypes>(std::vector<TestPrototype>{
            {kBound, GOVisitorBase::kCheck, "bound"},
            {kPlain, GOVisitorBase::kChange, "plain"},
            {kUnknown, GOVisitorBase::kChange, "gone"},
        });
    }
    void TearDown() override {
        GmtVariableEngine::SetCallbacks(nullptr);
        mPrototypes.reset();
    }

    // Writes actions into the list; each entry names the variables bound to Depth and Label
    // (empty: not bound).
    struct Action {
        int32_t mID;
        const char* mDepthVariable;
        const char* mLabelVariable;
    };
    void Fill(std::vector<Action> actions) {
        GmtVisitorNode root;
        for (const Action& action : actions) {
            GOVisitorBase* visitor = CreateVisitor(action.mID);
            ASSERT_NE(visitor, nullptr);
            root.AppendChild(visitor);
            if (*action.mDepthVariable) {
                const GString name(action.mDepthVariable);
                visitor->GetVariableBindings().Rebind(kDepth, &name);
            }
            if (*action.mLabelVariable) {
                const GString name(action.mLabelVariable);
                visitor->GetVariableBindings().Rebind(kLabel, &name);
            }
        }
        WriteVisitorTree(root, List());
        GmtVisitorNode::DeleteTree(root);
    }
    GmActionList& List() { return *mCopy.GetActionList(); }

    // The depth of each action the list reads back as (4 unless set), "*" when still bound.
    std::string Depths(const GmActionList& list) {
        GTable<GOVisitorBase*> visitors;
        CreateVisitors(list, visitors);
        std::string out;
        for (int32_t i = 0; i < visitors.GetCount(); ++i) {
            const auto* visitor = static_cast<GOTestVisitor*>(visitors[i]);
            out += i > 0 ? " " : "";
            out +=
                visitor->GetVariableBindings().Find(kDepth) ? "*" : std::to_string(visitor->mDepth);
            delete visitor;
        }
        return out;
    }

    std::unique_ptr<ScopedTestPrototypes> mPrototypes;
    GmAcquiredActionList mCopy;
};

TEST_F(GmtVariableEngineTest, NamesInListOrderWithRepeats) {
    Fill({{kBound, "pages", "title"}, {kPlain, "", ""}, {kBound, "pages", ""}});
    GTable<GString> names;
    AppendActionListVariableNames(List(), names);
    // Keys of one action in the order of its bindings dictionary: both orders are possible.
    const std::string text = GmtVariableEngineNames(names);
    EXPECT_TRUE(text == "pages title pages" || text == "title pages pages") << text;
    EXPECT_TRUE(ActionListUsesVariables(List()));

    GmtVariableEngine engine(false);
    engine.AddNames(names);
    engine.AddNames(names);
    EXPECT_EQ(engine.GetNames().GetCount(), 2);

    Fill({{kPlain, "", ""}});
    EXPECT_FALSE(ActionListUsesVariables(List()));
}

TEST_F(GmtVariableEngineTest, ResolvingAList) {
    const struct {
        const char* mName;
        std::vector<Action> mActions;
        int mCallbacks; // 0 none, 1 accepting, 2 refusing
        bool mPreset;
        int32_t mResult;
        const char* mDepthsAfter;
    } cases[] = {
        {"no variables", {{kPlain, "", ""}}, 0, false, GmtVariableEngine::kNoVariables, "4"},
        {"a value the engine cannot find",
         {{kBound, "pages", ""}},
         0,
         false,
         GmtVariableEngine::kNotEvaluable,
         "*"},
        {"a value set beforehand",
         {{kBound, "pages", ""}, {kPlain, "", ""}},
         0,
         true,
         GmtVariableEngine::kResolved,
         "5 4"},
        {"the user types the value",
         {{kBound, "pages", ""}},
         1,
         false,
         GmtVariableEngine::kResolved,
         "5"},
        {"the user cancels",
         {{kBound, "pages", ""}},
         2,
         false,
         GmtVariableEngine::kNotEvaluable,
         "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Fill(c.mActions);
        if (c.mCallbacks)
            GmtVariableEngine::SetCallbacks(std::make_unique<TypingCallbacks>(c.mCallbacks == 1));
        else
            GmtVariableEngine::SetCallbacks(nullptr);
        GmtVariableEngine engine(false);
        if (c.mPreset)
            engine.GetEngine().SetVariableValue(GString("pages"), GvValue(int32_t(5)));
        EXPECT_EQ(engine.ResolveActionList(List()), c.mResult);
        EXPECT_EQ(Depths(List()), c.mDepthsAfter);
    }
}

TEST_F(GmtVariableEngineTest, CallbacksAreAskedForTheWholeList) {
    Fill({{kBound, "pages", ""}, {kBound, "copies", ""}});
    auto* callbacks = new TypingCallbacks(true);
    GmtVariableEngine::SetCallbacks(std::unique_ptr<GmtVariableEngine::tCallbacks>(callbacks));
    GmtVariableEngine engine(false);
    engine.GetEngine().SetVariableValue(GString("copies"), GvValue(int32_t(2)));
    EXPECT_EQ(engine.ResolveActionList(List()), GmtVariableEngine::kResolved);
    EXPECT_EQ(callbacks->mAsked, "pages copies");
}

TEST_F(GmtVariableEngineTest, UnreadableListIsNotResolved) {
    Fill({{kUnknown, "pages", ""}});
    mPrototypes = std::make_unique<ScopedTestPrototypes>(std::vector<TestPrototype>{});
    GmtVariableEngine engine(false);
    EXPECT_EQ(engine.ResolveActionList(List()), GmtVariableEngine::kUnreadable);
}

TEST_F(GmtVariableEngineTest, ResolvedVisitorsLeaveTheListAlone) {
    Fill({{kBound, "pages", ""}, {kPlain, "", ""}});
    {
        GmtVariableEngine engine(false);
        GTable<GOVisitorBase*> visitors;
        EXPECT_EQ(CreateResolvedVisitors(List(), engine, visitors), kResolveStatusNotEvaluable);
        EXPECT_EQ(visitors.GetCount(), 0);
    }
    GmtVariableEngine engine(false);
    engine.GetEngine().SetVariableValue(GString("pages"), GvValue(int32_t(7)));
    GTable<GOVisitorBase*> visitors;
    EXPECT_EQ(CreateResolvedVisitors(List(), engine, visitors), 0);
    ASSERT_EQ(visitors.GetCount(), 2);
    EXPECT_EQ(static_cast<GOTestVisitor*>(visitors[0])->mDepth, 7);
    EXPECT_TRUE(visitors[0]->GetVariableBindings().IsEmpty());
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        delete visitors[i];
    EXPECT_EQ(Depths(List()), "* 4");
}

TEST_F(GmtVariableEngineTest, InstalledCallbacksBelongToTheProcessWhenHandedOver) {
    bool ownedDeleted = false;
    GmtVariableEngine::SetCallbacks(std::make_unique<TypingCallbacks>(true, &ownedDeleted));
    bool borrowedDeleted = false;
    TypingCallbacks borrowed(true, &borrowedDeleted);
    GmtVariableEngine::SetCallbacks(&borrowed);
    EXPECT_TRUE(ownedDeleted);
    EXPECT_EQ(GmtVariableEngine::GetCallbacks(), &borrowed);
    GmtVariableEngine::SetCallbacks(nullptr);
    EXPECT_FALSE(borrowedDeleted);
    EXPECT_EQ(GmtVariableEngine::GetCallbacks(), nullptr);
}

} // namespace
