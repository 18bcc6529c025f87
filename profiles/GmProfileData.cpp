// The content of a profile's "Data": categories, restriction entries, embedded action lists with
// their cache, and the legacy numbered settings.

#include "profiles/GmProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmCachedActionList.h"

#include <climits>

namespace {

// From major version 3 on, the embedded list arrays sit in this category's dictionary, each under
// its list number; GetEmbeddedLists, SetEmbeddedLists and StripVersion4 must agree on it.
constexpr int32_t kListCategory = 113;
constexpr int32_t kRestrictionCategory = 116;

// The switch is text, not a boolean: it is written as "0" or "1", and a category dictionary
// without the key counts as on.
const GName kOn("On");
const GName kItems("Items");
const GName kRestrictions("Restrictions");
const GName kID("ID");
// Used in two places with different defaults: in a restriction entry an unknown id reads as
// disabled, while in an embedded list's stream dictionary a missing key means enabled.
const GName kEnabled("Enabled");
const GName kActionListName("ActionListName");
const GName kRestrictionID("RestrictionID");

// Made at run time: the name takes a copy of the text.
GName GmProfileDataDecimalKey(int32_t number) {
    GName name;
    name.Assign(GBuffer(static_cast<int>(number)));
    return name;
}

// The validity test has to come before GetType, and callers use this as their only null check.
bool GmProfileDataIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

// The digits at the start of the text as a number (0 when there are none); saturates rather
// than overflows.
int32_t LeadingNumber(const GBuffer& text) {
    // Wider than the result on purpose: value is at most INT32_MAX before each step, so
    // multiplying by ten and adding a digit still fits. "2147483648" therefore ends as 2147483647.
    int64_t value = 0;
    for (int32_t i = 0; i < text.Length(); ++i) {
        const char c = text.Data()[i];
        // Neither signs nor blanks are skipped: "12ab" gives 12, while "-5" and " 5" give 0.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

GAObject NullObject() {
    return GAObject();
}

// The array under key in a category dictionary; made (empty, direct) when missing or of another
// kind and create is set (in doc), else the null object.
GAObject CategoryArray(const GADict& dict, const GName& key, const GADoc& doc, bool create) {
    if (!dict.IsValid())
        return NullObject();
    const GAObject found = dict.Get(key);
    if (GmProfileDataIsKind(found, GAObjectImp::kArray))
        return found;
    if (!create)
        return NullObject();
    dict.Put(key, GAArray(doc, GAObjectImp::kCreateDirect));
    // Read back rather than returning the array made above, so that the caller edits the object
    // the dictionary really holds.
    return dict.Get(key);
}

} // namespace

// --- Categories

GADict GmProfile::GetCategoryDict(int32_t category, bool create) {
    if (!mValid)
        return GADict();
    const GName key = GmProfileDataDecimalKey(category);
    const GAObject found = mData.Get(key);
    if (GmProfileDataIsKind(found, GAObjectImp::kDict))
        return GADict(found);
    if (!create)
        return GADict();
    const GADoc doc = mDict.GetDoc();
    const GADict made(doc, GAObjectImp::kCreateDirect);
    // A new category starts switched off. Without this entry IsCategoryOn would take the fresh
    // dictionary for one that is on.
    made.Put(kOn, GAString(doc, GString("0"), GAObjectImp::kCreateDirect));
    mData.Put(key, made);
    // The stored handle may be another than the one put.
    return GADict(mData.Get(key));
}

// With create set, a missing category is made along with its array, and it comes switched off.
GAObject GmProfile::GetCategoryItems(int32_t category, bool create) {
    return CategoryArray(GetCategoryDict(category, create), kItems, mDict.GetDoc(), create);
}

// An array replaces the items; null removes them, and never makes a category just to clear it.
void GmProfile::SetCategoryItems(int32_t category, const GAObject& items) {
    const GADict dict = GetCategoryDict(category, !items.IsNull());
    if (!dict.IsValid())
        return;
    if (GmProfileDataIsKind(items, GAObjectImp::kArray)) {
        GAObject copy = items;
        // The array may belong to another PDF document, so it is brought into the profile's own
        // before it is stored. Only the local handle changes, as the argument is const.
        copy.MoveToDoc(mDict.GetDoc(), false);
        dict.Put(kItems, copy);
        Touch();
        return;
    }
    if (dict.Get(kItems).IsNull())
        return;
    dict.Remove(kItems);
    Touch();
}

// A missing category is off, one without the "On" key is on, and otherwise the leading number of
// the text must be exactly 1: "1" and "01" are on, "0" and "10" are off. The flags of the
// restriction entries are not looked at.
bool GmProfile::IsCategoryOn(int32_t category) const {
    if (!mValid)
        return false;
    const GAObject found = mData.Get(GmProfileDataDecimalKey(category));
    if (!GmProfileDataIsKind(found, GAObjectImp::kDict))
        return false;
    const GADict dict(found);
    if (!dict.HasKey(kOn))
        return true;
    GString text;
    dict.TryGetText(kOn, text);
    return LeadingNumber(text.Encode(GAsciiEncodingGet())) == 1;
}

void GmProfile::SetCategoryOn(int32_t category, bool on) {
    if (!mValid)
        return;
    // Only major version 3 switches the category through its "On" text. In the others the state is
    // written to the "Enabled" flag of each restriction entry, and a category without such an
    // array is left as it is.
    if (GetMajorVersion() != 3) {
        const GAObject entries = GetRestrictions(category, false);
        if (!GmProfileDataIsKind(entries, GAObjectImp::kArray))
            return;
        const GAArray array(entries);
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const GADict entry = array.GetDict(i);
            // Entries that already have the wanted state are passed over, so Touch is called only
            // for a real change.
            if (entry.GetBool(kEnabled).GetValue() == on)
                continue;
            entry.Put(kEnabled, GABool(mDict.GetDoc(), on, GAObjectImp::kCreateDirect));
            Touch();
        }
        return;
    }
    if (IsCategoryOn(category) == on)
        return;
    // Switching on a missing category makes it first, with "0", and then overwrites that with "1".
    // Switching off a missing one has already returned above, so no dictionary is made for it.
    GetCategoryDict(category, true)
        .Put(kOn, GAString(mDict.GetDoc(), GString(on ? "1" : "0"), GAObjectImp::kCreateDirect));
    Touch();
}

// --- Restriction entries

GAObject GmProfile::GetRestrictions(int32_t category, bool create) {
    return CategoryArray(GetCategoryDict(category, create), kRestrictions, mDict.GetDoc(), create);
}

void GmProfile::GetRestrictionIDs(int32_t category, GTable<int32_t>& out) const {
    out.RemoveAll();
    // With create false the non-const call changes nothing in the profile, which is what permits
    // the cast.
    const GAObject entries = const_cast<GmProfile*>(this)->GetRestrictions(category, false);
    if (!GmProfileDataIsKind(entries, GAObjectImp::kArray))
        return;
    const GAArray array(entries);
    // No entry is skipped, so position i in out is position i in the array. IndexOfRestriction
    // hands these positions on as array indices.
    for (int32_t i = 0; i < array.GetCount(); ++i)
        out.Append(array.GetDict(i).GetNumber(kID).GetInt());
}

// The first match wins: with the ids 5, 8, 5 a search for 5 gives 0. The methods that take an id
// go through here, so a second entry with the same id is out of their reach until the first is
// removed. An unknown id gives -1.
int32_t GmProfile::IndexOfRestriction(int32_t category, int32_t id) const {
    GTable<int32_t> ids;
    GetRestrictionIDs(category, ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

// The result is a handle on the stored entry, not a copy, so the setters below change the profile
// by writing to it. It is invalid when the id is unknown.
GADict GmProfile::RestrictionEntry(int32_t category, int32_t id) const {
    const int32_t index = IndexOfRestriction(category, id);
    if (index < 0)
        return GADict();
    return GAArray(const_cast<GmProfile*>(this)->GetRestrictions(category, false)).GetDict(index);
}

void GmProfile::AddRestriction(int32_t category, int32_t id) {
    if (!mValid)
        return;
    // The state must be read before "On" is removed below, because a category without that key
    // counts as on. With "On" at "0" the first entry thus gets "Enabled" false; read later, it
    // would get true.
    const bool on = IsCategoryOn(category);
    const GADoc doc = mDict.GetDoc();
    const GADict entry(doc, GAObjectImp::kCreateDirect);
    entry.Put(kID, GANumber(doc, id, GAObjectImp::kCreateDirect));
    entry.Put(kEnabled, GABool(doc, on, GAObjectImp::kCreateDirect));
    GAArray(GetRestrictions(category, true)).Append(entry);
    // The category's switch lives on in its first entry.
    GetCategoryDict(category, false).Remove(kOn);
    Touch();
}

void GmProfile::RemoveRestriction(int32_t category, int32_t id) {
    const int32_t index = IndexOfRestriction(category, id);
    if (index < 0)
        return;
    const GAArray array(GetRestrictions(category, false));
    array.RemoveAt(index);
    // An emptied array goes together with its key, since StripVersion4 takes entry 0 of whatever
    // restriction array it finds.
    if (array.GetCount() == 0)
        GetCategoryDict(category, false).Remove(kRestrictions);
    Touch();
}

void GmProfile::ChangeRestrictionID(int32_t category, int32_t oldID, int32_t newID) {
    const GADict entry = RestrictionEntry(category, oldID);
    if (entry.IsValid())
        entry.Put(kID, GANumber(mDict.GetDoc(), newID, GAObjectImp::kCreateDirect));
}

bool GmProfile::IsRestrictionEnabled(int32_t category, int32_t id) const {
    const GADict entry = RestrictionEntry(category, id);
    return entry.IsValid() && entry.GetBool(kEnabled).GetValue();
}

void GmProfile::SetRestrictionEnabled(int32_t category, int32_t id, bool enabled) {
    const GADict entry = RestrictionEntry(category, id);
    if (!entry.IsValid())
        return;
    entry.Put(kEnabled, GABool(mDict.GetDoc(), enabled, GAObjectImp::kCreateDirect));
    Touch();
}

void GmProfile::SetRestrictionValue(int32_t category, int32_t id, const GName& key,
                                    const GAObject& value) {
    const GADict entry = RestrictionEntry(category, id);
    if (!entry.IsValid())
        return;
    entry.Put(key, value);
    Touch();
}

// Null stands both for an unknown id and for an entry without the key; the caller cannot tell them
// apart.
GAObject GmProfile::GetRestrictionValue(int32_t category, int32_t id, const GName& key) const {
    const GADict entry = RestrictionEntry(category, id);
    return entry.IsValid() ? entry.Get(key) : NullObject();
}

// --- Embedded action lists

GAObject GmProfile::GetEmbeddedLists(int32_t list, bool create) {
    if (!mValid)
        return NullObject();
    const GADoc doc = mDict.GetDoc();
    // The place depends on the major version: above 2, list 1 is key 1 inside the list category;
    // up to 2 it is the numbered setting 1 in the profile data itself.
    if (GetMajorVersion() > 2) {
        const GADict category = GetCategoryDict(kListCategory, create);
        if (!category.IsValid())
            return NullObject();
        const GName key = GmProfileDataDecimalKey(list);
        GAObject found = category.Get(key);
        if (GmProfileDataIsKind(found, GAObjectImp::kArray)) {
            // Two lists sharing one array would change together: the one asked for gets its
            // own copy.
            for (int32_t other = 0; other <= 2; ++other) {
                // If lists 0 and 1 hold the same array, asking for list 1 clones it and stores the
                // clone under key 1, while list 0 keeps the original. This happens with create
                // false too, so even a reading call can replace the stored array.
                if (other == list || category.Get(GmProfileDataDecimalKey(other)) != found)
                    continue;
                GADeepCloneStrategy strategy;
                found.Clone(strategy, doc);
                category.Put(key, found);
                found = category.Get(key);
                // One clone is enough: the new array is no longer shared with the remaining lists
                // either.
                break;
            }
            return found;
        }
        if (!create)
            return NullObject();
        const GAArray made(doc, GAObjectImp::kCreateIndirect);
        category.Put(key, made);
        return made;
    }
    GAObject found;
    if (GetSetting(list, found) && GmProfileDataIsKind(found, GAObjectImp::kArray))
        return found;
    if (!create)
        return NullObject();
    const GAArray made(doc, GAObjectImp::kCreateIndirect);
    SetSettingObject(list, made);
    return made;
}

// Null placeholders, which InsertListElement adds as padding, are counted too, so the result is a
// bound for indices and not the number of streams.
int32_t GmProfile::CountEmbeddedLists(int32_t list) {
    const GAObject lists = GetEmbeddedLists(list, false);
    return GmProfileDataIsKind(lists, GAObjectImp::kArray) ? GAArray(lists).GetCount() : 0;
}

// A placeholder or other non-stream element is reported like an index out of range, with false,
// and out stays untouched.
bool GmProfile::GetEmbeddedListEntry(int32_t list, int32_t index, GAStream& out) {
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray) || index < 0 || index >= GAArray(lists).GetCount())
        return false;
    const GAObject element = GAArray(lists).Get(index);
    if (!GmProfileDataIsKind(element, GAObjectImp::kStream))
        return false;
    out = GAStream(element);
    return true;
}

// The count matters only when the cache is first made; an existing one keeps its size. Code that
// inserts, removes or swaps array elements must therefore do the same to the cache, or a slot
// would answer for another list. The reference holds only until ClearListCache erases the entry.
GmProfile::ListCache& GmProfile::CacheOf(int32_t list, int32_t count) {
    auto found = mListCache.find(list);
    if (found == mListCache.end()) {
        found = mListCache.emplace(list, ListCache()).first;
        found->second.resize(static_cast<size_t>(count > 0 ? count : 0));
    }
    return found->second;
}

// The index 0 is a filler; with append set it is not used.
void GmProfile::AppendEmbeddedList(int32_t list, int32_t restrictionID, const GPathName& path) {
    InsertListElement(list, 0, true, restrictionID, path);
}

void GmProfile::InsertEmbeddedList(int32_t list, int32_t index, int32_t restrictionID,
                                   const GPathName& path) {
    InsertListElement(list, index, false, restrictionID, path);
}

// Embeds the whole file at the path as a stream and keeps array and cache in step. The file's
// bytes are stored even when no action list could be acquired from it; the stored name is then
// empty.
void GmProfile::InsertListElement(int32_t list, int32_t index, bool append, int32_t restrictionID,
                                  const GPathName& path) {
    if (!mValid || (!append && index < 0))
        return;
    const GAArray lists(GetEmbeddedLists(list, true));
    // With no elements in the array, any slots still cached belong to lists that are gone.
    if (lists.GetCount() == 0)
        ClearListCache(list);
    // Must be taken before the array grows. With 2 lists a new cache gets 2 slots and the append
    // below makes it 3; taken afterwards it would start with 3 and end with 4.
    ListCache& cache = CacheOf(list, lists.GetCount());
    GString name;
    {
        // The inner block releases the acquired list before the file is read for its bytes.
        const GmAcquiredActionList acquired(path);
        if (const GmActionList* actionList = acquired.GetActionList())
            actionList->GetName(name);
    }
    GBuffer bytes;
    GFileInStream(path).CopyAllTo(bytes);
    const GADoc doc = mDict.GetDoc();
    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    streamDict.Put(kActionListName, GAString(doc, name, GAObjectImp::kCreateDirect));
    // -1 means no restriction and is expressed by leaving the key out; GetEmbeddedListRestriction
    // turns the missing key back into -1.
    if (restrictionID != -1)
        streamDict.Put(kRestrictionID, GANumber(doc, restrictionID, GAObjectImp::kCreateDirect));
    const GAStream stream(doc, streamDict, bytes, false, GTable<GAFilter>());
    // An index past the end is honoured by padding: with 2 lists and index 4, nulls go to
    // positions 2 and 3 and the stream to 4, and the cache grows to 5 with it. An index equal to
    // the count simply appends.
    if (append || index >= lists.GetCount()) {
        while (!append && lists.GetCount() < index) {
            lists.Append(NullObject());
            cache.emplace_back();
        }
        lists.Append(stream);
        cache.emplace_back();
    } else {
        lists.Insert(index, stream);
        // The empty slot shifts the later ones just as the array insert did: at index 1 of 3, the
        // old slots 1 and 2 become 2 and 3. The new one is filled on first use by
        // OpenCachedActionList.
        cache.insert(cache.begin() + index, nullptr);
    }
    Touch();
}

void GmProfile::RemoveEmbeddedList(int32_t list, int32_t index) {
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray) || index < 0 || index >= GAArray(lists).GetCount())
        return;
    // Fetched while the element is still in the array, so that a newly made cache also has the
    // slot that is erased below.
    ListCache& cache = CacheOf(list, GAArray(lists).GetCount());
    GAArray(lists).RemoveAt(index);
    if (static_cast<size_t>(index) < cache.size())
        cache.erase(cache.begin() + index);
    Touch();
}

