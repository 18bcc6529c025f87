// The action-list editor tool over a working copy: acquiring, the tree and its display, checks,
// saving, import, recording and where debugging starts.

#include "tests/actiontool/EditorToolTestFixture.h"

#include "actiontool/GmtActionListDebugger.h"
#include "actiontool/GmtActionListDisplayNode.h"
#include "actiontool/GmtActionListVerifier.h"
#include "core/containers/GObserverT.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/framework/GOVTable.h"

#include <fstream>
#include <string>
#include <vector>

namespace editortest {
namespace {

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

std::string RunTool(const std::string& command, int* status) {
    std::string output;
    *status = shellcommand::RunCommand(command + " 2>&1", &output);
    return output;
}

// A named action whose description differs from its name and that remembers its run context.
class DescribedAction : public GONamedTestVisitor {
public:
    // The visitor is built directly and not through CreateVisitor, which is why the tests import
    // it instead of inserting it by id.
    DescribedAction() : GONamedTestVisitor(91100, kChange, "Named") {}
    // The copy takes mContext along, which is null in a new visitor. A context found later in an
    // imported copy was therefore set on that copy.
    GOVisitorBase* Clone() const override { return new DescribedAction(*this); }
    void GetDescription(GString& out) const override { out = GString("Described"); }
    void SetRunContext(GOVRunContext* context) override { mContext = context; }
    // Remembered for comparison and not owned.
    GOVRunContext* mContext = nullptr;
};

class CountingObserver : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++mCount; }
    int mCount = 0;
};

// Records how many items the list held when it was asked, which shows whether the tree had been
// written to the list by then.
class RefusingVerifier : public GmtActionListVerifier {
public:
    explicit RefusingVerifier(bool refuse) : mRefuse(refuse) {}
    // True means refused, and the message is set in that case alone.
    bool Verify(GmActionList& list, GString& message) override {
        mItemsSeen = list.ItemCount();
        if (mRefuse)
            message = GString("refused");
        return mRefuse;
    }
    bool mRefuse;
    // Stays at -1 until Verify runs, so a call that did not happen cannot look like an empty list.
    int32_t mItemsSeen = -1;
};

