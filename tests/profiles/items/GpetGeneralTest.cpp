// The general item: its defaults, the record version it writes after the report details in use
// (read back by qpdf), the details it reads by version, its summary, its inventory visitors and
// its comparison through the page category; and a new profile with its two starting items,
// saved, checked by qpdf and opened again.

#include "profiles/items/GpetGeneral.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Goes through the UTF-8 encoding so that texts can be compared with plain string literals and
// read easily in a failure message.
std::string GpetGeneralUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the list's order, so a comparison with an expected vector checks sequence and count as
// well as wording. A list without pieces gives an empty vector, which the "nothing on" summary
// case relies on.
std::vector<std::string> GpetGeneralTexts(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(GpetGeneralUtf8(list.At(i).GetText()));
    return out;
}

// MakeSettingValue fixes the stored type to bool, the type the factory test asks for with
// GetValueAs<bool>.
void GpetGeneralSetBool(GpetProfileItem& item, int32_t key, bool value) {
    item.SetSetting(key, MakeSettingValue<bool>(value));
}

// The item is built directly and not by the manager, so the defaults are set here; tests then
// change single settings on top of the kDefaults values.
std::unique_ptr<GpetGeneral> GpetGeneralNewItem() {
    auto item = std::make_unique<GpetGeneral>();
    item->SetDefaults();
    return item;
}

// Every bool setting with its default, and the page box.
struct Default {
    // The key is also the number of the record tag: setting 2017 is looked for under "/2017" in
    // the saved file.
    int32_t key;
    bool value;
};
// 2017 is off while 2018 and 2019 are on, which is why a new item is written as version 4 yet has
// no 2017 tag. The round-trip test takes only the keys from this table; its expected values come
// from the item it wrote. The page box 6011 is checked apart, because it holds an int32_t and not
// a bool.
const Default kDefaults[] = {
    {2000, true}, {2010, true}, {2001, true},  {2002, true},  {2003, true},
    {2004, true}, {2005, true}, {2008, true},  {2009, true},  {2017, false},
    {2018, true}, {2019, true}, {2012, true},  {2013, false}, {2014, true},
    {2015, true}, {2016, true}, {2006, false}, {2007, false}, {2011, false},
};

class GpetGeneralTest : public ::testing::Test {
protected:
    // Registration has to come before a test asks GpetProfileItemManager for an item by type.
    // GoogleTest runs this before each test of the fixture, so it can be called several times in
    // one process.
    void SetUp() override { RegisterProfileItemClasses(); }

    recordfile::RecordDocument mDoc;
};

// Notes the key asked for and appends nothing to the list, so a test sees which details the item
// asks for, and in what order, without depending on the visitors themselves.
class GpetGeneralCountingMaker : public GpetGeneralVisitorMaker {
public:
    // The vector is borrowed. The maker is handed to GpetGeneral as a whole and not to one item,
    // so the vector must live until that maker is replaced.
    explicit GpetGeneralCountingMaker(std::vector<int32_t>* keys) : mKeys(keys) {}
    void CreateInventoryVisitor(int32_t key, GOVisitorList&) const override {
        mKeys->push_back(key);
    }

private:
    // CreateInventoryVisitor is const, so the record is kept outside the object and reached
    // through this pointer.
    std::vector<int32_t>* mKeys;
};

// The item comes from the manager by its type number, and the test never calls SetDefaults, so
// creation alone must give the defaults.
TEST_F(GpetGeneralTest, FactoryMakesTheItemWithItsDefaults) {
    const std::unique_ptr<GpetProfileItem> made =
        GpetProfileItemManager::Instance().CreateItem(GpetGeneral::kTypeID);
    // The manager returns the base type. The cast shows that the type number leads to GpetGeneral,
    // and it stops the test on a null result before the calls below.
    ASSERT_NE(dynamic_cast<GpetGeneral*>(made.get()), nullptr);
    EXPECT_EQ(made->GetNameID(), 200100);
    EXPECT_EQ(made->GetVersion(), 4);
    EXPECT_EQ(made->GetClassCode(), 0);
    EXPECT_EQ(made->GetClassFlag(), -1);
    EXPECT_TRUE(made->HasFix());
    EXPECT_TRUE(made->IsSingleInstance());
    GString name;
    made->GetName(name);
    EXPECT_EQ(GpetGeneralUtf8(name), "General");
    for (const Default& d : kDefaults) {
        SCOPED_TRACE(d.key);
        const GpetProfileItem::ValueHandle* stored = made->GetSetting(d.key);
        ASSERT_NE(stored, nullptr);
        // A setting stored as another type ends the test here, before the next line would read
        // through a null pointer.
        ASSERT_NE(GetValueAs<bool>(stored->Get()), nullptr);
        EXPECT_EQ(*GetValueAs<bool>(stored->Get()), d.value);
    }
    ASSERT_NE(made->GetSetting(6011), nullptr);
    ASSERT_NE(GetValueAs<int32_t>(made->GetSetting(6011)->Get()), nullptr);
    EXPECT_EQ(ReadLongSetting(*made, 6011), 2);
}

