/*
 * Holds the items of an open profile in memory, grouped by category, and writes them back on
 * saving. Loading turns stored records into items and counts those it cannot read; that count
 * later blocks a save that would drop them. Edits change the in-memory lists and notify observers,
 * whereas names, embedded lists and other profile data are changed directly in the profile. Saving
 * rewrites the item categories, derives the format version from what the profile now uses, and
 * then lets the base class save the file. Embedded action lists are handled by three tools tied to
 * the current profile object, so they are rebuilt when that object changes.
 */
#include "profiles/items/GpetProfileEditorTool.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GCustomException.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

constexpr int32_t kGpetProfileEditorToolFirstCategory = GpetProfileItemManager::kFirstCategory;
constexpr int32_t kGpetProfileEditorToolLastCategory = GpetProfileItemManager::kLastCategory;
constexpr int32_t kGpetProfileEditorToolListCategory = GpetProfileItemManager::kActionListsCategory;
constexpr int32_t kGpetProfileEditorToolGeneralCategory = GpetProfileItemManager::kGeneralCategory;
constexpr int32_t kGpetProfileEditorToolChangeLists = 0;
constexpr int32_t kGpetProfileEditorToolCheckLists = 1;
constexpr int32_t kGpetProfileEditorToolRestrictingLists = 2;
// The PDF/X compliance check covers the checks 1 to 6 and 8.
constexpr int32_t kCoveringType = 47;
// Type 7 is left out of the range on purpose of the table: the pairs built from it in the
// constructor are the sole source for CoveredTypes and CoveringTypes.
constexpr int32_t kCoveredTypes[] = {1, 2, 3, 4, 5, 6, 8};

// Categories whose items need not share the restrictions of their category.
bool IsUnrestrictedCategory(int32_t category) {
    // True for the first category and for 114 upwards; CheckRestriction then skips the test that
    // the restriction belongs to the category.
    return category == kGpetProfileEditorToolFirstCategory || category >= 114;
}

} // namespace

GpetProfileEditorTool::GpetProfileEditorTool(GfmFileManagerSet* set, const GPathName& path,
                                             bool isNewFile)
    : GfmtEditorTool(set, path, isNewFile), mCurrentCategory(kGpetProfileEditorToolGeneralCategory) {
    // Must come before LoadItems, which reaches into mListTools when the profile is version 3.0.
    // It also throws when the file holds no profile.
    CreateListTools();
    for (const int32_t covered : kCoveredTypes) {
        // The same pairs are stored in both directions, so each lookup is a plain scan on first.
        mCoveredTypes.Append(TypePair(kCoveringType, covered));
        mCoveringTypes.Append(TypePair(covered, kCoveringType));
    }
    // Profiles of another major version open without items and without mRestrictions; adding an
    // item then throws kNoSuchRestriction.
    if (GmProfile* profile = GetProfile(); profile && IsCurrentFormat(*profile))
        LoadItems();
}

GpetProfileEditorTool::~GpetProfileEditorTool() {
    DeleteAllItems();
    // The restrictions tool was built on this editor, so it goes while the list tools and the
    // other members still exist.
    mRestrictions.reset();
    for (int32_t kind = 2; kind >= 0; --kind)
        mListTools[kind].reset();
}

// Also called after a save, where the assignments replace the old tools.
void GpetProfileEditorTool::CreateListTools() {
    GmProfile* profile = GetProfile();
    if (!profile)
        throw GCustomException(GException::kGeneral,
                               GString("Could not acquire an instance of the give file type"));
    for (int32_t kind = 0; kind < 3; ++kind)
        mListTools[kind] = std::make_unique<GpetEmbeddedActionListsTool>(kind, *profile);
    // Remembered so that Save can tell whether the tools still refer to the live profile.
    mListToolsProfile = profile;
}

// Null when there is no file object or it is not a profile file. Most callers here dereference the
// result directly and rely on the constructor having thrown in that case.
GmProfile* GpetProfileEditorTool::GetProfile() const {
    auto* file = dynamic_cast<GmProfileFile*>(GetFileObject());
    return file ? file->GetProfile() : nullptr;
}

GpetEmbeddedActionListsTool* GpetProfileEditorTool::GetEmbeddedActionListsTool(int32_t kind) const {
    return kind >= 0 && kind < 3 ? mListTools[kind].get() : nullptr;
}

void GpetProfileEditorTool::DeleteAllItems() {
    mItems.clear();
}

