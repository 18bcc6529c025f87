#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GRefCount.h"
#include "core/text/GName.h"

// The shared implementation behind every font and CMap handle. The base itself is what a handle
// holds when nothing could be read: kind "Unknown", keeping the paths it was read from for
// messages and for equivalence.
class GFParsedStreamImp : public GRefCount {
public:
    GFParsedStreamImp() = default;
    ~GFParsedStreamImp() override;

    // Same non-empty list of source paths, in order.
    virtual bool IsEqual(const GFParsedStreamImp& other) const;
    virtual GName GetKind() const;
    // True for the own key and every key of the bases.
    virtual bool IsKindOf(const GName& kind) const;

    // The first source path, or an empty path.
    const GPathName& GetPathName() const;
    const GTable<GPathName>& GetPaths() const { return mPaths; }
    void SetPath(const GPathName& path);
    void SetPaths(const GTable<GPathName>& paths);

private:
    GTable<GPathName> mPaths;
};
