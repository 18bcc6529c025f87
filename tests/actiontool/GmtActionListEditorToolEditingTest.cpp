// The editing operations of the action-list editor tool, as tables of tree shapes before and
// after.

#include "tests/actiontool/EditorToolTestFixture.h"

#include "report/database/GrDefaultLogging.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <functional>

namespace editortest {
namespace {

// One row: a set-up, one edit and the expected texts. In a tree text a letter is an action and
// G[...] a group with its content; a result text lists locations, so (1,0) is the first child of
// the second top-level node.
struct EditCase {
    const char* mName;
    std::function<void(EditorToolTest&)> mSetUp;
    // Gives back the locations the tool reports after the edit, which the row compares as text
    // with mResult.
    std::function<GTable<GTreePath>(GmtActionListEditorTool&)> mEdit;
    const char* mTreeBefore;
    const char* mTreeAfter;
    const char* mResult;
};

class GmtActionListEditorToolEditingTest : public EditorToolTest {
protected:
    // Builds a new tool for the row, so no tree or cached state comes over from the row before.
    void Run(const EditCase& c) {
        SCOPED_TRACE(c.mName);
        mTool = std::make_unique<GmtActionListEditorTool>();
        c.mSetUp(*this);
        // Stops the row when the set-up did not give the intended tree, since the results after
        // the edit would then mean nothing.
        ASSERT_EQ(Tree(), c.mTreeBefore);
        const GTable<GTreePath> result = c.mEdit(*mTool);
        EXPECT_EQ(Tree(), c.mTreeAfter);
        EXPECT_EQ(Describe(result), c.mResult);
        // Every node's parent link agrees with where the node hangs.
        const GTable<GTreePath> all = GmtVisitorNode::GetDescendantLocations(mTool->GetRoot());
        // Walks the locations found from the root downwards and asks the node at each for its own
        // location, which it works out from its parents. An edit that moved a node without
        // relinking it would differ here.
        for (int32_t i = 0; i < all.GetCount(); ++i)
            EXPECT_EQ(Describe(GTable<GTreePath>{mTool->GetNodeAt(all[i])->GetLocation()}),
                      Describe(GTable<GTreePath>{all[i]}));
    }
};

// Keeps order and repeats as given, because several rows name a source twice or out of tree order.
GTable<GTreePath> Locations(std::initializer_list<GTreePath> locations) {
    GTable<GTreePath> out;
    for (const GTreePath& location : locations)
        out.Append(location);
    return out;
}

TEST_F(GmtActionListEditorToolEditingTest, EditsTable) {
    const auto six = [](EditorToolTest& t) { t.Append({kA, kB, kC, kD, kE, kF}); };
    const EditCase cases[] = {
        {"insert three ids stand reversed", six,
         [](GmtActionListEditorTool& tool) {
             // The ids go in one after the other at the same place, and each pushes the earlier
             // ones down: D, then E D, then F E D, all before the old F.
             return tool.InsertActions(GTable<int32_t>{kD, kE, kF}, At({5}));
         },
         "A B C D E F", "A B C D E F E D F", "(5) (6) (7)"},
        {"an unknown id leaves no location and no gap", [](EditorToolTest& t) { t.Append({kA}); },
         [](GmtActionListEditorTool& tool) {
             // B goes to (1), the unknown id is skipped and C goes to (1) in front of B. Two
             // locations come back for three ids.
             return tool.InsertActions(GTable<int32_t>{kB, kUnknown, kC}, At({1}));
         },
         "A", "A C B", "(1) (2)"},
        {"a group with content given twice is copied once",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC, kD});
             // Group takes the first place and the number of actions, so 1 and 2 wrap B and C.
             t.Group(1, 2);
         },
         [](GmtActionListEditorTool& tool) {
             // The location (1,1) lies inside the group at (1), so the copy of the group already
             // brings it along. Place (3) is one past the last node and still a valid target.
             return tool.CopyActions(Locations({At({1}), At({1, 1})}), At({3}));
         },
         "A G[B C] D", "A G[B C] D G[B C]", "(3) (3,0) (3,1)"},
        {"an action given twice is copied twice",
         [](EditorToolTest& t) {
             t.Append({kA, kB});
         },
         [](GmtActionListEditorTool& tool) {
             // Neither source contains the other, so the repeat counts and two copies are made. A
             // move treats a repeat differently, as the last row of the stale-location table
             // shows.
             return tool.CopyActions(Locations({At({0}), At({0})}), At({1}));
         },
         "A B", "A A A B", "(1) (2)"},
        {"an empty group and the action after it are both copied",
         [](EditorToolTest& t) {
             t.Append({kA});
             ASSERT_TRUE(t.mTool->InsertNewAction(GOVCosmeticGroup::kVisitorID, At({0})));
         },
         [](GmtActionListEditorTool& tool) {
             // The action at (1) follows the group but is not inside it, so it must not be taken
             // for content already copied. Copies keep the order of their sources, unlike inserted
             // ids.
             return tool.CopyActions(Locations({At({0}), At({1})}), At({2}));
         },
         "G[] A", "G[] A G[] A", "(2) (3)"},
        {"move (1) and (3) to (5)", six,
         [](GmtActionListEditorTool& tool) {
             // Taking out B and D leaves A C E F. Both stood before the target, so place 5 becomes
             // 3, and the two land before F at (3) and (4).
             return tool.MoveActions(Locations({At({1}), At({3})}), At({5}));
         },
         "A B C D E F", "A C E B D F", "(3) (4)"},
        {"move down past the source's own place", six,
         [](GmtActionListEditorTool& tool) {
             // Without A the target 2 becomes 1, which puts A between B and C.
             return tool.MoveActions(Locations({At({0})}), At({2}));
         },
         "A B C D E F", "B A C D E F", "(1)"},
        {"move up", six,
         [](GmtActionListEditorTool& tool) {
             // The source stands behind the target, so taking it out does not shift the target.
             return tool.MoveActions(Locations({At({4})}), At({1}));
         },
         "A B C D E F", "A E B C D F", "(1)"},
        {"move out of a group keeps a shorter target",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC, kD, kE});
             t.Group(0, 3);
         },
         [](GmtActionListEditorTool& tool) {
             // Taking C out of the group shortens the group but not the root, so the target (2)
             // stays as it is.
             return tool.MoveActions(Locations({At({0, 2})}), At({2}));
         },
         "G[A B C] D E", "G[A B] D C E", "(2)"},
        {"move into a group behind the source",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC});
             t.Group(1, 2);
         },
         [](GmtActionListEditorTool& tool) {
             // When A leaves the root the group moves from (1) to (0). The first index of the
             // target has to follow, so (1,1) becomes (0,1).
             return tool.MoveActions(Locations({At({0})}), At({1, 1}));
         },
         "A G[B C]", "G[B A C]", "(0,1)"},
        {"group (1,0) and (3)",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC, kD, kE});
             t.Group(1, 2);
         },
         [](GmtActionListEditorTool& tool) {
             // The new group takes the place of the first selected action, (1,0), and E is brought
             // in from the root. The result names the group first and then its content.
             return tool.MakeGroup(Locations({At({1, 0}), At({3})}));
         },
         "A G[B C] D E", "A G[G[B E] C] D", "(1,0) (1,0,0) (1,0,1)"},
        {"a selected group keeps its content", six,
         [](GmtActionListEditorTool& tool) {
             tool.MakeGroup(Locations({At({1}), At({2})}));
             // The selection is given as (1) before (0), yet the content stands in tree order, A
             // before the inner group, which keeps B and C.
             return tool.MakeGroup(Locations({At({1}), At({0})}));
         },
         "A B C D E F", "G[A G[B C]] D E F", "(0) (0,0) (0,1) (0,1,0) (0,1,1)"},
        {"ungroup a group of three",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC, kD, kE, kF});
             t.Group(2, 3);
         },
         [](GmtActionListEditorTool& tool) { return tool.UngroupSelection(At({2})); },
         "A B G[C D E] F", "A B C D E F", "(2) (3) (4)"},
        {"removing a group removes its content",
         [](EditorToolTest& t) {
             t.Append({kA, kB, kC, kD});
             t.Group(1, 2);
         },
         [](GmtActionListEditorTool& tool) {
             tool.RemoveAction(At({1}));
             // Removing reports no locations, so an empty table stands in for the result.
             return GTable<GTreePath>();
         },
         "A G[B C] D", "A D", ""},
    };
    for (const EditCase& c : cases)
        Run(c);
}

