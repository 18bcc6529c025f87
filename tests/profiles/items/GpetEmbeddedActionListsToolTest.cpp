// The editing model of a profile's embedded action lists: which lists each kind takes, how
// entries move, are replaced and bound to variables, and how the active lists validate together.

#include "profiles/items/GpetEmbeddedActionListsTool.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetActionListUse.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "tests/profiles/ProfileFixture.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Actions of the visitor library.
constexpr int32_t kSelectAll = 1215;
constexpr int32_t kOr = 1216;
constexpr int32_t kSplit = 4882;
// Actions of the tests' own, by the kind the use rule looks at; the two fixed ids are those the
// rule and the validation know by number.
constexpr int32_t kChange = 990001;
constexpr int32_t kCheck = 990002;
constexpr int32_t kInform = 990003;
constexpr int32_t kRemove = 990005;
constexpr int32_t kAdd = 990006;
constexpr int32_t kRemoveVeriformInfo = 2101;
constexpr int32_t kSaveSelection = 4830;

std::string GpetEmbeddedActionListsToolText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string ErrorsIn(const std::string& list) {
    return "Action List " + list + " contains configuration errors";
}

// Counts the notifications of a tool.
class Counter : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++mCount; }
    int32_t mCount = 0;
};

class GpetEmbeddedActionListsToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sPrototypes = new ScopedTestPrototypes({
            {kChange, GOVisitorBase::kChange, "Change"},
            {kCheck, GOVisitorBase::kCheck, "Check"},
            {kInform, GOVisitorBase::kInform, "Inform"},
            {kRemove, GOVisitorBase::kRemove, "Remove"},
            {kAdd, GOVisitorBase::kAdd, "Add"},
            {kRemoveVeriformInfo, GOVisitorBase::kChange, "Remove Veriform information"},
            {kSaveSelection, GOVisitorBase::kSelect, "Save selection"},
        });
    }
    static void TearDownTestSuite() {
        delete sPrototypes;
        sPrototypes = nullptr;
    }

    GpetEmbeddedActionListsToolTest() : mProfile(mDocument.GetPDFDoc()) {
        mProfile.SetVersion(4, 0);
    }

    // An action-list file of that name holding the actions, written through a working copy.
    GPathName MakeList(const std::string& name, const std::vector<int32_t>& ids) const {
        const GPathName path = mFolder.PathOf(name + ".oal");
        GmAcquiredActionList copy;
        EXPECT_TRUE(copy.IsValid());
        copy.GetActionList()->SetName(GString::FromStdString(name, GUtf8EncodingGet()));
        GmtVisitorNode root;
        for (const int32_t id : ids) {
            GOVisitorBase* visitor = CreateVisitor(id);
            EXPECT_NE(visitor, nullptr) << id;
            if (visitor)
                root.AppendChild(visitor);
        }
        WriteVisitorTree(root, *copy.GetActionList());
        GmtVisitorNode::DeleteTree(root);
        copy.SetSourcePath(path);
        EXPECT_TRUE(copy.Commit());
        return path;
    }

    // A file that holds no action list.
    GPathName MakeTextFile(const std::string& name) const {
        scratch::WriteFile(mFolder.Native(name), "not an action list\n");
        return mFolder.PathOf(name);
    }

    // The entries' names joined, as the tool lists them.
    static std::string Names(GpetEmbeddedActionListsTool& tool) {
        std::string joined;
        const GTable<GString>& names = tool.GetNames();
        for (int32_t i = 0; i < names.GetCount(); ++i)
            joined += (i ? "," : "") + GpetEmbeddedActionListsToolText(names[i]);
        return joined;
    }

    GAStream Entry(int32_t list, int32_t index) {
        GAStream stream;
        EXPECT_TRUE(mProfile.GetEmbeddedListEntry(list, index, stream));
        return stream;
    }

    static ScopedTestPrototypes* sPrototypes;
    profilefixture::ProfileFolder mFolder;
    GODocument mDocument{true};
    GmProfile mProfile;
};

ScopedTestPrototypes* GpetEmbeddedActionListsToolTest::sPrototypes = nullptr;

