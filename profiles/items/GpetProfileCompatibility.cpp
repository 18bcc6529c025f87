/*
 * Answers questions about a profile from its stored categories, restriction entries and embedded
 * action lists, and performs a few small edits on it. Readability is judged by building an item
 * from each stored record and comparing what comes back with what this system knows. Variable
 * names are gathered from items, their nested fixes, embedded lists and restriction entries into
 * one caller-owned table that is appended to, not cleared. Restriction entries count from major
 * version 4 on, so the gathering code passes the major version down to decide whether to consult
 * them. No state is kept between calls.
 */
#include "profiles/items/GpetProfileCompatibility.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmActionList.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetProfileUpgrade.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <memory>

namespace {

constexpr int32_t kGpetProfileCompatibilityFirstCategory = 100;
constexpr int32_t kGpetProfileCompatibilityLastCategory = 116;
// Categories 114 to 116 lie above this bound, so AddDefaultRestrictionEntries gives them no entry.
constexpr int32_t kLastRestrictableCategory = 113;
constexpr int32_t kGeneralStandardsCategory = 100;
constexpr int32_t kGpetProfileCompatibilityListCategory = 113;
constexpr int32_t kGpetProfileCompatibilityColorManagementCategory = 114;
constexpr int32_t kGeneralCategory = 115;
constexpr int32_t kColorManagementItem = 140;
constexpr int32_t kGeneralItem = 141;
constexpr int32_t kPDFXItem = 47;
constexpr int32_t kPDFAItem = 48;
// Stored as an ordinary entry id; an entry list holding just this value means the same as an empty
// one to HasGeneralRestrictions.
constexpr int32_t kGpetProfileCompatibilityNotRestricted = -1;
enum : int32_t { kChangeLists = 0, kGpetProfileCompatibilityCheckLists = 1, kGpetProfileCompatibilityRestrictingLists = 2 };

const GName kVariables("Variables");
const GName kEnabled("Enabled");

// IsReadable uses these names to strike the known categories off the set of setting keys.
GName DecimalKey(int32_t number) {
    GName name;
    name.Assign(GBuffer(static_cast<int>(number)));
    return name;
}

using ItemPtr = std::unique_ptr<GpetProfileItem>;

// The item a stored record describes, or null when this system has no class for it or the
// record does not read.
ItemPtr ItemOf(const GOTaggedRecord& record) {
    return GpetProfileItemManager::Instance().ItemFromRecord(record);
}

// The PDF/X and PDF/A items carry fix items inside their records.
const GpetPDFStandardsProblemItem* WithSubItems(const GpetProfileItem& item) {
    // Any type other than 47 and 48 gives null, so callers can use the result as the test for
    // nested fixes.
    const int32_t type = item.GetID();
    if (type != kPDFXItem && type != kPDFAItem)
        return nullptr;
    return dynamic_cast<const GpetPDFStandardsProblemItem*>(&item);
}

// Appends the bound variable names, not the keys they are bound to. Next returns the first used
// slot at or after its argument and a negative number at the end, hence the restart at i + 1.
void AppendBoundVariables(const GOVariableBindings& bindings, GTable<GString>& out) {
    GSet<GName> keys;
    bindings.CollectKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1))
        if (const GString* name = bindings.Find(keys.KeyAt(i)))
            out.Append(*name);
}

// Recurses through the fixes, so a variable used only by a nested fix is reported along with those
// of its parent item.
void AppendItemVariables(GpetProfileItem& item, GTable<GString>& out) {
    if (item.HasVariableBindings())
        AppendBoundVariables(item.GetVariableBindings(), out);
    if (const GpetPDFStandardsProblemItem* problem = WithSubItems(item))
        for (const auto& fix : problem->GetFixes())
            AppendItemVariables(*fix, out);
}

// The variable bound to "Enabled" in a stored binding dictionary; empty for the null object.
void EnablingVariableOf(const GAObject& stored, GString& out) {
    // Cleared first so that a string the caller reuses cannot keep the name from an earlier entry.
    out = GString();
    if (stored.IsNull())
        return;
    GOVariableBindings bindings;
    bindings.Read(stored);
    if (const GString* name = bindings.Find(kEnabled))
        out = *name;
}

// Leaves out empty when the list entry cannot be fetched. The binding sits in the dictionary of
// the list's stream, not in the action records inside it.
void ListEnablingVariable(GmProfile& profile, int32_t list, int32_t index, GString& out) {
    out = GString();
    GAStream stream;
    if (profile.GetEmbeddedListEntry(list, index, stream))
        EnablingVariableOf(stream.GetDict().Get(kVariables), out);
}

