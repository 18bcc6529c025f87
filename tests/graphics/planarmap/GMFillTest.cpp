/*
 * Stacks elements, groups and masks in a TObjectData, covers faces with chosen path windings, and
 * checks which objects the resulting fills show. In most tests the data runs from paths through a
 * TWindingList to ComputeFill, which takes the fill from a factory's pool; two tests call
 * TFill::Build on hand-written ancestries instead and release the fills themselves. Objects are
 * set up first, then PrepareForSweep runs, and then fills are made. The later tests build the same
 * faces under different static switches and expect equal results, so each has to leave those
 * switches on for the tests that follow.
 */
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMWindings.h"

#include "graphics/geometry/ADTSmallAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;

namespace {

// Holds what every test needs to turn paths into fills. Chains is declared before Objects, whose
// paths are made with its address, so it is destroyed after them. gtest constructs a new fixture
// for each test, so pooled fills do not carry over from one to the next, while the static switches
// of the fill classes do.
class FillTest : public ::testing::Test {
protected:
    TChainData Chains;
    TObjectData Objects;
    TOpaqueElementAttribute Opaque;
    TTransparentElementAttribute Transparent;
    // Serves the winding lists of all tests in this fixture, including those that fill a factory
    // of their own. It is declared before Factory and outlives the lists, which are locals of the
    // test bodies and helpers.
    TRecordPool Cells{sizeof(TWindingCell), 64};
    TMultiFillPoolFactory Factory;

    // Gives each path rule 11, under which a winding of 1 covers. A test that needs another rule
    // overwrites FillRule before PrepareForSweep.
    TPath* NewPath() {
        TPath* p = Objects.NewPath(&Chains);
        p->FillRule = 11;
        return p;
    }
    // Without a group the element goes to the root. The order of calls is the stacking order: an
    // element added later lies above those added earlier, and the expected lists in the tests rest
    // on that.
    TElement* Add(const TElementAttribute& attr, TGroup* group = nullptr) {
        return (group ? group : Objects.Root())->AddElement(NewPath(), &attr);
    }
    // A face covered (winding 1) by the given paths.
    TFill* FillOver(std::initializer_list<const TPath*> covering) {
        // The list lives just for this call, while the returned fill stays with Factory. Callers
        // may therefore compare pointers from several calls to see whether two faces got the same
        // pooled fill.
        TWindingList list(&Cells);
        for (const TPath* p : covering)
            list.AddPath(p, 1);
        TFill* fill = list.ComputeFill(Factory);
        list.Clear();
        return fill;
    }
    // Reduces a fill to its objects in the order of Elements, topmost first, so that a test can
    // compare it with a plain list of pointers. Parents and soft masks are lost here and need
    // checks of their own.
    static std::vector<const TObject*> Visible(const TFill* fill) {
        std::vector<const TObject*> out;
        for (const TFill::TElement* e : fill->Elements)
            out.push_back(e->Object);
        return out;
    }
};

} // namespace