TEST_F(GpetEmbeddedActionListsToolTest, UseRuleOfEachKind) {
    const struct {
        const char* mName;
        int32_t mKind;
        std::vector<int32_t> mActions;
        int32_t mExpected;
    } cases[] = {
        {"changes: select and change", 0, {kSelectAll, kChange}, 0},
        {"changes: removing and adding", 0, {kSelectAll, kRemove, kAdd}, 0},
        {"changes: a check", 0, {kSelectAll, kCheck}, 3},
        {"changes: checks before informs", 0, {kInform, kCheck}, 3},
        {"changes: informs before the Veriform removal", 0, {kInform, kRemoveVeriformInfo}, 4},
        {"changes: the Veriform removal", 0, {kRemoveVeriformInfo}, 6},
        {"checks: check and inform", 1, {kSelectAll, kCheck, kInform}, 0},
        {"checks: a change", 1, {kCheck, kChange}, 5},
        {"checks: a removal", 1, {kRemove}, 5},
        {"checks: an addition", 1, {kAdd}, 5},
        {"restricting: one selection", 2, {kSelectAll}, 0},
        {"restricting: saved selection", 2, {kSelectAll, kSaveSelection}, 0},
        {"restricting: a check", 2, {kSelectAll, kCheck}, 8},
        {"restricting: a change", 2, {kChange}, 8},
        {"restricting: settings before no select", 2, {kSplit}, 8},
        {"restricting: nothing", 2, {}, 7},
        {"restricting: selections combined away", 2, {kSelectAll, kSelectAll, kOr, kOr}, 9},
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const GPathName path = MakeList("List" + std::to_string(number++), c.mActions);
        GpetEmbeddedActionListsTool tool(c.mKind, mProfile);
        EXPECT_EQ(tool.CheckUse(path), c.mExpected);
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, UnusableFilesAndKinds) {
    const GPathName text = MakeTextFile("Text.oal");
    const GPathName missing = mFolder.PathOf("Missing.oal");
    for (int32_t kind = 0; kind <= 2; ++kind) {
        SCOPED_TRACE(kind);
        GpetEmbeddedActionListsTool tool(kind, mProfile);
        EXPECT_EQ(tool.CheckUse(text), 1);
        EXPECT_EQ(tool.CheckUse(missing), 1);
    }
    GmAcquiredActionList acquired(MakeList("Selects", {kSelectAll}));
    ASSERT_NE(acquired.GetActionList(), nullptr);
    for (const int32_t kind : {-1, 3, 7}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(GetActionListUseError(kind, *acquired.GetActionList()), 2);
    }
    // A dictionary without the list's entries does not read as a list.
    GmActionList invalid{GADict(mDocument.GetPDFDoc(), GAObjectImp::kCreateDirect), nullptr};
    ASSERT_FALSE(invalid.IsValid());
    EXPECT_EQ(GetActionListUseError(0, invalid), 2);
}

TEST_F(GpetEmbeddedActionListsToolTest, ValidationOfTheActiveLists) {
    struct List {
        const char* mName;
        std::vector<int32_t> mActions; // empty: a file without an action list
        bool mEnabled;
        const char* mVariable;
    };
    const struct {
        const char* mName;
        int32_t mKind;
        std::vector<List> mLists;
        bool mValid;
        const char* mCulprit;
    } cases[] = {
        {"no entries", 0, {}, true, nullptr},
        {"a disabled faulty list is not validated",
         0,
         {{"A", {kSelectAll, kChange}, true, ""}, {"B", {kOr}, false, ""}},
         true,
         nullptr},
        {"a disabled faulty list with an enabling variable is",
         0,
         {{"A", {kSelectAll, kChange}, true, ""}, {"B", {kOr}, false, "Run"}},
         false,
         "B"},
        {"the failing action lies in the second list",
         1,
         {{"A", {kSelectAll, kCheck}, true, ""}, {"B", {kOr}, true, ""}},
         false,
         "B"},
        {"the failing action lies in the first list",
         1,
         {{"A", {kOr}, true, ""}, {"B", {kSelectAll, kCheck}, true, ""}},
         false,
         "A"},
        {"lists run as one: the second combines the first's selection",
         2,
         {{"A", {kSelectAll}, true, ""}, {"B", {kSelectAll, kOr}, true, ""}},
         true,
         nullptr},
        {"a restricting list's closing save is left out",
         2,
         {{"A", {kSaveSelection}, true, ""}},
         true,
         nullptr},
        {"a change list's save is not", 0, {{"A", {kSaveSelection}, true, ""}}, false, "A"},
        {"the left-out save is not counted",
         2,
         {{"A", {kSelectAll, kSaveSelection}, true, ""}, {"B", {kOr}, true, ""}},
         false,
         "B"},
        {"an entry without an action list is skipped",
         0,
         {{"Text", {}, true, ""}, {"A", {kSelectAll, kChange}, true, ""}},
         true,
         nullptr},
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        GODocument document(true);
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(4, 0);
        GpetEmbeddedActionListsTool tool(c.mKind, profile);
        for (const List& list : c.mLists) {
            const std::string file = std::string(list.mName) + std::to_string(number++);
            const GPathName path =
                list.mActions.empty() ? MakeTextFile(file) : MakeList(list.mName, list.mActions);
            const int32_t index = tool.GetNames().GetCount();
            tool.Append(path, -1);
            tool.SetEnabled(index, list.mEnabled);
            tool.SetEnablingVariable(index, GString(list.mVariable));
        }
        GString message("stale");
        EXPECT_EQ(tool.Validate(message), c.mValid);
        EXPECT_EQ(GpetEmbeddedActionListsToolText(message), c.mCulprit ? ErrorsIn(c.mCulprit) : "");
        EXPECT_EQ(tool.GetValidationState(), c.mValid ? GpetEmbeddedActionListsTool::kValid
                                                      : GpetEmbeddedActionListsTool::kInvalid);
    }
}

// A list whose actions no longer exist does not build its tree: the walk stops at it.
TEST_F(GpetEmbeddedActionListsToolTest, ListThatDoesNotBuildFailsTheValidation) {
    GPathName gone;
    {
        const ScopedTestPrototypes temporary({{990020, GOVisitorBase::kChange, "Gone"}});
        gone = MakeList("Gone", {kSelectAll, 990020});
    }
    GpetEmbeddedActionListsTool tool(0, mProfile);
    tool.Append(MakeList("Fine", {kSelectAll, kChange}), -1);
    tool.Append(gone, -1);
    tool.Append(MakeList("Faulty", {kOr}), -1);
    GString message;
    EXPECT_FALSE(tool.Validate(message));
    EXPECT_EQ(GpetEmbeddedActionListsToolText(message), ErrorsIn("Gone"));
}

// The answer is kept until the lists change; renaming a restriction is no such change.
TEST_F(GpetEmbeddedActionListsToolTest, ValidationStateFollowsTheChanges) {
    GpetEmbeddedActionListsTool tool(1, mProfile);
    tool.Append(MakeList("A", {kSelectAll, kCheck}), 4);
    tool.Append(MakeList("B", {kOr}), 4);
    tool.SetEnabled(1, false);
    EXPECT_EQ(tool.GetValidationState(), GpetEmbeddedActionListsTool::kNotValidated);
    GString message;
    EXPECT_TRUE(tool.Validate(message));
    // Binding the disabled list to a variable makes it count.
    tool.SetEnablingVariable(1, GString("Run"));
    EXPECT_EQ(tool.GetValidationState(), GpetEmbeddedActionListsTool::kNotValidated);
    EXPECT_FALSE(tool.Validate(message));
    tool.SetEnablingVariable(1, GString());
    EXPECT_TRUE(tool.Validate(message));

    Counter counter;
    tool.Attach(&counter, 0);
    tool.ReplaceRestriction(4, 9);
    EXPECT_EQ(counter.mCount, 1);
    EXPECT_EQ(tool.GetValidationState(), GpetEmbeddedActionListsTool::kValid);
    const GTable<int32_t> ids = tool.GetRestrictionIDs();
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids[0], 9);
    EXPECT_EQ(ids[1], 9);

    tool.SetEnabled(1, true);
    EXPECT_EQ(counter.mCount, 2);
    EXPECT_EQ(tool.GetValidationState(), GpetEmbeddedActionListsTool::kNotValidated);
    EXPECT_FALSE(tool.Validate(message));
    EXPECT_EQ(GpetEmbeddedActionListsToolText(message), ErrorsIn("B"));
    // Kept: a second question is answered without walking the lists again.
    tool.ReplaceRestriction(9, -1);
    EXPECT_FALSE(tool.Validate(message));
    EXPECT_EQ(GpetEmbeddedActionListsToolText(message), ErrorsIn("B"));
    EXPECT_FALSE(Entry(1, 0).GetDict().HasKey(GName("RestrictionID")));
}

