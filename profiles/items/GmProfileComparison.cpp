/*
 * Decides whether two profiles are equal, working on private copies of both. Compare chooses the
 * way by major version: two alike below 3 go to the legacy comparison, two alike at 3 or 4 are
 * compared category by category and then by their check lists, and other pairs are unequal. The
 * restriction map must be built before that, because ids are translated from the first profile to
 * the second wherever items or lists are matched. The first difference sets mEqual to false and
 * ends the walk. The free functions further down compare single settings such as value ranges,
 * word lists and profile names.
 */
#include "profiles/items/GmProfileComparison.h"

#include "core/containers/GTable.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GmtPCProfileComparison.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFirstCategory = GpetProfileItemManager::kFirstCategory;
constexpr int32_t kLastCategory = GpetProfileItemManager::kLastCategory;
constexpr int32_t kListCategory = GpetProfileItemManager::kActionListsCategory;
constexpr int32_t kRestrictionsCategory = GpetProfileItemManager::kRestrictionsCategory;
enum : int32_t { kCheckLists = 1, kRestrictingLists = 2 };
// Stands for no restriction, and serves as both key and value in the restriction map.
constexpr int32_t kNotRestricted = -1;

// The restriction item's settings, read through the item base.
constexpr int32_t kRestrictionType = 143;
constexpr int32_t kRestrictionIDKey = 31001;
constexpr int32_t kRestrictionListKey = 31002;

// The older single annotation check and the three newer ones that together replace it.
constexpr int32_t kAnnotationType = 6;
constexpr int32_t kAnnotationCategory = 111;
constexpr int32_t kAnnotationTypesType = 121;
constexpr int32_t kAnnotationAreaType = 122;
constexpr int32_t kPrintableAreaCategory = 112;
constexpr int32_t kPrintableAreaType = 126;

// The colour-management item and its settings.
constexpr int32_t kColorManagementCategory = 114;
constexpr int32_t kColorManagementType = 140;
constexpr int32_t kImagesUseTextKey = 9295;
constexpr int32_t kTextManagedKey = 9298;
constexpr int32_t kImagesManagedKey = 9398;
constexpr int32_t kFirstTextProfileKey = 9300;
constexpr int32_t kFirstImageProfileKey = 9400;
// The text names use keys 9300 to 9307, the image names 9400 to 9407.
constexpr int32_t kProfileSlots = 8;

constexpr int32_t kFileBlockSize = 4096;

bool IsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

int32_t Severity(const GpetProfileItem& item) {
    return ReadLongSetting(item, GpetProfileItem::kSeverityKey);
}

// The long the item stores under key, or fallback when it stores none.
int32_t LongSettingOr(const GpetProfileItem& item, int32_t key, int32_t fallback) {
    // The fallback also covers a stored value that is not a long, since GetValueAs then gives
    // null.
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    return value ? *value : fallback;
}

// The stored type tags of the category's item records; records without one are passed over.
void CollectStoredTypes(GmProfile& profile, int32_t category, std::set<int32_t>& out) {
    // Collecting into a set lets a caller add several profiles to it and still visit each type
    // once, in ascending order.
    GTable<GADict> records;
    CollectCategoryRecords(profile, category, records);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const GOTaggedRecord record{records[i], false, false};
        int32_t type = 0;
        if (record.ReadLong(GOTaggedRecord::kTagID, type))
            out.insert(type);
    }
}

bool HasCategoryItems(GmProfile& profile, int32_t category) {
    // A missing entry, or one that is not an array, counts as no items.
    const GAObject items = profile.GetCategoryItems(category, false);
    return IsKind(items, GAObjectImp::kArray) && GAArray(items).GetCount() > 0;
}

// Items of a type whose class is not built here are skipped by the item reader, so two profiles
// differing only in them would look alike. Such a profile is never taken for the same one; the
// ids that never have a class do not count.
bool HoldsItemsWithoutClass(GmProfile& profile) {
    for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
        if (!profile.IsCategoryOn(category))
            continue;
        std::set<int32_t> types;
        CollectStoredTypes(profile, category, types);
        for (const int32_t type : types) {
            // Only a type that is known, names a class and cannot be created counts. Categories
            // that are switched off are not examined at all.
            const GpetItemTypeInfo* info = GpetProfileItemManager::FindType(type);
            if (info && info->mClassName && !GpetProfileItemManager::CanCreate(type))
                return true;
        }
    }
    return false;
}

