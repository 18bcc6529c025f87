// The graphics-state bundle: sharing with the default state, copy-on-write of each part,
// render modes, dashes, accumulated clips, clones and the transparency entries it forwards.

#include "model/elements/GOGraphicsState.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOTintValue.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GOPaintedStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gographicsstatetest {

namespace {

// A concrete clipping object with no shape of its own. The tests use it for its address and its
// reference count, so they can tell who holds it and whether it was copied.
class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    Clip() = default;
    Clip(const Clip& other) : GOPaintedStandIn<GOClippingObject>(other) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<Clip>(*this);
    }
    void Process(GOVisitor&) override {}
};

// A group that carries the text-clipping-group kind.
class TextKindGroup : public GOClippingGroup {
public:
    const GOObjectKindSet& GetKindSet() const override {
        // Returned by reference, so the set has to outlive the call. It is built once, from the
        // group's own kinds plus kind 49, and that extra kind is all that sets this class apart
        // from a plain group.
        static const GOObjectKindSet kinds = GOClippingGroup::GetKindSet() | GOObjectKindSet(49);
        return kinds;
    }
};

// Reference counts of a state's five shared parts. The field order matters, because the tests fill
// it with bare lists such as {2, 2, 1, 2, 2}, where the third number is the line part. The clip is
// left out, since a state may have none.
struct Counts {
    int32_t color, text, line, transparency, matrix;
    bool operator==(const Counts& o) const {
        return color == o.color && text == o.text && line == o.line &&
               transparency == o.transparency && matrix == o.matrix;
    }
};

// Reads each part without a null test, so it suits only a state that has all five.
Counts CountsOf(const GOGraphicsState& s) {
    return {s.GetColorState()->GetRefCount(), s.GetTextState()->GetRefCount(),
            s.GetLineState()->GetRefCount(), s.GetTransparencyState()->GetRefCount(),
            s.GetMatrixState()->GetRefCount()};
}

class GOGraphicsStateTest : public GOFactoryFixture {
protected:
    void SetUp() override {
        GOFactoryFixture::SetUp();
        // Created once the base fixture is up and released before it goes down, because a state's
        // initial fill colour refers to the factory's device gray space. Each test thus starts
        // with a default whose parts nobody else holds.
        GOGraphicsState::CreateDefault();
    }
    void TearDown() override {
        GOGraphicsState::ReleaseDefault();
        GOFactoryFixture::TearDown();
    }
};

TEST_F(GOGraphicsStateTest, ANewStateSharesTheDefaultsParts) {
    GOGraphicsState* def = GOGraphicsState::Default();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(CountsOf(*def), (Counts{1, 1, 1, 1, 1}));
    {
        GOGraphicsState state;
        EXPECT_EQ(state.GetColorState(), def->GetColorState());
        EXPECT_EQ(state.GetTextState(), def->GetTextState());
        EXPECT_EQ(state.GetLineState(), def->GetLineState());
        EXPECT_EQ(state.GetTransparencyState(), def->GetTransparencyState());
        EXPECT_EQ(state.GetMatrixState(), def->GetMatrixState());
        EXPECT_EQ(state.GetClipState(), nullptr);
        EXPECT_FALSE(state.GetTextClip());
        // The new state adds one hold to each part, taking every count from 1 to 2.
        EXPECT_EQ(CountsOf(*def), (Counts{2, 2, 2, 2, 2}));
        // The line part is held twice here, so the write first gives the state a copy of its own.
        // The default's line count falls from 2 to 1, and its width stays 1.0.
        state.SetLineWidth(3.0);
        EXPECT_NE(state.GetLineState(), def->GetLineState());
        EXPECT_EQ(state.GetLineWidth(), 3.0);
        EXPECT_EQ(def->GetLineWidth(), 1.0);
        EXPECT_EQ(CountsOf(*def), (Counts{2, 2, 1, 2, 2}));
        EXPECT_EQ(state.GetLineState()->GetRefCount(), 1);
    }
    // Destroying the state returns the four holds it still shared. The line count was already back
    // at 1, so a second release there would show up as a wrong number.
    EXPECT_EQ(CountsOf(*def), (Counts{1, 1, 1, 1, 1}));
}

