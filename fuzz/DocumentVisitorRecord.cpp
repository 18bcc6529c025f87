// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// report-context, page-count, page-size, page-box, PostScript, outside-box, Veriform-state and
// imposition visitors: the version check, the identity header and the visitor's own settings.
// Reading may end only with the errors of malformed header data.
// What a visitor read is written into a new document and must read back to the same settings.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "visitors/document/GOVChangeImposeDocument.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectByPageBox.h"
#include "visitors/document/GOVSetReportContext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Hands one parsed dictionary to ten document visitors in turn, through ReadAndRoundTripVisitor
// and two callbacks. SameSettings decides whether two visitors of one class agree and leaves the
// page-box classes to SamePageBoxSettings; JudgeCounts exercises a visitor after reading. The
// callbacks receive only GOVisitorBase, so they find the concrete class by dynamic_cast. Both
// libraries are started before the visitors are built, and the visitors are locals, so no settings
// carry over from one input to the next.
constexpr size_t kMaxInput = 1 << 16;

// Equal, or both not a number.
bool SameNumber(double a, double b) {
    // NaN compares unequal to itself, so a plain == would report a difference for a NaN that was
    // stored and read back as NaN. One NaN against 5.0 still differs, while 0.0 and -0.0 count as
    // equal.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Corners are compared as stored, without normalising: a rectangle with mX0 and mX1 swapped is a
// different one.
bool SameRect(const GRectBase<double>& a, const GRectBase<double>& b) {
    return SameNumber(a.mX0, b.mX0) && SameNumber(a.mY0, b.mY0) && SameNumber(a.mX1, b.mX1) &&
           SameNumber(a.mY1, b.mY1);
}

// Only a is tested for its class; b is then cast without a check, so both must be of the same
// class or the static_cast is undefined behaviour.
bool SamePageBoxSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* select = dynamic_cast<const GOVSelectByPageBox*>(&a)) {
        const auto& other = static_cast<const GOVSelectByPageBox&>(b);
        return select->GetBoxType() == other.GetBoxType() &&
               SameRect(select->GetRect(), other.GetRect()) &&
               SameNumber(select->GetWidth(), other.GetWidth()) &&
               SameNumber(select->GetHeight(), other.GetHeight()) &&
               select->GetCheckSize() == other.GetCheckSize() &&
               SameNumber(select->GetPrecision(), other.GetPrecision()) &&
               select->GetWidthType() == other.GetWidthType() &&
               select->GetHeightType() == other.GetHeightType() &&
               select->GetInvert() == other.GetInvert() &&
               select->GetCombineWithOr() == other.GetCombineWithOr() &&
               select->GetIgnoreOrientation() == other.GetIgnoreOrientation();
    }
    if (const auto* check = dynamic_cast<const GOVCheckPageBox*>(&a)) {
        const auto& other = static_cast<const GOVCheckPageBox&>(b);
        return check->GetBoxType() == other.GetBoxType() &&
               check->GetCheckSize() == other.GetCheckSize() &&
               SameRect(check->GetRect(), other.GetRect()) &&
               SameNumber(check->GetWidth(), other.GetWidth()) &&
               SameNumber(check->GetHeight(), other.GetHeight()) &&
               SameNumber(check->GetPrecision(), other.GetPrecision()) &&
               check->GetWidthType() == other.GetWidthType() &&
               check->GetHeightType() == other.GetHeightType() &&
               check->GetIgnoreOrientation() == other.GetIgnoreOrientation();
    }
    // The box type is the one setting compared for this visitor.
    if (const auto* same = dynamic_cast<const GOVCheckPagesSameSize*>(&a))
        return same->GetBoxType() == static_cast<const GOVCheckPagesSameSize&>(b).GetBoxType();
    if (const auto* outside = dynamic_cast<const GOVCheckObjectOutsideBox*>(&a)) {
        const auto& other = static_cast<const GOVCheckObjectOutsideBox&>(b);
        return outside->GetBoxKind() == other.GetBoxKind() &&
               SameRect(outside->GetBox(), other.GetBox()) &&
               outside->GetSelectObjects() == other.GetSelectObjects();
    }
    // Also reached by visitors that are no page-box class, so true here means only that nothing
    // differed, and SameSettings goes on to its own branches.
    return true;
}

