#include "filemanager/GfmReadOnlyFiles.h"

GfmReadOnlyFiles& GfmReadOnlyFiles::Instance() {
    static GfmReadOnlyFiles instance;
    return instance;
}

bool GfmReadOnlyFiles::IsReadOnly(const GPathName& path) const {
    for (int32_t i = 0; i < mPaths.GetCount(); ++i) {
        if (path.IsSameOrInside(mPaths[i]))
            return true;
    }
    return false;
}

void GfmReadOnlyFiles::SetReadOnly(const GPathName& path, bool readOnly) {
    const int32_t index = mPaths.IndexOf(path);
    if (readOnly == (index >= 0))
        return;
    if (readOnly)
        mPaths.Append(path);
    else
        mPaths.RemoveAt(index);
    Notify(kChanged, path);
}
