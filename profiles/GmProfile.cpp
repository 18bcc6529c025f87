#include "profiles/GmProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GDate.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmCachedActionList.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmLockRoutines.h"
#include "profiles/GmProfileFile.h"

#include <cmath>

namespace {

constexpr int32_t kProfileFileType = 2;
// Beyond any format this model knows; larger numbers are not versions but damage, and would
// not convert to the 32-bit parts.
constexpr double kLargestVersion = 1000000.0;

const GName kGmProfileType("Type");
const GName kGmProfileCreator("Creator");
const GName kGmProfileVersion("Version");
const GName kGmProfileIDWithinDatabase("IDWithinDatabase");
const GName kGmProfileInfo("Info");
const GName kGmProfileData("Data");
const GName kGmProfileLastChanged("LastChanged");
const GName kGmProfileLastChanged2("LastChanged2");
const GName kGmProfileLockState("LockState");
const GName kGmProfilePassword("Password");

// Payload levels being loaded; only one is accepted.
int32_t gGmProfilePayloadDepth = 0;

bool GmProfileIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

// Throws GAExWrongObjectType for a value of another kind.
bool GmProfileIsNameValue(const GAObject& object, const char* value) {
    if (!object.IsValid() || object.IsNull())
        return false;
    return GAName(object).EqualsChars(value);
}

GAObject GmProfileMakeStream(const GADoc& doc, const GBuffer& bytes) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    return GAStream(doc, dict, bytes, false, GTable<GAFilter>());
}

double VersionNumber(int32_t major, int32_t minor) {
    return minor / 1000.0 + major + 0.00004;
}

// Major and minor of a stored number; the additions absorb the representation error of the
// stored decimal (2.99999 reads 3.0).
void DecodeVersion(double stored, int32_t& major, int32_t& minor) {
    if (!std::isfinite(stored) || std::fabs(stored) > kLargestVersion) {
        major = -1;
        minor = -1;
        return;
    }
    const double x = stored + 0.00004;
    const double whole = std::trunc(x + 0.001);
    major = static_cast<int32_t>(whole);
    minor = static_cast<int32_t>(std::trunc((x - whole) * 1000 + 0.001));
}

void DateText(const GDate& date, GString& out) {
    GBuffer text;
    date.ToPDFString(text);
    out = GString(text, GAsciiEncodingGet(), true);
}

// Puts a text string unless the entry already holds that text; true when it wrote.
bool PutTextIfChanged(const GADict& dict, const GName& key, const GString& text) {
    GString current;
    if (dict.TryGetText(key, current) && current == text)
        return false;
    dict.Put(key, GAString(dict.GetDoc(), text, GAObjectImp::kCreateDirect));
    return true;
}

} // namespace

GmProfile::GmProfile(const GADict& dict) : mDict(dict) {
    try {
        Read();
    } catch (const GException&) {
        mValid = false;
    }
}

GmProfile::GmProfile(const GADoc& doc) {
    try {
        mDict = GADict(doc, GAObjectImp::kCreateIndirect);
        int32_t major = 0;
        int32_t minor = 0;
        GmGetDefaultProfileVersion(major, minor);
        Create(major, minor);
    } catch (const GException&) {
        mValid = false;
    }
}

GmProfile::~GmProfile() {
    ClearAllListCaches();
}

// --- Opening and creation

void GmProfile::Read() {
    const GDate now(true);
    if (!mDict.IsValid())
        return;
    if (!GmProfileIsNameValue(mDict.Get(kGmProfileType), "JobProfile") ||
        !GmProfileIsNameValue(mDict.Get(kGmProfileCreator), "Varlune") ||
        !mDict.HasKey(kGmProfileVersion))
        return;
    const double version = mDict.GetNumber(kGmProfileVersion).GetReal();
    int32_t major = 0;
    int32_t minor = 0;
    DecodeVersion(version, major, minor);
    if (major < 0)
        return;
    mInfo = mDict.GetDict(kGmProfileInfo);
    GDate stored = now;
    if (stored.FromPDFString(mInfo.GetString(kGmProfileLastChanged).GetBytes()) == 0)
        stored = now;
    EnsureData();
    if (major == 2) {
        GDate second = now;
        GBuffer text;
        if (!mInfo.TryGetBytes(kGmProfileLastChanged2, text) || second.FromPDFString(text) == 0)
            second = now;
        // A lock written by a program that did not keep the dates in step is not trusted.
        if (second.Compare(stored) < 0) {
            mDict.Remove(kGmLockModeKey);
            mDict.Remove(kGmCheckValueKey);
            mDict.Remove(kGmPayloadKey);
            mDict.Remove(kGmDigestKey);
        }
    }
    if (mDict.HasKey(kGmLockModeKey)) {
        const GAObject mode = mDict.Get(kGmLockModeKey);
        if (!GmProfileIsKind(mode, GAObjectImp::kNumber))
            return;
        mLockMode = GANumber(mode).GetInt();
        if (mLockMode != 0 && !LoadLockedPayload())
            return;
    }
    bool oldLock = false;
    if (mInfo.TryGetBool(kGmProfileLockState, oldLock) && oldLock)
        ConvertOldLock();
    mValid = true;
    if (mModified) {
        // Reading never moves the recorded date. A converted lock leaves the profile changed,
        // so that the next save no longer carries the password in clear.
        SetLastChanged(stored);
        mModified = oldLock;
    }
}

