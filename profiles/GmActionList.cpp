#include "profiles/GmActionList.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GDate.h"
#include "model/GOObjectRepository.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmLockRoutines.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int32_t kActionListFileType = 5;
// The next double above 3.9999: every version of the third format reads.
constexpr double kHighestVersion = 3.9999000000000002;

const GName kType("Type");
const GName kCreator("Creator");
const GName kVersion("Version");
const GName kIDWithinDatabase("IDWithinDatabase");
const GName kInfo("Info");
const GName kData("Data");
const GName kCosmetics("Cosmetics");
const GName kLastChanged("LastChanged");
const GName kLastChanged2("LastChanged2");
const GName kLastChanged3("LastChanged3");
const GName kGlobalChangeInfo("GlobalChangeInfo");
const GName kLockState("LockState");
const GName kPassword("Password");

// Payload levels being loaded; only one is accepted.
int32_t gPayloadDepth = 0;

bool IsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

bool IsNameValue(const GAObject& object, const char* value) {
    return IsKind(object, GAObjectImp::kName) && GAName(object).GetValue() == GBuffer(value);
}

GAObject MakeStream(const GADoc& doc, const GBuffer& bytes) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    return GAStream(doc, dict, bytes, false, GTable<GAFilter>());
}

GName DecimalKey(int32_t tag) {
    GName key;
    key.Assign(GBuffer(static_cast<long long>(tag)));
    return key;
}

// Visitor reading and writing is the visitor framework's, which deep-clones nothing: every
// object of the other list is copied into this list's document.
class CopyEverything : public GACloneStrategy {
public:
    int32_t EntryAction(const GName&, const GAObject&) override { return kCopy; }
    int32_t ElementAction(const GAObject&) override { return kCopy; }
    GAObject GetEntryReplacement(const GName&, const GAObject&) override { return GAObject(); }
    GAObject GetElementReplacement(const GAObject&) override { return GAObject(); }
};

} // namespace

GmActionList::GmActionList(const GADict& dict, GOObjectRepository* repository)
    : mDict(dict), mRepository(repository) {
    try {
        ReadDictionary();
    } catch (const GException&) {
        mValid = false;
    }
}

GmActionList::GmActionList(const GADoc& doc, GOObjectRepository* repository)
    : mRepository(repository) {
    try {
        InitDictionary(doc);
    } catch (const GException&) {
        mValid = false;
    }
}

GmActionList::~GmActionList() = default;

// --- Opening and creation

void GmActionList::ReadDictionary() {
    GDate changed(true);
    const double version = mDict.GetNumber(kVersion).GetReal();
    if (!IsNameValue(mDict.Get(kType), "ActionList") ||
        !IsNameValue(mDict.Get(kCreator), "Varlune") || !(version <= kHighestVersion))
        return;
    mInfo = std::make_unique<GOTaggedRecord>(mDict.GetDict(kInfo), false, false);
    if (!mInfo->ReadDateByName(kLastChanged, changed))
        return;
    GDate other;
    // A lock written by a program that did not keep the dates in step is not trusted.
    if (mInfo->ReadDateByName(kLastChanged2, other) && !other.IsSameTime(changed)) {
        mDict.Remove(kGmLockModeKey);
        mDict.Remove(kGmCheckValueKey);
        mDict.Remove(kGmPayloadKey);
        mDict.Remove(kGmDigestKey);
    }
    if (mInfo->ReadDateByName(kLastChanged3, other) && !other.IsSameTime(changed))
        mLastChanged3Differs = true;
    if (mDict.HasKey(kGmLockModeKey)) {
        mLockMode = mDict.GetNumber(kGmLockModeKey).GetInt();
        if (mLockMode != 0 && !LoadLockedPayload())
            return;
    }
    bool oldLock = false;
    if (mInfo->ReadBoolByName(kLockState, oldLock) && oldLock)
        ConvertOldLock();
    const GAObject data = mDict.Get(kData);
    if (IsKind(data, GAObjectImp::kArray)) {
        const GAArray array(data);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            if (!IsKind(array.Get(i), GAObjectImp::kDict))
                return;
    }
    const double major = std::trunc(version);
    if (major < 2 && (AnyRecordHas(GOTaggedRecord::kTagVariableBindings) ||
                      AnyRecordHas(GOTaggedRecord::kTagCustomMessages)))
        return;
    if (major == 2 && AnyRecordHas(GOTaggedRecord::kTagCustomMessages))
        return;
    if (mModified) {
        // The dates stay those of the file. A converted lock leaves the list changed, so that
        // the next save no longer carries the password in clear.
        const bool converted = oldLock;
        Touch(changed);
        mModified = converted;
    }
    mValid = true;
}

