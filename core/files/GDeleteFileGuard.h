#pragma once

#include "core/files/GPathName.h"

// Deletes a file when the scope ends, however it ends; a failed deletion is ignored. An empty
// path deletes nothing.
class GDeleteFileGuard {
public:
    explicit GDeleteFileGuard(const GPathName& path) : mPath(path) {}
    ~GDeleteFileGuard() {
        if (!mPath.IsEmpty())
            mPath.DeleteFileNoThrow();
    }
    GDeleteFileGuard(const GDeleteFileGuard&) = delete;
    GDeleteFileGuard& operator=(const GDeleteFileGuard&) = delete;

private:
    GPathName mPath;
};
