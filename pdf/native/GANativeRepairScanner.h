#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>
#include <memory>

class GADocNativeImp;
class GANativeObjectFactory;
class GAPDFFile;
class GLocalizedMessage;
class GAXRefOriginal;
class GInStream;

// Rebuilds what a damaged file's cross-reference should have said by reading the whole file:
// where each object header starts, which cross-reference sections the file holds, which trailer
// is the newest and which object is the catalog. Positions count from the file's header offset.
class GANativeRepairScanner {
public:
    // Scans at once. Damaged objects and trailers are passed over and noted with the document
    // (1000300, 1000301); only a file too hostile to scan in bounded time leaves the
    // constructor with GASimpleException 1000110.
    GANativeRepairScanner(GADocNativeImp* document, GAPDFFile* file);
    ~GANativeRepairScanner();
    GANativeRepairScanner(const GANativeRepairScanner&) = delete;
    GANativeRepairScanner& operator=(const GANativeRepairScanner&) = delete;

    void Scan();
    // A new table for the document, owned by the caller: the file's own sections with the
    // scanned offsets when they read, else the scanned objects alone. The object streams of an
    // encrypted file are read later, by EnterEncryptedObjectStreams.
    std::unique_ptr<GAXRefOriginal> BuildXRef();
    // Once the factory's security handler exists: enters the objects of the encrypted object
    // streams the scan found in table (the one BuildXRef made from the scanned objects), read
    // through the factory, which decrypts the streams. An object stream's objects are not
    // encrypted themselves. A plain copy later in the file wins, and objects the factory has
    // loaded already keep their place. Runs once; does nothing for other tables.
    void EnterEncryptedObjectStreams(GANativeObjectFactory& factory, GAXRefOriginal& table);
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
    // How many damaged objects and trailers the scan passed over.
    int32_t GetSkippedCount() const { return mSkippedCount; }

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
        // The Length when it is a number, else -1.
        int64_t mLength;
    };

    void AddScannedObjects(GAXRefOriginal& table, bool withObjectStreams);
    void NoteSkipped(const GLocalizedMessage& note);
    enum RootState { kNoRoot, kRootFound, kRootNotFound };
    // Whether the trailer's Root names an object the scan found.
    RootState GetRootState(const GADict& trailer) const;
    // Reads the trailer at preferred (-1: none), or a better one found by the scan.
    void ChooseTrailer(int64_t preferred);
    // The dictionary of the newest cross-reference stream, or an empty handle.
    GADict ReadNewestXRefStreamDict();
    // Spends the bytes of the header read from budget. With a factory the stream is read
    // through it (decrypted, which may read all of its data), and the bytes it may span are
    // spent from dataBudget first; without one it is read from the file as it stands.
    void ReadObjectStreamHeader(const ObjectStreamFound& found, GANativeObjectFactory* factory,
                                GDict<uint32_t, CompressedObject>& out, int64_t& budget,
                                int64_t& dataBudget);
    // The object streams' entries, within the budget of all headers.
    void ReadObjectStreamHeaders(GANativeObjectFactory* factory,
                                 GDict<uint32_t, CompressedObject>& out);

    GADocNativeImp* mDocument;
    GAPDFFile* mFile;
    GADict mTrailer;
    GTable<int64_t> mSections;
    GDict<int64_t, int64_t> mStreamPositions;
    GTable<GAObjectId> mCatalogs;
    // Positions of the trailer dictionaries, damaged ones included, in file order.
    GTable<int64_t> mTrailerCandidates;
    int32_t mSkippedCount = 0;
    // Where each trailer dictionary found ends: it is parsed from exactly its own bytes.
    GDict<int64_t, int64_t> mTrailerEnds;
    // Positions of the objects with /Type /XRef, in file order.
    GTable<int64_t> mXRefStreams;
    // Those objects themselves: never encrypted, whatever the file's encryption.
    GTable<GAObjectId> mXRefStreamIds;
    GDict<GAObjectId, int64_t> mObjects;
    // Objects with /Type /ObjStm: after a rebuild from the objects alone, the objects they hold
    // are entered as compressed entries of their stream.
    GTable<ObjectStreamFound> mObjectStreams;
    // The table BuildXRef made from the scanned objects of an encrypted file, whose object
    // streams wait for the security handler; null otherwise. Not owned, only compared.
    const GAXRefOriginal* mEncryptedStreamsTable = nullptr;
};