void GmActionList::InitDictionary(const GADoc& doc) {
    mDict = GADict(doc, GAObjectImp::kCreateIndirect);
    mDict.RemoveAll();
    mDict.Put(kType, GAName(doc, GBuffer("ActionList"), GAObjectImp::kCreateDirect));
    mDict.Put(kCreator, GAName(doc, GBuffer("Varlune"), GAObjectImp::kCreateDirect));
    mDict.Put(kVersion, GANumber(doc, 1, GAObjectImp::kCreateDirect));
    mDict.Put(kIDWithinDatabase, GANumber(doc, 0, GAObjectImp::kCreateDirect));
    const GADict info(doc, GAObjectImp::kCreateIndirect);
    mDict.Put(kInfo, info);
    mInfo = std::make_unique<GOTaggedRecord>(info, false, false);
    mInfo->WriteDateByName(kLastChanged, GDate(true));
    mValid = true;
    MarkModified();
}

void GmActionList::ConvertOldLock() {
    GString password;
    mInfo->ReadTextByName(kPassword, password);
    SetPassword(password.Encode(GAsciiEncodingGet()));
    SetLockMode(1);
    mInfo->WriteTextByName(kPassword, GString());
    mInfo->WriteBoolByName(kLockState, false);
}

// --- File-manager view and texts

const FileTypeEntry* GmActionList::GetFileType() const {
    return FindFileType(kActionListFileType);
}

void GmActionList::ReadText(const char* key, GString& out) const {
    out.Clear();
    if (mInfo)
        mInfo->ReadTextByName(GName(key), out);
}

void GmActionList::WriteText(const char* key, const GString& text) {
    if (!mInfo)
        return;
    GString current;
    mInfo->ReadTextByName(GName(key), current);
    if (current == text && mInfo->HasName(GName(key)))
        return;
    mInfo->WriteTextByName(GName(key), text);
    TouchNow();
    MarkModified();
}

void GmActionList::GetName(GString& out) const {
    ReadText("Name", out);
}

void GmActionList::SetName(const GString& name) {
    WriteText("Name", name);
}

void GmActionList::GetAuthor(GString& out) const {
    ReadText("Author", out);
}

void GmActionList::GetCompany(GString& out) const {
    ReadText("Company", out);
}

void GmActionList::GetDescription(GString& out) const {
    ReadText("Description", out);
}

void GmActionList::SetDescription(const GString& text) {
    WriteText("Description", text);
}

void GmActionList::SetAuthor(const GString& text) {
    WriteText("Author", text);
}

void GmActionList::SetCompany(const GString& text) {
    WriteText("Company", text);
}

bool GmActionList::GetLastChanged(GDate& out) const {
    return mInfo && mInfo->ReadDateByName(kLastChanged, out);
}

void GmActionList::GetFileData(GDict<GName, GString>& out) const {
    GetCapabilities(out);
}

void GmActionList::SetCapabilities(bool hasAdd, bool hasChange, bool hasCheck, bool hasCMMChange,
                                   bool hasInform, bool hasRemove, bool hasRemoveVeriformInfo,
                                   bool hasSelect, bool hasSettings, int32_t selectionLevelDelta) {
    mHasAdd = hasAdd;
    mHasChange = hasChange;
    mHasCheck = hasCheck;
    mHasCMMChange = hasCMMChange;
    mHasInform = hasInform;
    mHasRemove = hasRemove;
    mHasRemoveVeriformInfo = hasRemoveVeriformInfo;
    mHasSelect = hasSelect;
    mHasSettings = hasSettings;
    mSelectionLevelDelta = selectionLevelDelta;
}

