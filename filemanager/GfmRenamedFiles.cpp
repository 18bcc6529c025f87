#include "filemanager/GfmRenamedFiles.h"

GfmRenamedFiles& GfmRenamedFiles::Instance() {
    static GfmRenamedFiles instance;
    return instance;
}

bool GfmRenamedFiles::GetDisplayName(const GPathName& path, GString& name) const {
    if (const GString* stored = mNames.Find(path)) {
        name = *stored;
        return true;
    }
    name = path.GetFileName();
    return false;
}

void GfmRenamedFiles::SetDisplayName(const GPathName& path, const GString& name) {
    if (name.IsEmpty() || name == path.GetFileName()) {
        if (!mNames.Remove(path))
            return;
    } else {
        const GString* stored = mNames.Find(path);
        if (stored && *stored == name)
            return;
        mNames.Set(path, name);
    }
    Notify(kChanged, path);
}