// The same precondition holds as for SamePageBoxSettings: a and b are of one class. A visitor
// without a branch in either function, such as GOVCheckPS, counts as equal whatever it holds.
bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (!SamePageBoxSettings(a, b))
        return false;
    // With the id 5 on both sides, differing texts still count as equal; with the id 0 they do
    // not.
    if (const auto* set = dynamic_cast<const GOVSetReportContext*>(&a)) {
        const auto& other = static_cast<const GOVSetReportContext&>(b);
        // The text is stored only with the id 0.
        return set->GetContextID() == other.GetContextID() &&
               (set->GetContextID() != 0 || set->GetCustomText() == other.GetCustomText());
    }
    if (const auto* impose = dynamic_cast<const GOVChangeImposeDocument*>(&a)) {
        const auto& other = static_cast<const GOVChangeImposeDocument&>(b);
        return impose->GetSpreadType() == other.GetSpreadType() &&
               SameNumber(impose->GetGutterWidth(), other.GetGutterWidth()) &&
               impose->GetSourcePageBox() == other.GetSourcePageBox() &&
               impose->GetBindingEdge() == other.GetBindingEdge() &&
               impose->GetEnforceBleedMargin() == other.GetEnforceBleedMargin() &&
               SameNumber(impose->GetBleedMargin(), other.GetBleedMargin()) &&
               impose->GetInsertPrinterMarks() == other.GetInsertPrinterMarks() &&
               impose->GetSizeSignatureManually() == other.GetSizeSignatureManually() &&
               SameNumber(impose->GetSignatureWidth(), other.GetSignatureWidth()) &&
               SameNumber(impose->GetSignatureHeight(), other.GetSignatureHeight());
    }
    if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(&a)) {
        const auto& other = static_cast<const GOVCheckNumPages&>(b);
        return check->GetNumber() == other.GetNumber() &&
               check->GetRequirement() == other.GetRequirement();
    }
    // Two saved profiles agree when both are absent, or both are present with the same major
    // version. The presence test stands first in the && so that the other profile is dereferenced
    // only when it exists.
    if (const auto* veriform = dynamic_cast<const GvfCheckDocVeriform*>(&a)) {
        const auto& other = static_cast<const GvfCheckDocVeriform&>(b);
        // The mode is stored only with the session-history check; a profile only with its flag.
        const bool sameProfile =
            (veriform->GetSavedProfile() != nullptr) == (other.GetSavedProfile() != nullptr) &&
            (!veriform->GetSavedProfile() || veriform->GetSavedProfile()->GetMajorVersion() ==
                                                 other.GetSavedProfile()->GetMajorVersion());
        // With the history check off on both sides, differing modes are accepted. IsHistoryCheckOn
        // is compared before that, so testing it on one visitor speaks for both.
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

// Judging any count under any stored requirement must not fail, nor may validating, describing
// or making the report configurations of what was read.
void JudgeCounts(const GOVisitorBase& read) {
    // The results of IsMet are dropped; only running it matters. INT32_MIN and INT32_MAX are the
    // counts at which arithmetic with the stored number could overflow, for example INT32_MIN
    // minus 1.
    if (const auto* check = dynamic_cast<const GOVCheckNumPages*>(&read))
        for (int32_t count : {0, 1, 7, -1, INT32_MIN, INT32_MAX})
            GOVCheckNumPages::IsMet(check->GetRequirement(), check->GetNumber(), count);
    GString why;
    // The verdict is ignored on purpose of the loop over inputs: a record may hold settings that
    // Validate refuses, and that is no failure here.
    read.Validate(why);
    GString description;
    read.GetDescription(description);
    // The huge values push a difference out of the range of double: -1e308 minus a stored width of
    // 1e308 gives minus infinity. Only the width is tried, with its own type and the shared
    // precision.
    if (const auto* select = dynamic_cast<const GOVSelectByPageBox*>(&read))
        for (double measured : {0.0, 595.0, -1e308, 1e308})
            GOVSelectByPageBox::ComparesAsTyped(select->GetWidthType(), measured,
                                                select->GetWidth(), select->GetPrecision());
}

} // namespace

// libFuzzer calls this many times in one process, so whatever must happen once is guarded by a
// static or by the start function.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    // A saved Veriform profile is a profile of the model, kept in the scratch document.
    static const bool modelStarted = GmLibraryStartup(3, 0);
    // The static keeps the result of the first call, so the startup runs once, yet a failed
    // startup is noticed on every input.
    Check(modelStarted);
    GAObject object;
    // Input that yields no dictionary ends here with 0, which still lets libFuzzer keep it in the
    // corpus; -1 would reject it.
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOVSetReportContext set(GOVSetReportContext::kDefaultContext);
    GOVResetReportContext reset;
    GOVCheckNumPages check(1, 1);
    GvfCheckDocVeriform veriform;
    GOVCheckPagesSameSize sameSize(1);
    GOVSelectByPageBox selectByBox(0, 0, 4, 0, 0, 5, false, false);
    GOVCheckPageBox pageBox(1, GRectBase<double>(), true, 5, true);
    GOVCheckPS postScript;
    GOVCheckObjectOutsideBox outside(1);
    GOVChangeImposeDocument impose;
    // The array points at the locals above and owns nothing. A new visitor needs an entry here
    // and, if it has settings, a branch in SameSettings, or its round trip compares nothing.
    GOVisitorBase* const prototypes[] = {&set,         &reset,   &check,      &veriform, &sameSize,
                                         &selectByBox, &pageBox, &postScript, &outside,  &impose};
    // No exception is caught here, so one that leaves the call ends the process and is reported as
    // a crash.
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, JudgeCounts);
    return 0;
}