void GmActionList::GetCapabilities(GDict<GName, GString>& out) const {
    const auto flag = [&out](const char* key, bool value) {
        out.Set(GName(key), GString(value ? "true" : "false"));
    };
    flag("HasAdd", mHasAdd);
    flag("HasChange", mHasChange);
    flag("HasCheck", mHasCheck);
    flag("HasCMMChange", mHasCMMChange);
    flag("HasInform", mHasInform);
    flag("HasRemove", mHasRemove);
    flag("HasRemoveVeriformInfo", mHasRemoveVeriformInfo);
    flag("HasSelect", mHasSelect);
    flag("HasSettings", mHasSettings);
    out.Set(GName("SelectionLevelDelta"), GString(mSelectionLevelDelta));
}

// --- Version

void GmActionList::GetVersion(int32_t& major, int32_t& minor) const {
    major = -1;
    minor = -1;
    if (!mValid)
        return;
    const double version = mDict.GetNumber(kVersion).GetReal();
    // Versions far below any real one (a file may say anything down there) stay in range.
    const double whole = std::trunc(version);
    major = static_cast<int32_t>(std::max(whole, double(INT32_MIN)));
    minor = static_cast<int32_t>(std::trunc((version - whole) * 1000 + 0.001));
}

void GmActionList::SetVersion(int32_t major, int32_t minor) {
    if (!mValid)
        return;
    int32_t currentMajor = 0;
    int32_t currentMinor = 0;
    GetVersion(currentMajor, currentMinor);
    if (currentMajor == major && currentMinor == minor)
        return;
    mDict.Put(kVersion,
              GANumber(mDict.GetDoc(), minor / 1000.0 + major, GAObjectImp::kCreateDirect));
    TouchNow();
    MarkModified();
}

// --- Items and cosmetic groups

GAArray GmActionList::GetDataArray() const {
    if (mDataArray.IsValid())
        return mDataArray;
    const GAObject data = mDict.Get(kData);
    if (IsKind(data, GAObjectImp::kArray)) {
        mDataArray = GAArray(data);
    } else {
        mDataArray = GAArray(mDict.GetDoc(), GAObjectImp::kCreateDirect);
        mDict.Put(kData, mDataArray);
    }
    return mDataArray;
}

int32_t GmActionList::ItemCount() const {
    return mValid ? GetDataArray().GetCount() : 0;
}

void GmActionList::GetItemRecord(int32_t index, GOTaggedRecord& record) const {
    if (index < 0 || index >= ItemCount())
        return;
    record.SetDict(GetDataArray().GetDict(index));
    record.SetRepository(mRepository);
}

void GmActionList::AppendItem() {
    GetDataArray().Append(GADict(mDict.GetDoc(), GAObjectImp::kCreateDirect));
    MarkModified();
}

void GmActionList::ClearItems() {
    if (mRepository)
        mRepository->Clear();
    GetDataArray().RemoveAll();
    MarkModified();
}

GAArray GmActionList::GetCosmeticsArray(bool create) {
    const GAObject cosmetics = mDict.Get(kCosmetics);
    if (IsKind(cosmetics, GAObjectImp::kArray))
        return GAArray(cosmetics);
    if (!create)
        return GAArray();
    const GAArray array(mDict.GetDoc(), GAObjectImp::kCreateDirect);
    mDict.Put(kCosmetics, array);
    return array;
}

int32_t GmActionList::CosmeticCount() const {
    if (!mValid)
        return 0;
    const GAObject cosmetics = mDict.Get(kCosmetics);
    return IsKind(cosmetics, GAObjectImp::kArray) ? GAArray(cosmetics).GetCount() : 0;
}

