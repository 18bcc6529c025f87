// Membership dictionaries: the expression read from /VE or from /OCGs with /P, its value under
// visibility maps, its text, the removal of a layer, the two rewrites and the copy that keeps
// its layers; hostile expressions (loops, deep nesting) read as nothing.
#include "model/native/GOOCMemberDict.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCVisibilityNode.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/OCTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace goocmemberdicttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using octest::OCDocument;
using octest::Utf8;

// Three listed layers A, B, C and one dictionary U of /Type /OCG that is not listed.
class MemberFixture : public ::testing::Test {
protected:
    // The unlisted dictionary carries /Type /OCG and a name just as a layer would, but it is made
    // by Dict and not by Group. That lets the tests show that being listed, and not the type,
    // decides whether an entry counts.
    MemberFixture() {
        a = oc.Group("A");
        b = oc.Group("B");
        c = oc.Group("C");
        unlisted = oc.Dict({{"Type", oc.Name("OCG")}, {"Name", oc.Text("U")}},
                           GAObjectImp::kCreateIndirect);
    }

    // Builds a new indirect dictionary on each call and asks the document's properties for its
    // membership object. /Type is put last, so the entries a test passes need only hold the keys
    // under test. The result is a plain pointer that the tests never delete.
    GOOCMemberDict* Member(std::initializer_list<std::pair<const char*, GAObject>> entries) {
        GADict dict = oc.Dict(entries, GAObjectImp::kCreateIndirect);
        dict.Put("Type", oc.Name("OCMD"));
        return oc.Props().GetMemberDict(dict);
    }

    // The visibility with A and B as given and C absent from the map.
    static bool VisibleWith(const GOOCMemberDict* member, GOOCGroup* a, bool aOn, GOOCGroup* b,
                            bool bOn) {
        // C is left out on purpose. The nested case below, 'C' AND ( NOT ( 'A' OR 'B' ) ), expects
        // true with A and B off, so a layer missing from the map counts as visible.
        GDict<GOOCGroup*, bool> state;
        state.Set(a, aOn);
        state.Set(b, bOn);
        return member->IsVisible(state);
    }

    static std::string Described(const GOOCGroupBase* item) {
        GString out;
        item->Describe(out);
        return Utf8(out);
    }

    // Declared first and so destroyed last, after the dictionary handle below that was made
    // through it.
    OCDocument oc;
    GOOCGroup* a = nullptr;
    GOOCGroup* b = nullptr;
    GOOCGroup* c = nullptr;
    GADict unlisted;
};

TEST_F(MemberFixture, PolicyOverTheListedLayers) {
    struct Case {
        const char* name;
        const char* policy; // null: no /P
        // When set, the array also holds the unlisted dictionary and a number between A and B;
        // both have to be skipped without disturbing the order of the two layers.
        bool listAB;        // else an empty array
        // A off B on, A on B on, A off B off
        bool offOn, onOn, offOff;
        // Pins the exact text, down to the trailing blank of "NOT " when there is nothing to
        // negate.
        const char* text;
    } cases[] = {
        {"AnyOn by default", nullptr, true, true, true, false, "'A' OR 'B'"},
        {"misspelled policy", "Anyon", true, true, true, false, "'A' OR 'B'"},
        {"AllOn", "AllOn", true, false, true, false, "'A' AND 'B'"},
        {"AnyOn", "AnyOn", true, true, true, false, "'A' OR 'B'"},
        {"AnyOff", "AnyOff", true, true, false, true, "NOT ( 'A' AND 'B' )"},
        {"AllOff", "AllOff", true, false, false, true, "NOT ( 'A' OR 'B' )"},
        {"AllOn over none", "AllOn", false, true, true, true, ""},
        {"AnyOn over none", "AnyOn", false, true, true, true, ""},
        {"AnyOff over none", "AnyOff", false, false, false, false, "NOT "},
        {"AllOff over none", "AllOff", false, false, false, false, "NOT "},
    };
    // The off policies are read as a negated operator: AnyOff is NOT over AND, AllOff is NOT over
    // OR. With A off and B on, AnyOff gives NOT ( false AND true ), which is true, while AllOff
    // gives NOT ( false OR true ), which is false. An operator without layers counts as true, so
    // the on policies over an empty array are visible and the off policies are hidden. A
    // misspelled name falls back to AnyOn.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const GAArray groups = k.listAB
                                   ? oc.Array({a->GetDict(), unlisted, oc.Number(7), b->GetDict()})
                                   : oc.Array({});
        // A null policy leaves the key out altogether, because a missing /P is a case of its own
        // beside a name that is not known.
        GOOCMemberDict* member = k.policy ? Member({{"OCGs", groups}, {"P", oc.Name(k.policy)}})
                                          : Member({{"OCGs", groups}});
        EXPECT_EQ(VisibleWith(member, a, false, b, true), k.offOn);
        EXPECT_EQ(VisibleWith(member, a, true, b, true), k.onOn);
        EXPECT_EQ(VisibleWith(member, a, false, b, false), k.offOff);
        EXPECT_EQ(Described(member), k.text);
        EXPECT_EQ(member->RefersTo(a), k.listAB);
        EXPECT_FALSE(member->RefersTo(c));
        // Four entries went into the array and two layers come out, so the skipped ones leave no
        // null or placeholder in the table.
        EXPECT_EQ(member->GetGroups().GetCount(), k.listAB ? 2 : 0);
    }
}

