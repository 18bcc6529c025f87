// The item factory: the type table and its categories, catalogue orders and labels, making items
// of registered classes only, rebuilding items from records, and the profile-wide fix switch of
// the General item.

#include "profiles/items/GpetProfileItemManager.h"
#include "core/containers/GSet.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetRestriction.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands in for a check class of type 7 ("Output Intent"), whose class is not built
// here: a bool and a long setting, defaults with the warning severity.
class RGBStandIn : public GpetProfileItem {
public:
    enum : int32_t { kOnKey = 11015, kLimitKey = 11016 };
    RGBStandIn() : GpetProfileItem(7, 204640, 203881, true, true) {}
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        SetSetting(kOnKey, MakeSettingValue<bool>(true));
        SetSetting(kLimitKey, MakeSettingValue<int32_t>(3));
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kLimitKey, Limit());
    }
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t limit = 0;
        if (record.ReadLong(kLimitKey, limit))
            SetSetting(kLimitKey, MakeSettingValue<int32_t>(limit));
    }
    void AppendSummary(GpetItemSummary&) const override {}
    int32_t Limit() const { return *GetValueAs<int32_t>(GetSetting(kLimitKey)->Get()); }
};

// Stands in for the General item (type 141): its "Allow fixes" setting defaults to on.
class GeneralStandIn : public GpetProfileItem {
public:
    GeneralStandIn() : GpetProfileItem(141, 200100, 0, true, true) {}
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        SetSetting(GpetProfileItemManager::kAllowFixesKey, MakeSettingValue<bool>(true));
    }
    void WriteSettings(const GOTaggedRecord&) const override {}
    void ReadSettings(const GOTaggedRecord& record) override {
        bool allow = false;
        if (record.ReadBool(GpetProfileItemManager::kAllowFixesKey, allow))
            SetSetting(GpetProfileItemManager::kAllowFixesKey, MakeSettingValue<bool>(allow));
    }
    void AppendSummary(GpetItemSummary&) const override {}
};

std::unique_ptr<GpetProfileItem> MakeRGB() {
    return std::make_unique<RGBStandIn>();
}

std::unique_ptr<GpetProfileItem> MakeGeneral() {
    return std::make_unique<GeneralStandIn>();
}

