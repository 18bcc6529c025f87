#pragma once

#include "actiontool/GmtActionListVerifier.h"
#include "core/memory/GAutoPtr.h"

#include <cstdint>

class GpetRestrictionsTool;

// What a restricting action list must be before its editor may accept it, and before a file
// becomes a restriction: a list of select actions that leaves a selection, with a name that is
// not blank and names no other restriction, so restriction names stay unique.
class GpevRestrictionEmbeddedActionListVerifier : public GmtActionListVerifier {
public:
    enum : int32_t { kNameUsable = 0, kNameEmpty = 1, kNameTaken = 2 };
    enum : int32_t { kNameEmptyText = 206046, kNameTakenText = 206044 };

    // For a restriction still to be made. The tool outlives the verifier.
    explicit GpevRestrictionEmbeddedActionListVerifier(GpetRestrictionsTool& restrictions);
    // For the list of an existing restriction, whose own name stays acceptable.
    GpevRestrictionEmbeddedActionListVerifier(GpetRestrictionsTool& restrictions,
                                              int32_t restriction);
    ~GpevRestrictionEmbeddedActionListVerifier() override;

    int32_t CheckName(GmActionList& list) const;
    bool Verify(GmActionList& list, GString& message) override;

private:
    GpetRestrictionsTool& mRestrictions;
    bool mNewRestriction;
    int32_t mRestriction;
};

// A verifier for a restriction still to be made, owned by the caller.
GAutoPtr<GmtActionListVerifier> NewRestrictionVerifier(GpetRestrictionsTool& restrictions);
