// The content comparison of two profiles: categories, items by type with their severities and
// settings, restrictions matched through their restricting lists, the active check lists, the
// annotation combination; and the equality helpers the items use (value conditions, text
// lists, colour-management profile names).

#include "profiles/items/GmProfileComparison.h"

#include "core/containers/GTable.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using profilefixture::Quote;
using profilefixture::Shell;

// The level is kept in the item and in its record under this same number, and the variable-binding
// case names it again as the text "30001". A change here has to be made there too.
constexpr int32_t kLevelKey = 30001;
// The flags run from 28000 to 28010 with both ends included, eleven in all, and each loop over
// them uses <= for that reason.
constexpr int32_t kFirstFlagKey = 28000;
constexpr int32_t kLastFlagKey = 28010;

// An item of the tests' own under a type of the factory's table: a level and the annotation
// flags, all stored; two items are equivalent when all of them agree.
template <int32_t Type>
class CompareItem : public GpetProfileItem {
public:
    CompareItem() : GpetProfileItem(Type, 15002, 0, false, false) {}
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    // Gives a value to each setting that writing and comparing read later, so a new item compares
    // as an error of level 0 with its eleven flags off.
    void SetDefaults() override {
        SetSetting(kSeverityKey, MakeSettingValue<int32_t>(kSeverityError));
        SetSetting(kLevelKey, MakeSettingValue<int32_t>(0));
        for (int32_t key = kFirstFlagKey; key <= kLastFlagKey; ++key)
            SetSetting(key, MakeSettingValue<bool>(false));
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kLevelKey, ReadLongSetting(*this, kLevelKey));
        for (int32_t key = kFirstFlagKey; key <= kLastFlagKey; ++key)
            record.WriteBool(key, ReadBoolSetting(*this, key));
    }
    // A key missing from the record leaves the setting at the value it had before the read, so a
    // record without a level does not reset the level to 0.
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t level = 0;
        if (record.ReadLong(kLevelKey, level))
            SetSetting(kLevelKey, MakeSettingValue<int32_t>(level));
        for (int32_t key = kFirstFlagKey; key <= kLastFlagKey; ++key) {
            bool flag = false;
            if (record.ReadBool(key, flag))
                SetSetting(key, MakeSettingValue<bool>(flag));
        }
    }
    // Level and flags are compared here, but neither severity, restriction nor variable bindings.
    // The cases that change one of those expect a difference nevertheless, so they exercise what
    // the comparison checks besides this method.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                        const GmProfile&) const override {
        if (ReadLongSetting(*this, kLevelKey) != ReadLongSetting(other, kLevelKey))
            return false;
        for (int32_t key = kFirstFlagKey; key <= kLastFlagKey; ++key)
            if (ReadBoolSetting(*this, key) != ReadBoolSetting(other, key))
                return false;
        return true;
    }
    void AppendSummary(GpetItemSummary&) const override {}

    // A creator takes no arguments, so the type number comes from the template:
    // CompareItem<34>::Make builds an item of type 34. Being static, it can be registered as a
    // plain function.
    static std::unique_ptr<GpetProfileItem> Make() { return std::make_unique<CompareItem>(); }
};

// Where the test items live: 6 in 100, 34 in 102, 121 and 122 in 111, 126 in 112.
constexpr int32_t kAnnotation = 6;
constexpr int32_t kPageBox = 34;
constexpr int32_t kTextType = 121;
constexpr int32_t kOtherType = 122;
constexpr int32_t kFormFields = 126;

// Category and type have no default and must be given; the others may be dropped from the end.
// {102, kPageBox, 1} is thus an unrestricted error of level 1 with no flag switched on.
struct ItemSpec {
    int32_t category;
    int32_t type;
    int32_t level = 0;
    int32_t severity = GpetProfileItem::kSeverityError;
    // The value -1 stands for "not restricted", the same number under which the categories list
    // their unrestricted entry.
    int32_t restriction = -1;
    std::vector<int32_t> flagsOn = {};
};

// Appends the record of a new item to the category's items and switches the category on.
void AddItem(GmProfile& profile, const ItemSpec& spec,
             const std::function<void(GpetProfileItem&)>& change = nullptr) {
    std::unique_ptr<GpetProfileItem> item =
        GpetProfileItemManager::Instance().CreateItem(spec.type);
    // A fatal assertion returns from this helper only, which is why it has to be void. The calling
    // test runs on, with the item missing from the profile.
    ASSERT_NE(item, nullptr) << spec.type;
    item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(spec.severity));
    item->SetSetting(kLevelKey, MakeSettingValue<int32_t>(spec.level));
    for (const int32_t key : spec.flagsOn)
        item->SetSetting(key, MakeSettingValue<bool>(true));
    item->SetRestrictionID(spec.restriction);
    // Runs after the spec has been applied and before the record is written, so it can overrule
    // the settings above and its changes are stored.
    if (change)
        change(*item);
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    // The profile keeps this record and not the item, which is destroyed when the function
    // returns. Anything that is to take part in a comparison has to be in the record by now.
    item->Write(GOTaggedRecord(dict, false, false));
    GAArray(profile.GetCategoryItems(spec.category, true)).Append(dict);
    // Each call switches the category on again, so a setup that wants a category off has to do
    // that after its last item.
    profile.SetCategoryOn(spec.category, true);
}

// A record with nothing but a type tag.
void AddBareRecord(GmProfile& profile, int32_t category, int32_t type) {
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    // The tag is written straight into the dictionary without creating an item, so this also works
    // for a type that has no class registered.
    GOTaggedRecord(dict, false, false).WriteLong(GOTaggedRecord::kTagID, type);
    GAArray(profile.GetCategoryItems(category, true)).Append(dict);
    profile.SetCategoryOn(category, true);
}

