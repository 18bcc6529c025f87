/*
 * Converts a version 2 profile in place: the embedded action lists move first, then the categories
 * with their items, and the leftovers are dropped at the end. Legacy reads and new writes go
 * through the same profile object, and its recorded version decides which side they reach, so the
 * helpers switch to 3.0 for a write and return to 2.0 afterwards. Each item imports itself from
 * the numbered settings, which must therefore stay until its import has run.
 */
#include "profiles/items/GpetProfileUpgrade.h"

#include "core/containers/GTable.h"
#include "core/localization/GRange.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

constexpr int32_t kGpetProfileUpgradeListCategory = 113;
constexpr int32_t kGpetProfileUpgradeListSwitch = 1034;
constexpr int32_t kGpetProfileUpgradeLegacyChanges = 36100;
constexpr int32_t kGpetProfileUpgradeLegacyChecks = 36101;
enum : int32_t { kGpetProfileUpgradeChangeLists = 0, kGpetProfileUpgradeCheckLists = 1 };
constexpr int32_t kGpetProfileUpgradeUnusedSwitch = 1006;
constexpr int32_t kGpetProfileUpgradeFirstSwitch = 1000;
constexpr int32_t kGpetProfileUpgradeLastSwitch = 1035;
constexpr int32_t kGpetProfileUpgradeMaxInstances = 1000;

// The legacy switches of each category; any one reading non-zero switches it on.
struct GpetProfileUpgradeRow {
    int32_t mCategory;
    // Unused places are zero by aggregate initialisation, and RowOn skips them. Category 103 fills
    // all seven, so an eighth switch would need a larger array.
    int32_t mSwitches[7];
};

// Every number from 1000 to 1035 stands in one row, except 1006 and 1034; the latter is handled by
// UpgradeEmbeddedActionLists. The order of the rows is the order in which the categories are
// imported.
const GpetProfileUpgradeRow kGpetProfileUpgradeRows[] = {
    {100, {1027, 1028, 1029, 1035}},
    {101, {1000, 1030, 1001, 1002}},
    {102, {1003, 1004, 1005, 1033}},
    {103, {1007, 1008, 1009, 1010, 1011, 1012, 1032}},
    {104, {1013}},
    {105, {1014}},
    {106, {1015, 1016, 1017, 1018}},
    {107, {1019}},
    {108, {1020}},
    {109, {1021, 1022, 1023, 1024}},
    {110, {1031}},
    {111, {1025}},
    {112, {1026}},
};

void AsVersion3(GmProfile& profile) {
    profile.SetVersion(3, 0);
}

void AsVersion2(GmProfile& profile) {
    profile.SetVersion(2, 0);
}

bool GpetProfileUpgradeSwitchOn(const GmProfile& profile, int32_t number) {
    GString text;
    return profile.GetSettingString(text, number).ToInt() != 0;
}

bool RowOn(const GmProfile& profile, const GpetProfileUpgradeRow& row) {
    for (const int32_t number : row.mSwitches) {
        if (number != 0 && GpetProfileUpgradeSwitchOn(profile, number))
            return true;
    }
    return false;
}

// "Info" loses the legacy entries; "Creator" moves to "Description".
void UpgradeInfo(const GADict& dict) {
    const GAObject info = dict.Get(GName("Info"));
    if (info.IsNull())
        return;
    if (info.GetType() != GAObjectImp::kDict)
        throw GAExWrongObjectType();
    const GADict entries(info);
    entries.Remove(GName("LastChanged2"));
    entries.Remove(GName("Password"));
    entries.Remove(GName("LockState"));
    // The creator is read before its key goes. Without one an old description is removed too, so
    // "Description" ends up holding the former creator or is absent.
    const GAObject creator = entries.Get(GName("Creator"));
    entries.Remove(GName("Creator"));
    if (creator.IsNull())
        entries.Remove(GName("Description"));
    else
        entries.Put(GName("Description"), creator);
}

} // namespace

