/*
 * Builds small trees of groups, elements and masks and checks the order numbers, flags and levels
 * they end up with. A TObjectData makes the paths, which file their outlines in a TChainData, and
 * its root group takes the elements that paint them. PrepareForSweep finishes an open path,
 * numbers the tree and passes the numbers on to the paths, so orders are read after it, while
 * levels are there once an element is added. The fill rules and the growth of the path list are
 * tested without a tree.
 */
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;

// The tree is numbered from 1, a parent before its content. An element's masks come right after
// it, the last added first, so h2 gets 3 and h1 gets 4 before e2 gets 5.
TEST(InputObjects, NumberingIsPreOrderWithMasksAfterTheirOwner) {
    TChainData chains;
    TObjectData objects;
    TTransparentElementAttribute attr;
    TPath* p1 = objects.NewPath(&chains);
    TPath* p2 = objects.NewPath(&chains);
    TPath* m1 = objects.NewPath(&chains);
    TPath* m2 = objects.NewPath(&chains);
    TPath* shared = objects.NewPath(&chains);
    TElement* e1 = objects.Root()->AddElement(p1, &attr);
    THardMask* h1 = e1->AddHardMask(m1);
    THardMask* h2 = e1->AddHardMask(m2);
    TElement* e2 = objects.Root()->AddElement(p2, &attr);
    TElement* e3 = objects.Root()->AddElement(shared, &attr);
    THardMask* h3 = e2->AddHardMask(shared); // the same outline clips e2 and paints e3
    // The contour is left open at (4, 4), so the chain count below shows that PrepareForSweep
    // closes it: the rise from (0, 0) over (0, 4) to (4, 4) files one chain and the closing line
    // down to (0, 0) the second.
    p1->MoveTo(ADT::TIntPoint{0, 0});
    p1->LineTo(ADT::TIntPoint{0, 4});
    p1->LineTo(ADT::TIntPoint{4, 4});
    EXPECT_FALSE(p1->IsFinished());

    objects.PrepareForSweep();

    EXPECT_TRUE(p1->IsFinished());
    EXPECT_EQ(chains.ChainCount(), 2);
    struct Case {
        const char* name;
        const TObject* object;
        int32_t order;
    } cases[] = {{"root", objects.Root(), 1},
                 {"e1", e1, 2},
                 {"mask added last", h2, 3},
                 {"mask added first", h1, 4},
                 {"e2", e2, 5},
                 {"e2's mask", h3, 6},
                 {"e3", e3, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(c.object->Order, c.order) << c.name;
    EXPECT_EQ(p1->Order, 2);
    EXPECT_EQ(m2->Order, 3);
    EXPECT_EQ(m1->Order, 4);
    EXPECT_EQ(shared->Order, 7) << "the last numbered user wins";
    EXPECT_EQ(e3->Masks, nullptr);
    // A path lists its users in the order they were attached, not by number: e3 with order 7
    // stands ahead of h3 with order 6.
    ASSERT_EQ(shared->Objects.Size(), 2u);
    EXPECT_EQ(shared->Objects[0], e3);
    EXPECT_EQ(shared->Objects[1], h3);
    EXPECT_EQ(e1->Parent, objects.Root());
    EXPECT_EQ(h1->Parent, e1);

    // Numbering again resets the path orders first.
    shared->Order = 99;
    // 99 lies above all numbers of this tree, so it would survive if the old order were merely
    // raised to the highest user's.
    objects.PrepareForSweep();
    EXPECT_EQ(shared->Order, 7);
}

TEST(InputObjects, NestedGroupsAndSoftMasksNumberTheirContent) {
    TChainData chains;
    TObjectData objects;
    TOpaqueElementAttribute attr;
    TGroup* outer = objects.Root()->AddGroup(&attr);
    outer->GroupFlags |= TGroup::kKnockout;
    TGroup* inner = outer->AddGroup(nullptr);
    TElement* e = inner->AddElement(objects.NewPath(&chains), &attr);
    TSoftMask* sm = objects.AddSoftMask(e, 42, 0);
    TElement* content = sm->Content.AddElement(objects.NewPath(&chains), &attr);
    objects.PrepareForSweep();

    EXPECT_EQ(outer->GroupFlags, 2u | 8u | 32u | 256u | 128u);
    EXPECT_EQ(objects.Root()->GroupFlags, 2u | 8u | 32u | 256u);
    EXPECT_EQ(inner->GroupFlags & TGroup::kKnockout, TGroup::kKnockout) << "from its parent";
    // The knockout bit passes from group to group but stops at the soft mask: its content group
    // does not take the bit, although e lies inside inner.
    EXPECT_EQ(sm->Content.GroupFlags & TGroup::kKnockout, 0u);
    EXPECT_EQ(inner->LevelA(), 2u);
    EXPECT_EQ(inner->LevelB(), 2u);
    EXPECT_EQ(inner->OpacityCap(), 2u);
    const TObject* order[] = {objects.Root(), outer, inner, e, sm, &sm->Content, content};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(order[i]->Order, i + 1) << i;
    EXPECT_EQ(content->Parent, &sm->Content);
    EXPECT_EQ(sm->Content.Parent, sm);
    EXPECT_EQ(sm->Parent, e);
}

TEST(InputObjects, ElementLevelsComeFromTheAttribute) {
    struct TCountingAttribute : TSimpleElementAttribute {
        TCountingAttribute() : TSimpleElementAttribute(false) {}
        int32_t GetPresenceLevel() const override { return 7; } // only two bits are kept
        int32_t GetShapeLevel() const override { return 1; }
        int32_t GetOpacityLevel() const override { return 0; }
    };
    TTransparentElementAttribute transparent;
    TOpaqueElementAttribute opaque;
    TNumericalAttribute numerical;
    TSimpleElementAttribute plainClear(false);
    TCountingAttribute odd;
    struct Case {
        const char* name;
        const TElementAttribute* attr;
        uint32_t presence, shape, opacity;
    } cases[] = {{"transparent", &transparent, 2, 2, 1},
                 {"opaque", &opaque, 2, 2, 2},
                 {"numerical", &numerical, 2, 2, 2},
                 {"simple, clear", &plainClear, 2, 2, 1},
                 {"own levels", &odd, 3, 1, 0}};
    TChainData chains;
    TObjectData objects;
    for (const Case& c : cases) {
        TElement* e = objects.Root()->AddElement(objects.NewPath(&chains), c.attr);
        EXPECT_EQ(e->Presence(), c.presence) << c.name;
        EXPECT_EQ(e->Shape(), c.shape) << c.name;
        EXPECT_EQ(e->Opacity(), c.opacity) << c.name;
    }
    EXPECT_EQ(opaque.GetOpacityLevel(), 2);
    EXPECT_EQ(transparent.GetOpacityLevel(), 1);
    EXPECT_THROW(objects.Root()->AddElement(objects.NewPath(&chains), nullptr),
                 std::invalid_argument);
}

// Rule 10 takes odd windings, 11 nonzero, 12 positive and 13 negative ones; 100 to 103 give the
// opposite answer of each in turn. The other four numbers tried put no winding inside.
TEST(InputObjects, IsInsideByRuleTable) {
    // Columns: winding -2, -1, 0, 1, 2.
    struct Case {
        int32_t rule;
        bool inside[5];
    } cases[] = {
        {10, {false, true, false, true, false}},   {11, {true, true, false, true, true}},
        {12, {false, false, false, true, true}},   {13, {true, true, false, false, false}},
        {100, {true, false, true, false, true}},   {101, {false, false, true, false, false}},
        {102, {false, false, true, true, true}},   {103, {true, true, true, false, false}},
        {14, {false, false, false, false, false}}, {0, {false, false, false, false, false}},
        {99, {false, false, false, false, false}}, {104, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int w = -2; w <= 2; ++w)
            EXPECT_EQ(IsInsideByRule(c.rule, w), c.inside[w + 2]) << c.rule << " at " << w;
    // In C++ -3 % 2 is -1, so a test for a remainder of 1 would miss odd negative windings.
    // INT32_MIN + 1 is odd too, at the far end of the range.
    EXPECT_TRUE(IsInsideByRule(10, -3));
    EXPECT_FALSE(IsInsideByRule(100, INT32_MIN + 1));
}

// A map of many paths (the union of thousands of copies) must not copy the list of paths for each
// one it adds: the list moves a logarithmic number of times, and keeps every path in order.
TEST(InputObjects, ManyPathsMoveTheirListRarely) {
    TChainData chains;
    TObjectData objects;
    std::vector<TPath*> made;
    int32_t moves = 0;
    const TPath* const* at = nullptr;
    for (int32_t i = 0; i < 5000; ++i) {
        made.push_back(objects.NewPath(&chains));
        // A new address of the list's storage counts as one move, the first allocation included
        // since at starts null. Storage that doubles from one place reaches 8192 after 14
        // allocations, within the 20 allowed; a copy for each path would need 5000.
        if (objects.Paths().data() != at) {
            at = objects.Paths().data();
            ++moves;
        }
    }
    EXPECT_EQ(objects.Paths(), made);
    EXPECT_LE(moves, 20);
}