// Each case goes from the covering paths, given from bottom to top, to the visible objects, given
// from top to bottom. With bottom, opaque and top covering, the result is top, then opaque; the
// opaque element ends the list, so bottom is missing and the fill is complete. Transparent
// elements alone leave it incomplete, as does an empty face.
TEST_F(FillTest, OpacityDecidesWhatShowsBeneath) {
    TElement* bottom = Add(Transparent);
    TElement* middle = Add(Transparent);
    TElement* opaque = Add(Opaque);
    TElement* top = Add(Transparent);
    // Comes after the last object is added and before the first fill is computed, as in the other
    // tests.
    Objects.PrepareForSweep();
    struct Case {
        const char* name;
        std::vector<const TPath*> covering;
        std::vector<const TObject*> visible;
        bool complete;
    } cases[] = {
        {"nothing covers", {}, {}, false},
        {"two transparent, upper first", {bottom->Path, middle->Path}, {middle, bottom}, false},
        {"opaque hides those below", {bottom->Path, opaque->Path}, {opaque}, true},
        {"transparent above opaque", {bottom->Path, opaque->Path, top->Path}, {top, opaque}, true},
        {"only the opaque one", {opaque->Path}, {opaque}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindingList list(&Cells);
        for (const TPath* p : c.covering)
            list.AddPath(p, 1);
        TFill* fill = list.ComputeFill(Factory);
        // Cleared before the checks, so they also show that the fill does not depend on the list
        // it was computed from.
        list.Clear();
        EXPECT_EQ(Visible(fill), c.visible);
        EXPECT_EQ(fill->Complete != 0, c.complete);
        for (const TFill::TElement* e : fill->Elements)
            EXPECT_EQ(e->Parent, fill->Root) << "a plain root keeps the elements flat";
    }
}

// Follows one list through two states. At first evenOdd has winding 2, which rule 10 does not
// cover, and outside has winding 0, which rule 101 does cover, so outside shows alone. Adding -1
// to evenOdd makes 2 - 1 = 1, which covers, and adding 1 to outside takes it out of its rule, so
// evenOdd shows alone.
TEST_F(FillTest, WindingsOutsideTheRuleDoNotCover) {
    TElement* evenOdd = Add(Opaque);
    evenOdd->Path->FillRule = 10;
    TElement* outside = Add(Transparent);
    outside->Path->FillRule = 101;
    Objects.PrepareForSweep();
    TWindingList list(&Cells);
    // Needed for paths that cover at winding 0: outside has not been added to the list when the
    // first fill is computed, yet it must show.
    list.InitOuter(&Cells, Objects);
    list.AddPath(evenOdd->Path, 2);
    EXPECT_EQ(Visible(list.ComputeFill(Factory)), (std::vector<const TObject*>{outside}));
    list.AddPath(evenOdd->Path, -1);
    list.AddPath(outside->Path, 1);
    // Since outside lies above evenOdd and is transparent, it would come first in this list if it
    // still covered. Its absence proves that winding 1 took it out.
    EXPECT_EQ(Visible(list.ComputeFill(Factory)), (std::vector<const TObject*>{evenOdd}));
    list.Clear();
}

// The masked element is opaque and lies above below, so one look at the result tells whether it
// took part: if it did, it hides below and completes the fill; if not, below shows and the fill
// stays incomplete.
TEST_F(FillTest, ElementShowsOnlyWhereAllItsHardMasksCover) {
    TElement* below = Add(Transparent);
    TElement* masked = Add(Opaque);
    // The mask paths belong to no element of their own. They count toward masked and add nothing
    // visible, as the case of masks without the element shows.
    TPath* m1 = NewPath();
    TPath* m2 = NewPath();
    masked->AddHardMask(m1);
    masked->AddHardMask(m2);
    Objects.PrepareForSweep();
    struct Case {
        const char* name;
        std::vector<const TPath*> covering;
        std::vector<const TObject*> visible;
        bool complete;
    } cases[] = {
        {"both masks cover", {below->Path, masked->Path, m1, m2}, {masked}, true},
        {"first mask only", {below->Path, masked->Path, m1}, {below}, false},
        {"second mask only", {below->Path, masked->Path, m2}, {below}, false},
        {"no mask", {below->Path, masked->Path}, {below}, false},
        {"masks without the element", {below->Path, m1, m2}, {below}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindingList list(&Cells);
        for (const TPath* p : c.covering)
            list.AddPath(p, 1);
        TFill* fill = list.ComputeFill(Factory);
        list.Clear();
        EXPECT_EQ(Visible(fill), c.visible);
        EXPECT_EQ(fill->Complete != 0, c.complete);
    }
}

// The faces made here reduce to four fills: the empty one, a with b, b alone standing for a alone
// too, and c alone. The last face is covered by c and a, but c is opaque and above a, so a does
// not show.
TEST_F(FillTest, PoolSharesEqualFillsAndNumbersThemWithoutGaps) {
    TElement* a = Add(Transparent);
    TElement* b = Add(Transparent);
    TElement* c = Add(Opaque);
    Objects.PrepareForSweep();
    TFill* empty1 = FillOver({});
    TFill* ab = FillOver({a->Path, b->Path});
    TFill* empty2 = FillOver({});
    EXPECT_EQ(empty1, empty2);
    // Taken after the face of a and b was made, so that the same two paths in the other order must
    // find that fill and leave the pool's size as it was.
    size_t before = Factory.Fills().size();
    EXPECT_EQ(FillOver({b->Path, a->Path}), ab);
    EXPECT_EQ(Factory.Fills().size(), before);

    // a and b share one attribute: alone, each looks like the other; the pool keeps b's tree.
    TFill* onlyA = FillOver({a->Path});
    // This call can change what an earlier pointer shows: onlyA was made from a, but once the
    // equal fill for b arrives, the shared fill lists b. Code that holds a pooled fill must not
    // expect its objects to stay those of the face that first made it.
    TFill* onlyB = FillOver({b->Path});
    EXPECT_EQ(onlyA, onlyB);
    EXPECT_EQ(Visible(onlyA), (std::vector<const TObject*>{b}));
    FillOver({c->Path, a->Path});

    // Taking the pool also numbers it: each Index equals the position in Fills(), and neighbours
    // are in strictly ascending order by CompareObjects, so no two compare equal. The factory is
    // left with no fills, while the shared pointer keeps these alive for the checks.
    std::shared_ptr<const TFillPool> pool = Factory.TakePool();
    const std::vector<TFill*>& fills = pool->Fills();
    ASSERT_EQ(fills.size(), 4u);
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i]->Index, static_cast<int32_t>(i));
        if (i > 0) {
            EXPECT_LT(fills[i - 1]->CompareObjects(*fills[i]), 0);
        }
    }
    EXPECT_EQ(Factory.Fills().size(), 0u);
}