// The variables the actions of an embedded list are bound to, when it holds a valid list.
void AppendListVariables(GmProfile& profile, int32_t list, int32_t index, GTable<GString>& out) {
    const GmActionList* actions = profile.GetEmbeddedActionList(list, index);
    if (!actions || !actions->IsValid())
        return;
    // One record object serves the whole loop and is filled anew by GetItemRecord for each action;
    // actions without a bindings tag add nothing.
    GOTaggedRecord record(false, false);
    const int32_t count = actions->ItemCount();
    for (int32_t i = 0; i < count; ++i) {
        actions->GetItemRecord(i, record);
        GAObject stored;
        if (!record.Get(GOTaggedRecord::kTagVariableBindings, stored))
            continue;
        GOVariableBindings bindings;
        bindings.Read(stored);
        AppendBoundVariables(bindings, out);
    }
}

// Whether what a restriction entry governs counts: an absent entry counts, a disabled one only
// with an enabling variable, which is then handed out.
bool EntryCounts(const GmProfile& profile, int32_t category, int32_t id, GString& variable) {
    // The variable is fetched before the switch is looked at, so an enabled entry hands its
    // variable out too. A disabled entry bound to a variable still counts, because the variable
    // may turn it on; a disabled one without a binding does not.
    GetEntryEnablingVariable(profile, category, id, variable);
    const bool enabled =
        !HasRestrictionEntry(profile, category, id) || profile.IsRestrictionEnabled(category, id);
    return enabled || !variable.IsEmpty();
}

// Stops at the first record that fails. A record passes when an item can be built from it, its
// version is not newer than the class, its nested fixes can be read and its type belongs to the
// category it was found in.
bool CategoryItemsReadable(GmProfile& profile, int32_t category) {
    GTable<GADict> records;
    CollectCategoryRecords(profile, category, records);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const GOTaggedRecord record(records[i], false, false);
        const ItemPtr item = ItemOf(record);
        if (!item)
            return false;
        // The record's version is compared with the one the class supports: a record at 3 with a
        // class at 2 fails, while a record at 1 passes.
        if (item->ReadVersion(record) > item->GetVersion())
            return false;
        const GpetPDFStandardsProblemItem* problem = WithSubItems(*item);
        if (problem && !problem->CanReadFixes(record))
            return false;
        // Catches an item stored under a category other than the one its type maps to.
        if (GpetProfileItemManager::GetCategory(item->GetID()) != category)
            return false;
    }
    return true;
}

// Items that cannot be built are passed over here rather than reported; CategoryItemsReadable is
// the function that fails on them.
void CollectItemVariables(GmProfile& profile, int32_t category, int32_t major,
                          GTable<GString>& out) {
    GTable<GADict> records;
    CollectCategoryRecords(profile, category, records);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const ItemPtr item = ItemOf(GOTaggedRecord(records[i], false, false));
        if (!item)
            continue;
        GString entryVariable;
        // Below version 4 the entry is not consulted and entryVariable stays empty. From 4 on, an
        // item under a disabled, unbound entry contributes nothing, not even its own variables.
        if (major > 3 && !EntryCounts(profile, category, item->GetRestrictionID(), entryVariable))
            continue;
        AppendItemVariables(*item, out);
        if (!entryVariable.IsEmpty())
            out.Append(entryVariable);
    }
}

// A list must pass two gates, its own switch and its restriction entry, and either gate can be
// held open by a variable. No name is appended until both have passed, so a list stopped at the
// second gate leaves no trace of the first gate's variable.
void CollectListVariables(GmProfile& profile, int32_t list, int32_t major, GTable<GString>& out) {
    const int32_t count = profile.CountEmbeddedLists(list);
    for (int32_t i = 0; i < count; ++i) {
        GString listVariable;
        ListEnablingVariable(profile, list, i, listVariable);
        if (!profile.IsEmbeddedListEnabled(list, i) && listVariable.IsEmpty())
            continue;
        GString entryVariable;
        if (major >= 4 && !EntryCounts(profile, kGpetProfileCompatibilityListCategory,
                                       profile.GetEmbeddedListRestriction(list, i), entryVariable))
            continue;
        AppendListVariables(profile, list, i, out);
        if (!listVariable.IsEmpty())
            out.Append(listVariable);
        if (!entryVariable.IsEmpty())
            out.Append(entryVariable);
    }
}

// Writes the item as a new record and makes it the first of the category's items.
void StoreFirstItem(GmProfile& profile, int32_t category, const GpetProfileItem& item) {
    // The new dictionary is created in the profile's own document, since it becomes part of that
    // profile's object tree.
    const GADoc doc = profile.GetDict().GetDoc();
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    // The record wraps dict, so writing the item fills dict itself; that has to happen before it
    // is inserted.
    item.Write(GOTaggedRecord(dict, false, false));
    GAObject items = profile.GetCategoryItems(category, true);
    GAArray array(items);
    array.Insert(0, dict);
    profile.SetCategoryItems(category, items);
}

} // namespace

bool IsCurrentFormat(const GmProfile& profile) {
    const int32_t major = profile.GetMajorVersion();
    return major == 3 || major == 4;
}

bool UpgradeToCurrentFormat(GmProfile& profile) {
    if (profile.GetMajorVersion() == 2)
        return UpgradeFromVersion2(profile);
    return IsCurrentFormat(profile);
}

