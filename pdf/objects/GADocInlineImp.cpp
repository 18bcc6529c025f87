#include "pdf/objects/GADocInlineImp.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectInlineFactory.h"
#include "pdf/objects/GAObjectInlineImp.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAString.h"

GADocInlineImp::GADocInlineImp()
    : mOpenCount(0), mModified(false), mModifiedNesting(0), mSavedModified(false), mMajor(1),
      mMinor(4), mSaveHint(0), mRemoveSecurity(false) {}

GADocInlineImp::~GADocInlineImp() = default;

void GADocInlineImp::Save(const GADocSaveParams&) {
    // Nothing to write; what a save does to the objects still happens.
    ApplyDateStamps();
    mModified = false;
}

GPathName GADocInlineImp::GetPathName() {
    return GPathName();
}

void GADocInlineImp::Open() {
    if (mOpenCount++ > 0)
        return;
    if (!mFactory)
        mFactory = std::make_unique<GAObjectInlineFactory>(this);
    SetVersionAtOpen(mMajor, mMinor);
}

void GADocInlineImp::Close() {
    if (mOpenCount <= 0 || --mOpenCount > 0)
        return;
    // Releasing the objects releases their references to us; stay alive until done.
    AddRef();
    ReleaseResources();
    GAObjectInlineImp::ReleaseLater(this);
}

void GADocInlineImp::ReleaseResources() {
    mTrailer = GADict();
    std::unique_ptr<GAObjectInlineFactory> factory(std::move(mFactory));
    factory.reset();
}

void GADocInlineImp::GetHeaderVersion(int32_t& major, int32_t& minor) {
    major = mMajor;
    minor = mMinor;
}

void GADocInlineImp::GetVersion(int32_t& major, int32_t& minor) {
    major = mMajor;
    minor = mMinor;
}

void GADocInlineImp::SetVersion(int32_t major, int32_t minor) {
    mMajor = major;
    mMinor = minor;
}

GADict GADocInlineImp::GetTrailer() {
    if (!mTrailer.IsValid()) {
        const GADoc doc(this);
        GADict trailer(doc, kCreateDirect);
        GADict root(doc, kCreateIndirect);
        root.Put("Type", GAName(doc, "Catalog", kCreateDirect));
        trailer.Put("Root", root);
        mTrailer = trailer;
    }
    return mTrailer;
}

GADict GADocInlineImp::GetRoot() {
    return GetTrailer().GetDict("Root");
}

GAObject GADocInlineImp::GetInfo() {
    const GAObject info = GetTrailer().Get("Info");
    return info->AsDict() ? info : GAObject();
}

bool GADocInlineImp::HasInfo() {
    return GetTrailer().Get("Info")->AsDict() != nullptr;
}

GADict GADocInlineImp::GetOrCreateInfo() {
    const GADict trailer = GetTrailer();
    const GAObject info = trailer.Get("Info");
    if (info->AsDict())
        return info;
    const GADict created(GADoc(this), kCreateIndirect);
    trailer.Put("Info", created);
    return created;
}

bool GADocInlineImp::RemoveInfo() {
    const GADict trailer = GetTrailer();
    if (!trailer.HasKey("Info"))
        return false;
    trailer.Remove("Info");
    return true;
}

GAObject GADocInlineImp::GetObject(uint32_t) {
    return GAObject();
}

void GADocInlineImp::PushModifiedState() {
    if (mModifiedNesting++ == 0)
        mSavedModified = mModified;
}

void GADocInlineImp::PopModifiedState() {
    if (mModifiedNesting <= 0)
        return;
    if (--mModifiedNesting == 0)
        mModified = mSavedModified;
}

void GADocInlineImp::GetFileIDs(GBuffer& first, GBuffer& second) {
    ReadFileIDs(GetTrailer(), first, second);
}

void GADocInlineImp::SetFileIDs(const GBuffer& first, const GBuffer& second) {
    const GADoc doc(this);
    const GAArray ids(doc, kCreateDirect);
    const GAString firstString(doc, first, kCreateDirect);
    const GAString secondString(doc, second, kCreateDirect);
    firstString.SetWriteAsHex(true);
    secondString.SetWriteAsHex(true);
    ids.Append(firstString);
    ids.Append(secondString);
    GetTrailer().Put("ID", ids);
}

int64_t GADocInlineImp::GetObjectOffsetInRevision(const GAObjectId&, int32_t) {
    throw GAExLowLevel(GAException::kNoOffsetForNewObject);
}

int64_t GADocInlineImp::GetObjectOffset(const GAObjectId&) {
    throw GAExLowLevel(GAException::kNoOffsetForNewObject);
}

void GADocInlineImp::GetRevisionOffsets(GTable<int64_t>& out) {
    out.RemoveAll();
}

void GADocInlineImp::SetUserPasswordForSave(const GBuffer& password) {
    mUserPassword = std::make_unique<GBuffer>(password);
    InvalidatePermissions();
}

void GADocInlineImp::SetOwnerPasswordForSave(const GBuffer& password) {
    mOwnerPassword = std::make_unique<GBuffer>(password);
}

void GADocInlineImp::SetSaveSecurityOptions(const GASecurityOptions& options) {
    mSecurityOptions = std::make_unique<GASecurityOptions>(options);
}

GAObjectFactory* GADocInlineImp::GetObjectFactory() {
    // A document used before its first opening (or after its last closing) still creates
    // objects; they are released with the factory at the next closing.
    if (!mFactory)
        mFactory = std::make_unique<GAObjectInlineFactory>(this);
    return mFactory.get();
}

void GADocInlineImp::ComputePermissions() {
    if (!ArePermissionsValid())
        SetPermissions(MapPermissions(0, 0, true, kUnrestrictedModifications));
}

GAObject GADocInlineImp::CopyToDoc(uint32_t, const GADoc&, GSet<GAObjectImp*>*) {
    throw GASimpleException(GAException::kWrongObjectType);
}

GADoc GADocInlineImp::GetDoc() const {
    return GADoc(const_cast<GADocInlineImp*>(this)->AsObject()->AsDoc());
}
