/*
 * Holds the findings of one configuration as a table of keys, each with a table of values, each
 * with the list of object ids that had the value. The record owns the ids in these lists and the
 * marked ids, while the first-seen and mark tables only borrow pointers to them and look them up
 * by the ids' content. That is why changing or deleting an id needs care: tables are keyed again
 * after ids resolve, and ids are deleted only after the lookups that may still reach them.
 * Findings and marks are collected first, positions are resolved on commit, and Write prunes the
 * lists before storing them in the layout that the reading constructor takes back.
 */
#include "report/database/GrRecord.h"

#include "core/containers/GSet.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordCollectionParent.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueReader.h"

#include <string>
#include <utility>

namespace {

// Calls visit(key, value dictionary) for every stored value of "LoggedVariables" until it answers
// false.
template <class Visit>
void ForEachLoggedValue(const GADict& dict, Visit visit) {
    // A missing table visits nothing, and entries of another type are skipped, so the visitor sees
    // only dictionaries.
    const GAObject logged = dict.Get("LoggedVariables");
    if (!logged->AsDict())
        return;
    GName key;
    GAObject entry;
    // The braces make this an object; with parentheses the line would declare a function.
    GADictIterator it{GADict(logged)};
    while (it.Next(key, entry)) {
        if (!entry->AsArray())
            continue;
        const GAArray values(entry);
        for (int32_t v = 0; v < values.GetCount(); ++v) {
            const GAObject element = values.Get(v);
            // Leaves both loops at once, so no later key is visited either.
            if (element->AsDict() && !visit(key, GADict(element)))
                return;
        }
    }
}

// The number of ids the stored record lists, counted before any is read: arrays shared by
// reference can list far more ids than the file holds.
int64_t CountStoredIDs(const GADict& dict) {
    // Counted in 64 bits and once per reference, as the constructor reads them: one array of 1,000
    // ids shared by 500 values counts as 500,000.
    int64_t count = 0;
    ForEachLoggedValue(dict, [&](const GName&, const GADict& value) {
        const GAObject ids = value.Get("IDs");
        if (ids->AsArray())
            count += GAArray(ids).GetCount();
        // Stops the walk once the limit is passed. The result then only tells that there are too
        // many, not how many.
        return count <= kMaxStoredIDsPerRecord;
    });
    for (const char* marks : {"UnLoggedIDs", "ReLoggedIDs"}) {
        const GAObject ids = dict.Get(marks);
        if (ids->AsArray())
            count += GAArray(ids).GetCount();
    }
    return count;
}

// The table is emptied too, so a second call deletes nothing. Callers first make sure that no
// later lookup compares against these ids.
void DeleteIDs(GTable<GrObjectID*>& ids) {
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        delete ids[i];
    ids.RemoveAll();
}

// The id arrays leave out ids whose stored form is null (an annotation id not resolved, say).
void AppendStoredID(const GAArray& array, const GrObjectID& id, const GADoc& target) {
    const GAObject stored = id.Write(target);
    if (!stored.IsNull())
        array.Append(stored);
}

} // namespace

GrRecord::GrRecord(GrRecordConfiguration* configuration, GrRecordCollection* collection)
    : mConfiguration(configuration), mCollection(collection), mValues(5), mFirstSeen(5), mMarks(5) {
}

