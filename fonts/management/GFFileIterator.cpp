#include "fonts/management/GFFileIterator.h"

#include "core/files/GPathName.h"

GFFileIterator::~GFFileIterator() = default;

int32_t GFFileIterator::Classify(const GPathName& path) {
    if (path.IsFileNoThrow())
        return kFile;
    if (path.IsFolderNoThrow())
        return kFolder;
    return kOther;
}
