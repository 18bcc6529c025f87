#pragma once

#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"

// The two flags a standards item shares with the visitors it makes: the violation flag that
// every sharing check marks when it finds something, and the version-change flag that the fix
// writing the identification key marks, so that the item's end-of-document key fix knows both.
// Made when the item is made, each a flag of its own; visitors keep theirs alive after the item.
struct GpetStandardsSharedStates {
    GpetStandardsSharedStates() {
        mViolation.CreateSharedState();
        mVersionChange.CreateSharedState();
    }
    GpetStandardsSharedStates(const GpetStandardsSharedStates&) = delete;
    GpetStandardsSharedStates& operator=(const GpetStandardsSharedStates&) = delete;

    GOPDFXSupport::GOPartialPDFXCheck mViolation;
    GOPDFXVersionSupport::GOPartialPDFXVersionChange mVersionChange;
};