void ReadComparedItems(GpetItemList& out, const GmProfile& profile, int32_t category,
                       int32_t type) {
    ReadItemsOfType(out, category, type, profile);
    // Items under a disabled restriction are dropped before anything is counted, so they can
    // neither match nor make a difference.
    DropItemsOfDisabledRestrictions(profile, category, out);
}

// The check lists that run: at version 3.0 every one; otherwise those switched on whose
// restriction (in major version 4) is not switched off in the lists' category.
std::vector<int32_t> ActiveCheckLists(GmProfile& profile) {
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    const int32_t count = profile.CountEmbeddedLists(kCheckLists);
    std::vector<int32_t> active;
    // The list flags are not even read at this version.
    if (major == 3 && minor == 0) {
        for (int32_t i = 0; i < count; ++i)
            active.push_back(i);
        return active;
    }
    GTable<bool> flags;
    profile.GetEmbeddedListFlags(kCheckLists, flags);
    // A list beyond the end of the flag table counts as not running.
    for (int32_t i = 0; i < count && i < flags.GetCount(); ++i) {
        if (!flags[i])
            continue;
        if (major == 4) {
            const int32_t id = profile.GetEmbeddedListRestriction(kCheckLists, i);
            // A list whose restriction has no entry in the category still runs; only an entry that
            // is present and disabled holds it back.
            if (HasRestrictionEntry(profile, kListCategory, id) &&
                !profile.IsRestrictionEnabled(kListCategory, id))
                continue;
        }
        active.push_back(i);
    }
    return active;
}

bool FilesEqual(const GPathName& first, const GPathName& second) {
    GFileInStream a(first);
    GFileInStream b(second);
    GBuffer blockA;
    GBuffer blockB;
    for (;;) {
        const int32_t readA = a.Read(blockA, kFileBlockSize);
        const int32_t readB = b.Read(blockB, kFileBlockSize);
        // Both files are read in step, so unequal counts already tell them apart. A negative count
        // reached by both at once means that no block differed.
        if (readA != readB)
            return false;
        if (readA < 0)
            return true;
        if (!(blockA == blockB))
            return false;
    }
}

bool BoolSetting(const GpetProfileItem* item, int32_t key) {
    return item && ReadBoolSetting(*item, key);
}

void ProfileName(const GpetProfileItem* item, int32_t key, GString& out) {
    // Cleared first, so that a missing item gives an empty name, equal to that of an item without
    // a profile in this slot.
    out.Clear();
    if (item)
        item->GetICCProfileName(key, out);
}

// The two first keys may differ, so image names from 9400 on can be held against text names from
// 9300 on. The names must agree slot by slot, not just as a set.
bool ProfileNamesEqual(const GpetProfileItem* a, int32_t firstKeyA, const GpetProfileItem* b,
                       int32_t firstKeyB) {
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) {
        GString nameA;
        GString nameB;
        ProfileName(a, firstKeyA + slot, nameA);
        ProfileName(b, firstKeyB + slot, nameB);
        if (nameA != nameB)
            return false;
    }
    return true;
}

// The first key of the eight profile names images are converted with, or 0 for none.
int32_t EffectiveImageProfileKey(const GpetProfileItem* item) {
    // Sharing the text profiles takes both settings. With 9295 on but 9298 off, the images fall
    // back to their own profiles if 9398 is on.
    if (BoolSetting(item, kImagesUseTextKey) && BoolSetting(item, kTextManagedKey))
        return kFirstTextProfileKey;
    if (BoolSetting(item, kImagesManagedKey))
        return kFirstImageProfileKey;
    return 0;
}