std::vector<int32_t> GpetProfileItemManagerTypes(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

std::vector<int32_t> GpetProfileItemManagerTypes(const GpetItemList& items) {
    std::vector<int32_t> out;
    for (const auto& item : items)
        out.push_back(item->GetID());
    return out;
}

TEST(GpetProfileItemManagerTest, TypeTableRows) {
    const int32_t computed = GpetItemTypeInfo::kComputed;
    struct Case {
        int32_t type;
        const char* className;
        int32_t nameID;
        const char* name;
        int32_t descriptionID;
        bool hasFix;
        bool single;
        int32_t category;
        int32_t version;
        int32_t classCode;
        int32_t classFlag;
    };
    const Case cases[] = {
        {1, "GpetEmbedPSFragments", 204620, "Embedded PostScript fragments", 203880, true, true,
         100, 1, 0, -1},
        {35, "GpetPositionMediaBox", 204639, "Position media box", 0, true, true, 102, 1, 0, -1},
        {38, "GpetPageSize", 204637, "Page size", 203702, true, true, 102, 3, 0, 0},
        {47, "GpetPDFXCompliancy", 204611, "PDF/X Compliancy", 203975, true, true, 100, 2, -1, -1},
        {49, "GpetInkCoverage", 204648, "Ink coverage", 203579, false, true, 103, 1, computed, -1},
        {50, "GpetColorRGB", 204650, "Color: RGB", 203570, true, true, 103, 1, 0, computed},
        {59, "GpetColorSpotColorAll", 204658, "Spot color \"All\"", 203761, true, true, 103, 1, -1,
         -1},
        {69, "GpetColorWrongTint", 204667, "Wrong color tints", 203890, true, true, 103, 1, -1, -1},
        {92, "GpetFontName", 204692, "Font Name", 203508, true, false, 106, 1, 2, -1},
        {110, "GpetInvisibleText", 204718, "Invisible text", 203669, true, true, 107, 1, 1, -1},
        {141, "GpetGeneral", 200100, "General", 0, true, true, 115, 4, 0, -1},
        {143, "GpetRestriction", 206001, "Restriction", 0, false, false, 116, 1, -1, -1},
        {146, "GpetNumberOfImages", 206200, "Number of images", 206202, false, false, 109, 1, 0,
         -1},
        {147, "GpetPDF20FeaturesUsed", 204752, "PDF 2.0 features used", 203990, true, true, 100, 1,
         -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const GpetItemTypeInfo* info = GpetProfileItemManager::FindType(c.type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->mType, c.type);
        EXPECT_STREQ(info->mClassName, c.className);
        EXPECT_EQ(info->mNameID, c.nameID);
        EXPECT_STREQ(info->mName, c.name);
        EXPECT_EQ(info->mDescriptionID, c.descriptionID);
        EXPECT_EQ(info->mHasFix, c.hasFix);
        EXPECT_EQ(info->mSingleInstance, c.single);
        EXPECT_EQ(info->mCategory, c.category);
        EXPECT_EQ(info->mVersion, c.version);
        EXPECT_EQ(info->mClassCode, c.classCode);
        EXPECT_EQ(info->mClassFlag, c.classFlag);
    }
}

TEST(GpetProfileItemManagerTest, CategoriesOfTypes) {
    const struct {
        int32_t type;
        int32_t category;
    } cases[] = {{65, 117},  {66, 117},  {138, 117}, {0, 117},   {148, 117}, {-1, 117},
                 {143, 116}, {147, 100}, {110, 107}, {137, 109}, {140, 114}, {141, 115}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GpetProfileItemManager::GetCategory(c.type), c.category);
    }
    for (int32_t type : {65, 66, 138})
        EXPECT_EQ(GpetProfileItemManager::FindType(type)->mClassName, nullptr) << type;
    EXPECT_EQ(GpetProfileItemManager::FindType(0), nullptr);
    EXPECT_EQ(GpetProfileItemManager::FindType(148), nullptr);
}

// Every type with a class is listed exactly once, in the catalogue of its own category; only
// the restriction type is made elsewhere.
TEST(GpetProfileItemManagerTest, CataloguesListEveryTypeOnceUnderItsCategory) {
    GSet<int32_t> listed;
    int32_t count = 0;
    for (int32_t category = 100; category <= 117; ++category) {
        GTable<int32_t> order;
        GpetProfileItemManager::GetCatalogueOrder(category, order);
        for (int32_t i = 0; i < order.GetCount(); ++i) {
            SCOPED_TRACE(order[i]);
            EXPECT_EQ(GpetProfileItemManager::GetCategory(order[i]), category);
            EXPECT_FALSE(listed.Contains(order[i]));
            listed.Add(order[i]);
            ++count;
        }
    }
    EXPECT_EQ(count, 147 - 3 - 1);
    EXPECT_FALSE(listed.Contains(143));
}

TEST(GpetProfileItemManagerTest, CatalogueOrdersAndLabels) {
    struct Case {
        int32_t category;
        std::vector<int32_t> order;
        int32_t label;
    };
    const Case cases[] = {
        {100, {47, 48, 147, 1, 2, 3, 4, 5, 6, 7, 8}, 205004},
        {102, {34, 35, 36, 37, 38, 41, 42, 43, 44, 39, 40, 45, 46}, 205006},
        {106, {85, 86, 87, 88, 90, 89, 91, 92, 95, 96, 97, 99, 98, 134, 132, 133, 144}, 205010},
        {107, {104, 106, 105, 110}, 205011},
        {112, {124, 125, 126, 127, 128, 129, 130, 131}, 205016},
        {113, {}, 205017},
        {114, {140}, 205002},
        {115, {141}, 205019},
        {116, {}, 206000},
        {117, {}, 0},
        {99, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        GTable<int32_t> order;
        GpetProfileItemManager::GetCatalogueOrder(c.category, order);
        EXPECT_EQ(GpetProfileItemManagerTypes(order), c.order);
        EXPECT_EQ(GpetProfileItemManager::GetCategoryLabelID(c.category), c.label);
    }
}

TEST(GpetProfileItemManagerTest, OnlyRegisteredClassesAreMade) {
    // Every listed type has its class; the output-intent item's is taken away to show a listed
    // type without one.
    RegisteredCreator withoutClass(7, nullptr);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    for (int32_t type : {65, 66, 138, 0, 148, -7}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(manager.CreateItem(type), nullptr);
    }
    EXPECT_FALSE(GpetProfileItemManager::RegisterCreator(65, &MakeRGB));
    EXPECT_FALSE(GpetProfileItemManager::RegisterCreator(148, &MakeRGB));
    EXPECT_FALSE(GpetProfileItemManager::CanCreate(65));

    // The restriction class lives beside the factory and is known from the start.
    const auto restriction = manager.CreateItem(GpetRestriction::kTypeID);
    ASSERT_NE(restriction, nullptr);
    EXPECT_EQ(static_cast<GpetRestriction&>(*restriction).GetListIndex(), -1);

    // The category lists the type once its class is registered, in the catalogue's order.
    GTable<int32_t> before;
    GpetProfileItemManager::GetBuildableTypes(100, before);
    std::vector<int32_t> expected;
    for (int32_t type : GpetProfileItemManagerTypes(before))
        expected.push_back(type);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), 7), 0);
    // The catalogue lists 7 just before 8, its last type.
    expected.insert(std::find(expected.begin(), expected.end(), 8), 7);
    GpetItemList items;
    {
        RegisteredCreator rgb(7, &MakeRGB);
        const auto item = manager.CreateItem(7);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(static_cast<RGBStandIn&>(*item).Limit(), 3);
        manager.CreateItemsOfCategory(100, items);
        const std::vector<int32_t> made = GpetProfileItemManagerTypes(items);
        EXPECT_EQ(std::count(made.begin(), made.end(), 7), 1);
        GTable<int32_t> buildable;
        GpetProfileItemManager::GetBuildableTypes(100, buildable);
        EXPECT_EQ(GpetProfileItemManagerTypes(buildable), expected);
    }
    EXPECT_EQ(manager.CreateItem(7), nullptr);
    // The restriction is made one by one, never listed.
    items.clear();
    manager.CreateItemsOfCategory(116, items);
    manager.CreateItemsOfCategory(113, items);
    EXPECT_TRUE(items.empty());
}

