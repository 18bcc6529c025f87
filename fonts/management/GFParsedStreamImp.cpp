/*
 * Stores the source paths, compares objects by them, and reports the kind "Unknown" wherever a
 * subclass does not override the kind methods.
 */
#include "fonts/management/GFParsedStreamImp.h"

#include "fonts/management/GFKinds.h"

GFParsedStreamImp::~GFParsedStreamImp() = default;

bool GFParsedStreamImp::IsEqual(const GFParsedStreamImp& other) const {
    const GTable<GPathName>& theirs = other.mPaths;
    // Without paths nothing shows a common source, so such an object is unequal even to itself.
    if (mPaths.GetCount() == 0 || theirs.GetCount() != mPaths.GetCount())
        return false;
    for (int32_t i = 0; i < mPaths.GetCount(); ++i) {
        if (mPaths[i] != theirs[i])
            return false;
    }
    return true;
}

GName GFParsedStreamImp::GetKind() const {
    return GFKinds::Unknown();
}

bool GFParsedStreamImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::Unknown();
}

const GPathName& GFParsedStreamImp::GetPathName() const {
    // Static, so the returned reference outlives the call.
    static const GPathName empty;
    return mPaths.GetCount() > 0 ? mPaths[0] : empty;
}

void GFParsedStreamImp::SetPath(const GPathName& path) {
    mPaths.RemoveAll();
    mPaths.Append(path);
}

void GFParsedStreamImp::SetPaths(const GTable<GPathName>& paths) {
    // GetPaths hands out this very list, so it may come back as the argument.
    if (&paths == &mPaths)
        return;
    mPaths = paths;
}