TEST_F(MemberFixture, ASingleDictionaryAndARepeatedLayer) {
    // /OCGs may be one dictionary in place of an array. With a single layer the operator and its
    // parentheses drop out of the text.
    GOOCMemberDict* single = Member({{"OCGs", a->GetDict()}, {"P", oc.Name("AllOff")}});
    EXPECT_EQ(Described(single), "NOT 'A'");
    EXPECT_FALSE(VisibleWith(single, a, true, b, true));
    GOOCMemberDict* twice = Member({{"OCGs", oc.Array({a->GetDict(), a->GetDict()})}});
    // The table read from /OCGs keeps a repeated layer twice, whereas CollectGroups adds a layer
    // only if the caller's table lacks it. Code that needs distinct layers must not rely on the
    // count of GetGroups.
    EXPECT_EQ(twice->GetGroups().GetCount(), 2);
    EXPECT_EQ(Described(twice), "'A' OR 'A'");
    GTable<GOOCGroup*> collected;
    twice->CollectGroups(collected);
    EXPECT_EQ(collected.GetCount(), 1);
    // An unlisted layer or a value of another kind leaves the operator empty.
    GOOCMemberDict* none = Member({{"OCGs", unlisted}, {"P", oc.Name("AnyOff")}});
    // Nothing remains under the NOT of AnyOff, and the negation of an empty operator is false, so
    // the content is hidden.
    EXPECT_FALSE(VisibleWith(none, a, true, b, true));
    GOOCMemberDict* number = Member({{"OCGs", oc.Number(1)}});
    EXPECT_TRUE(VisibleWith(number, a, false, b, false));
    // /P of another kind is refused.
    const GADict bad = oc.Dict({{"OCGs", a->GetDict()}, {"P", oc.Number(1)}});
    // An unknown name in /P is forgiven, but a value that is not a name throws.
    EXPECT_THROW(oc.Props().GetMemberDict(bad), GAExWrongObjectType);
}

TEST_F(MemberFixture, VisibilityExpressionsComeFirst) {
    struct Case {
        const char* name;
        // Builds the expression when its turn comes in the loop, from the fixture's layers, which
        // the lambda holds by reference.
        std::function<GAObject()> ve;
        bool offOn, onOn, offOff;
        const char* text;
        // Counts the distinct layers met while reading, not those that decide the result: "Not"
        // over A and B reports 2, although its text and value use A alone.
        int groups;
    } cases[] = {
        {"Or beside /OCGs",
         [&] {
             return oc.Array({oc.Name("Or"), a->GetDict(), b->GetDict()});
         },
         true, true, false, "'A' OR 'B'", 2},
        {"empty", [&] { return oc.Array({}); }, true, true, true, "", 0},
        {"misnamed",
         [&] {
             return oc.Array({oc.Name("Xor"), a->GetDict()});
         },
         true, true, true, "", 0},
        {"led by a layer",
         [&] {
             return oc.Array({a->GetDict(), oc.Name("Not")});
         },
         true, true, true, "", 0},
        {"Not uses its first child",
         [&] {
             return oc.Array({oc.Name("Not"), a->GetDict(), b->GetDict()});
         },
         true, false, true, "NOT 'A'", 2},
        {"nested",
         [&] {
             return oc.Array({oc.Name("And"), c->GetDict(),
                              oc.Array({oc.Name("Not"),
                                        oc.Array({oc.Name("Or"), a->GetDict(), b->GetDict()})})});
         },
         false, false, true, "'C' AND ( NOT ( 'A' OR 'B' ) )", 3},
        {"unknown objects skipped, layers added once",
         [&] {
             return oc.Array({oc.Name("And"), a->GetDict(), unlisted, oc.Number(3), a->GetDict(),
                              oc.Array({oc.Name("Bad")}), oc.Array({})});
         },
         false, true, false, "'A' AND 'A'", 1},
        {"single child at the top",
         [&] {
             return oc.Array({oc.Name("Or"), a->GetDict()});
         },
         false, true, false, "'A'", 1},
        {"empty operator", [&] { return oc.Array({oc.Name("And")}); }, true, true, true, "", 0},
    };
    // Each row also carries /OCGs with A under AllOff, which would hide the content whenever A is
    // on. The empty and misnamed rows expect true with A on, so an unusable /VE still shuts out
    // /OCGs and is not replaced by it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GOOCMemberDict* member =
            Member({{"VE", k.ve()}, {"OCGs", oc.Array({a->GetDict()})}, {"P", oc.Name("AllOff")}});
        EXPECT_EQ(VisibleWith(member, a, false, b, true), k.offOn);
        EXPECT_EQ(VisibleWith(member, a, true, b, true), k.onOn);
        EXPECT_EQ(VisibleWith(member, a, false, b, false), k.offOff);
        EXPECT_EQ(Described(member), k.text);
        // A layer repeated inside /VE is listed once here, unlike one repeated in /OCGs, even
        // though the text still reads 'A' AND 'A'.
        EXPECT_EQ(member->GetGroups().GetCount(), k.groups);
    }
    const GADict notArray = oc.Dict({{"VE", a->GetDict()}});
    EXPECT_THROW(oc.Props().GetMemberDict(notArray), GAExWrongObjectType);
    // Neither key: always visible, nothing to say.
    GOOCMemberDict* bare = Member({});
    EXPECT_TRUE(VisibleWith(bare, a, false, b, false));
    EXPECT_EQ(Described(bare), "");
    // With neither key there is no tree at all, so callers must expect null from both accessors;
    // the visibility is true all the same.
    EXPECT_EQ(bare->GetExpression(), nullptr);
    EXPECT_EQ(bare->CopyExpression(), nullptr);
}