// Indexes must depend on the set of fills and not on which face was computed first. The same faces
// are therefore made forwards and backwards, each time in a new factory.
TEST_F(FillTest, NumberingIsTheSameWhateverTheOrderOfMaking) {
    std::vector<TElement*> elements;
    for (int i = 0; i < 5; ++i)
        elements.push_back(i % 2 ? Add(Transparent) : Add(Opaque));
    Objects.PrepareForSweep();
    std::vector<std::vector<const TPath*>> faces = {
        {},
        {elements[0]->Path},
        {elements[1]->Path, elements[2]->Path},
        {elements[3]->Path, elements[4]->Path, elements[1]->Path},
        {elements[4]->Path}};
    auto indexes = [&](bool reversed) {
        TMultiFillPoolFactory factory;
        std::vector<TFill*> made(faces.size());
        for (size_t k = 0; k < faces.size(); ++k) {
            // Reversed, k = 0 takes face 4 and k = 4 takes face 0. The result is still stored
            // under the face's own position, so both runs return indexes in the same face order
            // and can be compared directly.
            size_t i = reversed ? faces.size() - 1 - k : k;
            TWindingList list(&Cells);
            for (const TPath* p : faces[i])
                list.AddPath(p, 1);
            made[i] = list.ComputeFill(factory);
            list.Clear();
        }
        factory.NumberFills();
        // The indexes are copied out because the fills belong to the local factory and are gone
        // once the lambda returns.
        std::vector<int32_t> out;
        for (TFill* f : made)
            out.push_back(f->Index);
        return out;
    };
    std::vector<int32_t> forward = indexes(false);
    EXPECT_EQ(forward, indexes(true));
    // Faces can share a fill: the last two both show elements[4], which is opaque and on top.
    // Repeated indexes are therefore removed first; what remains must be 0, 1, 2 and so on, which
    // rules out gaps.
    std::vector<int32_t> sorted = forward;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], static_cast<int32_t>(i));
}

