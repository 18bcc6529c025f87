#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GName.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValue.h"

#include <cstdint>
#include <memory>

class GADoc;
class GAObject;
class GrRecordCollection;
class GrRecordConfiguration;

// A stored record that lists more object ids than this (counting each listing of a shared id
// array) is refused before any is read, so that arrays shared by reference cannot multiply a
// small file into unbounded memory and time.
constexpr int64_t kMaxStoredIDsPerRecord = int64_t(1) << 22;

// The findings of one record configuration in one place of a report: for each report key the
// distinct values found (equal values share one entry) and, for each value, the ids of the
// objects that showed it; where the first object reported lies; and which objects a later step
// withdrew (un-logged) or reported again (re-logged).
class GrRecord : public GFastAllocatable, public GNonCopyable {
public:
    // An object id as a dictionary key: hashed and compared as the id it points to, which the
    // record owns.
    struct IDKey {
        const GrObjectID* mID;
        uint32_t Hash() const { return mID->Hash(); }
        bool operator==(const IDKey& other) const { return mID->IsEqual(*other.mID); }
    };
    // The ids that showed one value, in the order they were added; owned.
    using IDList = GTable<GrObjectID*>;
    // Equal values share one entry.
    using ValueTable = GDict<GrValueRef, IDList*>;

    // The collection (which may be null for a record outside any) has its owner marked changed
    // whenever the record changes.
    GrRecord(GrRecordConfiguration* configuration, GrRecordCollection* collection);
    // A record read back into a collection: the configuration is the one the configuration pool
    // of the collection's owner gives for the stored "Configuration". Throws the PDF layer's
    // wrong-object-type exception when "Configuration" is missing or no dictionary, or a value
    // entry of "LoggedVariables" has no "IDs" array; what the value, id and configuration readers
    // throw passes through. Entries of other kinds are skipped.
    GrRecord(const GAObject& stored, GrRecordCollection* collection);
    virtual ~GrRecord();

    // The stored record (an indirect dictionary), or the PDF null object when there is nothing
    // to store. Compacts the record first.
    virtual GAObject Write(const GADoc& target);

    // Files the id under the value of the key; the record takes the id and a reference to the
    // value.
    void AddValue(const GName& key, GrValue* value, GrObjectIDPtr id);
    // Also remembers the box of an object reported for the first time.
    void AddValueWithBox(const GName& key, GrValue* value, GrObjectIDPtr id,
                         const GRectBase<double>& box);
    // An un-logged (false) or re-logged (true) mark; marks of both kinds for one object cancel.
    void MarkObjectID(GrObjectIDPtr id, bool relogged);
    // Withdraws every finding about the object; true when there was one.
    bool RemoveObjectID(const GrObjectID& id);
    // Resolves every id against the model before a page slice is stored; an un-logged object
    // with findings loses them and its mark.
    void ResolveObjectIDs();
    // Drops the objects that lack a value for one of the configuration's instance keys (when
    // there are at least two).
    void RemoveIncompleteIDs();
    // Keeps the last of equal ids in each id list.
    void RemoveDuplicateIDs();

    void SetBaseRecords(const GTable<GrRecord*>& records);
    const GTable<GrRecord*>& GetBaseRecords() const { return mBaseRecords; }

    // The key's values, entered empty when the key is new.
    ValueTable& GetKeyValues(const GName& key);
    const GDict<GName, ValueTable*>& GetValues() const { return mValues; }
    // The marks: false un-logged, true re-logged.
    const GDict<IDKey, bool>& GetMarks() const { return mMarks; }
    GrRecordConfiguration* GetConfiguration() const { return mConfiguration; }
    GrRecordCollection* GetCollection() const { return mCollection; }
    // The box of the first object reported (the stored one for a record read back); the zero box
    // when none is known.
    const GRectBase<double>& GetFirstObjectBox();

private:
    struct FirstSeen {
        GRectBase<double> mBox;
        int32_t mNumber;
    };

    // Removes the value entries whose lists became empty and then the empty keys.
    void RemoveEmptyEntries();
    void MergeMark(GrObjectID* id, bool relogged);
    void MarkChanged() const;

    GrRecordConfiguration* mConfiguration;
    GrRecordCollection* mCollection;
    GDict<GName, ValueTable*> mValues;
    GDict<IDKey, FirstSeen> mFirstSeen;
    GTable<GrObjectID*> mMarkedIDs;
    GDict<IDKey, bool> mMarks;
    std::unique_ptr<GRectBase<double>> mFirstObjectBox;
    GTable<GrRecord*> mBaseRecords;
};
