#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmMutator.h"

#include <cstdint>
#include <memory>

class GADoc;
class GDate;
class GInStream;
class GOObjectRepository;
class GOTaggedRecord;
class GPathName;

// An action list over its dictionary in an action-list file: the visitor records of "Data", the
// cosmetic-group records of "Cosmetics", the descriptive texts and change dates of "Info", the
// version the content needs and the editing guard. The visitors themselves live in the visitor
// framework, which reads and writes them through the records handed out here.
//
// Opening never throws: a dictionary that does not read leaves the list invalid, and an invalid
// list answers empty values and changes nothing.
class GmActionList : public GmMutator, private GNonCopyable {
public:
    // Tags of a visitor record that name the record's objects in the object repository.
    enum : int32_t {
        kFirstRepositoryTag = 2147483632,
        kLastRepositoryTag = 2147483646,
    };
    // Reading status bits of the visitor tree that mean no record was lost: 0x1 (read) and
    // 0x800. Any other bit means records were dropped or could not be read.
    static constexpr uint32_t kHarmlessReadStatus = 0x1 | 0x800;

    // Opens an existing action-list dictionary.
    GmActionList(const GADict& dict, GOObjectRepository* repository);
    // A new list in a new indirect dictionary of the document.
    GmActionList(const GADoc& doc, GOObjectRepository* repository);
    ~GmActionList() override;

    // The file manager's view.
    const FileTypeEntry* GetFileType() const override;
    void GetName(GString& out) const override;
    void SetName(const GString& name) override;
    void GetAuthor(GString& out) const override;
    void GetCompany(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The capability summary.
    void GetFileData(GDict<GName, GString>& out) const override;

    bool IsValid() const override { return mValid; }
    bool IsModified() const override { return mValid && mModified; }
    // Counts every change since the list was made or read, saves included: an editor compares
    // it with the count it started at to tell whether the user changed anything.
    int32_t GetChangeCount() const { return mChangeCount; }
    void SetDescription(const GString& text) override;
    bool GetLastChanged(GDate& out) const override;
    int32_t GetMutatorKind() const override { return 1; }
    void SetAuthor(const GString& text) override;
    void SetCompany(const GString& text) override;
    void SetVersion(int32_t major, int32_t minor) override;
    // -1 and -1 for an invalid list.
    void GetVersion(int32_t& major, int32_t& minor) const override;

    bool IsLocked() const override { return mLockMode != 0; }
    int32_t GetLockMode() const override { return mLockMode; }
    void SetLockMode(int32_t mode) override;
    // An empty password keeps the check value; the change dates are touched either way.
    void SetPassword(const GBuffer& password) override;
    bool CheckPassword(const GBuffer& password) const override;
    bool HasLockedPayload() const override;
    // Replaces the plain content of the dictionary by the locked form.
    bool StoreLockedPayload() override;
    // Verifies and deciphers the locked form and takes its content over.
    bool LoadLockedPayload() override;

    // Items and cosmetic groups.
    const GADict& GetDict() const { return mDict; }
    GOObjectRepository* GetRepository() const { return mRepository; }
    // "Data", made (empty, direct) when missing or not an array.
    GAArray GetDataArray() const;
    int32_t ItemCount() const;
    // Attaches the record to the element, with the list's object repository as the record's
    // repository; an index out of range leaves it as it was.
    void GetItemRecord(int32_t index, GOTaggedRecord& record) const;
    void AppendItem();
    void ClearItems();
    // The null handle when "Cosmetics" is no array and create is not set.
    GAArray GetCosmeticsArray(bool create);
    int32_t CosmeticCount() const;
    void GetCosmeticRecord(int32_t index, GOTaggedRecord& record) const;
    void AppendCosmetic();
    void RemoveCosmetics();
    bool HasVariableBindings() const;
    bool HasCustomMessages() const;

    // Change dates: all three of Info, and that of "GlobalChangeInfo" when present.
    void Touch(const GDate& date);
    void TouchNow();
    // Null when there is none or when its date no longer matches the list's (it is then
    // removed).
    GOTaggedRecord* GetGlobalChangeInfo();
    void ClearGlobalChangeInfo();
    bool LastChanged3Differs() const { return mLastChanged3Differs; }

    void SetCapabilities(bool hasAdd, bool hasChange, bool hasCheck, bool hasCMMChange,
                         bool hasInform, bool hasRemove, bool hasRemoveVeriformInfo, bool hasSelect,
                         bool hasSettings, int32_t selectionLevelDelta);
    void GetCapabilities(GDict<GName, GString>& out) const;

    // Before the file saves: drops stale global-change information and sets the major version
    // to what the records need (3 with custom messages, 2 with variable bindings, else 1).
    void PrepareForSave();
    // Replaces this list's content by the other's; false (nothing changed) unless both are
    // valid. Repository names that this repository already holds are made unique.
    bool CopyFrom(const GmActionList& other);

    // What the visitor tree met while reading the records (its status bits). A list whose
    // records were dropped or could not be read is written back only when the user agreed to
    // lose them: the save is refused otherwise.
    void SetReadStatus(uint32_t status) { mReadStatus = status; }
    uint32_t GetReadStatus() const { return mReadStatus; }
    void SetWriteConsent(bool consent) { mWriteConsent = consent; }
    bool MayBeWritten() const;

    // Steps of the editing guard.
    void WritePayload(GInStream& enciphered, int32_t lockMode, const GBuffer& checkValue);
    bool ExtractPayload(const GPathName& path, GBuffer& checkValue);
    void RekeyCheckValueIn();
    void RekeyCheckValueOut();

private:
    void ReadDictionary();
    void InitDictionary(const GADoc& doc);
    void ReadText(const char* key, GString& out) const;
    void WriteText(const char* key, const GString& text);
    bool AnyRecordHas(int32_t tag) const;
    void ConvertOldLock();
    void MarkModified() {
        mModified = true;
        ++mChangeCount;
    }
    bool CopyContent(const GmActionList& other, bool renameTakenObjects);
    void MakeRepositoryNamesUnique();

    GADict mDict;
    GOObjectRepository* mRepository;
    std::unique_ptr<GOTaggedRecord> mInfo;
    std::unique_ptr<GOTaggedRecord> mGlobalChange;
    bool mValid = false;
    bool mModified = false;
    int32_t mChangeCount = 0;
    bool mDropGlobalChangeInfo = true;
    bool mLastChanged3Differs = false;
    mutable GAArray mDataArray;
    int32_t mLockMode = 0;
    GBuffer mCheckValue;
    bool mHasAdd = false;
    bool mHasChange = false;
    bool mHasCheck = false;
    bool mHasCMMChange = false;
    bool mHasInform = false;
    bool mHasRemove = false;
    bool mHasRemoveVeriformInfo = false;
    bool mHasSelect = false;
    bool mHasSettings = false;
    int32_t mSelectionLevelDelta = 0;
    bool mCheckValueRekeyed = false;
    uint32_t mReadStatus = 0;
    bool mWriteConsent = false;
};
