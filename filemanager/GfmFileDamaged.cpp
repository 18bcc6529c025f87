/*
 * Keeps the path, kind and reason of an unreadable document, and names the entry after its file.
 */
#include "filemanager/GfmFileDamaged.h"

GfmFileDamaged::GfmFileDamaged(const GPathName& path, const FileTypeEntry* type,
                               const GString& reason)
    : mType(type), mReason(reason) {
    // The path is a base-class member, so it cannot be set in the initializer list.
    mPath = path;
}

GfmFileDamaged::~GfmFileDamaged() = default;

void GfmFileDamaged::GetName(GString& out) const {
    out = mPath.GetBaseName();
}
