#include "actiontool/GmtVisitorTree.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/actiontool/ActionListRecordsForTest.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/library/GOVSplitActionList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Test actions; the kit adds the select operators (1215 select all, 1216 OR) and the split (4882).
constexpr int32_t kCheckA = 90001;
constexpr int32_t kChangeB = 90002;
constexpr int32_t kInformC = 90003;
constexpr int32_t kGmtVisitorTreeSelectAll = 1215;
constexpr int32_t kGmtVisitorTreeOr = 1216;
constexpr int32_t kUnknownID = 90999;

void RegisterCosmeticGroup(GOVisitorRegistration&) {
    CreateCosmeticGroup();
}
void Nothing(GOVisitorRegistration&) {}

class GmtVisitorTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GOVKitStartup()); }
    static void TearDownTestSuite() { GOVKitShutdown(); }

    void SetUp() override {
        mPrototypes = std::make_unique<ScopedTestPrototypes>(std::vector<TestPrototype>{
            {kCheckA, GOVisitorBase::kCheck, "A"},
            {kChangeB, GOVisitorBase::kChange, "B"},
            {kInformC, GOVisitorBase::kInform, "C"},
            {2101, GOVisitorBase::kChange, "remove Veriform info"},
            {2095, GOVisitorBase::kChange, "colour-management change"},
            {90004, GOVisitorBase::kRemove, "remove"},
            {90005, GOVisitorBase::kAdd, "add"},
        });
        mGroups = std::make_unique<GOVisitorRegistration>(&RegisterCosmeticGroup, &Nothing);
    }
    void TearDown() override {
        mGroups.reset();
        mPrototypes.reset();
    }

    // Stores the action as the framework writes it.
    static void StoreAction(ActionListRecordsForTest& list, int32_t id) {
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_TRUE(visitor);
        visitor->WriteHeader(list.NewItem());
    }
    static void StoreGroup(ActionListRecordsForTest& list, int32_t position, int32_t members,
                           const char* name) {
        GOVCosmeticGroup group;
        group.SetPosition(position);
        group.SetMemberCount(members);
        group.WriteHeader(list.NewCosmetic());
        list.CosmeticRecord(list.CosmeticCount() - 1)
            .WriteText(GOVCosmeticGroup::kNameTag, GString(name));
    }

    std::unique_ptr<ScopedTestPrototypes> mPrototypes;
    std::unique_ptr<GOVisitorRegistration> mGroups;
};

// The tree as text: an action by its id, a group by its name with its members in brackets.
std::string Describe(const GmtVisitorNode& node) {
    std::string out;
    for (int32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
        const GmtVisitorNode& child = *node.GetChildren()[i];
        if (i > 0)
            out += " ";
        const GOVisitorBase* visitor = child.GetVisitor();
        if (visitor->GetID() == GOVCosmeticGroup::kVisitorID) {
            out +=
                GString::ToStdString(static_cast<const GOVCosmeticGroup*>(visitor)->GetGroupName(),
                                     GUtf8EncodingGet()) +
                "[" + Describe(child) + "]";
        } else {
            out += std::to_string(visitor->GetID());
        }
    }
    return out;
}

struct TreeOwner {
    GmtVisitorNode mRoot;
    ~TreeOwner() { GmtVisitorNode::DeleteTree(mRoot); }
};

