#include "profiles/GmProfileFile.h"

#include "core/files/GFileTypeTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"

namespace {

constexpr int32_t kGmProfileFileProfileFileType = 2;

const GName kGmProfileFileFamily("TOLK:Ostrivo");
// In the order in which opening looks for them: the newest format wins.
const GName kVersionKeys[] = {GName("JobProfile4"), GName("JobProfile3"), GName("JobProfile2"),
                              GName("JobProfile")};

const GRectBase<double> kPageBox(0, 0, 500, 500);

bool GmProfileFileIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

GName KeyForMajorVersion(int32_t major) {
    switch (major) {
    case 1:
        return GName("JobProfile");
    case 2:
        return GName("JobProfile2");
    case 3:
        return GName("JobProfile3");
    default:
        return GName("JobProfile4");
    }
}

// The profile dictionary of the document; an empty handle when it holds none. A version key
// whose value is no dictionary throws GAExWrongObjectType.
GADict FindProfileDict(const GADoc& doc) {
    const GAObject family = doc.GetRoot().Get(kGmProfileFileFamily);
    if (!GmProfileFileIsKind(family, GAObjectImp::kDict))
        return GADict();
    const GADict container(family);
    for (const GName& key : kVersionKeys)
        if (container.HasKey(key))
            return GADict(container.Get(key));
    return GADict();
}

} // namespace

GmProfileFile::GmProfileFile(const GPathName& path, bool create) : mPath(path) {
    try {
        if (create)
            CreateNew();
        else if (mPath.IsFileNoThrow())
            Open();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& failure) {
        // IsValid and IsDamaged tell.
        mFailure = failure.GetFullMessageText();
        if (mFailure.IsEmpty())
            mFailure = GString("The file cannot be read.");
    }
}

bool GmProfileFile::IsDamaged() const {
    if (!mFailure.IsEmpty())
        return true;
    return mDocument && mDocument->WasRepaired();
}

GmProfileFile::~GmProfileFile() {
    mProfile.reset();
    mDocument.reset();
}

GfmFileProperties* GmProfileFile::GetProperties() {
    return mProfile.get();
}

const GfmFileProperties* GmProfileFile::GetProperties() const {
    return mProfile.get();
}

bool GmProfileFile::IsValid() const {
    return mProfile && mProfile->IsValid() && mDocument && !mDocument->WasRepaired();
}

void GmProfileFile::Open() {
    mDocument = std::make_unique<GODocument>(mPath);
    mPDFDoc = mDocument->GetPDFDoc();
    OpenProfile();
}

void GmProfileFile::OpenProfile() {
    mProfile.reset();
    const GADict dict = FindProfileDict(mPDFDoc);
    if (dict.IsValid())
        mProfile = std::make_unique<GmProfile>(dict);
}

void GmProfileFile::CreateNew() {
    mDocument = std::make_unique<GODocument>(true);
    mPDFDoc = mDocument->GetPDFDoc();
    mDocument->CompleteCatalog();
    mDocument->InsertNewPage(0, kPageBox);
    const GADict container(mPDFDoc, GAObjectImp::kCreateIndirect);
    mPDFDoc.GetRoot().Put(kGmProfileFileFamily, container);
    mProfile = std::make_unique<GmProfile>(mPDFDoc);
    if (mProfile->IsValid())
        container.Put(KeyForMajorVersion(mProfile->GetMajorVersion()), mProfile->GetDict());
}

bool GmProfileFile::Save() {
    if (!IsValid() || !mProfile->IsModified())
        return true;
    if (mProfile->IsLocked() && !mProfile->StoreLockedPayload())
        return false;
    const GADict container = mPDFDoc.GetRoot().GetDict(kGmProfileFileFamily);
    const GName key = KeyForMajorVersion(mProfile->GetMajorVersion());
    container.Put(key, mProfile->GetDict());
    for (const GName& other : kVersionKeys)
        if (other != key)
            container.Remove(other);
    mProfile.reset();
    try {
        const GProgressSection section(0);
        mPDFDoc.Save(GADocSaveParams(mPath, GADocSaveParams::kMergeEqualObjects, 0, 0));
        mPath.SetFileType(FindFileType(kGmProfileFileProfileFileType), false);
    } catch (const GException&) {
        // The document stays open (as its file has it when the save had begun to change it).
        OpenProfile();
        return false;
    }
    // The saved file is read back; the document that was saved stays until that worked, so
    // that a file that does not open again still leaves its profile in memory.
    std::unique_ptr<GODocument> oldDocument = std::move(mDocument);
    const GADoc oldPDFDoc = mPDFDoc;
    try {
        Open();
    } catch (const GException&) {
        mProfile.reset();
        mDocument = std::move(oldDocument);
        mPDFDoc = oldPDFDoc;
        OpenProfile();
        return false;
    }
    return true;
}