// Clears the enabling variable as well as setting the switch, so the list no longer depends on a
// binding. The kind must be 0 to 2, as it indexes mListTools unchecked.
void GpetProfileEditorTool::EnableEmbeddedLists(int32_t kind) {
    GpetEmbeddedActionListsTool& tool = *mListTools[kind];
    const int32_t count = GetProfile()->CountEmbeddedLists(kind);
    for (int32_t i = 0; i < count; ++i) {
        tool.SetEnabled(i, true);
        tool.SetEnablingVariable(i, GString());
    }
}

// Appends to mItems without clearing it, so a repeated load has to go through Reload, which
// empties the lists first.
void GpetProfileEditorTool::LoadItems() {
    GmProfile& profile = *GetProfile();
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    mSkippedRecords = 0;
    for (int32_t category = kGpetProfileEditorToolFirstCategory; category <= kGpetProfileEditorToolLastCategory; ++category) {
        // Embedded lists are not items: they stay in the profile and are edited through the list
        // tools, so this category gets no entry in mItems.
        if (category == kGpetProfileEditorToolListCategory) {
            int32_t major = 0;
            int32_t minor = 0;
            profile.GetVersion(major, minor);
            // Version 3.0 had no switches and variables for embedded lists: all of them ran.
            if (major == 3 && minor == 0) {
                EnableEmbeddedLists(kGpetProfileEditorToolChangeLists);
                EnableEmbeddedLists(kGpetProfileEditorToolCheckLists);
            }
            continue;
        }
        const GAObject stored = profile.GetCategoryItems(category, false);
        if (!stored.IsValid() || stored.GetType() != GAObjectImp::kArray)
            continue;
        const GAArray records(stored);
        const int32_t count = records.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            const GAObject element = records.Get(i);
            std::unique_ptr<GpetProfileItem> item;
            if (element.IsValid() && element.GetType() == GAObjectImp::kDict) {
                // An exception from one record costs that record alone; it is counted like a
                // record without a known class, and loading carries on.
                try {
                    item = manager.ItemFromRecord(GOTaggedRecord(GADict(element), false, false));
                } catch (const GException&) {
                    item.reset();
                }
            }
            if (!item) {
                ++mSkippedRecords;
                continue;
            }
            mItems[category].push_back(std::move(item));
        }
    }
    // Built after the items are in place, and completely before the member is replaced, so a
    // throwing constructor leaves the previous tool intact.
    auto restrictions = std::make_unique<GpetRestrictionsTool>(*this);
    mRestrictions = std::move(restrictions);
}

void GpetProfileEditorTool::Reload() {
    DeleteAllItems();
    LoadItems();
}

bool GpetProfileEditorTool::Save() {
    // Writing the categories replaces their arrays: what could not be read would be gone.
    if (mSkippedRecords > 0 && !mDropConsent)
        throw GCustomException(GException::kGeneral,
                               GString("The profile holds checks that this version cannot read. "
                                       "Saving it would remove them."));
    // Has to precede the base class save, which would otherwise store the old categories and
    // version.
    WriteItemsAndVersion();
    const bool saved = GfmtEditorTool::Save();
    // The file reads itself again after a save: the list tools must follow its new profile.
    if (GetProfile() && GetProfile() != mListToolsProfile)
        CreateListTools();
    return saved;
}

// Returns whether any written record carries custom messages, which feeds the minor version. An
// empty category ends up with a null object instead of an empty array.
bool GpetProfileEditorTool::WriteCategory(GmProfile& profile, int32_t category) {
    // Cleared first, so that a category whose last item was deleted does not keep its old records.
    profile.SetCategoryItems(category, GAObject());
    const auto found = mItems.find(category);
    if (found == mItems.end() || found->second.empty())
        return false;
    const GADoc doc = profile.GetDict().GetDoc();
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    bool customMessages = false;
    for (const std::unique_ptr<GpetProfileItem>& item : found->second) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        const GOTaggedRecord record(dict, false, false);
        // The record writes through to dict, so the tag test below sees what the item really
        // stored rather than what it might store.
        item->Write(record);
        customMessages = customMessages || record.Has(GOTaggedRecord::kTagCustomMessages);
        array.Append(dict);
    }
    profile.SetCategoryItems(category, array);
    return customMessages;
}

bool GpetProfileEditorTool::AnyListDisabled(GmProfile& profile, int32_t list) {
    GTable<bool> flags;
    profile.GetEmbeddedListFlags(list, flags);
    for (int32_t i = 0; i < flags.GetCount(); ++i)
        if (!flags[i])
            return true;
    return false;
}

