#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSet.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>
#include <functional>
#include <memory>

class GAObjectNativeImp;
class GADocSaveParams;
class GASaveInfoTable;
struct GASaveInfo;
struct GASaveXRefEntry;
class GAStandardSecurityHandler;
class GInStream;
class GPartialInStream;
class GOutStream;
class GACloneStrategy;
class GAStream;
class GASaveInfoTable;

// The object factory of a document that lives in a PDF file: the one road by which an indirect
// object of such a document comes into memory. Objects load on first use (cache, object
// stream, cross-reference offset, repair scan, else the shared null object), stay in the cache
// while somebody holds them, and are trimmed away in the background of creations and loads.
//
// The document owns the factory and hands it its cross-reference model; what else the factory
// needs of the document (the repair scanner's streams, the open password, whether it may write)
// is set by the document after construction.
class GANativeObjectFactory : public GAObjectFactory,
                              private GReceiver<GEmptyMessage>,
                              private GReceiver<GADoc> {
public:
    // Sent by a native document that is about to be saved or closed.
    static constexpr int32_t kSaveOrCloseSignal = 705;
    // Cache calls between two purge passes over new objects nobody refers to.
    static constexpr int32_t kPurgePeriod = 1000;
    // Load-counter value at which the whole cache is trimmed.
    static constexpr int32_t kTrimThreshold = 1000000;
    // Objects from which on an object stream read for the first time is kept decoded and its
    // objects are parsed as they are asked for: opening a file whose catalog lies among tens of
    // thousands of objects must not parse them all. Smaller streams enter all their objects at
    // once, which costs no more than one pass over their data.
    static constexpr size_t kObjectByObjectCount = 10000;
    // Most objects one written object stream holds.
    static constexpr int32_t kObjectsPerStream = 100;
    // Reference word of a new direct object: direct, changed and bit 30, number 0.
    static constexpr uint32_t kNewDirectRefWord = 0xE0000000u;

    // A stream of the file positioned where the repair scan saw the head "n g obj" (or at the
    // start of the PDF data when it did not); null when there is none. Owned by the caller.
    using RepairStreamSource = std::function<GInStream*(uint32_t number, uint16_t generation)>;

    // Neither is counted: the document owns the factory and the cross-reference model.
    GANativeObjectFactory(GADocImp* doc, GAXRef* xref);
    ~GANativeObjectFactory() override;

    // Creation kind 2 goes to the in-memory twins; 1 makes a cached indirect object with a new
    // number and use count 0; 0 makes a direct object that is not cached.
    GAArrayImp* CreateArray(uint32_t creationKind) override;
    GAArrayIteratorImp* CreateArrayIterator(GAArrayImp* array, bool reverse) override;
    GABoolImp* CreateBool(bool value, uint32_t creationKind) override;
    GADictImp* CreateDict(uint32_t creationKind) override;
    GADictIteratorImp* CreateDictIterator(GADictImp* dict) override;
    GANameImp* CreateName(const GBuffer& bytes, uint32_t creationKind) override;
    GANumberImp* CreateNumber(double value, uint32_t creationKind) override;
    GAStringImp* CreateString(const GBuffer& bytes, uint32_t creationKind) override;
    GAStreamImp* CreateExternalStream(const GADict& dict, const GPathName& path,
                                      const GTable<GAFilter>& filters) override;
    // The data goes at once into the backing file; the stream reads it back from there.
    GAStreamImp* CreateStream(const GADict& dict, GInStream& data, bool encoded,
                              const GTable<GAFilter>& filters) override;
    GAObject FindEquivalentObject(const GAObject& object) override;
    // Throws GAExLowLevelNative 1000107 when the id is not in use.
    int64_t GetObjectOffset(const GAObjectId& id) override;
    void ReleaseUnusedObjects() override;
    GAObject ReloadObject(const GAObjectId& id) override;
    void GetRevisionXRefs(GTable<GAXRef*>& out) override;
    // Only indirect objects this factory created have use counts; other ids are ignored.
    void AddUse(const GAObjectId& id) override;
    void RemoveUse(const GAObjectId& id) override;
    GAObject GetObject(const GAObjectId& id) override;
    bool IsObjectLoaded(const GAObjectId& id) override { return IsLoaded(id); }
    int32_t GetObjectUseCount(const GAObjectId& id) override;
    bool IsObjectCompressed(const GAObjectId& id) override { return IsCompressed(id); }
    bool IsObjectInXRefStream(const GAObjectId& id) override { return IsInXRefStream(id); }
    // Throws GAExLowLevel 1000107 when the id is not in use in that revision (0 the oldest).
    virtual int64_t GetObjectOffsetInRevision(const GAObjectId& id, int32_t revision);
    virtual void GetRevisionOffsets(GTable<int64_t>& out);

    // Saving with merging: folds the hashes of referenced objects into their referrers, then
    // marks every object equal to an earlier one not to be written and gives it that one's id.
    void FinalizeContentHashes(GASaveInfoTable& table);
    void MergeEquivalentObjects(GASaveInfoTable& table);
    // The cross-reference table of a save's entries (see GANativeXRefWriter::WriteXRefTable).
    int64_t WriteXRefTable(GOutStream& out, GASaveInfoTable& table, bool keepSize, bool second,
                           int32_t& entryCount);
    // The document's trailer after a table: XRefStm removed, Prev set (removed when 0), Size
    // set; references are written with the save's numbers. The trailer keeps these changes.
    int64_t WriteMainTrailer(GOutStream& out, GASaveInfoTable& table, int64_t prev,
                             int64_t startXRef, int64_t size);
    // The trailer of a first-page section: a dictionary holding only Size.
    int64_t WriteFirstPageTrailer(GOutStream& out, GASaveInfoTable& table, int64_t startXRef,
                                  int64_t size);
    // The cross-reference stream object numbered number at position, then startxref and the
    // end-of-file marker. size -1: the entry count (an update: at least the file's size). A
    // first-page stream carries neither the trailer keys nor Prev.
    int64_t WriteXRefStream(GOutStream& out, int64_t position, uint32_t number,
                            GASaveInfoTable& table, bool keepSize, bool second, int64_t prev,
                            int64_t startXRef, int64_t size, bool firstPage);
    // Old ids to the numbers of the file being written, for every entry of the save table.
    static void MakeRenumberTable(GASaveInfoTable& table, GDict<GAObjectId, GAObjectId>& out);

    // Loading. LoadObject never answers null and the caller gets no reference of its own.
    GAObjectImp* LoadObject(const GAObjectId& id);
    // Objects of the file whose bytes break the object grammar, as loading met them. Recovered:
    // loaded with what the grammar allowed to keep (ParsePDFObject with damage); unreadable:
    // nothing could be read at any place the object was looked for, so it reads as null.
    enum class Damage { kNone, kRecovered, kUnreadable };
    Damage GetDamage(const GAObjectId& id) const;
    // The ids of the damaged objects, in ascending order of number.
    void GetDamagedObjects(GTable<GAObjectId>& out) const;
    GAObject GetObject(uint32_t number, uint16_t generation);
    bool IsLoaded(const GAObjectId& id) const;
    // -1 for an object without a use count.
    int32_t GetUseCount(GAObjectImp* object) const;
    int32_t GetCachedCount() const { return mCache.Count(); }
    // How often the data of an object stream was read and decoded: what lookups of compressed
    // objects cost.
    int32_t GetObjectStreamReadCount() const { return mObjectStreamReads; }

    // The trailer and what hangs off it. The first GetTrailer opens security with the open
    // password; when that fails every later load fails with the same id rather than hand out
    // data that was never decrypted.
    GADict GetTrailer();
    void SetPassword(const GBuffer& password);
    void OpenSecurity(const GBuffer& password);
    // Throws GAExWrongObjectType when Root is not a dictionary and the document is read-only;
    // a writable document gets a new Root dictionary instead.
    GADict GetRoot();
    // Null handles when absent.
    GAObject GetInfo();
    GAObject GetID();
    GADict GetEncryptDict();
    GAObject GetLinearizationDict();

    GAStandardSecurityHandler* GetSecurityHandler() const { return mSecurityHandler; }
    // The id that opening security failed with; 0 while it has not failed.
    int32_t GetSecurityError() const { return mSecurityError; }
    GAStandardSecurityHandler* GetSecurityHandlerFor(GAObjectImp* object);
    GAStandardSecurityHandler* GetSaveSecurityHandlerFor(GAObjectImp* object);
    // Takes the handler over; the next full save installs it.
    void SetPendingSecurityHandler(GAStandardSecurityHandler* handler);
    // Whether strings and streams of the object are ciphered under the handler.
    bool NeedsEncryption(GAObjectImp* object, GAStandardSecurityHandler* handler);
    bool IsXRefStreamObject(GAObjectImp* object);
    uint16_t GetGenerationOf(uint32_t number);
    // The cross-reference of an earlier revision, read once and kept; the last revision is the
    // document's own table.
    GAXRef* GetRevisionXRef(int32_t revision);
    GAXRef* GetXRef() const { return mXRef; }

    // Parses bytes of the PDF file (not an update's own texts): the references made are marked
    // as read from the file, and an update keeps the numbers they name from new objects. What
    // the grammar allows is recovered from, for an object taking about extent bytes of the input
    // (see ParsePDFObject).
    GAObject ParseFileObject(GInStream& input, bool& damaged, int64_t extent);
    // As ParseFileObject, without recovery, for an object of an object stream that is to take
    // the identity id (see ParsePDFObjectNumbered).
    GAObject ParseStreamObject(GInStream& input, const GAObjectId& id);
    // An object of an object stream; raises GASimpleException 1000110 on a broken stream.
    void LoadFromObjectStream(const GAObjectId& container, const GAObjectId& id);
    // The per-save wish when one is set, else what the file as read says.
    bool IsCompressed(const GAObjectId& id);
    bool IsInXRefStream(const GAObjectId& id);
    void SetCompressionOverride(const GAObjectId& id, bool compressed) override;
    void ClearCompressionOverrides();
    static int32_t ObjectStreamCount(int32_t objectCount);
    // Whether a save writes the object into an object stream: never with an output generation
    // other than 0.
    bool MayCompress(const GAObjectId& id, const GASaveInfo& entry);
    // Full save: packs every written, compressible entry in table order into new object
    // streams of at most kObjectsPerStream objects, numbered by NextFreeObjectId, and enters
    // the streams in the table. The new streams go to newStreams, which keeps them alive until
    // they are written.
    void PackAllObjectStreams(GASaveInfoTable& table, GTable<GAObject>& newStreams);
    // The same for the listed ids in list order; the streams are numbered from firstFree up.
    // Answers the next free number.
    uint32_t PackObjectStreams(GASaveInfoTable& table, const GTable<GAObjectId>& ids,
                               uint32_t firstFree, GTable<GAObject>& newStreams);
    // One object stream of count objects: its save entry (output id outputId) goes to
    // newEntries, the stream to newStreams.
    void MakeObjectStream(const GBuffer& offsets, const GBuffer& bodies, int32_t count,
                          const GAObjectId& outputId, GASaveInfoTable& newEntries,
                          GTable<GAObject>& newStreams);

    // Stream data storage and memory release.
    // Writes the object with the data into the backing file and answers a stream over the data
    // as stored there (owned by the caller).
    GPartialInStream* StoreStreamData(const GAObjectId& id, const GADict& dict, GInStream& data,
                                      bool encoded, const GTable<GAFilter>& filters);
    GAStreamImp* CloneStream(const GAStream& source, GACloneStrategy& strategy);
    void FlushStream(GAStreamImp* stream);
    void TrimCache(bool force);
    bool PurgeUnusedNewObjects();
    void DropObject(GAObjectImp* object);
    void ReleaseCachedObjects();
    void ReleaseMemory();
    // A native document is about to be saved or closed: clones reading its data copy it here.
    void ReleaseSharedStreams(GADocImp* doc);
    // A stream's data is about to be replaced: its clones, in every live native factory, copy
    // the data they were cloned with into their own documents.
    static void FlushClonesOf(GAStreamImp* source);

    // Save support (GANativeObjectFactorySave.cpp). The table lives for one save; the driver
    // gathers, (merges,) renumbers, packs, writes and then fills the entries.
    void GatherSaveInfo(GASaveInfoTable& table, bool incremental, bool merge, bool linearize,
                        int32_t objectStreamMode);
    GAObjectId NextFreeObjectId(GASaveInfoTable& table);
    void RenumberObjects(GASaveInfoTable& table);
    void FillXRefEntries(GASaveInfoTable& table, GTable<GASaveXRefEntry>& entries, bool keepSize,
                         bool incremental);
    static void CopySaveEntries(GASaveInfoTable& target, GASaveInfoTable& source);
    // The save driver: writes the document's objects to out as a whole file body after the
    // header (full save) or as an update appended to the original (incremental), then the
    // cross-reference section and trailer. offsetBase is added to every position: 0 for a full
    // save, the original length minus its header offset for an incremental one. Throws on
    // failure; the caller cleans up its files.
    //
    // An update must chain to the file's own cross-reference (Prev); a document whose
    // cross-reference was rebuilt by the repair scan has none to chain to, and neither may a
    // save that changes security or writes for readers without object streams (linearized,
    // object-stream modes 1 and 2) be an update. When params ask for an update that cannot be
    // one, a caller that prepared a fresh output (offsetBase 0) gets a full save; one that
    // prepared an append gets GAExLowLevelNative 1000001 before anything is written.
    void Save(GOutStream& out, int64_t offsetBase, const GADocSaveParams& params);
    // Whether Save writes an update for these params (see Save).
    bool IsIncrementalSave(const GADocSaveParams& params);
    // Writes the listed objects in list order, each in its frame, skipping those that lie in an
    // object stream; each written record gets offset position + 1. Answers the position after
    // the last frame.
    int64_t WriteObjectList(GOutStream& out, int64_t position, GASaveInfoTable& table,
                            const GTable<GAObjectId>& ids);
    // Installs a pending handler when the save asks for passwords. Throws GAExLowLevel 1000126
    // when the document is encrypted and was not opened with its owner password.
    void CreateSaveSecurity(const GADocSaveParams& params);

    // Set by the document.
    void SetRepairStreamSource(RepairStreamSource source) { mRepairSource = std::move(source); }
    void SetOpenPassword(const GBuffer& password) { mOpenPassword = password; }
    void SetWritable(bool writable) { mWritable = writable; }

private:
    class ObjectStreamScope;
    struct ObjectStreamContents;
    // Object streams read inside the reading of others; deeper chains are broken files.
    static constexpr int32_t kMaxObjectStreamNesting = 4;

    // Signal 102: the memory pool ran dry.
    void Receive(int32_t id, const GEmptyMessage& message) override;
    // Signal 705: a document is about to be saved or closed.
    void Receive(int32_t id, const GADoc& doc) override;
    void PrepareCreation(uint32_t creationKind, uint32_t& refWord, uint16_t& generation);
    void FinishCreation(GAObjectNativeImp* object, uint32_t creationKind);
    // A native object of the given kind with the identity its creation kind asks for.
    template <class Native, class... Args>
    Native* CreateNative(uint32_t creationKind, const Args&... args);
    GAObjectImp* EnterLoaded(GAObjectNativeImp* object, const GAObjectId& id, bool encrypted);
    GAObjectImp* LoadCompressed(const GAObjectId& id);
    void TakeTrailer();
    // An Encrypt entry whose object is not a dictionary because it is damaged or missing: the
    // entry leaves the trailer, the damage is noted with the document and the answer is true
    // (the file reads as unencrypted). False for a dictionary, and for an intact value of
    // another kind (which opening the security then refuses).
    bool DropDamagedEncrypt();
    // Notes the message about the object (number and generation, or "-" for id 0) with the
    // document's damage notes.
    void NoteDamage(int32_t messageId, const GAObjectId& id);
    GAStandardSecurityHandler* HandlerFor(GAObjectImp* object, GAStandardSecurityHandler* handler);
    // The container's decoded data and its checked N and First.
    void ReadObjectStream(const GAObjectId& container, GBuffer& data, int32_t& count,
                          int32_t& first);
    bool BelongsToStream(const GAObjectId& id, const GAObjectId& container);
    // The container's decoded data and its offset table; raises GASimpleException 1000110 on a
    // broken stream. A table that breaks off before its N pairs answers the pairs before the
    // break, marked as a short table.
    std::unique_ptr<ObjectStreamContents> ReadObjectStreamContents(const GAObjectId& container);
    // Parses the object of the table's entry and enters it in the cache, unless the entry names
    // no object of the stream, is cached already or does not parse.
    void EnterStreamObject(const ObjectStreamContents& contents, size_t entry);
    // Reads the container for a lookup of one of its objects: a large stream read for the first
    // time and a stream whose table breaks off are kept (answer true), any other has all its
    // objects entered (answer false).
    bool ReadObjectStreamForLookup(const GAObjectId& container);
    // The object of the kept stream, parsed now.
    GAObjectImp* LoadKeptObject(const GAObjectId& id);
    // The object of the kept stream whose table breaks off, as a read of the table up to its
    // pair finds it; raises GASimpleException 1000110 when the pairs before the break lack it.
    void LoadShortTableObject(const GAObjectId& id);
    // Parses the object at the offset into the body, up to the end of the data, and enters it
    // in the cache unless it is null or cached already; a bare reference or an indirect object
    // there is a broken stream.
    void EnterFromOffset(GInStream& data, int32_t first, int64_t bodyLength, int64_t offset,
                         const GAObjectId& wanted);
    // Enters a parsed direct object of an object stream in the cache under the id.
    void CacheStreamObject(const GAObjectId& id, GAObjectImp* object, GAObjectNativeImp* native);
    // Takes the object out of the cache, the use counts and the cloned streams.
    void Forget(GAObjectImp* object);
    // An object of an object stream left the cache: the next lookup of one of its objects that
    // is not cached reads the stream again.
    void ForgetStreamReadWhole(const GAObjectId& id);
    void FlushClonedStreams();
    // The object frame of stored stream data; answers the bytes before the data. With
    // placeholderOffset, also where the text of the Length placeholder key lies in the frame
    // (-1 when the dictionary has none).
    int64_t WriteStreamFrame(GOutStream& out, const GAObjectId& id, const GADict& dict,
                             GInStream& data, int64_t& dataLength,
                             int64_t* placeholderOffset = nullptr);

    // The steps of Save.
    void DecideSaveSecurity(const GADocSaveParams& params);
    void UpdateEncryptDict();
    // A save that keeps the file's security writes the key length it ciphers with into
    // /Encrypt /Length, also where the file had none.
    void WriteUsedKeyLength();
    void MarkUnchangedObjects(GASaveInfoTable& table);
    int64_t WriteFileHeader(GOutStream& out);
    // Packs, then writes every written entry in table order with the catalog's metadata stream
    // last, then "\r"; answers the position after it.
    int64_t WriteObjects(GOutStream& out, int64_t position, GASaveInfoTable& table);
    int64_t WriteOneObject(GOutStream& out, const GAObjectId& id, GASaveInfo& info,
                           const GDict<GAObjectId, GAObjectId>& renumber);
    void WriteCrossReference(GOutStream& out, int64_t position, GASaveInfoTable& table,
                             bool incremental);
    void InstallPendingSecurity();
    // An object stream of a document that cannot store data: encoded into memory.
    GAObject MakeStreamInMemory(const GADict& dict, const GBuffer& data);
    // The linearized writer takes over a full save here, after the header.
    void SaveLinearizedBody(GOutStream& out, int64_t headerLength, GASaveInfoTable& table);

    int32_t mLoadCounter;
    int32_t mCallCounter;
    int32_t mTrimGuard;
    GDict<GAObjectId, GAObjectImp*> mCache;
    GDict<GAObjectImp*, int32_t> mUseCounts;
    GDict<GAObjectId, bool> mCompressionOverrides;
    GDict<GAObjectId, Damage> mDamage;
    // Object streams read whole whose objects are all still cached: an object of theirs that is
    // not cached is one they have none for.
    GSet<GAObjectId> mStreamsReadWhole;
    // The large object stream read last, kept to parse its objects one by one; and every large
    // stream ever kept, which a later read enters whole, so that two large streams asked for by
    // turns cost no more than two reads each.
    // Shared with a lookup parsing from it, so that a low-memory release during the parse drops
    // it only when the lookup is over.
    std::shared_ptr<ObjectStreamContents> mKeptStream;
    GSet<GAObjectId> mStreamsKept;
    int32_t mObjectStreamReads;
    GSet<GAStreamImp*> mClonedStreams;
    int32_t mClonedIterationCount;
    GAXRef* mXRef;
    int32_t mGenerationGuard;
    GTable<GAObjectId> mXRefStreamIds;
    bool mXRefStreamIdsKnown;
    GTable<GAXRef*> mRevisionXRefs;
    GADict mTrailer;
    bool mTrailerLoaded;
    GAStandardSecurityHandler* mSecurityHandler;
    bool mPendingSet;
    GAStandardSecurityHandler* mPendingSecurityHandler;
    // Id of the failure that opening security met; 0 while none.
    int32_t mSecurityError;
    RepairStreamSource mRepairSource;
    GTable<GAObjectId> mOpenObjectStreams;
    GBuffer mOpenPassword;
    bool mWritable;
};
