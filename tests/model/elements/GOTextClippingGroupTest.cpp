// Text clipping groups: the union of their clip texts in the area test and the box, their
// containment, copies, the walk that keeps clip texts and flattens nested groups, and how a
// graphics state wraps such a group when the next clip comes.
#include "model/elements/GOTextClippingGroup.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOGraphicsState.h"
#include "pdf/objects/GADoc.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextclippinggrouptest {

using Box = GRectBase<double>;
using Point = GPointBase<double>;
constexpr int32_t kStagedFailure = 1121015;

// A clip text with a fixed box and a fixed answer to the area test, counting the questions.
using StandInText = GOPaintedStandIn<GOClipText>;
using TextHandle = GSharedObject<StandInText>;
using GroupHandle = GSharedObject<GOTextClippingGroup>;

TextHandle MakeText(const Box& box = Box(), bool intersects = false) {
    TextHandle text(new StandInText);
    text->mBox = box;
    text->mIntersects = intersects;
    return text;
}

GroupHandle MakeGroup(std::initializer_list<GOClippingObject*> members) {
    GroupHandle group(new GOTextClippingGroup);
    for (GOClippingObject* member : members)
        group->AddMember(member, false);
    return group;
}

std::vector<const GOClippingObject*> MembersOf(const GOClippingGroup& group) {
    std::vector<const GOClippingObject*> members;
    for (int32_t i = 0; i < group.GetMemberCount(); ++i)
        members.push_back(group.GetMember(i));
    return members;
}

// Null when the copy is no text clipping group.
GroupHandle CloneGroup(const GOTextClippingGroup& group, GOCloneStrategy& strategy) {
    std::unique_ptr<GOObject> copy = group.Clone(strategy);
    auto* copiedGroup = dynamic_cast<GOTextClippingGroup*>(copy.get());
    if (copiedGroup != nullptr)
        copy.release();
    return GroupHandle(copiedGroup);
}

GQuad UnitQuad() {
    return GQuad(Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1));
}

class GOTextClippingGroupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOTextClippingGroupTest, KindsAreTheGroupsAndFortyNine) {
    const GroupHandle group = MakeGroup({});
    std::vector<int32_t> kinds;
    group->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 47, 48, 49}));
}

// A union of glyphs clips less than any of its members: unlike a plain group, a text clipping
// group contains only itself, neither its members nor a plain group of them.
TEST_F(GOTextClippingGroupTest, ContainsOnlyItselfAndNone) {
    const TextHandle a = MakeText();
    const TextHandle b = MakeText();
    const GroupHandle group = MakeGroup({a.Get(), b.Get()});
    GSharedObject<GOClippingGroup> plain(new GOClippingGroup);
    plain->AddMember(a.Get(), false);
    struct Case {
        const char* name;
        const GOClippingObject* clip;
        bool contained;
    };
    const Case cases[] = {
        {"none", nullptr, true},
        {"itself", group.Get(), true},
        {"a member", a.Get(), false},
        {"a plain group of a member", plain.Get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(group->Contains(c.clip), c.contained);
    }
    // A plain group holding the text group does contain it, as it contains any member.
    GSharedObject<GOClippingGroup> outer(new GOClippingGroup);
    outer->AddMember(group.Get(), false);
    EXPECT_TRUE(outer->Contains(group.Get()));
}

// Asked through the members, as a plain group asks: a clip text is a clip with text.
TEST_F(GOTextClippingGroupTest, HasClipsAndTextThroughItsClipTexts) {
    const GSharedObject<GOClipText> text(new GOClipText);
    const GroupHandle empty = MakeGroup({});
    const GroupHandle group = MakeGroup({text.Get()});
    EXPECT_FALSE(empty->HasClips());
    EXPECT_FALSE(empty->ContainsText());
    EXPECT_TRUE(group->HasClips());
    EXPECT_TRUE(group->ContainsText());
}

// The members are asked in order with the caller's flag; the first that meets the quad ends the
// walk.
TEST_F(GOTextClippingGroupTest, MeetsTheQuadWhenAnyMemberDoes) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        bool expected;
        std::vector<int32_t> calls;
    };
    const std::vector<Case> cases = {
        {"empty", {}, false, {}},
        {"one that misses", {false}, false, {1}},
        {"all miss", {false, false, false}, false, {1, 1, 1}},
        {"the second meets", {false, true, true}, true, {1, 1, 0}},
        {"the first meets", {true, false}, true, {1, 0}},
    };
    for (const bool fill : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fill ? ", filled" : ""));
            std::vector<TextHandle> texts;
            const GroupHandle group = MakeGroup({});
            for (const bool answer : c.answers) {
                texts.push_back(MakeText(Box(0, 0, 1, 1), answer));
                group->AddMember(texts.back().Get(), false);
            }
            EXPECT_EQ(fill ? group->IntersectsQuad(UnitQuad(), true)
                           : group->IntersectsQuad(UnitQuad()),
                      c.expected);
            for (size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i]->mQuadCalls, c.calls[i]) << "member " << i;
                if (texts[i]->mQuadCalls > 0) {
                    EXPECT_EQ(texts[i]->mLastFill, fill) << "member " << i;
                }
            }
        }
    }
}