// A restriction with its own restricting list (appended to list kind 2).
void AddRestriction(GmProfile& profile, int32_t id, const GPathName& list) {
    // The list goes in first because the restriction refers to it by position, and the count less
    // one is the new list only after the append. With two lists already there, the new one gets
    // index 2.
    profile.AppendEmbeddedList(2, -1, list);
    GpetRestriction restriction;
    restriction.SetDefaults();
    // The id is the caller's choice and independent of the list's position: the digest test uses
    // ids 3, 5 and 9 for the lists at 0, 1 and 2.
    restriction.SetOwnID(id);
    restriction.SetListIndex(profile.CountEmbeddedLists(2) - 1);
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    restriction.Write(GOTaggedRecord(dict, false, false));
    GAArray(profile.GetCategoryItems(116, true)).Append(dict);
    profile.SetCategoryOn(116, true);
}

// The annotation combination of the newer profiles, with the flags that make it one.
void AddCombination(GmProfile& profile, int32_t typesSeverity, int32_t areaSeverity,
                    int32_t fieldsSeverity, bool brokenFlags = false) {
    // The pattern needs exactly 28000 to 28002 on in the first item and 28006 to 28010 in the
    // second. One flag more, 28003, breaks it while the number and the types of the items stay
    // right.
    std::vector<int32_t> typeFlags = {28000, 28001, 28002};
    if (brokenFlags)
        typeFlags.push_back(28003);
    AddItem(profile, {111, kTextType, 0, typesSeverity, -1, typeFlags});
    AddItem(profile, {111, kOtherType, 0, areaSeverity, -1, {28006, 28007, 28008, 28009, 28010}});
    // The third part lives in category 112, not 111, so switching off either category takes the
    // combination apart.
    AddItem(profile, {112, kFormFields, 0, fieldsSeverity});
}

std::string Hex(const GBuffer& bytes) {
    std::string out;
    char pair[3];
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0x80
        // would otherwise print as "ffffff80" and be cut to "ff". The three characters of the
        // buffer are two digits and the closing zero.
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes.Data()[i]));
        out += pair;
    }
    return out;
}

using ProfileSetup = std::function<void(GmProfile&)>;

class GmProfileComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other suites of the binary change the registered classes.
        RegisterProfileItemClasses();
        // Comes after the registration above, which could otherwise replace the test classes
        // again. Each creator object is kept in the fixture, so the five types stay replaced for
        // the whole test.
        for (const auto& [type, creator] :
             std::vector<std::pair<int32_t, GpetProfileItemManager::ItemCreator>>{
                 {kAnnotation, &CompareItem<kAnnotation>::Make},
                 {kPageBox, &CompareItem<kPageBox>::Make},
                 {kTextType, &CompareItem<kTextType>::Make},
                 {kOtherType, &CompareItem<kOtherType>::Make},
                 {kFormFields, &CompareItem<kFormFields>::Make}})
            mCreators.push_back(std::make_unique<RegisteredCreator>(type, creator));
    }

    // A saved action list; the name makes its bytes differ from another's.
    GPathName ActionList(const std::string& name) {
        const std::string file = name + ".oal";
        GmActionListFile listFile(mFolder.PathOf(file), true);
        listFile.GetActionList()->SetName(GString(name.c_str()));
        // The fatal assertions cannot be used in a function that returns a value, so a failed save
        // is reported here and the path is returned all the same.
        EXPECT_TRUE(listFile.Save());
        return mFolder.PathOf(file);
    }

    // A new profile of the client (with its colour-management and general items), changed by
    // setup as a version-3 one, then given the version (a version-4 one gets the "not
    // restricted" entries, which take the categories' switches over), saved (qpdf checks the
    // file) and opened again.
    GmProfile& Build(const std::string& name, int32_t major, int32_t minor,
                     const ProfileSetup& setup) {
        GpetDBClient client;
        const FileTypeEntry* kind = FindFileType(2);
        GAutoPtr<GfmAcquiredFile> made;
        client.AcquireNew(made, kind);
        auto* fresh = dynamic_cast<GmAcquiredProfile*>(made.Get());
        EXPECT_NE(fresh, nullptr);
        GmProfile& profile = *fresh->GetProfile();
        // Whatever version the case asks for, its setup sees a 3.0 profile, so one setup function
        // can serve rows of different versions.
        profile.SetVersion(3, 0);
        if (setup)
            setup(profile);
        if (major == 4)
            AddDefaultRestrictionEntries(profile);
        profile.SetVersion(major, minor);
        const std::string file = name + ".vpp";
        fresh->SetSourcePath(mFolder.PathOf(file));
        EXPECT_TRUE(fresh->Commit());
        // Starts at -1 so that a status that is never filled in fails the check below instead of
        // passing as 0.
        int status = -1;
        const std::string check = Shell("qpdf --check " + Quote(mFolder.Native(file)), &status);
        EXPECT_EQ(status, 0) << check;

        auto reopened = std::make_unique<GAutoPtr<GfmAcquiredFile>>();
        client.AcquireFile(*reopened, mFolder.PathOf(file), kind);
        auto* copy = dynamic_cast<GmAcquiredProfile*>(reopened->Get());
        EXPECT_NE(copy, nullptr);
        // The reference returned below points into the reopened file, so its handle has to outlive
        // this call. The handles sit behind unique_ptr, so a growing vector does not move them,
        // and profiles from earlier calls stay valid.
        mOpened.push_back(std::move(reopened));
        return *copy->GetProfile();
    }

    // A new comparison is made for each call, so no result carries over to the next one, and
    // Compare has to run before IsEqual is asked. Both arguments may be the same profile.
    bool Same(GmProfile& a, GmProfile& b) {
        GmProfileComparison comparison(a, b);
        comparison.Compare();
        return comparison.IsEqual();
    }

    // Members are destroyed in reverse order, so the reopened profiles go first, then the
    // creators, and the folder with the files last.
    profilefixture::ProfileFolder mFolder;
    std::vector<std::unique_ptr<RegisteredCreator>> mCreators;
    std::vector<std::unique_ptr<GAutoPtr<GfmAcquiredFile>>> mOpened;
};