TEST_F(MemberFixture, LoopsAndDeepNestingReadAsNothing) {
    // An indirect array that holds itself.
    const GAArray loop = oc.Array({oc.Name("Or"), a->GetDict()}, GAObjectImp::kCreateIndirect);
    // The array has to exist as an indirect object before it can be appended to itself. On
    // reading, the inner occurrence gives nothing, which leaves an Or with the single child A.
    loop.Append(loop);
    GOOCMemberDict* looped = Member({{"VE", loop}});
    EXPECT_EQ(Described(looped), "'A'");
    EXPECT_FALSE(VisibleWith(looped, a, false, b, false));

    // 200 levels of Not: the levels past the bound give nothing, so the deepest operator read
    // is empty.
    GAArray deep = oc.Array({oc.Name("Or"), a->GetDict()});
    for (int i = 0; i < 200; ++i)
        deep = oc.Array({oc.Name("Not"), deep});
    GOOCMemberDict* nested = Member({{"VE", deep}});
    // The layer sits below all 200 levels, past the bound, so the membership must not claim to
    // refer to it.
    EXPECT_FALSE(nested->RefersTo(a));

    // A shared part met twice is read once: 40 levels of [/And X X] stay small.
    GAArray shared = oc.Array({oc.Name("Or"), a->GetDict()}, GAObjectImp::kCreateIndirect);
    // Each level names the one below twice, so following every occurrence would reach the
    // innermost array 2^40 times, about 1.1 trillion; the test could not end without the single
    // reading.
    for (int i = 0; i < 40; ++i)
        shared = oc.Array({oc.Name("And"), shared, shared}, GAObjectImp::kCreateIndirect);
    GOOCMemberDict* wide = Member({{"VE", shared}});
    EXPECT_TRUE(wide->RefersTo(a));
    EXPECT_FALSE(VisibleWith(wide, a, false, b, false));
}

TEST_F(MemberFixture, RemovingALayerFromTheExpression) {
    GOOCMemberDict* only = Member({{"OCGs", a->GetDict()}, {"P", oc.Name("AnyOff")}});
    // The caller owns the copy and may change it freely.
    std::unique_ptr<GOOCVisibilityNode> copy = only->CopyExpression();
    EXPECT_TRUE(copy->RemoveGroup(a));
    // Taking out A empties the NOT, and the root, which has no parent to drop it, turns into
    // kEmpty in place. The return value tells whether a layer was found, so the next call, for B,
    // answers false.
    EXPECT_EQ(copy->mKind, GOOCVisibilityNode::kEmpty);
    EXPECT_FALSE(copy->RemoveGroup(b));
    // The copy was changed, not the membership.
    EXPECT_EQ(Described(only), "NOT 'A'");

    GOOCMemberDict* two = Member({{"VE", oc.Array({oc.Name("And"), a->GetDict(),
                                                   oc.Array({oc.Name("Not"), b->GetDict()})})}});
    copy = two->CopyExpression();
    EXPECT_TRUE(copy->RemoveGroup(b));
    EXPECT_EQ(copy->mKind, GOOCVisibilityNode::kAnd);
    // Removing B empties the inner Not, which goes with it. The And stays as the root with one
    // child and is not replaced by that child. The assertion guards the indexing on the next line.
    ASSERT_EQ(copy->mChildren.size(), 1u);
    EXPECT_EQ(copy->mChildren[0]->mGroup, a);
    EXPECT_FALSE(copy->RemoveGroup(c));
}

