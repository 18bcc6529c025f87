// Clipping groups: the intersection of their member clips, their containment and area answers,
// member editing, copies, the walk through the strategy's clip-state visits and the
// marked-content state that goes to the members.

#include "model/content/GOClippingGroup.h"

#include "core/geometry/GQuad.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "pdf/objects/GAException.h"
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
namespace goclippinggrouptest {

namespace {

using Box = GRectBase<double>;

// Clips and groups live in the model's pool, where the leak checker does not look: they count
// themselves.
int32_t gLiveClips = 0;
// Covers CountedGroup and what derives from it. Copies a group makes of itself through Clone or
// MakeUnique are not of that type, so they are not counted.
int32_t gLiveGroups = 0;

// A leaf clip with a fixed box and fixed answers; its visit runs an optional action.
class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    // Both answers start as true, so a test sets only the one it wants to be different.
    explicit Clip(const Box& box = Box()) {
        ++gLiveClips;
        mBox = box;
        mIntersects = true;
        mHasClips = true;
    }
    // Counts the copy as well: the destructor subtracts one for every Clip, so an uncounted copy
    // would push the counter below zero. The visit count and the action are not taken over; a copy
    // starts with none.
    Clip(const Clip& other) : GOPaintedStandIn<GOClippingObject>(other), mId(other.mId) {
        ++gLiveClips;
    }
    ~Clip() override { --gLiveClips; }

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<Clip>(*this);
    }
    // The visit is counted before the action runs, so a visit that throws has still been counted.
    void Process(GOVisitor&) override {
        ++mVisits;
        if (mVisit)
            mVisit();
    }

    int32_t mId = 0;
    int32_t mVisits = 0;
    std::function<void()> mVisit;
};

// Counts itself at both ends of its life, which lets the tests see when a group dies although no
// handle to it is left.
class CountedGroup : public GOClippingGroup {
public:
    CountedGroup() { ++gLiveGroups; }
    ~CountedGroup() override { --gLiveGroups; }
};

// A group that carries the text-clipping-group kind, as text clipping groups do.
class TextKindGroup : public CountedGroup {
public:
    // The base class is named in the call because a plain GetKindSet() would come back to this
    // override without end. The set is built on the first call and shared by all objects of the
    // type, hence static.
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds = GOClippingGroup::GetKindSet() | GOObjectKindSet(49);
        return kinds;
    }
};

using ClipHandle = GSharedObject<Clip>;
using GroupHandle = GSharedObject<GOClippingGroup>;

// The returned handle is the clip's one reference. Reference counts in the tests start from that
// 1, and every entry in a group adds another.
ClipHandle MakeClip(double x0, double y0, double x1, double y1) {
    return ClipHandle(new Clip(Box(x0, y0, x1, y1)));
}

// Members are added without adopting them, so they keep the owner they had. The group takes its
// own reference to each, which is why a temporary group can be passed as a member: its handle dies
// at the end of the statement, the group lives on inside the outer one.
GroupHandle MakeGroup(std::initializer_list<GOClippingObject*> members) {
    GroupHandle group(new CountedGroup);
    for (GOClippingObject* member : members)
        group->AddMember(member, false);
    return group;
}

// Plain pointers in member order. They take no references, so a list made here does not disturb
// the counts a test compares afterwards.
std::vector<const GOClippingObject*> MembersOf(const GOClippingGroup& group) {
    std::vector<const GOClippingObject*> members;
    for (int32_t i = 0; i < group.GetMemberCount(); ++i)
        members.push_back(group.GetMember(i));
    return members;
}

// Boxes are compared as text so that a failure prints the numbers. std::to_string writes six
// decimals, so Box(50, 50, 100, 100) becomes "50.000000 50.000000 100.000000 100.000000", and
// smaller differences than that go unnoticed.
std::string BoxText(const Box& box) {
    return std::to_string(box.mX0) + " " + std::to_string(box.mY0) + " " + std::to_string(box.mX1) +
           " " + std::to_string(box.mY1);
}

// One level per tag, in the order given. Every call makes a new state, so two calls with equal
// tags still give two objects that differ by address.
GSharedObject<GOMarkedContentState> StateOf(std::initializer_list<const char*> tags) {
    GOMarkedContentLevels levels;
    for (const char* tag : tags)
        levels.Append(
            GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer(tag))));
    return GSharedObject<GOMarkedContentState>(new GOMarkedContentState(levels));
}

// The text is built from pointer and length, so it does not depend on a terminating zero in the
// buffer.
std::vector<std::string> TagsOf(const GOMarkedContentLevels& levels) {
    std::vector<std::string> tags;
    for (int32_t i = 0; i < levels.GetCount(); ++i) {
        const GBuffer& tag = levels[i]->GetTag();
        tags.emplace_back(tag.Data(), tag.Data() + tag.Length());
    }
    return tags;
}

// Checks after each test that no counted clip or group is left. The counters are zeroed before
// each test, so that a leak in one does not fail those that follow.
class GOClippingGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLiveClips = 0;
        gLiveGroups = 0;
    }
    // The handles of a test are locals of its body and are gone by now. A count above zero
    // therefore means an object that something still refers to, such as a group caught in a loop.
    void TearDown() override {
        EXPECT_EQ(gLiveClips, 0) << "clips left behind";
        EXPECT_EQ(gLiveGroups, 0) << "groups left behind";
    }
};