void GmActionList::GetCosmeticRecord(int32_t index, GOTaggedRecord& record) const {
    if (index < 0 || index >= CosmeticCount())
        return;
    const GAObject element = GAArray(mDict.Get(kCosmetics)).Get(index);
    if (IsKind(element, GAObjectImp::kDict)) {
        record.SetDict(GADict(element));
        record.SetRepository(mRepository);
    }
}

void GmActionList::AppendCosmetic() {
    GetCosmeticsArray(true).Append(GADict(mDict.GetDoc(), GAObjectImp::kCreateDirect));
    MarkModified();
}

void GmActionList::RemoveCosmetics() {
    mDict.Remove(kCosmetics);
    MarkModified();
}

bool GmActionList::AnyRecordHas(int32_t tag) const {
    const GAObject data = mDict.Get(kData);
    if (!IsKind(data, GAObjectImp::kArray))
        return false;
    const GAArray array(data);
    const GName key = DecimalKey(tag);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (IsKind(element, GAObjectImp::kDict) && GADict(element).HasKey(key))
            return true;
    }
    return false;
}

bool GmActionList::HasVariableBindings() const {
    return AnyRecordHas(GOTaggedRecord::kTagVariableBindings);
}

bool GmActionList::HasCustomMessages() const {
    return AnyRecordHas(GOTaggedRecord::kTagCustomMessages);
}

// --- Dates and global change information

void GmActionList::Touch(const GDate& date) {
    if (!mInfo)
        return;
    mInfo->WriteDateByName(kLastChanged, date);
    mInfo->WriteDateByName(kLastChanged2, date);
    mInfo->WriteDateByName(kLastChanged3, date);
    const GAObject global = mInfo->GetDict().Get(kGlobalChangeInfo);
    if (IsKind(global, GAObjectImp::kDict))
        GOTaggedRecord(GADict(global), false, false).WriteDateByName(kLastChanged, date);
    MarkModified();
}

void GmActionList::TouchNow() {
    Touch(GDate(true));
    MarkModified();
}

GOTaggedRecord* GmActionList::GetGlobalChangeInfo() {
    if (mGlobalChange)
        return mGlobalChange.get();
    if (!mInfo)
        return nullptr;
    const GAObject global = mInfo->GetDict().Get(kGlobalChangeInfo);
    if (!IsKind(global, GAObjectImp::kDict))
        return nullptr;
    mGlobalChange = std::make_unique<GOTaggedRecord>(GADict(global), false, false);
    GDate own(true);
    GDate list(true);
    mGlobalChange->ReadDateByName(kLastChanged, own);
    mInfo->ReadDateByName(kLastChanged, list);
    if (!own.IsSameTime(list)) {
        ClearGlobalChangeInfo();
        return nullptr;
    }
    return mGlobalChange.get();
}

void GmActionList::ClearGlobalChangeInfo() {
    if (!mInfo || !mInfo->HasName(kGlobalChangeInfo))
        return;
    mInfo->RemoveName(kGlobalChangeInfo);
    mGlobalChange.reset();
    mDropGlobalChangeInfo = false;
    TouchNow();
    MarkModified();
}

// --- Saving and copying

bool GmActionList::MayBeWritten() const {
    return (mReadStatus & ~kHarmlessReadStatus) == 0 || mWriteConsent;
}

void GmActionList::PrepareForSave() {
    if (mDropGlobalChangeInfo)
        ClearGlobalChangeInfo();
    if (HasLockedPayload())
        return;
    int32_t major = 0;
    int32_t minor = 0;
    GetVersion(major, minor);
    const int32_t needed = HasCustomMessages() ? 3 : HasVariableBindings() ? 2 : 1;
    SetVersion(needed, minor);
}

bool GmActionList::CopyFrom(const GmActionList& other) {
    return CopyContent(other, true);
}

