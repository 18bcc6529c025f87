// The content of a profile: category switches, restriction entries, the version switch back to
// the third format, legacy settings, and embedded action lists with their cache of temporary
// files.

#include "profiles/GmProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/profiles/ProfileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using profilefixture::ProfileFolder;
using profilefixture::TemporaryFiles;

// Turns the text into UTF-8, so that it can be compared with literals and printed when a check
// fails.
std::string GmProfileDataText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The text of a category's "On", or "<none>".
std::string OnOf(const GADict& category) {
    GString text;
    if (!category.TryGetText(GName("On"), text))
        return "<none>";
    return GmProfileDataText(text);
}

// Tests work on one document and one scratch folder. Both outlive the profiles, which are locals
// of the test bodies.
class GmProfileDataTest : public ::testing::Test {
protected:
    const GADoc& Doc() const { return mDocument.GetPDFDoc(); }

    // A new profile of the version, its change flag clear.
    std::unique_ptr<GmProfile> MakeProfile(int32_t major) const {
        // The flag is cleared last, after the version is set, so that a later IsModified() tells
        // only of what the test itself did.
        auto profile = std::make_unique<GmProfile>(Doc());
        profile->SetVersion(major, 0);
        profile->ClearModified();
        return profile;
    }
    // The dictionary behind the profile's own methods. Tests use it to plant keys that the methods
    // would not write, or to look for a key without going through the category functions.
    GADict Data(const GmProfile& profile) const { return profile.GetDict().GetDict(GName("Data")); }
    // A saved action-list file named after its list.
    GPathName MakeActionList(const char* name) const {
        // "Alpha" gives the file Alpha.oal holding a list named Alpha. The save is checked with
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        const std::string file = std::string(name) + ".oal";
        GmActionListFile list(mFolder.PathOf(file), true);
        list.GetActionList()->SetName(GString(name));
        EXPECT_TRUE(list.Save());
        return mFolder.PathOf(file);
    }

    ProfileFolder mFolder;
    GODocument mDocument{true};
};

// Two kinds of absence read differently: a category without a dictionary is off, while a
// dictionary without "On" is on.
TEST_F(GmProfileDataTest, CategorySwitch) {
    const auto profile = MakeProfile(3);
    EXPECT_FALSE(profile->IsCategoryOn(101));
    // Asking with false must not create the dictionary; the next call, with true, does, and writes
    // "On" as "0".
    EXPECT_FALSE(profile->GetCategoryDict(101, false).IsValid());
    const GADict made = profile->GetCategoryDict(101, true);
    EXPECT_EQ(OnOf(made), "0");
    EXPECT_FALSE(profile->IsCategoryOn(101));
    // The handle refers to the profile's own dictionary, so the removal shows at once in
    // IsCategoryOn().
    made.Remove(GName("On"));
    EXPECT_TRUE(profile->IsCategoryOn(101));

    profile->ClearModified();
    // The category already reads as on because "On" is absent, so switching it on changes nothing
    // and leaves the flag clear.
    profile->SetCategoryOn(101, true);
    EXPECT_FALSE(profile->IsModified());
    profile->SetCategoryOn(101, false);
    EXPECT_TRUE(profile->IsModified());
    EXPECT_EQ(OnOf(profile->GetCategoryDict(101, false)), "0");
    // In the third format the switch creates the category's dictionary when there is none.
    profile->SetCategoryOn(102, true);
    EXPECT_EQ(OnOf(profile->GetCategoryDict(102, false)), "1");
    EXPECT_TRUE(profile->IsCategoryOn(102));
}

