// What a profile answers before the editor trusts it: readability by version, "Data" keys,
// items and general restrictions; the restriction entries and their enabling variables; the
// variables of items and embedded action lists; the defaults of a new profile; the comparison
// codes.

#include "profiles/items/GpetProfileCompatibility.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using profilefixture::ProfileFolder;

constexpr int32_t kSelectAll = 1215;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::vector<std::string> Texts(const GTable<GString>& table) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(Text(table[i]));
    return out;
}

// A stored binding dictionary of the document that binds each key to its variable.
GAObject Bindings(const GADoc& doc, const std::vector<std::pair<const char*, const char*>>& pairs) {
    GOVariableBindings bindings;
    for (const auto& [key, variable] : pairs) {
        const GString name(variable);
        bindings.Rebind(GName(key), &name);
    }
    return bindings.Write(doc);
}

class GpetProfileCompatibilityTest : public ::testing::Test {
protected:
    const GADoc& Doc() const { return mDocument.GetPDFDoc(); }

    std::unique_ptr<GmProfile> MakeProfile(int32_t major, int32_t minor = 0) const {
        auto profile = std::make_unique<GmProfile>(Doc());
        EXPECT_TRUE(profile->IsValid());
        profile->SetVersion(major, minor);
        return profile;
    }
    static GADict Data(const GmProfile& profile) {
        return profile.GetDict().GetDict(GName("Data"));
    }
    static std::vector<int32_t> RestrictionIDs(const GmProfile& profile, int32_t category) {
        GTable<int32_t> ids;
        profile.GetRestrictionIDs(category, ids);
        std::vector<int32_t> out;
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            out.push_back(ids[i]);
        return out;
    }
    // A saved action-list file whose actions are bound to the variables, one action per entry.
    GPathName MakeActionList(const std::string& name,
                             const std::vector<std::vector<const char*>>& actions) const {
        const std::string file = name + ".oal";
        GmActionListFile listFile(mFolder.PathOf(file), true);
        GmActionList& list = *listFile.GetActionList();
        list.SetName(GString(name.c_str()));
        for (const auto& variables : actions) {
            list.AppendItem();
            GOTaggedRecord record(false, false);
            list.GetItemRecord(list.ItemCount() - 1, record);
            record.WriteLong(GOTaggedRecord::kTagID, kSelectAll);
            std::vector<std::pair<const char*, const char*>> pairs;
            int32_t key = 1;
            for (const char* variable : variables)
                pairs.emplace_back(key++ == 1 ? "1" : "2", variable);
            if (!pairs.empty())
                record.Set(GOTaggedRecord::kTagVariableBindings, Bindings(list.GetDict().GetDoc(),
                                                                          pairs));
        }
        EXPECT_TRUE(listFile.Save());
        return mFolder.PathOf(file);
    }
    // Binds "Enabled" of the list entry to the variable.
    static void SetListEnablingVariable(GmProfile& profile, int32_t list, int32_t index,
                                        const char* variable) {
        GAStream stream;
        ASSERT_TRUE(profile.GetEmbeddedListEntry(list, index, stream));
        stream.GetDict().Put(GName("Variables"),
                             Bindings(profile.GetDict().GetDoc(), {{"Enabled", variable}}));
    }
    static void SetEntryEnablingVariable(GmProfile& profile, int32_t category, int32_t id,
                                         const char* variable) {
        profile.SetRestrictionValue(category, id, GName("Variables"),
                                    Bindings(profile.GetDict().GetDoc(), {{"Enabled", variable}}));
    }

    ProfileFolder mFolder;
    GODocument mDocument{true};
};