// Views hand the tool locations of the tree they last drew; a place the tree no longer has
// must leave the tree alone instead of reaching past a table's end.
TEST_F(GmtActionListEditorToolEditingTest, StaleLocationsChangeNothing) {
    // Leaves three nodes at the root and two in the group. Valid insert places are therefore 0 to
    // 3 at the root and 0 to 2 below (1), and a valid source at the root is 0 to 2.
    const auto grouped = [](EditorToolTest& t) {
        t.Append({kA, kB, kC, kD});
        t.Group(1, 2);
    };
    const char* const before = "A G[B C] D";
    // These makers capture their arguments by value, because the returned lambda is kept in the
    // table and runs long after the call that made it.
    const auto insert = [](GTreePath target) {
        return [target](GmtActionListEditorTool& tool) {
            return tool.InsertActions(GTable<int32_t>{kE}, target);
        };
    };
    const auto copy = [](GTable<GTreePath> sources, GTreePath target) {
        return [sources, target](GmtActionListEditorTool& tool) {
            return tool.CopyActions(sources, target);
        };
    };
    const auto move = [](GTable<GTreePath> sources, GTreePath target) {
        return [sources, target](GmtActionListEditorTool& tool) {
            return tool.MoveActions(sources, target);
        };
    };
    // One bad source cancels the whole edit: with (0) and (5) given, the valid (0) is not copied
    // either. A group may not go below itself, as its target would then lie within the nodes being
    // copied or moved. The last row is valid and shows that a repeated source is moved once, from
    // (2) to (0).
    const EditCase cases[] = {
        {"insert past the end of the root", grouped, insert(At({4})), before, before, ""},
        {"insert past the end of a group", grouped, insert(At({1, 3})), before, before, ""},
        {"insert before the first place", grouped, insert(At({-1})), before, before, ""},
        {"insert below an action that is no group", grouped, insert(At({0, 0})), before, before,
         ""},
        {"insert below a parent that is gone", grouped, insert(At({7, 0})), before, before, ""},
        {"insert at the root itself", grouped, insert(GTreePath()), before, before, ""},
        {"copy a source that is gone", grouped, copy(Locations({At({0}), At({5})}), At({1})),
         before, before, ""},
        {"copy a source inside a group that is shorter now", grouped,
         copy(Locations({At({1, 2})}), At({0})), before, before, ""},
        {"copy to a place that is gone", grouped, copy(Locations({At({0})}), At({1, 9})), before,
         before, ""},
        {"copy a group into itself", grouped, copy(Locations({At({1})}), At({1, 0})), before,
         before, ""},
        {"copy the root", grouped, copy(Locations({GTreePath()}), At({0})), before, before, ""},
        {"move a source that is gone", grouped, move(Locations({At({3})}), At({0})), before, before,
         ""},
        {"move a negative source", grouped, move(Locations({At({-1})}), At({0})), before, before,
         ""},
        {"move the first action up", grouped, move(Locations({At({0})}), At({-1})), before, before,
         ""},
        {"move to a place that is gone", grouped, move(Locations({At({2})}), At({1, 5})), before,
         before, ""},
        {"move a group into itself", grouped, move(Locations({At({1})}), At({1, 1})), before,
         before, ""},
        {"move nothing", grouped, move(GTable<GTreePath>(), At({0})), before, before, ""},
        {"an action named twice moves once", grouped, move(Locations({At({2}), At({2})}), At({0})),
         before, "D A G[B C]", "(0)"},
    };
    for (const EditCase& c : cases)
        Run(c);
}