TEST_F(FillTest, SoftMasksAndGroupsInTheComponentTree) {
    // Element with three soft masks added M1, M2, M3 (list head M3 ... tail M1); only M2 has
    // content over the region.
    TElement* e = Add(Transparent);
    TSoftMask* m1 = Objects.AddSoftMask(e, 1, 0);
    TSoftMask* m2 = Objects.AddSoftMask(e, 2, 0);
    TSoftMask* m3 = Objects.AddSoftMask(e, 3, 0);
    TElement* content = m2->Content.AddElement(NewPath(), &Transparent);
    TGroup* g = Objects.Root()->AddGroup(&Opaque);
    TSoftMask* gm = Objects.AddSoftMask(g, 9, 0);
    TElement* gmContent = gm->Content.AddElement(NewPath(), &Transparent);
    Objects.PrepareForSweep();

    ADT::TSmallAllocator allocator(1024);
    // An ancestry runs from the element outwards. This one says that content lies in mask m2,
    // which belongs to e, so building it creates e's component and its masks even before the plain
    // chain of e is reached.
    TAncestry viaMask = {content, m2, e};
    TAncestry plain = {e};
    TFill fill;
    fill.Build(allocator, {&viaMask, &plain}, false);
    ASSERT_EQ(fill.Elements.size(), 2u);
    EXPECT_EQ(fill.Elements[0]->Object, content) << "mask content comes first";
    EXPECT_EQ(fill.Elements[1]->Object, e);
    const TFill::TElement* ec = fill.Elements[1];
    ASSERT_NE(ec->SoftMasks, nullptr);
    ASSERT_EQ(ec->SoftMasks->Count, 3);
    const TFill::TCell* cell = ec->SoftMasks->First;
    // The component's list runs in the order in which the masks were added, the reverse of the
    // input list. All three masks are present, and m2 alone has a child, because it is the one an
    // ancestry passes through.
    const TObject* expectedMasks[] = {m1, m2, m3};
    int32_t expectedChildren[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i, cell = cell->Next) {
        auto* sm = static_cast<const TFill::TSoftMask*>(cell->Component);
        EXPECT_EQ(sm->Object, expectedMasks[i]) << i;
        EXPECT_EQ(sm->Children.Count, expectedChildren[i]) << i;
        EXPECT_EQ(sm->Parent, ec);
    }
    // The root's one child is e. The component of content hangs under the soft mask, although
    // Elements lists it beside e.
    EXPECT_EQ(fill.Root->Children.Count, 1);

    // A mask whose flags make it irrelevant where its content is absent is left out.
    m1->MaskFlags = 2 | (2 << 2);
    TFill fewer;
    fewer.Build(allocator, {&viaMask, &plain}, false);
    // The count drops from three to two: m1 is left out, m2 stays because it has content, and m3
    // stays without content because its flags were not changed.
    EXPECT_EQ(fewer.Elements[1]->SoftMasks->Count, 2);

    // A group whose chains all run into its masks yields nothing, and the elements its mask
    // added go with it.
    TAncestry intoGroupMask = {gmContent, gm, g};
    TFill none;
    none.Build(allocator, {&intoGroupMask}, false);
    EXPECT_EQ(none.Root->Children.Count, 0);
    EXPECT_TRUE(none.Elements.empty());

    // A fill built from no ancestries at all is the measure for the previous one: discarding the
    // group must leave a tree that compares equal to one that never had it.
    TFill bare;
    bare.Build(allocator, {}, false);
    EXPECT_EQ(bare.Compare(none), 0);
    EXPECT_NE(bare.Compare(fill), 0);
    EXPECT_EQ(fill.Compare(fewer), 0) << "only the elements' branches are compared";

    // These fills were built directly and not by a factory, so the test has to release them while
    // the allocator still exists. Zero bytes in use afterwards shows that the parts dropped from
    // none were given back too.
    for (TFill* f : {&fill, &fewer, &none, &bare})
        f->Release(allocator);
    EXPECT_EQ(allocator.InUseBytes(), 0u);
}