void GmProfile::SwapEmbeddedLists(int32_t list, int32_t first, int32_t second) {
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray))
        return;
    const GAArray array(lists);
    const int32_t count = array.GetCount();
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    ListCache& cache = CacheOf(list, count);
    // Both handles are read before either is written, since the first Put overwrites one of the
    // two positions.
    const GAObject a = array.Get(first);
    const GAObject b = array.Get(second);
    array.Put(first, b);
    array.Put(second, a);
    // The opened lists move with their streams; otherwise each index would return the other one's
    // action list.
    if (static_cast<size_t>(first) < cache.size() && static_cast<size_t>(second) < cache.size())
        std::swap(cache[static_cast<size_t>(first)], cache[static_cast<size_t>(second)]);
    Touch();
}

void GmProfile::SetEmbeddedLists(int32_t list, const GAObject& lists) {
    // The kind is checked before mValid, so a wrong object throws even when the profile is
    // invalid.
    if (!lists.IsNull() && !GmProfileDataIsKind(lists, GAObjectImp::kArray))
        throw GAExWrongObjectType();
    if (!mValid)
        return;
    GAObject copy = NullObject();
    // An empty array is treated like null: copy stays null and the list is cleared.
    if (!lists.IsNull() && GAArray(lists).GetCount() > 0) {
        copy = lists;
        copy.MoveToDoc(mDict.GetDoc(), false);
    }
    // The cached lists were opened from the streams about to be replaced. Clearing comes after the
    // move, so an exception from there leaves both cache and stored array as they were.
    ClearListCache(list);
    if (GetMajorVersion() > 2) {
        const GADict category = GetCategoryDict(kListCategory, !copy.IsNull());
        if (!category.IsValid())
            return;
        // With nothing to store this puts null under the key, which in PDF is the same as having
        // no entry. For null the category is not made, hence the early return above.
        category.Put(GmProfileDataDecimalKey(list), copy);
        Touch();
        return;
    }
    SetSettingObject(list, copy);
}