TEST_F(GmtActionListEditorToolEditingTest, NewChecksSelectsAndGroupsReport) {
    // A fresh visitor of the same id supplies the severity to compare with, so the test does not
    // depend on its value.
    const std::unique_ptr<GOVisitorBase> change(CreateVisitor(kA));
    ASSERT_TRUE(change);
    ASSERT_TRUE(mTool->InsertNewAction(kA, At({0})));
    ASSERT_TRUE(mTool->InsertNewAction(kSelect, At({1})));
    ASSERT_TRUE(mTool->InsertNewAction(GOVCosmeticGroup::kVisitorID, At({2})));
    // Place (3) is valid, so the refusal comes from the id. The count below shows that the failed
    // call left nothing in the tree.
    ASSERT_FALSE(mTool->InsertNewAction(kUnknown, At({3})));
    EXPECT_EQ(mTool->GetRoot().GetChildren().GetCount(), 3);
    EXPECT_EQ(mTool->GetActionAt(At({0}))->GetSeverity(), change->GetSeverity());
    // A select and a group must come out of the insertion with a severity that reports.
    EXPECT_NE(mTool->GetActionAt(At({1}))->GetSeverity(), GrDefaultLogging::kDoNotLog);
    EXPECT_NE(mTool->GetActionAt(At({2}))->GetSeverity(), GrDefaultLogging::kDoNotLog);
}

TEST_F(GmtActionListEditorToolEditingTest, MadeGroupIsNamedAndOpen) {
    Append({kA, kB});
    const GTable<GTreePath> result = mTool->MakeGroup(Locations({At({0}), At({1})}));
    // The cast below relies on a node being at (0), so the result is asserted first.
    ASSERT_EQ(Describe(result), "(0) (0,0) (0,1)");
    // The id is checked through the base class before members of the group class are used.
    const auto* group = static_cast<const GOVCosmeticGroup*>(mTool->GetActionAt(At({0})));
    ASSERT_EQ(group->GetID(), GOVCosmeticGroup::kVisitorID);
    EXPECT_EQ(Text(group->GetGroupName()), "Group Actions");
    EXPECT_TRUE(group->GetComment().IsEmpty());
    EXPECT_TRUE(group->IsExpanded());
    EXPECT_NE(group->GetSeverity(), GrDefaultLogging::kDoNotLog);
}

TEST_F(GmtActionListEditorToolEditingTest, LocationsOrderAsTheWalkMeetsThem) {
    // True means that the first location comes later in the walk. A parent is met before its
    // content, so (1,0) is later than (1), while (0,5) is earlier than (1) because the first
    // differing index decides. Equal locations give false, which a sort needs from its comparison.
    const struct {
        GTreePath mA;
        GTreePath mB;
        bool mDescending;
    } cases[] = {
        {At({2}), At({1}), true},     {At({1}), At({2}), false}, {At({1, 0}), At({1}), true},
        {At({1}), At({1, 0}), false}, {At({1}), At({1}), false}, {At({0, 5}), At({1}), false},
        {At({-1}), At({3}), true}, // compared as unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(GTable<GTreePath>{c.mA, c.mB}));
        EXPECT_EQ(CompareLocationsDescending(c.mA, c.mB), c.mDescending);
    }
}

} // namespace
} // namespace editortest