TEST_F(GOGraphicsStateTest, WithoutADefaultAStateGetsFreshPartsWithTheSameValues) {
    // With no default to share from, the constructor has to build every part itself, which is why
    // all the counts below are 1.
    GOGraphicsState::ReleaseDefault();
    EXPECT_EQ(GOGraphicsState::Default(), nullptr);
    GOGraphicsState state;
    EXPECT_EQ(CountsOf(state), (Counts{1, 1, 1, 1, 1}));
    EXPECT_EQ(state.GetLineWidth(), 1.0);
    EXPECT_EQ(state.GetMiterLimit(), 10.0);
    EXPECT_EQ(state.GetHorizontalScaling(), 1.0);
    EXPECT_EQ(state.GetCharSpacing(), 0.0);
    EXPECT_EQ(state.GetWordSpacing(), 0.0);
    EXPECT_EQ(state.GetLeading(), 0.0);
    EXPECT_EQ(state.GetFontSize(), 0.0);
    EXPECT_EQ(state.GetTextRise(), 0.0);
    EXPECT_EQ(state.GetTextFont(), nullptr);
    EXPECT_EQ(state.GetTextRenderMode(), 0);
    EXPECT_EQ(state.GetFillAlpha(), 1.0);
    EXPECT_EQ(state.GetBlackPointCompensation(), 1);
    EXPECT_EQ(state.GetFillColor().GetColorSpace(), Factory().GetDeviceGraySpace());
    EXPECT_TRUE(state.GetMatrix().IsNearlyEqual(GMatrix()));
    // The soft mask state is null only because there is no default. When one exists, a new state
    // reports the default itself here.
    EXPECT_EQ(state.GetSoftMaskState(), nullptr);
    // Puts the default back so that TearDown has one to release, as after the other tests.
    GOGraphicsState::CreateDefault();
}

TEST_F(GOGraphicsStateTest, CopiesAndAssignmentShareEveryMember) {
    GOGraphicsState state;
    // The state takes over the reference that comes with new: the count is 1 once the clip is
    // added, so the test must not delete it.
    Clip* clip = new Clip;
    state.AddClip(clip);
    state.SetTextRenderMode(5);
    // Taken after the writes above, because the render mode may already have split a part from the
    // default. The later checks are relative to these numbers and don't depend on which parts are
    // shared.
    const Counts before = CountsOf(state);
    {
        GOGraphicsState copy(state);
        EXPECT_EQ(copy.GetClipState(), clip);
        EXPECT_TRUE(copy.GetTextClip());
        EXPECT_EQ(clip->GetRefCount(), 2);
        EXPECT_EQ(CountsOf(state), (Counts{before.color + 1, before.text + 1, before.line + 1,
                                           before.transparency + 1, before.matrix + 1}));
        // Self-assignment must neither add a hold nor drop one. Releasing the old members before
        // taking the new ones could destroy a part that is still needed.
        copy.Assign(copy);
        EXPECT_EQ(clip->GetRefCount(), 2);
        EXPECT_EQ(CountsOf(state), CountsOf(copy));
        GOGraphicsState other;
        other.Assign(state);
        // The three holders are state, copy and other. Both of the latter end with the block,
        // which brings the count back to 1.
        EXPECT_EQ(clip->GetRefCount(), 3);
        EXPECT_EQ(other.GetLineState(), state.GetLineState());
        EXPECT_EQ(other.GetTextRenderMode(), 5);
    }
    EXPECT_EQ(clip->GetRefCount(), 1);
    EXPECT_EQ(CountsOf(state), before);
}

TEST_F(GOGraphicsStateTest, EveryWriterCopiesOnlyItsSharedPart) {
    // One row per part: a write, the part it should touch, and a test that the new value is
    // visible. The part comes back as an untyped pointer so that one loop can compare parts of
    // different classes.
    struct Case {
        const char* name;
        std::function<void(GOGraphicsState&)> write;
        std::function<const void*(const GOGraphicsState&)> part;
        std::function<bool(const GOGraphicsState&)> changed;
    };
    const std::vector<Case> cases = {
        {"fill colour value", [](GOGraphicsState& s) { s.SetFillColorValue(GOTintValue(0.5)); },
         [](const GOGraphicsState& s) { return s.GetColorState(); },
         [](const GOGraphicsState& s) {
             GTable<double> c;
             s.GetFillColor().GetValue()->GetComponents(c);
             return c.GetCount() == 1 && c[0] == 0.5;
         }},
        {"word spacing", [](GOGraphicsState& s) { s.SetWordSpacing(2); },
         [](const GOGraphicsState& s) { return s.GetTextState(); },
         [](const GOGraphicsState& s) { return s.GetWordSpacing() == 2; }},
        {"miter limit", [](GOGraphicsState& s) { s.SetMiterLimit(4); },
         [](const GOGraphicsState& s) { return s.GetLineState(); },
         [](const GOGraphicsState& s) { return s.GetMiterLimit() == 4; }},
        {"fill alpha", [](GOGraphicsState& s) { s.SetFillAlpha(0.5); },
         [](const GOGraphicsState& s) { return s.GetTransparencyState(); },
         [](const GOGraphicsState& s) { return s.GetFillAlpha() == 0.5; }},
        {"matrix", [](GOGraphicsState& s) { s.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0)); },
         [](const GOGraphicsState& s) { return s.GetMatrixState(); },
         [](const GOGraphicsState& s) { return s.GetMatrix().mA == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState first;
        // Each part is now held by the default, first and second, so a write through second must
        // leave two other readers untouched.
        GOGraphicsState second(first);
        const void* shared = c.part(first);
        c.write(second);
        EXPECT_NE(c.part(second), shared);
        EXPECT_EQ(c.part(first), shared);
        EXPECT_TRUE(c.changed(second));
        EXPECT_FALSE(c.changed(first));
        EXPECT_FALSE(c.changed(*GOGraphicsState::Default()));
        // Held once now: written in place.
        const void* own = c.part(second);
        c.write(second);
        EXPECT_EQ(c.part(second), own);
        // The other parts stay shared.
        int32_t sharedParts = 0;
        for (const void* p : {static_cast<const void*>(first.GetColorState()),
                              static_cast<const void*>(first.GetTextState()),
                              static_cast<const void*>(first.GetLineState()),
                              static_cast<const void*>(first.GetTransparencyState()),
                              static_cast<const void*>(first.GetMatrixState())}) {
            // Adds 1 when this part of first is also one of second's parts. Only the written part
            // differs, so the sum is 5 - 1 = 4.
            sharedParts += (p == second.GetColorState() || p == second.GetTextState() ||
                            p == second.GetLineState() || p == second.GetTransparencyState() ||
                            p == second.GetMatrixState());
        }
        EXPECT_EQ(sharedParts, 4);
    }
}

