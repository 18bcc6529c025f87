#pragma once

#include "visitors/services/GOPDFXSharedFlag.h"

namespace GOPDFXVersionSupport {

// The part of a fix that takes part in a version change: the fix that rewrites the version keys
// marks one shared flag, and the related fixes read it. A copied visitor shares its original's
// flag.
class GOPartialPDFXVersionChange {
public:
    GOPartialPDFXVersionChange() = default;
    GOPartialPDFXVersionChange(const GOPartialPDFXVersionChange& other) = default;
    GOPartialPDFXVersionChange& operator=(const GOPartialPDFXVersionChange& other) = default;
    virtual ~GOPartialPDFXVersionChange();

    void CreateSharedState() { mState.CreateBlock(); }
    void SetSharedState(const GOPartialPDFXVersionChange& other) { mState.ShareWith(other.mState); }
    // Whether this holder has a flag, its own or a shared one.
    bool HasSharedState() const { return mState.HasBlock(); }
    // False without a flag.
    bool GetFlag() const { return mState.Get(); }
    // Nothing without a flag.
    void SetFlag(bool value) { mState.Set(value); }

private:
    GOPDFXSupport::GOPDFXSharedFlag mState;
};

} // namespace GOPDFXVersionSupport