TEST_F(GOClippingGroupTest, KindSetIsTheClippingObjectsAndTheGroupKind) {
    const GroupHandle group = MakeGroup({});
    std::vector<int32_t> kinds;
    group->GetKindSet().GetKinds(kinds);
    // Comparing vectors checks the order too, so the kinds must come out ascending. Kind 49, which
    // TextKindGroup adds, must not be among them.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 47, 48}));
}

// The box is the intersection of the members' boxes; a step with an empty result gives the zero
// box and the walk goes on, so every member is asked once, with the caller's space.
TEST_F(GOClippingGroupTest, BoxIsTheIntersectionOfTheMembersBoxes) {
    struct Case {
        const char* name;
        std::vector<Box> members;
        bool nestFirstTwo;
        Box expected;
    };
    // The larger of the lower edges and the smaller of the upper ones remain: (0, 0, 100, 100)
    // with (50, 50, 200, 200) gives (50, 50, 100, 100), and (60, 0, 300, 80) cuts that to (60, 50,
    // 100, 80). In "apart, then one more" the first step is already empty, and the zero box stays
    // zero with (0, 0, 50, 50). Touching edges leave a box of width 0 at x = 10, which is a result
    // and is not replaced by the zero box.
    const Case cases[] = {
        {"empty group", {}, false, Box(-1000000, -1000000, 1000000, 1000000)},
        {"one member", {Box(0, 0, 100, 100)}, false, Box(0, 0, 100, 100)},
        {"two overlapping",
         {Box(0, 0, 100, 100), Box(50, 50, 200, 200)},
         false,
         Box(50, 50, 100, 100)},
        {"a third apart",
         {Box(0, 0, 100, 100), Box(50, 50, 200, 200), Box(300, 300, 400, 400)},
         false,
         Box(0, 0, 0, 0)},
        {"apart, then one more",
         {Box(10, 10, 20, 20), Box(300, 300, 400, 400), Box(0, 0, 50, 50)},
         false,
         Box(0, 0, 0, 0)},
        {"touching edges stay", {Box(0, 0, 10, 10), Box(10, 0, 20, 10)}, false, Box(10, 0, 10, 10)},
        {"a nested group counts as its own intersection",
         {Box(0, 0, 100, 100), Box(50, 50, 200, 200), Box(60, 0, 300, 80)},
         true,
         Box(60, 50, 100, 80)},
        {"larger than the starting box",
         {Box(-2000000, -5, 2000000, 5)},
         false,
         Box(-1000000, -5, 1000000, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ClipHandle> clips;
        for (const Box& box : c.members)
            clips.push_back(MakeClip(box.mX0, box.mY0, box.mX1, box.mY1));
        GroupHandle group = MakeGroup({});
        size_t next = 0;
        // The first two clips go into an inner group, and the loop below continues with the third.
        if (c.nestFirstTwo) {
            group->AddMember(MakeGroup({clips[0].Get(), clips[1].Get()}).Get(), false);
            next = 2;
        }
        for (; next < clips.size(); ++next)
            group->AddMember(clips[next].Get(), false);

        // Starts with values no case expects. If GetBBox intersected with what it finds here
        // instead of overwriting it, the case of one member would give (1, 2, 3, 4).
        Box box(1, 2, 3, 4);
        group->GetBBox(box, 3);
        EXPECT_EQ(BoxText(box), BoxText(c.expected));
        for (const ClipHandle& clip : clips) {
            // One call also holds for members that come after an empty step and for those reached
            // through the nested group.
            EXPECT_EQ(clip->mBoxCalls, 1);
            EXPECT_EQ(clip->mLastSpace, 3);
        }
    }
}

// Every member must meet the quadrilateral, asked from the first until one does not.
TEST_F(GOClippingGroupTest, HitTestNeedsEveryMember) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        bool fill;
        bool expected;
        std::vector<int32_t> asked;
    };
    // With the answers true, false, true the third member is not asked, since the second has
    // settled the result: calls 1, 1, 0. An empty group has no member to refuse, so it answers
    // true.
    const Case cases[] = {
        {"empty group", {}, true, true, {}},
        {"all meet it", {true, true}, true, true, {1, 1}},
        {"the second does not", {true, false, true}, true, false, {1, 1, 0}},
        {"the first does not", {false, true}, false, false, {1, 0}},
    };
    // The coordinates play no part in the result: each clip answers with its mIntersects.
    const GQuad quad({0, 0}, {10, 0}, {10, 10}, {0, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ClipHandle> clips;
        GroupHandle group = MakeGroup({});
        for (const bool answer : c.answers) {
            clips.push_back(MakeClip(0, 0, 1, 1));
            clips.back()->mIntersects = answer;
            group->AddMember(clips.back().Get(), false);
        }
        EXPECT_EQ(group->IntersectsQuad(quad, c.fill), c.expected);
        for (size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i]->mQuadCalls, c.asked[i]) << "member " << i;
            // A member that was not asked has no recorded flag to compare.
            if (clips[i]->mQuadCalls > 0) {
                EXPECT_EQ(clips[i]->mLastFill, c.fill) << "member " << i;
            }
        }
        // Without the flag the members are asked with false.
        for (const ClipHandle& clip : clips)
            clip->mLastFill = true;
        // The recorded flags were all set to true just before, so a false found below was written
        // by this call and is not left from the first one.
        EXPECT_EQ(group->IntersectsQuad(quad), c.expected);
        for (const ClipHandle& clip : clips) {
            if (clip->mQuadCalls > 0) {
                EXPECT_FALSE(clip->mLastFill);
            }
        }
    }
}