TEST(GpetProfileItemManagerTest, SetInstanceKeepsTheRegisteredClasses) {
    RegisteredCreator rgb(7, &MakeRGB);
    GpetProfileItemManager::SetInstance(nullptr);
    EXPECT_NE(GpetProfileItemManager::Instance().CreateItem(7), nullptr);
}

TEST(GpetProfileItemManagerTest, ItemsFromRecords) {
    // The pre-separated pages item's class is taken away: a listed type that is not registered.
    RegisteredCreator withoutClass(4, nullptr);
    RegisteredCreator rgb(7, &MakeRGB);
    struct Case {
        const char* name;
        bool hasType;
        int32_t type;
        const char* boundKey; // null: no bindings
        bool badBindings;     // bindings that do not read
        int32_t limit;        // -1: not stored
        bool expectItem;
        int32_t expectLimit;
    };
    const Case cases[] = {
        {"no type", false, 0, nullptr, false, 7, false, 0},
        {"type without a class", true, 138, nullptr, false, -1, false, 0},
        {"type not registered", true, 4, nullptr, false, -1, false, 0},
        {"no settings", true, 7, nullptr, false, -1, true, 3},
        {"own setting", true, 7, nullptr, false, 9, true, 9},
        {"binding of a setting held", true, 7, "11016", false, -1, true, 3},
        {"binding of a setting not held", true, 7, "99999", false, -1, false, 0},
        {"bindings that do not read", true, 7, nullptr, true, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        if (c.hasType)
            record.WriteLong(GOTaggedRecord::kTagID, c.type);
        if (c.limit >= 0)
            record.WriteLong(RGBStandIn::kLimitKey, c.limit);
        if (c.boundKey) {
            GOVariableBindings bindings;
            const GString variable("Var");
            bindings.Rebind(GName(c.boundKey), &variable);
            record.Set(GOTaggedRecord::kTagVariableBindings, bindings.Write(doc.Record().GetDoc()));
        }
        if (c.badBindings) {
            const GADict wrong(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
            wrong.Put(GName("Type"),
                      GAName(doc.Record().GetDoc(), GBuffer("Other"), GAObjectImp::kCreateDirect));
            record.Set(GOTaggedRecord::kTagVariableBindings, wrong);
        }
        const auto item = GpetProfileItemManager::Instance().ItemFromRecord(record);
        EXPECT_EQ(item != nullptr, c.expectItem);
        if (item && c.expectItem) {
            EXPECT_EQ(static_cast<RGBStandIn&>(*item).Limit(), c.expectLimit);
            EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(GpetProfileItem::kSeverityKey)->Get()),
                      0);
        }
    }
}

