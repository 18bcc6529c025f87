#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/native/GALinearizationGroup.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GANativeObjectFactory;
class GASaveInfoTable;
class GOutStream;
struct GASaveInfo;

// One section of a linearized file: an ordered list of groups of objects. Sections 4 (document
// level), 6 (first page), 7 (one group per further page), 8 (shared) and 9 (the rest) receive
// objects; the others stay empty.
class GALinearizationSection {
public:
    struct Counts {
        int32_t mPlain = 0;
        int32_t mCompressed = 0;
        int32_t mObjectStreams = 0;
    };

    // The factory is borrowed; it says which objects go into object streams.
    GALinearizationSection(uint8_t id, GANativeObjectFactory* factory);

    uint8_t GetId() const { return mId; }

    // Appends the object to the last group (opening one when a new group is due) and marks the
    // record with this section, the group and the index in it.
    void AddObject(const GAObjectId& id, GASaveInfo& info);
    // The next AddObject opens a new group; a group is made even when nothing is added to it.
    void CloseGroup();

    // Over all groups; the open last group's stream count is worked out from its compressed
    // count.
    Counts SumCounts() const;
    static Counts AddCounts(const Counts& a, const Counts& b);

    // Gives every object its number in the file being written: compressed objects from
    // compressedCounter, the others from plainCounter (each post-incremented), entering
    // old id -> new id in idMap. After each group's objects, plainCounter also hands out the
    // numbers of the object streams its compressed objects need. The streams themselves are made
    // by WriteSection, when the objects of every section (and merged duplicates) have their new
    // numbers, since packing writes the objects' references; they then join their group and
    // madeStreams, which must live until the section has been written.
    void NumberObjects(uint32_t& plainCounter, uint32_t& compressedCounter, GASaveInfoTable& table,
                       GDict<GAObjectId, GAObjectId>& idMap, GTable<GAObject>& madeStreams);
    // Makes the object streams numbering reserved (once); throws GException::kGeneral when the
    // packing does not make the streams reserved for a group. WriteSection calls it first.
    void PackObjectStreams(GASaveInfoTable& table);
    // Makes the section's object streams (PackObjectStreams), then writes the directly stored
    // objects of every group from position start; each written
    // record's offset becomes its position + 1. Answers the end position.
    int64_t WriteSection(GOutStream& out, int64_t start, GASaveInfoTable& table);

    // Objects in all groups.
    int32_t GetCount() const { return mCount; }
    // The n-th id counting through the groups; throws GException::kGeneral out of range.
    GAObjectId GetObjectAt(int32_t n) const;
    int32_t GetGroupCount() const { return mGroups.GetCount(); }
    // Throws GException::kGeneral out of range.
    const GALinearizationGroup& GetGroup(int32_t i) const;
    // The position of the record's object in the section: the objects of the groups before its
    // group plus its index in the group.
    int32_t Ordinal(const GASaveInfo& info) const;

    // A copy of the record of each object of the section goes into dest, replacing one there.
    void CopyRecords(GASaveInfoTable& source, GASaveInfoTable& dest) const;
    // The same, then the record is deleted from source.
    void MoveRecords(GASaveInfoTable& source, GASaveInfoTable& dest) const;

private:
    void OpenGroupIfDue();

    uint8_t mId;
    GANativeObjectFactory* mFactory;
    bool mStartNewGroup = true;
    GTable<GALinearizationGroup> mGroups;
    int32_t mCount = 0;
    // Borrowed from NumberObjects until the streams are made.
    GTable<GAObject>* mMadeStreams = nullptr;
};
