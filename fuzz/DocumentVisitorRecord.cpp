// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// report-context, page-count and Veriform-state visitors: the version check, the identity header
// and the visitor's own settings. Reading may end only with the errors of malformed header data.
// What a visitor read is written into a new document and must read back to the same settings.
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* set = dynamic_cast<const GOVSetReportContext*>(&a)) {
        const auto& other = static_cast<const GOVSetReportContext&>(b);
        // The text is stored only with the id 0.
        return set->GetContextID() == other.GetContextID() &&
               (set->GetContextID() != 0 || set->GetCustomText() == other.GetCustomText());
    }
    if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(&a)) {
        const auto& other = static_cast<const GOVCheckNumPages&>(b);
        return check->GetNumber() == other.GetNumber() &&
               check->GetRequirement() == other.GetRequirement();
    }
    if (const auto* veriform = dynamic_cast<const GvfCheckDocVeriform*>(&a)) {
        const auto& other = static_cast<const GvfCheckDocVeriform&>(b);
        // The mode is stored only with the session-history check; a profile only with its flag.
        const bool sameProfile =
            (veriform->GetSavedProfile() != nullptr) == (other.GetSavedProfile() != nullptr) &&
            (!veriform->GetSavedProfile() || veriform->GetSavedProfile()->GetMajorVersion() ==
                                                 other.GetSavedProfile()->GetMajorVersion());
        return veriform->IsProfileCheckOn() == other.IsProfileCheckOn() &&
               veriform->IsPreflightCheckOn() == other.IsPreflightCheckOn() &&
               veriform->IsPreflightedSelected() == other.IsPreflightedSelected() &&
               veriform->IsHistoryCheckOn() == other.IsHistoryCheckOn() &&
               (!veriform->IsHistoryCheckOn() ||
                veriform->GetHistoryMode() == other.GetHistoryMode()) &&
               sameProfile;
    }
    return true;
}

// Judging any count under any stored requirement must not fail.
void JudgeCounts(const GOVisitorBase& read) {
    if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(&read))
        for (int32_t count : {0, 1, 7, -1, INT32_MIN, INT32_MAX})
            GOVCheckNumPages::IsMet(check->GetRequirement(), check->GetNumber(), count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    // A saved Veriform profile is a profile of the model, kept in the scratch document.
    static const bool modelStarted = GmLibraryStartup(3, 0);
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOVSetReportContext set(GOVSetReportContext::kDefaultContext);
    GOVResetReportContext reset;
    GOVCheckNumPages check(1, 1);
    GvfCheckDocVeriform veriform;
    GOVisitorBase* const prototypes[] = {&set, &reset, &check, &veriform};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, JudgeCounts);
    return 0;
}