class GmtActionListEditorToolTreeTest : public EditorToolTest {
public:
    // Appends a copy of the visitor (taken over) at the location.
    GTable<GTreePath> Import(GOVisitorBase* visitor, const GTreePath& location) {
        // The scratch root owns the visitor while the tool copies it, and frees it afterwards.
        // Pointers into the tool's tree must be fetched from the tool.
        GmtVisitorNode scratch;
        scratch.AppendChild(visitor);
        const GTable<GTreePath> result = mTool->ImportAction(location, *scratch.GetChildren()[0]);
        GmtVisitorNode::DeleteTree(scratch);
        return result;
    }
    std::string Save(const std::string& name) {
        const std::string path = mFolder.Path(name);
        auto* copy = static_cast<GmAcquiredActionList*>(mTool->GetAcquiredFile());
        // A tool made without a file has no path to save to, so one is set before each save.
        copy->SetSourcePath(PathOf(path));
        EXPECT_TRUE(mTool->Save());
        return path;
    }
    // The data ids and groups of the saved list as the layout script reads them, once qpdf
    // found the file sound.
    static std::string SavedLayout(const std::string& path) {
        int status = 0;
        // The soundness check runs first, so a broken file is reported as such and not as an odd
        // layout.
        const std::string check = RunTool("qpdf --check '" + path + "'", &status);
        EXPECT_EQ(status, 0) << check;
        const std::string layout =
            RunTool("python3 '" + std::string(QZV_SOURCE_DIR) +
                        "/tests/actiontool/action_list_tree_json.py' '" + path + "'",
                    &status);
        EXPECT_EQ(status, 0) << layout;
        return layout;
    }
    std::unique_ptr<GmtActionListEditorTool> Open(const std::string& path) {
        // The tool takes the working copy over from the holder, since it goes on using it after
        // this function has returned.
        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(PathOf(path)));
        return std::make_unique<GmtActionListEditorTool>(acquired);
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(GmtActionListEditorToolTreeTest, EmptyList) {
    EXPECT_EQ(mTool->GetRoot().GetChildren().GetCount(), 0);
    EXPECT_EQ(Describe(GTable<GTreePath>{mTool->GetEndLocation()}), "(0)");
    // The empty path names the root, which is no action, so the answer is null as it is for a
    // place that does not exist.
    EXPECT_EQ(mTool->GetActionAt(GTreePath()), nullptr);
    EXPECT_EQ(mTool->GetActionAt(At({0})), nullptr);
    EXPECT_FALSE(mTool->GroupsMayMismatch());
    GmtActionListDisplayNode display;
    // This child must be gone after the fill, which shows that old rows are cleared even when the
    // list has nothing to show.
    display.AppendChild();
    mTool->FillDisplayTree(display);
    EXPECT_EQ(display.GetChildren().GetCount(), 0);
    // An empty path is the answer when there is no action to start at.
    EXPECT_EQ(mTool->GetFirstActionLocation().GetCount(), 0);
}

TEST_F(GmtActionListEditorToolTreeTest, UnusableFilesAreRefused) {
    const std::string garbage = mFolder.Path("garbage.oal");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the file is opened.
    std::ofstream(garbage) << "not an action list";
    const struct {
        const char* mName;
        GmAcquiredActionList* mAcquired;
    } cases[] = {
        {"no file", nullptr},
        {"a file that is no action list", new GmAcquiredActionList(PathOf(garbage))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Takes the raw pointer from the table, so the copy is freed also when the constructor
        // throws.
        GAutoPtr<GmAcquiredActionList> acquired(c.mAcquired);
        try {
            // A null file and an unusable one must end in the same exception, so a caller has one
            // failure to handle.
            GmtActionListEditorTool tool(acquired);
            ADD_FAILURE() << "acquired";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
            EXPECT_EQ(Text(e.GetMessageText()),
                      "Could not acquire an instance of the given file type");
        }
    }
}

TEST_F(GmtActionListEditorToolTreeTest, LocationsAndExpansion) {
    Append({kA, kB, kC, kD});
    Group(1, 2);
    // Wraps C alone, which gives a group inside a group for the locations below.
    mTool->MakeGroup(GTable<GTreePath>{At({1, 1})});
    ASSERT_EQ(Tree(), "A G[B G[C]] D");
    EXPECT_EQ(mTool->GetActionAt(At({1, 1, 0}))->GetID(), kC);
    EXPECT_EQ(mTool->GetActionAt(At({1, 2})), nullptr);
    EXPECT_EQ(mTool->GetActionAt(At({3})), nullptr);
    EXPECT_TRUE(mTool->IsLocationExpanded(At({1, 1, 0})));
    // Collapsing the outer group hides (1,0) and the deeper (1,1,0), although the inner group is
    // still open. The group's own row at (1) still counts as expanded, because the groups above a
    // location decide and not its own state.
    mTool->SetGroupExpanded(At({1}), false);
    EXPECT_FALSE(mTool->IsLocationExpanded(At({1, 1, 0})));
    EXPECT_FALSE(mTool->IsLocationExpanded(At({1, 0})));
    EXPECT_TRUE(mTool->IsLocationExpanded(At({1})));
    mTool->SetGroupExpanded(At({0}), false); // not a group: nothing
    EXPECT_TRUE(mTool->IsLocationExpanded(At({0})));
}

TEST_F(GmtActionListEditorToolTreeTest, DisplayTreeShowsBoundActionsByName) {
    Import(new DescribedAction(), At({0}));
    Import(new DescribedAction(), At({1}));
    const GString variable("pages");
    // The two imported actions differ in this binding alone, so the changed text of the second row
    // comes from it.
    mTool->GetActionAt(At({1}))->GetVariableBindings().Rebind(GName("Label"), &variable);
    Append({kA});
    Group(2, 1);
    mTool->SetGroupExpanded(At({2}), false);

    GmtActionListDisplayNode display;
    mTool->FillDisplayTree(display);
    const GTable<GmtActionListDisplayNode*>& rows = display.GetChildren();
    ASSERT_EQ(rows.GetCount(), 3);
    EXPECT_EQ(Text(rows[0]->mText), "Described");
    // With a bound variable the row shows the name instead of the description.
    EXPECT_EQ(Text(rows[1]->mText), "Named");
    EXPECT_EQ(rows[1]->mGroup, 0);
    EXPECT_EQ(rows[2]->mGroup, 1);
    EXPECT_EQ(rows[2]->mExpanded, 0);
    // A collapsed group still hands over its children; the view decides what to draw by mExpanded.
    ASSERT_EQ(rows[2]->GetChildren().GetCount(), 1);
    EXPECT_EQ(Text(rows[2]->GetChildren()[0]->mText), "A");
    EXPECT_EQ(rows[2]->GetChildren()[0]->GetParent(), rows[2]);
}

TEST_F(GmtActionListEditorToolTreeTest, ValidationNamesTheActionInTreeOrder) {
    GString message;
    int32_t position = 0;
    Append({kSelectAll, kA});
    EXPECT_TRUE(mTool->ValidateActions(message, position));
    // OR needs two selections; one is made. The group counts as a position of its own.
    Append({kOr});
    Group(1, 2);
    ASSERT_EQ(Tree(), "#1215 G[A #1216]");
    EXPECT_FALSE(mTool->ValidateActions(message, position));
    // Positions count from 1 in walk order with groups included: select 1, group 2, change 3, OR
    // 4.
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(message.IsEmpty());
}

TEST_F(GmtActionListEditorToolTreeTest, VerifierSeesTheWrittenTree) {
    // The old text has to be cleared even when no verifier is set and nothing is refused.
    GString message("old");
    EXPECT_FALSE(mTool->VerifyBeforeAccept(message));
    EXPECT_TRUE(message.IsEmpty());
    Append({kA, kB});
    for (const bool refuse : {false, true}) {
        // The plain pointer is kept to read the count later. The tool owns the verifier after
        // SetVerifier, so the pointer is good until the next one replaces it.
        auto* verifier = new RefusingVerifier(refuse);
        GAutoPtr<GmtActionListVerifier> holder(verifier);
        mTool->SetVerifier(holder);
        EXPECT_FALSE(holder.IsOwner());
        // The result is true when the verifier refuses, so false lets the accept go on.
        EXPECT_EQ(mTool->VerifyBeforeAccept(message), refuse);
        // The second round sees 2 items again and not 4, so writing the tree replaces the list's
        // content and does not add to it.
        EXPECT_EQ(verifier->mItemsSeen, 2);
        EXPECT_EQ(Text(message), refuse ? "refused" : "");
    }
}

TEST_F(GmtActionListEditorToolTreeTest, SavedTreeReadsBackAsQpdfShowsIt) {
    Append({kSelectAll, kA, kB, kC, kD});
    Group(1, 2);
    mTool->MakeGroup(GTable<GTreePath>{At({1, 1})});
    // Moving into and out of groups changes what their stored counts must say.
    mTool->MoveActions(GTable<GTreePath>{At({2})}, At({1, 0}));
    // Before the move the tree was #1215 G[A G[B]] C D. C left the root and became the first child
    // of the outer group, which now holds three nodes.
    ASSERT_EQ(Tree(), "#1215 G[C A G[B]] D");
    CountingObserver observer;
    mTool->Attach(&observer, 0);
    const std::string path = Save("Saved.oal");
    // One save tells the observers once.
    EXPECT_EQ(observer.mCount, 1);
    // The observer is a local and the tool outlives it, so it has to be detached before the test
    // ends.
    mTool->Detach(&observer);

    const std::string layout = SavedLayout(path);
    // The data ids are flat and leave the groups out. A group's position does count groups: select
    // 0, outer group 1, C 2, A 3, inner group 4, hence 1:3 and 4:1.
    EXPECT_EQ(layout, "data 1215 91003 91001 91002 91004\ngroups 1:3 4:1\n");

    const std::unique_ptr<GmtActionListEditorTool> reopened = Open(path);
    EXPECT_EQ(Describe(reopened->GetRoot()), "#1215 G[C A G[B]] D");
    EXPECT_FALSE(reopened->GroupsMayMismatch());
}

// An editor stays open after it saved: the next check and the next save work on the list as the
// file was read back, and the file holds what the second save wrote.
TEST_F(GmtActionListEditorToolTreeTest, SavingTwiceFromOneEditorKeepsEditingTheSavedList) {
    Append({kA});
    const std::string path = Save("Twice.oal");
    // This edit comes after the first save and must reach the list that was read back from the
    // file.
    Append({kB});
    auto* verifier = new RefusingVerifier(false);
    GAutoPtr<GmtActionListVerifier> holder(verifier);
    mTool->SetVerifier(holder);
    GString message;
    EXPECT_FALSE(mTool->VerifyBeforeAccept(message));
    EXPECT_EQ(verifier->mItemsSeen, 2);
    // The list is fetched from the tool at the time of use, because a save puts a new one in place
    // of the old.
    mTool->GetList().SetName(GString("Second"));
    EXPECT_TRUE(mTool->Save());
    // A further save with nothing changed in between must succeed as well.
    EXPECT_TRUE(mTool->Save());

    const std::string layout = SavedLayout(path);
    // Compares the first line alone, which holds the data ids; the groups do not matter here.
    EXPECT_EQ(layout.substr(0, layout.find('\n')), "data 91001 91002");
    const std::unique_ptr<GmtActionListEditorTool> reopened = Open(path);
    GString name;
    reopened->GetList().GetName(name);
    EXPECT_EQ(Text(name), "Second");
}

TEST_F(GmtActionListEditorToolTreeTest, GroupsMayMismatchAfterAProgramWithoutGroupsSaved) {
    const std::string script =
        "python3 '" + std::string(QZV_SOURCE_DIR) + "/tests/actiontool/action_list_tree_json.py'";
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "with a group" : "without groups");
        mTool = std::make_unique<GmtActionListEditorTool>();
        Append({kA, kB});
        if (grouped)
            Group(0, 1);
        const std::string saved = Save(grouped ? "Grouped.oal" : "Plain.oal");
        // A file that the editor has just saved must not raise the question, with or without
        // groups.
        EXPECT_FALSE(Open(saved)->GroupsMayMismatch());
        const std::string older = saved + ".older.oal";
        int status = 0;
        // The script writes a patched copy to the second path and leaves the saved file as it is.
        const std::string patched = RunTool(
            script + " set-last-changed3 '" + saved + "' '" + older + "' 20010101000000Z", &status);
        ASSERT_EQ(status, 0) << patched;
        // Without groups there is nothing that could disagree with the actions, so the same patch
        // matters in the grouped file alone.
        EXPECT_EQ(Open(older)->GroupsMayMismatch(), grouped);
    }
}