// Trimmed pieces without the empty ones; hadEmpty tells whether there were any.
void SplitList(const GString& text, GTable<GString>& out, bool& hadEmpty) {
    GTable<GString> pieces;
    text.Split(GString(","), pieces, true);
    out.RemoveAll();
    hadEmpty = false;
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
        GString piece = pieces[i];
        piece.TrimLeft();
        piece.TrimRight();
        // Emptiness is tested after trimming, so a piece made of blanks alone sets hadEmpty and
        // does not reach the list.
        if (piece.IsEmpty())
            hadEmpty = true;
        else
            out.Append(piece);
    }
}

// Each piece must contain some entry of the other list as a part of it. With no pieces the answer
// is true.
bool EachWithinOther(const GTable<GString>& pieces, const GTable<GString>& other) {
    for (int32_t i = 0; i < pieces.GetCount(); ++i)
        if (!ListEntryWithin(other, pieces[i]))
            return false;
    return true;
}

// The bounds are clamped while still 64 bits wide, so the casts below lose nothing. For a value
// equal to kOpenStart, the range that ends one below it has its last before its first and adds
// nothing.
void AddClamped(GRange& out, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, GRange::kOpenStart);
    last = std::min<int64_t>(last, GRange::kOpenEnd);
    if (first <= last)
        out.AddFirstLast(static_cast<int32_t>(first), static_cast<int32_t>(last));
}

} // namespace

GmProfileComparison::GmProfileComparison(const GmProfile& documentProfile,
                                         const GmProfile& requiredProfile)
    : mCopyOfA(std::make_unique<GmAcquiredProfile>()),
      mCopyOfB(std::make_unique<GmAcquiredProfile>()) {
    // The two raw pointers lead into the profiles held by the unique_ptr members, so they are
    // valid as long as this object.
    mA = mCopyOfA->GetProfile();
    mB = mCopyOfB->GetProfile();
    // A copy that failed would leave a fresh default profile in its place, and two of those
    // are alike: such a pair never compares equal.
    mCopied = mA && mB && mA->CopyFrom(documentProfile) && mB->CopyFrom(requiredProfile);
}

GmProfileComparison::~GmProfileComparison() = default;

void GmProfileComparison::Compare() {
    // Starts from the result of the copying, so each run begins afresh and later steps only have
    // to report differences.
    mEqual = mCopied;
    if (!mEqual)
        return;
    const int32_t majorA = mA->GetMajorVersion();
    const int32_t majorB = mB->GetMajorVersion();
    if (majorA == majorB && majorA < 3) {
        // Older profiles compare by their legacy settings: the document's profile as the
        // candidate, the required one as the reference.
        GmtPCProfileComparison legacy(*mA, *mB);
        legacy.Run();
        mEqual = legacy.IsIdentical();
        return;
    }
    // 3 against 4 is unequal, and so is 5 against 5, since only versions 3 and 4 have an item
    // comparison here.
    if (majorA != majorB || (majorA != 3 && majorA != 4)) {
        mEqual = false;
        return;
    }
    // These cases are settled as unequal without looking at the items. A profile that uses
    // variables is therefore not even equal to a copy of itself.
    if (!IsReadable(*mA, false, true) || !IsReadable(*mB, false, true) || UsesVariables(*mA) ||
        UsesVariables(*mB) || HoldsItemsWithoutClass(*mA) || HoldsItemsWithoutClass(*mB)) {
        mEqual = false;
        return;
    }
    BuildRestrictionMap();
    for (int32_t category = kFirstCategory; category <= kLastCategory && mEqual; ++category)
        CompareCategory(category);
    if (mEqual)
        CompareCheckLists();
}