bool UpgradeFromVersion2(GmProfile& profile) {
    profile.UpgradeLegacySettings();
    // Must run before UpgradeCategories, whose last loop also removes switch 1034; in the other
    // order category 113 would lose its state.
    UpgradeEmbeddedActionLists(profile);
    UpgradeCategories(profile);
    GRange keep;
    // By now the wanted values stand under category numbers: a leftover key 16008 is dropped here,
    // key 104 stays.
    keep.AddFirstLast(100, 116);
    profile.KeepSettings(keep);
    AsVersion3(profile);
    const GADict& dict = profile.GetDict();
    dict.Remove(GName("IDWithinDatabase"));
    dict.Remove(GName("LastChanged"));
    UpgradeInfo(dict);
    return true;
}

void UpgradeEmbeddedActionLists(GmProfile& profile) {
    // Read first, since the next step removes the setting. An off switch is written to category
    // 113 as well.
    const bool on = GpetProfileUpgradeSwitchOn(profile, kGpetProfileUpgradeListSwitch);
    profile.RemoveSetting(kGpetProfileUpgradeListSwitch);
    AsVersion3(profile);
    profile.SetCategoryOn(kGpetProfileUpgradeListCategory, on);
    AsVersion2(profile);
    const GAObject checks = profile.TakeEmbeddedLists(kGpetProfileUpgradeLegacyChecks);
    const GAObject changes = profile.TakeEmbeddedLists(kGpetProfileUpgradeLegacyChanges);
    AsVersion3(profile);
    profile.SetEmbeddedLists(kGpetProfileUpgradeCheckLists, checks);
    profile.SetEmbeddedLists(kGpetProfileUpgradeChangeLists, changes);
    AsVersion2(profile);
}

void UpgradeCategories(GmProfile& profile) {
    GTable<int32_t> categories;
    // These two stand in no row of the table, so no legacy switch can leave them out.
    categories.Append(115);
    categories.Append(114);
    profile.RemoveSetting(kGpetProfileUpgradeUnusedSwitch);
    for (const GpetProfileUpgradeRow& row : kGpetProfileUpgradeRows) {
        if (RowOn(profile, row))
            categories.Append(row.mCategory);
    }
    for (int32_t i = 0; i < categories.GetCount(); ++i) {
        const int32_t category = categories[i];
        AsVersion3(profile);
        profile.SetCategoryOn(category, true);
        AsVersion2(profile);
        // The version is back at 2.0 because the imports read numbered settings. With switch 1013
        // on, category 104 is enabled first, and its items then import from settings such as
        // 16008.
        GpetItemList items;
        GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
        for (const auto& item : items)
            ImportLegacyItem(profile, category, *item);
    }
    // The switches go only after the loop, because item imports are handed a switch number such as
    // 1013 together with the profile.
    for (int32_t number = kGpetProfileUpgradeFirstSwitch; number <= kGpetProfileUpgradeLastSwitch;
         ++number)
        profile.RemoveSetting(number);
}

void ImportLegacyItem(GmProfile& profile, int32_t category, GpetProfileItem& item) {
    int32_t answer = item.ImportLegacy(profile);
    if (answer == 1) {
        AppendItemRecord(profile, category, item);
        return;
    }
    // The same object is asked again, so its record is written before the next import changes it.
    // Answers 2, 2, 0 store two records.
    for (int32_t stored = 0; answer == 2 && stored < kGpetProfileUpgradeMaxInstances; ++stored) {
        AppendItemRecord(profile, category, item);
        // After the 1000th record the item is not asked again, as a further instance could not be
        // stored.
        if (stored + 1 < kGpetProfileUpgradeMaxInstances)
            answer = item.ImportLegacy(profile);
    }
}

void AppendItemRecord(GmProfile& profile, int32_t category, const GpetProfileItem& item) {
    AsVersion3(profile);
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    item.Write(GOTaggedRecord(dict, false, false));
    const GAObject items = profile.GetCategoryItems(category, true);
    GAArray(items).Append(dict);
    profile.Touch();
    AsVersion2(profile);
}