TEST_F(GOClippingGroupTest, ClipAndTextAnswersComeFromAnyMember) {
    struct Case {
        const char* name;
        // Per member: has clips, contains text; a member in brackets sits in a nested group.
        std::vector<std::pair<bool, bool>> members;
        bool nested;
        bool hasClips;
        bool containsText;
    };
    // One member that says yes is enough, at any depth shown here. With no members both answers
    // are false, unlike IntersectsQuad, and an empty nested group does not count as a clip of its
    // own.
    const Case cases[] = {
        {"empty group", {}, false, false, false},
        {"a clip path", {{true, false}}, false, true, false},
        {"a clip path and a clip text", {{true, false}, {true, true}}, false, true, true},
        {"a clip text in a nested group", {{true, true}}, true, true, true},
        {"only an empty nested group", {}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ClipHandle> clips;
        // Takes the clips of the case in either layout. It is then the tested group itself, or the
        // single member of an outer one.
        GroupHandle inner = MakeGroup({});
        for (const auto& answers : c.members) {
            clips.push_back(MakeClip(0, 0, 1, 1));
            clips.back()->mHasClips = answers.first;
            clips.back()->mContainsText = answers.second;
            inner->AddMember(clips.back().Get(), false);
        }
        const GroupHandle group = c.nested ? MakeGroup({inner.Get()}) : inner;
        EXPECT_EQ(group->HasClips(), c.hasClips);
        EXPECT_EQ(group->ContainsText(), c.containsText);
    }
}

// Whether an object clipped by the group is clipped by the given clip as well.
TEST_F(GOClippingGroupTest, ContainsByTheFourRules) {
    // All three clips have the same box on purpose: containment goes by identity, so c is not
    // contained although it covers exactly what a does.
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    const GroupHandle nested = MakeGroup({b.Get()});
    const GroupHandle group = MakeGroup({a.Get(), nested.Get()});
    // Differs from the group in the case "made only of a member clip" by its kind alone, so a
    // different answer can come only from the kind.
    GroupHandle textKind(new TextKindGroup);
    textKind->AddMember(a.Get(), false);

    // A case gives either a group of its own, which the handle keeps alive while the table is in
    // use, or a plain pointer to one of the clips and groups above.
    struct Case {
        const char* name;
        GroupHandle other;
        const GOClippingObject* clip;
        bool expected;
    };
    // The group contains no clip at all, itself, and any member at any depth. It also contains
    // another group when it contains each of that group's members: {b, a} passes because b is
    // found in the nested group, {a, c} fails because of c, and an empty one passes with nothing
    // to check. A group of the text kind is not judged by its members, so the one holding just a
    // is refused.
    const Case cases[] = {
        {"none", {}, nullptr, true},
        {"the group itself", {}, group.Get(), true},
        {"a member", {}, a.Get(), true},
        {"a member of a nested group", {}, b.Get(), true},
        {"the nested group", {}, nested.Get(), true},
        {"a clip that is nowhere", {}, c.Get(), false},
        {"a group made only of a member clip", MakeGroup({a.Get()}), nullptr, true},
        {"a group of a member and a nested member", MakeGroup({b.Get(), a.Get()}), nullptr, true},
        {"an empty group", MakeGroup({}), nullptr, true},
        {"a group with a clip that is nowhere", MakeGroup({a.Get(), c.Get()}), nullptr, false},
        {"a group of groups of members", MakeGroup({MakeGroup({a.Get()}).Get(), nested.Get()}),
         nullptr, true},
        {"a group holding the group", MakeGroup({group.Get(), a.Get()}), nullptr, true},
        {"a text clipping group of a member", textKind, nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The handle goes first where it is set, so the null pointers in the later cases are not
        // what is asked about.
        EXPECT_EQ(group->Contains(k.other.IsNull() ? k.clip : k.other.Get()), k.expected);
    }
    // A leaf contains only itself: the nested group does not contain the outer member.
    EXPECT_FALSE(nested->Contains(a.Get()));
}

TEST_F(GOClippingGroupTest, AddMemberHoldsTheClipAndTellsTheOwner) {
    struct Case {
        const char* name;
        bool adopt;
    };
    const Case cases[] = {{"adopting", true}, {"not adopting", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the group and the clip, which keep plain pointers to them, so that both
        // contents outlive those objects.
        PlainContent content;
        PlainContent elsewhere;
        const GroupHandle group = MakeGroup({});
        group->SetOwnerContent(&content);
        const ClipHandle clip = MakeClip(0, 0, 1, 1);
        // Gives the clip an owner other than the group's. Without adopting, that owner must
        // survive the call.
        clip->SetOwnerContent(&elsewhere);
        group->AddMember(clip.Get(), c.adopt);
        EXPECT_TRUE(content.IsChanged());
        // One reference is the test's handle, the other the group's, whether the clip was adopted
        // or not.
        EXPECT_EQ(clip->GetRefCount(), 2);
        EXPECT_EQ(clip->GetOwnerContent(), c.adopt ? &content : &elsewhere);
        EXPECT_EQ(MembersOf(*group), (std::vector<const GOClippingObject*>{clip.Get()}));
    }
    // No clip clips nothing away: a group given none stays as it is.
    PlainContent content;
    const GroupHandle group = MakeGroup({});
    group->SetOwnerContent(&content);
    // Null is ignored even when adopting is asked for: no empty entry appears and the owner is not
    // told of a change.
    group->AddMember(nullptr, true);
    EXPECT_EQ(group->GetMemberCount(), 0);
    EXPECT_FALSE(content.IsChanged());
}

TEST_F(GOClippingGroupTest, RemoveMemberLooksFromTheLastAndIntoNestedGroups) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    // kNested is {a, {b}}, for the search in an inner group; kTwice is {a, b, a}, to show which of
    // two equal entries goes.
    enum Layout { kNested, kTwice };
    struct Case {
        const char* name;
        Layout layout;
        const GOClippingObject* clip;
        bool found;
        // Members afterwards, with "N" for the nested group, and the nested group's members.
        std::vector<const GOClippingObject*> members;
        std::vector<const GOClippingObject*> nestedMembers;
        bool changed;
    };
    // A placeholder in the table: the nested group is made anew for each case, so its address is
    // not known when the table is written.
    const GOClippingObject* const kNestedGroup = nullptr;
    // From {a, b, a} the last a goes and {a, b} stays; a search from the front would leave {b, a}.
    // Taking b out empties the nested group, but the group remains a member, and the outer content
    // is still marked as changed.
    const Case cases[] = {
        {"a direct member", kNested, a.Get(), true, {kNestedGroup}, {b.Get()}, true},
        {"from a nested group, which stays",
         kNested,
         b.Get(),
         true,
         {a.Get(), kNestedGroup},
         {},
         true},
        {"a clip that is nowhere",
         kNested,
         c.Get(),
         false,
         {a.Get(), kNestedGroup},
         {b.Get()},
         false},
        {"none", kNested, nullptr, false, {a.Get(), kNestedGroup}, {b.Get()}, false},
        {"the last of two entries", kTwice, a.Get(), true, {a.Get(), b.Get()}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlainContent content;
        GroupHandle nested = MakeGroup({b.Get()});
        GroupHandle group = k.layout == kNested ? MakeGroup({a.Get(), nested.Get()})
                                                : MakeGroup({a.Get(), b.Get(), a.Get()});
        group->SetOwnerContent(&content);
        // Cleared after the setup, so the mark checked below can come only from RemoveMember.
        content.ClearChanged();
        // Taken here because it depends on the layout: 2 with one entry, 3 with two. In both the
        // removal must give back exactly one reference.
        const int32_t aCount = a->GetRefCount();

        EXPECT_EQ(group->RemoveMember(k.clip), k.found);
        std::vector<const GOClippingObject*> expected = k.members;
        // A reference to the pointer, so the placeholder is replaced in the list itself.
        for (const GOClippingObject*& member : expected) {
            if (member == kNestedGroup)
                member = nested.Get();
        }
        EXPECT_EQ(MembersOf(*group), expected);
        // In the other layout the nested group is not a member, so there is nothing to learn from
        // it.
        if (k.layout == kNested) {
            EXPECT_EQ(MembersOf(*nested), k.nestedMembers);
        }
        EXPECT_EQ(content.IsChanged(), k.changed);
        if (k.clip == a.Get()) {
            EXPECT_EQ(a->GetRefCount(), aCount - 1);
        }
    }
}

TEST_F(GOClippingGroupTest, SetMemberReplacesOneEntry) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    struct Case {
        const char* name;
        GOClippingObject* clip;
        std::vector<const GOClippingObject*> members;
        bool changed;
    };
    const Case cases[] = {
        {"the same clip", b.Get(), {a.Get(), b.Get()}, false},
        {"another clip", c.Get(), {a.Get(), c.Get()}, true},
        {"none removes the entry", nullptr, {a.Get()}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlainContent content;
        const GroupHandle group = MakeGroup({a.Get(), b.Get()});
        group->SetOwnerContent(&content);
        content.ClearChanged();
        // Entry 1 is b in every case. Null takes the entry out of the list and does not leave a
        // null member behind.
        group->SetMember(1, k.clip);
        EXPECT_EQ(MembersOf(*group), k.members);
        EXPECT_EQ(content.IsChanged(), k.changed);
        // A replaced or removed clip falls back to the test's one reference and the new one rises
        // to 2. Setting b over itself leaves b at 2 and marks no change.
        EXPECT_EQ(b->GetRefCount(), k.clip == b.Get() ? 2 : 1);
        EXPECT_EQ(c->GetRefCount(), k.clip == c.Get() ? 2 : 1);
    }
}

TEST_F(GOClippingGroupTest, OwnerGoesToEveryMemberUnlessAlreadyTheOwner) {
    PlainContent content;
    PlainContent other;
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const GroupHandle nested = MakeGroup({b.Get()});
    const GroupHandle group = MakeGroup({a.Get(), nested.Get()});

    // A single call has to reach b as well, two levels down through the nested group.
    group->SetOwnerContent(&content);
    EXPECT_EQ(group->GetOwnerContent(), &content);
    EXPECT_EQ(a->GetOwnerContent(), &content);
    EXPECT_EQ(nested->GetOwnerContent(), &content);
    EXPECT_EQ(b->GetOwnerContent(), &content);

    // The same owner again leaves the members alone.
    a->SetOwnerContent(&other);
    group->SetOwnerContent(&content);
    // The group compares the new owner with its own, not with those of its members, so a member
    // that was given another owner by hand keeps it.
    EXPECT_EQ(a->GetOwnerContent(), &other);

    // Null differs from the present owner, so it is passed down to everything below, including a
    // with its other owner.
    group->SetOwnerContent(nullptr);
    EXPECT_EQ(a->GetOwnerContent(), nullptr);
    EXPECT_EQ(b->GetOwnerContent(), nullptr);
}

// Copies the members deeply, except the one it was told to drop.
class CopyingStrategy : public GOCloneStrategyShallow {
public:
    CopyingStrategy(bool deep, const GOClippingObject* dropped) : mDeep(deep), mDropped(dropped) {}
    // The dropped clip is checked first, so it is left out of deep and shallow copies alike.
    // Answering the clip itself makes the copy share it with the original.
    GOClippingObject* CloneClipState(GOClippingObject* clip) override {
        if (clip == mDropped)
            return nullptr;
        return mDeep ? CloneClipStateDeeply(clip) : clip;
    }

private:
    bool mDeep;
    // Compared by address only and not owned. Null drops nothing, since a group holds no null
    // members.
    const GOClippingObject* mDropped;
};

TEST_F(GOClippingGroupTest, CloneTakesTheStrategysClipStates) {
    const ClipHandle a = MakeClip(0, 0, 100, 100);
    const ClipHandle b = MakeClip(50, 50, 200, 200);
    struct Case {
        const char* name;
        bool deep;
        bool dropSecond;
        int32_t memberCount;
        bool shared;
    };
    const Case cases[] = {
        {"the same clips", false, false, 2, true},
        {"copies of the clips", true, false, 2, false},
        {"a clip answered none is left out", false, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainContent content;
        const GroupHandle group = MakeGroup({a.Get(), b.Get()});
        group->SetOwnerContent(&content);
        CopyingStrategy strategy(c.deep, c.dropSecond ? b.Get() : nullptr);
        std::unique_ptr<GOObject> object = group->Clone(strategy);
        auto* copy = dynamic_cast<GOClippingGroup*>(object.get());
        ASSERT_NE(copy, nullptr);
        // The handle takes its reference before the unique_ptr lets go. From then on the count
        // alone decides when the copy dies; with both in charge it would be deleted twice. Until
        // this point the unique_ptr frees it if an assertion ends the test.
        const GroupHandle held(copy);
        object.release();

        // A copy belongs to no content until it is put into one, although the original has an
        // owner.
        EXPECT_EQ(copy->GetOwnerContent(), nullptr);
        ASSERT_EQ(copy->GetMemberCount(), c.memberCount);
        EXPECT_EQ(copy->GetMember(0) == a.Get(), c.shared);
        // A shared a has three holders: the test, the original group and the copy. A deep copy
        // holds its own clip instead, so a stays at 2.
        EXPECT_EQ(a->GetRefCount(), c.shared ? 3 : 2);
        Box box;
        copy->GetBBox(box, 0);
        // Two members meet in (50, 50, 100, 100), copied or shared. With b dropped the box of a is
        // all that counts.
        EXPECT_EQ(BoxText(box),
                  BoxText(c.memberCount == 2 ? Box(50, 50, 100, 100) : Box(0, 0, 100, 100)));
    }
}

TEST_F(GOClippingGroupTest, MakeUniqueCopiesOnlyWhileShared) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    struct Case {
        const char* name;
        int holders;
        bool copies;
    };
    const Case cases[] = {{"held once", 1, false}, {"held twice", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GroupHandle> holders(1, MakeGroup({a.Get(), b.Get()}));
        // A plain pointer, because another handle would raise the very count that decides whether
        // MakeUnique copies.
        GOClippingGroup* group = holders[0].Get();
        while (static_cast<int>(holders.size()) < c.holders)
            holders.push_back(holders[0]);

        GOClippingObject* unique = group->MakeUnique();
        // MakeUnique does not give up a reference to the original; that is left to the caller, who
        // puts the copy in its place.
        EXPECT_EQ(group->GetRefCount(), c.holders);
        if (!c.copies) {
            EXPECT_EQ(unique, group);
            EXPECT_EQ(a->GetRefCount(), 2);
            continue;
        }
        ASSERT_NE(unique, group);
        // The copy comes back without any reference, so the caller has to take one, as the
        // assignment to holders[1] does below.
        EXPECT_EQ(unique->GetRefCount(), 0);
        auto* copy = dynamic_cast<GOClippingGroup*>(unique);
        ASSERT_NE(copy, nullptr);
        // The copy shares the members, which nobody changes while they are shared.
        EXPECT_EQ(MembersOf(*copy), MembersOf(*group));
        // The test, the original and the copy each hold a, which shows that members are shared and
        // not copied.
        EXPECT_EQ(a->GetRefCount(), 3);
        // Takes the copy's first reference and drops one of the original's two, which leaves each
        // group with a single holder.
        holders[1] = copy;
        EXPECT_EQ(copy->GetRefCount(), 1);
        EXPECT_EQ(group->GetRefCount(), 1);
    }
    // The holders of each case die with its loop step, so both the original and the copy have
    // given a back.
    EXPECT_EQ(a->GetRefCount(), 1);
}

// A strategy that writes down the clip states it was asked about, processes each one and
// answers the replacements it was given.
class RecordingClipStrategy : public GOProcessingStrategyDefault {
public:
    // The clip is written down before it is processed, so a clip whose visit throws is in the list
    // as well. The answer is the clip itself unless a replacement was given for it.
    GOClippingObject* FirstVisitOfClipState(GOClippingObject* clip, GOVisitor& visitor) override {
        mAsked.push_back(clip);
        clip->Process(visitor);
        // find keeps a clip without an entry apart from one mapped to null: the first stays as it
        // is, the second is to be removed. Indexing the map would insert null and mix them up.
        const auto found = mReplacements.find(clip);
        return found == mReplacements.end() ? clip : found->second;
    }

    std::map<const GOClippingObject*, GOClippingObject*> mReplacements;
    std::vector<const GOClippingObject*> mAsked;
};

// Hands the walk its own recording strategy and can fail at either end of it. The base class
// records the call first, so a call that then throws still appears in mCalls.
class WalkVisitor : public GORecordingVisitor {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mClipStrategy; }
    void EnterClippingGroup(GOClippingGroup* group) override {
        GORecordingVisitor::EnterClippingGroup(group);
        if (mEnterThrows)
            throw GOSimpleException(GAException::kGeneral);
    }
    void LeaveClippingGroup(GOClippingGroup* group) override {
        GORecordingVisitor::LeaveClippingGroup(group);
        if (mLeaveThrows)
            throw GOSimpleException(GAException::kGeneral);
    }

    RecordingClipStrategy mClipStrategy;
    bool mEnterThrows = false;
    bool mLeaveThrows = false;
};

TEST_F(GOClippingGroupTest, ProcessVisitsEveryMemberAndTakesTheReplacements) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    const ClipHandle r = MakeClip(0, 0, 1, 1);
    struct Case {
        const char* name;
        // Keyed by the clip that is asked about. Null as the answer takes the member out, and the
        // clip itself as the answer changes nothing.
        std::map<const GOClippingObject*, GOClippingObject*> replacements;
        std::vector<const GOClippingObject*> members;
        bool changed;
    };
    const Case cases[] = {
        {"nothing replaced", {}, {a.Get(), b.Get(), c.Get()}, false},
        {"the middle one replaced", {{b.Get(), r.Get()}}, {a.Get(), r.Get(), c.Get()}, true},
        {"the middle one answered none", {{b.Get(), nullptr}}, {a.Get(), c.Get()}, true},
        {"answered itself", {{b.Get(), b.Get()}}, {a.Get(), b.Get(), c.Get()}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlainContent content;
        const GroupHandle group = MakeGroup({a.Get(), b.Get(), c.Get()});
        group->SetOwnerContent(&content);
        content.ClearChanged();
        WalkVisitor visitor;
        visitor.mClipStrategy.mReplacements = k.replacements;

        group->Process(visitor);
        // The group is entered and left once around all its members. The clips add no calls of
        // their own, as their Process does not call the visitor.
        EXPECT_EQ(visitor.mCalls,
                  (std::vector<std::string>{"EnterClippingGroup", "LeaveClippingGroup"}));
        // The walk asks about the three original members in order, also where one is removed, and
        // never about the replacement r.
        EXPECT_EQ(visitor.mClipStrategy.mAsked,
                  (std::vector<const GOClippingObject*>{a.Get(), b.Get(), c.Get()}));
        EXPECT_EQ(MembersOf(*group), k.members);
        EXPECT_EQ(content.IsChanged(), k.changed);
        // Wherever something changes in these cases it is b that leaves the group, so b drops to
        // the test's own reference.
        EXPECT_EQ(b->GetRefCount(), k.changed ? 1 : 2);
        // Every case keeps at least two members, so index 1 exists. With b removed c moves up to
        // it, and r stays at 1.
        EXPECT_EQ(r->GetRefCount(), k.members[1] == r.Get() ? 2 : 1);
    }
}

TEST_F(GOClippingGroupTest, AFailingMemberLeavesTheMembersAsTheyWere) {
    PlainContent content;
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    const ClipHandle r = MakeClip(0, 0, 1, 1);
    const GroupHandle group = MakeGroup({a.Get(), b.Get(), c.Get()});
    group->SetOwnerContent(&content);
    content.ClearChanged();
    b->mVisit = [] { throw GOSimpleException(GAException::kGeneral); };
    WalkVisitor visitor;
    // The replacement for a has already been answered when b throws, so the test can tell whether
    // a walk that was cut short leaves half of its changes in the group.
    visitor.mClipStrategy.mReplacements = {{a.Get(), r.Get()}};

    // A failure in a member goes on to the caller, unlike those of entering and leaving in the
    // next test.
    EXPECT_THROW(group->Process(visitor), GOSimpleException);
    EXPECT_EQ(MembersOf(*group), (std::vector<const GOClippingObject*>{a.Get(), b.Get(), c.Get()}));
    EXPECT_FALSE(content.IsChanged());
    // The walk ends at b, so c is not reached.
    EXPECT_EQ(c->mVisits, 0);
    // The test and the group still hold each of the three once; an exception on the way must
    // neither lose nor add a reference.
    for (const ClipHandle* clip : {&a, &b, &c})
        EXPECT_EQ((*clip)->GetRefCount(), 2);
    // Whatever reference the walk took to the replacement has been given back.
    EXPECT_EQ(r->GetRefCount(), 1);
}

TEST_F(GOClippingGroupTest, FailuresOfEnterAndLeaveGoToTheHandler) {
    struct Case {
        const char* name;
        bool enterThrows;
        bool leaveThrows;
        int handled;
    };
    const Case cases[] = {
        {"enter fails", true, false, 1},
        {"leave fails", false, true, 1},
        {"both fail", true, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ClipHandle a = MakeClip(0, 0, 1, 1);
        const GroupHandle group = MakeGroup({a.Get()});
        WalkVisitor visitor;
        visitor.mEnterThrows = k.enterThrows;
        visitor.mLeaveThrows = k.leaveThrows;
        // No exception may come out here. The visitor counts the failures it was handed: one for
        // each end that throws, so 2 when both do.
        group->Process(visitor);
        EXPECT_EQ(visitor.mHandled, k.handled);
        // A failed entry does not skip the member, and the group is still left afterwards, as the
        // list of calls shows.
        EXPECT_EQ(a->mVisits, 1);
        EXPECT_EQ(visitor.mCalls,
                  (std::vector<std::string>{"EnterClippingGroup", "LeaveClippingGroup"}));
    }
}

// A visit may change the group it walks: removed members are not visited, added ones are.
TEST_F(GOClippingGroupTest, TheWalkFollowsChangesMadeDuringIt) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle b = MakeClip(0, 0, 1, 1);
    const ClipHandle c = MakeClip(0, 0, 1, 1);
    const ClipHandle d = MakeClip(0, 0, 1, 1);
    struct Case {
        const char* name;
        bool removes;
        std::vector<const GOClippingObject*> asked;
        std::vector<const GOClippingObject*> members;
    };
    // When a removes b, c moves from index 2 to 1 and must be visited next and not passed over.
    // When a adds d at the end, the walk has to notice the new length and visit d as the fourth.
    const Case cases[] = {
        {"the next member removed", true, {a.Get(), c.Get()}, {a.Get(), c.Get()}},
        {"a member added at the end",
         false,
         {a.Get(), b.Get(), c.Get(), d.Get()},
         {a.Get(), b.Get(), c.Get(), d.Get()}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const GroupHandle group = MakeGroup({a.Get(), b.Get(), c.Get()});
        GOClippingGroup* walked = group.Get();
        // The group is captured as a plain pointer. A handle stored in a would close a circle,
        // group to a and back to the group, and neither would be freed.
        if (k.removes)
            a->mVisit = [walked, &b] { walked->RemoveMember(b.Get()); };
        else
            a->mVisit = [walked, &d] { walked->AddMember(d.Get(), false); };
        WalkVisitor visitor;
        group->Process(visitor);
        // Clip a lives through all the cases while the group ends with this one, so the action
        // that points to the group is taken away first.
        a->mVisit = nullptr;
        EXPECT_EQ(visitor.mClipStrategy.mAsked, k.asked);
        EXPECT_EQ(MembersOf(*group), k.members);
    }
}

TEST_F(GOClippingGroupTest, MarkedContentChangesGoToTheMembers) {
    struct Case {
        const char* name;
        std::function<void(GOClippingGroup&)> change;
    };
    // Both ways of changing marked content are held to the same result: the members change, the
    // group's own state does not.
    const Case cases[] = {
        {"a new state",
         [](GOClippingGroup& group) { group.SetMarkedContentState(StateOf({"Artifact"})); }},
        {"new levels",
         [](GOClippingGroup& group) {
             // The temporary state lives until the end of this statement, so its levels remain
             // valid for the whole call.
             group.ModifyMarkedContent(StateOf({"Artifact"})->GetLevels());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainContent content;
        const ClipHandle a = MakeClip(0, 0, 1, 1);
        const ClipHandle b = MakeClip(0, 0, 1, 1);
        const GroupHandle nested = MakeGroup({b.Get()});
        const GroupHandle group = MakeGroup({a.Get(), nested.Get()});
        group->SetOwnerContent(&content);
        const GSharedObject<GOMarkedContentState> own = StateOf({"Span"});
        // Naming GOMarkable calls the base version directly. The group's override would pass the
        // state on to the members and leave the group's own state as it was.
        static_cast<GOMarkable&>(*group).GOMarkable::SetMarkedContentState(own);
        content.ClearChanged();

        c.change(*group);
        EXPECT_EQ(TagsOf(a->GetMarkedContent()), (std::vector<std::string>{"Artifact"}));
        EXPECT_EQ(TagsOf(b->GetMarkedContent()), (std::vector<std::string>{"Artifact"}));
        // The tags are equal but the states are two objects, so a later change to the state of one
        // member does not show in the other.
        EXPECT_NE(a->GetMarkedContentState().Get(), b->GetMarkedContentState().Get());
        // Still the same object that was set above, not merely one with equal tags.
        EXPECT_EQ(group->GetMarkedContentState().Get(), own.Get());
        EXPECT_EQ(TagsOf(group->GetMarkedContent()), (std::vector<std::string>{"Span"}));
        EXPECT_TRUE(content.IsChanged());
    }
}

TEST_F(GOClippingGroupTest, NestedGroupsDieWithTheirLastReference) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    // The handles of the inner groups are temporaries. After this statement each inner group is
    // held only by the one around it.
    GroupHandle outer = MakeGroup({MakeGroup({MakeGroup({a.Get()}).Get()}).Get()});
    EXPECT_EQ(gLiveGroups, 3);
    EXPECT_EQ(a->GetRefCount(), 2);
    // Drops the one handle to the outermost group. Each group that dies releases the next, down to
    // a, which loses the innermost group's reference.
    outer = static_cast<GOClippingGroup*>(nullptr);
    EXPECT_EQ(gLiveGroups, 0);
    EXPECT_EQ(a->GetRefCount(), 1);

    // A chain far longer than any stack could unwind one frame per level.
    GroupHandle chain = MakeGroup({a.Get()});
    // Each round wraps the chain so far and moves the handle to the new outer group, which ends in
    // 200001 groups that hang on one handle.
    for (int i = 0; i < 200000; ++i)
        chain = MakeGroup({chain.Get()});
    chain = static_cast<GOClippingGroup*>(nullptr);
    // Must be exactly zero: a release that stopped partway for fear of the depth would leave
    // groups counted.
    EXPECT_EQ(gLiveGroups, 0);
    EXPECT_EQ(a->GetRefCount(), 1);
}

// Nesting no reader makes, and a group that holds itself, end the walks into nested groups
// with an exception instead of exhausting the stack.
TEST_F(GOClippingGroupTest, DamagedNestingEndsWithAnException) {
    const ClipHandle a = MakeClip(0, 0, 1, 1);
    const ClipHandle elsewhere = MakeClip(0, 0, 1, 1);
    GroupHandle deep = MakeGroup({a.Get()});
    // A chain of 1001 groups with a at the bottom: finite, but deeper than the walks are to
    // follow.
    for (int i = 0; i < 1000; ++i)
        deep = MakeGroup({deep.Get()});
    GroupHandle looped = MakeGroup({a.Get()});
    // The group now holds a reference to itself, so its count is 2 and dropping the test's handle
    // alone would not free it.
    looped->AddMember(looped.Get(), false);
    PlainContent content;
    WalkVisitor visitor;
    const GQuad quad({0, 0}, {1, 0}, {1, 1}, {0, 1});

    struct Case {
        const char* name;
        std::function<void(GOClippingGroup&)> walk;
        // Setting the owner stops where the owner is already set, so a loop ends by itself.
        bool loopEnds;
    };
    // The clip asked for is in neither structure, so Contains and RemoveMember cannot finish early
    // by finding it and have to go all the way down.
    const Case cases[] = {
        {"Contains", [&](GOClippingGroup& g) { g.Contains(elsewhere.Get()); }, false},
        {"Contains of a group", [&](GOClippingGroup& g) { g.Contains(MakeGroup({}).Get()); },
         false},
        {"HasClips", [](GOClippingGroup& g) { g.HasClips(); }, false},
        {"ContainsText", [](GOClippingGroup& g) { g.ContainsText(); }, false},
        {"IntersectsQuad", [&](GOClippingGroup& g) { g.IntersectsQuad(quad); }, false},
        {"GetBBox",
         [](GOClippingGroup& g) {
             Box box;
             g.GetBBox(box, 0);
         },
         false},
        {"RemoveMember", [&](GOClippingGroup& g) { g.RemoveMember(elsewhere.Get()); }, false},
        {"SetOwnerContent", [&](GOClippingGroup& g) { g.SetOwnerContent(&content); }, true},
        {"SetMarkedContentState", [](GOClippingGroup& g) { g.SetMarkedContentState({}); }, false},
    };
    for (const Case& c : cases) {
        for (GOClippingGroup* group : {deep.Get(), looped.Get()}) {
            const bool loop = group == looped.Get();
            SCOPED_TRACE(std::string(c.name) + (loop ? " looped" : " deep"));
            // The looped group already has the new owner when the walk comes back to it, so it
            // ends there. In the deep chain every level still lacks that owner, so this case is
            // expected to throw.
            if (loop && c.loopEnds) {
                c.walk(*group);
                continue;
            }
            // Caught by hand and not with EXPECT_THROW, because the error id is checked as well
            // and a walk that returns has to be reported.
            try {
                c.walk(*group);
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), GAException::kGeneral);
            }
        }
    }
    // Empty groups contain nothing to loop through, and the loop can be undone.
    EXPECT_TRUE(looped->Contains(looped.Get()));
    // Has to happen before the test ends: with its reference to itself the group would outlive the
    // handle, keep a alive too, and fail both checks in TearDown.
    EXPECT_TRUE(looped->RemoveMember(looped.Get()));
    // Only the test's handle is left, so the group can die with it.
    EXPECT_EQ(looped->GetRefCount(), 1);
}

} // namespace

} // namespace goclippinggrouptest