// Components find their sizes and their children's lists by virtual calls, or by dynamic casts
// with TFill::SetKindsByVirtualCalls(false): elements, groups and soft masks with children and
// without must make the same trees and take the same bytes, every one given back on release.
TEST_F(FillTest, ComponentKindsByVirtualCallsBuildTheSameTrees) {
    TElement* e = Add(Transparent);
    TSoftMask* m1 = Objects.AddSoftMask(e, 1, 0);
    TSoftMask* m2 = Objects.AddSoftMask(e, 2, 0);
    TElement* content = m2->Content.AddElement(NewPath(), &Transparent);
    TGroup* g = Objects.Root()->AddGroup(&Opaque);
    TElement* inGroup = Add(Transparent, g);
    TGroup* inner = g->AddGroup(&Transparent);
    TElement* deep = Add(Opaque, inner);
    TSoftMask* gm = Objects.AddSoftMask(g, 9, 0);
    TElement* gmContent = gm->Content.AddElement(NewPath(), &Transparent);
    Objects.PrepareForSweep();
    (void)m1;
    // The chains cover content inside a soft mask, a bare element, an element in one group and in
    // two nested groups, and content in a group's mask, which on its own yields an empty tree. The
    // cases combine them so that components both with and without children occur.
    const TAncestry viaMask = {content, m2, e}, plain = {e}, grouped = {inGroup, g},
                    nested = {deep, inner, g}, intoGroupMask = {gmContent, gm, g};
    const std::vector<std::vector<const TAncestry*>> cases = {
        {&viaMask, &plain},
        {&plain, &grouped, &nested},
        {&intoGroupMask},
        {&viaMask, &plain, &nested, &intoGroupMask},
        {}};
    // The tree as a string: each component's object, its children and its soft masks.
    const auto dump = [](const TFill& fill) {
        // Object addresses serve as names, which works because both builds use the same input
        // objects. The walk uses dynamic casts whichever way the switch is set, so a difference
        // between two strings comes from the trees and not from the way they are read.
        std::string out;
        // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
        // The null check is for components without soft masks, whose list pointer is null.
        const auto list = [&](const auto& self, const TFill::TComponentList* l) -> void {
            if (!l)
                return;
            out += "[";
            for (const TFill::TCell* cell = l->First; cell; cell = cell->Next) {
                const TFill::TComponent* c = cell->Component;
                out += std::to_string(reinterpret_cast<uintptr_t>(c->Object)) + " ";
                if (auto* gc = dynamic_cast<const TFill::TGroup*>(c))
                    self(self, &gc->Children);
                if (auto* sm = dynamic_cast<const TFill::TSoftMask*>(c))
                    self(self, &sm->Children);
                if (auto* graphics = dynamic_cast<const TFill::TGraphicsComponent*>(c))
                    self(self, graphics->SoftMasks);
            }
            out += "]";
        };
        list(list, &fill.Root->Children);
        out += " elements " + std::to_string(fill.Elements.size());
        return out;
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Slot 1 holds the result with virtual calls and slot 0 the one with dynamic casts, since
        // the bool is used as the index.
        std::string trees[2];
        size_t bytes[2] = {0, 0};
        for (const bool virtualCalls : {true, false}) {
            TFill::SetKindsByVirtualCalls(virtualCalls);
            // A new allocator for each build makes InUseBytes count this one fill. It must be read
            // before Release, which brings it down to zero.
            ADT::TSmallAllocator allocator(1024);
            TFill fill;
            fill.Build(allocator, cases[i], false);
            trees[virtualCalls] = dump(fill);
            bytes[virtualCalls] = allocator.InUseBytes();
            fill.Release(allocator);
            EXPECT_EQ(allocator.InUseBytes(), 0u) << virtualCalls;
        }
        // The loop ends with the switch off, and the switch is static, so it is turned on again
        // before the next case and the next test.
        TFill::SetKindsByVirtualCalls(true);
        EXPECT_EQ(trees[1], trees[0]);
        EXPECT_EQ(bytes[1], bytes[0]);
    }
}

// Compare the flat trees under a plain root: here the group has an attribute, so its component
// stands between inner and the root. The element outer was added after the group, hence it comes
// first, and inner, being opaque, completes the fill.
TEST_F(FillTest, GroupAttributesKeepTheGroupInTheAncestry) {
    TGroup* g = Objects.Root()->AddGroup(&Transparent);
    TElement* inner = Add(Opaque, g);
    TElement* outer = Add(Transparent);
    Objects.PrepareForSweep();
    TFill* fill = FillOver({inner->Path, outer->Path});
    // Asserted and not just expected, because the lines below index Elements[1].
    ASSERT_EQ(Visible(fill), (std::vector<const TObject*>{outer, inner}));
    EXPECT_TRUE(fill->Complete);
    const TFill::TComponent* parent = fill->Elements[1]->Parent;
    ASSERT_NE(parent, fill->Root);
    EXPECT_EQ(parent->Object, g);
    EXPECT_EQ(parent->Parent, fill->Root);
}