// The handle is taken before the list is cleared, so the caller still gets the array although the
// profile no longer refers to it. The list's cache is emptied on the way.
GAObject GmProfile::TakeEmbeddedLists(int32_t list) {
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray))
        return NullObject();
    SetEmbeddedLists(list, NullObject());
    return lists;
}

// An index outside the list reads as enabled, the same default that a missing flag has.
bool GmProfile::IsEmbeddedListEnabled(int32_t list, int32_t index) {
    GTable<bool> flags;
    GetEmbeddedListFlags(list, flags);
    if (index < 0 || index >= flags.GetCount())
        return true;
    return flags[index];
}

// There is one flag for each element, placeholders included, so the indices match those of the
// array and of GetEmbeddedListNames.
void GmProfile::GetEmbeddedListFlags(int32_t list, GTable<bool>& out) {
    out.RemoveAll();
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray))
        return;
    const GAArray array(lists);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        bool enabled = true;
        const GAObject element = array.Get(i);
        // Kept apart from enabled, which takes the value over only when the read succeeded.
        bool stored = true;
        if (GmProfileDataIsKind(element, GAObjectImp::kStream) &&
            GAStream(element).GetDict().TryGetBool(kEnabled, stored))
            enabled = stored;
        out.Append(enabled);
    }
}