// Items are an array or nothing. Reading without create gives the null object; with create, both
// the category and its array are made.
TEST_F(GmProfileDataTest, CategoryItems) {
    const auto profile = MakeProfile(3);
    EXPECT_TRUE(profile->GetCategoryItems(103, false).IsNull());
    const GAObject items = profile->GetCategoryItems(103, true);
    ASSERT_EQ(items.GetType(), GAObjectImp::kArray);
    // The wrapper is built on the same array and not on a copy, which is why the count read back
    // through the profile is 1.
    GAArray(items).Append(GADict(Doc(), GAObjectImp::kCreateDirect));
    EXPECT_EQ(GAArray(profile->GetCategoryItems(103, false)).GetCount(), 1);

    // Items of another kind are no items; asked for with create they are replaced.
    profile->GetCategoryDict(105, true).Put(GName("Items"),
                                            GANumber(Doc(), 1, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(profile->GetCategoryItems(105, false).IsNull());
    EXPECT_EQ(profile->GetCategoryItems(105, true).GetType(), GAObjectImp::kArray);

    profile->ClearModified();
    // Setting the null object on a category that does not exist neither creates it nor marks the
    // profile.
    profile->SetCategoryItems(104, GAObject());
    EXPECT_FALSE(profile->GetCategoryDict(104, false).IsValid());
    EXPECT_FALSE(profile->IsModified());
    // Here there is an array to take away, so the key goes and the profile counts as changed.
    profile->SetCategoryItems(103, GAObject());
    EXPECT_TRUE(profile->IsModified());
    EXPECT_FALSE(profile->GetCategoryDict(103, false).HasKey(GName("Items")));
}

// The category's switch moves into its first restriction entry and is not given back when the
// last entry goes; an id without entry reads as off with no value.
TEST_F(GmProfileDataTest, RestrictionEntries) {
    // In the fourth format the on and off state belongs to the restriction entries. The steps
    // build on each other: category 106 starts with a switch, 107 starts with nothing, and later
    // checks rely on the entries added before.
    const auto profile = MakeProfile(4);
    // Without entries the switch of a fourth-format category is not there to change.
    profile->SetCategoryOn(105, true);
    EXPECT_FALSE(profile->GetCategoryDict(105, false).IsValid());
    EXPECT_FALSE(profile->IsModified());

    // Puts the switch in by hand, since SetCategoryOn() has just been shown not to make one here.
    // The first entry, 7, then takes over the "1" and starts enabled.
    profile->GetCategoryDict(106, true).Put(
        GName("On"), GAString(Doc(), GString("1"), GAObjectImp::kCreateDirect));
    profile->AddRestriction(106, 7);
    EXPECT_TRUE(profile->IsRestrictionEnabled(106, 7));
    EXPECT_EQ(OnOf(profile->GetCategoryDict(106, false)), "<none>");

    // With no dictionary there is no switch to take over. The category is made for the entry, and
    // the entry starts off.
    profile->AddRestriction(107, 8);
    EXPECT_TRUE(profile->GetCategoryDict(107, false).IsValid());
    EXPECT_FALSE(profile->IsRestrictionEnabled(107, 8));
    EXPECT_EQ(OnOf(profile->GetCategoryDict(107, false)), "<none>");

    // Entries keep the order in which they were added, so 9 gets index 1 behind 7.
    profile->AddRestriction(106, 9);
    GTable<int32_t> ids;
    profile->GetRestrictionIDs(106, ids);
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(ids[1], 9);
    EXPECT_EQ(profile->IndexOfRestriction(106, 9), 1);
    EXPECT_EQ(profile->IndexOfRestriction(106, 10), -1);

    const GName variables("Variables");
    profile->SetRestrictionValue(106, 9, variables,
                                 GANumber(Doc(), 12, GAObjectImp::kCreateDirect));
    EXPECT_EQ(GANumber(profile->GetRestrictionValue(106, 9, variables)).GetInt(), 12);
    // Only the id changes; the entry stays at its place, index 1.
    profile->ChangeRestrictionID(106, 9, 11);
    EXPECT_EQ(profile->IndexOfRestriction(106, 11), 1);

    // No entry of that id: off and the null object, on a category with entries and on one
    // without.
    for (const int32_t category : {106, 108}) {
        SCOPED_TRACE(category);
        EXPECT_FALSE(profile->IsRestrictionEnabled(category, 99));
        EXPECT_TRUE(profile->GetRestrictionValue(category, 99, variables).IsNull());
    }

    // With entries present the switch is handed on to them: 7 was on and is now off, and the
    // category gets no "On" of its own.
    profile->SetCategoryOn(106, false);
    EXPECT_FALSE(profile->IsRestrictionEnabled(106, 7));
    EXPECT_FALSE(profile->IsRestrictionEnabled(106, 11));
    EXPECT_EQ(OnOf(profile->GetCategoryDict(106, false)), "<none>");

    profile->RemoveRestriction(107, 8);
    EXPECT_FALSE(profile->GetCategoryDict(107, false).HasKey(GName("Restrictions")));
    // The entry just removed was off, yet the category reads as on, because its dictionary remains
    // without "On".
    EXPECT_TRUE(profile->IsCategoryOn(107));

    profile->ClearModified();
    // The entry is already gone, so a second removal is no change.
    profile->RemoveRestriction(107, 8);
    EXPECT_FALSE(profile->IsModified());
    // Entry 7 is off already, and still the call marks the profile. Unlike SetCategoryOn(), it
    // does not hold the flag back for an equal value.
    profile->SetRestrictionEnabled(106, 7, false);
    EXPECT_TRUE(profile->IsModified());
}

// Going back folds the entries of a category into one "On" and drops what the third format does
// not have. Entries that are off and on give "0" for 101; the single enabled entry gives "1" for
// 102.
TEST_F(GmProfileDataTest, StripVersion4BringsTheThirdFormatBack) {
    const auto profile = MakeProfile(4);
    profile->AddRestriction(101, 1);
    profile->SetRestrictionEnabled(101, 1, false);
    profile->AddRestriction(101, 2);
    profile->SetRestrictionEnabled(101, 2, true);
    profile->AddRestriction(102, 3);
    profile->SetRestrictionEnabled(102, 3, true);
    // Category 116 and list "2" of category 113 are there to be dropped, list "0" to show that the
    // rest of 113 stays.
    profile->GetCategoryDict(116, true);
    for (const char* list : {"0", "2"})
        profile->GetCategoryDict(113, true).Put(GName(list),
                                                GAArray(Doc(), GAObjectImp::kCreateDirect));
    profile->ClearModified();

    profile->StripVersion4();
    EXPECT_TRUE(profile->IsModified());
    EXPECT_EQ(OnOf(profile->GetCategoryDict(101, false)), "0");
    EXPECT_EQ(OnOf(profile->GetCategoryDict(102, false)), "1");
    for (const int32_t category : {101, 102})
        EXPECT_FALSE(profile->GetCategoryDict(category, false).HasKey(GName("Restrictions")));
    EXPECT_FALSE(Data(*profile).HasKey(GName("116")));
    EXPECT_TRUE(profile->GetCategoryDict(113, false).HasKey(GName("0")));
    EXPECT_FALSE(profile->GetCategoryDict(113, false).HasKey(GName("2")));
}

// Eight keys go in and two stay. The range includes both its ends, so 100 and 116 remain while
// their neighbours 99 and 117 go, as does "Name", which is no number.
TEST_F(GmProfileDataTest, KeepSettingsKeepsTheRange) {
    const auto profile = MakeProfile(3);
    // Written straight into the dictionary, because the setting methods take numbers and could not
    // plant "Name".
    for (const char* key : {"100", "116", "0", "1034", "36100", "117", "99", "Name"})
        Data(*profile).Put(GName(key), GANumber(Doc(), 1, GAObjectImp::kCreateDirect));
    GRange keep;
    keep.AddFirstLast(100, 116);
    profile->ClearModified();
    profile->KeepSettings(keep);
    // Six keys were dropped, but this clean-up does not count as a change of the profile.
    EXPECT_FALSE(profile->IsModified());
    GSet<GName> keys;
    profile->GetSettingKeys(keys);
    EXPECT_EQ(keys.Count(), 2);
    EXPECT_TRUE(keys.Contains(GName("100")));
    EXPECT_TRUE(keys.Contains(GName("116")));
}

// Text and bytes are compared with the stored value before they are written; objects are not, so
// storing an equal number still marks the profile.
TEST_F(GmProfileDataTest, LegacySettingsTouchOnlyOnChange) {
    const auto profile = MakeProfile(2);
    profile->SetSetting(1034, GString("text"));
    profile->SetSettingBytes(1035, GBuffer("\x01\x02"));
    profile->ClearModified();
    profile->SetSetting(1034, GString("text"));
    profile->SetSettingBytes(1035, GBuffer("\x01\x02"));
    EXPECT_FALSE(profile->IsModified());
    profile->SetSettingObject(1036, GANumber(Doc(), 5, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(profile->IsModified());
    profile->ClearModified();
    // Same value as before, but a new object: the flag is set again.
    profile->SetSettingObject(1036, GANumber(Doc(), 5, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(profile->IsModified());

    GString text;
    EXPECT_TRUE(profile->GetSettingText(1034, text));
    EXPECT_EQ(text, GString("text"));
    EXPECT_EQ(profile->GetSettingBytes(1035), GBuffer("\x01\x02"));
    // Setting 1036 holds a number, which is not converted to text. The call answers false and also
    // empties the string, which still held "text".
    EXPECT_FALSE(profile->GetSettingText(1036, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(profile->HasSetting(1036));
    profile->ClearModified();
    // 1037 was never set, so removing it leaves the flag clear, unlike the removal of 1036 below.
    profile->RemoveSetting(1037);
    EXPECT_FALSE(profile->IsModified());
    profile->RemoveSetting(1036);
    EXPECT_TRUE(profile->IsModified());
    EXPECT_FALSE(profile->HasSetting(1036));
}

// An embedded list is a stream with the bytes of its file, and its name, restriction and switch
// are kept along with it.
TEST_F(GmProfileDataTest, EmbeddedListsCarryTheFileAndItsEntries) {
    const GPathName alpha = MakeActionList("Alpha");
    const GPathName beta = MakeActionList("Beta");
    const auto profile = MakeProfile(3);
    EXPECT_EQ(profile->CountEmbeddedLists(0), 0);
    // -1 stands for no restriction and is stored by leaving out "RestrictionID", as the check on
    // the stream's dictionary shows.
    profile->AppendEmbeddedList(0, -1, alpha);
    profile->AppendEmbeddedList(0, 7, beta);
    EXPECT_TRUE(profile->IsModified());
    ASSERT_EQ(profile->CountEmbeddedLists(0), 2);

    GAStream stream;
    ASSERT_TRUE(profile->GetEmbeddedListEntry(0, 0, stream));
    GBuffer data;
    ASSERT_TRUE(stream.GetData(data));
    const std::string file = scratch::ReadFile(mFolder.Native("Alpha.oal"));
    EXPECT_EQ(std::string(data.Data(), static_cast<size_t>(data.Length())), file);
    EXPECT_FALSE(stream.GetDict().HasKey(GName("RestrictionID")));
    EXPECT_EQ(profile->GetEmbeddedListRestriction(0, 0), -1);
    EXPECT_EQ(profile->GetEmbeddedListRestriction(0, 1), 7);
    // Index 2 is past the end. Reading there is allowed and gives the defaults: no restriction
    // here, and enabled further down.
    EXPECT_EQ(profile->GetEmbeddedListRestriction(0, 2), -1);

    GTable<GString> names;
    profile->GetEmbeddedListNames(0, names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names[0], GString("Alpha"));
    EXPECT_EQ(names[1], GString("Beta"));

    profile->SetEmbeddedListEnabled(0, 1, false);
    EXPECT_TRUE(profile->IsEmbeddedListEnabled(0, 0));
    EXPECT_FALSE(profile->IsEmbeddedListEnabled(0, 1));
    EXPECT_TRUE(profile->IsEmbeddedListEnabled(0, 2));
    profile->SetEmbeddedListRestriction(0, 1, -1);
    EXPECT_EQ(profile->GetEmbeddedListRestriction(0, 1), -1);

    // Inserting at index 2 of an empty list fills places 0 and 1 with blank entries, so the count
    // becomes 3. Blank entries have an empty name and open no action list.
    profile->InsertEmbeddedList(1, 2, 4, alpha);
    EXPECT_EQ(profile->CountEmbeddedLists(1), 3);
    GTable<bool> flags;
    profile->GetEmbeddedListFlags(1, flags);
    EXPECT_EQ(flags.GetCount(), 3);
    // The table still holds the names of list 0; that its first name is now empty shows that the
    // call replaces the content and does not append.
    profile->GetEmbeddedListNames(1, names);
    EXPECT_EQ(names[0], GString());
    EXPECT_EQ(names[2], GString("Alpha"));
    EXPECT_EQ(profile->GetEmbeddedActionList(1, 0), nullptr);
}

// Lists are opened from private temporary copies that follow their elements and go with them.
TEST_F(GmProfileDataTest, CachedListsFollowTheirElements) {
    const GPathName alpha = MakeActionList("Alpha");
    const GPathName beta = MakeActionList("Beta");
    const std::string prefix = "tmpCachedActionList_";
    {
        // The profile lives in an inner block so that the last check runs after its destruction,
        // which has to delete the remaining temporary file.
        const auto profile = MakeProfile(3);
        profile->AppendEmbeddedList(1, -1, alpha);
        profile->AppendEmbeddedList(1, -1, beta);
        GmActionList* first = profile->GetEmbeddedActionList(1, 0);
        ASSERT_NE(first, nullptr);
        GString name;
        first->GetName(name);
        EXPECT_EQ(name, GString("Alpha"));
        // The second request returns the same object: the list is opened once and then kept.
        EXPECT_EQ(profile->GetEmbeddedActionList(1, 0), first);
        GPathName path;
        profile->GetEmbeddedListPath(1, 0, path);
        const std::string base = GmProfileDataText(path.GetFileName());
        // Twenty characters of prefix, eight that vary and four of extension make 32.
        EXPECT_EQ(base.size(), prefix.size() + 8 + 4) << base;
        EXPECT_EQ(base.rfind(prefix, 0), 0u) << base;
        // Two lists are embedded but only one was asked for, so there is one file; copies are made
        // on demand.
        EXPECT_EQ(TemporaryFiles(prefix).size(), 1u);

        // The open list moves with its element: Alpha is now found at index 1 under the same
        // pointer, and index 0 opens Beta for the first time.
        profile->SwapEmbeddedLists(1, 0, 1);
        EXPECT_EQ(profile->GetEmbeddedActionList(1, 1), first);
        GmActionList* second = profile->GetEmbeddedActionList(1, 0);
        ASSERT_NE(second, nullptr);
        second->GetName(name);
        EXPECT_EQ(name, GString("Beta"));
        EXPECT_EQ(TemporaryFiles(prefix).size(), 2u);

        // Removes Alpha, now at index 1, together with its temporary file. Beta keeps its place
        // and its open object; the pointer to Alpha is not used again.
        profile->RemoveEmbeddedList(1, 1);
        EXPECT_EQ(TemporaryFiles(prefix).size(), 1u);
        EXPECT_EQ(profile->GetEmbeddedActionList(1, 0), second);

        // Taking the lists hands the array to the caller, closes the open copies and removes the
        // list's key from category 113.
        const GAObject taken = profile->TakeEmbeddedLists(1);
        EXPECT_EQ(GAArray(taken).GetCount(), 1);
        EXPECT_EQ(profile->CountEmbeddedLists(1), 0);
        EXPECT_TRUE(TemporaryFiles(prefix).empty());
        EXPECT_FALSE(profile->GetCategoryDict(113, false).HasKey(GName("1")));

        // The array can be put back under another list number. Nothing is open at first; the next
        // request makes a new temporary copy.
        profile->SetEmbeddedLists(2, taken);
        EXPECT_EQ(profile->CountEmbeddedLists(2), 1);
        ASSERT_NE(profile->GetEmbeddedActionList(2, 0), nullptr);
        EXPECT_EQ(TemporaryFiles(prefix).size(), 1u);
    }
    EXPECT_TRUE(TemporaryFiles(prefix).empty());
}

// Two lists sharing one array would change together: the first to be asked for gets its own.
TEST_F(GmProfileDataTest, SharedListArraysAreSeparated) {
    const GPathName alpha = MakeActionList("Alpha");
    const auto profile = MakeProfile(3);
    // Indirect, so that both keys refer to the same array object.
    const GAArray shared(Doc(), GAObjectImp::kCreateIndirect);
    const GADict category = profile->GetCategoryDict(113, true);
    category.Put(GName("0"), shared);
    category.Put(GName("1"), shared);
    // List 0 gets its own array before the entry is added. The count of 0 for list 1 shows that
    // the entry did not reach the array it still refers to.
    profile->AppendEmbeddedList(0, -1, alpha);
    EXPECT_EQ(profile->CountEmbeddedLists(0), 1);
    EXPECT_EQ(profile->CountEmbeddedLists(1), 0);
}

// Below the third format the list numbers are legacy setting numbers.
TEST_F(GmProfileDataTest, VersionTwoListsAreSettings) {
    const GPathName alpha = MakeActionList("Alpha");
    const auto profile = MakeProfile(2);
    profile->AppendEmbeddedList(36100, 3, alpha);
    GAObject setting;
    // The array sits directly under setting 36100, and category 113, which holds the lists in the
    // third format, is not made.
    ASSERT_TRUE(profile->GetSetting(36100, setting));
    EXPECT_EQ(setting.GetType(), GAObjectImp::kArray);
    EXPECT_FALSE(profile->GetCategoryDict(113, false).IsValid());
    EXPECT_EQ(profile->GetEmbeddedListRestriction(36100, 0), 3);
    // Switching off belongs to the third format.
    profile->SetEmbeddedListEnabled(36100, 0, false);
    EXPECT_TRUE(profile->IsEmbeddedListEnabled(36100, 0));
}

TEST_F(GmProfileDataTest, SetEmbeddedListsTakesArraysOrNothing) {
    const auto profile = MakeProfile(3);
    EXPECT_THROW(profile->SetEmbeddedLists(0, GANumber(Doc(), 1, GAObjectImp::kCreateDirect)),
                 GException);
    profile->SetEmbeddedLists(0, GAArray(Doc(), GAObjectImp::kCreateDirect));
    // Neither the refused number nor the empty array leaves a category behind.
    EXPECT_FALSE(profile->GetCategoryDict(113, false).IsValid());
}

} // namespace