// A new version-3 profile whose General category holds the given "Allow fixes" values, one
// General record each (absent: a record without the setting), plus one record of another type.
class GeneralProfile {
public:
    explicit GeneralProfile(const std::vector<int32_t>& allowValues) {
        mDoc.CreateNew();
        mProfile = std::make_unique<GmProfile>(mDoc);
        const GAArray items(mProfile->GetCategoryItems(115, true));
        const GADict other(mDoc, GAObjectImp::kCreateDirect);
        GOTaggedRecord(other, false, false).WriteLong(GOTaggedRecord::kTagID, 50);
        items.Append(other);
        for (int32_t value : allowValues) {
            const GADict dict(mDoc, GAObjectImp::kCreateDirect);
            const GOTaggedRecord record(dict, false, false);
            record.WriteLong(GOTaggedRecord::kTagID, 141);
            if (value >= 0)
                record.WriteBool(GpetProfileItemManager::kAllowFixesKey, value != 0);
            items.Append(dict);
        }
    }
    ~GeneralProfile() {
        mProfile.reset();
        mDoc.Close();
    }
    const GmProfile& Profile() const { return *mProfile; }

private:
    GADoc mDoc;
    std::unique_ptr<GmProfile> mProfile;
};

TEST(GpetProfileItemManagerTest, ProfileAllowsFixesThroughTheOneGeneralItem) {
    constexpr int32_t kAbsent = -1;
    struct Case {
        const char* name;
        std::vector<int32_t> allow;
        bool expected;
    };
    const Case cases[] = {
        {"no General item", {}, false},       {"allowed", {1}, true},
        {"not allowed", {0}, false},          {"setting absent takes the default", {kAbsent}, true},
        {"two General items", {1, 1}, false},
    };
    for (bool registered : {false, true}) {
        RegisteredCreator general(141, registered ? &MakeGeneral : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (registered ? " (class)" : " (record)"));
            GeneralProfile profile(c.allow);
            RGBStandIn asking;
            EXPECT_EQ(ProfileAllowsFixes(asking, profile.Profile()), c.expected);
            GpetItemList read;
            ReadItemsOfType(read, 115, 141, profile.Profile());
            EXPECT_EQ(read.size(), registered ? c.allow.size() : 0u);
        }
    }
}

} // namespace