bool IsReadable(GmProfile& profile, bool allCategories, bool noGeneralRestrictions) {
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    // With 4.0 as the newest format, 4.1 and 5.0 are refused while 3.2 goes on.
    if (major > kNewestProfileMajor ||
        (major == kNewestProfileMajor && minor > kNewestProfileMinor))
        return false;
    if (major != 3)
        return true;

    // Starts with all setting keys and loses one per known category; whatever is left at the end
    // is a key this system does not know.
    GSet<GName> unknownKeys;
    profile.GetSettingKeys(unknownKeys);
    bool readable = true;
    for (int32_t category = kGpetProfileCompatibilityFirstCategory; category <= kGpetProfileCompatibilityLastCategory && readable; ++category) {
        // Struck off even when the category is off and not examined, since an unexamined category
        // is still a known one. If the loop ends early some keys remain, but readable is already
        // false by then.
        unknownKeys.Remove(DecimalKey(category));
        if (allCategories || profile.IsCategoryOn(category))
            readable = CategoryItemsReadable(profile, category);
    }
    if (readable && noGeneralRestrictions)
        readable = !HasGeneralRestrictions(profile);
    return readable && unknownKeys.Count() == 0;
}

void AddDefaultRestrictionEntries(GmProfile& profile) {
    for (int32_t category = kGpetProfileCompatibilityFirstCategory; category <= kLastRestrictableCategory; ++category) {
        GTable<int32_t> ids;
        profile.GetRestrictionIDs(category, ids);
        // Categories that have any entry are left as they are, so a second call adds nothing.
        if (ids.GetCount() == 0)
            profile.AddRestriction(category, kGpetProfileCompatibilityNotRestricted);
    }
}

bool HasGeneralRestrictions(const GmProfile& profile) {
    GTable<int32_t> ids;
    profile.GetRestrictionIDs(kGeneralStandardsCategory, ids);
    if (ids.GetCount() == 0)
        return false;
    // No entries or {-1} give false; {5} and {-1, 5} give true.
    return !(ids.GetCount() == 1 && ids[0] == kGpetProfileCompatibilityNotRestricted);
}

bool HasRestrictionEntry(const GmProfile& profile, int32_t category, int32_t id) {
    // Below version 4 this is false whatever is stored, which makes EntryCounts treat everything
    // as enabled there.
    return profile.GetMajorVersion() >= 4 && profile.IndexOfRestriction(category, id) >= 0;
}

void GetEntryEnablingVariable(const GmProfile& profile, int32_t category, int32_t id,
                              GString& out) {
    out = GString();
    if (HasRestrictionEntry(profile, category, id))
        EnablingVariableOf(profile.GetRestrictionValue(category, id, kVariables), out);
}

void CollectUsedVariables(GmProfile& profile, GTable<GString>& out) {
    const int32_t major = profile.GetMajorVersion();
    if (major <= 2)
        return;
    for (int32_t category = kGpetProfileCompatibilityFirstCategory; category <= kGpetProfileCompatibilityLastCategory; ++category)
        if (profile.IsCategoryOn(category))
            CollectItemVariables(profile, category, major, out);
    // Change and check lists depend on category 113 being on; the restricting lists below are
    // gathered regardless of that switch.
    if (profile.IsCategoryOn(kGpetProfileCompatibilityListCategory)) {
        CollectListVariables(profile, kChangeLists, major, out);
        CollectListVariables(profile, kGpetProfileCompatibilityCheckLists, major, out);
    }
    const int32_t restricting = profile.CountEmbeddedLists(kGpetProfileCompatibilityRestrictingLists);
    for (int32_t i = 0; i < restricting; ++i)
        AppendListVariables(profile, kGpetProfileCompatibilityRestrictingLists, i, out);
}

// Gathers the complete table just to test it for emptiness, so it costs as much as
// CollectUsedVariables and passes on the same exceptions.
bool UsesVariables(GmProfile& profile) {
    GTable<GString> names;
    CollectUsedVariables(profile, names);
    return names.GetCount() > 0;
}

void InitNewProfile(GmProfile& profile) {
    profile.SetCategoryOn(kGeneralCategory, true);
    profile.SetCategoryOn(kGpetProfileCompatibilityColorManagementCategory, true);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    // When the manager has no class for the type the item is left out, while its category stays
    // switched on.
    if (const ItemPtr item = manager.CreateItem(kColorManagementItem))
        StoreFirstItem(profile, kGpetProfileCompatibilityColorManagementCategory, *item);
    if (const ItemPtr item = manager.CreateItem(kGeneralItem))
        StoreFirstItem(profile, kGeneralCategory, *item);
}

void ItemComparatorToCode(int32_t choice, int32_t& code) {
    // Indexed by choice, and the order is not monotonic: choice 2 gives 4 and choice 4 gives 3.
    // Choice 5 or -1 fails the bounds test and code keeps its preset value.
    static constexpr int32_t kCodes[] = {1, 2, 4, 5, 3};
    if (choice >= 0 && choice < int32_t(sizeof kCodes / sizeof kCodes[0]))
        code = kCodes[choice];
}