TEST_F(GpetProfileCompatibilityTest, ReadableByVersionAndDataKeys) {
    struct Case {
        const char* name;
        int32_t major;
        int32_t minor;
        const char* extraKey; // put into "Data" beside the categories, or none
        bool expected;
    };
    const Case cases[] = {
        {"4.0", 4, 0, nullptr, true},
        {"4.1 is newer than this system", 4, 1, nullptr, false},
        {"5.0 is newer than this system", 5, 0, nullptr, false},
        {"3.0 with known categories", 3, 0, "116", true},
        {"3.7 with known categories", 3, 7, "100", true},
        {"3.0 with category key 117", 3, 0, "117", false},
        {"3.0 with key 99", 3, 0, "99", false},
        {"3.0 with a key that is no number", 3, 0, "Extra", false},
        // Other versions are read by their own paths; their keys are not examined here.
        {"4.0 with key 117", 4, 0, "117", true},
        {"2.0 with legacy settings", 2, 0, "1027", true},
        {"1.0", 1, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profile = MakeProfile(c.major, c.minor);
        profile->GetCategoryDict(101, true);
        if (c.extraKey)
            Data(*profile).Put(GName(c.extraKey),
                               GAString(Doc(), GString("1"), GAObjectImp::kCreateDirect));
        EXPECT_EQ(IsReadable(*profile, true, false), c.expected);
        EXPECT_EQ(IsReadable(*profile, false, false), c.expected);
    }
}

TEST_F(GpetProfileCompatibilityTest, GeneralRestrictions) {
    struct Case {
        const char* name;
        std::vector<int32_t> entries;
        bool restricted;
    };
    const Case cases[] = {
        {"no entry", {}, false},
        {"only the unrestricted entry", {-1}, false},
        {"unrestricted and a restriction", {-1, 3}, true},
        {"a restriction alone", {3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profile = MakeProfile(3);
        for (int32_t id : c.entries)
            profile->AddRestriction(100, id);
        EXPECT_EQ(HasGeneralRestrictions(*profile), c.restricted);
        // A version-3 profile may carry entries; asked to, readability refuses restricted ones.
        EXPECT_EQ(IsReadable(*profile, true, true), !c.restricted);
        EXPECT_TRUE(IsReadable(*profile, true, false));
    }
}

TEST_F(GpetProfileCompatibilityTest, RestrictionEntriesCountFromVersionFour) {
    const auto three = MakeProfile(3);
    three->AddRestriction(101, 5);
    EXPECT_FALSE(HasRestrictionEntry(*three, 101, 5));
    SetEntryEnablingVariable(*three, 101, 5, "Three");
    GString variable("stale");
    GetEntryEnablingVariable(*three, 101, 5, variable);
    EXPECT_TRUE(variable.IsEmpty());

    const auto four = MakeProfile(4);
    four->AddRestriction(101, 5);
    four->AddRestriction(101, 6);
    SetEntryEnablingVariable(*four, 101, 5, "Proofing");
    EXPECT_TRUE(HasRestrictionEntry(*four, 101, 5));
    EXPECT_FALSE(HasRestrictionEntry(*four, 101, 7));
    EXPECT_FALSE(HasRestrictionEntry(*four, 102, 5));
    GetEntryEnablingVariable(*four, 101, 5, variable);
    EXPECT_EQ(Text(variable), "Proofing");
    GetEntryEnablingVariable(*four, 101, 6, variable);
    EXPECT_TRUE(variable.IsEmpty());
    GetEntryEnablingVariable(*four, 101, 7, variable);
    EXPECT_TRUE(variable.IsEmpty());
}

TEST_F(GpetProfileCompatibilityTest, DefaultRestrictionEntriesFillCategoriesWithout) {
    const auto profile = MakeProfile(4);
    profile->AddRestriction(101, 7);
    profile->AddRestriction(113, 8);
    profile->AddRestriction(113, -1);
    AddDefaultRestrictionEntries(*profile);
    for (int32_t category = 100; category <= 116; ++category) {
        SCOPED_TRACE(category);
        std::vector<int32_t> expected;
        if (category == 101)
            expected = {7};
        else if (category == 113)
            expected = {8, -1};
        else if (category <= 113)
            expected = {-1};
        EXPECT_EQ(RestrictionIDs(*profile, category), expected);
    }
}

TEST_F(GpetProfileCompatibilityTest, OnlyVersionsThreeAndFourAreCurrent) {
    struct Case {
        int32_t major;
        bool current;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        const auto profile = MakeProfile(c.major);
        profile->SetSetting(1027, GString("1"));
        profile->ClearModified();
        EXPECT_EQ(IsCurrentFormat(*profile), c.current);
        EXPECT_EQ(UpgradeToCurrentFormat(*profile), c.current);
        // Nothing is converted: the profile stays as it was.
        EXPECT_EQ(profile->GetMajorVersion(), c.major);
        EXPECT_TRUE(profile->HasSetting(1027));
        EXPECT_FALSE(profile->IsModified());
    }
}

TEST_F(GpetProfileCompatibilityTest, ComparatorCodes) {
    struct Case {
        int32_t choice;
        int32_t preset;
        int32_t code;
    };
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 2}, {2, 1, 4}, {3, 1, 5}, {4, 1, 3},
        // Unknown choices keep what the caller preset.
        {7, 1, 1}, {5, 9, 9}, {-1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        int32_t code = c.preset;
        ItemComparatorToCode(c.choice, code);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(GpetProfileCompatibilityTest, VariablesOfEmbeddedListsInVersionThree) {
    const auto profile = MakeProfile(3);
    profile->AppendEmbeddedList(0, -1, MakeActionList("change", {{"A"}, {}, {"A2"}}));
    profile->AppendEmbeddedList(1, -1, MakeActionList("check", {{"B"}}));
    profile->AppendEmbeddedList(1, -1, MakeActionList("silent", {{"S"}}));
    profile->AppendEmbeddedList(2, -1, MakeActionList("restricting", {{"R"}}));
    // A disabled check list counts through its enabling variable; the other stays out.
    profile->SetEmbeddedListEnabled(1, 0, false);
    SetListEnablingVariable(*profile, 1, 0, "E");
    profile->SetEmbeddedListEnabled(1, 1, false);

    profile->SetCategoryOn(113, true);
    GTable<GString> names;
    CollectUsedVariables(*profile, names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"A", "A2", "B", "E", "R"}));
    EXPECT_TRUE(UsesVariables(*profile));

    // With the lists' category off only the restricting lists count.
    profile->SetCategoryOn(113, false);
    names.RemoveAll();
    CollectUsedVariables(*profile, names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"R"}));
}

