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
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using profilefixture::ProfileFolder;

// Every action that MakeActionList writes carries this id, so the actions of the tests differ only
// in their variable bindings.
constexpr int32_t kGpetProfileCompatibilitySelectAll = 1215;
// The one setting of the test items, to which bindings may refer.
constexpr int32_t kGpetProfileCompatibilityLevelKey = 30001;

// An item of the tests' own under a type id of the factory's table, stored in version 1.
template <int32_t Type>
class TypedItem : public GpetProfileItem {
public:
    TypedItem() : GpetProfileItem(Type, 15002, 0, false, true) {}
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    // The setting has to exist for the bindings of AddItem, which name it as "30001".
    void SetDefaults() override {
        SetSetting(kGpetProfileCompatibilityLevelKey, MakeSettingValue<int32_t>(1));
    }
    // Writes a fixed 1 and not the current value, and ReadSettings takes nothing back. The tests
    // look at bindings, versions and categories, not at the value itself.
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kGpetProfileCompatibilityLevelKey, 1);
    }
    void ReadSettings(const GOTaggedRecord&) override {}
    void AppendSummary(GpetItemSummary&) const override {}

    // A plain static function, so that its address can be filed as a creator. Each type id gets
    // its own instantiation, such as TypedItem<50>::Make.
    static std::unique_ptr<GpetProfileItem> Make() { return std::make_unique<TypedItem>(); }
};

// A fix of kind 0 that keeps only the base's settings.
class GpetProfileCompatibilityTestFix : public GpetPDFStandardsFixesItem {
public:
    GpetProfileCompatibilityTestFix(int32_t versionCode, bool pdfx)
        : GpetPDFStandardsFixesItem(0, 15002, 0, true, versionCode, pdfx) {}
    // Copies through the implicit copy constructor, so the base's state goes along and a copyable
    // member added here would be cloned without further code.
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override {
        return std::make_unique<GpetProfileCompatibilityTestFix>(*this);
    }
    void AppendSummary(GpetItemSummary&) const override {}

    static std::unique_ptr<GpetPDFStandardsFixesItem> Make(int32_t versionCode, bool pdfx) {
        return std::make_unique<GpetProfileCompatibilityTestFix>(versionCode, pdfx);
    }
};

// A PDF/X item (type 47) of the tests' own, starting without fixes.
class TestPDFXItem : public GpetPDFStandardsProblemItem {
public:
    TestPDFXItem() : GpetPDFStandardsProblemItem(47, 15002, 0, 0, true, true) {}
    // The base's defaults come first and the tests' own setting is added on top, so this item can
    // be bound through "30001" like the plain ones.
    void SetDefaults() override {
        GpetPDFStandardsProblemItem::SetDefaults();
        SetSetting(kGpetProfileCompatibilityLevelKey, MakeSettingValue<int32_t>(1));
    }
    int32_t GetStandardVersion() const override { return 5; }
    // Adds nothing, so that the fixes found in a record are those a test put there; a default fix
    // with bindings would add names to the expected lists.
    void AddDefaultFixes() override {}
    int32_t ImportLegacySettings(GmProfile&) override { return 0; }
    int32_t GetClassCode() const override { return -1; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void WriteSettings(const GOTaggedRecord&) const override {}
    void ReadSettings(const GOTaggedRecord&) override {}
    void AppendSummary(GpetItemSummary&) const override {}

    static std::unique_ptr<GpetProfileItem> Make() { return std::make_unique<TestPDFXItem>(); }
};

// The test classes are filed with the factory for the life of one test.
class TestCreators {
public:
    // Files one creator per type; the category beside each is where the tests expect items of that
    // type. The fix creator is filed apart because fixes are numbered by kind and not by item
    // type.
    TestCreators() {
        Register(34, &TypedItem<34>::Make);   // category 102
        Register(50, &TypedItem<50>::Make);   // category 103
        Register(140, &TypedItem<140>::Make); // category 114
        Register(141, &TypedItem<141>::Make); // category 115
        Register(47, &TestPDFXItem::Make);    // category 100
        EXPECT_TRUE(
            GpetProfileItemManager::RegisterFixCreator(0, &GpetProfileCompatibilityTestFix::Make));
    }
    // Filing a null creator takes a type out again. Fix kind 0 is not in mTypes and needs its own
    // call.
    ~TestCreators() {
        for (int32_t type : mTypes)
            GpetProfileItemManager::RegisterCreator(type, nullptr);
        GpetProfileItemManager::RegisterFixCreator(0, nullptr);
    }

private:
    // The type is remembered even if filing it fails, because EXPECT_TRUE reports the failure and
    // goes on.
    void Register(int32_t type, GpetProfileItemManager::ItemCreator creator) {
        EXPECT_TRUE(GpetProfileItemManager::RegisterCreator(type, creator));
        mTypes.push_back(type);
    }
    // What the destructor has to withdraw; a creator filed without going through Register would
    // outlive the test.
    std::vector<int32_t> mTypes;
};

std::string GpetProfileCompatibilityText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the order and the duplicates of the table. The tests depend on both, for example where
// "Gate" is expected three times.
std::vector<std::string> GpetProfileCompatibilityTexts(const GTable<GString>& table) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(GpetProfileCompatibilityText(table[i]));
    return out;
}

