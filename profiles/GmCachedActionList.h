#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"

#include <memory>

class GAStream;
class GmActionList;
class GmActionListFile;

// An action list embedded in a profile, opened as an action-list file on a private temporary
// copy of its stream. The copy goes with the object.
class GmCachedActionList : private GNonCopyable {
public:
    // Copies the stream's decoded data into a new temporary file and opens it. A copy that
    // cannot be made leaves a file over an empty path, which holds no list.
    explicit GmCachedActionList(const GAStream& stream);
    ~GmCachedActionList();

    // Null when the copy holds no action list.
    GmActionList* GetActionList();
    // The temporary copy; empty when it could not be made.
    const GPathName& GetPath() const { return mPath; }

private:
    GPathName mPath;
    std::unique_ptr<GmActionListFile> mFile;
};
