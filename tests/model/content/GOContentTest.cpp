/*
 * Checks how a GOContent behaves while it is walked, edited, copied and edited in bulk. The
 * fixture installs a counting progress center around each test, and its LoggingObject children
 * write their ids into the fixture's log when a walk reaches them, so the log shows the order of a
 * walk and Ids() the children that are left. Fill() gives ids 0, 1, 2 and so on and then clears
 * the changed flag, so a flag found later comes from the edit under test. The bulk edits are
 * compared with the same edits made one by one.
 */
#include "model/content/GOContent.h"

#include "core/localization/GDefaultProgressCenter.h"
#include "core/streams/GAbortException.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOUnknownObject.h"
#include "tests/model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the sections that walks open, on a center installed for the test.
class CountingProgressCenter : public GDefaultProgressCenter {
public:
    // Counts only the sections that began: the one that raised the stop never opened.
    void BeginSection(double weight) override {
        // This call has to come before the count: when it throws for a requested stop, the line
        // below is skipped, and mBegun still equals mEnded after an aborted walk.
        GDefaultProgressCenter::BeginSection(weight);
        ++mBegun;
    }
    void EndSection() override {
        ++mEnded;
        GDefaultProgressCenter::EndSection();
    }

    int32_t mBegun = 0;
    int32_t mEnded = 0;
};

// The members are public because the edit lambdas of the tests reach them through a
// GOContentTest&; from a class that TEST_F derives, protected members could not be used through a
// reference to the base.
class GOContentTest : public ::testing::Test {
public:
    // The center is installed for the whole process, so TearDown has to put the previous one back
    // before mCenter dies with the fixture.
    void SetUp() override { mPrevious = SetDefaultProgressCenter(&mCenter); }
    void TearDown() override { SetDefaultProgressCenter(mPrevious); }

    LoggingObject* AddChild(GOContent& content, int32_t id) {
        auto object = std::make_unique<LoggingObject>(id, &mLog);
        // The pointer is taken before the move, which leaves the unique_ptr empty. It stays valid
        // only as long as the object lives in the content or with whoever removes it.
        LoggingObject* raw = object.get();
        content.Append(std::move(object));
        return raw;
    }
    void Fill(GOContent& content, int32_t count) {
        for (int32_t id = 0; id < count; ++id)
            AddChild(content, id);
        // Appending marks the content changed; without this reset every later check of IsChanged()
        // would pass for the wrong reason. Ids equal indices after a fill only if the content was
        // empty before.
        content.ClearChanged();
    }
    std::unique_ptr<LoggingObject> NewObject(int32_t id) {
        return std::make_unique<LoggingObject>(id, &mLog);
    }
    std::vector<int32_t> Ids(const GOContent& content) {
        std::vector<int32_t> ids;
        // The cast holds only for contents whose children are all LoggingObjects, which is what
        // AddChild() and NewObject() make.
        for (int32_t i = 0; i < content.GetCount(); ++i)
            ids.push_back(static_cast<LoggingObject*>(content.GetAt(i))->GetId());
        return ids;
    }

    CountingProgressCenter mCenter;
    GProgressCenter* mPrevious = nullptr;
    // Shared by all children of a test, so a test that walks more than once clears it between the
    // walks it wants to tell apart.
    std::vector<int32_t> mLog;
    HandlerOnlyVisitor mVisitor;
};