// With both paths covering, the mask's content is listed first and its owner second. With the
// owner's path alone the mask has no content there, and the owner disappears until the mask's
// flags are changed.
TEST_F(FillTest, SoftMaskContentDecidesWhereItsOwnerShows) {
    TElement* e = Add(Transparent);
    TSoftMask* sm = Objects.AddSoftMask(e, 5, 0);
    TElement* content = sm->Content.AddElement(NewPath(), &Transparent);
    Objects.PrepareForSweep();

    TFill* covered = FillOver({e->Path, content->Path});
    ASSERT_EQ(Visible(covered), (std::vector<const TObject*>{content, e}));
    const TFill::TElement* owner = covered->Elements[1];
    ASSERT_NE(owner->SoftMasks, nullptr);
    ASSERT_EQ(owner->SoftMasks->Count, 1);
    // The cast relies on SoftMasks holding soft mask components. Its child must be the very
    // component listed as Elements[0], not a second one for the same object.
    auto* mask = static_cast<const TFill::TSoftMask*>(owner->SoftMasks->First->Component);
    EXPECT_EQ(mask->Object, sm);
    ASSERT_EQ(mask->Children.Count, 1);
    EXPECT_EQ(mask->Children.First->Component, covered->Elements[0]);

    // Without content the mask hides its owner, unless its levels say it does not matter.
    EXPECT_TRUE(Visible(FillOver({e->Path})).empty());
    sm->MaskFlags = 2 | (2 << 2);
    // The same face as just before gives another result, because an object changed in between. The
    // fixture's factory has not been told that its objects are fixed; the tests that call
    // SetObjectsFixed(true) change no object afterwards.
    TFill* irrelevant = FillOver({e->Path});
    ASSERT_EQ(Visible(irrelevant), (std::vector<const TObject*>{e}));
    // When the last mask is left out there is no list at all, so readers must expect a null
    // pointer and not an empty list.
    EXPECT_EQ(irrelevant->Elements[0]->SoftMasks, nullptr);
}

// Knockout works inside the group: upper hides lower although it is transparent, while beneath,
// outside the group, still shows through. No opaque element is reached, so the fill stays
// incomplete.
TEST_F(FillTest, KnockoutGroupShowsOnlyItsTopmostMember) {
    TElement* beneath = Add(Transparent);
    TGroup* g = Objects.Root()->AddGroup(&Transparent);
    g->GroupFlags |= TGroup::kKnockout;
    TElement* lower = Add(Transparent, g);
    TElement* upper = Add(Transparent, g);
    // The counterpart without the knockout flag: both members show, even though the group's own
    // attribute is the opaque one.
    TGroup* plain = Objects.Root()->AddGroup(&Opaque);
    TElement* p1 = Add(Transparent, plain);
    TElement* p2 = Add(Transparent, plain);
    Objects.PrepareForSweep();

    TFill* knocked = FillOver({beneath->Path, lower->Path, upper->Path});
    EXPECT_EQ(Visible(knocked), (std::vector<const TObject*>{upper, beneath}));
    EXPECT_FALSE(knocked->Complete);
    EXPECT_EQ(knocked->Elements[0]->Parent->Object, g);

    TFill* both = FillOver({p1->Path, p2->Path});
    EXPECT_EQ(Visible(both), (std::vector<const TObject*>{p2, p1}));
    EXPECT_EQ(both->Root->Children.Count, 1) << "one group component holds both";
}