// Modes 0 to 3 choose fill and stroke, and 4 to 7 repeat them with clipping added. The fill and
// stroke flags live in the line part, while the clip flag belongs to the state itself.
TEST_F(GOGraphicsStateTest, TextRenderModes) {
    struct Case {
        int32_t mode;
        bool fill, stroke, clip;
        int32_t read;
    };
    const std::vector<Case> cases = {
        {0, true, false, false, 0},  {1, false, true, false, 1}, {2, true, true, false, 2},
        {3, false, false, false, 3}, {4, true, false, true, 4},  {5, false, true, true, 5},
        {6, true, true, true, 6},    {7, false, false, true, 7}, {9, true, true, true, 6},
        {-1, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GOGraphicsState state;
        // Gives the out-of-range rows a known start, with fill and stroke both on. Mode 9 leaves
        // those two alone but turns clipping on, so it reads back as 6; mode -1 leaves them alone
        // with clipping off, so it reads back as 2.
        state.SetTextRenderMode(2);
        state.SetTextRenderMode(c.mode);
        EXPECT_EQ(state.GetLineState()->IsTextFilled(), c.fill);
        EXPECT_EQ(state.GetLineState()->IsTextStroked(), c.stroke);
        EXPECT_EQ(state.GetTextClip(), c.clip);
        EXPECT_EQ(state.GetTextRenderMode(), c.read);
    }
    EXPECT_EQ(GOGraphicsState::Default()->GetTextRenderMode(), 0);
}

TEST_F(GOGraphicsStateTest, OutOfRangeFillModesChangeNothing) {
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    state.SetTextFill(0);
    // Both fill settings are packed in these flags, so one comparison shows that the value 3 is
    // ignored by both setters. The last call shows that 2 is still accepted.
    const uint8_t flags = state.GetLineState()->GetPaintFlags();
    state.SetFillMode(3);
    state.SetTextFill(3);
    EXPECT_EQ(state.GetLineState()->GetPaintFlags(), flags);
    EXPECT_TRUE(state.IsFilled());
    state.SetTextFill(2);
    EXPECT_TRUE(state.GetLineState()->IsTextFilled());
}

TEST_F(GOGraphicsStateTest, Dashes) {
    GOGraphicsState state;
    EXPECT_EQ(state.GetDashArray().GetCount(), 0);
    GTable<double> dashes;
    dashes.Append(3);
    dashes.Append(1);
    state.SetDashPattern(dashes, 2);
    EXPECT_EQ(state.GetDashArray().GetCount(), 2);
    EXPECT_EQ(state.GetDashArray()[0], 3);
    EXPECT_EQ(GOGraphicsState::Default()->GetDashArray().GetCount(), 0);
    // An empty pattern leaves the line part with no dash table at all, yet the state's getter
    // still returns an empty one, so callers need no null test. The phase is stored even without
    // dashes.
    state.SetDashPattern(GTable<double>(), 3);
    EXPECT_EQ(state.GetDashArray().GetCount(), 0);
    EXPECT_EQ(state.GetLineState()->GetDashArray(), nullptr);
    EXPECT_EQ(state.GetDashPhase(), 3);
}

TEST_F(GOGraphicsStateTest, ClipsAccumulateInOneGroupOfTheStatesOwn) {
    GOGraphicsState state;
    Clip* a = new Clip;
    Clip* b = new Clip;
    Clip* c = new Clip;
    state.AddClip(a);
    EXPECT_EQ(state.GetClipState(), a);
    // A single clip is stored directly, with no group around it. When the second arrives, the new
    // group takes over this hold, so the count of a stays at 1.
    EXPECT_EQ(a->GetRefCount(), 1);
    state.AddClip(b);
    auto* group = dynamic_cast<GOClippingGroup*>(state.GetClipState());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetMember(0), a);
    EXPECT_EQ(group->GetMember(1), b);
    EXPECT_EQ(a->GetRefCount(), 1);
    // This copy makes the group shared, so the next clip can't be appended in place without also
    // changing what the copy sees.
    GOGraphicsState before(state);
    EXPECT_EQ(group->GetRefCount(), 2);
    state.AddClip(c);
    auto* own = dynamic_cast<GOClippingGroup*>(state.GetClipState());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, group);
    EXPECT_EQ(own->GetMemberCount(), 3);
    EXPECT_EQ(own->GetMember(2), c);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetRefCount(), 1);
    EXPECT_EQ(own->GetRefCount(), 1);
    // Both groups now hold a and b, the old one through the copy and the new one through state.
    // Only the new group holds c.
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(b->GetRefCount(), 2);
    EXPECT_EQ(c->GetRefCount(), 1);
    Clip* d = new Clip;
    state.AddClip(d);
    // The state is the only holder of its group again, so d is appended to it and no further group
    // is made.
    EXPECT_EQ(state.GetClipState(), own);
    EXPECT_EQ(own->GetMemberCount(), 4);
}

