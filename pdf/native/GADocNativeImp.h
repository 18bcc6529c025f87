#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GASecurityOptions.h"

#include <cstdint>
#include <memory>

class GANativeObjectFactory;
class GANativePDFFile;
class GANativeRepairScanner;
class GAStandardSecurityHandler;
class GAXRef;
class GAXRefOriginal;

// A document that lives in a PDF file. Nothing is read until the first Open; the objects load on
// demand through the document's own object factory, and the last Close gives back everything but
// the settings, so a closed document costs almost nothing.
class GADocNativeImp : public GADocImp, public GAObjectNativeImp {
public:
    // Hook for the update layer of writable documents: on success it takes the original table
    // over and answers in its place (on failure it throws and the original stays the caller's).
    // Without one, a writable document reads through the original.
    using XRefUpdateMaker = GAXRef* (*)(GAXRefOriginal* original);
    static void SetXRefUpdateMaker(XRefUpdateMaker maker);
    // Whether opening learns what is at the path from the open file itself (on, the default:
    // one open and one look at it, the path examined again only when the open fails) or looks
    // at the path before opening, in the factory, the load and the version (off, the way
    // before). Both refuse a missing path and a folder as a document that cannot be opened.
    static void SetKindFromOpenFile(bool on);
    static bool IsKindFromOpenFile();

    // Signals (GSignal<GADoc>) of a close: it begins, the document's objects stop being
    // trustworthy (also sent before a save), everything was released.
    static constexpr int32_t kCloseBeginsSignal = 707;
    static constexpr int32_t kSaveOrCloseSignal = 705;
    static constexpr int32_t kClosedSignal = 708;

    // Reads nothing.
    GADocNativeImp(const GPathName& path, const GBuffer& password, bool writable, bool temporary);
    // Deletes a temporary document's file (when its last Close has not already done so).
    ~GADocNativeImp() override;

    // GADocImp
    void Save(const GADocSaveParams& params) override;
    GPathName GetPathName() override { return mPath; }
    GAPDFFile* GetPDFFile() override;
    void Open() override;
    // The last Close of a temporary document deletes its file: the unsaved contents are gone
    // anyway, and the file must not outlive its use just because a handle still lingers.
    // Opening such a document again fails.
    void Close() override;
    void ReleaseResources() override;
    void GetHeaderVersion(int32_t& major, int32_t& minor) override;
    void GetVersion(int32_t& major, int32_t& minor) override;
    void SetVersion(int32_t major, int32_t minor) override;
    GADict GetRoot() override;
    GAObject GetInfo() override;
    bool HasInfo() override;
    GADict GetOrCreateInfo() override;
    bool RemoveInfo() override;
    GAObject GetObject(uint32_t objectNumber) override;
    bool IsModified() override { return mModified; }
    void SetModified(bool modified) override { mModified = modified; }
    void PushModifiedState() override;
    void PopModifiedState() override;
    void GetFileIDs(GBuffer& first, GBuffer& second) override;
    void SetFileIDs(const GBuffer& first, const GBuffer& second) override;
    GADocImp* GetDocImp() override { return this; }
    GAObjectImp* AsObject() override { return this; }
    FileTypeEntry* GetFileType() override;
    void SetFileType(FileTypeEntry* fileType) override;
    bool WasRepaired() override;
    bool IsLinearized() override;
    bool IsEncrypted() override;
    int32_t GetEncryptionKind() override;
    void GetSecurityFilterName(GBuffer& out) override;
    void SetPassword(const GBuffer& password) override;
    void EncryptString(GBuffer& bytes, const GAObjectId& id) override;
    void DecryptString(GBuffer& bytes, const GAObjectId& id) override;
    int64_t GetObjectOffsetInRevision(const GAObjectId& id, int32_t revision) override;
    int64_t GetObjectOffset(const GAObjectId& id) override;
    void GetRevisionOffsets(GTable<int64_t>& out) override;
    int32_t GetSaveHint() override { return mSaveHint; }
    void SetSaveHint(int32_t hint) override { mSaveHint = hint; }
    void SetUserPasswordForSave(const GBuffer& password) override;
    void SetOwnerPasswordForSave(const GBuffer& password) override;
    const GBuffer* GetOwnerPasswordForSave() override { return mOwnerPasswordForSave.get(); }
    const GBuffer* GetUserPasswordForSave() override { return mUserPasswordForSave.get(); }
    void SetSaveSecurityOptions(const GASecurityOptions& options) override;
    const GASecurityOptions* GetSaveSecurityOptions() override { return mSaveOptions.get(); }
    void SetRemoveSecurity(bool remove) override { mRemoveSecurity = remove; }
    bool GetRemoveSecurity() override { return mRemoveSecurity; }
    GAObjectFactory* GetObjectFactory() override;
    void ComputePermissions() override;

    // The object part: the document is an object of its own layer (kind 0x100, number 0).
    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    GAObject Clone(GACloneStrategy& strategy, const GADoc& target) override;
    bool IsLoaded() const override { return mOpenCount > 0; }
    int32_t GetType() const override { return kDoc; }
    int32_t GetStorage() const override { return kStorageDirect; }
    bool IsIndirect() const override { return false; }
    bool IsDirect() const override { return true; }
    bool IsCompressed() const override { return false; }
    bool IsInXRefStream() const override { return false; }
    void SetCompressed(bool) override {}
    uint32_t GetObjNum() const override { return 0; }
    uint16_t GetGenNum() const override { return 0; }
    GADoc GetDoc() const override;
    int32_t GetUseCount() const override { return -1; }
    int64_t GetFileOffset() const override { return 0; }
    uint32_t Hash(GAHashingStrategy&) override { return 0; }
    GADocImp* AsDoc() override { return this; }
    // Closes the document until nobody has it open.
    void ReleaseContents() override;
    void MarkChanged() override { mModified = true; }
    void SetDoc(GADocImp*) override {}
    void HashInto(GADuplicateHasher&) override {}
    int64_t WriteBody(GOutStream&, const RenumberTable*) override { return 0; }