void GmProfile::SetEmbeddedListEnabled(int32_t list, int32_t index, bool enabled) {
    GAStream stream;
    if (GetMajorVersion() < 3 || !GetEmbeddedListEntry(list, index, stream))
        return;
    // Only the disabled state is stored. GetEmbeddedListFlags reads a missing key as enabled, so
    // enabling just drops it.
    if (enabled)
        stream.GetDict().Remove(kEnabled);
    else
        stream.GetDict().Put(kEnabled, GABool(mDict.GetDoc(), false, GAObjectImp::kCreateDirect));
}

void GmProfile::GetEmbeddedListNames(int32_t list, GTable<GString>& out) {
    out.RemoveAll();
    const GAObject lists = GetEmbeddedLists(list, false);
    if (!GmProfileDataIsKind(lists, GAObjectImp::kArray))
        return;
    const GAArray array(lists);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        GString name;
        const GAObject element = array.Get(i);
        if (GmProfileDataIsKind(element, GAObjectImp::kStream))
            GAStream(element).GetDict().TryGetText(kActionListName, name);
        // Elements without a name, and those that are not streams, add an empty string, so that
        // names and list indices stay aligned.
        out.Append(name);
    }
}

int32_t GmProfile::GetEmbeddedListRestriction(int32_t list, int32_t index) {
    GAStream stream;
    if (!GetEmbeddedListEntry(list, index, stream))
        return -1;
    const GAObject id = stream.GetDict().Get(kRestrictionID);
    // A missing id, or one that is not a number, gives -1 just as an index without a stream does.
    return GmProfileDataIsKind(id, GAObjectImp::kNumber) ? GANumber(id).GetInt() : -1;
}

