#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"

// The paths under which nothing may be written back: a listed file, or anything inside a listed
// folder. Observers hear code 10 with the path whenever the list changes.
class GfmReadOnlyFiles : public GSubjectT<GPathName> {
public:
    static constexpr int32_t kChanged = 10;

    // Made on first use, gone at exit.
    static GfmReadOnlyFiles& Instance();

    bool IsReadOnly(const GPathName& path) const;
    // Nothing happens, and nobody hears of it, when the list already says so.
    void SetReadOnly(const GPathName& path, bool readOnly);

private:
    GfmReadOnlyFiles() = default;

    GTable<GPathName> mPaths;
};