// A stored binding dictionary of the document that binds each key to its variable.
GAObject Bindings(const GADoc& doc, const std::vector<std::pair<const char*, const char*>>& pairs) {
    GOVariableBindings bindings;
    for (const auto& [key, variable] : pairs) {
        const GString name(variable);
        bindings.Rebind(GName(key), &name);
    }
    // The dictionary is made for the given document, so callers pass the document of the object
    // that will hold it: the list's own for actions, the profile's for entries.
    return bindings.Write(doc);
}

class GpetProfileCompatibilityTest : public ::testing::Test {
protected:
    const GADoc& Doc() const { return mDocument.GetPDFDoc(); }

    // Each call makes a new profile in the fixture's one document and sets its version explicitly,
    // since most rules tested here turn on the version.
    std::unique_ptr<GmProfile> MakeProfile(int32_t major, int32_t minor = 0) const {
        auto profile = std::make_unique<GmProfile>(Doc());
        EXPECT_TRUE(profile->IsValid());
        profile->SetVersion(major, minor);
        return profile;
    }
    // Gives direct access to the dictionary that holds the categories, so a test can put in keys
    // the profile's own methods would not write.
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
        // The file goes into the test's folder under the list's name, so lists made in one test
        // need different names.
        const std::string file = name + ".oal";
        GmActionListFile listFile(mFolder.PathOf(file), true);
        GmActionList& list = *listFile.GetActionList();
        list.SetName(GString(name.c_str()));
        for (const auto& variables : actions) {
            list.AppendItem();
            GOTaggedRecord record(false, false);
            // The record is fetched for the last item, the one AppendItem has just added, so the
            // writes below reach that action.
            list.GetItemRecord(list.ItemCount() - 1, record);
            record.WriteLong(GOTaggedRecord::kTagID, kGpetProfileCompatibilitySelectAll);
            std::vector<std::pair<const char*, const char*>> pairs;
            // The first variable is bound to key "1" and any later one to "2": {"X", "Y"} would
            // give 1 to X and 2 to Y. Give an action at most two variables, because a third would
            // take key "2" again.
            int32_t key = 1;
            for (const char* variable : variables)
                pairs.emplace_back(key++ == 1 ? "1" : "2", variable);
            // An action without variables gets no binding entry at all, which differs from having
            // an empty one.
            if (!pairs.empty())
                record.Set(GOTaggedRecord::kTagVariableBindings,
                           Bindings(list.GetDict().GetDoc(), pairs));
        }
        // Saving has to come before the path is returned, because callers hand that path to
        // AppendEmbeddedList.
        EXPECT_TRUE(listFile.Save());
        return mFolder.PathOf(file);
    }
    // Binds "Enabled" of the list entry to the variable.
    static void SetListEnablingVariable(GmProfile& profile, int32_t list, int32_t index,
                                        const char* variable) {
        GAStream stream;
        // ASSERT_TRUE needs a function returning void and leaves only this helper, not the calling
        // test. A wrong index is reported here, and the test then goes on without the variable.
        ASSERT_TRUE(profile.GetEmbeddedListEntry(list, index, stream));
        stream.GetDict().Put(GName("Variables"),
                             Bindings(profile.GetDict().GetDoc(), {{"Enabled", variable}}));
    }
    // Writes to an entry of the category, so the tests call AddRestriction for the same category
    // and id first.
    static void SetEntryEnablingVariable(GmProfile& profile, int32_t category, int32_t id,
                                         const char* variable) {
        profile.SetRestrictionValue(category, id, GName("Variables"),
                                    Bindings(profile.GetDict().GetDoc(), {{"Enabled", variable}}));
    }

    // Appends the record of a new item of the type to the category's items and answers the
    // record; the item is bound to the variable when one is given and restricted by the id.
    static GOTaggedRecord AddItem(GmProfile& profile, int32_t category, int32_t type,
                                  const char* variable = nullptr, int32_t restriction = -1) {
        // The item comes from the factory, so its type must be one of those filed by TestCreators,
        // or one the factory knows by itself.
        const std::unique_ptr<GpetProfileItem> item =
            GpetProfileItemManager::Instance().CreateItem(type);
        // The function returns a value, so it cannot use ASSERT. It reports the missing creator
        // and hands back a record whose dictionary is in no category.
        EXPECT_NE(item, nullptr) << type;
        const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
        const GOTaggedRecord record(dict, false, false);
        if (!item)
            return record;
        item->SetRestrictionID(restriction);
        if (variable) {
            const GString name(variable);
            // "30001" is the level key written as text. It must be a setting the item has: binding
            // one that it lacks makes the profile unreadable, as the test with "99999" shows.
            item->GetVariableBindings().Rebind(GName("30001"), &name);
        }
        // The item is written into the dictionary before that is appended. Later changes must go
        // through the returned record, which is read back from the array.
        item->Write(record);
        const GAArray items(profile.GetCategoryItems(category, true));
        items.Append(dict);
        // The array may hand out another handle than the one appended.
        return GOTaggedRecord(GADict(items.Get(items.GetCount() - 1)), false, false);
    }

    // Declared first, so the creators are filed before the other members exist and withdrawn after
    // those are destroyed. Moving it down would change that order.
    TestCreators mCreators;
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
    // The keys in "Data" decide only for version 3 profiles: key 117 makes 3.0 unreadable but
    // leaves 4.0 readable. Any minor version of 3 passes, while 4.1 is refused although 4.0 is
    // read.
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
        // Creates a known category first, so that "Data" exists when the extra key is put into it
        // and holds an accepted key beside the doubtful one.
        profile->GetCategoryDict(101, true);
        if (c.extraKey)
            Data(*profile).Put(GName(c.extraKey),
                               GAString(Doc(), GString("1"), GAObjectImp::kCreateDirect));
        // The second argument chooses between all categories and those switched on. Version and
        // key rules do not depend on it, so both calls must agree. The third argument leaves
        // general restrictions out.
        EXPECT_EQ(IsReadable(*profile, true, false), c.expected);
        EXPECT_EQ(IsReadable(*profile, false, false), c.expected);
    }
}

