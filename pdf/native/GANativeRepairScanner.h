#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>
#include <memory>

class GADocNativeImp;
class GAPDFFile;
class GAXRefOriginal;
class GInStream;

// Rebuilds what a damaged file's cross-reference should have said by reading the whole file:
// where each object header starts, which cross-reference sections the file holds, which trailer
// is the newest and which object is the catalog. Positions count from the file's header offset.
class GANativeRepairScanner {
public:
    // Scans at once; a scan error (GASimpleException 1000110) leaves the constructor.
    GANativeRepairScanner(GADocNativeImp* document, GAPDFFile* file);
    ~GANativeRepairScanner();
    GANativeRepairScanner(const GANativeRepairScanner&) = delete;
    GANativeRepairScanner& operator=(const GANativeRepairScanner&) = delete;

    void Scan();
    // A new table for the document, owned by the caller: the file's own sections with the
    // scanned offsets when they read, else the scanned objects alone.
    std::unique_ptr<GAXRefOriginal> BuildXRef();
    // A stream of the file from the place where the scan found the object's header; for an
    // object it did not find, from the header offset, which does not yield the object.
    std::unique_ptr<GInStream> GetStreamAtObject(uint32_t number, uint16_t generation);
    // The trailer found, or a new empty direct dictionary when there is none.
    GADict GetTrailer();
    // Takes the object at the position as the trailer when it is a dictionary.
    bool ReadTrailerAt(int64_t position);
    // The last object with /Type /Catalog, in file order.
    bool GetLastCatalog(GAObjectId& reference) const;

    // Where the scan found the object's header, or -1.
    int64_t GetObjectPosition(uint32_t number, uint16_t generation) const;
    // Positions of the cross-reference sections to read, newest first.
    const GTable<int64_t>& GetSectionList() const { return mSections; }

private:
    // Where an object stream found by the scan says an object lives.
    struct CompressedObject {
        uint32_t mStreamNumber;
        int64_t mStreamPosition;
    };

    struct ObjectStreamFound {
        GAObjectId mId;
        // Absolute offset of the data when the Length is a reference, else -1.
        int64_t mDataStart;
    };

    void AddScannedObjects(GAXRefOriginal& table);
    // Spends the bytes of the header read from budget.
    void ReadObjectStreamHeader(const ObjectStreamFound& found,
                                GDict<uint32_t, CompressedObject>& out, int64_t& budget);

    GADocNativeImp* mDocument;
    GAPDFFile* mFile;
    GADict mTrailer;
    GTable<int64_t> mSections;
    GDict<int64_t, int64_t> mStreamPositions;
    GTable<GAObjectId> mCatalogs;
    GDict<GAObjectId, int64_t> mObjects;
    // Objects with /Type /ObjStm: after a rebuild from the objects alone, the objects they hold
    // are entered as compressed entries of their stream.
    GTable<ObjectStreamFound> mObjectStreams;
};