    // The file-backed layer's own accessors.
    GANativeObjectFactory* GetNativeFactory() const { return mFactory; }
    GANativePDFFile* GetNativePDFFile() const { return mFile; }
    // The table objects are read through: the update layer when writable, else the original.
    GAXRef* GetXRef() const { return mXRef; }
    // Made on first use: when the cross-reference cannot be read or the catalog must be found.
    GANativeRepairScanner* GetRepairScan();
    // Null without encryption or before the trailer was read.
    GAStandardSecurityHandler* GetSecurityHandler() const;
    // Called once the security handler exists: a table the repair scan rebuilt from the
    // objects of an encrypted file gains the objects of its object streams.
    void EnterEncryptedObjectStreams();
    const GBuffer& GetPassword() const { return mPassword; }
    bool IsOpen() const { return mOpenCount != 0; }
    int32_t GetOpenCount() const { return mOpenCount; }
    bool IsWritable() const { return mWritable; }
    bool IsTemporary() const { return mTemporary; }
    // After the cross-reference was rebuilt by scanning; no error reached the caller.
    bool HasRepairScan() const { return mRepair != nullptr; }
    // The cross-reference in use was rebuilt by the repair scan, not read from the file: an
    // update appended to the file could not chain to it.
    bool IsXRefRebuilt() const { return mXRefRebuilt; }

    // Damage that reading worked around instead of failing: objects and trailers the repair
    // scan passed over, stream data ended at its endstream keyword rather than at its Length.
    // One message each, in the order found, since the document was last loaded; a hostile file
    // cannot make the list grow without bound (GetDamageCount still counts all).
    static constexpr int32_t kMaxDamageNotes = 256;
    void NoteDamage(const GLocalizedMessage& note);
    const GTable<GLocalizedMessage>& GetDamageNotes() const { return mDamageNotes; }
    int32_t GetDamageCount() const { return mDamageCount; }

    // Signals of a save: it will begin (GADocWillSaveMessage), it ended well
    // (GADocDidSaveMessage). Between them the close signal 705 is sent as well.
    static constexpr int32_t kWillSaveSignal = 704;
    static constexpr int32_t kDidSaveSignal = 706;

    // The second file identifier becomes a digest of now, the path and the Info strings; a
    // trailer without identifiers gets two equal ones.
    void UpdateFileID();
    // Writes the effective version over the header of the file (after an incremental save whose
    // version differs from the header); 1000115 when the file has no header.
    void PatchHeaderVersion();

private:
    void Load();
    // The file at the path opened for reading; a path with no file (a folder, nothing) is
    // refused as a document that cannot be opened.
    GANativePDFFile* OpenFileOfPath() const;
    void ReadXRef();
    void RepairRootEntry();
    void DeleteResources();
    GADict GetTrailer();
    void ReadHeaderVersion();
    bool GetCatalogVersion(int32_t& major, int32_t& minor);
    // What DocMDP signatures leave of the right to change the document.
    uint32_t ComputeSignatureLevel();
    void SendDocSignal(int32_t id);
    // The save entry's steps.
    void CheckSaveTarget(const GPathName& target, bool incrementalRequested);
    void StampModificationDate();
    void MergeSaveSettings(GADocSaveParams& params);
    void SendWillSave(const GADocSaveParams& params);
    void WriteSave(const GPathName& target, const GADocSaveParams& params, bool incremental);
    void AfterSave(bool incremental);
    void ReloadAfterFailure();

    GPathName mPath;
    GBuffer mPassword;
    int32_t mOpenCount;
    bool mModified;
    bool mSavedModified;
    bool mWritable;
    bool mTemporary;
    // A new document whose last close deleted its scratch file; opening it again starts afresh.
    bool mScratchDeleted = false;
    bool mWasRepaired;
    int32_t mModifiedDepth;
    int32_t mMajor;
    int32_t mMinor;
    int32_t mHeaderMajor;
    int32_t mHeaderMinor;
    bool mHeaderRewritePending;
    int32_t mSaveHint;
    std::unique_ptr<GBuffer> mOwnerPasswordForSave;
    std::unique_ptr<GBuffer> mUserPasswordForSave;
    std::unique_ptr<GASecurityOptions> mSaveOptions;
    bool mRemoveSecurity;
    // Each owned member is deleted only when its flag says so: the repair scan, the factory,
    // then the table and the file they read.
    GANativeObjectFactory* mFactory;
    bool mOwnsFactory;
    GANativePDFFile* mFile;
    bool mOwnsFile;
    GAXRef* mXRef;
    bool mOwnsXRef;
    GANativeRepairScanner* mRepair;
    bool mOwnsRepair;
    bool mRepairScanFailed;
    bool mXRefRebuilt;
    // The running save handed the document to the driver.
    bool mSaveTouchedDocument;
    GTable<GLocalizedMessage> mDamageNotes;
    int32_t mDamageCount = 0;
};
