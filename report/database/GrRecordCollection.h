#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GAArray.h"

class GADoc;
class GrRecord;
class GrRecordCollectionParent;
class GrRecordConfiguration;

// The records of one place of a report database (the document level of a document slice, a page
// slice, or the findings made while no document is current): one record per configuration, made
// on demand. A collection may have a base, the collection of the same place in the previous
// report database; every record gets the records of its configuration's counterparts there (or
// further back) as its base records.
class GrRecordCollection {
public:
    explicit GrRecordCollection(GrRecordCollectionParent* owner);
    // Reads the stored records (ReadRecords).
    GrRecordCollection(const GAArray& stored, GrRecordCollectionParent* owner);
    GrRecordCollection(const GrRecordCollection&) = delete;
    GrRecordCollection& operator=(const GrRecordCollection&) = delete;
    virtual ~GrRecordCollection();

    // A direct array of the records that hold something.
    virtual GAArray Write(const GADoc& document);

    // The configuration's record, made (and linked to its base records) when missing.
    GrRecord* GetRecord(GrRecordConfiguration* configuration);
    // Null when the collection holds no record of the configuration.
    GrRecord* FindRecord(GrRecordConfiguration* configuration) const;
    // Each element is a stored record; a later record of one configuration replaces an earlier
    // one. An element that is not a dictionary or a record that cannot be read raises
    // GAExWrongObjectType; the records read before it stay. An empty handle reads nothing.
    void ReadRecords(const GAArray& stored);

    void SetBase(GrRecordCollection* base);
    GrRecordCollection* GetBase() const { return mBase; }
    void LinkBaseRecords(GrRecord& record);
    // The records of this collection (or, when it has none, of its bases) whose configurations
    // stand for the configuration here.
    void FindBaseRecords(GrRecordConfiguration* configuration, GTable<GrRecord*>& out) const;
    // The configurations of this collection's database that stand for the configuration: itself
    // when it is one of them, else its counterparts' (depth first).
    void CollectCounterparts(GrRecordConfiguration* configuration,
                             GTable<GrRecordConfiguration*>& out) const;

    void CompactRecords();
    void ResolveObjectIDs();

    GrRecordCollectionParent* GetOwner() const { return mOwner; }
    int32_t GetRecordCount() const { return mRecords.Count(); }

private:
    GrRecordCollectionParent* mOwner;
    GDict<GrRecordConfiguration*, GrRecord*> mRecords;
    GrRecordCollection* mBase;
};
