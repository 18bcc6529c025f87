// The operand marks the editor shows beside the selects an action works on.

#include "tests/actiontool/EditorToolTestFixture.h"

#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSplitActionList.h"

#include <functional>

namespace editortest {
namespace {

// A select that empties the stacks: nothing before it can be an operand of what follows.
class EmptyingSelect : public GOVSelectOperator {
public:
    EmptyingSelect() : GOVSelectOperator(kClear) {}
    // Importing copies the visitor, so the copy must be of this class too or it would lose the
    // stack change below.
    GOVisitorBase* Clone() const override { return new EmptyingSelect(); }
    int32_t StackLevelChange() const override { return -1; }
};

// Adds visitors that are built by hand to the tool and reads the marks of the whole tree as one
// line of text.
class GmtActionListEditorToolMarksTest : public EditorToolTest {
public:
    // Appends a copy of the visitor (taken over) at the top level.
    void Import(GOVisitorBase* visitor) {
        // The scratch root owns the visitor while the tool copies it. DeleteTree then frees the
        // original, so the caller must not use its pointer afterwards.
        GmtVisitorNode scratch;
        scratch.AppendChild(visitor);
        mTool->ImportAction(mTool->GetEndLocation(), *scratch.GetChildren()[0]);
        GmtVisitorNode::DeleteTree(scratch);
    }
    // The marks of every node in walk order for the selected location.
    std::string Marks(const GTreePath& selected) {
        // The list includes the content of collapsed groups, so hidden rows show up in the text as
        // well.
        const GTable<GTreePath> all = GmtVisitorNode::GetDescendantLocations(mTool->GetRoot());
        std::string out;
        for (int32_t i = 0; i < all.GetCount(); ++i)
            out += (i > 0 ? " " : "") + std::to_string(mTool->GetOperandMark(selected, all[i]));
        return out;
    }
};

// In these rows 1 stands beside the nearest operand when it fills one row, and 5 beside the
// second. An operand over several rows reads 4, 3, 2 from top to bottom; a second one over two
// rows reads 8, 6.
TEST_F(GmtActionListEditorToolMarksTest, MarksTable) {
    const struct {
        const char* mName;
        std::function<void(GmtActionListEditorToolMarksTest&)> mSetUp;
        GTreePath mSelected;
        const char* mMarks;
    } cases[] = {
        {"the first action has nothing before it",
         [](auto& t) {
             t.Append({kA, kSelectAll});
         },
         At({0}), "0 0"},
        {"one select before a change",
         [](auto& t) {
             t.Append({kSelectAll, kA});
         },
         At({1}), "1 0"},
        {"only the nearer of two selects",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kA});
         },
         At({2}), "0 1 0"},
        {"changes between are passed over",
         [](auto& t) {
             t.Append({kSelectAll, kB, kInform, kA});
         },
         At({3}), "1 0 0 0"},
        {"an operator of two operands",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kOr});
         },
         At({2}), "5 1 0"},
        {"roll with depth 3 and distance 1",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kSelectAll});
             // The last select is an operand by itself and gets 1. The other two of the depth of 3
             // form one operand over two rows, marked 8 and 6.
             t.Import(new GOVSelectOperatorRoll(3, 1));
         },
         At({3}), "8 6 1 0"},
        {"an operator in the span makes the walk go further back",
         [](auto& t) {
             // The change needs one selection, which the OR delivers. The OR itself uses up two,
             // so the operand reaches back over both selects.
             t.Append({kSelectAll, kSelectAll, kOr, kA});
         },
         At({3}), "4 3 2 0"},
        {"a select that empties the stacks stops the walk",
         [](auto& t) {
             t.Append({kSelectAll});
             t.Import(new EmptyingSelect());
             // The OR looks for two operands, but the walk ends at the emptying select and the
             // select before it stays unmarked.
             t.Append({kOr});
         },
         At({2}), "0 0 0"},
        {"the split action stops the walk",
         [](auto& t) {
             t.Append({kSelectAll, GOVSplitActionList::kVisitorID, kA});
         },
         At({2}), "0 0 0"},
        {"a group at the analysed location has no operands",
         [](auto& t) {
             t.Append({kSelectAll, kA});
             // Wraps the change alone, so the selected location (1) is now the group and not the
             // action.
             t.Group(1, 1);
         },
         At({1}), "0 0 0"},
        {"an open group shows the marks on its rows",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kOr, kA});
             t.Group(0, 3);
         },
         At({1}), "0 4 3 2 0"},
        {"a collapsed group sums up a first operand",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kOr, kA});
             t.Group(0, 3);
             // The group row gets the 1 of a whole operand, while the hidden rows keep the marks
             // they have when the group is open.
             t.mTool->SetGroupExpanded(At({0}), false);
         },
         At({1}), "1 4 3 2 0"},
        {"a collapsed group holding both operands",
         [](auto& t) {
             t.Append({kSelectAll, kSelectAll, kOr});
             t.Group(0, 2);
             // Both operands of the OR lie in the group, so its row gets 12, the value whose
             // picture joins both colours.
             t.mTool->SetGroupExpanded(At({0}), false);
         },
         At({1}), "12 5 1 0"},
        {"a location out of range marks nothing",
         [](auto& t) {
             t.Append({kSelectAll, kA});
         },
         At({7}), "0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // The tool caches marks, so a new one keeps a row from seeing those of the row before.
        mTool = std::make_unique<GmtActionListEditorTool>();
        c.mSetUp(*this);
        EXPECT_EQ(Marks(c.mSelected), c.mMarks);
    }
}

TEST_F(GmtActionListEditorToolMarksTest, MarksAreCachedUntilReset) {
    Append({kSelectAll, kA});
    // This first query fills the cache for the selected location (1).
    ASSERT_EQ(Marks(At({1})), "1 0");
    // A change the tool is not told of leaves the marks of the old tree: (1) is now the select.
    mTool->InsertNewAction(kB, At({0}));
    // The tree is now B, select, A, but the answer still has the old 1 at (0). The new third row
    // has no cached mark and gives 0.
    EXPECT_EQ(Marks(At({1})), "1 0 0");
    mTool->ResetOperandMarks();
    EXPECT_EQ(Marks(At({1})), "0 0 0");
    // Location (2) is the change now, and its operand is the select at (1).
    EXPECT_EQ(Marks(At({2})), "0 1 0");
}

TEST_F(GmtActionListEditorToolMarksTest, PictureNames) {
    // The numbers outside the range, -1 and 13, must give the blank picture and not read past a
    // table.
    const struct {
        int32_t mMark;
        const char* mPicture;
    } cases[] = {
        {0, "Blank"},    {1, "PurpleRound"},           {4, "PurpleTop"},
        {8, "GreenTop"}, {12, "GreenTopPurpleBottom"}, {13, "Blank"},
        {-1, "Blank"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GmtActionListEditorTool::MarkPictureName(c.mMark), c.mPicture) << c.mMark;
}

} // namespace
} // namespace editortest