TEST_F(GOGraphicsStateTest, ATextClippingGroupIsWrappedNotJoined) {
    GOGraphicsState state;
    // It is a clipping group by class, so without a check of its kind the next clip would be
    // appended to it. Its member count of 0 at the end proves that a new outer group was made
    // instead.
    TextKindGroup* text = new TextKindGroup;
    state.AddClip(text);
    Clip* clip = new Clip;
    state.AddClip(clip);
    auto* group = dynamic_cast<GOClippingGroup*>(state.GetClipState());
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group, text);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetMember(0), text);
    EXPECT_EQ(text->GetMemberCount(), 0);
}

TEST_F(GOGraphicsStateTest, CloneCopiesColourTextAndTransparencyAndSharesTheRest) {
    GOGraphicsState state;
    Clip* clip = new Clip;
    state.AddClip(clip);
    state.SetTextRenderMode(7);
    GOCloneStrategyShallow strategy;
    const GOGraphicsState copy = state.Clone(strategy);
    EXPECT_NE(copy.GetColorState(), state.GetColorState());
    EXPECT_NE(copy.GetTextState(), state.GetTextState());
    EXPECT_NE(copy.GetTransparencyState(), state.GetTransparencyState());
    EXPECT_EQ(copy.GetLineState(), state.GetLineState());
    EXPECT_EQ(copy.GetMatrixState(), state.GetMatrixState());
    // The clip is passed on by pointer. Its own Clone would have made a new object with another
    // address.
    EXPECT_EQ(copy.GetClipState(), clip);
    EXPECT_TRUE(copy.GetTextClip());
    EXPECT_EQ(copy.GetColorState()->GetRefCount(), 1);
}

TEST_F(GOGraphicsStateTest, TransparencyEntriesThroughTheState) {
    GOGraphicsState state;
    // A state whose soft mask was never set answers with the default state, not with null.
    EXPECT_EQ(state.GetSoftMaskState(), GOGraphicsState::Default());
    state.SetSoftMask(nullptr);
    EXPECT_TRUE(state.GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
    // The name Default is read back as no halftone.
    state.SetHalftone(Name("Default"));
    EXPECT_EQ(state.GetHalftone(), nullptr);
    state.SetBlackPointCompensation(2);
    EXPECT_EQ(state.GetBlackPointCompensation(), 2);
    // The value 5 is ignored and the earlier 2 stays, while 0 is accepted as a real setting and
    // not taken for unset.
    state.SetBlackPointCompensation(5);
    EXPECT_EQ(state.GetBlackPointCompensation(), 2);
    state.SetBlackPointCompensation(0);
    EXPECT_EQ(state.GetBlackPointCompensation(), 0);
    GTable<GBuffer> none;
    // An empty list of blend modes reads back as the single entry Normal, so a reader always finds
    // one here.
    state.SetBlendModes(none);
    GTable<GBuffer> modes;
    state.GetBlendModes(modes);
    ASSERT_EQ(modes.GetCount(), 1);
    EXPECT_EQ(modes[0], GBuffer("Normal"));
    EXPECT_TRUE(state.IsHalftoneOriginUnset());
    // The writes above went to the state's own transparency part, so the default still has its
    // initial 1.
    EXPECT_EQ(GOGraphicsState::Default()->GetBlackPointCompensation(), 1);
}

} // namespace

} // namespace gographicsstatetest