TEST_F(GmtVisitorTreeTest, StoredGroupsHangTheirMembersAndWriteBackEqual) {
    // [G1 (position 0, 2 members), A, G2 (position 2, 1 member), B, C]
    ActionListRecordsForTest stored;
    StoreAction(stored, kCheckA);
    StoreAction(stored, kChangeB);
    StoreAction(stored, kInformC);
    StoreGroup(stored, 0, 2, "G1");
    StoreGroup(stored, 2, 1, "G2");

    TreeOwner tree;
    bool hasGroup = false;
    EXPECT_EQ(BuildTree(stored, tree.mRoot, &hasGroup), 0);
    EXPECT_TRUE(hasGroup);
    EXPECT_EQ(Describe(tree.mRoot), "G1[90001 G2[90002]] 90003");

    ActionListRecordsForTest written;
    WriteVisitorTree(tree.mRoot, written);
    EXPECT_EQ(written.TouchCount(), 1);
    ASSERT_EQ(written.ItemCount(), 3);
    const int32_t ids[] = {kCheckA, kChangeB, kInformC};
    for (int32_t i = 0; i < 3; ++i) {
        int32_t id = 0;
        EXPECT_TRUE(written.ItemRecord(i).ReadLong(GOTaggedRecord::kTagID, id));
        EXPECT_EQ(id, ids[i]);
    }
    ASSERT_EQ(written.CosmeticCount(), 2);
    const int32_t positions[] = {0, 2};
    const int32_t counts[] = {2, 1};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const GOTaggedRecord record = written.CosmeticRecord(i);
        int32_t value = -1;
        EXPECT_TRUE(record.ReadLong(GOTaggedRecord::kTagID, value));
        EXPECT_EQ(value, GOVCosmeticGroup::kVisitorID);
        EXPECT_TRUE(record.ReadLong(GOVCosmeticGroup::kPositionTag, value));
        EXPECT_EQ(value, positions[i]);
        EXPECT_TRUE(record.ReadLong(GOVCosmeticGroup::kMemberCountTag, value));
        EXPECT_EQ(value, counts[i]);
    }

    TreeOwner again;
    EXPECT_EQ(BuildTree(written, again.mRoot, nullptr), 0);
    EXPECT_EQ(Describe(again.mRoot), Describe(tree.mRoot));
}

TEST_F(GmtVisitorTreeTest, GroupsTakeWhatFollowsThem) {
    struct Case {
        const char* mName;
        std::vector<int32_t> mActions;
        // Position, member count, name.
        std::vector<std::tuple<int32_t, int32_t, const char*>> mGroups;
        int32_t mStatus;
        const char* mTree;
    };
    const Case cases[] = {
        {"count beyond the actions takes the rest",
         {kCheckA, kChangeB},
         {{0, 5, "G"}},
         0,
         "G[90001 90002]"},
        {"count 0 gives an empty group", {kCheckA, kChangeB}, {{1, 0, "G"}}, 0, "90001 G[] 90002"},
        {"position beyond the list goes last", {kCheckA}, {{7, 1, "G"}}, 0, "90001 G[]"},
        {"negative position goes first", {kCheckA}, {{-3, 1, "G"}}, 0, "G[90001]"},
        {"a dropped action lets the group take the next",
         {kCheckA, kUnknownID, kChangeB, kInformC},
         {{1, 1, "G"}},
         0x40,
         "90001 G[90002] 90003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ActionListRecordsForTest list;
        for (int32_t id : c.mActions) {
            if (id == kUnknownID) {
                GOTaggedRecord record = list.NewItem();
                record.WriteLong(GOTaggedRecord::kTagID, id);
                record.WriteLong(GOTaggedRecord::kTagKind, GOVisitorBase::kCheck);
            } else {
                StoreAction(list, id);
            }
        }
        for (const auto& [position, count, name] : c.mGroups)
            StoreGroup(list, position, count, name);
        TreeOwner tree;
        EXPECT_EQ(BuildTree(list, tree.mRoot, nullptr), c.mStatus);
        EXPECT_EQ(Describe(tree.mRoot), c.mTree);
    }
}

TEST_F(GmtVisitorTreeTest, BadGroupRecordDropsThatGroupOnly) {
    // A group record the registry cannot make, and one holding an ordinary action, are lost
    // alone: the actions and the sound group still form the tree.
    ActionListRecordsForTest list;
    StoreAction(list, kCheckA);
    StoreAction(list, kChangeB);
    StoreAction(list, kInformC);
    StoreGroup(list, 1, 2, "G");
    GOTaggedRecord unknown = list.NewCosmetic();
    unknown.WriteLong(GOTaggedRecord::kTagID, kUnknownID);
    std::unique_ptr<GOVisitorBase> action(CreateVisitor(kCheckA));
    action->WriteHeader(list.NewCosmetic());

    TreeOwner tree;
    bool hasGroup = false;
    const int32_t status = BuildTree(list, tree.mRoot, &hasGroup);
    EXPECT_EQ(status, 0x100);
    EXPECT_TRUE(hasGroup);
    EXPECT_EQ(Describe(tree.mRoot), "90001 G[90002 90003]");
    EXPECT_EQ(ReadStatus(list), 0x100);
    EXPECT_FALSE(IsReadable(list));
}

TEST_F(GmtVisitorTreeTest, StatusBitsOfOneRecord) {
    struct Case {
        const char* mName;
        int32_t mID;
        std::function<void(const GOTaggedRecord&)> mStore;
        int32_t mStatus;
        bool mKept;
    };
    const auto storedKind = [](int32_t kind) {
        return [kind](const GOTaggedRecord& r) {
            if (kind >= 0)
                r.WriteLong(GOTaggedRecord::kTagKind, kind);
        };
    };
    const auto none = [](const GOTaggedRecord&) {};
    const Case cases[] = {
        {"a clean record", kCheckA, none, 0, true},
        {"unknown change", kUnknownID, storedKind(1), 0x4, false},
        {"unknown check", kUnknownID, storedKind(2), 0x40, false},
        {"unknown inform", kUnknownID, storedKind(3), 0x80, false},
        {"unknown select", kUnknownID, storedKind(4), 0x8, false},
        {"unknown remove", kUnknownID, storedKind(5), 0x10, false},
        {"unknown add", kUnknownID, storedKind(6), 0x20, false},
        {"unknown control", kUnknownID, storedKind(9), 0x100, false},
        {"unknown without a kind", kUnknownID, storedKind(-1), 0x100, false},
        {"no id at all", 0, storedKind(2), 0x40, false},
        {"obsolete 1006", 1006, storedKind(2), 0x200, false},
        {"obsolete 1211", 1211, storedKind(1), 0x200, false},
        {"obsolete 2093", 2093, storedKind(-1), 0x200, false},
        {"newer version", kCheckA,
         [](const GOTaggedRecord& r) {
             r.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1, 2});
         },
         0x1, true},
        {"only newer versions", kCheckA,
         [](const GOTaggedRecord& r) {
             r.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
         },
         0x2, true},
        {"version list of text", kCheckA,
         [](const GOTaggedRecord& r) {
             r.WriteString(GOTaggedRecord::kTagVersions, GBuffer("one"), true);
         },
         0x2, true},
        {"header that throws", kCheckA,
         [](const GOTaggedRecord& r) {
             GADict bindings(r.GetDoc(), GAObjectImp::kCreateDirect);
             bindings.Put(GName("Type"),
                          GAName(r.GetDoc(), GBuffer("Other"), GAObjectImp::kCreateDirect));
             r.Set(GOTaggedRecord::kTagVariableBindings, bindings);
         },
         0x2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ActionListRecordsForTest list;
        GOTaggedRecord record = list.NewItem();
        if (std::unique_ptr<GOVisitorBase> visitor{CreateVisitor(c.mID)})
            visitor->WriteHeader(record);
        else if (c.mID != 0)
            record.WriteLong(GOTaggedRecord::kTagID, c.mID);
        c.mStore(record);

        GAutoPtr<GOVisitorBase> holder;
        EXPECT_EQ(CreateVisitorFromRecord(record, holder), c.mStatus);
        GTable<GOVisitorBase*> table;
        EXPECT_EQ(CreateVisitors(list, table), c.mStatus);
        EXPECT_EQ(table.GetCount(), c.mKept ? 1 : 0);
        for (int32_t i = 0; i < table.GetCount(); ++i)
            delete table[i];
        EXPECT_EQ(IsReadable(list), c.mStatus == 0);
    }
}