void GpetProfileEditorTool::WriteItemsAndVersion() {
    GmProfile& profile = *GetProfile();
    // Version 3 is the default; the restrictions tool may change it through the reference.
    int32_t major = 3;
    if (mRestrictions)
        mRestrictions->DecideMajorVersion(major);
    bool customMessages = false;
    for (int32_t category = kGpetProfileEditorToolFirstCategory; category <= kGpetProfileEditorToolLastCategory; ++category)
        if (category != kGpetProfileEditorToolListCategory)
            customMessages = WriteCategory(profile, category) || customMessages;
    int32_t minor = 0;
    if (major == 3) {
        // Picks the lowest minor that covers the features in use: custom messages give 3.2, a
        // disabled or variable-bound change or check list gives 3.1, neither gives 3.0. With both,
        // 2 is kept. The 3.0 case matters on loading, where LoadItems switches all those lists on
        // and drops their variables. Major 4 is written with minor 0.
        minor = customMessages ? 2 : 0;
        for (const int32_t kind : {kGpetProfileEditorToolCheckLists, kGpetProfileEditorToolChangeLists}) {
            if (AnyListDisabled(profile, kind))
                minor = minor > 1 ? minor : 1;
            if (minor == 0 && mListTools[kind]->HasEnablingVariables())
                minor = 1;
        }
    }
    profile.SetVersion(major, minor);
}

// Unlike mItems[category], a lookup here does not create an empty list; null means nothing was
// stored for the category.
GpetItemList* GpetProfileEditorTool::FindItems(int32_t category) {
    const auto found = mItems.find(category);
    return found == mItems.end() ? nullptr : &found->second;
}

const GpetItemList* GpetProfileEditorTool::FindItems(int32_t category) const {
    const auto found = mItems.find(category);
    return found == mItems.end() ? nullptr : &found->second;
}

// Appends to out without clearing it. The pointers stay owned by mItems and dangle once the item
// is deleted or replaced or the profile is reloaded.
void GpetProfileEditorTool::ItemsOfRestriction(int32_t category, int32_t restriction,
                                               GTable<GpetProfileItem*>& out) const {
    if (const GpetItemList* items = FindItems(category))
        for (const std::unique_ptr<GpetProfileItem>& item : *items)
            if (item->GetRestrictionID() == restriction)
                out.Append(item.get());
}

bool GpetProfileEditorTool::HasItem(int32_t category, int32_t restriction, int32_t type) const {
    if (const GpetItemList* items = FindItems(category))
        for (const std::unique_ptr<GpetProfileItem>& item : *items)
            if (item->GetID() == type && item->GetRestrictionID() == restriction)
                return true;
    return false;
}

// Reports failure by throwing, so AddItem and ReplaceItems call it before they change anything.
void GpetProfileEditorTool::CheckRestriction(int32_t category, int32_t restriction) const {
    if (!mRestrictions)
        throw GpetException(GpetException::kNoSuchRestriction);
    mRestrictions->IndexOf(restriction);
    if (!IsUnrestrictedCategory(category))
        mRestrictions->VerifyInCategory(category, restriction, true);
}

void GpetProfileEditorTool::AddItem(int32_t category, int32_t type, int32_t restriction) {
    CheckRestriction(category, restriction);
    std::unique_ptr<GpetProfileItem> item = GpetProfileItemManager::Instance().CreateItem(type);
    if (!item)
        throw GCustomException(GException::kGeneral,
                               GString("There is no check of this type in this version."));
    item->SetRestrictionID(restriction);
    mItems[GpetProfileItemManager::GetCategory(type)].push_back(std::move(item));
    Notify(kItemAdded);
}