TEST_F(GmtActionListEditorToolTreeTest, ImportGivesTheReceivingListsContext) {
    Append({kA, kB});
    Group(0, 2);
    const GTable<GTreePath> result = Import(new DescribedAction(), At({0, 1}));
    EXPECT_EQ(Tree(), "G[A Named B]");
    // The result lists the whole content of the group that received the action, not just the new
    // location.
    EXPECT_EQ(Describe(result), "(0,0) (0,1) (0,2)");
    const auto* imported = static_cast<const DescribedAction*>(mTool->GetActionAt(At({0, 1})));
    // The context is the receiving tool's own, compared by address.
    EXPECT_EQ(imported->mContext, &mTool->GetRunContext());
    // A group imported with its content.
    const GTable<GTreePath> again = mTool->ImportAction(At({1}), *mTool->GetNodeAt(At({0})));
    // The source is a node of the same tree and stays where it is, so the tool must have copied it
    // with its content. The root received it this time, so the result below lists the whole tree.
    EXPECT_EQ(Tree(), "G[A Named B] G[A Named B]");
    EXPECT_EQ(Describe(again), "(0) (0,0) (0,1) (0,2) (1) (1,0) (1,1) (1,2)");
}

TEST_F(GmtActionListEditorToolTreeTest, RecordingPassesOverInternalActions) {
    Append({kF});
    GOVTable recorded;
    for (int32_t id : {kA, kInternal, kSelect, kInform})
        recorded.AppendVisitor(CreateVisitor(id));
    // Recorded actions keep their order, unlike ids given to InsertActions. The internal one is
    // passed over without a gap, so three locations come back for four visitors.
    const GTable<GTreePath> result = mTool->InsertRecordedActions(At({0}), recorded);
    EXPECT_EQ(Tree(), "A S N F");
    EXPECT_EQ(Describe(result), "(0) (1) (2)");
    // The table still holds its visitors, so the tool inserted copies.
    EXPECT_EQ(recorded.Visitors().GetCount(), 4);
}