TEST_F(GmtVisitorTreeTest, BindingsOfUnknownSettingsAreRemoved) {
    ActionListRecordsForTest list;
    GOTestVisitor stored(kCheckA, GOVisitorBase::kCheck);
    const GString variable("PageCount");
    stored.GetVariableBindings().Rebind(GName("StackDepth"), &variable);
    stored.GetVariableBindings().Rebind(GName("NoSuchSetting"), &variable);
    stored.WriteHeader(list.NewItem());

    GAutoPtr<GOVisitorBase> holder;
    EXPECT_EQ(CreateVisitorFromRecord(list.ItemRecord(0), holder), 0x800);
    ASSERT_TRUE(holder.Get());
    const GOVariableBindings& bindings = holder->GetVariableBindings();
    EXPECT_EQ(bindings.Count(), 1);
    EXPECT_NE(bindings.Find(GName("StackDepth")), nullptr);
    EXPECT_EQ(bindings.Find(GName("NoSuchSetting")), nullptr);
}

TEST_F(GmtVisitorTreeTest, Capabilities) {
    struct Case {
        const char* mName;
        std::vector<int32_t> mIDs;
        std::function<void(GmActionListCapabilities&)> mExpected;
        int32_t mDelta;
    };
    const Case cases[] = {
        {"select, select, OR",
         {kGmtVisitorTreeSelectAll, kGmtVisitorTreeSelectAll, kGmtVisitorTreeOr},
         [](GmActionListCapabilities& c) { c.mHasSelect = true; },
         1},
        {"split resets the delta",
         {kGmtVisitorTreeSelectAll, kGmtVisitorTreeSelectAll, GOVSplitActionList::kVisitorID,
          kGmtVisitorTreeSelectAll},
         [](GmActionListCapabilities& c) {
             c.mHasSelect = true;
             c.mHasSettings = true;
         },
         1},
        {"kinds",
         {kCheckA, kChangeB, kInformC, 90004, 90005},
         [](GmActionListCapabilities& c) {
             c.mHasCheck = c.mHasChange = c.mHasInform = c.mHasRemove = c.mHasAdd = true;
         },
         0},
        {"Veriform info and colour management",
         {2101, 2095},
         [](GmActionListCapabilities& c) {
             c.mHasChange = c.mHasRemoveVeriformInfo = c.mHasCMMChange = true;
         },
         0},
        {"nothing", {}, [](GmActionListCapabilities&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ActionListRecordsForTest list;
        for (int32_t id : c.mIDs)
            StoreAction(list, id);
        // Groups are not actions and change nothing.
        StoreGroup(list, 0, 1, "G");
        GmActionListCapabilities expected;
        c.mExpected(expected);
        GmActionListCapabilities got;
        got.mHasCheck = true;
        ComputeCapabilities(list, got);
        EXPECT_EQ(got.mHasChange, expected.mHasChange);
        EXPECT_EQ(got.mHasCheck, expected.mHasCheck);
        EXPECT_EQ(got.mHasInform, expected.mHasInform);
        EXPECT_EQ(got.mHasSelect, expected.mHasSelect);
        EXPECT_EQ(got.mHasRemove, expected.mHasRemove);
        EXPECT_EQ(got.mHasAdd, expected.mHasAdd);
        EXPECT_EQ(got.mHasSettings, expected.mHasSettings);
        EXPECT_EQ(got.mHasRemoveVeriformInfo, expected.mHasRemoveVeriformInfo);
        EXPECT_EQ(got.mHasCMMChange, expected.mHasCMMChange);
        EXPECT_EQ(got.mSelectionLevelDelta, c.mDelta);
        EXPECT_EQ(got.Modifies(), expected.mHasChange || expected.mHasRemove || expected.mHasAdd ||
                                      expected.mHasRemoveVeriformInfo);
    }
}

TEST_F(GmtVisitorTreeTest, ExpandingClonesEveryNodeInWalkOrder) {
    ActionListRecordsForTest list;
    StoreAction(list, kCheckA);
    StoreAction(list, kChangeB);
    StoreGroup(list, 1, 1, "G");
    TreeOwner tree;
    ASSERT_EQ(BuildTree(list, tree.mRoot, nullptr), 0);

    GOVTable table;
    EXPECT_EQ(ExpandVisitorTree(tree.mRoot, table), 3);
    ASSERT_EQ(table.Visitors().GetCount(), 3);
    const int32_t ids[] = {kCheckA, GOVCosmeticGroup::kVisitorID, kChangeB};
    GTable<GOVisitorBase*> own;
    GmtVisitorNode::CollectVisitors(tree.mRoot, own);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Visitors()[i]->GetID(), ids[i]);
        EXPECT_NE(table.Visitors()[i], own[i]);
    }
}

TEST_F(GmtVisitorTreeTest, DeeplyNestedGroupsBuildAndDelete) {
    // Each group holds the next one: as deep as the list is long.
    constexpr int32_t kDepth = 100000;
    GTable<GOVisitorBase*> table;
    for (int32_t i = 0; i < kDepth; ++i) {
        auto* group = new GOVCosmeticGroup();
        group->SetMemberCount(1);
        table.Append(group);
    }
    table.Append(CreateVisitor(kCheckA));
    table.Append(CreateVisitor(kChangeB));
    TreeOwner tree;
    BuildVisitorTree(1, table, tree.mRoot);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table[0]->GetID(), kChangeB);
    delete table[0];
    GTable<GOVisitorBase*> all;
    GmtVisitorNode::CollectVisitors(tree.mRoot, all);
    EXPECT_EQ(all.GetCount(), kDepth + 1);
    UpdateCosmeticGroupCounts(tree.mRoot);
}

} // namespace
