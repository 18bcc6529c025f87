#include "variables/GvAppliedVariableSet.h"

#include "core/files/GFileTypeTable.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetFile.h"

#include <utility>

namespace {

constexpr int32_t kVariableSetFileType = 42;

GvAppliedVariableSet*& TheAppliedSet() {
    static GvAppliedVariableSet* applied = nullptr;
    return applied;
}

} // namespace

GvAppliedVariableSet* GvAppliedVariableSet::GetGlobal() {
    return TheAppliedSet();
}

GvAppliedVariableSet::GvAppliedVariableSet() : mDatabase(nullptr), mStampRead(false) {}

GvAppliedVariableSet::~GvAppliedVariableSet() {
    Clear();
}

void GvAppliedVariableSet::SetPath(const GPathName& path) {
    Drop();
    mPath = path;
}

void GvAppliedVariableSet::Clear() {
    SetPath(GPathName());
}

GvVariableSet* GvAppliedVariableSet::GetVariableSet() {
    if (mLoaded && (mDatabase ? !IsWatching() : FileChanged()))
        Drop();
    if (mPath.IsEmpty())
        return nullptr;
    if (!mLoaded)
        Load();
    return GetAcquiredVariableSet(mLoaded.get());
}

void GvAppliedVariableSet::Update(GSubjectT<>* subject, int32_t code) {
    if (code != kDatabaseChanged || subject != mDatabase)
        return;
    Drop();
}

void GvAppliedVariableSet::Drop() {
    StopWatching();
    mLoaded.reset();
    mStampRead = false;
}

void GvAppliedVariableSet::StopWatching() {
    if (IsWatching())
        mDatabase->Detach(this);
    mDatabase = nullptr;
}

bool GvAppliedVariableSet::IsWatching() const {
    return mDatabase != nullptr && GetSubjects().IndexOf(mDatabase) >= 0;
}

// A file that changed since it was loaded, by its last write or its size, or one that vanished
// while a valid set was loaded from it. Whole seconds alone would miss a rewrite within the
// second of the loading.
bool GvAppliedVariableSet::FileChanged() const {
    GFileStamp now;
    if (!mPath.GetFileStamp(now)) {
        const GvVariableSet* set = GetAcquiredVariableSet(mLoaded.get());
        return set != nullptr && set->IsValid();
    }
    return !mStampRead || now != mStamp;
}

void GvAppliedVariableSet::Load() {
    // A missing file makes an empty working copy, which reads as an empty, invalid set; one
    // that cannot even be copied reads the same way.
    try {
        mLoaded = std::make_unique<GvAcquiredVariableSetFile>(mPath);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        auto empty = std::make_unique<GvAcquiredVariableSetFile>();
        empty->GetPresetFile()->GetPreset()->ReadPreset(nullptr);
        mLoaded = std::move(empty);
    }
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(kVariableSetFileType));
    GfmFileDatabase* database = set ? set->GetDatabase() : nullptr;
    if (database && database->IsInsideRoot(mPath)) {
        mDatabase = database;
        mDatabase->Attach(this, 0);
        return;
    }
    mStampRead = mPath.GetFileStamp(mStamp);
}

void CreateAppliedVariableSet() {
    if (!TheAppliedSet())
        TheAppliedSet() = new GvAppliedVariableSet();
}

void DeleteAppliedVariableSet() {
    delete TheAppliedSet();
    TheAppliedSet() = nullptr;
}
