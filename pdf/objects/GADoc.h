#pragma once

#include "pdf/objects/GAObject.h"

#include <cstdint>

class FileTypeEntry;
class GADict;
class GADocImp;
class GADocSaveParams;
class GAObjectFactory;
class GAPDFFile;
class GBuffer;
class GDate;
class GName;
class GPathName;
struct GADocParams;
template <typename T>
class GTable;

// Handle of a document (kind 0x100). Its operations go to the document interface.
class GADoc : public GAObject {
public:
    // An empty handle.
    GADoc() : GAObject(nullptr) {}
    // Throws GAExWrongObjectType when the object is not a document.
    GADoc(const GAObject& object);
    GADoc(const GADoc& other) = default;
    GADoc(GADoc&& other) noexcept = default;
    GADoc& operator=(const GADoc& other) = default;
    GADoc& operator=(GADoc&& other) noexcept = default;
    // A handle of the implementation (one more reference).
    explicit GADoc(GADocImp* imp);

    GADocImp* GetDocImp() const;

    GADict GetRoot() const;
    // The Info dictionary or the null object.
    GAObject GetInfo() const;
    bool HasInfo() const;
    GAPDFFile* GetPDFFile() const;
    GPathName GetPathName() const;
    GAObjectFactory* GetObjectFactory() const;
    void GetFileIDs(GBuffer& first, GBuffer& second) const;
    // The next save writes a new first file identifier too (GADocImp::RequestNewFileIDs).
    void RequestNewFileIDs() const;
    bool IsNewFileIDRequested() const;
    bool IsModified() const;
    void SetModified(bool modified) const;
    // GADocImp::GetEditCount.
    uint64_t GetEditCount() const;
    void PushModifiedState() const;
    void PopModifiedState() const;
    void GetVersion(int32_t& major, int32_t& minor) const;
    // The version written in the file header.
    void GetVersionRaw(int32_t& major, int32_t& minor) const;
    void SetVersion(int32_t major, int32_t minor) const;
    void GetVersionAtOpen(int32_t& major, int32_t& minor) const;
    // The catalog's Version entry; false when absent or unreadable.
    bool GetCatalogVersion(int32_t& major, int32_t& minor) const;
    void Close() const;
    GAObject GetObject(uint32_t objectNumber) const;
    bool IsLinearized() const;
    bool WasRepaired() const;
    int32_t GetEncryptionKind() const;
    void GetSecurityFilterName(GBuffer& out) const;
    // Empty on a failure of the layer.
    void GetRevisionOffsets(GTable<int64_t>& out) const;
    void SetSaveHint(int32_t hint) const;
    FileTypeEntry* GetFileType() const;
    void SetFileType(FileTypeEntry* fileType) const;
    // 0 for a direct object.
    int64_t GetObjectOffset(const GAObject& object) const;

    GADocParams& GetParams() const;
    uint32_t GetPermissions() const;
    void InvalidatePermissions() const;

    bool GetCreationDate(GDate& out) const;
    bool GetModDate(GDate& out) const;
    // Also marks that the next save keeps this date.
    void SetModDate(const GDate& date) const;
    void AddDateStamp(const GADict& dict, const GName& key) const;
    void RemoveDateStamp(const GADict& dict) const;
    // The WriteInfoDict policy; true when it changed the Info dictionary.
    bool ApplyInfoDictPolicy() const;
    // True when the policy writes no Info dictionary at all (PDF/X-6 without /PieceInfo).
    bool InfoDictPolicyWritesNone() const;
    void Save(const GADocSaveParams& params) const;

    // Opens the document again when the handle refers to one; otherwise a new document.
    void CreateNew();

    // A version text: one or two digits, a period, one or two digits (more are not read).
    static bool ParseVersion(const char* text, int32_t length, int32_t& major, int32_t& minor);
};