// The expected version is that of the newest detail switched on: 2019 asks for 4, else 2018 for 3,
// else 2017 for 2, else 1. A new item has 2018 and 2019 on, so it is written as 4; inks alone give
// 2.
TEST_F(GpetGeneralTest, WrittenVersionFollowsTheNewestDetailInUse) {
    QZV_NEED_TOOLS("qpdf", "python3");
    struct Case {
        const char* name;
        bool inks, layers, colorType;
        const char* version;
        // The expected text of the tag, or null where the tag must be absent. A versioned detail
        // that is off is left out even when the version would cover it: the new item is version 4
        // and has no 2017.
        const char* inksTag;
        const char* layersTag;
        const char* colorTypeTag;
    };
    const Case cases[] = {
        {"new item", false, true, true, "4", nullptr, "true", "true"},
        {"inks only", true, false, false, "2", "true", nullptr, nullptr},
        {"none", false, false, false, "1", nullptr, nullptr, nullptr},
        {"inks and layers", true, true, false, "3", "true", "true", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        // A document of its own for each case, so tags written by one case cannot be found by the
        // next.
        recordfile::RecordDocument doc;
        auto item = GpetGeneralNewItem();
        GpetGeneralSetBool(*item, 2017, c.inks);
        GpetGeneralSetBool(*item, 2018, c.layers);
        GpetGeneralSetBool(*item, 2019, c.colorType);
        // 3 differs from the default of 2, so a default left in place cannot pass for the value
        // read back.
        item->SetSetting(6011, MakeSettingValue<int32_t>(3));
        item->Write(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path("general.pdf");
        // The save has to come first: the qpdf check reads the file at this path, while the
        // returned dictionary feeds the item's own Read at the end of the case.
        const GADict reopened = doc.SaveAndReopen(path);

        const auto entries = recordfile::QpdfRecordEntries(path);
        // at() on a map throws for a missing key, so an empty result is caught here first.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.at("/100000"), "141");
        EXPECT_EQ(entries.at("/100005"), c.version);
        EXPECT_EQ(entries.at("/6011"), "3");
        const std::pair<const char*, const char*> versioned[] = {
            {"/2017", c.inksTag}, {"/2018", c.layersTag}, {"/2019", c.colorTypeTag}};
        for (const auto& [key, value] : versioned) {
            SCOPED_TRACE(key);
            if (value)
                EXPECT_EQ(entries.count(key) ? entries.at(key) : "(absent)", value);
            else
                EXPECT_EQ(entries.count(key), 0u);
        }
        // Settings without a version rule are written whether on or off, unlike 2017 to 2019.
        // These default to true, the next group to false.
        for (const char* key : {"/2000", "/2010", "/2001", "/2002", "/2003", "/2004", "/2005",
                                "/2008", "/2009", "/2012", "/2014", "/2015", "/2016"})
            EXPECT_EQ(entries.count(key) ? entries.at(key) : "(absent)", "true") << key;
        for (const char* key : {"/2013", "/2006", "/2007", "/2011"})
            EXPECT_EQ(entries.count(key) ? entries.at(key) : "(absent)", "false") << key;

        // Starts from the defaults, so Read has to replace them: in the "none" case 2018 and 2019
        // are true here and must turn false, although their tags are absent from the record.
        GpetGeneral read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        for (const Default& d : kDefaults) {
            SCOPED_TRACE(d.key);
            EXPECT_EQ(ReadBoolSetting(read, d.key), ReadBoolSetting(*item, d.key));
        }
        EXPECT_EQ(ReadLongSetting(read, 6011), 3);
    }
}

// The three detail tags are true in every case, so only the version decides which are taken: 2017
// from version 2, 2018 from 3, 2019 from 4. A record without a version gives the same result as
// version 1.
TEST_F(GpetGeneralTest, DetailsAreReadOnlyFromVersionsThatHoldThem) {
    struct Case {
        int32_t version; // 0: no version tag
        bool inks, layers, colorType;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, true, false, false},
        {3, true, true, false},   {4, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, 141);
        if (c.version)
            record.WriteLong(GOTaggedRecord::kTagVersions, c.version);
        for (int32_t key : {2017, 2018, 2019})
            record.WriteBool(key, true);
        // With the defaults set, 2018 and 2019 begin as true. For version 1 Read must therefore
        // switch them off, not merely leave them alone.
        auto item = GpetGeneralNewItem();
        item->Read(record);
        EXPECT_EQ(ReadBoolSetting(*item, 2017), c.inks);
        EXPECT_EQ(ReadBoolSetting(*item, 2018), c.layers);
        EXPECT_EQ(ReadBoolSetting(*item, 2019), c.colorType);
        // Missing tags read as false and 0, not as the defaults.
        EXPECT_FALSE(ReadBoolSetting(*item, 2000));
        EXPECT_FALSE(ReadBoolSetting(*item, 2012));
        EXPECT_EQ(ReadLongSetting(*item, 6011), 0);
    }
}

// A heading appears only when something beneath it is on. The last case yields no text at all,
// though 2012, 2014, 2015 and 2016 keep their true defaults, so those settings add nothing to the
// summary.
TEST_F(GpetGeneralTest, SummaryTexts) {
    using Texts_ = std::vector<std::string>;
    struct Case {
        const char* name;
        // Applied on top of the defaults, so a case names only what it changes; the second keeps
        // "Allow sign-off" by not naming 2010.
        std::vector<std::pair<int32_t, bool>> changes;
        Texts_ expected;
    };
    const Case cases[] = {
        {"new item",
         {},
         {"Problem Handling", "Allow fixes", "Allow sign-off", "Log fixes", "Preflight Report",
          "Together with the preflight result, include details of:", "Fonts", "Images", "Color",
          "OPI", "Page boxes", "Output Intent", "Layers", "Page Color Type"}},
        {"only sign-off and inks",
         {{2000, false},
          {2001, false},
          {2002, false},
          {2003, false},
          {2004, false},
          {2005, false},
          {2008, false},
          {2009, false},
          {2017, true},
          {2018, false},
          {2019, false}},
         {"Problem Handling", "Allow sign-off", "Preflight Report",
          "Together with the preflight result, include details of:", "Inks"}},
        {"nothing on",
         {{2000, false},
          {2010, false},
          {2001, false},
          {2002, false},
          {2003, false},
          {2004, false},
          {2005, false},
          {2008, false},
          {2009, false},
          {2018, false},
          {2019, false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = GpetGeneralNewItem();
        for (const auto& [key, value] : c.changes)
            GpetGeneralSetBool(*item, key, value);
        GpetItemSummary summary;
        item->AppendSummary(summary);
        EXPECT_EQ(GpetGeneralTexts(summary.mCheckPieces), c.expected);
        // Even "Allow fixes" is reported as a check piece; the item adds nothing to the fix side.
        EXPECT_EQ(summary.mFixPieces.GetCount(), 0);
    }
}

TEST_F(GpetGeneralTest, InventoryVisitorsOfTheDetailsInUse) {
    const GmProfile profile(mDoc.Record().GetDoc());
    auto item = GpetGeneralNewItem();
    item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(1));
    std::vector<int32_t> keys;
    // The installed maker holds a pointer to the local vector, so it must be taken out again
    // before this test returns.
    GpetGeneral::SetVisitorMaker(std::make_unique<GpetGeneralCountingMaker>(&keys));
    GOVisitorList list(true);
    item->CreateCheckVisitors(profile, list);
    // Colour (2004) is asked for before images (2003), so the order is the item's own and not that
    // of the keys. 2017 is missing because inks are off by default.
    EXPECT_EQ(keys, (std::vector<int32_t>{2002, 2004, 2003, 2005, 2008, 2009, 2018, 2019}));

    keys.clear();
    for (int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
        GpetGeneralSetBool(*item, key, false);
    item->CreateCheckVisitors(profile, list);
    EXPECT_TRUE(keys.empty());
    // Ends the maker's use of keys. The checks before this point are EXPECT and not ASSERT, so a
    // failed one does not skip the reset.
    GpetGeneral::SetVisitorMaker(nullptr);
    // Without the maker there is nothing to ask for no details, and a refusal for some.
    item->CreateCheckVisitors(profile, list);
    GpetGeneralSetBool(*item, 2017, true);
    EXPECT_ANY_THROW(item->CreateCheckVisitors(profile, list));
}

// The page box counts only for a profile whose category 102 is on and holds an entry. When both
// profiles count, the boxes must match. When only the own one does, the item covers the other but
// is not equivalent; when only the other does, it is neither. With the category off on both sides,
// boxes 0 and 3 compare as equal.
TEST_F(GpetGeneralTest, ComparisonLooksAtThePageBoxWhenPagesAreChecked) {
    struct Case {
        const char* name;
        bool ownOn, ownItems, otherOn, otherItems;
        int32_t ownBox, otherBox;
        bool equivalent, covers;
    };
    const Case cases[] = {
        {"page category off in both", false, true, false, true, 0, 3, true, true},
        {"on in both, same box", true, true, true, true, 2, 2, true, true},
        {"on in both, other box", true, true, true, true, 2, 4, false, false},
        {"on in one with page items", true, true, false, false, 2, 4, false, true},
        {"on in one without page items", true, false, false, false, 2, 4, true, true},
        {"on in the other with page items", false, false, true, true, 2, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADoc doc = mDoc.Record().GetDoc();
        GmProfile own(doc);
        GmProfile other(doc);
        // Both sides get the same version, so a difference can come only from the category and the
        // box.
        own.SetVersion(3, 0);
        other.SetVersion(3, 0);
        const auto prepare = [&](GmProfile& profile, bool on, bool items) {
            // An empty dictionary will do as the entry, since the cases turn on whether the
            // category holds something, not on what it holds.
            profile.SetCategoryOn(102, on);
            if (items)
                GAArray(profile.GetCategoryItems(102, true))
                    .Append(GADict(doc, GAObjectImp::kCreateDirect));
        };
        prepare(own, c.ownOn, c.ownItems);
        prepare(other, c.otherOn, c.otherItems);
        auto a = GpetGeneralNewItem();
        auto b = GpetGeneralNewItem();
        a->SetSetting(6011, MakeSettingValue<int32_t>(c.ownBox));
        b->SetSetting(6011, MakeSettingValue<int32_t>(c.otherBox));
        EXPECT_EQ(a->IsEquivalentTo(*b, own, other), c.equivalent);
        EXPECT_EQ(a->Covers(*b, own, other), c.covers);
    }
}

// A new profile starts with the colour-management and the general item, each alone and on in
// its category; it saves to a file that qpdf checks and reopens with the same items.
TEST_F(GpetGeneralTest, NewProfileHoldsItsTwoItemsAcrossASave) {
    QZV_NEED_TOOLS("qpdf");
    profilefixture::ProfileFolder folder;
    GpetDBClient client;
    GAutoPtr<GfmAcquiredFile> out;
    client.AcquireNew(out, FindFileType(2));
    // A plain view of the object that out holds, so it is used only while out is in scope.
    auto* copy = dynamic_cast<GmAcquiredProfile*>(out.Get());
    ASSERT_NE(copy, nullptr);
    struct Case {
        int32_t category;
        int32_t type;
    };
    const Case cases[] = {{114, GpetColorManagement::kTypeID}, {115, GpetGeneral::kTypeID}};
    // Run on the new copy and again on the reopened file, so both must meet the same conditions.
    const auto expectItems = [&](const GmProfile& profile) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.category);
            EXPECT_TRUE(profile.IsCategoryOn(c.category));
            GpetItemList items;
            ReadItemsOfType(items, c.category, c.type, profile);
            // A failed ASSERT leaves only this lambda; the test still goes on to save the profile.
            ASSERT_EQ(items.size(), 1u);
            // Counts entries of whatever type, while ReadItemsOfType is asked for one type, so a
            // stray item would show up here. The const_cast lets a const profile call
            // GetCategoryItems.
            const GAArray all(const_cast<GmProfile&>(profile).GetCategoryItems(c.category, false));
            EXPECT_EQ(all.GetCount(), 1);
            // Read back, the item equals a new one.
            const std::unique_ptr<GpetProfileItem> fresh =
                GpetProfileItemManager::Instance().CreateItem(c.type);
            GpetItemSummary read;
            GpetItemSummary made;
            items.front()->AppendSummary(read);
            fresh->AppendSummary(made);
            // The items are compared by their summary texts and number of settings; a setting that
            // has no text is not compared by value.
            EXPECT_EQ(GpetGeneralTexts(read.mCheckPieces), GpetGeneralTexts(made.mCheckPieces));
            EXPECT_EQ(items.front()->GetSettingCount(), fresh->GetSettingCount());
        }
    };
    expectItems(*copy->GetProfile());
    // Gives the new profile its place on disk before Commit writes it.
    copy->SetSourcePath(folder.PathOf("new.vpp"));
    ASSERT_TRUE(copy->Commit());

    const std::string file = folder.Native("new.vpp");
    // Starts at -1, so a command whose status is never filled in cannot pass as a success.
    int status = -1;
    const std::string check =
        profilefixture::Shell("qpdf --check " + profilefixture::Quote(file), &status);
    EXPECT_EQ(status, 0) << check;

    GAutoPtr<GfmFile> opened;
    ASSERT_TRUE(client.OpenFile(folder.PathOf("new.vpp"), FindFileType(2), opened));
    // The saved file comes back as a GmProfileFile, not as the GmAcquiredProfile that was
    // committed, so this cast differs from the earlier one.
    auto* reopened = dynamic_cast<GmProfileFile*>(opened.Get());
    ASSERT_NE(reopened, nullptr);
    expectItems(*reopened->GetProfile());
}

} // namespace
