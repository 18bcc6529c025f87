#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GmAcquiredProfile;
class GmProfile;
class GmtPCOperator;

// The comparison of two legacy (version 2) profiles: whether the candidate asks for exactly what
// the reference asks for (Identical), and whether it reports at least every finding of the
// reference, with at least its severity (AtLeastAsStrict). Clearing AtLeastAsStrict always clears
// Identical; neither is set again.
//
// Works on private copies, each upgraded to the 2.15 layout unless it is at 2.15 already; the
// profiles handed in are never changed. Profiles that are not both of version 2 up to 2.15 give
// two false results. An embedded action list that cannot be read raises the file error.
class GmtPCProfileComparison : private GNonCopyable {
public:
    GmtPCProfileComparison(const GmProfile& candidate, const GmProfile& reference);
    ~GmtPCProfileComparison();

    void Run();
    bool IsIdentical() const { return mIdentical; }
    bool IsAtLeastAsStrict() const { return mAtLeastAsStrict; }

    // The working copies.
    GmProfile& GetCandidate() { return *mCandidate; }
    GmProfile& GetReference() { return *mReference; }

private:
    // Each returns true to stop: the candidate was just found less strict.
    bool CompareGroup(int32_t switchID);
    bool RunGroup(int32_t switchID);
    bool CompareCheck(int32_t check, std::unique_ptr<GmtPCOperator> comparator);
    bool CompareColorManagement();
    bool CompareAnnotationsInPrintableArea();
    bool CompareEmbeddedActionLists();
    bool Fail();

    std::unique_ptr<GmAcquiredProfile> mCandidateOwner;
    std::unique_ptr<GmAcquiredProfile> mReferenceOwner;
    GmProfile* mCandidate = nullptr;
    GmProfile* mReference = nullptr;
    bool mCopied = false;
    bool mIdentical = true;
    bool mAtLeastAsStrict = true;
};

// The check settings of each category switch that tell whether a profile has any check of the
// category on; built once for the process.
const std::map<int32_t, std::vector<int32_t>>& BuildProfileComparisonTable();
// Whether the profile has any setting of the switch's group on; false for a switch without one.
bool IsAnyGroupCheckOn(int32_t switchID, const GmProfile& profile);