TEST_F(GpetProfileCompatibilityTest, ReadableOnlyWithKnownItemsInTheirCategories) {
    // The output-intent item's class is taken away here: a listed type whose class is missing.
    RegisteredCreator withoutClass(7, nullptr);
    enum Layout {
        kFitting,
        kWrongCategory,
        kNewerVersion,
        kUnknownType,
        kUnreadableBinding,
        kNotADictionary,
        kFixesNotAnArray,
        kNewerFix,
        kReadableFix
    };
    struct Case {
        const char* name;
        Layout layout;
        bool categoryOn;
        bool readableAll; // all categories examined
        bool readableOn;  // only the categories switched on
    };
    // Switching a category off hides its faults only from the second kind of question. The
    // misplaced page item gives false and false while category 101 is on, but false and true once
    // it is off. An array element that is no dictionary does not count against the profile.
    const Case cases[] = {
        {"an item in its category", kFitting, true, true, true},
        {"a page item among the document items", kWrongCategory, true, false, false},
        {"the same in a category switched off", kWrongCategory, false, false, true},
        {"a record newer than its class", kNewerVersion, true, false, false},
        {"a type without a class here", kUnknownType, true, false, false},
        {"a binding of a setting the item lacks", kUnreadableBinding, true, false, false},
        {"an element that is no dictionary", kNotADictionary, true, true, true},
        {"PDF/X fixes that are no array", kFixesNotAnArray, true, false, false},
        {"a PDF/X fix newer than its class", kNewerFix, true, false, false},
        {"a PDF/X fix that reads", kReadableFix, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profile = MakeProfile(3);
        // Most cases use 103; the others change this, so that the switch set after the layout
        // applies to the category that was filled.
        int32_t category = 103;
        switch (c.layout) {
        case kFitting:
        case kNotADictionary:
            // Both layouts start from one fitting item, so the string appended for kNotADictionary
            // is the only difference between them.
            AddItem(*profile, 103, 50);
            if (c.layout == kNotADictionary)
                GAArray(profile->GetCategoryItems(103, false))
                    .Append(GAString(Doc(), GString("7"), GAObjectImp::kCreateDirect));
            break;
        case kWrongCategory:
            category = 101;
            // Type 34 belongs to category 102; here it is filed under 101.
            AddItem(*profile, 101, 34);
            break;
        case kNewerVersion:
            // The test item is stored in version 1, so 2 is the lowest number that is newer than
            // its class.
            AddItem(*profile, 103, 50).WriteLong(GOTaggedRecord::kTagVersions, 2);
            break;
        case kUnknownType:
            category = 100;
            // An item of type 7 cannot be created while its class is taken away, so a type 6 item
            // is written and its id changed in the record afterwards.
            AddItem(*profile, 100, 6).WriteLong(GOTaggedRecord::kTagID, 7);
            break;
        case kUnreadableBinding: {
            const GOTaggedRecord record = AddItem(*profile, 103, 50);
            GOVariableBindings bindings;
            const GString name("Ink");
            // No test item has a setting 99999, so this binding refers to nothing the item could
            // supply.
            bindings.Rebind(GName("99999"), &name);
            // The bindings are put straight into the record, because this state is to be met in
            // stored data and not produced by the item.
            record.Set(GOTaggedRecord::kTagVariableBindings, bindings.Write(Doc()));
            break;
        }
        case kFixesNotAnArray:
        case kNewerFix:
        case kReadableFix: {
            category = 100;
            const GOTaggedRecord record = AddItem(*profile, 100, 47);
            GAArray fixes(Doc(), GAObjectImp::kCreateDirect);
            const GADict fix(Doc(), GAObjectImp::kCreateDirect);
            // The fix is written by its own class first, so kNewerFix differs from the readable
            // case by nothing but the version number.
            GpetProfileCompatibilityTestFix(5, true).Write(GOTaggedRecord(fix, false, false));
            if (c.layout == kNewerFix)
                GOTaggedRecord(fix, false, false).WriteLong(GOTaggedRecord::kTagVersions, 3);
            // The version is changed before this point because, as in AddItem, the array may hand
            // out another handle than the one appended.
            fixes.Append(fix);
            // Whatever the item itself wrote about its fixes is replaced: by a string for the case
            // that is no array, by the prepared array for the other two.
            if (c.layout == kFixesNotAnArray)
                record.SetByName(GName("Fixes"),
                                 GAString(Doc(), GString("0"), GAObjectImp::kCreateDirect));
            else
                record.SetByName(GName("Fixes"), fixes);
            break;
        }
        }
        profile->SetCategoryOn(category, c.categoryOn);
        EXPECT_EQ(IsReadable(*profile, true, false), c.readableAll);
        EXPECT_EQ(IsReadable(*profile, false, false), c.readableOn);
    }
}

TEST_F(GpetProfileCompatibilityTest, VariablesOfItemsInVersionThree) {
    const auto profile = MakeProfile(3);
    // The first of two items of one type is bound and the second is not, so the expected list
    // shows that an unbound item adds nothing.
    AddItem(*profile, 103, 50, "Ink");
    AddItem(*profile, 103, 50);
    AddItem(*profile, 102, 34, "Hidden");
    // The PDF/X item's fixes bring their own bindings.
    const GOTaggedRecord record = AddItem(*profile, 100, 47, "Standard");
    {
        // The stored item is read back, given one bound fix and written to the same record. The
        // record then carries the item's own binding and that of its fix, as a saved profile
        // would.
        const std::unique_ptr<GpetProfileItem> read =
            GpetProfileItemManager::Instance().ItemFromRecord(record);
        ASSERT_NE(read, nullptr);
        // The cast to a reference throws if the factory answers another class, so the test cannot
        // go on with the wrong item.
        auto& pdfx = dynamic_cast<GpetPDFStandardsProblemItem&>(*read);
        GpetFixList fixes;
        fixes.push_back(GpetProfileCompatibilityTestFix::Make(5, true));
        const GString name("Fixing");
        fixes.back()->GetVariableBindings().Rebind(GName("100004"), &name);
        pdfx.SetFixes(std::move(fixes));
        pdfx.Write(record);
    }
    profile->SetCategoryOn(100, true);
    profile->SetCategoryOn(103, true);
    // "Hidden" is bound like the others and drops out only because its category is off.
    profile->SetCategoryOn(102, false);
    GTable<GString> names;
    CollectUsedVariables(*profile, names);
    // The names come by category and not in the order of adding: 100 precedes 103 although its
    // item was added last. Within the PDF/X item its own binding comes before that of the fix.
    EXPECT_EQ(GpetProfileCompatibilityTexts(names),
              (std::vector<std::string>{"Standard", "Fixing", "Ink"}));
}

// Version 4: a disabled entry counts only through its enabling variable, which is reported once
// per item under it.
TEST_F(GpetProfileCompatibilityTest, VariablesOfItemsFollowTheirEntriesInVersionFour) {
    const auto profile = MakeProfile(4);
    AddItem(*profile, 103, 50, "A", 5);
    AddItem(*profile, 103, 50, "B", 5);
    AddItem(*profile, 103, 50, "C", 6);
    // No entry 9 is added to category 103. An item whose id has no entry still counts, so "D" is
    // expected.
    AddItem(*profile, 103, 50, "D", 9);
    AddItem(*profile, 103, 50, nullptr, 5);
    // Entries 5 and 6 are both disabled, but only 5 gets an enabling variable. That is why "A" and
    // "B" are expected and "C" is not.
    profile->AddRestriction(103, 5);
    profile->AddRestriction(103, 6);
    profile->SetRestrictionEnabled(103, 5, false);
    profile->SetRestrictionEnabled(103, 6, false);
    SetEntryEnablingVariable(*profile, 103, 5, "Gate");
    // An entry without items under it reports nothing.
    profile->AddRestriction(102, 7);
    profile->SetRestrictionEnabled(102, 7, false);
    SetEntryEnablingVariable(*profile, 102, 7, "Unused");

    GTable<GString> names;
    CollectUsedVariables(*profile, names);
    // The items are followed in order: "A" and "B" each bring "Gate" after them, "C" is dropped,
    // "D" stands alone, and the unbound item under entry 5 still brings the last "Gate". The
    // repeats are part of the result, so removing duplicates would break this.
    EXPECT_EQ(GpetProfileCompatibilityTexts(names),
              (std::vector<std::string>{"A", "Gate", "B", "Gate", "D", "Gate"}));
}

TEST_F(GpetProfileCompatibilityTest, NewProfileGetsTheColorManagementAndGeneralItems) {
    const auto profile = MakeProfile(3);
    InitNewProfile(*profile);
    struct Case {
        int32_t category;
        int32_t type;
    };
    const Case cases[] = {{114, 140}, {115, 141}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_TRUE(profile->IsCategoryOn(c.category));
        // The array is asked for with false, unlike in AddItem, so that the test looks for what
        // InitNewProfile made and does not create it.
        const GAArray items(profile->GetCategoryItems(c.category, false));
        ASSERT_EQ(items.GetCount(), 1);
        // Starts at 0, which is none of the expected types, so a failed read cannot pass the
        // comparison.
        int32_t type = 0;
        EXPECT_TRUE(GOTaggedRecord(GADict(items.Get(0)), false, false)
                        .ReadLong(GOTaggedRecord::kTagID, type));
        EXPECT_EQ(type, c.type);
    }
    // What it made is what this system reads.
    EXPECT_TRUE(IsReadable(*profile, true, true));
}

TEST_F(GpetProfileCompatibilityTest, GeneralRestrictions) {
    struct Case {
        const char* name;
        std::vector<int32_t> entries;
        bool restricted;
    };
    // -1 is the id of the unrestricted entry. It neither restricts by itself nor lifts another
    // entry: {-1, 3} counts as restricted just as {3} does.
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
    // In version 3 the entry is added and given a variable, yet both questions answer as if it
    // were not there.
    const auto three = MakeProfile(3);
    three->AddRestriction(101, 5);
    EXPECT_FALSE(HasRestrictionEntry(*three, 101, 5));
    SetEntryEnablingVariable(*three, 101, 5, "Three");
    // The start text shows that the call empties the result instead of leaving it alone. The later
    // calls reuse the same string for this reason: after "Proofing" it must become empty again.
    GString variable("stale");
    GetEntryEnablingVariable(*three, 101, 5, variable);
    EXPECT_TRUE(variable.IsEmpty());

    const auto four = MakeProfile(4);
    four->AddRestriction(101, 5);
    four->AddRestriction(101, 6);
    SetEntryEnablingVariable(*four, 101, 5, "Proofing");
    EXPECT_TRUE(HasRestrictionEntry(*four, 101, 5));
    EXPECT_FALSE(HasRestrictionEntry(*four, 101, 7));
    // Entry 5 exists in category 101 only, so the category is part of the lookup and not just the
    // id.
    EXPECT_FALSE(HasRestrictionEntry(*four, 102, 5));
    GetEntryEnablingVariable(*four, 101, 5, variable);
    EXPECT_EQ(GpetProfileCompatibilityText(variable), "Proofing");
    // Entry 6 exists without a variable and entry 7 does not exist; both answer an empty string,
    // so a caller that must tell them apart has to ask HasRestrictionEntry.
    GetEntryEnablingVariable(*four, 101, 6, variable);
    EXPECT_TRUE(variable.IsEmpty());
    GetEntryEnablingVariable(*four, 101, 7, variable);
    EXPECT_TRUE(variable.IsEmpty());
}

TEST_F(GpetProfileCompatibilityTest, DefaultRestrictionEntriesFillCategoriesWithout) {
    const auto profile = MakeProfile(4);
    // Category 101 has a restriction but no unrestricted entry. It must stay like that, because an
    // added -1 would change what the category says.
    profile->AddRestriction(101, 7);
    profile->AddRestriction(113, 8);
    profile->AddRestriction(113, -1);
    AddDefaultRestrictionEntries(*profile);
    // Categories 100 to 113 end with at least one entry, and 114 to 116 stay without. For example,
    // 112 gets {-1}, while 113 keeps {8, -1} in its order with no second -1.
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
        bool upgraded;
    };
    // The two answers differ for version 2 alone: it is not current but can be upgraded. Versions
    // 3 and 4 report success without any work, and 1 and 5 are refused.
    const Case cases[] = {
        {1, false, false}, {2, false, true}, {3, true, true}, {4, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        const auto profile = MakeProfile(c.major);
        // Every version gets the legacy switch, so the checks below can tell a profile that was
        // converted from one left alone.
        profile->SetSetting(1027, GString("1"));
        // Cleared after the setup, so that a modified mark found later comes from the upgrade and
        // not from the lines above.
        profile->ClearModified();
        // Asked before the upgrade, because version 2 becomes version 3 in the next call and would
        // then count as current.
        EXPECT_EQ(IsCurrentFormat(*profile), c.current);
        EXPECT_EQ(UpgradeToCurrentFormat(*profile), c.upgraded);
        if (c.major == 2) {
            // Version 2 is converted: its switch 1027 became category 100.
            EXPECT_EQ(profile->GetMajorVersion(), 3);
            EXPECT_FALSE(profile->HasSetting(1027));
            EXPECT_TRUE(profile->IsCategoryOn(100));
            EXPECT_TRUE(profile->IsModified());
            // The checks after this hold for profiles that were not converted, so version 2 must
            // not reach them.
            continue;
        }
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
    // The codes do not follow the order of the choices: 2, 3 and 4 give 4, 5 and 3. Choice 5 has
    // the preset 9, which shows that an unknown choice keeps the caller's value and does not fall
    // back to 1.
    const Case cases[] = {
        {0, 1, 1},
        {1, 1, 2},
        {2, 1, 4},
        {3, 1, 5},
        {4, 1, 3},
        // Unknown choices keep what the caller preset.
        {7, 1, 1},
        {5, 9, 9},
        {-1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // The argument is both input and output, so each case starts from its own preset.
        int32_t code = c.preset;
        ItemComparatorToCode(c.choice, code);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(GpetProfileCompatibilityTest, VariablesOfEmbeddedListsInVersionThree) {
    const auto profile = MakeProfile(3);
    // The action without variables stands between two bound ones, so "A2" is found only if the
    // reading goes on past it.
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
    // The lists are followed by number, 0 to 2, and a list's own variables come before its
    // enabling variable, hence "B" and then "E".
    CollectUsedVariables(*profile, names);
    EXPECT_EQ(GpetProfileCompatibilityTexts(names),
              (std::vector<std::string>{"A", "A2", "B", "E", "R"}));
    EXPECT_TRUE(UsesVariables(*profile));

    // With the lists' category off only the restricting lists count.
    profile->SetCategoryOn(113, false);
    // Emptied so that the next comparison sees only the names of the second run.
    names.RemoveAll();
    CollectUsedVariables(*profile, names);
    // Category 113 governs lists 0 and 1. "A", "A2", "B" and "E" go with it, while "R" from list 2
    // stays.
    EXPECT_EQ(GpetProfileCompatibilityTexts(names), (std::vector<std::string>{"R"}));
}

TEST_F(GpetProfileCompatibilityTest, VariablesOfEmbeddedListsFollowTheirEntriesInVersionFour) {
    const auto profile = MakeProfile(4);
    // The second argument ties a list to an entry of category 113, added below. The list "free"
    // has -1, for which this test adds no entry.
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
    // Entry 5 is disabled but has a variable, so its list gives "A" and then "G". Entry 6 is
    // disabled without one and "O" drops out. Entry 7 is enabled and gives "N", and "free" counts
    // although it has no entry.
    EXPECT_EQ(GpetProfileCompatibilityTexts(names), (std::vector<std::string>{"A", "G", "N", "F"}));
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