TEST_F(GmProfileComparisonTest, ProfilesCompareByContent) {
    QZV_NEED_TOOLS("qpdf");
    const GPathName selectText = ActionList("select-text");
    const GPathName selectImages = ActionList("select-images");
    const GPathName checkFonts = ActionList("check-fonts");
    const GPathName checkColours = ActionList("check-colours");
    const GPathName checkBoxes = ActionList("check-boxes");

    // The two items differ in their level alone, so a comparison has to pair items by content and
    // not just by type.
    const ProfileSetup twoBoxes = [](GmProfile& p) {
        AddItem(p, {102, kPageBox, 1});
        AddItem(p, {102, kPageBox, 2});
    };
    // Restriction id, its list, and an item under it.
    const auto restricted = [&](int32_t id, const GPathName& list, int32_t itemRestriction) {
        // Captured by value, because this function runs inside Build, after the outer one has
        // returned and its parameters are gone.
        return [=](GmProfile& p) {
            AddRestriction(p, id, list);
            p.SetCategoryOn(102, true);
            // Category 102 lists the unrestricted entry as well as the restriction, so one setup
            // serves both kinds of item: itemRestriction is the id for a restricted one and -1 for
            // the other.
            p.AddRestriction(102, -1);
            p.AddRestriction(102, id);
            AddItem(p, {102, kPageBox, 1, 1, itemRestriction});
        };
    };
    const auto checkLists = [&](std::vector<GPathName> lists, std::vector<bool> enabled) {
        return [=](GmProfile& p) {
            p.SetCategoryOn(113, true);
            for (size_t i = 0; i < lists.size(); ++i) {
                p.AppendEmbeddedList(1, -1, lists[i]);
                // The switch is addressed by the list's position among those of kind 1, which
                // equals i as long as the profile held no such list before.
                p.SetEmbeddedListEnabled(1, static_cast<int32_t>(i), enabled[i]);
            }
        };
    };

    // Two check lists, the second under restriction 3, which is on or off in the lists' category.
    const auto restrictedList = [&](bool on) {
        return [=](GmProfile& p) {
            AddRestriction(p, 3, selectText);
            p.SetCategoryOn(113, true);
            p.AddRestriction(113, -1);
            p.AddRestriction(113, 3);
            // Switches restriction 3 for category 113 only. Off, the list under it does not count
            // and the profile equals one with checkFonts alone; on, both lists count and the two
            // profiles differ.
            p.SetRestrictionEnabled(113, 3, on);
            p.AppendEmbeddedList(1, -1, checkFonts);
            p.AppendEmbeddedList(1, 3, checkColours);
        };
    };
    // Each side has its own version and setup, and a null setup leaves the profile as the client
    // made it. The version is the one the file is saved with, not the one the setup works on.
    struct Case {
        const char* name;
        int32_t majorA, minorA;
        ProfileSetup setupA;
        int32_t majorB, minorB;
        ProfileSetup setupB;
        bool equal;
    };
    const Case cases[] = {
        {"two new profiles", 3, 0, nullptr, 3, 0, nullptr, true},
        {"same items", 3, 0, twoBoxes, 3, 0, twoBoxes, true},
        {"items of one type in the other order", 3, 0, twoBoxes, 3, 0,
         [](GmProfile& p) {
             AddItem(p, {102, kPageBox, 2});
             AddItem(p, {102, kPageBox, 1});
         },
         true},
        {"one severity changed", 3, 0, twoBoxes, 3, 0,
         [](GmProfile& p) {
             // The level is still 1, so the item's own method finds the two equivalent and the
             // severity alone tells them apart.
             AddItem(p, {102, kPageBox, 1, GpetProfileItem::kSeverityWarning});
             AddItem(p, {102, kPageBox, 2});
         },
         false},
        {"one setting changed", 3, 0, twoBoxes, 3, 0,
         [](GmProfile& p) {
             AddItem(p, {102, kPageBox, 1});
             AddItem(p, {102, kPageBox, 3});
         },
         false},
        {"one item more", 3, 0, twoBoxes, 3, 0,
         [&](GmProfile& p) {
             twoBoxes(p);
             // The second item of level 2 has an equal partner in A, so looking for any match is
             // not enough: the numbers of items, or partners used only once, have to show the
             // difference.
             AddItem(p, {102, kPageBox, 2});
         },
         false},
        {"an extra category with items in B", 3, 0, nullptr, 3, 0, twoBoxes, false},
        {"an extra category with items in A", 3, 0, twoBoxes, 3, 0, nullptr, false},
        {"an extra category without items", 3, 0, nullptr, 3, 0,
         [](GmProfile& p) { p.SetCategoryOn(105, true); }, true},
        {"items of a switched-off category are not compared", 3, 0,
         [&](GmProfile& p) {
             // The items are added first and the category is switched off afterwards, since adding
             // them switches it on. The two sides hold different levels, which must not matter.
             twoBoxes(p);
             p.SetCategoryOn(102, false);
         },
         3, 0,
         [](GmProfile& p) {
             AddItem(p, {102, kPageBox, 7});
             p.SetCategoryOn(102, false);
         },
         true},
        {"other major version", 3, 0, nullptr, 4, 0, nullptr, false},
        {"other minor version", 3, 0, nullptr, 3, 1, nullptr, true},
        {"two alike legacy version-2 profiles", 2, 0, nullptr, 2, 0, nullptr, true},
        {"legacy version 2.0 against 2.15", 2, 0, nullptr, 2, 15, nullptr, true},
        {"legacy version 2 against 2.16", 2, 0, nullptr, 2, 16, nullptr, false},
        {"two version-1 profiles", 1, 0, nullptr, 1, 0, nullptr, false},
        {"legacy version 2 against version 3", 2, 0, nullptr, 3, 0, nullptr, false},
        {"a profile newer than this system", 4, 1, nullptr, 4, 1, nullptr, false},
        {"restrictions with other ids and identical lists", 4, 0, restricted(3, selectText, 3), 4,
         0, restricted(8, selectText, 8), true},
        {"restricted in A, unrestricted in B", 4, 0, restricted(3, selectText, 3), 4, 0,
         restricted(8, selectText, -1), false},
        {"a restricting list only A has", 4, 0, restricted(3, selectText, 3), 4, 0,
         restricted(8, selectImages, 8), false},
        {"items of a disabled restriction are left out", 4, 0,
         [&](GmProfile& p) {
             // Takes the restricted setup as it is and then turns restriction 3 off for category
             // 102, so the item stays in the file but no longer takes part.
             restricted(3, selectText, 3)(p);
             p.SetRestrictionEnabled(102, 3, false);
         },
         4, 0,
         [&](GmProfile& p) {
             // B carries the same restricting list under another id, so what remains to tell the
             // two apart is the item that A leaves out.
             AddRestriction(p, 8, selectText);
             p.SetCategoryOn(102, true);
         },
         true},
        {"same check lists", 3, 1, checkLists({checkFonts, checkColours}, {true, true}), 3, 1,
         checkLists({checkFonts, checkColours}, {true, true}), true},
        {"3.0 counts a switched-off list", 3, 0,
         checkLists({checkFonts, checkColours}, {true, false}), 3, 1,
         checkLists({checkFonts, checkColours}, {true, true}), true},
        {"3.0 against 3.1 with one list off", 3, 0,
         checkLists({checkFonts, checkColours}, {true, true}), 3, 1,
         checkLists({checkFonts, checkColours}, {true, false}), false},
        {"a check list of other content", 3, 1,
         checkLists({checkFonts, checkColours}, {true, true}), 3, 1,
         checkLists({checkFonts, checkBoxes}, {true, true}), false},
        {"a check list whose restriction is off does not run", 4, 0, restrictedList(false), 4, 0,
         [&](GmProfile& p) {
             // A and B share the restricting list, as in the row that follows, so the outcome
             // depends on whether the second check list of A counts.
             AddRestriction(p, 8, selectText);
             checkLists({checkFonts}, {true})(p);
         },
         true},
        {"a check list whose restriction is on runs", 4, 0, restrictedList(true), 4, 0,
         [&](GmProfile& p) {
             AddRestriction(p, 8, selectText);
             checkLists({checkFonts}, {true})(p);
         },
         false},
        {"switched-off lists only in B", 3, 1, nullptr, 3, 1, checkLists({checkFonts}, {false}),
         true},
        {"an item bound to a variable", 3, 0, twoBoxes, 3, 0,
         [](GmProfile& p) {
             AddItem(p, {102, kPageBox, 1});
             // The level is 2 as in A, so the stored values agree. The binding of setting 30001 to
             // the variable Level makes the difference.
             AddItem(p, {102, kPageBox, 2}, [](GpetProfileItem& item) {
                 const GString name("Level");
                 item.GetVariableBindings().Rebind(GName("30001"), &name);
             });
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number keeps the files of the cases apart and the letter those of the two sides, as
        // in case0a.vpp and case0b.vpp. A is still open when B is saved, so they must not share a
        // name.
        const std::string stem = "case" + std::to_string(n++);
        GmProfile& a = Build(stem + "a", c.majorA, c.minorA, c.setupA);
        GmProfile& b = Build(stem + "b", c.majorB, c.minorB, c.setupB);
        EXPECT_EQ(Same(a, b), c.equal);
        // A profile is always the same as itself, and the compared profiles stay unchanged.
        if (c.majorA >= 3 && c.majorA <= 4 && !(c.majorA == 4 && c.minorA > 0)) {
            // Runs for 3.x and 4.0. Versions 1.0 and 4.1 are left out because the table expects
            // two such profiles to differ even when built alike; alike version-2 profiles have a
            // row of their own.
            EXPECT_TRUE(Same(a, a));
        }
        EXPECT_FALSE(a.IsModified());
        EXPECT_FALSE(b.IsModified());
    }
}

// One annotation item of the older profiles stands for the three of the newer ones when those
// are set up as the combination, and when its severity is an error exactly when all three are.
TEST_F(GmProfileComparisonTest, SingleAnnotationItemAgainstTheCombination) {
    QZV_NEED_TOOLS("qpdf");
    struct Case {
        const char* name;
        int32_t singleSeverity;
        int32_t typesSeverity, areaSeverity, fieldsSeverity;
        bool brokenFlags;
        bool equal;
    };
    // In the numbers 0 is a warning, 1 an error and 2 a sign-off error. Three sign-off errors
    // still count as errors, so a single 1 matches 2, 2, 2, while a single 2 does not match 1, 1,
    // 1. One 0 among the three is enough to match a single warning.
    const Case cases[] = {
        {"error against errors", 1, 1, 1, 1, false, true},
        {"error against sign-off errors", 1, 2, 2, 2, false, true},
        {"error against one warning", 1, 1, 0, 1, false, false},
        {"warning against one warning", 0, 0, 1, 1, false, true},
        {"warning against errors", 0, 1, 1, 1, false, false},
        {"sign-off error against errors", 2, 1, 1, 1, false, false},
        {"error against a combination with another flag", 1, 1, 1, 1, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = "annot" + std::to_string(n++);
        const auto combination = [&](GmProfile& p) {
            // Category 100 is switched on although nothing is put into it, because the other
            // profile has it on for its single item. The two then differ in that item and not in
            // their categories.
            p.SetCategoryOn(100, true);
            AddCombination(p, c.typesSeverity, c.areaSeverity, c.fieldsSeverity, c.brokenFlags);
        };
        GmProfile& single = Build(stem + "s", 3, 0, [&](GmProfile& p) {
            AddItem(p, {100, kAnnotation, 0, c.singleSeverity});
            // The profile with the single item holds the combination too, so the items of 111 and
            // 112 pair up and the result hangs on the annotation item alone.
            AddCombination(p, c.typesSeverity, c.areaSeverity, c.fieldsSeverity, c.brokenFlags);
        });
        GmProfile& newer = Build(stem + "n", 3, 0, combination);
        // Both orders are tried because the single item may stand in either profile, and the
        // answer must not depend on which.
        EXPECT_EQ(Same(single, newer), c.equal) << "single item in A";
        EXPECT_EQ(Same(newer, single), c.equal) << "single item in B";
    }
}

TEST_F(GmProfileComparisonTest, AnnotationCombinationQuestions) {
    GODocument document(true);
    struct Case {
        const char* name;
        std::function<void(GmProfile&)> setup;
        bool combination;
        bool errorLevel;
    };
    // The two answers are expected independently. With 28003 on there is no combination, yet the
    // one warning still denies the error level. With no items, or with the text-type item doubled,
    // the error level is expected to hold, although the doubled row has nothing but warnings.
    const Case cases[] = {
        {"none", nullptr, false, true},
        {"all errors", [](GmProfile& p) { AddCombination(p, 1, 1, 1); }, true, true},
        {"one warning", [](GmProfile& p) { AddCombination(p, 1, 1, 0); }, true, false},
        {"28003 on", [](GmProfile& p) { AddCombination(p, 0, 1, 1, true); }, false, false},
        {"category 112 off",
         [](GmProfile& p) {
             AddCombination(p, 1, 1, 1);
             p.SetCategoryOn(112, false);
         },
         false, true},
        {"two text-type items",
         [](GmProfile& p) {
             AddCombination(p, 0, 0, 0);
             AddItem(p, {111, kTextType, 0, 0, -1, {28000, 28001, 28002}});
         },
         false, true},
        {"a flag of 122 off",
         [](GmProfile& p) {
             AddItem(p, {111, kTextType, 0, 1, -1, {28000, 28001, 28002}});
             // 28008 is missing from the flags, so four of the five are on and the item no longer
             // fits the pattern.
             AddItem(p, {111, kOtherType, 0, 1, -1, {28006, 28007, 28009, 28010}});
             AddItem(p, {112, kFormFields, 0, 1});
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built in memory and neither saved nor reopened, so this test needs no outside tool.
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(3, 0);
        if (c.setup)
            c.setup(profile);
        EXPECT_EQ(HasAnnotationCombination(profile), c.combination);
        EXPECT_EQ(IsAnnotationCombinationAtErrorLevel(profile), c.errorLevel);
    }
}

// Types the type table lists but whose classes are not built here would be skipped by the item
// reader; a profile holding them is never taken for the same one. The ids without any class do
// not count.
TEST_F(GmProfileComparisonTest, ItemsWithoutTheirClassNeverCompareEqual) {
    QZV_NEED_TOOLS("qpdf");
    // The output-intent item's class is taken away here: a listed type whose class is missing.
    RegisteredCreator withoutClass(7, nullptr);
    GmProfile& unbuilt = Build("unbuilt", 4, 0, [](GmProfile& p) {
        AddItem(p, {102, kPageBox, 1});
        AddBareRecord(p, 100, 7);
    });
    GmProfile& classless = Build("classless", 4, 0, [](GmProfile& p) {
        AddItem(p, {102, kPageBox, 1});
        // Type 65 is one of the ids without any class, so its record does not count and the
        // profile equals the plain one.
        AddBareRecord(p, 102, 65);
    });
    GmProfile& plain = Build("plain", 4, 0, [](GmProfile& p) { AddItem(p, {102, kPageBox, 1}); });
    // Secures the premise: if an item of type 7 could be created, the expectations below would say
    // nothing about a missing class.
    ASSERT_FALSE(GpetProfileItemManager::CanCreate(7));
    EXPECT_FALSE(Same(unbuilt, unbuilt));
    EXPECT_FALSE(Same(unbuilt, plain));
    EXPECT_TRUE(Same(classless, classless));
    EXPECT_TRUE(Same(classless, plain));
    // In a switched-off category such a record is not compared at all.
    GmProfile& off = Build("off", 3, 0, [](GmProfile& p) {
        AddItem(p, {102, kPageBox, 1});
        AddBareRecord(p, 100, 7);
        // Comes after the bare record, whose helper has just switched category 100 on.
        p.SetCategoryOn(100, false);
    });
    GmProfile& plain3 = Build("plain3", 3, 0, [](GmProfile& p) { AddItem(p, {102, kPageBox, 1}); });
    EXPECT_TRUE(Same(off, plain3));
}

TEST_F(GmProfileComparisonTest, InvalidProfilesNeverCompareEqual) {
    GODocument document(true);
    const GADict empty(document.GetPDFDoc(), GAObjectImp::kCreateDirect);
    GmProfile invalid(empty);
    // An empty dictionary has to give an invalid profile, or the next line would compare a valid
    // one with itself and prove nothing about invalid ones.
    ASSERT_FALSE(invalid.IsValid());
    EXPECT_FALSE(Same(invalid, invalid));
}

// Restrictions are matched by the MD5 digest of their restricting list's decoded stream; qpdf
// decodes the stored stream independently and md5sum digests it.
TEST_F(GmProfileComparisonTest, RestrictingListDigestsAreThoseOfTheDecodedStreams) {
    QZV_NEED_TOOLS("qpdf", "md5sum");
    const GPathName first = ActionList("first");
    const GPathName second = ActionList("second");
    GmProfile& profile = Build("digests", 4, 0, [&](GmProfile& p) {
        // The first and the third restriction share a list under the ids 3 and 9, so the digests
        // at 0 and 2 must agree while the one at 1 differs.
        AddRestriction(p, 3, first);
        AddRestriction(p, 5, second);
        AddRestriction(p, 9, first);
    });
    const std::string file = mFolder.Native("digests.vpp");
    std::vector<std::string> digests;
    for (int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        GAStream stream;
        ASSERT_TRUE(profile.GetEmbeddedListEntry(2, index, stream));
        // qpdf is asked for the stream by its object number, and a number of 0 would not name an
        // indirect object.
        ASSERT_GT(stream.GetObjNum(), 0u);
        GBuffer digest;
        ASSERT_TRUE(GetRestrictingListDigest(profile, index, digest));
        // md5sum prints 32 hex digits followed by a name for its input, so the text is cut after
        // the digits. They are in lower case, as Hex writes them.
        const std::string expected =
            Shell("qpdf --show-object=" + std::to_string(stream.GetObjNum()) +
                  " --filtered-stream-data " + Quote(file) + " | md5sum")
                .substr(0, 32);
        EXPECT_EQ(Hex(digest), expected);
        digests.push_back(Hex(digest));
    }
    EXPECT_EQ(digests[0], digests[2]);
    EXPECT_NE(digests[0], digests[1]);
    GBuffer none;
    // Three lists take the indices 0 to 2, so 3 is the first one past the end. It is refused just
    // as -1 is, and no digest is reported.
    EXPECT_FALSE(GetRestrictingListDigest(profile, 3, none));
    EXPECT_FALSE(GetRestrictingListDigest(profile, -1, none));

    // A later restriction with the same list wins; a restriction without a list is not mapped.
    GmProfile& other = Build("other", 4, 0, [&](GmProfile& p) {
        AddRestriction(p, 4, second);
        AddRestriction(p, 6, first);
        AddRestriction(p, 7, first);
    });
    GmProfileComparison comparison(profile, other);
    // Only the map is built, without a full comparison, so the mapping can be asked for by itself.
    comparison.BuildRestrictionMap();
    // In the other profile the first list stands under 6 and then 7, so both 3 and 9 map to 7. The
    // second list takes 5 to 4, and the unrestricted -1 maps to itself.
    const std::pair<int32_t, int32_t> expected[] = {{-1, -1}, {3, 7}, {5, 4}, {9, 7}};
    for (const auto& [a, b] : expected) {
        // Starts at 0, which is none of the expected ids, so a value left unset would show.
        int32_t mapped = 0;
        EXPECT_TRUE(comparison.MapRestriction(a, mapped)) << a;
        EXPECT_EQ(mapped, b) << a;
    }
    int32_t mapped = 0;
    // The ids asked for are those of the first profile, which has no restriction 8.
    EXPECT_FALSE(comparison.MapRestriction(8, mapped));
}

// Which ICC profiles the colour-management items name, for text and line art alone or with
// images: the images take the text profiles when told to and text is managed, else their own
// when managed, else none.
TEST_F(GmProfileComparisonTest, ColorManagementProfileNames) {
    const std::string srgb = "/usr/share/color/icc/sRGB.icc";
    QZV_NEED(::access(srgb.c_str(), R_OK) == 0, srgb + " (icc-profiles-free)");
    // One ICC profile serves all the settings, so the rows can differ only in the slot a profile
    // is stored under and in its name, not in its data.
    const GpetProfileItem::ProfileHandle profile =
        GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(srgb));
    ASSERT_FALSE(profile.IsNull());
    struct Settings {
        bool imagesUseText; // 9295
        bool text;          // 9298
        bool images;        // 9398
        // Pairs of setting key and profile name. Text and image slots correspond at a distance of
        // 100: a name under 9302 in one profile matches the same name under 9402 in the other when
        // the images take the text profiles.
        std::vector<std::pair<int32_t, const char*>> names;
    };
    struct Case {
        const char* name;
        bool images;
        Settings a, b;
        bool equal;
    };
    const Settings textP = {false, true, false, {{9302, "P"}}};
    const Settings textQ = {false, true, false, {{9302, "Q"}}};
    // With images set, the answer concerns the profiles used for images alone: "neither manages
    // images" expects true although A manages text and the text names differ. With it unset, the
    // image names X and Y do not matter.
    const Case cases[] = {
        {"text managed, same names", false, textP, textP, true},
        {"text managed, other name", false, textP, textQ, false},
        {"text managed, other slot", false, textP, {false, true, false, {{9303, "P"}}}, false},
        {"text unmanaged, names ignored",
         false,
         {false, false, false, {{9302, "P"}}},
         {false, false, false, {{9302, "Q"}}},
         true},
        {"text managed in one only", false, textP, {false, false, false, {{9302, "P"}}}, false},
        {"image names ignored without images",
         false,
         {false, true, true, {{9302, "P"}, {9402, "X"}}},
         {false, true, true, {{9302, "P"}, {9402, "Y"}}},
         true},
        {"images use the text names",
         true,
         {true, true, false, {{9302, "P"}}},
         {false, false, true, {{9402, "P"}}},
         true},
        {"images use the text names, other name",
         true,
         {true, true, false, {{9302, "P"}}},
         {false, false, true, {{9402, "Q"}}},
         false},
        {"text unmanaged: images keep their own",
         true,
         {true, false, true, {{9302, "Q"}, {9402, "P"}}},
         {false, false, true, {{9402, "P"}}},
         true},
        {"neither manages images",
         true,
         {false, true, false, {{9302, "P"}}},
         {false, false, false, {{9302, "Q"}}},
         true},
        {"only B manages images",
         true,
         {false, true, false, {}},
         {false, false, true, {{9402, "P"}}},
         false},
        {"only A manages images",
         true,
         {false, false, true, {{9402, "P"}}},
         {false, true, false, {}},
         false},
        {"images managed, other slot",
         true,
         {false, false, true, {{9400, "P"}}},
         {false, false, true, {{9401, "P"}}},
         false},
    };
    // Declared outside the loop because the profiles of each row are built in its PDF document,
    // which has to outlive them.
    GODocument document(true);
    const auto make = [&](const Settings& settings) {
        auto made = std::make_unique<GmProfile>(document.GetPDFDoc());
        made->SetVersion(3, 0);
        // Type 140 is not one of the tests' own classes, so the hook fills in the settings of the
        // item class registered for it.
        AddItem(*made, {114, 140}, [&](GpetProfileItem& item) {
            item.SetSetting(9295, MakeSettingValue<bool>(settings.imagesUseText));
            item.SetSetting(9298, MakeSettingValue<bool>(settings.text));
            item.SetSetting(9398, MakeSettingValue<bool>(settings.images));
            for (const auto& [key, name] : settings.names)
                item.SetICCProfileSetting(key, profile, GString(name));
        });
        return made;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = make(c.a);
        const auto b = make(c.b);
        // Most rows have unlike sides, so each is asked both ways to show that the answer does not
        // depend on the order.
        EXPECT_EQ(ColorManagementProfilesEqual(c.images, *a, *b), c.equal);
        EXPECT_EQ(ColorManagementProfilesEqual(c.images, *b, *a), c.equal);
    }
}

TEST_F(GmProfileComparisonTest, TextLists) {
    struct Case {
        const char* a;
        const char* b;
        int32_t modeA, modeB;
        bool equal;
    };
    // Containment is needed in both directions: "ab" contains "a" but "a" does not contain "ab",
    // so those lists differ. A trailing or doubled comma makes an empty piece, which contains
    // nothing but another empty one, so "a,b," fails against "a,b" and matches "b, a ,". The modes
    // have to agree as well.
    const Case cases[] = {
        {"a,b", "b,a", 0, 0, true},
        {"a, b", "b ,a", 1, 1, true},
        {" a ,b ", "b,a", 0, 0, true},
        {"a,b", "a,b", 0, 1, false},
        {"ab", "a", 0, 0, false},
        {"a", "ab", 0, 0, false},
        {"a,b,", "a,b", 0, 0, false},
        {"a,b,", "b, a ,", 0, 0, true},
        {"a,,b", "a,b", 0, 0, false},
        {"", "", 0, 0, true},
        {"", "a", 0, 0, false},
        {"Ab", "ab", 0, 0, false},
        // Each piece must contain a piece of the other list, not equal one.
        {"a,ab", "a", 0, 0, true},
        {"x,yz", "yz,x", 0, 0, true},
        {"\xc3\xa9t\xc3\xa9,\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac,\xc3\xa9t\xc3\xa9",
         0, 0, true},
        {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        // The rows hold UTF-8 bytes, so they are decoded as such; the last row then expects
        // accented capitals to differ from their small letters.
        const GString a = GString::FromStdString(c.a, GUtf8EncodingGet());
        const GString b = GString::FromStdString(c.b, GUtf8EncodingGet());
        EXPECT_EQ(TextListsEqual(a, b, c.modeA, c.modeB), c.equal);
    }
}

// Which of two word lists with their operations reports at least what the other does: the
// words trimmed of white space except form feed, blanks significant, case-sensitive.
TEST_F(GmProfileComparisonTest, InfoWordsStricterByOperations) {
    struct Case {
        const char* own;
        const char* other;
        int32_t ownOperation;
        int32_t otherOperation;
        bool stricter;
    };
    // Operation 0 on both sides favours the shorter word: "Gol" lies within "Gold" and is the
    // stricter. Operation 1 on both sides turns this round, so "Golden" is stricter than "Gold".
    // With 1 against 0 one empty list is enough, but two empty ones are not.
    const Case cases[] = {
        {"Gol", "Gold", 0, 0, true},
        {"Gold", "Gol", 0, 0, false},
        {"a, b", "ab", 0, 0, true},
        {"", "", 0, 0, true},
        {"", "Gold", 0, 0, false},
        {"Gold", "", 0, 0, false},
        {"Golden", "Gold", 1, 1, true},
        {"Golden", "Gold", 1, 2, true},
        {"Gold", "Golden", 1, 1, false},
        {"Gold", "", 1, 0, true},
        {"", "Gold", 1, 0, true},
        {"Gold,", "", 1, 0, false},
        {" , ", "Gold", 7, 0, true},
        {"Gold", "Silver", 1, 0, false},
        {"", "", 1, 0, false},
        {"Gold", "", 0, 1, false},
        {"\x08Gold\x0b", "Gold", 0, 0, true},
        {"Gold\x0c", "Gold", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.other);
        // Asked one way only, since the relation has a direction: the first two rows swap the
        // words and the answer changes.
        EXPECT_EQ(InfoWordsStricter(GString::FromStdString(c.own, GUtf8EncodingGet()),
                                    GString::FromStdString(c.other, GUtf8EncodingGet()),
                                    c.ownOperation, c.otherOperation),
                  c.stricter);
    }
}

TEST_F(GmProfileComparisonTest, ListEntryWithinLooksForAnyPiece) {
    const GTable<GString> list = {GString("ab"), GString("x")};
    // The list's piece has to lie within the entry, not the reverse: "zabz" contains "ab", while
    // "a" is merely a part of it and is refused. An empty list has no piece to find and gives
    // false.
    EXPECT_TRUE(ListEntryWithin(list, GString("zabz")));
    EXPECT_TRUE(ListEntryWithin(list, GString("x")));
    EXPECT_FALSE(ListEntryWithin(list, GString("a")));
    EXPECT_FALSE(ListEntryWithin(list, GString("AB")));
    EXPECT_FALSE(ListEntryWithin(GTable<GString>(), GString("ab")));
}

// The accepted sets of "x <code> v" over a window around small values, by brute force: outside
// the window each code accepts all or nothing on each side, so the window decides equality.
TEST_F(GmProfileComparisonTest, ValueRangesAgainstABruteForceModel) {
    // A plain model of the comparison codes 0 to 5. The loops go on to 6, which falls to the
    // default and accepts nothing, as an unknown code is expected to.
    const auto accepts = [](int32_t code, int64_t v, int64_t x) {
        switch (code) {
        case 0:
            return x < v;
        case 1:
            return x <= v;
        case 2:
            return x == v;
        case 3:
            return x != v;
        case 4:
            return x > v;
        case 5:
            return x >= v;
        default:
            return false;
        }
    };
    for (int32_t codeA = 0; codeA <= 6; ++codeA)
        for (int32_t codeB = 0; codeB <= 6; ++codeB)
            for (int32_t va = -3; va <= 3; ++va)
                for (int32_t vb = -3; vb <= 3; ++vb) {
                    // Two conditions are the same when they agree on every x of the window, which
                    // reaches three values past the largest and smallest v. For example, "less
                    // than 1" and "at most 0" accept the same integers although code and value
                    // both differ.
                    bool same = true;
                    for (int64_t x = -6; x <= 6 && same; ++x)
                        same = accepts(codeA, va, x) == accepts(codeB, vb, x);
                    EXPECT_EQ(ValueRangesEqual(va, vb, codeA, codeB), same)
                        << codeA << " " << va << " / " << codeB << " " << vb;
                }
}

// The domain ends at -2147483647 and 2147483646; values beyond it (read from a file) must not
// overflow their neighbours.
TEST_F(GmProfileComparisonTest, ValueRangesAtTheExtremes) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Both ends lie one step inside the 32-bit limits, so the neighbours v - 1 and v + 1 of a
    // value in the domain can still be represented.
    constexpr int32_t kLow = -2147483647;
    constexpr int32_t kHigh = 2147483646;
    struct Case {
        const char* name;
        int32_t va, vb, codeA, codeB;
        bool equal;
    };
    // Rows with unlike codes show sets that coincide only at the edge: above 2147483645 there is
    // just 2147483646, so "greater than" equals "equal to" there. Likewise "less than the low end
    // plus one" leaves the low end alone, and "different from" it equals "greater than" it.
    const Case cases[] = {
        {"at least min is everything", kMin, kLow, 5, 5, true},
        {"different from max is everything", kMax, kLow, 3, 5, true},
        {"less than the low end is nothing", kLow, kHigh, 0, 4, true},
        {"less than min is nothing", kMin, kHigh, 0, 4, true},
        {"at most min is nothing", kMin, kMax, 1, 4, true},
        {"greater than max is nothing", kMax, kMin, 4, 0, true},
        {"at most max is everything", kMax, kLow, 1, 5, true},
        {"at most the high end is everything", kHigh, kLow, 1, 5, true},
        {"equal to the high end is not nothing", kHigh, kMax, 2, 4, false},
        {"greater than the high end less one", kHigh - 1, kHigh, 4, 2, true},
        {"less than the low end plus one", kLow + 1, kLow, 0, 2, true},
        {"different from the low end", kLow, kLow, 3, 4, true},
        {"an unknown code is nothing", 5, kLow, 9, 0, true},
        {"an unknown code is not everything", 5, kLow, 9, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueRangesEqual(c.va, c.vb, c.codeA, c.codeB), c.equal);
        // Value and code change places together, so the same two conditions are asked for in the
        // other order.
        EXPECT_EQ(ValueRangesEqual(c.vb, c.va, c.codeB, c.codeA), c.equal);
    }
    GRange range;
    ValueRangeOf(kMin, 3, range);
    // The minimum lies outside the domain, so excluding it removes nothing and all 4294967294
    // values remain. The count is worked out in 64 bits because it does not fit in 32.
    EXPECT_EQ(range.GetCount(), int64_t(kHigh) - kLow + 1);
    // The range still holds the whole domain from the call before, so its contents have to be
    // replaced, not added to, or 7 would remain in it. What is left is the low end to 6 and 8 to
    // the high end.
    ValueRangeOf(7, 3, range);
    EXPECT_EQ(range.GetIntervalCount(), 2);
    EXPECT_FALSE(range.Contains(7));
    EXPECT_TRUE(range.Contains(kLow));
    EXPECT_TRUE(range.Contains(kHigh));
}

} // namespace
