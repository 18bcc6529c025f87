#pragma once

#include "visitors/services/GOPDFXSharedFlag.h"

#include <cstdint>

namespace GOPDFXSupport {

// The part of a check that belongs to a PDF/X compliance item: every check of the item marks
// one shared flag when it finds a violation, and the item reads it after the run. A copied
// visitor shares its original's flag.
class GOPartialPDFXCheck {
public:
    GOPartialPDFXCheck() = default;
    GOPartialPDFXCheck(const GOPartialPDFXCheck& other) = default;
    GOPartialPDFXCheck& operator=(const GOPartialPDFXCheck& other) = default;
    virtual ~GOPartialPDFXCheck();

    // Gives this holder a flag of its own, for the compliance item that the checks then share.
    void CreateSharedState() { mState.CreateBlock(); }
    // Drops the own flag and shares the other's.
    void SetSharedState(const GOPartialPDFXCheck& other) { mState.ShareWith(other.mState); }
    // Marks the flag and answers its byte; null (nothing marked) without a flag.
    uint8_t* SetViolated();
    // Whether this holder has a flag, its own or a shared one.
    bool HasSharedState() const { return mState.HasBlock(); }
    void ClearViolated() { mState.Set(false); }
    bool IsViolated() const { return mState.Get(); }

private:
    GOPDFXSharedFlag mState;
};

} // namespace GOPDFXSupport