TEST_F(GOTextClippingGroupTest, BoxIsTheUnionOfTheMembersBoxesLeavingZeroBoxesOut) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        Box expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, Box()},
        {"only zero boxes", {Box(), Box()}, Box()},
        // Taken as it is: the zero box it starts from does not widen it to the origin.
        {"one box away from the origin", {Box(1, 2, 3, 4)}, Box(1, 2, 3, 4)},
        {"two boxes and a zero box",
         {Box(1, 2, 3, 4), Box(), Box(-5, 3, 2, 10)},
         Box(-5, 2, 3, 10)},
        {"apart, below the origin", {Box(-10, -10, -5, -5), Box(6, 7, 8, 9)}, Box(-10, -10, 8, 9)},
    };
    for (const int32_t space : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", space " + std::to_string(space));
            std::vector<TextHandle> texts;
            const GroupHandle group = MakeGroup({});
            for (const Box& box : c.boxes) {
                texts.push_back(MakeText(box));
                group->AddMember(texts.back().Get(), false);
            }
            Box box(7, 7, 7, 7);
            group->GetBBox(box, space);
            EXPECT_EQ(box.mX0, c.expected.mX0);
            EXPECT_EQ(box.mY0, c.expected.mY0);
            EXPECT_EQ(box.mX1, c.expected.mX1);
            EXPECT_EQ(box.mY1, c.expected.mY1);
            for (const TextHandle& text : texts) {
                EXPECT_EQ(text->mBoxCalls, 1);
                EXPECT_EQ(text->mLastSpace, space);
            }
        }
    }
}

TEST_F(GOTextClippingGroupTest, CopiesAreTextClippingGroupsOfTheStrategysClips) {
    GSharedObject<GOClipText> first(new GOClipText);
    GSharedObject<GOClipText> second(new GOClipText);
    const GroupHandle group = MakeGroup({first.Get(), second.Get()});

    // Shared clips: the same members, one more reference each.
    GOCloneStrategyShallow shallow;
    const GroupHandle sharedGroup = CloneGroup(*group, shallow);
    ASSERT_FALSE(sharedGroup.IsNull());
    EXPECT_EQ(MembersOf(*sharedGroup), MembersOf(*group));
    EXPECT_EQ(first->GetRefCount(), 3);

    // Clips of their own: new clip texts sharing the matrix part.
    GOCloneStrategyDeepClipping deep{GADoc()};
    const GroupHandle copiedGroup = CloneGroup(*group, deep);
    ASSERT_FALSE(copiedGroup.IsNull());
    ASSERT_EQ(copiedGroup->GetMemberCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* copy = dynamic_cast<const GOClipText*>(copiedGroup->GetMember(i));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, group->GetMember(i));
        EXPECT_EQ(copy->GetMatrixState(),
                  static_cast<const GOClipText*>(group->GetMember(i))->GetMatrixState());
    }
    EXPECT_EQ(first->GetRefCount(), 3);

    // A shared group made unique stays a text clipping group.
    const GroupHandle holder = group;
    GOClippingObject* own = group->MakeUnique();
    const GSharedObject<GOClippingObject> ownHeld(own);
    EXPECT_NE(own, group.Get());
    EXPECT_NE(dynamic_cast<GOTextClippingGroup*>(own), nullptr);
}