void GmProfileComparison::BuildRestrictionMap() {
    // Emptied first, so that a second Compare does not find ids from the first one.
    mRestrictionMap = GDict<int32_t, int32_t>();
    // With this entry, items without a restriction pass through the same lookup and match only
    // items that have none either.
    mRestrictionMap.Set(kNotRestricted, kNotRestricted);

    // Ids belong to one profile, so restrictions are recognised by the digest of their list. If id
    // 7 in the first profile and id 3 in the second have lists with the same content, the map gets
    // 7 to 3. Where two restrictions of the second profile share a digest, the one read last wins.
    std::map<std::string, int32_t> idOfDigest;
    GpetItemList restrictionsOfB;
    ReadItemsOfType(restrictionsOfB, kRestrictionsCategory, kRestrictionType, *mB);
    for (const auto& restriction : restrictionsOfB) {
        GBuffer digest;
        if (GetRestrictingListDigest(*mB, LongSettingOr(*restriction, kRestrictionListKey, -1),
                                     digest))
            idOfDigest[std::string(digest.Data(), static_cast<size_t>(digest.Length()))] =
                LongSettingOr(*restriction, kRestrictionIDKey, 0);
    }

    GpetItemList restrictionsOfA;
    ReadItemsOfType(restrictionsOfA, kRestrictionsCategory, kRestrictionType, *mA);
    for (const auto& restriction : restrictionsOfA) {
        GBuffer digest;
        if (!GetRestrictingListDigest(*mA, LongSettingOr(*restriction, kRestrictionListKey, -1),
                                      digest))
            continue;
        const auto found =
            idOfDigest.find(std::string(digest.Data(), static_cast<size_t>(digest.Length())));
        // A restriction without a counterpart stays out of the map, which later makes the lookup
        // fail for any item that carries it.
        if (found != idOfDigest.end())
            mRestrictionMap.Set(LongSettingOr(*restriction, kRestrictionIDKey, 0), found->second);
    }
}

// False means that the second profile has no matching restriction; idOfB is then left as it was.
bool GmProfileComparison::MapRestriction(int32_t idOfA, int32_t& idOfB) const {
    const int32_t* found = mRestrictionMap.Find(idOfA);
    if (!found)
        return false;
    idOfB = *found;
    return true;
}

void GmProfileComparison::CompareCategory(int32_t category) {
    const bool onA = mA->IsCategoryOn(category);
    const bool onB = mB->IsCategoryOn(category);
    // A category switched off counts the same as one that is on but has no items. When it is off
    // on both sides, the stored items do not matter.
    if (!onB) {
        if (onA && HasCategoryItems(*mA, category))
            mEqual = false;
        return;
    }
    if (!onA) {
        if (HasCategoryItems(*mB, category))
            mEqual = false;
        return;
    }
    // A type stored in neither profile gives two empty lists, which never differ.
    std::set<int32_t> types;
    // Both profiles feed one set, so a type stored only in the second one is visited too and shows
    // up as a difference in number.
    CollectStoredTypes(*mA, category, types);
    CollectStoredTypes(*mB, category, types);
    for (const int32_t type : types) {
        // Type tags outside the manager's range are passed over and make no difference.
        if (type < GpetProfileItemManager::kFirstType || type > GpetProfileItemManager::kLastType)
            continue;
        GpetItemList itemsOfB;
        ReadComparedItems(itemsOfB, *mB, category, type);
        GpetItemList itemsOfA;
        ReadComparedItems(itemsOfA, *mA, category, type);
        CompareItemsOfType(type, itemsOfA, itemsOfB);
        if (!mEqual)
            return;
    }
}

void GmProfileComparison::CompareItemsOfType(int32_t type, const GpetItemList& itemsOfA,
                                             const GpetItemList& itemsOfB) {
    // The exchange is considered only when one side has exactly one annotation item and the other
    // has none. In any other case the type goes through the ordinary matching below.
    if (type == kAnnotationType) {
        const GpetProfileItem* single = nullptr;
        const GmProfile* other = nullptr;
        if (itemsOfA.size() == 1 && itemsOfB.empty()) {
            single = itemsOfA.front().get();
            other = mB;
        } else if (itemsOfB.size() == 1 && itemsOfA.empty()) {
            single = itemsOfB.front().get();
            other = mA;
        }
        if (single) {
            // The levels must agree in both directions. A single item at error level needs all
            // three severities to be other than 0, and a single item below it needs at least one
            // of them to be 0.
            mEqual = HasAnnotationCombination(*other) &&
                     (Severity(*single) == GpetProfileItem::kSeverityError) ==
                         IsAnnotationCombinationAtErrorLevel(*other);
            return;
        }
    }
    if (itemsOfA.size() != itemsOfB.size()) {
        mEqual = false;
        return;
    }
    // Each item of the second profile can be used once only, so two like items on one side need
    // two on the other. As the numbers are equal, a partner for each item of the first side leaves
    // none over on the second.
    std::vector<bool> matched(itemsOfB.size(), false);
    for (const auto& a : itemsOfA) {
        int32_t restrictionOfB = 0;
        // Comes before the search, since without a counterpart for its restriction the item can
        // have no partner.
        if (!MapRestriction(a->GetRestrictionID(), restrictionOfB)) {
            mEqual = false;
            return;
        }
        bool found = false;
        for (size_t j = 0; j < itemsOfB.size() && !found; ++j) {
            const GpetProfileItem& b = *itemsOfB[j];
            if (matched[j] || b.GetRestrictionID() != restrictionOfB)
                continue;
            // Unequal severities rule out a pair of any other type; for annotation items this test
            // is skipped and IsEquivalentTo alone decides.
            if (type != kAnnotationType && Severity(b) != Severity(*a))
                continue;
            if (a->IsEquivalentTo(b, *mA, *mB))
                matched[j] = found = true;
        }
        if (!found) {
            mEqual = false;
            return;
        }
    }
}