void GmProfile::SetEmbeddedListRestriction(int32_t list, int32_t index, int32_t restrictionID) {
    GAStream stream;
    if (!GetEmbeddedListEntry(list, index, stream))
        return;
    // Mirrors InsertListElement: -1 is never written as a number.
    if (restrictionID == -1)
        stream.GetDict().Remove(kRestrictionID);
    else
        stream.GetDict().Put(kRestrictionID,
                             GANumber(mDict.GetDoc(), restrictionID, GAObjectImp::kCreateDirect));
}

// Opens an embedded list on first use and returns the same object afterwards. The cache owns it,
// so the pointer ends when the list is removed or replaced, or its cache is cleared; callers must
// not delete it.
GmCachedActionList* GmProfile::OpenCachedActionList(int32_t list, int32_t index) {
    const int32_t count = CountEmbeddedLists(list);
    ListCache& cache = CacheOf(list, count);
    if (index < 0 || static_cast<size_t>(index) >= cache.size())
        return nullptr;
    std::unique_ptr<GmCachedActionList>& slot = cache[static_cast<size_t>(index)];
    if (slot)
        return slot.get();
    GAStream stream;
    // The slot stays null on failure, so a later call tries again instead of finding a half-made
    // entry.
    if (!GetEmbeddedListEntry(list, index, stream))
        return nullptr;
    slot = std::make_unique<GmCachedActionList>(stream);
    return slot.get();
}