TEST_F(GOContentTest, AWalkPollsTheProgressCenterBeforeEveryThousandthChild) {
    struct Case {
        int32_t children;
        int32_t sections;
    };
    // One section opens at the start of a walk, even over no children, and one more before the
    // 1000th, the 2000th child and so on: 999 children give 1, 1000 give 1 + 1 = 2, 2500 give 1 +
    // 2 = 3.
    const Case cases[] = {{0, 1}, {999, 1}, {1000, 2}, {2500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("children " + std::to_string(c.children));
        PlainContent content;
        Fill(content, c.children);
        mLog.clear();
        // One center serves all the cases, so its counts start again for each.
        mCenter.mBegun = mCenter.mEnded = 0;
        content.ProcessChildren(mVisitor, false);
        EXPECT_EQ(mCenter.mBegun, c.sections);
        EXPECT_EQ(mCenter.mEnded, c.sections);
        ASSERT_EQ(static_cast<int32_t>(mLog.size()), c.children);
        for (int32_t i = 0; i < c.children; ++i)
            ASSERT_EQ(mLog[i], i);
    }
}

TEST_F(GOContentTest, AStopRequestedDuringAWalkEndsItAtTheNextPoll) {
    PlainContent content;
    Fill(content, 2500);
    // The request alone interrupts nothing: child 500 only sets it, and the walk goes on for 498
    // more children until it polls.
    static_cast<LoggingObject*>(content.GetAt(500))->SetAction([&](LoggingObject&) {
        mCenter.RequestAbort();
    });
    EXPECT_THROW(content.ProcessChildren(mVisitor, false), GAbortException);
    // The poll before the 1000th child throws: children 0..998 were processed.
    EXPECT_EQ(mLog.size(), 999u);
    // The sections opened before the stop must be closed while the exception unwinds, and the
    // content must no longer report a walk, for which the index is -1.
    EXPECT_EQ(mCenter.mBegun, mCenter.mEnded);
    EXPECT_EQ(content.GetCurrentIndex(), -1);
}

// What a visitor does to the content at the child with the trigger id, and which children the
// walk then visits.
TEST_F(GOContentTest, AWalkStaysRightWhileTheVisitorEditsTheContent) {
    using Edit = std::function<void(GOContent&, LoggingObject&, GOContentTest&)>;
    struct Case {
        const char* name;
        bool backward;
        Edit edit;
        std::vector<int32_t> visited;
        std::vector<int32_t> after;
    };
    // Once removed, the child is no longer current, yet the walk must still find its way on to the
    // next one. Letting the unique_ptr delete the object here would destroy it, and the action
    // being run with it, in the middle of its own call.
    const Edit removeCurrent = [](GOContent& content, LoggingObject& current, GOContentTest&) {
        std::unique_ptr<GOContentObject> removed = content.Remove(&current);
        EXPECT_EQ(content.GetCurrent(), nullptr);
        EXPECT_EQ(content.GetCurrentIndex(), -1);
        removed.release(); // the walk is still inside it; the test's list keeps it below
    };
    // In each case the trigger is child 2 of five. A forward walk visits what is put in after its
    // position, such as the appended 9, and not what is put in at or before it; a backward walk
    // reaches a child inserted at 0 last. A deleted child that was still to come is left out, and
    // deleting one already passed makes the walk neither skip nor repeat any.
    const Case cases[] = {
        {"remove the current child going forward",
         false,
         removeCurrent,
         {0, 1, 2, 3, 4},
         {0, 1, 3, 4}},
        {"remove the current child going backward",
         true,
         removeCurrent,
         {4, 3, 2, 1, 0},
         {0, 1, 3, 4}},
        {"append going forward",
         false,
         [](GOContent& content, LoggingObject&, GOContentTest& test) {
             content.Append(test.NewObject(9));
         },
         {0, 1, 2, 3, 4, 9},
         {0, 1, 2, 3, 4, 9}},
        {"insert at 0 behind a forward walk",
         false,
         [](GOContent& content, LoggingObject& current, GOContentTest& test) {
             content.InsertAt(0, test.NewObject(9));
             EXPECT_EQ(content.GetCurrent(), &current);
             // The insertion at 0 moves the current child from index 2 to 3, and the walk's
             // position has to move with it, or child 2 would be visited twice.
             EXPECT_EQ(content.GetCurrentIndex(), 3);
         },
         {0, 1, 2, 3, 4},
         {9, 0, 1, 2, 3, 4}},
        {"insert at 0 ahead of a backward walk",
         true,
         [](GOContent& content, LoggingObject&, GOContentTest& test) {
             content.InsertAt(0, test.NewObject(9));
         },
         {4, 3, 2, 1, 0, 9},
         {9, 0, 1, 2, 3, 4}},
        {"remove the current child and insert in its place",
         false,
         [](GOContent& content, LoggingObject& current, GOContentTest& test) {
             // The index is read first because it turns to -1 as soon as the current child is
             // removed. The new object then takes index 2 but counts as passed, so the walk goes
             // on with 3.
             const int32_t index = content.GetCurrentIndex();
             content.Remove(&current).release();
             content.InsertAt(index, test.NewObject(9));
         },
         {0, 1, 2, 3, 4},
         {0, 1, 9, 3, 4}},
        {"replace the current child",
         false,
         [](GOContent& content, LoggingObject& current, GOContentTest& test) {
             content.Replace(&current, test.NewObject(9)).release();
             // Unlike a removal, a replacement keeps the walk's index, while the new object in
             // that place is not visited itself.
             EXPECT_EQ(content.GetCurrentIndex(), 2);
         },
         {0, 1, 2, 3, 4},
         {0, 1, 9, 3, 4}},
        {"remove the next child",
         false,
         [](GOContent& content, LoggingObject&, GOContentTest&) { content.DeleteAt(3); },
         {0, 1, 2, 4},
         {0, 1, 2, 4}},
        {"remove the previous child",
         false,
         [](GOContent& content, LoggingObject&, GOContentTest&) { content.DeleteAt(1); },
         {0, 1, 2, 3, 4},
         {0, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainContent content;
        Fill(content, 5);
        LoggingObject* trigger = static_cast<LoggingObject*>(content.GetAt(2));
        // Takes over the trigger if the edit took it out of the content and released it. It is
        // declared outside the action, so the object outlives the walk that is still inside it and
        // is freed at the end of the case.
        std::unique_ptr<LoggingObject> keep;
        trigger->SetAction([&](LoggingObject& current) {
            EXPECT_EQ(content.GetCurrent(), &current);
            c.edit(content, current, *this);
            if (content.IndexOf(&current) < 0)
                keep.reset(&current);
        });
        mLog.clear();
        content.ProcessChildren(mVisitor, c.backward);
        EXPECT_EQ(mLog, c.visited);
        EXPECT_EQ(Ids(content), c.after);
        EXPECT_EQ(content.GetCurrent(), nullptr);
    }
}

TEST_F(GOContentTest, TheCurrentChildIsTheInnermostWalksOne) {
    PlainContent content;
    Fill(content, 3);
    EXPECT_EQ(content.GetCurrent(), nullptr);
    int32_t innerWalks = 0;
    static_cast<LoggingObject*>(content.GetAt(1))->SetAction([&](LoggingObject& current) {
        // The inner walk passes child 1 again and so runs this action a second time; without the
        // guard the walks would nest without end.
        if (innerWalks++ > 0)
            return;
        static_cast<LoggingObject*>(content.GetAt(0))->SetAction([&](LoggingObject& first) {
            EXPECT_EQ(content.GetCurrent(), &first);
        });
        content.ProcessChildren(mVisitor, true);
        // The nested walk is over: the outer walk's child is current again.
        EXPECT_EQ(content.GetCurrent(), &current);
        EXPECT_EQ(content.GetCurrentIndex(), 1);
    });
    content.ProcessChildren(mVisitor, false);
    // The outer walk logs 0 and 1, the inner one goes backward through 2, 1, 0, and the outer one
    // then ends with 2.
    EXPECT_EQ(mLog, (std::vector<int32_t>{0, 1, 2, 1, 0, 2}));
    EXPECT_EQ(content.GetCurrent(), nullptr);
}

TEST_F(GOContentTest, AFailingChildEndsTheWalkAndLeavesNoWalkBehind) {
    PlainContent content;
    Fill(content, 4);
    static_cast<LoggingObject*>(content.GetAt(1))->SetAction([](LoggingObject&) {
        throw GOSimpleException(1110000);
    });
    EXPECT_THROW(content.ProcessChildren(mVisitor, false), GOSimpleException);
    // The failing child is in the log, so a child logs its id before its action runs.
    EXPECT_EQ(mLog, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(content.GetCurrentIndex(), -1);
    EXPECT_EQ(mCenter.mBegun, mCenter.mEnded);
    // The list takes no stale iterator along: a later walk and edit run normally.
    mLog.clear();
    // The action is cleared while child 1 is still at index 1; after the deletion below it is at
    // index 0, and an action left on it would throw again in the second walk.
    static_cast<LoggingObject*>(content.GetAt(1))->SetAction(nullptr);
    content.DeleteAt(0);
    content.ProcessChildren(mVisitor, false);
    EXPECT_EQ(mLog, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(GOContentTest, AVisitorThatDestroysTheContentEndsTheWalk) {
    auto* content = new PlainContent;
    Fill(*content, 4);
    static_cast<LoggingObject*>(content->GetAt(1))->SetAction([&](LoggingObject&) {
        // This also destroys the children, among them the one whose action is running, so after
        // the action returns the walk may touch neither the content nor that child. It still has
        // to close its progress section, which the counts below check.
        delete content;
    });
    content->ProcessChildren(mVisitor, false);
    EXPECT_EQ(mLog, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(mCenter.mBegun, mCenter.mEnded);
}

TEST_F(GOContentTest, EveryEditMarksTheContentChangedOnlyWhileTracking) {
    using Edit = std::function<void(GOContent&, GOContentTest&)>;
    struct Case {
        const char* name;
        Edit edit;
    };
    // A child's own changes are listed beside the edits of the list because they have to reach the
    // content through the child's owner. Objects handed back by RemoveAt, Remove and Replace are
    // dropped at once and so die within the edit.
    const Case cases[] = {
        {"Append", [](GOContent& c, GOContentTest& t) { c.Append(t.NewObject(9)); }},
        {"InsertAt", [](GOContent& c, GOContentTest& t) { c.InsertAt(1, t.NewObject(9)); }},
        {"InsertRelative",
         [](GOContent& c, GOContentTest& t) {
             EXPECT_TRUE(c.InsertRelative(c.GetAt(0), t.NewObject(9), true));
         }},
        {"RemoveAt", [](GOContent& c, GOContentTest&) { c.RemoveAt(1); }},
        {"Remove", [](GOContent& c, GOContentTest&) { c.Remove(c.GetAt(1)); }},
        {"DeleteAt", [](GOContent& c, GOContentTest&) { c.DeleteAt(0); }},
        {"Delete", [](GOContent& c, GOContentTest&) { c.Delete(c.GetAt(2)); }},
        {"Replace", [](GOContent& c, GOContentTest& t) { c.Replace(c.GetAt(1), t.NewObject(9)); }},
        {"a child's change", [](GOContent& c, GOContentTest&) { c.GetAt(0)->NotifyChanged(); }},
        {"a child's compatibility level",
         [](GOContent& c, GOContentTest&) { c.GetAt(0)->SetCompatibilityLevel(1); }},
        {"a child's marked content",
         [](GOContent& c, GOContentTest&) {
             GOMarkedContentLevels levels;
             levels.Append(GSharedObject<GOMarkedContentProperty>(
                 new GOMarkedContentProperty(GBuffer("Span"))));
             c.GetAt(0)->ModifyMarkedContent(levels);
         }},
        {"a child's marked-content state",
         [](GOContent& c, GOContentTest&) {
             c.GetAt(0)->SetMarkedContentState(
                 GSharedObject<GOMarkedContentState>(new GOMarkedContentState));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each edit runs on a fresh content for both settings, so neither run sees a flag left by
        // the other. With tracking off the edit itself still happens, but the flag has to stay
        // clear.
        for (bool tracking : {true, false}) {
            PlainContent content;
            Fill(content, 3);
            if (!tracking)
                content.DisableChangeTracking();
            c.edit(content, *this);
            EXPECT_EQ(content.IsChanged(), tracking);
        }
    }
}

TEST_F(GOContentTest, InsertionsSetTheOwnerAndRemovalsClearIt) {
    PlainContent content;
    Fill(content, 3);
    GOContentObject* first = content.GetAt(0);
    EXPECT_EQ(first->GetOwnerContent(), &content);

    std::unique_ptr<GOContentObject> removed = content.Remove(first);
    EXPECT_EQ(removed.get(), first);
    EXPECT_EQ(first->GetOwnerContent(), nullptr);
    // The removal has just marked the content changed; the flag is cleared so that the check below
    // sees only what the removed object's notification does.
    content.ClearChanged();
    // A removed object tells nobody about its changes.
    removed->NotifyChanged();
    EXPECT_FALSE(content.IsChanged());

    GOContentObject* second = content.GetAt(0);
    // One call moves ownership both ways: the content takes the object removed above, and the
    // caller gets the old child back with its owner cleared. The raw pointers stay valid because
    // nothing is deleted in between.
    std::unique_ptr<GOContentObject> old = content.Replace(second, std::move(removed));
    EXPECT_EQ(old.get(), second);
    EXPECT_EQ(second->GetOwnerContent(), nullptr);
    EXPECT_EQ(first->GetOwnerContent(), &content);
    EXPECT_EQ(content.GetAt(0), first);
}

TEST_F(GOContentTest, InsertRelativePutsTheObjectBeforeOrBehindItsReference) {
    struct Case {
        bool before;
        std::vector<int32_t> after;
    };
    const Case cases[] = {{true, {0, 9, 1, 2}}, {false, {0, 1, 9, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? "before" : "behind");
        PlainContent content;
        Fill(content, 3);
        EXPECT_TRUE(content.InsertRelative(content.GetAt(1), NewObject(9), c.before));
        EXPECT_EQ(Ids(content), c.after);
    }
}

TEST_F(GOContentTest, AnObjectThatIsNoChildChangesNothing) {
    PlainContent content;
    Fill(content, 2);
    // It lives on the stack, so the Delete() below must find that it is no child and leave it
    // alone; deleting it would be undefined behaviour.
    LoggingObject stranger(7, nullptr);
    // Declared with the base type on purpose. A unique_ptr<LoggingObject> would be converted to a
    // temporary at the call, which would take the object even when the content refuses it, and the
    // checks for non-null below would fail.
    std::unique_ptr<GOContentObject> object = NewObject(9);
    EXPECT_FALSE(content.InsertRelative(&stranger, std::move(object), true));
    EXPECT_NE(object, nullptr); // still the caller's
    EXPECT_EQ(content.Replace(&stranger, std::move(object)), nullptr);
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(content.Remove(&stranger), nullptr);
    content.Delete(&stranger);
    EXPECT_EQ(Ids(content), (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(content.IsChanged());
}

// Copies share their PDF objects: enough for contents whose children carry none.
class SharingStrategy : public GOCloneStrategy {
public:
    SharingStrategy() : GOCloneStrategy(GADoc(), nullptr) {}
    GOClippingObject* CloneClipState(GOClippingObject* clipState) override { return clipState; }
    GOResource* CloneResource(GOResource* resource) override { return resource; }
};

TEST_F(GOContentTest, ACopyClonesTheChildrenAndKeepsTheSourcesFlags) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed source" : "unchanged source");
        PlainContent source;
        Fill(source, 3);
        source.AddIssue(6);
        source.NextTextObjectNumber();
        source.NextTextObjectNumber();
        source.PushSelection(true);
        source.SetUserFlags(0x5);
        source.SetComplete(false);
        if (changed)
            source.SetChanged();

        SharingStrategy strategy;
        PlainContent copy(source, strategy);
        // In the unchanged case this also shows that neither the setters above nor the cloning of
        // the children leaves a changed flag on the copy.
        EXPECT_EQ(copy.IsChanged(), changed);
        EXPECT_FALSE(copy.IsComplete());
        // The source has handed out 1 and 2, and the copy goes on from there, so its next number
        // does not repeat one that its cloned children may carry. The issues and the container, in
        // contrast, do not come along.
        EXPECT_EQ(copy.NextTextObjectNumber(), 3);
        EXPECT_EQ(copy.GetIssueCount(), 0);
        EXPECT_TRUE(copy.IsSelected());
        EXPECT_EQ(copy.GetUserFlags(), 0x5u);
        EXPECT_EQ(copy.GetContainer(), nullptr);
        ASSERT_EQ(Ids(copy), (std::vector<int32_t>{0, 1, 2}));
        for (int32_t i = 0; i < 3; ++i) {
            // The children are new objects owned by the copy, which is why the deletion at the end
            // leaves the source with its three.
            EXPECT_NE(copy.GetAt(i), source.GetAt(i));
            EXPECT_EQ(copy.GetAt(i)->GetOwnerContent(), &copy);
        }
        // Tracking is on again once the copy is made.
        copy.ClearChanged();
        copy.DeleteAt(0);
        EXPECT_TRUE(copy.IsChanged());
        EXPECT_EQ(source.GetCount(), 3);
    }
}

TEST_F(GOContentTest, ACopyWhoseChildFailsToCloneLeavesNothingBehind) {
    PlainContent source;
    Fill(source, 4);
    static_cast<LoggingObject*>(source.GetAt(2))->SetCloneFails();
    SharingStrategy strategy;
    // Counted after the source and the strategy exist, so only the clones can make a difference.
    // When a constructor throws, C++ destroys the bases and members already built, so the clones
    // made until then need an owner among those or a handler that frees them.
    const int32_t live = LoggingObject::GetLiveCount();
    EXPECT_THROW(PlainContent copy(source, strategy), std::runtime_error);
    // The two children cloned before the failure went with the partial copy.
    EXPECT_EQ(LoggingObject::GetLiveCount(), live);
    EXPECT_EQ(Ids(source), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(source.GetAt(0)->GetOwnerContent(), &source);
}

TEST_F(GOContentTest, TextObjectNumbersStartAtOneAndIssuesAreKeptOnce) {
    PlainContent content;
    EXPECT_EQ(content.NextTextObjectNumber(), 1);
    EXPECT_EQ(content.NextTextObjectNumber(), 2);
    EXPECT_EQ(content.NextTextObjectNumber(), 3);

    content.AddIssue(6);
    content.AddIssue(6);
    content.AddIssue(0);
    // The second 6 adds nothing, and 0 is an issue like any other rather than a sign for none: two
    // issues remain.
    EXPECT_EQ(content.GetIssueCount(), 2);
    EXPECT_TRUE(content.HasIssue(0));
    EXPECT_FALSE(content.HasIssue(5));
}

TEST_F(GOContentTest, KindSetsAreTheBaseSetsPlusTheClassKind) {
    PlainContent content;
    LoggingObject object(0, nullptr);
    GOUnknownObject unknown;
    EXPECT_EQ(content.GetKindSet(), GOObjectKindSet::FromKinds({1, 5}));
    EXPECT_EQ(object.GetKindSet(), GOObjectKindSet::FromKinds({1, 12}));
    EXPECT_EQ(unknown.GetKindSet(), GOObjectKindSet::FromKinds({1, 12, 54}));
}

} // namespace

namespace {

// Tells the content holding it of every change, as a form's content tells the content that shows
// the form.
class NestedContent : public PlainContent {
public:
    explicit NestedContent(GOContent* outer) : mOuter(outer) {}
    void SetChanged() override {
        // With tracking off the call ends before either content is marked; without this check the
        // outer content would be told of a change that the inner one does not record.
        if (!IsTrackingChanges())
            return;
        PlainContent::SetChanged();
        mOuter->SetChanged();
    }

private:
    // Not owned. The outer content has to outlive this one, so the tests declare the outer
    // contents first and they are destroyed last.
    GOContent* mOuter;
};

// Where a reference or a doomed child of a case comes from: a child by id, a stranger that never
// was a child, or a child removed before the edit.
constexpr int32_t kStranger = -1;
// Both marks are negative and child ids start at 0, so neither can be taken for a child's id.
constexpr int32_t kRemovedBefore = -2;

using Insertions = std::vector<std::pair<const GOContentObject*, std::unique_ptr<GOContentObject>>>;

} // namespace

// Bulk insertions against InsertRelative one after the other on a twin content: the same
// children in the same order, owners, objects left with the caller, changed flags of the content
// and of the content that holds it.
TEST_F(GOContentTest, InsertBehindEachGivesWhatInsertionsOneByOneGive) {
    struct Case {
        const char* name;
        int32_t children;
        // (reference id or kStranger/kRemovedBefore, new object's id)
        std::vector<std::pair<int32_t, int32_t>> insertions;
        std::vector<int32_t> after;
    };
    // Every object goes directly behind its reference and pushes earlier ones back: 10, 11 and 12
    // behind child 1 give 0 1 10 2, then 0 1 11 10 2, then 0 1 12 11 10 2. The bulk call must give
    // this order too, although a single pass over the list would more naturally keep the order of
    // the entries.
    const Case cases[] = {
        {"behind the first", 4, {{0, 10}}, {0, 10, 1, 2, 3}},
        {"behind the last", 4, {{3, 10}}, {0, 1, 2, 3, 10}},
        {"behind a middle child", 4, {{1, 10}}, {0, 1, 10, 2, 3}},
        {"several behind one reference, the last first",
         3,
         {{1, 10}, {1, 11}, {1, 12}},
         {0, 1, 12, 11, 10, 2}},
        {"references out of order",
         5,
         {{4, 10}, {0, 11}, {2, 12}, {0, 13}},
         {0, 13, 11, 1, 2, 12, 3, 4, 10}},
        {"every child", 3, {{0, 10}, {1, 11}, {2, 12}}, {0, 10, 1, 11, 2, 12}},
        {"a stranger reference", 3, {{kStranger, 10}, {2, 11}}, {0, 1, 2, 11}},
        {"a reference removed before", 3, {{kRemovedBefore, 10}, {0, 11}}, {0, 11, 2}},
        {"only strangers", 2, {{kStranger, 10}, {kRemovedBefore, 11}}, {0}},
        {"nothing", 2, {}, {0, 1}},
        {"an empty content", 0, {{kStranger, 10}}, {}},
    };
    const int32_t live = LoggingObject::GetLiveCount();
    for (const Case& c : cases) {
        for (bool tracking : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (tracking ? ", tracking" : ", not tracking"));
            PlainContent outer[2];
            std::unique_ptr<NestedContent> contents[2] = {
                std::make_unique<NestedContent>(&outer[0]),
                std::make_unique<NestedContent>(&outer[1])};
            LoggingObject stranger(99, nullptr);
            // Holds the child taken out before the edit, one for each twin. It has to stay alive
            // while the lists name it, or an object created later could get its address.
            std::unique_ptr<GOContentObject> removed[2];
            Insertions lists[2];
            for (int32_t twin = 0; twin < 2; ++twin) {
                NestedContent& content = *contents[twin];
                Fill(content, c.children);
                for (const auto& insertion : c.insertions)
                    if (insertion.first == kRemovedBefore && !removed[twin])
                        removed[twin] = content.Remove(content.GetAt(1));
                // Both flags are cleared because taking out child 1 marked the inner content and,
                // through it, the outer one.
                content.ClearChanged();
                outer[twin].ClearChanged();
                if (!tracking)
                    content.DisableChangeTracking();
                // References are looked up in each twin by itself and before any insertion, while
                // an id still serves as an index. In the cases with a removal the only child named
                // is 0, whose index the removal of child 1 leaves as it was.
                for (const auto& insertion : c.insertions) {
                    const GOContentObject* reference = insertion.first == kStranger ? &stranger
                                                       : insertion.first == kRemovedBefore
                                                           ? removed[twin].get()
                                                           : content.GetAt(insertion.first);
                    lists[twin].emplace_back(reference, NewObject(insertion.second));
                }
            }
            const int32_t inserted = contents[0]->InsertBehindEach(lists[0]);
            int32_t expected = 0;
            // The move gives the object away only if the insertion succeeds. A refused one stays
            // in its entry, which the comparison of the two lists below relies on.
            for (auto& entry : lists[1])
                if (contents[1]->InsertRelative(entry.first, std::move(entry.second), false))
                    ++expected;
            EXPECT_EQ(inserted, expected);
            EXPECT_EQ(Ids(*contents[0]), c.after);
            EXPECT_EQ(Ids(*contents[1]), c.after);
            for (int32_t twin = 0; twin < 2; ++twin) {
                for (int32_t i = 0; i < contents[twin]->GetCount(); ++i)
                    EXPECT_EQ(contents[twin]->GetAt(i)->GetOwnerContent(), contents[twin].get());
                // Being asked is not enough to mark a content changed: with only strangers as
                // references nothing goes in, and both the inner and the outer flag stay clear
                // even while tracking.
                EXPECT_EQ(contents[twin]->IsChanged(), tracking && expected > 0);
                EXPECT_EQ(outer[twin].IsChanged(), tracking && expected > 0);
            }
            // What did not go in is still the caller's, in its place in the list.
            ASSERT_EQ(lists[0].size(), c.insertions.size());
            for (size_t i = 0; i < lists[0].size(); ++i) {
                // Entries that went in are emptied, not erased, so the list keeps its size and an
                // index still leads to the same request.
                EXPECT_EQ(lists[0][i].second == nullptr, lists[1][i].second == nullptr) << i;
                if (lists[0][i].second) {
                    EXPECT_EQ(lists[0][i].second->GetOwnerContent(), nullptr);
                }
            }
        }
    }
    // The contents, the lists and the removed children are gone by now, and each inserted or
    // refused object must have died with exactly one of them.
    EXPECT_EQ(LoggingObject::GetLiveCount(), live);
}

// Bulk deletions against Delete one after the other on a twin content.
TEST_F(GOContentTest, DeleteEachGivesWhatDeletionsOneByOneGive) {
    struct Case {
        const char* name;
        int32_t children;
        // Child ids, kStranger or kRemovedBefore (child 1 taken out before the edit).
        std::vector<int32_t> doomed;
        std::vector<int32_t> after;
    };
    // In the case with a repeat, both entries hold the same pointer, and the object is dead once
    // the first has been handled. The second may therefore only be looked up by its address among
    // the children, never read through, and must not count as another deletion.
    const Case cases[] = {
        {"the first", 4, {0}, {1, 2, 3}},
        {"the last", 4, {3}, {0, 1, 2}},
        {"a middle child", 4, {2}, {0, 1, 3}},
        {"several, out of order", 6, {4, 0, 2}, {1, 3, 5}},
        {"a repeat", 3, {1, 1}, {0, 2}},
        {"every child", 3, {2, 0, 1}, {}},
        {"a stranger", 3, {kStranger, 0}, {1, 2}},
        {"a child removed before", 3, {kRemovedBefore, 2}, {0}},
        {"only strangers", 3, {kStranger, kRemovedBefore}, {0, 2}},
        {"nothing", 2, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        for (bool tracking : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (tracking ? ", tracking" : ", not tracking"));
            PlainContent outer[2];
            std::unique_ptr<NestedContent> contents[2] = {
                std::make_unique<NestedContent>(&outer[0]),
                std::make_unique<NestedContent>(&outer[1])};
            LoggingObject stranger(99, nullptr);
            std::unique_ptr<GOContentObject> removed[2];
            std::vector<GOContentObject*> lists[2];
            int32_t live[2] = {0, 0};
            for (int32_t twin = 0; twin < 2; ++twin) {
                NestedContent& content = *contents[twin];
                Fill(content, c.children);
                for (int32_t id : c.doomed)
                    if (id == kRemovedBefore && !removed[twin])
                        removed[twin] = content.Remove(content.GetAt(1));
                content.ClearChanged();
                outer[twin].ClearChanged();
                if (!tracking)
                    content.DisableChangeTracking();
                for (int32_t id : c.doomed)
                    lists[twin].push_back(id == kStranger        ? &stranger
                                          : id == kRemovedBefore ? removed[twin].get()
                                                                 : content.GetAt(id));
            }
            // The count before the edit less the count after it gives the number of objects that
            // died. Each twin is measured around its own edit, so the two do not mix.
            live[0] = LoggingObject::GetLiveCount();
            contents[0]->DeleteEach(lists[0]);
            live[0] -= LoggingObject::GetLiveCount();
            live[1] = LoggingObject::GetLiveCount();
            for (GOContentObject* object : lists[1])
                contents[1]->Delete(object);
            live[1] -= LoggingObject::GetLiveCount();
            // As many objects died either way: every doomed child once, nobody else.
            EXPECT_EQ(live[0], live[1]);
            // What was there, less the child taken out before the edit, less what is left: six
            // children with 4, 0 and 2 doomed give 6 - 0 - 3 = 3, and the repeated child 1 of
            // three gives 3 - 0 - 2 = 1.
            EXPECT_EQ(live[0],
                      c.children - int32_t(removed[0] != nullptr) - int32_t(c.after.size()));
            EXPECT_EQ(Ids(*contents[0]), c.after);
            EXPECT_EQ(Ids(*contents[1]), c.after);
            for (int32_t twin = 0; twin < 2; ++twin) {
                for (int32_t i = 0; i < contents[twin]->GetCount(); ++i)
                    EXPECT_EQ(contents[twin]->GetAt(i)->GetOwnerContent(), contents[twin].get());
                EXPECT_EQ(contents[twin]->IsChanged(), tracking && live[0] > 0);
                EXPECT_EQ(outer[twin].IsChanged(), tracking && live[0] > 0);
                if (removed[twin]) {
                    EXPECT_EQ(removed[twin]->GetOwnerContent(), nullptr);
                }
            }
        }
    }
}

// Bulk edits asked for while a walk runs over the content go one by one, so the walk's position
// follows them: the walk visits what it would after single edits.
TEST_F(GOContentTest, BulkEditsDuringAWalkKeepTheWalkRight) {
    std::vector<int32_t> visited[2];
    std::vector<int32_t> after[2];
    for (int32_t bulk = 0; bulk < 2; ++bulk) {
        SCOPED_TRACE(bulk ? "bulk" : "one by one");
        PlainContent content;
        Fill(content, 6);
        LoggingObject* trigger = static_cast<LoggingObject*>(content.GetAt(2));
        trigger->SetAction([&](LoggingObject&) {
            // Both pointers are taken before the insertions move the indices: afterwards index 4
            // would hold child 3, because 10 has gone in before it.
            GOContentObject* first = content.GetAt(0);
            GOContentObject* fourth = content.GetAt(4);
            Insertions insertions;
            insertions.emplace_back(content.GetAt(1), NewObject(10));
            insertions.emplace_back(content.GetAt(3), NewObject(11));
            insertions.emplace_back(content.GetAt(3), NewObject(12));
            if (bulk) {
                EXPECT_EQ(content.InsertBehindEach(insertions), 3);
                content.DeleteEach({first, fourth});
            } else {
                for (auto& entry : insertions)
                    content.InsertRelative(entry.first, std::move(entry.second), false);
                content.Delete(first);
                content.Delete(fourth);
            }
            // Neither kind of edit touches the trigger, so it has to stay the current child
            // although its index moves with the insertion and the deletion in front of it.
            EXPECT_EQ(content.GetCurrent(), trigger);
        });
        mLog.clear();
        content.ProcessChildren(mVisitor, false);
        visited[bulk] = mLog;
        after[bulk] = Ids(content);
    }
    EXPECT_EQ(visited[1], visited[0]);
    // The insertions give 0 1 10 2 3 12 11 4 5, and the deletions leave 1 10 2 3 12 11 5. The walk
    // stands at 2, so it misses 10 behind it, visits 12 and 11 ahead of it, and never reaches the
    // deleted 4; 0 is in the log because it was visited before the edit.
    EXPECT_EQ(visited[1], (std::vector<int32_t>{0, 1, 2, 3, 12, 11, 5}));
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[1], (std::vector<int32_t>{1, 10, 2, 3, 12, 11, 5}));
}
