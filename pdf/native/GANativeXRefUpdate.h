#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GAXRef.h"

#include <cstdint>
#include <memory>

class GANativePDFTempFile;
class GANativeTempIndex;

// The table of a document opened for update. The PDF file is never written while the document
// is edited: new objects, new texts of the file's objects and deletions are kept here, the texts
// in a private temporary file, and every other question goes to the table of the file as read.
class GANativeXRefUpdate : public GAXRef {
public:
    // Flag bits of the references handed out for new objects.
    static constexpr uint32_t kNewReferenceBits = 0x60000000u;

    // The document's hook: the update over original, which it then owns.
    static GAXRef* Make(GAXRefOriginal* original);

    // Takes the original over. The temporary file ("Osv_xRefUpdate_XXXXX" in the private
    // temporary folder) is created only when the first text is written or asked for, so a
    // document that is only read never makes one.
    explicit GANativeXRefUpdate(GAXRefOriginal* original);
    // Deletes the temporary file (when there is one), then the original table.
    ~GANativeXRefUpdate() override;

    uint16_t GetMaxGeneration(uint32_t objectNumber) override;
    int64_t GetObjectOffset(const GAObjectId& id) override;
    GAObjectId GetFirstObject() override;
    // Changed and new objects read from the temporary file, with encrypted false.
    GInStream* OpenObjectData(const GAObjectId& id, bool& encrypted) override;
    int64_t GetObjectExtent(const GAObjectId& id) override;
    // The new text replaces the old one when the stream is deleted.
    GOutStream* CreateObjectData(const GAObjectId& id) override;
    GInStream* OpenLastSection() override;
    GAObjectId NewReference() override;
    bool FreeReference(const GAObjectId& id) override;
    int32_t GetMaxObjectNumber() override;
    int32_t GetReadMaxObjectNumber() override;
    bool IsInUse(const GAObjectId& id) override;
    // A patch stream over the stored text from offset on; null for deleted objects and for
    // objects whose text is only in the PDF file.
    GOutStream* ReplaceObjectData(const GAObjectId& id, int64_t offset) override;
    void GetFreeList(GTable<GAObjectId>& out) override;
    bool IsEntryInUse(const GAObjectId& id) override;
    bool IsChanged(const GAObjectId& id) override;
    bool IsCompressed(const GAObjectId& id) override;
    bool IsFromXRefStream(const GAObjectId& id) override;
    GAObjectId GetObjectStreamReference(const GAObjectId& id) override;
    void GetObjectStreams(GTable<GAObjectId>& out) override;
    void GetXRefStreams(GTable<GAObjectId>& out) override;
    bool HasClassicTable() override;
    const GTable<int64_t>& GetSectionOffsets() override;
    const GADict& GetTrailer() override;
    GAXRefOriginal* GetOriginal() override { return mOriginal; }

    bool IsNew(const GAObjectId& id) const { return mNew.Contains(id); }
    // Whether a number was handed out for a new object (a free one or one above the file's).
    bool HasHandedOutNumbers() const { return mHandedOut; }
    // Takes the numbers the original gained since this update began (the objects of encrypted
    // object streams that a repair enters once it can decrypt them) as the file's own. Only while
    // no new number was handed out.
    void TakeOriginalNumbers();
    bool IsDeleted(const GAObjectId& id) const { return mDeleted.Find(id) != nullptr; }
    // Both create the temporary file when it does not exist yet.
    GANativePDFTempFile& GetTempFile() const {
        MakeTempIndex();
        return *mTempFile;
    }
    GANativeTempIndex& GetTempIndex() const { return MakeTempIndex(); }
    // Whether the temporary file was created.
    bool HasTempFile() const { return mTempFile != nullptr; }
    // The highest object number that a reference read from the file names. A new number is
    // chosen above it: such a reference to an object the file lacks reads as null, and an update
    // saved after the file must not give it a target.
    uint32_t& FileReferenceHighest() { return mFileReferenceHighest; }

    // References this far past the file's highest number reserve nothing (a hostile file could
    // otherwise use up the numbers); they still read as null.
    static constexpr uint32_t kMaxReservedGap = 1u << 20;

private:
    bool HasOwnText(const GAObjectId& id) const;
    // The index over the temporary file, creating both on first use.
    GANativeTempIndex& MakeTempIndex() const;

    mutable std::unique_ptr<GANativePDFTempFile> mTempFile;
    mutable std::unique_ptr<GANativeTempIndex> mIndex;
    GAXRefOriginal* mOriginal;
    uint32_t mFileHighest;
    uint32_t mHighest;
    uint32_t mFileReferenceHighest;
    bool mHandedOut = false;
    // Deleted references; the value tells whether reusing the number raises the generation.
    GDict<GAObjectId, uint8_t> mDeleted;
    GSet<GAObjectId> mModified;
    GSet<GAObjectId> mNew;
};
