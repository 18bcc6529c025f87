// The profile editor tool: the format version a save writes (read back by pikepdf), the embedded
// lists of a 3.0 profile, records that cannot be read here, and the item operations with their
// notifications and the restriction checks that come before any change.

#include "profiles/items/GpetProfileEditorTool.h"

#include "core/streams/GException.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/items/ProfileEditorFixture.h"

#include <gtest/gtest.h>

namespace {

using profilefixture::Field;

constexpr int32_t kChangeLists = 0;
constexpr int32_t kCheckLists = 1;

std::vector<int32_t> Types(const GpetItemList* items) {
    std::vector<int32_t> types;
    if (items)
        for (const auto& item : *items)
            types.push_back(item->GetID());
    return types;
}

std::vector<int32_t> Values(const GTable<int32_t>& table) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

class GpetProfileEditorToolTest : public ProfileEditorTest {};

TEST_F(GpetProfileEditorToolTest, SaveWritesTheVersionThatTheProfileNeeds) {
    QZV_NEED_TOOLS("python3");
    const GPathName list = MakeActionList("list.oal");
    const auto withChangeList = [&](bool enabled) {
        return [&, enabled](GmProfile& profile) {
            profile.AppendEmbeddedList(kChangeLists, -1, list);
            profile.SetEmbeddedListEnabled(kChangeLists, 0, enabled);
        };
    };
    const auto customMessage = [](GpetProfileEditorTool& tool) {
        GRDBCustomMessage message(7001);
        message.mTexts.Set(GString("enUS"), GString("Too many copies"));
        tool.FindItems(115)->front()->GetCustomMessages().Append(message);
    };
    struct Case {
        const char* name;
        int32_t minorBefore; // 3.x as the file had it; 3.0 would enable every list on loading
        std::function<void(GmProfile&)> setup;
        std::function<void(GpetProfileEditorTool&)> edit;
        const char* version;
        const char* key;
    };
    const Case cases[] = {
        {"nothing special", 2, nullptr, nullptr, "3.00004", "/JobProfile3"},
        {"custom messages", 0, nullptr, customMessage, "3.00204", "/JobProfile3"},
        {"a disabled fix list", 2, withChangeList(false), nullptr, "3.00104", "/JobProfile3"},
        {"an enabled fix list", 2, withChangeList(true), nullptr, "3.00004", "/JobProfile3"},
        {"a check list bound to a variable", 2, nullptr,
         [&](GpetProfileEditorTool& tool) {
             tool.GetEmbeddedActionListsTool(kCheckLists)->Append(list, -1);
             tool.GetEmbeddedActionListsTool(kCheckLists)->SetEnablingVariable(0, GString("Proof"));
         },
         "3.00104", "/JobProfile3"},
        {"both", 1, withChangeList(false), customMessage, "3.00204", "/JobProfile3"},
        {"a restriction", 0, nullptr,
         [](GpetProfileEditorTool& tool) { tool.GetRestrictionsTool()->Add(); }, "4.00004",
         "/JobProfile4"},
        {"a restriction added and removed", 0, nullptr,
         [](GpetProfileEditorTool& tool) {
             tool.GetRestrictionsTool()->Remove(tool.GetRestrictionsTool()->Add());
         },
         "3.00004", "/JobProfile3"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "p" + std::to_string(++number) + ".vpp";
        MakeProfile(name, 3, c.minorBefore, c.setup);
        GpetProfileEditorTool& tool = Open(name);
        if (c.edit)
            c.edit(tool);
        ASSERT_TRUE(tool.Save());
        const std::string json = Show(name);
        EXPECT_EQ(Field(json, "version"), c.version) << json;
        EXPECT_EQ(Field(json, "keys"), std::string("[\"") + c.key + "\"]") << json;
    }
}

TEST_F(GpetProfileEditorToolTest, VersionThreeZeroRunsEveryEmbeddedList) {
    const GPathName list = MakeActionList("list.oal");
    MakeProfile("old.vpp", 3, 0, [&](GmProfile& profile) {
        for (const int32_t kind : {kChangeLists, kCheckLists}) {
            profile.AppendEmbeddedList(kind, -1, list);
            profile.AppendEmbeddedList(kind, -1, list);
            profile.SetEmbeddedListEnabled(kind, 1, false);
            GpetEmbeddedActionListsTool(kind, profile).SetEnablingVariable(0, GString("Proof"));
        }
    });
    MakeProfile("newer.vpp", 3, 1, [&](GmProfile& profile) {
        profile.AppendEmbeddedList(kCheckLists, -1, list);
        profile.SetEmbeddedListEnabled(kCheckLists, 0, false);
    });

    GpetProfileEditorTool& old = Open("old.vpp");
    for (const int32_t kind : {kChangeLists, kCheckLists}) {
        SCOPED_TRACE(kind);
        GpetEmbeddedActionListsTool& lists = *old.GetEmbeddedActionListsTool(kind);
        const GTable<bool>& flags = lists.GetEnabledFlags();
        ASSERT_EQ(flags.GetCount(), 2);
        EXPECT_TRUE(flags[0]);
        EXPECT_TRUE(flags[1]);
        EXPECT_FALSE(lists.HasEnablingVariables());
    }
    GpetProfileEditorTool& newer = Open("newer.vpp");
    const GTable<bool>& flags = newer.GetEmbeddedActionListsTool(kCheckLists)->GetEnabledFlags();
    ASSERT_EQ(flags.GetCount(), 1);
    EXPECT_FALSE(flags[0]);
}

// Saving rewrites every category's items: records this version could not read would vanish, so
// the tool refuses unless the user agreed.
TEST_F(GpetProfileEditorToolTest, UnreadableRecordsAreKeptUnlessTheUserAgrees) {
    const auto unbuilt = [](GmProfile& profile) {
        const GADoc doc = profile.GetDict().GetDoc();
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        // A type id that has no class.
        GOTaggedRecord(dict, false, false).WriteLong(GOTaggedRecord::kTagID, 65);
        GAObject items = profile.GetCategoryItems(100, true);
        GAArray(items).Append(dict);
        profile.SetCategoryItems(100, items);
    };
    MakeProfile("pdfx.vpp", 3, 0, unbuilt);
    const std::string before = scratch::ReadFile(mFolder.Native("pdfx.vpp"));

    GpetProfileEditorTool& tool = Open("pdfx.vpp");
    EXPECT_EQ(tool.GetSkippedRecordCount(), 1);
    EXPECT_EQ(tool.FindItems(100), nullptr);
    tool.SetAuthor(GString("Someone else"));
    EXPECT_THROW(tool.Save(), GException);
    EXPECT_EQ(scratch::ReadFile(mFolder.Native("pdfx.vpp")), before);

    tool.AllowDroppingRecords(true);
    ASSERT_TRUE(tool.Save());
    EXPECT_NE(scratch::ReadFile(mFolder.Native("pdfx.vpp")), before);
    GpetProfileEditorTool& reopened = Open("pdfx.vpp");
    EXPECT_EQ(reopened.GetSkippedRecordCount(), 0);
    EXPECT_EQ(Types(reopened.FindItems(114)), std::vector<int32_t>{140});
    EXPECT_EQ(Types(reopened.FindItems(115)), std::vector<int32_t>{141});
}

TEST_F(GpetProfileEditorToolTest, OnlyCurrentFormatsGetItemsAtOnce) {
    struct Case {
        int32_t major;
        bool loaded;
    };
    const Case cases[] = {{2, false}, {3, true}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        const std::string name = "v" + std::to_string(c.major) + ".vpp";
        MakeProfile(name, c.major, 0);
        GpetProfileEditorTool& tool = Open(name);
        EXPECT_EQ(tool.GetRestrictionsTool() != nullptr, c.loaded);
        EXPECT_EQ(tool.FindItems(115) != nullptr, c.loaded);
        EXPECT_EQ(tool.GetCurrentCategory(), 115);
    }
}

TEST_F(GpetProfileEditorToolTest, ItemOperationsCheckTheRestrictionFirstAndNotify) {
    const RegisteredCreator pdfVersion(9, &MakePlainItem<9>); // category 101
    const RegisteredCreator layers(1, &MakePlainItem<1>);     // category 100
    const RegisteredCreator other(3, &MakePlainItem<3>);      // category 100
    const RegisteredCreator pdfx(47, &MakePlainItem<47>);     // category 100
    MakeProfile("items.vpp", 3, 0);
    GpetProfileEditorTool& tool = Open("items.vpp");
    HintRecorder<> hints;
    tool.Attach(&hints, 0);
    GpetRestrictionsTool& restrictions = *tool.GetRestrictionsTool();

    // A type goes to its own category, whatever the window passed.
    tool.AddItem(101, 1, -1);
    EXPECT_EQ(Types(tool.FindItems(100)), std::vector<int32_t>{1});
    EXPECT_EQ(tool.FindItems(101), nullptr);
    EXPECT_EQ(hints.mHints, std::vector<int32_t>{0});

    const int32_t restriction = restrictions.Add();
    hints.mHints.clear();
    struct Failure {
        const char* name;
        int32_t category;
        int32_t restriction;
        int32_t id;
    };
    const Failure failures[] = {
        {"unknown restriction", 101, 42, GpetException::kNoSuchRestriction},
        {"unknown restriction in category 100", 100, 42, GpetException::kNoSuchRestriction},
        {"restriction not in the category", 101, restriction,
         GpetException::kRestrictionNotInCategory},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        for (const bool replace : {false, true}) {
            try {
                if (replace)
                    tool.ReplaceItems(f.category, 9, f.restriction, GTable<int32_t>());
                else
                    tool.AddItem(f.category, 9, f.restriction);
                ADD_FAILURE() << "no exception";
            } catch (const GpetException& error) {
                EXPECT_EQ(error.GetErrorId(), f.id);
            }
        }
        EXPECT_EQ(tool.FindItems(101), nullptr);
        EXPECT_TRUE(hints.mHints.empty());
    }
    // Category 100 takes any known restriction.
    tool.AddItem(100, 3, restriction);
    tool.AddItem(100, 3, -1);
    tool.AddItem(100, 47, -1);
    EXPECT_TRUE(tool.HasItem(100, restriction, 3));
    EXPECT_FALSE(tool.HasItem(100, restriction, 1));

    // Only the listed types of the given restriction go; the new item comes last.
    GTable<int32_t> covered;
    tool.CoveredTypes(47, covered);
    hints.mHints.clear();
    tool.ReplaceItems(100, 47, restriction, covered);
    EXPECT_EQ(Types(tool.FindItems(100)), (std::vector<int32_t>{1, 3, 47, 47}));
    GTable<GpetProfileItem*> ofRestriction;
    tool.ItemsOfRestriction(100, restriction, ofRestriction);
    ASSERT_EQ(ofRestriction.GetCount(), 1);
    EXPECT_EQ(ofRestriction[0]->GetID(), 47);
    EXPECT_EQ(hints.mHints, std::vector<int32_t>{2});

    tool.DeleteItem(100, 0);
    tool.DeleteItem(100, 9);
    EXPECT_EQ(Types(tool.FindItems(100)), (std::vector<int32_t>{3, 47, 47}));
    tool.SetCurrentCategory(115);
    tool.SetCurrentCategory(103);
    tool.SetCurrentCategory(103);
    EXPECT_EQ(hints.mHints, (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(tool.GetCurrentCategory(), 103);
}

TEST_F(GpetProfileEditorToolTest, CoverageTables) {
    MakeProfile("cover.vpp", 3, 0);
    GpetProfileEditorTool& tool = Open("cover.vpp");
    struct Case {
        int32_t type;
        std::vector<int32_t> covered;
        std::vector<int32_t> covering;
    };
    const Case cases[] = {
        {47, {1, 2, 3, 4, 5, 6, 8}, {}},
        {7, {}, {}},
        {8, {}, {47}},
        {1, {}, {47}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GTable<int32_t> covered;
        GTable<int32_t> covering;
        tool.CoveredTypes(c.type, covered);
        tool.CoveringTypes(c.type, covering);
        EXPECT_EQ(Values(covered), c.covered);
        EXPECT_EQ(Values(covering), c.covering);
    }
}

} // namespace