// A strategy that knows replacements for clips answers them from its clip-state visit.
TEST_F(GOTextClippingGroupTest, TheWalkKeepsClipTextsAndFlattensNestedGroups) {
    const TextHandle t1 = MakeText();
    const TextHandle t2 = MakeText();
    const TextHandle t3 = MakeText();
    const GSharedObject<GOClipPath> path(new GOClipPath);
    const GSharedObject<GOClippingGroup> plain(new GOClippingGroup);
    plain->AddMember(t3.Get(), false);
    const std::vector<std::string> twoTexts = {"EnterTextClippingGroup", "VisitClipText",
                                               "VisitClipText", "LeaveTextClippingGroup"};
    struct Case {
        const char* name;
        std::function<GroupHandle()> make;
        std::map<GOClippingObject*, GOClippingObject*> replacements;
        std::vector<const GOClippingObject*> members;
        bool changed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"nothing replaced",
         [&] {
             return MakeGroup({t1.Get(), t2.Get()});
         },
         {},
         {t1.Get(), t2.Get()},
         false,
         twoTexts},
        {"a clip text replaced by a clip path",
         [&] {
             return MakeGroup({t1.Get(), t2.Get()});
         },
         {{t2.Get(), path.Get()}},
         {t1.Get()},
         true,
         twoTexts},
        {"a clip text replaced by none",
         [&] {
             return MakeGroup({t1.Get(), t2.Get()});
         },
         {{t1.Get(), nullptr}},
         {t2.Get()},
         true,
         twoTexts},
        {"a clip text replaced by another",
         [&] {
             return MakeGroup({t1.Get(), t2.Get()});
         },
         {{t1.Get(), t3.Get()}},
         {t3.Get(), t2.Get()},
         true,
         twoTexts},
        // The nested group is walked as a member, inside its parent's brackets.
        {"a nested text clipping group",
         [&] {
             const GroupHandle nested = MakeGroup({t2.Get(), t3.Get()});
             return MakeGroup({t1.Get(), nested.Get()});
         },
         {},
         {t1.Get(), t2.Get(), t3.Get()},
         true,
         {"EnterTextClippingGroup", "VisitClipText", "EnterTextClippingGroup", "VisitClipText",
          "VisitClipText", "LeaveTextClippingGroup", "LeaveTextClippingGroup"}},
        {"a plain group",
         [&] {
             return MakeGroup({t1.Get(), plain.Get()});
         },
         {},
         {t1.Get()},
         true,
         {"EnterTextClippingGroup", "VisitClipText", "EnterClippingGroup", "VisitClipText",
          "LeaveClippingGroup", "LeaveTextClippingGroup"}},
        {"a clip path among the members",
         [&] {
             return MakeGroup({path.Get(), t1.Get()});
         },
         {},
         {t1.Get()},
         true,
         {"EnterTextClippingGroup", "VisitClipPath", "VisitClipText", "LeaveTextClippingGroup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainContent content;
        const GroupHandle group = c.make();
        group->SetOwnerContent(&content);
        content.ClearChanged();
        GORecordingVisitor visitor;
        for (const auto& replacement : c.replacements)
            visitor.mStrategy.FirstVisitOfClipChange(replacement.first, replacement.second, false);
        group->Process(visitor);
        EXPECT_EQ(MembersOf(*group), c.members);
        EXPECT_EQ(content.IsChanged(), c.changed);
        EXPECT_EQ(visitor.mCalls, c.calls);
    }
    // Replaced and dropped members are released: only the test and the plain group hold them.
    EXPECT_EQ(t1->GetRefCount(), 1);
    EXPECT_EQ(t3->GetRefCount(), 2);
    EXPECT_EQ(path->GetRefCount(), 1);
}

class FailingBracketsVisitor : public GORecordingVisitor {
public:
    void EnterTextClippingGroup(GOTextClippingGroup* group) override {
        GORecordingVisitor::EnterTextClippingGroup(group);
        throw GOSimpleException(kStagedFailure);
    }
    void LeaveTextClippingGroup(GOTextClippingGroup* group) override {
        GORecordingVisitor::LeaveTextClippingGroup(group);
        throw GOSimpleException(kStagedFailure);
    }
};

TEST_F(GOTextClippingGroupTest, FailuresOfTheBracketsGoToTheHandlerAndTheWalkGoesOn) {
    const TextHandle text = MakeText();
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "one member");
        const GroupHandle group = empty ? MakeGroup({}) : MakeGroup({text.Get()});
        FailingBracketsVisitor visitor;
        group->Process(visitor);
        std::vector<std::string> calls{"EnterTextClippingGroup"};
        if (!empty)
            calls.push_back("VisitClipText");
        calls.push_back("LeaveTextClippingGroup");
        EXPECT_EQ(visitor.mCalls, calls);
        EXPECT_EQ(visitor.mHandled, 2);
    }
}

// The reader adds a text object's clip group to the state when the object ends; the next clip
// path puts both into a new plain group of the state's own, and a state copied before keeps the
// text group alone.
TEST_F(GOTextClippingGroupTest, AClipAfterATextGroupMakesAPlainGroupOfBoth) {
    const TextHandle text = MakeText();
    GOTextClippingGroup* textGroup = new GOTextClippingGroup;
    textGroup->AddMember(text.Get(), true);
    GOGraphicsState state;
    state.AddClip(textGroup);
    EXPECT_EQ(state.GetClipState(), textGroup);
    const GOGraphicsState before(state);
    EXPECT_EQ(textGroup->GetRefCount(), 2);

    GOClipPath* path = new GOClipPath;
    state.AddClip(path);
    auto* plain = dynamic_cast<GOClippingGroup*>(state.GetClipState());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->GetKindSet().Intersects(GOObjectKindSet(49)));
    EXPECT_EQ(MembersOf(*plain), (std::vector<const GOClippingObject*>{textGroup, path}));
    EXPECT_EQ(MembersOf(*textGroup), (std::vector<const GOClippingObject*>{text.Get()}));
    EXPECT_EQ(before.GetClipState(), textGroup);
    // The copied state and the plain group hold the text group; the state holds the plain group.
    EXPECT_EQ(textGroup->GetRefCount(), 2);
    EXPECT_EQ(plain->GetRefCount(), 1);
    EXPECT_EQ(path->GetRefCount(), 1);
    EXPECT_EQ(text->GetRefCount(), 2);

    // A further clip joins the plain group rather than nesting again.
    GOClipPath* next = new GOClipPath;
    state.AddClip(next);
    EXPECT_EQ(state.GetClipState(), plain);
    EXPECT_EQ(MembersOf(*plain), (std::vector<const GOClippingObject*>{textGroup, path, next}));
    EXPECT_EQ(textGroup->GetRefCount(), 2);
}

} // namespace gotextclippinggrouptest