// Delegating: when reading fails the destructor runs and frees what was read so far.
GrRecord::GrRecord(const GAObject& stored, GrRecordCollection* collection)
    : GrRecord(nullptr, collection) {
    // Made up front so that GetFirstObjectBox returns the stored box and never works one out: ids
    // read here go through AddValue, which records no first-seen entry. Without a stored box the
    // default one stays.
    mFirstObjectBox = std::make_unique<GRectBase<double>>();
    const GADict dict(stored);
    if (CountStoredIDs(dict) > kMaxStoredIDsPerRecord) {
        const std::string why = "A stored record lists more than " +
                                std::to_string(kMaxStoredIDsPerRecord) + " object ids";
        throw GCustomException(GException::kGeneral, GString(why.c_str()));
    }
    GrConfigurationPool& pool = collection->GetOwner()->GetConfigurationPool();
    // The collection and its owner must exist here, unlike in AddValue and MarkChanged, which do
    // without them.
    mConfiguration = pool.ReadConfiguration(dict.GetDict("Configuration"));
    // One value budget for every value of the record.
    const GrValueReadScope budget;
    ForEachLoggedValue(dict, [&](const GName& key, const GADict& valueDict) {
        const GAArray ids = valueDict.GetArray("IDs");
        const GAObject storedValue = valueDict.Get("Value");
        // Held across the loop, since AddValue takes a plain pointer. Three ids under one value
        // end up in one list of three, and a value without ids adds nothing to the record.
        const GrValueRef value =
            storedValue.IsNull() ? GrValueRef(new GrValueEmpty()) : ReadValue(storedValue);
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            AddValue(key, value.Get(), ReadObjectID(ids.Get(i)));
        return true;
    });
    const struct {
        const char* key;
        bool relogged;
    } kMarkKeys[] = {{"UnLoggedIDs", false}, {"ReLoggedIDs", true}};
    for (const auto& marks : kMarkKeys) {
        const GAObject array = dict.Get(marks.key);
        if (!array->AsArray())
            continue;
        const GAArray ids(array);
        // Stored marks pass through the same merging as new ones, so an id listed twice in one
        // array counts once, and one listed in both arrays ends up with no mark.
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            MarkObjectID(ReadObjectID(ids.Get(i)), marks.relogged);
    }
    const GAObject box = dict.Get("FirstObjectBBox");
    if (box->AsArray())
        *mFirstObjectBox = ReadBox(GAArray(box));
}

GrRecord::~GrRecord() {
    // Next gives the first used slot at or after its argument and a negative number at the end,
    // hence the step to k + 1. The other walks over these tables work the same way.
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            DeleteIDs(*table->ValueAt(v));
            delete table->ValueAt(v);
        }
        delete table;
    }
    mValues.RemoveAll();
    mFirstSeen.RemoveAll();
    // The mark table borrows its keys from the marked ids, so it is emptied before they are
    // deleted.
    mMarks.RemoveAll();
    DeleteIDs(mMarkedIDs);
}

// The new table stays with the unique_ptr until the dictionary holds it, so an exception from Set
// does not leak it.
GrRecord::ValueTable& GrRecord::GetKeyValues(const GName& key) {
    if (ValueTable** found = mValues.Find(key))
        return **found;
    auto table = std::make_unique<ValueTable>(5);
    mValues.Set(key, table.get());
    return *table.release();
}

// Takes over the id and shares the value. Ids with an equal value under the same key join one
// list, and repeated ids are let in here; RemoveDuplicateIDs thins them out before writing.
void GrRecord::AddValue(const GName& key, GrValue* value, GrObjectIDPtr id) {
    const GrValueRef held(value);
    // Before the value is hashed into the table.
    if (value && mCollection && mCollection->GetOwner())
        if (GrReportDatabase* database = mCollection->GetOwner()->GetDatabase())
            database->KeepCopyOf(*value);
    ValueTable& table = GetKeyValues(key);
    IDList** list = table.Find(held);
    if (!list) {
        auto made = std::make_unique<IDList>();
        table.Set(held, made.get());
        made.release();
        list = table.Find(held);
    }
    (*list)->Append(id.Get());
    // Given up only after the append, so the id is still freed if the append throws.
    id.Release();
    MarkChanged();
}

void GrRecord::AddValueWithBox(const GName& key, GrValue* value, GrObjectIDPtr id,
                               const GRectBase<double>& box) {
    const GrValueRef held(value);
    // Taken before the move, which leaves the smart pointer empty. The object itself lives on in
    // the value's list, so the pointer can serve as a key.
    const GrObjectID* object = id.Get();
    AddValue(key, value, std::move(id));
    const IDKey idKey{object};
    // Only the first sighting counts: for objects A, B, A the entries are A with number 0 and B
    // with number 1, and the second A changes neither box nor number.
    if (!mFirstSeen.Find(idKey))
        mFirstSeen.Set(idKey, FirstSeen{box, mFirstSeen.Count()});
}

// From the release on, MergeMark is responsible for the id: it either keeps it among the marked
// ids or deletes it.
void GrRecord::MarkObjectID(GrObjectIDPtr id, bool relogged) {
    GrObjectID* object = id.Get();
    id.Release();
    MergeMark(object, relogged);
}

