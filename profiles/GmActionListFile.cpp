#include "profiles/GmActionListFile.h"

#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmActionList.h"

namespace {

constexpr int32_t kWillSaveSignal = 704;
constexpr int32_t kGmActionListFileActionListFileType = 5;
constexpr int32_t kTemporaryFileType = 9;
constexpr int32_t kHighestMinorVersion = 4;

const GName kFamily("TOLK:Ostrivo");
const GName kDatabase("Varlune");
const GName kLists("ActionListDatabase");
const GName kNextID("NextIDWithinDatabase");
const GName kGmActionListFileIDWithinDatabase("IDWithinDatabase");

const GRectBase<double> kRepositoryPage(0, 0, 500, 500);

bool GmActionListFileIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

// The one action-list dictionary of the document; the null handle when the layout is not that
// of an action-list file. With anyCount, the first of the database's lists.
GADict FindListDict(const GADoc& doc, bool anyCount) {
    const GAObject family = doc.GetRoot().Get(kFamily);
    if (!GmActionListFileIsKind(family, GAObjectImp::kDict))
        return GADict();
    const GAObject database = GADict(family).Get(kDatabase);
    if (!GmActionListFileIsKind(database, GAObjectImp::kDict))
        return GADict();
    const GAObject lists = GADict(database).Get(kLists);
    if (!GmActionListFileIsKind(lists, GAObjectImp::kArray))
        return GADict();
    const int32_t count = GAArray(lists).GetCount();
    if (count < 1 || (count > 1 && !anyCount))
        return GADict();
    const GAObject list = GAArray(lists).Get(0);
    return GmActionListFileIsKind(list, GAObjectImp::kDict) ? GADict(list) : GADict();
}

} // namespace

GmActionListFile::GmActionListFile(const GPathName& path, bool create) : mPath(path) {
    Connect(kWillSaveSignal);
    try {
        if (create)
            Create();
        else if (mPath.IsFileNoThrow())
            Read();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& failure) {
        // IsValid and IsDamaged tell.
        mFailure = failure.GetFullMessageText();
        if (mFailure.IsEmpty())
            mFailure = GString("The file cannot be read.");
    }
}

bool GmActionListFile::IsDamaged() const {
    if (!mFailure.IsEmpty())
        return true;
    return mDocument && mDocument->WasRepaired();
}

GmActionListFile::~GmActionListFile() {
    mList.reset();
    mRepository.reset();
    mDocument.reset();
}

GfmFileProperties* GmActionListFile::GetProperties() {
    return mList.get();
}

const GfmFileProperties* GmActionListFile::GetProperties() const {
    return mList.get();
}

void GmActionListFile::Read() {
    mDocument = std::make_unique<GODocument>(mPath);
    mPDFDoc = mDocument->GetPDFDoc();
    OpenList(false);
}

void GmActionListFile::OpenList(bool anyCount) {
    const GADict dict = FindListDict(mPDFDoc, anyCount);
    if (!dict.IsValid())
        return;
    if (!mRepository)
        mRepository =
            std::make_unique<GOObjectRepository>(mDocument.get(), kRepositoryPage, false, false);
    mList = std::make_unique<GmActionList>(dict, mRepository.get());
}

void GmActionListFile::Create() {
    mDocument = std::make_unique<GODocument>(true);
    mPDFDoc = mDocument->GetPDFDoc();
    const GADict family(mPDFDoc, GAObjectImp::kCreateIndirect);
    mPDFDoc.GetRoot().Put(kFamily, family);
    const GADict database(mPDFDoc, GAObjectImp::kCreateIndirect);
    family.Put(kDatabase, database);
    database.Put(kNextID, GANumber(mPDFDoc, 1, GAObjectImp::kCreateDirect));
    const GAArray lists(mPDFDoc, GAObjectImp::kCreateDirect);
    database.Put(kLists, lists);
    mRepository =
        std::make_unique<GOObjectRepository>(mDocument.get(), kRepositoryPage, false, false);
    mList = std::make_unique<GmActionList>(mPDFDoc, mRepository.get());
    lists.Append(mList->GetDict());
}

bool GmActionListFile::IsValid() const {
    if (!mList || !mList->IsValid() || !mDocument || mDocument->WasRepaired())
        return false;
    const FileTypeEntry* type = FileTypeForExtension(mPath);
    if (type && (type->GetId() == kGmActionListFileActionListFileType || type->GetId() == kTemporaryFileType))
        return true;
    return const_cast<GmActionList*>(mList.get())->GetGlobalChangeInfo() == nullptr;
}

bool GmActionListFile::Save() {
    if (!mList || !mList->IsModified())
        return true;
    // Changes to a list whose file is no valid action-list file, or turned out damaged when its
    // objects were read after opening, are not written: that is no success.
    if (!IsValid())
        return false;
    if (!mList->MayBeWritten())
        return false;
    if (mList->IsLocked() && !mList->StoreLockedPayload())
        return false;
    return SaveNow();
}

bool GmActionListFile::SaveNow() {
    mList->PrepareForSave();
    mList.reset();
    try {
        const GProgressSection section(0);
        int32_t major = 0;
        int32_t minor = 0;
        mDocument->GetPDFVersion(major, minor);
        if (major == 1 && minor > kHighestMinorVersion)
            mDocument->SetPDFVersion(1, kHighestMinorVersion);
        mPDFDoc.Save(GADocSaveParams(mPath, 0, 0, 0));
        mPath.SetFileType(FindFileType(kGmActionListFileActionListFileType), false);
    } catch (const GException&) {
        // The changes stay in memory over the unsaved document.
        OpenList(true);
        return false;
    }
    // The saved file is read back; the document that was saved stays until that worked, so that
    // a file that does not read back still leaves its list in memory.
    std::unique_ptr<GOObjectRepository> oldRepository = std::move(mRepository);
    std::unique_ptr<GODocument> oldDocument = std::move(mDocument);
    const GADoc oldPDFDoc = mPDFDoc;
    try {
        Read();
    } catch (const GException&) {
        mList.reset();
    }
    if (mList && mList->IsValid()) {
        oldRepository.reset();
        oldDocument.reset();
        return true;
    }
    mList.reset();
    mRepository = std::move(oldRepository);
    mDocument = std::move(oldDocument);
    mPDFDoc = oldPDFDoc;
    OpenList(true);
    return false;
}

void GmActionListFile::Receive(int32_t, const GADocWillSaveMessage& message) {
    if (!mPDFDoc.IsValid() || message.mDoc != mPDFDoc)
        return;
    int32_t major = 0;
    int32_t minor = 0;
    mPDFDoc.GetVersion(major, minor);
    mPDFDoc.SetVersion(major, minor);
}
