#include "pdf/native/GADocNativeImp.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevel.h"

namespace {

GADocNativeImp::XRefUpdateMaker sXRefUpdateMaker = nullptr;

[[noreturn]] void NotYet() {
    throw GAExLowLevel(GAException::kCannotOpenDocument);
}

} // namespace

void GADocNativeImp::SetXRefUpdateMaker(XRefUpdateMaker maker) {
    sXRefUpdateMaker = maker;
}

GADocNativeImp::GADocNativeImp(const GPathName& path, const GBuffer& password, bool writable,
                               bool temporary)
    : mPath(path), mPassword(password), mOpenCount(0), mModified(false), mSavedModified(false),
      mWritable(writable), mTemporary(temporary), mWasRepaired(false), mModifiedDepth(0), mMajor(0),
      mMinor(0), mHeaderMajor(0), mHeaderMinor(0), mHeaderRewritePending(false), mSaveHint(0),
      mRemoveSecurity(false), mFactory(nullptr), mOwnsFactory(false), mFile(nullptr),
      mOwnsFile(false), mXRef(nullptr), mOwnsXRef(false), mRepair(nullptr), mOwnsRepair(false) {}

GADocNativeImp::~GADocNativeImp() = default;

void GADocNativeImp::Save(const GADocSaveParams&) {
    NotYet();
}
GAPDFFile* GADocNativeImp::GetPDFFile() {
    return nullptr;
}
void GADocNativeImp::Open() {
    NotYet();
}
void GADocNativeImp::Close() {}
void GADocNativeImp::ReleaseResources() {}
void GADocNativeImp::GetHeaderVersion(int32_t&, int32_t&) {
    NotYet();
}
void GADocNativeImp::GetVersion(int32_t&, int32_t&) {
    NotYet();
}
void GADocNativeImp::SetVersion(int32_t, int32_t) {
    NotYet();
}
GADict GADocNativeImp::GetRoot() {
    NotYet();
}
GAObject GADocNativeImp::GetInfo() {
    NotYet();
}
bool GADocNativeImp::HasInfo() {
    NotYet();
}
GADict GADocNativeImp::GetOrCreateInfo() {
    NotYet();
}
bool GADocNativeImp::RemoveInfo() {
    NotYet();
}
GAObject GADocNativeImp::GetObject(uint32_t) {
    NotYet();
}
void GADocNativeImp::PushModifiedState() {}
void GADocNativeImp::PopModifiedState() {}
void GADocNativeImp::GetFileIDs(GBuffer&, GBuffer&) {
    NotYet();
}
void GADocNativeImp::SetFileIDs(const GBuffer&, const GBuffer&) {
    NotYet();
}
FileTypeEntry* GADocNativeImp::GetFileType() {
    return nullptr;
}
void GADocNativeImp::SetFileType(FileTypeEntry*) {}
bool GADocNativeImp::WasRepaired() {
    return mWasRepaired;
}
bool GADocNativeImp::IsLinearized() {
    return false;
}
bool GADocNativeImp::IsEncrypted() {
    NotYet();
}
int32_t GADocNativeImp::GetEncryptionKind() {
    NotYet();
}
void GADocNativeImp::GetSecurityFilterName(GBuffer&) {
    NotYet();
}
void GADocNativeImp::SetPassword(const GBuffer&) {
    NotYet();
}
void GADocNativeImp::EncryptString(GBuffer&, const GAObjectId&) {
    NotYet();
}
void GADocNativeImp::DecryptString(GBuffer&, const GAObjectId&) {
    NotYet();
}
int64_t GADocNativeImp::GetObjectOffsetInRevision(const GAObjectId&, int32_t) {
    NotYet();
}
int64_t GADocNativeImp::GetObjectOffset(const GAObjectId&) {
    NotYet();
}
void GADocNativeImp::GetRevisionOffsets(GTable<int64_t>&) {
    NotYet();
}
void GADocNativeImp::SetUserPasswordForSave(const GBuffer&) {
    NotYet();
}
void GADocNativeImp::SetOwnerPasswordForSave(const GBuffer&) {
    NotYet();
}
void GADocNativeImp::SetSaveSecurityOptions(const GASecurityOptions&) {
    NotYet();
}
GAObjectFactory* GADocNativeImp::GetObjectFactory() {
    return nullptr;
}
void GADocNativeImp::ComputePermissions() {
    NotYet();
}
GAObject GADocNativeImp::CopyToDoc(uint32_t, const GADoc&, GSet<GAObjectImp*>*) {
    return GAObject::Attach(nullptr);
}
GAObject GADocNativeImp::Clone(GACloneStrategy&, const GADoc&) {
    return GAObject::Attach(nullptr);
}
GADoc GADocNativeImp::GetDoc() const {
    return GADoc(const_cast<GADocNativeImp*>(this));
}
GARepairScan* GADocNativeImp::GetRepairScan() {
    return mRepair;
}
GAStandardSecurityHandler* GADocNativeImp::GetSecurityHandler() const {
    return nullptr;
}