// An equal mark is a duplicate and is dropped, while an opposite one cancels the mark that was
// there. Un-logging and then re-logging an object leaves no mark, and un-logging it once more
// starts a new one with the new id.
void GrRecord::MergeMark(GrObjectID* id, bool relogged) {
    const IDKey key{id};
    bool* mark = mMarks.Find(key);
    if (!mark) {
        mMarkedIDs.Append(id);
        mMarks.Set(key, relogged);
        MarkChanged();
        return;
    }
    if (*mark != relogged) {
        // The stored key points at the earlier id, which stays in mMarkedIDs. The new id is
        // deleted only after this lookup has used it.
        mMarks.Remove(key);
        MarkChanged();
    }
    delete id;
}

void GrRecord::MarkChanged() const {
    if (mCollection && mCollection->GetOwner())
        mCollection->GetOwner()->MarkChanged();
}

// Takes the object out of all lists under all keys. The argument must not be an id from these
// lists' ownership that is needed afterwards, since matching ids are deleted before the return.
bool GrRecord::RemoveObjectID(const GrObjectID& id) {
    GTable<GrObjectID*> removed;
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            IDList& list = *table->ValueAt(v);
            // Walked from the end so that RemoveAt does not shift entries still to be looked at.
            for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                if (id.IsEqual(*list[i])) {
                    removed.Append(list[i]);
                    list.RemoveAt(i);
                }
            }
        }
    }
    RemoveEmptyEntries();
    // The stored key may point at one of the ids just taken out, so this lookup has to come before
    // DeleteIDs.
    mFirstSeen.Remove(IDKey{&id});
    const bool any = removed.GetCount() > 0;
    DeleteIDs(removed);
    MarkChanged();
    return any;
}

// Resolving changes how an id hashes, so between the first Resolve and the assignment the old
// table may be walked by slot but not searched by key. The rebuilt table has the same pointers in
// their new places.
void GrRecord::ResolveObjectIDs() {
    GDict<IDKey, FirstSeen> resolved(5);
    for (int32_t i = mFirstSeen.Next(0); i >= 0; i = mFirstSeen.Next(i + 1))
        const_cast<GrObjectID*>(mFirstSeen.KeyAt(i).mID)->Resolve();
    for (int32_t i = mFirstSeen.Next(0); i >= 0; i = mFirstSeen.Next(i + 1))
        resolved.Set(mFirstSeen.KeyAt(i), mFirstSeen.ValueAt(i));
    mFirstSeen = resolved;
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            // An id that is also a first-seen key has been resolved above already, so Resolve has
            // to stand being called twice.
            IDList& list = *table->ValueAt(v);
            for (int32_t i = 0; i < list.GetCount(); ++i)
                list[i]->Resolve();
        }
    }
    // Marked objects are named by position too, or their marks would be stored without them;
    // the marks are keyed again, as resolved ids hash differently.
    for (int32_t i = 0; i < mMarkedIDs.GetCount(); ++i)
        mMarkedIDs[i]->Resolve();
    GDict<IDKey, bool> resolvedMarks(5);
    for (int32_t i = mMarks.Next(0); i >= 0; i = mMarks.Next(i + 1))
        resolvedMarks.Set(mMarks.KeyAt(i), mMarks.ValueAt(i));
    mMarks = resolvedMarks;
    // Un-logged objects that have findings lose them, and the mark has done its work.
    GTable<IDKey> done;
    // Finished marks are gathered first and removed after the walk, which would otherwise run over
    // a table that is changing. An un-log mark whose object has no findings here stays and is
    // written, as do re-log marks. RemoveObjectID is given an id owned by mMarkedIDs, so the ids
    // it deletes do not include its own argument.
    for (int32_t i = mMarks.Next(0); i >= 0; i = mMarks.Next(i + 1)) {
        if (!mMarks.ValueAt(i) && RemoveObjectID(*mMarks.KeyAt(i).mID))
            done.Append(mMarks.KeyAt(i));
    }
    for (int32_t i = 0; i < done.GetCount(); ++i)
        mMarks.Remove(done[i]);
}