TEST_F(GpetEmbeddedActionListsToolTest, MovesStayWithinOneRestriction) {
    const struct {
        const char* mName;
        bool mUp;
        int32_t mIndex;
        const char* mOrder;
    } cases[] = {
        {"first of its restriction up", true, 0, "A,B,C,D"},
        {"first of its restriction down", false, 0, "C,B,A,D"},
        {"last of its restriction down", false, 3, "A,B,C,D"},
        {"last of its restriction up", true, 3, "A,B,D,C"},
        {"middle one up past another restriction", true, 2, "C,B,A,D"},
        {"alone in its restriction", false, 1, "A,B,C,D"},
        {"outside the entries", true, 7, "A,B,C,D"},
        {"before the entries", false, -1, "A,B,C,D"},
    };
    const GPathName a = MakeList("A", {kSelectAll});
    const GPathName b = MakeList("B", {kSelectAll});
    const GPathName c = MakeList("C", {kSelectAll});
    const GPathName d = MakeList("D", {kSelectAll});
    for (const auto& e : cases) {
        SCOPED_TRACE(e.mName);
        GODocument document(true);
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(4, 0);
        GpetEmbeddedActionListsTool tool(0, profile);
        tool.Append(a, 5);
        tool.Append(b, -1);
        tool.Append(c, 5);
        tool.Append(d, 5);
        ASSERT_EQ(Names(tool), "A,B,C,D");
        Counter counter;
        tool.Attach(&counter, 0);
        if (e.mUp)
            tool.MoveUp(e.mIndex);
        else
            tool.MoveDown(e.mIndex);
        EXPECT_EQ(Names(tool), e.mOrder);
        EXPECT_EQ(counter.mCount, std::string(e.mOrder) == "A,B,C,D" ? 0 : 1);
        // The cached files travel with their entries.
        for (int32_t i = 0; i < 4; ++i) {
            GmActionList* list = profile.GetEmbeddedActionList(0, i);
            ASSERT_NE(list, nullptr);
            GString name;
            list->GetName(name);
            EXPECT_EQ(GpetEmbeddedActionListsToolText(name), std::string(1, e.mOrder[2 * i]));
        }
        const GTable<int32_t> fives = tool.IndicesOfRestriction(5);
        ASSERT_EQ(fives.GetCount(), 3);
        EXPECT_EQ(tool.IndicesOfRestriction(-1)[0], 1);
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, ReplaceKeepsTheEntrysSettings) {
    const struct {
        const char* mName;
        int32_t mKind;
        int32_t mRestrictionAfter;
    } cases[] = {
        {"change list", 0, 7},
        {"check list", 1, 7},
        {"restricting list", 2, -1},
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.mName);
        GODocument document(true);
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(4, 0);
        GpetEmbeddedActionListsTool tool(e.mKind, profile);
        tool.Append(MakeList("Before", {kSelectAll}), 3);
        tool.Append(MakeList("Old", {kSelectAll}), 7);
        tool.Append(MakeList("After", {kSelectAll}), 3);
        tool.SetEnabled(1, false);
        tool.SetEnablingVariable(1, GString("Flag"));
        Counter counter;
        tool.Attach(&counter, 0);

        EXPECT_EQ(tool.Replace(1, MakeList("New", {kSelectAll})), 0);
        EXPECT_EQ(counter.mCount, 1);
        EXPECT_EQ(Names(tool), "Before,New,After");
        const int32_t list = e.mKind;
        EXPECT_EQ(profile.GetEmbeddedListRestriction(list, 1), e.mRestrictionAfter);
        GAStream stream;
        ASSERT_TRUE(profile.GetEmbeddedListEntry(list, 1, stream));
        EXPECT_EQ(stream.GetDict().HasKey(GName("RestrictionID")), e.mRestrictionAfter != -1);
        EXPECT_FALSE(profile.IsEmbeddedListEnabled(list, 1));
        GString variable;
        tool.GetEnablingVariable(1, variable);
        EXPECT_EQ(GpetEmbeddedActionListsToolText(variable), "Flag");
        GmActionList* embedded = profile.GetEmbeddedActionList(list, 1);
        ASSERT_NE(embedded, nullptr);
        GString name;
        embedded->GetName(name);
        EXPECT_EQ(GpetEmbeddedActionListsToolText(name), "New");
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, RefusedReplacementsChangeNothing) {
    GpetEmbeddedActionListsTool tool(0, mProfile);
    tool.Append(MakeList("Old", {kSelectAll, kChange}), 2);
    Counter counter;
    tool.Attach(&counter, 0);
    const struct {
        const char* mName;
        int32_t mIndex;
        GPathName mPath;
        int32_t mCode;
    } cases[] = {
        {"list with checks", 0, MakeList("Checks", {kCheck}), 3},
        {"file without a list", 0, MakeTextFile("Text.oal"), 1},
        // The profile would pad its list with empty elements up to such an index.
        {"index beyond the entries", 3, MakeList("Fine", {kChange}), 0},
        {"index before the entries", -1, MakeList("Fine2", {kChange}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(tool.Replace(c.mIndex, c.mPath), c.mCode);
        EXPECT_EQ(mProfile.CountEmbeddedLists(0), 1);
        EXPECT_EQ(Names(tool), "Old");
        EXPECT_EQ(mProfile.GetEmbeddedListRestriction(0, 0), 2);
        EXPECT_EQ(counter.mCount, 0);
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, EnablingVariableInItsStoredForm) {
    GpetEmbeddedActionListsTool tool(1, mProfile);
    tool.Append(MakeList("A", {kSelectAll, kCheck}), -1);
    tool.Append(MakeList("B", {kSelectAll, kCheck}), -1);
    EXPECT_FALSE(tool.HasEnablingVariables());
    tool.SetEnablingVariable(1, GString("Proof"));
    EXPECT_TRUE(tool.HasEnablingVariables());

    // The binding dictionary of the variable format: Type, Version, one attribute per key.
    const GADict variables = Entry(1, 1).GetDict().GetDict(GName("Variables"));
    ASSERT_TRUE(variables.IsValid());
    EXPECT_TRUE(variables.GetName(GName("Type")).EqualsChars("VariableData"));
    EXPECT_TRUE(variables.GetName(GName("Version")).EqualsChars("1"));
    const GADict attributes = variables.GetDict(GName("Attributes"));
    ASSERT_TRUE(attributes.IsValid());
    EXPECT_EQ(attributes.GetCount(), 1);
    GString bound;
    ASSERT_TRUE(attributes.GetDict(GName("Enabled")).TryGetText(GName("VariableName"), bound));
    EXPECT_EQ(GpetEmbeddedActionListsToolText(bound), "Proof");

    GString variable("stale");
    tool.GetEnablingVariable(0, variable);
    EXPECT_EQ(GpetEmbeddedActionListsToolText(variable), "");
    tool.GetEnablingVariable(5, variable);
    EXPECT_EQ(GpetEmbeddedActionListsToolText(variable), "");

    // An empty name removes the bindings.
    tool.SetEnablingVariable(1, GString());
    EXPECT_FALSE(Entry(1, 1).GetDict().HasKey(GName("Variables")));
    EXPECT_FALSE(tool.HasEnablingVariables());

    // Stored bindings of another format or shape are an error of the profile, not an empty
    // binding.
    const GADoc& doc = mProfile.GetDict().GetDoc();
    const GADict foreign(doc, GAObjectImp::kCreateDirect);
    foreign.Put(GName("Type"), GAName(doc, GBuffer("Other"), GAObjectImp::kCreateDirect));
    foreign.Put(GName("Version"), GAName(doc, GBuffer("1"), GAObjectImp::kCreateDirect));
    const struct {
        const char* mName;
        GAObject mStored;
        int32_t mError;
    } stored[] = {
        {"another type", foreign, 17000},
        {"a number", GANumber(doc, 3, GAObjectImp::kCreateDirect), 17001},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.mName);
        Entry(1, 0).GetDict().Put(GName("Variables"), c.mStored);
        try {
            tool.GetEnablingVariable(0, variable);
            ADD_FAILURE() << "foreign bindings read";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), c.mError);
        }
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, RemoveAndExport) {
    const GPathName a = MakeList("A", {kSelectAll});
    GpetEmbeddedActionListsTool tool(0, mProfile);
    tool.Append(a, -1);
    tool.Append(MakeList("B", {kSelectAll}), -1);
    Counter counter;
    tool.Attach(&counter, 0);

    const std::string exported = mFolder.Native("Exported.oal");
    scratch::WriteFile(exported, "older content that is longer than nothing");
    tool.Export(0, mFolder.PathOf("Exported.oal"));
    EXPECT_EQ(scratch::ReadFile(exported), scratch::ReadFile(mFolder.Native("A.oal")));
    tool.Export(2, mFolder.PathOf("Nowhere.oal"));
    tool.Export(-1, mFolder.PathOf("Nowhere.oal"));
    EXPECT_FALSE(scratch::Exists(mFolder.Native("Nowhere.oal")));
    EXPECT_EQ(counter.mCount, 0);

    for (const int32_t outside : {2, -1}) {
        tool.Remove(outside);
        EXPECT_EQ(Names(tool), "A,B");
    }
    EXPECT_EQ(counter.mCount, 0);
    tool.Remove(0);
    EXPECT_EQ(Names(tool), "B");
    EXPECT_EQ(counter.mCount, 1);
}

TEST_F(GpetEmbeddedActionListsToolTest, KindsAddressTheirLists) {
    const struct {
        int32_t mKind;
        int32_t mList;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 0}, {-3, 0}};
    const GPathName a = MakeList("A", {kSelectAll});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mKind);
        GODocument document(true);
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(4, 0);
        GpetEmbeddedActionListsTool tool(c.mKind, profile);
        tool.Append(a, -1);
        for (int32_t list = 0; list <= 2; ++list)
            EXPECT_EQ(profile.CountEmbeddedLists(list), list == c.mList ? 1 : 0) << list;
    }
}

