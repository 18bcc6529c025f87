#pragma once

#include "actiontool/GmtActionListVerifier.h"

#include <cstdint>

// What an action-list editor opened from the action-lists page asks before it accepts: a list that
// this kind of embedded list may not hold is refused with the reason.
class GpevEmbeddedActionListVerifier : public GmtActionListVerifier {
public:
    explicit GpevEmbeddedActionListVerifier(int32_t useKind) : mUseKind(useKind) {}

    bool Verify(GmActionList& list, GString& message) override;

private:
    int32_t mUseKind;
};