// With several instance keys an object counts only if it has a value under each of them. For two
// keys the full set is binary 11: an object seen under both stays, and one seen under the first
// alone has 01 and is removed.
void GrRecord::RemoveIncompleteIDs() {
    const GTable<GName>& instanceKeys = mConfiguration->GetInstanceKeys();
    if (instanceKeys.GetCount() < 2)
        return;
    // For each id value, the instance keys under which it has a value, as a bit set.
    GDict<IDKey, uint64_t> seen(5);
    GDict<GName, uint64_t> bitOfKey(5);
    uint64_t all = 0;
    // One bit per key in a 64-bit word. Shifting by 64 would be undefined, so keys past the 64th
    // take no part in the test.
    for (int32_t i = 0; i < instanceKeys.GetCount() && i < 64; ++i) {
        bitOfKey.Set(instanceKeys[i], uint64_t(1) << i);
        all |= uint64_t(1) << i;
    }
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        const uint64_t* bit = bitOfKey.Find(mValues.KeyAt(k));
        if (!bit)
            continue;
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            const IDList& list = *table->ValueAt(v);
            for (int32_t i = 0; i < list.GetCount(); ++i) {
                const IDKey key{list[i]};
                if (uint64_t* bits = seen.Find(key))
                    *bits |= *bit;
                else
                    seen.Set(key, *bit);
            }
        }
    }
    GTable<GrObjectID*> removed;
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            IDList& list = *table->ValueAt(v);
            for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                // This pass covers the other keys too: an id with values only outside the instance
                // keys has no entry in the set table and is removed as well.
                const uint64_t* bits = seen.Find(IDKey{list[i]});
                if (bits && *bits == all)
                    continue;
                // Equal ids share one bit set and therefore all go, so no surviving id still needs
                // the first-seen entry.
                mFirstSeen.Remove(IDKey{list[i]});
                removed.Append(list[i]);
                list.RemoveAt(i);
            }
        }
    }
    // The keys of the seen table point at ids about to be deleted.
    seen.RemoveAll();
    RemoveEmptyEntries();
    DeleteIDs(removed);
}

// Ids are compared only within one value's list; the same object under another value or key is no
// duplicate. The last one survives: with two equal ids A1 and A2, the list A1, B, A2 becomes B,
// A2.
void GrRecord::RemoveDuplicateIDs() {
    GTable<GrObjectID*> removed;
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            IDList& list = *table->ValueAt(v);
            GDict<IDKey, GrObjectID*> later(5);
            for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                GrObjectID* id = list[i];
                GrObjectID* const* survivor = later.Find(IDKey{id});
                if (!survivor) {
                    later.Set(IDKey{id}, id);
                    continue;
                }
                // The first-seen entry of the object stays, on the surviving id: dropping it
                // would hand the first object's box to whichever object came next.
                const int32_t slot = mFirstSeen.FindIndex(IDKey{id});
                // Only an entry whose key is this very id would be left dangling; one keyed by an
                // equal id elsewhere can stay. The entry is copied because Remove ends its slot,
                // and it keeps its number, so the order of first sightings is unchanged.
                if (slot >= 0 && mFirstSeen.KeyAt(slot).mID == id) {
                    const FirstSeen entry = mFirstSeen.ValueAt(slot);
                    mFirstSeen.Remove(IDKey{id});
                    mFirstSeen.Set(IDKey{*survivor}, entry);
                }
                removed.Append(id);
                list.RemoveAt(i);
            }
        }
    }
    RemoveEmptyEntries();
    DeleteIDs(removed);
}

// Removes values whose list has become empty, then keys without values. Removal waits until each
// walk is over, so the slots do not change under it.
void GrRecord::RemoveEmptyEntries() {
    GTable<GName> emptyKeys;
    for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
        ValueTable* table = mValues.ValueAt(k);
        GTable<GrValueRef> emptyValues;
        for (int32_t v = table->Next(0); v >= 0; v = table->Next(v + 1)) {
            if (table->ValueAt(v)->GetCount() == 0) {
                delete table->ValueAt(v);
                emptyValues.Append(table->KeyAt(v));
            }
        }
        for (int32_t i = 0; i < emptyValues.GetCount(); ++i)
            table->Remove(emptyValues[i]);
        if (table->Count() == 0) {
            delete table;
            emptyKeys.Append(mValues.KeyAt(k));
        }
    }
    for (int32_t i = 0; i < emptyKeys.GetCount(); ++i)
        mValues.Remove(emptyKeys[i]);
}