TEST_F(GmtActionListEditorToolTreeTest, DebuggingStartsAtTheFirstAction) {
    EXPECT_EQ(GetActionListDebugger(), nullptr);
    ASSERT_TRUE(mTool->InsertNewAction(GOVCosmeticGroup::kVisitorID, At({0})));
    ASSERT_TRUE(mTool->InsertNewAction(GOVCosmeticGroup::kVisitorID, At({0, 0})));
    // Two nested groups without an action give no place to start.
    EXPECT_EQ(mTool->GetFirstActionLocation().GetCount(), 0);
    Append({kA, kB});
    // Puts B behind the empty inner group, so the search has to pass over that group before it
    // finds an action.
    mTool->MoveActions(GTable<GTreePath>{At({2})}, At({0, 1}));
    ASSERT_EQ(Tree(), "G[G[] B] A");
    EXPECT_EQ(Describe(GTable<GTreePath>{mTool->GetFirstActionLocation()}), "(0,1)");
    // Asking for the starting place does not start a debugger.
    EXPECT_EQ(GetActionListDebugger(), nullptr);
}

} // namespace
// A save reads the file back into a new list: the observers told of it, and later edits and
// saves, work on that list.
class NameReader : public GObserverT<> {
public:
    explicit NameReader(GmtActionListEditorTool& tool) : mTool(tool) {}
    void Changed(GSubjectT<>*) override {
        // Reads through the tool at the moment of the notice, so the list seen is the one in place
        // after the save.
        GString name;
        mTool.GetList().GetName(name);
        mNames.push_back(name);
        mCounts.push_back(mTool.GetList().ItemCount());
    }
    // Held by reference, so the tool has to outlive the reader.
    GmtActionListEditorTool& mTool;
    std::vector<GString> mNames;
    std::vector<int32_t> mCounts;
};