GmActionList* GmProfile::GetEmbeddedActionList(int32_t list, int32_t index) {
    GmCachedActionList* cached = OpenCachedActionList(list, index);
    return cached ? cached->GetActionList() : nullptr;
}

void GmProfile::GetEmbeddedListPath(int32_t list, int32_t index, GPathName& out) {
    // Reset first, so a list that cannot be opened leaves an empty path and not the caller's
    // earlier one.
    out = GPathName();
    if (GmCachedActionList* cached = OpenCachedActionList(list, index))
        out = cached->GetPath();
}

void GmProfile::ClearListCache(int32_t list) {
    const auto found = mListCache.find(list);
    if (found == mListCache.end())
        return;
    ListCache& cache = found->second;
    // The opened lists are destroyed one by one from the highest index down, while the map still
    // has the entry; only then is the entry itself erased.
    while (!cache.empty())
        cache.pop_back();
    mListCache.erase(found);
}

void GmProfile::ClearAllListCaches() {
    // The first key is looked up afresh in each round, because ClearListCache erases the entry it
    // came from and an iterator kept across the call would dangle.
    while (!mListCache.empty())
        ClearListCache(mListCache.begin()->first);
}

// --- Legacy numbered settings

bool GmProfile::GetSetting(int32_t number, GAObject& out) const {
    if (!mValid)
        return false;
    // Here out is overwritten even when the result is false: it then holds the null object. With
    // an invalid profile it is not touched.
    out = mData.Get(GmProfileDataDecimalKey(number));
    return !out.IsNull();
}

bool GmProfile::HasSetting(int32_t number) const {
    return mValid && mData.HasKey(GmProfileDataDecimalKey(number));
}

bool GmProfile::GetSettingBytes(int32_t number, GBuffer& out) const {
    out = GBuffer();
    return mValid && mData.TryGetBytes(GmProfileDataDecimalKey(number), out);
}