void GmProfileComparison::CompareCheckLists() {
    const bool onA = mA->IsCategoryOn(kListCategory);
    const bool onB = mB->IsCategoryOn(kListCategory);
    const std::vector<int32_t> activeA = ActiveCheckLists(*mA);
    const std::vector<int32_t> activeB = ActiveCheckLists(*mB);
    // As with the categories, lists switched off count the same as lists switched on of which none
    // is active.
    if (!onB) {
        if (onA && !activeA.empty())
            mEqual = false;
        return;
    }
    if (!onA) {
        if (!activeB.empty())
            mEqual = false;
        return;
    }
    if (activeA.size() != activeB.size()) {
        mEqual = false;
        return;
    }
    for (size_t i = 0; i < activeA.size(); ++i) {
        const int32_t position = static_cast<int32_t>(i);
        int32_t mapped = 0;
        if (!MapRestriction(mA->GetEmbeddedListRestriction(kCheckLists, position), mapped))
            continue;
        if (mapped != mB->GetEmbeddedListRestriction(kCheckLists, position) ||
            !ActiveListFilesEqual(activeA[i], activeB[i])) {
            mEqual = false;
            return;
        }
    }
}

bool GmProfileComparison::ActiveListFilesEqual(int32_t indexOfA, int32_t indexOfB) {
    GPathName pathA;
    GPathName pathB;
    mA->GetEmbeddedListPath(kCheckLists, indexOfA, pathA);
    mB->GetEmbeddedListPath(kCheckLists, indexOfB, pathB);
    // Two lists without a path are equal, and one without a path never equals one that has a path.
    // No file is opened in either case.
    if (pathA.IsEmpty() || pathB.IsEmpty())
        return pathA.IsEmpty() && pathB.IsEmpty();
    return FilesEqual(pathA, pathB);
}

// Gives the MD5 of the list's content, by which BuildRestrictionMap recognises the same list in
// two profiles. False, for a missing entry or data that cannot be opened, keeps the restriction
// out of the map.
bool GetRestrictingListDigest(GmProfile& profile, int32_t index, GBuffer& out) {
    GAStream stream;
    if (!profile.GetEmbeddedListEntry(kRestrictingLists, index, stream))
        return false;
    const std::unique_ptr<GInStream> data(stream.OpenData(true));
    if (!data)
        return false;
    GInStream::ComputeMD5(*data, out);
    return true;
}