TEST_F(GpetEmbeddedActionListsToolTest, ReadOnlyToolChangesNothing) {
    GpetEmbeddedActionListsTool writer(0, mProfile);
    writer.Append(MakeList("A", {kSelectAll}), 4);
    GpetEmbeddedActionListsTool reader(0, mProfile, GpetEmbeddedActionListsTool::kReadOnly);
    reader.Append(MakeList("B", {kSelectAll}), -1);
    reader.Remove(0);
    reader.SetEnabled(0, false);
    reader.SetEnablingVariable(0, GString("V"));
    reader.ReplaceRestriction(4, 8);
    EXPECT_EQ(reader.Replace(0, MakeList("C", {kSelectAll})), 0);
    EXPECT_EQ(Names(reader), "A");
    EXPECT_TRUE(reader.GetEnabledFlags()[0]);
    EXPECT_FALSE(reader.HasEnablingVariables());
    EXPECT_EQ(reader.GetRestrictionIDs()[0], 4);
}

// The caches follow the entry count; changes through the tool empty them.
TEST_F(GpetEmbeddedActionListsToolTest, NamesAndFlagsFollowTheChanges) {
    GpetEmbeddedActionListsTool tool(0, mProfile);
    tool.Append(MakeList("A", {kSelectAll}), -1);
    EXPECT_EQ(Names(tool), "A");
    tool.Append(MakeList("B", {kSelectAll}), -1);
    tool.SetEnabled(0, false);
    const GTable<bool>& flags = tool.GetEnabledFlags();
    ASSERT_EQ(flags.GetCount(), 2);
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_EQ(tool.Replace(1, MakeList("C", {kSelectAll})), 0);
    EXPECT_EQ(Names(tool), "A,C");
}

} // namespace