bool GmActionList::CopyContent(const GmActionList& other, bool renameTakenObjects) {
    if (!mValid || !other.mValid)
        return false;
    // The repository keeps its objects: they cannot be carried from the other list's document
    // yet, and clearing would lose them for good.
    mInfo.reset();
    mGlobalChange.reset();
    mDataArray = GAArray();
    mValid = other.mValid;
    mLockMode = other.mLockMode;
    mCheckValue = other.mCheckValue;
    mDropGlobalChangeInfo = other.mDropGlobalChangeInfo;
    mLastChanged3Differs = other.mLastChanged3Differs;
    CopyEverything strategy;
    mDict.CopyEntriesFrom(other.mDict, strategy);
    mInfo = std::make_unique<GOTaggedRecord>(mDict.GetDict(kInfo), false, false);
    if (renameTakenObjects)
        MakeRepositoryNamesUnique();
    TouchNow();
    MarkModified();
    return true;
}

void GmActionList::MakeRepositoryNamesUnique() {
    if (!mRepository)
        return;
    const GAObject data = mDict.Get(kData);
    if (!IsKind(data, GAObjectImp::kArray))
        return;
    const GAArray array(data);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (!IsKind(element, GAObjectImp::kDict))
            continue;
        const GOTaggedRecord record(GADict(element), false, false);
        for (int32_t tag = kFirstRepositoryTag; tag <= kLastRepositoryTag; ++tag) {
            GBuffer name;
            if (!record.ReadString(tag, name) || !mRepository->HasID(name))
                continue;
            mRepository->MakeUniqueName(name);
            record.WriteString(tag, name, true);
        }
    }
}

// --- Editing guard

void GmActionList::SetLockMode(int32_t mode) {
    mLockMode = mode;
    TouchNow();
    MarkModified();
}

void GmActionList::SetPassword(const GBuffer& password) {
    if (!password.IsEmpty())
        RC4Bytes(password, password, mCheckValue);
    TouchNow();
    MarkModified();
}

bool GmActionList::CheckPassword(const GBuffer& password) const {
    return !IsLocked() || GmPasswordMatches(password, mCheckValue);
}

bool GmActionList::HasLockedPayload() const {
    return GmHasLockedPayloadEntries(mDict);
}

bool GmActionList::StoreLockedPayload() {
    try {
        const GmDecryptedFile plain;
        bool saved = false;
        {
            GmActionListFile file(plain.Path(), true);
            GmActionList* copy = file.GetActionList();
            if (copy && copy->CopyFrom(*this)) {
                // The payload is the list unlocked: a lock left over from an earlier attempt
                // must not travel inside it.
                for (const GName& key :
                     {kGmLockModeKey, kGmCheckValueKey, kGmPayloadKey, kGmDigestKey, kGmRekeyedKey})
                    copy->mDict.Remove(key);
                copy->SetPassword(GBuffer());
                copy->SetLockMode(0);
                saved = file.Save();
                copy = file.GetActionList();
                if (saved && copy) {
                    int32_t major = 0;
                    int32_t minor = 0;
                    copy->GetVersion(major, minor);
                    SetVersion(major, minor);
                }
            }
        }
        if (!saved)
            return false;
        GAutoPtr<GInStream> enciphered;
        RC4WrapStream(new GFileInStream(plain.Path()), mCheckValue, enciphered);
        WritePayload(*enciphered, mLockMode, mCheckValue);
        if (mCheckValueRekeyed || GmShouldRekeyOnLock())
            RekeyCheckValueOut();
        return true;
    } catch (const GException&) {
        return false;
    }
}

void GmActionList::WritePayload(GInStream& enciphered, int32_t lockMode,
                                const GBuffer& checkValue) {
    // The plain content must not stay beside its locked form.
    GetDataArray().RemoveAll();
    mDict.Remove(kCosmetics);
    GBuffer digest;
    LockDigest(lockMode, checkValue, enciphered, digest);
    GBuffer payload;
    enciphered.CopyAllTo(payload);
    const GADoc doc = mDict.GetDoc();
    mDict.Put(kGmLockModeKey, GANumber(doc, lockMode, GAObjectImp::kCreateDirect));
    mDict.Put(kGmCheckValueKey, MakeStream(doc, checkValue));
    mDict.Put(kGmPayloadKey, MakeStream(doc, payload));
    mDict.Put(kGmDigestKey, MakeStream(doc, digest));
}

