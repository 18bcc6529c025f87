#include "profiles/GmAcquiredActionList.h"

#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"

GmAcquiredActionList::GmAcquiredActionList()
    : mFile(std::make_unique<GmActionListFile>(GetWorkingPath(), true)) {}

GmAcquiredActionList::GmAcquiredActionList(const GPathName& source)
    : GfmAcquiredFile(source), mFile(std::make_unique<GmActionListFile>(GetWorkingPath(), false)) {}

// The file goes before the working copy it is open on.
GmAcquiredActionList::~GmAcquiredActionList() {
    mFile.reset();
}

bool GmAcquiredActionList::IsValid() const {
    return mFile && mFile->IsValid();
}

const GfmFile* GmAcquiredActionList::GetFile() const {
    return mFile.get();
}

GfmFile* GmAcquiredActionList::GetFile() {
    return mFile.get();
}

GmActionList* GmAcquiredActionList::GetActionList() {
    return mFile ? mFile->GetActionList() : nullptr;
}

const GmActionList* GmAcquiredActionList::GetActionList() const {
    return mFile ? mFile->GetActionList() : nullptr;
}