TEST_F(GmtActionListEditorToolTreeTest, ListAfterASaveIsTheSavedOne) {
    Append({kSelectAll, kA});
    NameReader reader(*mTool);
    mTool->Attach(&reader, 0);
    struct Step {
        const char* name;
        int32_t appended;
    };
    const Step steps[] = {{"First", kB}, {"Second", kC}};
    std::string path;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        mTool->GetList().SetName(GString(step.name));
        // Inserts at the end, so the second step works on the list that the first save read back.
        ASSERT_TRUE(mTool->InsertNewAction(step.appended, mTool->GetEndLocation()));
        path = Save("Twice.oal");
        ASSERT_FALSE(reader.mNames.empty());
        // Had the old list still been in place, or the notice come too early, the name of this
        // step could be missing.
        EXPECT_EQ(reader.mNames.back(), GString(step.name));
    }
    mTool->Detach(&reader);
    EXPECT_EQ(reader.mNames.size(), 2u);
    // The lists hold 3 and then 4 items: select, A and B, then C as well.
    EXPECT_LT(reader.mCounts[0], reader.mCounts[1]);
    const std::unique_ptr<GmtActionListEditorTool> reopened = Open(path);
    GString name;
    reopened->GetList().GetName(name);
    EXPECT_EQ(name, GString("Second"));
    EXPECT_EQ(Describe(reopened->GetRoot()), "#1215 A B C");
}

} // namespace editortest