// Returns an empty buffer for a missing setting as well as for an empty one; the overload with the
// bool result tells the two apart.
GBuffer GmProfile::GetSettingBytes(int32_t number) const {
    GBuffer bytes;
    GetSettingBytes(number, bytes);
    return bytes;
}

bool GmProfile::GetSettingText(int32_t number, GString& out) const {
    out.Clear();
    return mValid && mData.TryGetText(GmProfileDataDecimalKey(number), out);
}

// Returns the caller's own string, so the call can stand inside an expression; the reference lives
// as long as that string.
const GString& GmProfile::GetSettingString(GString& out, int32_t number) const {
    GetSettingText(number, out);
    return out;
}

// Unlike the byte and text setters below, this does not compare with the old value: each call on a
// valid profile counts as a change.
void GmProfile::SetSettingObject(int32_t number, const GAObject& object) {
    if (!mValid)
        return;
    mData.Put(GmProfileDataDecimalKey(number), object);
    Touch();
}

void GmProfile::SetSettingBytes(int32_t number, const GBuffer& bytes) {
    if (!mValid)
        return;
    const GName key = GmProfileDataDecimalKey(number);
    GBuffer current;
    // Only a stored string with equal bytes counts as unchanged. A value of another kind is
    // replaced by a string in any case.
    if (GmProfileDataIsKind(mData.Get(key), GAObjectImp::kString) && mData.TryGetBytes(key, current) &&
        current == bytes)
        return;
    mData.Put(key, GAString(mDict.GetDoc(), bytes, GAObjectImp::kCreateDirect));
    Touch();
}

void GmProfile::SetSetting(int32_t number, const GString& text) {
    if (!mValid)
        return;
    const GName key = GmProfileDataDecimalKey(number);
    GString current;
    // No kind is asked for here, unlike in SetSettingBytes: whatever already reads as the same
    // text is left in place.
    if (mData.TryGetText(key, current) && current == text)
        return;
    mData.Put(key, GAString(mDict.GetDoc(), text, GAObjectImp::kCreateDirect));
    Touch();
}

void GmProfile::RemoveSetting(int32_t number) {
    if (!HasSetting(number))
        return;
    mData.Remove(GmProfileDataDecimalKey(number));
    Touch();
}

// Returns the keys of the whole profile data, so the numbers of category dictionaries appear among
// those of the plain settings.
void GmProfile::GetSettingKeys(GSet<GName>& out) const {
    out.RemoveAll();
    if (!mValid)
        return;
    GADictIterator entries(mData);
    GName key;
    while (entries.NextKey(key))
        out.Add(key);
}

void GmProfile::KeepSettings(const GRange& keep) {
    GSet<GName> keys;
    // The keys are collected before the loop, so nothing is removed from the dictionary while an
    // iterator runs over it.
    GetSettingKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        const GName& key = keys.KeyAt(i);
        // Category dictionaries are judged by number as well: key "113" goes, with all its
        // embedded lists, unless the range contains 113. A key that does not start with a digit
        // counts as 0.
        if (!keep.Contains(LeadingNumber(key.Text())))
            mData.Remove(key);
    }
}

// --- Version switch

void GmProfile::StripVersion4() {
    if (!mValid)
        return;
    const GADict lists = GetCategoryDict(kListCategory, false);
    // List 2 is dropped; lists 0 and 1 stay where they are.
    if (lists.IsValid())
        lists.Remove(GmProfileDataDecimalKey(2));
    GADictIterator entries(mData);
    GName key;
    GAObject value;
    while (entries.Next(key, value)) {
        const GADict category(value);
        const GAObject restrictions = category.Get(kRestrictions);
        if (!GmProfileDataIsKind(restrictions, GAObjectImp::kArray))
            continue;
        // Undoes what AddRestriction did: the first entry's flag becomes the category's "On" text
        // again and the other entries are lost. Flags of false, true give "0".
        const bool on = GAArray(restrictions).GetDict(0).GetBool(kEnabled).GetValue();
        category.Put(kOn,
                     GAString(mDict.GetDoc(), GString(on ? "1" : "0"), GAObjectImp::kCreateDirect));
        category.Remove(kRestrictions);
    }
    // Removed only after the loop, which until then changes the category dictionaries but not the
    // set of keys being iterated.
    mData.Remove(GmProfileDataDecimalKey(kRestrictionCategory));
    Touch();
}