TEST_F(GpetProfileCompatibilityTest, VariablesOfEmbeddedListsFollowTheirEntriesInVersionFour) {
    const auto profile = MakeProfile(4);
    profile->AppendEmbeddedList(0, 5, MakeActionList("gated", {{"A"}}));
    profile->AppendEmbeddedList(0, 6, MakeActionList("off", {{"O"}}));
    profile->AppendEmbeddedList(0, 7, MakeActionList("on", {{"N"}}));
    profile->AppendEmbeddedList(1, -1, MakeActionList("free", {{"F"}}));
    profile->AddRestriction(113, 5);
    profile->AddRestriction(113, 6);
    profile->AddRestriction(113, 7);
    profile->SetRestrictionEnabled(113, 5, false);
    profile->SetRestrictionEnabled(113, 6, false);
    profile->SetRestrictionEnabled(113, 7, true);
    SetEntryEnablingVariable(*profile, 113, 5, "G");

    GTable<GString> names;
    CollectUsedVariables(*profile, names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"A", "G", "N", "F"}));
}

TEST_F(GpetProfileCompatibilityTest, NoVariablesBelowVersionThree) {
    const auto profile = MakeProfile(2);
    // Below version 3 list numbers address legacy settings; none of them is looked at.
    profile->AppendEmbeddedList(2, -1, MakeActionList("legacy", {{"L"}}));
    GTable<GString> names;
    CollectUsedVariables(*profile, names);
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_FALSE(UsesVariables(*profile));
}

} // namespace