void DropItemsOfDisabledRestrictions(const GmProfile& profile, int32_t category,
                                     GpetItemList& items) {
    // In other major versions nothing is dropped, whatever restrictions the items name.
    if (profile.GetMajorVersion() != 4)
        return;
    GTable<int32_t> ids;
    profile.GetRestrictionIDs(category, ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = ids[i];
        if (profile.IsRestrictionEnabled(category, id))
            continue;
        // Runs from the back so that an erase moves only items already visited. The index is
        // tested before it is lowered, so three items are visited as 2, 1, 0 and the unsigned
        // counter never wraps within the body.
        for (size_t j = items.size(); j-- > 0;)
            if (items[j]->GetRestrictionID() == id)
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

namespace {

// The three item lists that together stand for the single annotation check, read without the items
// of disabled restrictions.
struct AnnotationCombination {
    GpetItemList mTypes;
    GpetItemList mArea;
    GpetItemList mPrintable;

    explicit AnnotationCombination(const GmProfile& profile) {
        ReadComparedItems(mTypes, profile, kAnnotationCategory, kAnnotationTypesType);
        ReadComparedItems(mArea, profile, kAnnotationCategory, kAnnotationAreaType);
        ReadComparedItems(mPrintable, profile, kPrintableAreaCategory, kPrintableAreaType);
    }
    bool HasOneOfEach() const {
        return mTypes.size() == 1 && mArea.size() == 1 && mPrintable.size() == 1;
    }
};

} // namespace

bool HasAnnotationCombination(const GmProfile& profile) {
    const AnnotationCombination combination(profile);
    // One item of each type is not enough, as both categories they lie in must also be switched
    // on.
    if (!combination.HasOneOfEach() || !profile.IsCategoryOn(kAnnotationCategory) ||
        !profile.IsCategoryOn(kPrintableAreaCategory))
        return false;
    const GpetProfileItem& types = *combination.mTypes.front();
    // The settings must have exactly this pattern: 28000 to 28002 on and 28003 off in the types
    // item, and 28006 to 28010 all on in the area item. One deviation and the three items no
    // longer stand for the single check.
    for (const int32_t key : {28000, 28001, 28002})
        if (!ReadBoolSetting(types, key))
            return false;
    if (ReadBoolSetting(types, 28003))
        return false;
    const GpetProfileItem& area = *combination.mArea.front();
    for (int32_t key = 28006; key <= 28010; ++key)
        if (!ReadBoolSetting(area, key))
            return false;
    return true;
}

bool IsAnnotationCombinationAtErrorLevel(const GmProfile& profile) {
    const AnnotationCombination combination(profile);
    // An incomplete combination answers true. The comparison above asks HasAnnotationCombination
    // first, so there this answer is not reached.
    if (!combination.HasOneOfEach())
        return true;
    return Severity(*combination.mTypes.front()) != 0 &&
           Severity(*combination.mArea.front()) != 0 &&
           Severity(*combination.mPrintable.front()) != 0;
}

void ValueRangeOf(int32_t value, int32_t code, GRange& out) {
    out.Clear();
    // 64 bits, so that the neighbours of the extreme values stay representable; a range that
    // ends up inverted or outside the domain is empty.
    const int64_t v = value;
    constexpr int64_t low = GRange::kOpenStart;
    constexpr int64_t high = GRange::kOpenEnd;
    // The codes mean below, up to, equal, not equal, above and from the value on, in the order 0
    // to 5. Value 10 with code 3 gives two ranges, one up to 9 and one from 11. An unknown code
    // leaves the range empty.
    switch (code) {
    case 0:
        AddClamped(out, low, v - 1);
        break;
    case 1:
        AddClamped(out, low, v);
        break;
    case 2:
        AddClamped(out, v, v);
        break;
    case 3:
        AddClamped(out, low, v - 1);
        AddClamped(out, v + 1, high);
        break;
    case 4:
        AddClamped(out, v + 1, high);
        break;
    case 5:
        AddClamped(out, v, high);
        break;
    default:
        break;
    }
}

// The sets of numbers are compared, not the settings, so below 5 (code 0) equals up to 4 (code 1).
// Two settings that both match nothing are decided by Compare on two empty ranges.
bool ValueRangesEqual(int32_t valueA, int32_t valueB, int32_t codeA, int32_t codeB) {
    GRange a;
    GRange b;
    ValueRangeOf(valueA, codeA, a);
    ValueRangeOf(valueB, codeB, b);
    return a.Compare(b) == 1;
}

// Order and repetition do not matter, and a longer piece is absorbed by a shorter one it contains:
// "foo" equals "foo, foobar", since each piece on either side contains "foo". An empty piece must
// occur in both lists or in neither.
bool TextListsEqual(const GString& listA, const GString& listB, int32_t modeA, int32_t modeB) {
    if (modeA != modeB)
        return false;
    GTable<GString> piecesA;
    GTable<GString> piecesB;
    bool emptyInA = false;
    bool emptyInB = false;
    SplitList(listA, piecesA, emptyInA);
    SplitList(listB, piecesB, emptyInB);
    if (emptyInA != emptyInB)
        return false;
    return EachWithinOther(piecesB, piecesA) && EachWithinOther(piecesA, piecesB);
}

namespace {

// A compare string as the information items read it: its words and whether it has a blank.
struct WordList {
    GTable<GString> mWords;
    bool mBlank = false;

    explicit WordList(const GString& text) { SplitList(text, mWords, mBlank); }
};

// Every text that a word of q matches is matched by a word of p, a blank included.
bool WordsCover(const WordList& p, const WordList& q) {
    if (q.mBlank && !p.mBlank)
        return false;
    // The words of p must be parts of those of q, not the reverse. With "ab" in p and "abc" in q,
    // a text that contains "abc" also contains "ab".
    return EachWithinOther(q.mWords, p.mWords);
}

} // namespace

bool InfoWordsStricter(const GString& ownWords, const GString& otherWords, int32_t ownOperation,
                       int32_t otherOperation) {
    const WordList own(ownWords);
    const WordList other(otherWords);
    // Operation 0 means that the text contains a word; any other number is taken as its negation.
    const bool ownContains = ownOperation == 0;
    const bool otherContains = otherOperation == 0;
    if (ownContains && otherContains)
        return WordsCover(own, other);
    // Negation turns the roles round. With "abc" as own word and "ab" as the other, a text without
    // "ab" also lacks "abc", so the own condition holds wherever the other does.
    if (!ownContains && !otherContains)
        return WordsCover(other, own);
    // From here on the operations differ. A containing condition is never stricter than a negated
    // one, so what remains is a negated own condition against a containing other one.
    if (ownContains)
        return false;
    const auto wordsOnly = [](const WordList& list) {
        return list.mWords.GetCount() > 0 && !list.mBlank;
    };
    // Holds only when one side has words and no blank while the other has no words at all.
    return (wordsOnly(own) && other.mWords.GetCount() == 0) ||
           (wordsOnly(other) && own.mWords.GetCount() == 0);
}

// Looks for the entries inside the text, not for the text inside the entries: the list "annot"
// accepts "annotation", but the list "annotation" does not accept "annot".
bool ListEntryWithin(const GTable<GString>& list, const GString& text) {
    GString haystack = text;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (haystack.Find(list[i], 0) >= 0)
            return true;
    return false;
}

bool ColorManagementProfilesEqual(bool images, const GmProfile& profileA,
                                  const GmProfile& profileB) {
    GpetItemList itemsA;
    GpetItemList itemsB;
    ReadItemsOfType(itemsA, kColorManagementCategory, kColorManagementType, profileA);
    ReadItemsOfType(itemsB, kColorManagementCategory, kColorManagementType, profileB);
    // Only the first colour-management item counts. Without one the pointer is null, which the
    // helpers read as all settings off and all names empty.
    const GpetProfileItem* a = itemsA.empty() ? nullptr : itemsA.front().get();
    const GpetProfileItem* b = itemsB.empty() ? nullptr : itemsB.front().get();
    if (!images) {
        const bool managed = BoolSetting(a, kTextManagedKey);
        if (managed != BoolSetting(b, kTextManagedKey))
            return false;
        // When neither side manages text, the stored names have no effect and are not compared.
        return !managed || ProfileNamesEqual(a, kFirstTextProfileKey, b, kFirstTextProfileKey);
    }
    const int32_t keyA = EffectiveImageProfileKey(a);
    const int32_t keyB = EffectiveImageProfileKey(b);
    // Images without conversion equal only images without conversion. Otherwise each side uses its
    // own effective key, so a profile that shares its text names from 9300 can equal one that
    // lists the same names from 9400.
    if (keyA == 0 || keyB == 0)
        return keyA == keyB;
    return ProfileNamesEqual(a, keyA, b, keyB);
}