void GmProfile::Create(int32_t major, int32_t minor) {
    const GADoc doc = mDict.GetDoc();
    mDict.RemoveAll();
    mDict.Put(kGmProfileType, GAName(doc, GBuffer("JobProfile"), GAObjectImp::kCreateDirect));
    mDict.Put(kGmProfileCreator, GAName(doc, GBuffer("Varlune"), GAObjectImp::kCreateDirect));
    mDict.Put(kGmProfileVersion,
              GANumber(doc, VersionNumber(major, minor), GAObjectImp::kCreateDirect));
    mInfo = GADict(doc, GAObjectImp::kCreateIndirect);
    mDict.Put(kGmProfileInfo, mInfo);
    mData = GADict(doc, GAObjectImp::kCreateIndirect);
    mDict.Put(kGmProfileData, mData);
    if (major < 3) {
        mDict.Put(kGmProfileIDWithinDatabase, GANumber(doc, 0, GAObjectImp::kCreateDirect));
        GBuffer text;
        GDate(true).ToPDFString(text);
        mDict.Put(kGmProfileLastChanged, GAString(doc, text, GAObjectImp::kCreateDirect));
    }
    mValid = true;
    SetLastChanged(GDate(true));
    mModified = true;
}

void GmProfile::EnsureData() {
    const GAObject data = mDict.Get(kGmProfileData);
    if (GmProfileIsKind(data, GAObjectImp::kDict)) {
        mData = GADict(data);
        return;
    }
    mData = GADict(mDict.GetDoc(), GAObjectImp::kCreateIndirect);
    mDict.Put(kGmProfileData, mData);
}

void GmProfile::ConvertOldLock() {
    GString password;
    mInfo.TryGetText(kGmProfilePassword, password);
    SetPassword(password.Encode(GAsciiEncodingGet()));
    SetLockMode(1);
    mInfo.Put(kGmProfilePassword, GAString(mDict.GetDoc(), GString(), GAObjectImp::kCreateDirect));
    mInfo.Put(kGmProfileLockState, GABool(mDict.GetDoc(), false, GAObjectImp::kCreateDirect));
}

// --- File-manager view and texts

const FileTypeEntry* GmProfile::GetFileType() const {
    return FindFileType(kProfileFileType);
}

const char* GmProfile::DescriptionKey() const {
    return GetMajorVersion() < 3 ? "Creator" : "Description";
}

void GmProfile::ReadText(const char* key, GString& out) const {
    out.Clear();
    if (mValid)
        mInfo.TryGetText(GName(key), out);
}

void GmProfile::WriteText(const char* key, const GString& text) {
    if (mValid && PutTextIfChanged(mInfo, GName(key), text))
        Touch();
}

void GmProfile::GetName(GString& out) const {
    ReadText("Name", out);
}

void GmProfile::SetName(const GString& name) {
    WriteText("Name", name);
}

void GmProfile::GetAuthor(GString& out) const {
    ReadText("Author", out);
}

void GmProfile::SetAuthor(const GString& text) {
    WriteText("Author", text);
}

void GmProfile::GetCompany(GString& out) const {
    ReadText("Company", out);
}

void GmProfile::SetCompany(const GString& text) {
    WriteText("Company", text);
}

void GmProfile::GetDescription(GString& out) const {
    out.Clear();
    if (mValid)
        ReadText(DescriptionKey(), out);
}

void GmProfile::SetDescription(const GString& text) {
    if (mValid)
        WriteText(DescriptionKey(), text);
}

void GmProfile::GetFileData(GDict<GName, GString>&) const {}

bool GmProfile::GetLastChanged(GDate& out) const {
    GBuffer text;
    if (!mValid || !mInfo.TryGetBytes(kGmProfileLastChanged, text))
        return false;
    return out.FromPDFString(text) != 0;
}

void GmProfile::SetLastChanged(const GDate& date) {
    if (!mValid)
        return;
    GString text;
    DateText(date, text);
    if (PutTextIfChanged(mInfo, kGmProfileLastChanged, text))
        mModified = true;
    if (GetMajorVersion() == 2 && PutTextIfChanged(mInfo, kGmProfileLastChanged2, text))
        mModified = true;
}

void GmProfile::Touch() {
    SetLastChanged(GDate(true));
    mModified = true;
}

// --- Version

void GmProfile::GetVersion(int32_t& major, int32_t& minor) const {
    major = -1;
    minor = -1;
    if (mValid)
        DecodeVersion(mDict.GetNumber(kGmProfileVersion).GetReal(), major, minor);
}