bool GmActionList::ExtractPayload(const GPathName& path, GBuffer& checkValue) {
    if (!IsLocked() || !IsKind(mDict.Get(kGmCheckValueKey), GAObjectImp::kStream) ||
        !IsKind(mDict.Get(kGmPayloadKey), GAObjectImp::kStream) ||
        !IsKind(mDict.Get(kGmDigestKey), GAObjectImp::kStream))
        return false;
    GBuffer payload;
    GBuffer stored;
    if (!mDict.GetStream(kGmCheckValueKey).GetData(checkValue) ||
        !mDict.GetStream(kGmPayloadKey).GetData(payload) ||
        !mDict.GetStream(kGmDigestKey).GetData(stored) || checkValue.IsEmpty())
        return false;
    GMemoryInStream payloadStream(payload);
    GBuffer digest;
    LockDigest(mLockMode, checkValue, payloadStream, digest);
    if (!(digest == stored))
        return false;
    GBuffer plain;
    RC4Bytes(payload, checkValue, plain);
    GFileOutStream out(path, 1);
    out.Write(plain);
    out.Flush();
    out.Close();
    return true;
}

bool GmActionList::LoadLockedPayload() {
    if (gPayloadDepth > 0)
        return false;
    const GmPayloadDepth depth(gPayloadDepth);
    try {
        const GmDecryptedFile plain;
        const int32_t lockMode = mLockMode;
        RekeyCheckValueIn();
        GBuffer checkValue;
        bool result = false;
        if (ExtractPayload(plain.Path(), checkValue)) {
            const GmActionListFile file(plain.Path(), false);
            if (file.IsValid()) {
                const bool valid = mValid;
                mValid = true;
                result = CopyContent(*file.GetActionList(), false);
                mValid = valid;
            }
        }
        mLockMode = lockMode;
        mCheckValue = checkValue;
        return result;
    } catch (const GException&) {
        return false;
    }
}

void GmActionList::RekeyCheckValueIn() {
    const GBuffer& key = GmGetPayloadKey();
    if (key.IsEmpty())
        return;
    const GAObject mode = mDict.Get(kGmLockModeKey);
    const GAObject rekeyed = mDict.Get(kGmRekeyedKey);
    if (!IsKind(mode, GAObjectImp::kNumber) || GANumber(mode).GetInt() == 0 ||
        !IsKind(rekeyed, GAObjectImp::kBool))
        return;
    mCheckValueRekeyed = GABool(rekeyed).GetValue();
    if (!mCheckValueRekeyed)
        return;
    GBuffer stored;
    mDict.GetStream(kGmCheckValueKey).GetData(stored);
    GBuffer plain;
    RC4Bytes(stored, key, plain);
    mDict.Put(kGmRekeyedKey, GABool(mDict.GetDoc(), false, GAObjectImp::kCreateDirect));
    mDict.Put(kGmCheckValueKey, MakeStream(mDict.GetDoc(), plain));
}

void GmActionList::RekeyCheckValueOut() {
    const GBuffer& key = GmGetPayloadKey();
    if (key.IsEmpty())
        return;
    if (mDict.GetNumber(kGmLockModeKey).GetInt() == 0)
        return;
    GBuffer stored;
    mDict.GetStream(kGmCheckValueKey).GetData(stored);
    GBuffer rekeyed;
    RC4Bytes(stored, key, rekeyed);
    mCheckValueRekeyed = true;
    mDict.Put(kGmRekeyedKey, GABool(mDict.GetDoc(), true, GAObjectImp::kCreateDirect));
    mDict.Put(kGmCheckValueKey, MakeStream(mDict.GetDoc(), rekeyed));
}