TEST_F(MemberFixture, SetGroupsAndSetExpressionRewriteTheDictionary) {
    GOOCMemberDict* member = oc.Props().CreateMemberDict();
    EXPECT_TRUE(member->GetDict().GetName("Type").EqualsChars("OCMD"));
    EXPECT_TRUE(VisibleWith(member, a, false, b, false));
    // Planted directly in the dictionary so that SetGroups has something to remove. Since /VE
    // comes before /OCGs, one left behind would override the layers just set.
    member->GetDict().Put("VE", oc.Array({oc.Name("Or"), c->GetDict()}));

    GTable<GOOCGroup*> one;
    one.Append(a);
    member->SetGroups(one, GOOCMemberDict::kAllOff);
    EXPECT_FALSE(member->GetDict().HasKey("VE"));
    // A single layer is written as its own dictionary, without an array around it; two layers,
    // further down, become a direct array.
    EXPECT_TRUE(member->GetDict().Get("OCGs") == a->GetDict());
    EXPECT_TRUE(member->GetDict().GetName("P").EqualsChars("AllOff"));
    EXPECT_EQ(Described(member), "NOT 'A'");

    GTable<GOOCGroup*> both;
    both.Append(a);
    both.Append(b);
    member->SetGroups(both, GOOCMemberDict::kAnyOn);
    const GAArray list = member->GetDict().GetArray("OCGs");
    EXPECT_TRUE(list.IsDirect());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Described(member), "'A' OR 'B'");

    GOOCVisibilityNode root(GOOCVisibilityNode::kAnd);
    // AddChild takes ownership and returns the added child, which lets the Not receive its own
    // child in the same statement.
    root.AddChild(std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kGroup, c));
    root.AddChild(std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kNot))
        ->AddChild(std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kGroup, a));
    member->SetExpression(root);
    // The keys written by SetGroups have to go, as the expression now stands alone.
    EXPECT_FALSE(member->GetDict().HasKey("P"));
    EXPECT_FALSE(member->GetDict().HasKey("OCGs"));
    const GAArray ve = member->GetDict().GetArray("VE");
    // The operator's name comes first and then one entry for each child: a layer as its
    // dictionary, a nested operator as a nested array.
    ASSERT_EQ(ve.GetCount(), 3);
    EXPECT_TRUE(ve.GetName(0).EqualsChars("And"));
    EXPECT_TRUE(ve.Get(1) == c->GetDict());
    EXPECT_TRUE(ve.GetArray(2).GetName(0).EqualsChars("Not"));
    EXPECT_EQ(Described(member), "'C' AND ( NOT 'A' )");
    EXPECT_TRUE(member->RefersTo(c));
    // B belonged to the list set before, so this shows that the layers are gathered anew from the
    // expression and not added to the old ones.
    EXPECT_FALSE(member->RefersTo(b));
}

TEST_F(MemberFixture, ACloneSharesItsLayers) {
    GOOCMemberDict* member = Member({{"VE", oc.Array({oc.Name("Or"), a->GetDict(),
                                                      oc.Array({oc.Name("Not"), b->GetDict()})})}});
    GOOCMemberDict* clone = member->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, member);
    EXPECT_FALSE(clone->GetDict() == member->GetDict());
    // The clone is registered with the document's properties: asking for its dictionary gives back
    // the same object and not a second one.
    EXPECT_EQ(oc.Props().GetMemberDict(clone->GetDict()), clone);
    const GAArray ve = clone->GetDict().GetArray("VE");
    EXPECT_FALSE(ve == member->GetDict().GetArray("VE"));
    // The expression's arrays are copied, but the layers inside keep their object numbers. A
    // copied layer would be a new dictionary that is not listed, and reading the clone would skip
    // it.
    EXPECT_EQ(ve.Get(1).GetObjNum(), a->GetDict().GetObjNum());
    EXPECT_EQ(ve.GetArray(2).Get(1).GetObjNum(), b->GetDict().GetObjNum());
    EXPECT_EQ(clone->GetGroups().GetCount(), 2);
    EXPECT_EQ(Described(clone), "'A' OR ( NOT 'B' )");
}

} // namespace goocmemberdicttest
