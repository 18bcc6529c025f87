#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class FileTypeEntry;
class GADict;
class GADocSaveParams;
class GAObject;
class GAObjectFactory;
class GAObjectImp;
class GAPDFFile;
struct GASecurityOptions;
class GBuffer;
class GPathName;
template <typename T>
class GTable;

// The document interface. An implementation puts it first and its object part after it; the
// data below is shared by every implementation.
class GADocImp {
public:
    // Permission bits of GADoc::GetPermissions.
    enum : uint32_t {
        kPermPrint = 0x1,
        kPermPrintHighQuality = 0x2,
        kPermModify = 0x4,
        kPermAnnotate = 0x8,
        kPermFillForms = 0x10,
        kPermAssemble = 0x20,
        kPermExtractAccessibility = 0x40,
        kPermCopy = 0x80,
        kPermOwner = 0x100,
        kPermAll = 0x1FF,
    };
    // Modification rights of a certification that does not restrict anything.
    static constexpr uint32_t kUnrestrictedModifications = 0xFFFF;

    GADocImp();
    // Releases the dictionaries of the date-stamp table.
    virtual ~GADocImp();

    GADocImp(const GADocImp&) = delete;
    GADocImp& operator=(const GADocImp&) = delete;

    virtual void Save(const GADocSaveParams& params) = 0;
    virtual GPathName GetPathName() = 0;
    // Null for a new document.
    virtual GAPDFFile* GetPDFFile() = 0;
    // Counted: the first opening records the version at open.
    virtual void Open() = 0;
    // Counted: the last closing releases the resources.
    virtual void Close() = 0;
    virtual void ReleaseResources() = 0;
    virtual void GetHeaderVersion(int32_t& major, int32_t& minor) = 0;
    virtual void GetVersion(int32_t& major, int32_t& minor) = 0;
    virtual void SetVersion(int32_t major, int32_t minor) = 0;
    virtual GADict GetRoot() = 0;
    // The Info dictionary or the null object.
    virtual GAObject GetInfo() = 0;
    virtual bool HasInfo() = 0;
    virtual GADict GetOrCreateInfo() = 0;
    virtual bool RemoveInfo() = 0;
    virtual GAObject GetObject(uint32_t objectNumber) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // Changes between the outermost push and its pop leave the modified flag as it was.
    virtual void PushModifiedState() = 0;
    virtual void PopModifiedState() = 0;
    virtual void GetFileIDs(GBuffer& first, GBuffer& second) = 0;
    virtual void SetFileIDs(const GBuffer& first, const GBuffer& second) = 0;
    virtual GADocImp* GetDocImp() = 0;
    virtual GAObjectImp* AsObject() = 0;
    virtual FileTypeEntry* GetFileType() = 0;
    virtual void SetFileType(FileTypeEntry* fileType) = 0;
    virtual bool WasRepaired() = 0;
    virtual bool IsLinearized() = 0;
    virtual bool IsEncrypted() = 0;
    virtual int32_t GetEncryptionKind() = 0;
    virtual void GetSecurityFilterName(GBuffer& out) = 0;
    virtual void SetPassword(const GBuffer& password) = 0;
    virtual void EncryptString(GBuffer& bytes, const GAObjectId& id) = 0;
    virtual void DecryptString(GBuffer& bytes, const GAObjectId& id) = 0;
    virtual int64_t GetObjectOffsetInRevision(const GAObjectId& id, int32_t revision) = 0;
    virtual int64_t GetObjectOffset(const GAObjectId& id) = 0;
    virtual void GetRevisionOffsets(GTable<int64_t>& out) = 0;
    virtual int32_t GetSaveHint() = 0;
    virtual void SetSaveHint(int32_t hint) = 0;
    virtual void SetUserPasswordForSave(const GBuffer& password) = 0;
    virtual void SetOwnerPasswordForSave(const GBuffer& password) = 0;
    // Null when unset.
    virtual const GBuffer* GetOwnerPasswordForSave() = 0;
    virtual const GBuffer* GetUserPasswordForSave() = 0;
    virtual void SetSaveSecurityOptions(const GASecurityOptions& options) = 0;
    virtual const GASecurityOptions* GetSaveSecurityOptions() = 0;
    virtual void SetRemoveSecurity(bool remove) = 0;
    virtual bool GetRemoveSecurity() = 0;
    virtual GAObjectFactory* GetObjectFactory() = 0;
    // Fills the permission cache when it is not valid.
    virtual void ComputePermissions() = 0;

    // The permission set from the security handler's revision r (0 without encryption), the
    // permission value p, whether the owner password was given and the modification rights m
    // that certification and field locks leave.
    static uint32_t MapPermissions(int32_t r, uint32_t p, bool owner, uint32_t m);
    // The two strings of a trailer's ID array; empty where an entry is missing or no string.
    static void ReadFileIDs(const GADict& trailer, GBuffer& first, GBuffer& second);

    GADocParams& GetParams() { return mParams; }
    uint32_t GetCachedPermissions() const { return mPermissions; }
    bool ArePermissionsValid() const { return mPermissionsValid; }
    void SetPermissions(uint32_t permissions) {
        mPermissions = permissions;
        mPermissionsValid = true;
    }
    void InvalidatePermissions() { mPermissionsValid = false; }

    void GetVersionAtOpen(int32_t& major, int32_t& minor) const {
        major = mVersionAtOpenMajor;
        minor = mVersionAtOpenMinor;
    }
    void SetVersionAtOpen(int32_t major, int32_t minor) {
        mVersionAtOpenMajor = major;
        mVersionAtOpenMinor = minor;
    }

    // Set, the next save writes both file identifiers anew instead of keeping the first one;
    // that save clears it.
    void RequestNewFileIDs() { mNewFileIDsRequested = true; }
    bool IsNewFileIDRequested() const { return mNewFileIDsRequested; }
    void ClearNewFileIDRequest() { mNewFileIDsRequested = false; }

    bool IsModDateSet() const { return mModDateSet; }
    void SetModDateSet(bool set) { mModDateSet = set; }
    // The date text a caller gave: the next save's date even when no Info dictionary holds it.
    void SetGivenModDate(const GBuffer& text) {
        mGivenModDate = text;
        mModDateSet = true;
    }

    // Entries whose value becomes the modification date at the next save; a dictionary already
    // recorded gets the new key.
    void AddDateStamp(const GADict& dict, const GName& key);
    void RemoveDateStamp(const GADict& dict);
    int32_t GetDateStampCount() const { return mDateStamps.Count(); }
    // What a save does after the Info policy: ModDate set to now unless a caller gave one, then
    // every recorded dictionary gets the same date text, and the table is emptied. A policy that
    // writes no Info dictionary gets none back: the recorded dictionaries still get the date.
    void ApplyDateStamps();

    // How many changes the document's objects have been marked with (the count only grows):
    // what is derived from them is current while it stays the same.
    uint64_t GetEditCount() const { return mEditCount; }
    void NoteEdit() { ++mEditCount; }

protected:
    void ReleaseDateStamps();

private:
    GDict<GAObjectImp*, GName> mDateStamps;
    uint64_t mEditCount = 0;
    int32_t mVersionAtOpenMajor;
    int32_t mVersionAtOpenMinor;
    uint32_t mPermissions;
    bool mPermissionsValid;
    GADocParams mParams;
    bool mModDateSet;
    GBuffer mGivenModDate;
    bool mNewFileIDsRequested;
};