void GpetProfileEditorTool::ReplaceItems(int32_t category, int32_t type, int32_t restriction,
                                         const GTable<int32_t>& typesToRemove) {
    CheckRestriction(category, restriction);
    // Created before any removal, so an unknown type throws with the existing items untouched.
    std::unique_ptr<GpetProfileItem> item = GpetProfileItemManager::Instance().CreateItem(type);
    if (!item)
        throw GCustomException(GException::kGeneral,
                               GString("There is no check of this type in this version."));
    item->SetRestrictionID(restriction);
    GpetItemList& items = mItems[category];
    // Runs from the back so that erasing at i shifts only elements already visited. With types 1,
    // 2, 5 and removal of 1 and 2 under the same restriction, 5 stays, 2 and 1 go, and the new
    // item is appended after 5. An empty list skips the loop.
    for (size_t i = items.size(); i-- > 0;) {
        if (typesToRemove.IndexOf(items[i]->GetID()) >= 0 &&
            items[i]->GetRestrictionID() == restriction)
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    items.push_back(std::move(item));
    Notify(kItemsReplaced);
}

void GpetProfileEditorTool::DeleteItem(int32_t category, int32_t index) {
    GpetItemList* items = FindItems(category);
    // A bad index or a category without items is ignored, and observers hear nothing.
    if (!items || index < 0 || static_cast<size_t>(index) >= items->size())
        return;
    items->erase(items->begin() + index);
    Notify(kItemDeleted);
}

// Asking for 47 appends 1, 2, 3, 4, 5, 6 and 8; asking for 3 appends nothing, because 3 is found
// through CoveringTypes, which yields 47.
void GpetProfileEditorTool::CoveredTypes(int32_t type, GTable<int32_t>& out) const {
    for (int32_t i = 0; i < mCoveredTypes.GetCount(); ++i)
        if (mCoveredTypes[i].first == type)
            out.Append(mCoveredTypes[i].second);
}

void GpetProfileEditorTool::CoveringTypes(int32_t type, GTable<int32_t>& out) const {
    for (int32_t i = 0; i < mCoveringTypes.GetCount(); ++i)
        if (mCoveringTypes[i].first == type)
            out.Append(mCoveringTypes[i].second);
}

void GpetProfileEditorTool::SetCurrentCategory(int32_t category) {
    // Selecting the current category again is not a change, so observers are not woken for it.
    if (category == mCurrentCategory)
        return;
    mCurrentCategory = category;
    Notify(kCategoryChanged);
}

bool GpetProfileEditorTool::IsCategoryOn(int32_t category) const {
    const GmProfile* profile = GetProfile();
    return profile && profile->IsCategoryOn(category);
}

// Goes straight into the profile rather than waiting for Save, like the other text setters below,
// and needs a profile to be present.
void GpetProfileEditorTool::SetName(const GString& text) {
    GetProfile()->SetName(text);
    NotifyChanged();
}

void GpetProfileEditorTool::SetAuthor(const GString& text) {
    GetProfile()->SetAuthor(text);
    NotifyChanged();
}

void GpetProfileEditorTool::SetCompany(const GString& text) {
    GetProfile()->SetCompany(text);
    NotifyChanged();
}

void GpetProfileEditorTool::SetDescription(const GString& text) {
    GetProfile()->SetDescription(text);
    NotifyChanged();
}

void GpetProfileEditorTool::NotifyChanged() {
    // Calls the base notification without an event code, unlike the item edits, which say what
    // happened.
    GSubjectT<>::Notify();
}

// Validates change lists, then check lists, then restricting lists, and stops at the first failure
// so that message describes that one. Kinds without any lists are skipped.
bool GpetProfileEditorTool::CheckEmbeddedActionLists(GString& message) {
    GmProfile& profile = *GetProfile();
    bool result = true;
    const bool listsOn = profile.IsCategoryOn(kGpetProfileEditorToolListCategory);
    const GpetItemList* general = FindItems(kGpetProfileEditorToolGeneralCategory);
    // Change lists are validated when the single general item allows fixes; a missing setting, or
    // one that does not yield a bool, counts as not allowed.
    if (general && general->size() == 1) {
        const GpetProfileItem::ValueHandle* stored =
            general->front()->GetSetting(GpetProfileItemManager::kAllowFixesKey);
        const bool* allowFixes = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
        if (allowFixes && *allowFixes && listsOn && profile.CountEmbeddedLists(kGpetProfileEditorToolChangeLists) > 0) {
            result = mListTools[kGpetProfileEditorToolChangeLists]->Validate(message);
            if (!result)
                return false;
        }
    }
    if (listsOn && profile.CountEmbeddedLists(kGpetProfileEditorToolCheckLists) > 0)
        result = mListTools[kGpetProfileEditorToolCheckLists]->Validate(message);
    // Does not look at listsOn: restricting lists are validated even when the action list category
    // is off.
    if (result && profile.CountEmbeddedLists(kGpetProfileEditorToolRestrictingLists) > 0)
        result = mListTools[kGpetProfileEditorToolRestrictingLists]->Validate(message);
    return result;
}
