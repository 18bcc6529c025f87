#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"

// The names the user gave to paths (database folders) in place of their own. Observers hear
// code 10 with the path whenever a name is stored, replaced or removed.
class GfmRenamedFiles : public GSubjectT<GPathName> {
public:
    static constexpr int32_t kChanged = 10;

    // Made on first use, gone at exit.
    static GfmRenamedFiles& Instance();

    // The stored name and true; without one the path's own last component and false.
    bool GetDisplayName(const GPathName& path, GString& name) const;
    // An empty name, or the path's own last component, removes a stored name.
    void SetDisplayName(const GPathName& path, const GString& name);

private:
    GfmRenamedFiles() = default;

    GDict<GPathName, GString> mNames{5};
};