int32_t GmProfile::GetMajorVersion() const {
    int32_t major = 0;
    int32_t minor = 0;
    GetVersion(major, minor);
    return major;
}

namespace {

GmProfile::LegacyFixDetector gGmProfileLegacyFixDetector = nullptr;

} // namespace

void GmProfile::SetLegacyFixDetector(LegacyFixDetector detector) {
    gGmProfileLegacyFixDetector = detector;
}

int32_t GmProfile::ContainsFixes() {
    const int32_t major = GetMajorVersion();
    if ((major == 1 || major == 2) && gGmProfileLegacyFixDetector)
        return gGmProfileLegacyFixDetector(*this);
    return 0;
}

void GmProfile::SetVersion(int32_t major, int32_t minor) {
    if (!mValid)
        return;
    int32_t currentMajor = 0;
    int32_t currentMinor = 0;
    GetVersion(currentMajor, currentMinor);
    if (currentMajor == major && currentMinor == minor)
        return;
    mDict.Put(kGmProfileVersion,
              GANumber(mDict.GetDoc(), VersionNumber(major, minor), GAObjectImp::kCreateDirect));
    Touch();
}

// --- Copying

bool GmProfile::CopyFrom(const GmProfile& other) {
    if (!mValid || !other.mValid)
        return false;
    mInfo = GADict();
    mData = GADict();
    ClearAllListCaches();
    mLockMode = other.mLockMode;
    mCheckValue = other.mCheckValue;
    if (mDict != other.mDict) {
        GADeepCloneStrategy strategy;
        mDict.CopyEntriesFrom(other.mDict, strategy);
    }
    mInfo = mDict.GetDict(kGmProfileInfo);
    mData = mDict.GetDict(kGmProfileData);
    Touch();
    return true;
}

// --- Editing guard

void GmProfile::SetLockMode(int32_t mode) {
    mLockMode = mode;
    Touch();
}

void GmProfile::SetPassword(const GBuffer& password) {
    if (password.IsEmpty())
        mCheckValue = GBuffer();
    else
        RC4Bytes(password, password, mCheckValue);
    Touch();
}

bool GmProfile::CheckPassword(const GBuffer& password) const {
    return !IsLocked() || GmPasswordMatches(password, mCheckValue);
}

bool GmProfile::HasLockedPayload() const {
    return GmHasLockedPayloadEntries(mDict);
}

bool GmProfile::StoreLockedPayload() {
    try {
        const GmDecryptedFile plain;
        bool saved = false;
        {
            GmProfileFile file(plain.Path(), true);
            GmProfile* copy = file.GetProfile();
            if (copy && copy->CopyFrom(*this)) {
                // The payload is the profile unlocked: a lock left over from an earlier save
                // must not travel inside it.
                for (const GName& key :
                     {kGmLockModeKey, kGmCheckValueKey, kGmPayloadKey, kGmDigestKey, kGmRekeyedKey})
                    copy->mDict.Remove(key);
                copy->SetPassword(GBuffer());
                copy->SetLockMode(0);
                saved = file.Save();
            }
        }
        if (!saved)
            return false;
        GAutoPtr<GInStream> enciphered;
        RC4WrapStream(new GFileInStream(plain.Path()), mCheckValue, enciphered);
        // The plain content must not stay beside its locked form.
        mData.RemoveAll();
        GBuffer digest;
        LockDigest(mLockMode, mCheckValue, *enciphered, digest);
        GBuffer payload;
        enciphered->CopyAllTo(payload);
        const GADoc doc = mDict.GetDoc();
        mDict.Put(kGmLockModeKey, GANumber(doc, mLockMode, GAObjectImp::kCreateDirect));
        mDict.Put(kGmCheckValueKey, GmProfileMakeStream(doc, mCheckValue));
        mDict.Put(kGmPayloadKey, GmProfileMakeStream(doc, payload));
        mDict.Put(kGmDigestKey, GmProfileMakeStream(doc, digest));
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GmProfile::ExtractPayload(const GPathName& path, GBuffer& checkValue) {
    if (!GmProfileIsKind(mDict.Get(kGmDigestKey), GAObjectImp::kStream) ||
        !GmProfileIsKind(mDict.Get(kGmPayloadKey), GAObjectImp::kStream) || !IsLocked() ||
        !GmProfileIsKind(mDict.Get(kGmCheckValueKey), GAObjectImp::kStream))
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

bool GmProfile::LoadLockedPayload() {
    if (gGmProfilePayloadDepth > 0)
        return false;
    const GmPayloadDepth depth(gGmProfilePayloadDepth);
    try {
        const GmDecryptedFile plain;
        const int32_t lockMode = mLockMode;
        GBuffer checkValue;
        bool result = false;
        if (ExtractPayload(plain.Path(), checkValue)) {
            const GmProfileFile file(plain.Path(), false);
            if (file.IsValid()) {
                const bool valid = mValid;
                mValid = true;
                result = CopyFrom(*file.GetProfile());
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
