#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GAXRef.h"

#include <cstdint>
#include <vector>

class GAPDFFile;
class GPathName;

// The cross-reference table of a file as read: filled by the cross-reference reader (newest
// section first) or the repair scan, read-only afterwards. Only the free list changes later, and
// the entries of an encrypted file's object streams, which a repair can read only once the
// security handler exists.
class GAXRefOriginal : public GAXRef {
public:
    struct Entry {
        enum : uint16_t {
            kInUse = 0x1,
            kDefined = 0x2,
            kCompressed = 0x4,
            kFromStream = 0x8,
        };
        uint16_t mFlags = 0;
        uint16_t mGeneration = 0xFFFF;
        // Offset from the header, object stream number, or a free entry's value as read.
        int64_t mValue = 0;
    };

    // endOffset is where the revision ends, -1 for the whole file. The file is borrowed and
    // must outlive the table; its header offset is read here (GASimpleException 1000120).
    GAXRefOriginal(GAPDFFile* file, int64_t endOffset);
    ~GAXRefOriginal() override;

    uint16_t GetMaxGeneration(uint32_t objectNumber) override;
    int64_t GetObjectOffset(const GAObjectId& id) override;
    GAObjectId GetFirstObject() override;
    GInStream* OpenObjectData(const GAObjectId& id, bool& encrypted) override;
    // Up to the next offset of an uncompressed object in use, of a section, or of the end.
    int64_t GetObjectExtent(const GAObjectId& id) override;
    // Both throw GAExLowLevel 1000104: the table of a file as read holds no new objects.
    GOutStream* CreateObjectData(const GAObjectId& id) override;
    GOutStream* ReplaceObjectData(const GAObjectId& id, int64_t offset) override;
    GInStream* OpenLastSection() override;
    GAObjectId NewReference() override;
    bool FreeReference(const GAObjectId& id) override;
    int32_t GetMaxObjectNumber() override;
    int32_t GetReadMaxObjectNumber() override;
    bool IsInUse(const GAObjectId& id) override;
    void GetFreeList(GTable<GAObjectId>& out) override;
    bool IsEntryInUse(const GAObjectId& id) override;
    bool IsChanged(const GAObjectId&) override { return false; }
    bool IsCompressed(const GAObjectId& id) override;
    bool IsFromXRefStream(const GAObjectId& id) override;
    GAObjectId GetObjectStreamReference(const GAObjectId& id) override;
    void GetObjectStreams(GTable<GAObjectId>& out) override;
    void GetXRefStreams(GTable<GAObjectId>& out) override;
    bool HasClassicTable() override { return mHasClassicTable; }
    const GTable<int64_t>& GetSectionOffsets() override { return mSectionOffsets; }
    const GADict& GetTrailer() override { return mTrailer; }
    GAXRefOriginal* GetOriginal() override { return this; }

    virtual const GPathName& GetPathName();
    // Appends the reference of every in-use entry.
    virtual void GetInUseReferences(GTable<GAObjectId>& out);
    virtual const GADict& GetSecondTrailer() { return mSecondTrailer; }

    // The first definition of (objectNumber, generation) wins; later ones are ignored.
    void AddEntry(uint32_t objectNumber, uint16_t generation, int64_t value, bool inUse,
                  bool compressed, bool fromStream);
    // Enters objectNumber, generation 0, as held in the object stream streamNumber, in place of
    // any entry of that number and generation: for the objects a repair finds in encrypted
    // object streams after the table was built. The number leaves the free list.
    void SetCompressedEntry(uint32_t objectNumber, uint32_t streamNumber);
    void AddSectionOffset(int64_t offset);
    void AddXRefStream(const GAObjectId& id);
    // Keeps only the first whitespace offered.
    void SetWhitespace(const GBuffer& whitespace);
    void SetSingleSpaceSubsections(bool single) { mSingleSpaceSubsections = single; }
    void SetHasClassicTable(bool has) { mHasClassicTable = has; }
    void SetTrailer(const GADict& trailer) { mTrailer = trailer; }
    void SetSecondTrailer(const GADict& trailer) { mSecondTrailer = trailer; }
    // Offers every number whose newest entry is free, lowest number handed out first.
    void RebuildFreeList();
    // Moves every in-use entry with an offset to the offset found for it; throws
    // GASimpleException 1000114 when one was not found (the table is then left partly moved).
    // Keys are references without flag bits.
    void CorrectOffsets(const GDict<GAObjectId, int64_t>& found);

    GAPDFFile* GetFile() const { return mFile; }
    int64_t GetHeaderOffset() const { return mHeaderOffset; }
    int64_t GetEndOffset() const { return mEndOffset; }
    const GBuffer& GetWhitespace() const { return mWhitespace; }
    bool IsSingleSpaceSubsections() const { return mSingleSpaceSubsections; }
    // The entry stored for id, or null.
    const Entry* FindEntry(const GAObjectId& id) const { return mEntries.Find(Key(id)); }
    // Every stored entry, for callers that compare whole tables.
    const GDict<GAObjectId, Entry>& GetEntries() const { return mEntries; }

private:
    // The place in the file of an offset the table counts from the header; an offset too large
    // for that sum, which no file reaches, is placed at the largest place there is.
    int64_t PlaceOf(int64_t offset) const;
    static GAObjectId Key(const GAObjectId& id);
    static GAObjectId MakeReference(uint32_t objectNumber, uint16_t generation);
    void SortFreeList();

    GAPDFFile* mFile;
    GADict mTrailer;
    GADict mSecondTrailer;
    bool mHasClassicTable;
    GBuffer mWhitespace;
    bool mWhitespaceSet;
    bool mSingleSpaceSubsections;
    int64_t mHeaderOffset;
    int64_t mEndOffset;
    uint32_t mHighestObjectNumber;
    GDict<GAObjectId, Entry> mEntries;
    GDict<uint32_t, int32_t> mReuseGenerations;
    GTable<GAObjectId> mFreeList;
    GTable<GAObjectId> mXRefStreams;
    GDict<uint32_t, uint16_t> mHighestGenerations;
    GTable<int64_t> mSectionOffsets;
    // Every offset GetObjectExtent measures to, ascending; made on first use, dropped on every
    // change of the entries or sections.
    std::vector<int64_t> mBoundaries;
};
