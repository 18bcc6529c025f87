#pragma once

#include "core/memory/GNonCopyable.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GADict;
class GAXRefOriginal;
class GInStream;
class GName;
class GOutStream;
template <typename T>
class GTable;

// A file's cross-reference table as the object layer sees it: where each object's bytes lie,
// which references are in use, which numbers are free for new objects, the sections read and
// the trailers. The table of a file as read is GAXRefOriginal; the update layer overlays it.
// Lookups of references without an entry answer 0, false or the null reference; they never
// throw.
class GAXRef : private GNonCopyable {
public:
    // Object number 0, generation 0, top flag bit set: no object.
    static GAObjectId NullReference() { return GAObjectId{}; }
    static bool IsNullReference(const GAObjectId& id) {
        return id.mRefWord == GAObjectId::kDirectBit && id.mGeneration == 0;
    }

    GAXRef() = default;
    virtual ~GAXRef();

    virtual uint16_t GetMaxGeneration(uint32_t objectNumber) = 0;
    // From the start of the file (header offset included); 0 when there is no entry.
    virtual int64_t GetObjectOffset(const GAObjectId& id) = 0;
    // The in-use, uncompressed object with the smallest offset above 0, or the null reference.
    virtual GAObjectId GetFirstObject() = 0;
    // The object's bytes (owned by the caller) or null when it is not in use; encrypted tells
    // whether the bytes come from the file as read (and so may need decrypting).
    virtual GInStream* OpenObjectData(const GAObjectId& id, bool& encrypted) = 0;
    // How many bytes of the data OpenObjectData gives are the object's, as far as the table
    // tells (up to the next object or section it knows); -1 when it does not tell.
    virtual int64_t GetObjectExtent(const GAObjectId& id);
    virtual GOutStream* CreateObjectData(const GAObjectId& id) = 0;
    // The bytes from the newest cross-reference section on (owned by the caller), or null.
    virtual GInStream* OpenLastSection() = 0;
    // A free reference for a new object, the lowest free number first; the null reference
    // when there is none.
    virtual GAObjectId NewReference() = 0;
    virtual bool FreeReference(const GAObjectId& id) = 0;
    virtual int32_t GetMaxObjectNumber() = 0;
    virtual int32_t GetReadMaxObjectNumber() = 0;
    // False when the newest entry of the object number is free.
    virtual bool IsInUse(const GAObjectId& id) = 0;
    // An output stream that overwrites the text of an object written earlier in place, from
    // offset on (counted from the object's first byte); null when the object has no text of its
    // own to patch. It never changes the text's length.
    virtual GOutStream* ReplaceObjectData(const GAObjectId& id, int64_t offset) = 0;
    virtual void GetFreeList(GTable<GAObjectId>& out) = 0;
    // The entry's own in-use flag, whatever newer entries of the number say.
    virtual bool IsEntryInUse(const GAObjectId& id) = 0;
    virtual bool IsChanged(const GAObjectId& id) = 0;
    virtual bool IsCompressed(const GAObjectId& id) = 0;
    virtual bool IsFromXRefStream(const GAObjectId& id) = 0;
    // The object stream holding a compressed object (generation 0), or the null reference.
    virtual GAObjectId GetObjectStreamReference(const GAObjectId& id) = 0;
    // Every object stream named by a compressed entry, once each.
    virtual void GetObjectStreams(GTable<GAObjectId>& out) = 0;
    virtual void GetXRefStreams(GTable<GAObjectId>& out) = 0;
    virtual bool HasClassicTable() = 0;
    // Ascending, without duplicates: the end of the revision and every section read.
    virtual const GTable<int64_t>& GetSectionOffsets() = 0;
    virtual const GADict& GetTrailer() = 0;
    virtual GAXRefOriginal* GetOriginal() = 0;
};