// The base records are borrowed; the destructor leaves them alone.
void GrRecord::SetBaseRecords(const GTable<GrRecord*>& records) {
    if (&records != &mBaseRecords)
        mBaseRecords = records;
}

const GRectBase<double>& GrRecord::GetFirstObjectBox() {
    if (!mFirstObjectBox) {
        mFirstObjectBox = std::make_unique<GRectBase<double>>();
        const FirstSeen* first = nullptr;
        // Slots follow the hash of the ids, not the order of arrival, so the lowest number
        // decides. The result is kept after the first call, and later additions or removals do not
        // change it.
        for (int32_t i = mFirstSeen.Next(0); i >= 0; i = mFirstSeen.Next(i + 1)) {
            if (!first || mFirstSeen.ValueAt(i).mNumber < first->mNumber)
                first = &mFirstSeen.ValueAt(i);
        }
        if (first)
            *mFirstObjectBox = first->mBox;
    }
    return *mFirstObjectBox;
}

// Writing also prunes the record itself. The pruning comes first so that a box not worked out
// earlier belongs to an object that is still there, and so that a record left with neither values
// nor marks returns a null object before anything is created in the target.
GAObject GrRecord::Write(const GADoc& target) {
    RemoveIncompleteIDs();
    RemoveDuplicateIDs();
    if (mValues.Count() == 0 && mMarks.Count() == 0)
        return GAObject();
    const GADict dict(target, GAObjectImp::kCreateIndirect);
    const GRectBase<double>& box = GetFirstObjectBox();
    // A default box stands for no box and is left out; reading such a record gives the default box
    // again.
    if (!box.IsNearlyEqual(GRectBase<double>()))
        dict.Put("FirstObjectBBox", WriteBox(target, box));
    dict.Put("Configuration", mConfiguration->Write(target));
    if (mValues.Count() > 0) {
        const GADict logged(target, GAObjectImp::kCreateIndirect);
        for (int32_t k = mValues.Next(0); k >= 0; k = mValues.Next(k + 1)) {
            const GAArray values(target, GAObjectImp::kCreateIndirect);
            const ValueTable& table = *mValues.ValueAt(k);
            for (int32_t v = table.Next(0); v >= 0; v = table.Next(v + 1)) {
                const GADict entry(target, GAObjectImp::kCreateDirect);
                entry.Put("Value", table.KeyAt(v)->Write(target));
                // This can be shorter than the list, or empty, as ids without a stored form are
                // left out.
                const GAArray ids(target, GAObjectImp::kCreateDirect);
                const IDList& list = *table.ValueAt(v);
                for (int32_t i = 0; i < list.GetCount(); ++i)
                    AppendStoredID(ids, *list[i], target);
                entry.Put("IDs", ids);
                values.Append(entry);
            }
            logged.Put(mValues.KeyAt(k), values);
        }
        dict.Put("LoggedVariables", logged);
    }
    const struct {
        const char* key;
        bool relogged;
    } kMarkKeys[] = {{"UnLoggedIDs", false}, {"ReLoggedIDs", true}};
    for (const auto& marks : kMarkKeys) {
        const GAArray ids(target, GAObjectImp::kCreateDirect);
        bool any = false;
        for (int32_t i = 0; i < mMarkedIDs.GetCount(); ++i) {
            // Only the id that entered a live mark stands for it: an earlier equal id whose
            // mark was cancelled stays among the marked ids.
            const int32_t slot = mMarks.FindIndex(IDKey{mMarkedIDs[i]});
            // After un-log, re-log and un-log of one object, two equal ids are in mMarkedIDs but
            // the mark is keyed by the later one, so the object is written once.
            if (slot < 0 || mMarks.KeyAt(slot).mID != mMarkedIDs[i] ||
                mMarks.ValueAt(slot) != marks.relogged)
                continue;
            any = true;
            AppendStoredID(ids, *mMarkedIDs[i], target);
        }
        if (any)
            dict.Put(marks.key, ids);
    }
    return dict;
}
