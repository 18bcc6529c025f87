#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// The records of one save, keyed by the ids of the indirect objects being saved (flag bits
// ignored). Records are owned by the table.
//
// Walking the table while it changes would skip or repeat records (an insertion may move every
// key), so while an Iteration is open, adding a new id or removing one throws GException::kGeneral;
// replacing the record of an id already present stays allowed.
class GASaveInfoTable {
public:
    GASaveInfoTable() = default;
    ~GASaveInfoTable();
    GASaveInfoTable(const GASaveInfoTable&) = delete;
    GASaveInfoTable& operator=(const GASaveInfoTable&) = delete;

    // The record under id, or null.
    GASaveInfo* Find(const GAObjectId& id);
    const GASaveInfo* Find(const GAObjectId& id) const;

    // Stores a copy of info under id; a record already there is replaced and freed. Returns the
    // stored record.
    GASaveInfo& Insert(const GAObjectId& id, const GASaveInfo& info);

    // Frees the record under id; false when there was none.
    bool Remove(const GAObjectId& id);

    int32_t Count() const { return mRecords.Count(); }

    // Numbering state of the save: numbers never to hand out, the last number handed out.
    GSet<uint32_t>& GetReservedNumbers() { return mReservedNumbers; }
    uint32_t GetNumberCounter() const { return mNumberCounter; }
    void SetNumberCounter(uint32_t counter) { mNumberCounter = counter; }
    // Set once objects were packed into object streams.
    bool HoldsObjectStreams() const { return mHoldsObjectStreams; }
    void SetHoldsObjectStreams(bool holds) { mHoldsObjectStreams = holds; }

    // Visits every record once, in table order:
    //   for (GASaveInfoTable::Iteration it(table); it.Next();) use(it.GetId(), it.GetInfo());
    class Iteration {
    public:
        explicit Iteration(GASaveInfoTable& table);
        ~Iteration();
        Iteration(const Iteration&) = delete;
        Iteration& operator=(const Iteration&) = delete;

        bool Next();
        const GAObjectId& GetId() const;
        GASaveInfo& GetInfo() const;

    private:
        GASaveInfoTable& mTable;
        int32_t mIndex = -1;
    };

private:
    void RefuseWhileIterating() const;

    GDict<GAObjectId, GASaveInfo*> mRecords;
    int32_t mIterations = 0;
    GSet<uint32_t> mReservedNumbers;
    uint32_t mNumberCounter = 0;
    bool mHoldsObjectStreams = false;
};