TEST_F(FillTest, KnownFillsAreTheFillsMadeAnew) {
    // Faces in sweep order, each with its paths' windings: the same objects under windings the
    // rule takes differently, repeats after other fills came between, an opaque object that
    // ends the list, and the empty face.
    TElement* bottom = Add(Transparent);
    TElement* evenOdd = Add(Transparent);
    evenOdd->Path->FillRule = 10;
    TElement* opaque = Add(Opaque);
    TElement* top = Add(Transparent);
    Objects.PrepareForSweep();
    using Windings = std::vector<std::pair<const TPath*, int32_t>>;
    // Faces 1 and 2 have the same paths and differ in the winding of evenOdd, 1 against 2, so
    // recognising a face by its paths alone would return the wrong fill for face 2. Faces 4 and 6
    // repeat them after others came between.
    const std::vector<Windings> faces = {
        {{bottom->Path, 1}},
        {{bottom->Path, 1}, {evenOdd->Path, 1}},
        {{bottom->Path, 1}, {evenOdd->Path, 2}},
        {},
        {{bottom->Path, 1}, {evenOdd->Path, 1}},
        {{evenOdd->Path, 3}, {opaque->Path, 1}, {top->Path, 1}},
        {{bottom->Path, 1}, {evenOdd->Path, 2}},
        {{bottom->Path, 2}, {opaque->Path, 1}, {top->Path, 1}},
        {{evenOdd->Path, 2}},
        {{bottom->Path, 1}},
        {{evenOdd->Path, 1}, {opaque->Path, 1}, {top->Path, 1}},
    };
    struct Made {
        std::vector<std::vector<const TObject*>> visible;
        std::vector<bool> complete;
        std::vector<int32_t> index;
        size_t pooled = 0;
    };
    const auto make = [&](bool known) {
        // Set before the factory is constructed, so that the whole run works under one setting.
        TMultiFillPoolFactory::SetKnownFills(known);
        TMultiFillPoolFactory factory;
        factory.SetObjectsFixed(true);
        std::vector<TFill*> fills;
        for (const Windings& face : faces) {
            TWindingList list(&Cells);
            for (const auto& [path, count] : face)
                list.AddPath(path, count);
            fills.push_back(list.ComputeFill(factory));
            list.Clear();
        }
        factory.NumberFills();
        // Everything compared later is copied here, since the fills go away with the factory. The
        // object pointers stay valid because the fixture owns the objects.
        Made made;
        for (const TFill* fill : fills) {
            made.visible.push_back(Visible(fill));
            made.complete.push_back(fill->Complete != 0);
            made.index.push_back(fill->Index);
        }
        made.pooled = factory.Fills().size();
        return made;
    };
    const Made anew = make(false);
    // Run second, which also leaves the static switch on for later tests.
    const Made known = make(true);
    for (size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        EXPECT_EQ(known.visible[i], anew.visible[i]);
        EXPECT_EQ(known.complete[i], anew.complete[i]);
        EXPECT_EQ(known.index[i], anew.index[i]);
    }
    EXPECT_EQ(known.pooled, anew.pooled);
    // Comparing the two runs would not notice an error common to both, so two faces are checked
    // against known answers: winding 1 shows evenOdd above bottom, winding 2 shows bottom alone.
    EXPECT_EQ(anew.visible[1], (std::vector<const TObject*>{evenOdd, bottom}));
    EXPECT_EQ(anew.visible[2], (std::vector<const TObject*>{bottom}));
}

TEST_F(FillTest, KnownFillsStayWithinTheirLimit) {
    // Faces each covered by a different run of stacked objects, every face twice: the known fills
    // fill up early, and the faces after that still take the fills made anew.
    std::vector<TElement*> stack;
    for (int i = 0; i < 40; ++i)
        stack.push_back(i % 3 == 0 ? Add(Opaque) : Add(Transparent));
    Objects.PrepareForSweep();
    // Puts the static settings back when the test ends, also when it leaves early.
    struct Restore {
        ~Restore() {
            TMultiFillPoolFactory::SetKnownFills(true);
            TMultiFillPoolFactory::SetKnownFillsLimit(TMultiFillPoolFactory::kKnownFillsLimit);
        }
    } restore;
    struct Made {
        std::vector<std::vector<const TObject*>> visible;
        std::vector<int32_t> index;
        size_t held = 0;
    };
    const auto make = [&](bool known, size_t limit) {
        TMultiFillPoolFactory::SetKnownFills(known);
        TMultiFillPoolFactory::SetKnownFillsLimit(limit);
        TMultiFillPoolFactory factory;
        factory.SetObjectsFixed(true);
        std::vector<TFill*> fills;
        for (int pass = 0; pass < 2; ++pass) {
            // Face first is covered by everything from that position to the top: 40 elements for
            // 0, one for 39. The second pass repeats all 40 faces, and there the fills already
            // known can be found again.
            for (size_t first = 0; first < stack.size(); ++first) {
                TWindingList list(&Cells);
                for (size_t i = first; i < stack.size(); ++i)
                    list.AddPath(stack[i]->Path, 1);
                fills.push_back(list.ComputeFill(factory));
                list.Clear();
            }
        }
        Made made;
        made.held = factory.KnownFillsHeld();
        factory.NumberFills();
        for (const TFill* fill : fills) {
            made.visible.push_back(Visible(fill));
            made.index.push_back(fill->Index);
        }
        return made;
    };
    const Made anew = make(false, TMultiFillPoolFactory::kKnownFillsLimit);
    EXPECT_EQ(anew.held, 0u);
    // A limit of 0 must hold nothing, 200 is the small limit, and the last is the normal one. In
    // each case the objects and indexes have to equal those made without known fills.
    for (const size_t limit : {size_t(0), size_t(200), TMultiFillPoolFactory::kKnownFillsLimit}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const Made known = make(true, limit);
        EXPECT_LE(known.held, limit);
        // Without this check the comparison would also pass if known fills were never stored.
        if (limit > 0)
            EXPECT_GT(known.held, 0u);
        EXPECT_EQ(known.visible, anew.visible);
        EXPECT_EQ(known.index, anew.index);
    }
}

TEST_F(FillTest, RoomMadeAtOnceGivesTheFillsOfGrowingLists) {
    // Elements at every depth of twelve nested groups and fourteen more beside them: faces covered
    // by runs of them, every face twice, so that the fills, the covering objects, the visible
    // elements and their ancestries all outgrow the room made at once.
    std::vector<TElement*> stack;
    // The loop adds 12 transparent elements and an opaque one at depths 3, 7 and 11; with the
    // innermost element and the 14 at the root the stack has 12 + 3 + 1 + 14 = 30 entries.
    TGroup* group = Objects.Root()->AddGroup(&Transparent);
    for (int depth = 0; depth < 12; ++depth) {
        stack.push_back(Add(Transparent, group));
        if (depth % 4 == 3)
            stack.push_back(Add(Opaque, group));
        group = group->AddGroup(&Transparent);
    }
    stack.push_back(Add(Transparent, group));
    for (int i = 0; i < 14; ++i)
        stack.push_back(i % 5 == 4 ? Add(Opaque) : Add(Transparent));
    Objects.PrepareForSweep();
    struct Restore {
        ~Restore() {
            TMultiFillPoolFactory::SetRoomMadeAtOnce(true);
            TMultiFillPoolFactory::SetKnownFills(true);
        }
    } restore;
    struct Made {
        std::vector<std::vector<const TObject*>> visible;
        std::vector<std::vector<const TObject*>> ancestries;
        std::vector<bool> complete;
        std::vector<int32_t> index;
        size_t pooled = 0;
    };
    const auto make = [&](bool atOnce, bool known) {
        TMultiFillPoolFactory::SetRoomMadeAtOnce(atOnce);
        TMultiFillPoolFactory::SetKnownFills(known);
        TMultiFillPoolFactory factory;
        factory.SetObjectsFixed(true);
        std::vector<TFill*> fills;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t first = 0; first < stack.size(); ++first) {
                // Lengths 1, 3 and the whole stack give short and long covering lists. Runs are
                // cut at the end of the stack: starting at 28, length 3 covers just 28 and 29. Two
                // passes make 2 * 30 * 3 = 180 faces.
                for (const size_t length : {size_t(1), size_t(3), stack.size()}) {
                    TWindingList list(&Cells);
                    for (size_t i = first; i < std::min(stack.size(), first + length); ++i)
                        list.AddPath(stack[i]->Path, 1);
                    fills.push_back(list.ComputeFill(factory));
                    list.Clear();
                }
            }
        }
        factory.NumberFills();
        Made made;
        for (const TFill* fill : fills) {
            made.visible.push_back(Visible(fill));
            made.complete.push_back(fill->Complete != 0);
            made.index.push_back(fill->Index);
            // Joins the parent chains of all elements of one fill, each from the element up to the
            // root, so that two runs are compared by their grouping as well as by their visible
            // objects.
            std::vector<const TObject*> ancestry;
            for (const TFill::TElement* e : fill->Elements)
                for (const TFill::TComponent* c = e; c; c = c->Parent)
                    ancestry.push_back(c->Object);
            made.ancestries.push_back(ancestry);
        }
        made.pooled = factory.Fills().size();
        return made;
    };
    // Both ways of making room are compared with known fills off and on, since a fill that is
    // found again takes another path than one made anew.
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "known fills" : "fills made anew");
        const Made growing = make(false, known);
        const Made atOnce = make(true, known);
        EXPECT_EQ(atOnce.visible, growing.visible);
        EXPECT_EQ(atOnce.ancestries, growing.ancestries);
        EXPECT_EQ(atOnce.complete, growing.complete);
        EXPECT_EQ(atOnce.index, growing.index);
        EXPECT_EQ(atOnce.pooled, growing.pooled);
        // Together with the check on the longest joined ancestry, this makes sure the faces are
        // large and varied enough for the comparison to mean something.
        EXPECT_GT(growing.pooled, 8u);
        size_t longest = 0;
        for (const std::vector<const TObject*>& a : growing.ancestries)
            longest = std::max(longest, a.size());
        EXPECT_GT(longest, 8u);
    }
}
