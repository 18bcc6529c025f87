/*
 * Turns the legacy PDF/A and PDF/X settings into visitors on four lists: checks, fixes, late fixes
 * and final checks. Each of the two converters opens a report context on the lists, bundles the
 * settings and two shared states into a GmConformanceContext, and passes that to one category
 * converter after another. The context's methods put visitors on the lists with the right
 * severity, sign-off and shared state. The version key is changed and checked again on the last
 * two lists, only when fixes are allowed, and the report contexts are closed at the very end.
 */
#include "profiles/items/legacy/GmLegacyConformance.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"

#include <algorithm>

namespace {

// The report contexts of the levels: "PDF/A-1a : %Context%" to "PDF/A-2u : %Context%", and
// "PDF/X-1a:2001 : %Context%" to "PDF/X-4p : %Context%".
constexpr int32_t kConformancePDFAContexts[] = {4310262, 4310263, 4310264, 4310265, 4310266};
// Indexed by the version, 0 to 5, which the caller checks first. The numbers jump from 4309999 to
// 4310260, so a context cannot be computed from the first one.
constexpr int32_t kConformancePDFXContexts[] = {4309996, 4309997, 4309998,
                                                4309999, 4310260, 4310261};

// The severity of the conformance check from its severity setting: 0 warning, 1 error, any other
// value do not log.
int32_t ConformanceSeverity(const GmLegacyConversion& c, int32_t setting) {
    switch (c.Int(setting)) {
    case 0:
        return GrDefaultLogging::kWarning;
    case 1:
        return GrDefaultLogging::kError;
    // The converters below do not treat this value as a reason to stop: they still add their
    // checks, with this severity.
    default:
        return GrDefaultLogging::kDoNotLog;
    }
}

// One context visitor on each of the four lists, or none for a level outside the table.
void ConformanceOpenContexts(GOVisitorList* const (&lists)[4], int32_t context) {
    if (context == 0)
        return;
    for (GOVisitorList* list : lists)
        list->Add(new GOVSetReportContext(context));
}

void ConformanceCloseContexts(GOVisitorList* const (&lists)[4]) {
    for (GOVisitorList* list : lists)
        list->Add(new GOVResetReportContext);
}

// The image alternates: removed when fixes are allowed, and checked.
void ConformanceAlternates(const GmConformanceContext& x, bool checkDefaultForPrintOnly) {
    if (x.fixesAllowed) {
        GmConformanceContext::Add(x.fixes, new GOVSelectImageAlternates(true));
        x.Fix(new GOVChangeRemoveAlternates(GOVChangeRemoveAlternates::kKeepDefaultForPrinting));
    }
    x.Check(new GOVCheckImageAlternates(checkDefaultForPrintOnly));
}

} // namespace

// Levels 2 to 4 are the PDF/A-2 ones and give 7; all others, out-of-range ones included, give 6.
// So level 1 gives 6 and level 3 gives 7. Both codes lie above the PDF/X versions 0 to 5, which
// the security converter receives in the same field.
int32_t LegacyPDFAPartCode(int32_t level) {
    return level >= 2 && level <= 4 ? 7 : 6;
}

// A visitor that is not a partial check fails the cast and is left as it is, so this can be called
// for any visitor.
void GmConformanceContext::ShareViolation(GOVisitorBase& visitor) const {
    if (auto* part = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(&visitor))
        part->SetSharedState(violation);
}

// Fix does not call this, so a fix that takes part in the version change has to be linked
// separately.
void GmConformanceContext::ShareChange(GOVisitorBase& visitor) const {
    if (auto* part = dynamic_cast<GOPDFXVersionSupport::GOPartialPDFXVersionChange*>(&visitor))
        part->SetSharedState(change);
}

void GmConformanceContext::CheckUnshared(GOVisitorBase* visitor) const {
    // The visitor is configured after it was added, so the list has to hold this very object and
    // not a copy.
    checks.Add(visitor);
    visitor->SetSeverity(severity);
    visitor->SetAllowSignOff(signOff);
}

void GmConformanceContext::Check(GOVisitorBase* visitor) const {
    CheckUnshared(visitor);
    ShareViolation(*visitor);
}

// Caps the severity at a warning, which relies on the severities ascending: an error comes down to
// a warning, while do not log stays. Sign-off is refused whatever the setting says.
void GmConformanceContext::ReducedCheck(GOVisitorBase* visitor) const {
    checks.Add(visitor);
    visitor->SetSeverity(std::min<int32_t>(severity, GrDefaultLogging::kWarning));
    visitor->SetAllowSignOff(false);
    ShareViolation(*visitor);
}

void GmConformanceContext::Fix(GOVisitorBase* visitor) const {
    fixes.Add(visitor);
    visitor->SetSeverityFlags(logFixes);
}

void GmConformanceContext::Add(GOVisitorList& list, GOVisitorBase* visitor) {
    list.Add(visitor);
}

void GmConformanceContext::SelectAll(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
}

void GmConformanceContext::And(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

// Operators follow the selections they combine: text or line art is written as select text, select
// line art, Or.
void GmConformanceContext::Or(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

void GmConformanceContext::Not(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
}

void ConvertLegacyPDFA(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                       GOVisitorList& lateFixes, GOVisitorList& finalChecks) {
    const bool fixesAllowed = c.FixesAllowed() && c.On(40203);
    const int32_t level = c.Int(40202);
    GOVisitorList* const lists[4] = {&checks, &fixes, &lateFixes, &finalChecks};
    ConformanceOpenContexts(lists, level >= 0 && level <= 4 ? kConformancePDFAContexts[level] : 0);

    GOPDFXSupport::GOPartialPDFXCheck violation;
    violation.CreateSharedState();
    GOPDFXVersionSupport::GOPartialPDFXVersionChange change;
    change.CreateSharedState();
    // The fields are filled by position, so a change to their order in GmConformanceContext must
    // be repeated here and in ConvertLegacyPDFX. Both states are created beforehand, because the
    // category converters link their visitors to them through x.
    const GmConformanceContext x{c,
                                 checks,
                                 fixes,
                                 fixesAllowed,
                                 c.LogFixes(),
                                 ConformanceSeverity(c, 40201),
                                 LegacyCheckSignOff(c.GetProfile(), 40200),
                                 level,
                                 violation,
                                 change};
    ConvertPDFAStructure(x);
    ConformanceAlternates(x, false);
    ConvertPDFAColor(x);
    ConvertPDFAFonts(x);
    ConvertPDFAExternalContent(x);
    ConvertPDFACompression(x);
    ConvertPDFAMetadata(x);
    ConvertPDFARendering(x);
    // Only this copy carries the part code; x keeps the real level for the converters that follow
    // and for the version key.
    GmConformanceContext security = x;
    security.level = LegacyPDFAPartCode(level);
    ConvertConformanceSecurity(security);
    ConvertPDFAInteractive(x);
    ConvertPDFAFileStructure(x);

    // The key change goes on the late list and is linked to both shared states, so it works with
    // what the linked checks and changes record. Its flags are set by hand because Fix adds to the
    // ordinary fixes. The final check is linked to neither state.
    if (fixesAllowed) {
        GmConformanceContext::SelectAll(lateFixes);
        auto* late = new GOVChangePDFAVersionKey(level);
        lateFixes.Add(late);
        late->SetSeverityFlags(x.logFixes);
        x.ShareViolation(*late);
        x.ShareChange(*late);
        GmConformanceContext::SelectAll(finalChecks);
        auto* final = new GOVCheckPDFAVersionKey(level);
        finalChecks.Add(final);
        final->SetSeverity(x.severity);
        final->SetAllowSignOff(x.signOff);
    }
    ConformanceCloseContexts(lists);
}

void ConvertLegacyPDFX(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                       GOVisitorList& lateFixes, GOVisitorList& finalChecks) {
    const bool fixesAllowed = c.FixesAllowed() && c.On(37200);
    const int32_t version = c.Int(39000);
    GOVisitorList* const lists[4] = {&checks, &fixes, &lateFixes, &finalChecks};
    ConformanceOpenContexts(lists,
                            version >= 0 && version <= 5 ? kConformancePDFXContexts[version] : 0);

    GOPDFXSupport::GOPartialPDFXCheck violation;
    violation.CreateSharedState();
    GOPDFXVersionSupport::GOPartialPDFXVersionChange change;
    change.CreateSharedState();
    const GmConformanceContext x{c,
                                 checks,
                                 fixes,
                                 fixesAllowed,
                                 c.LogFixes(),
                                 ConformanceSeverity(c, 37100),
                                 LegacyCheckSignOff(c.GetProfile(), 37000),
                                 version,
                                 violation,
                                 change};
    ConvertPDFXStructure(x);
    ConformanceAlternates(x, true);
    ConvertPDFXColor(x);
    ConvertPDFXFonts(x);
    ConvertPDFXExternalContent(x);
    ConvertPDFXCompression(x);
    ConvertPDFXMetadata(x);
    ConvertPDFXTrapped(x);
    ConvertPDFXPageBoxes(x);
    ConvertPDFXRendering(x);
    // The version goes in unchanged here, whereas PDF/A first maps its level to a part code.
    ConvertConformanceSecurity(x);
    ConvertPDFXInteractive(x);
    ConvertPDFXFileStructure(x);

    if (fixesAllowed) {
        GmConformanceContext::SelectAll(lateFixes);
        auto* late = new GOVChangePDFXVersionKey(version);
        lateFixes.Add(late);
        late->SetSeverityFlags(x.logFixes);
        // Unlike its PDF/A counterpart, this key change also carries the severity and sign-off of
        // the conformance check.
        late->SetSeverity(x.severity);
        late->SetAllowSignOff(x.signOff);
        x.ShareViolation(*late);
        x.ShareChange(*late);
        GmConformanceContext::SelectAll(finalChecks);
        auto* final = new GOVCheckPDFXVersionKey(version);
        finalChecks.Add(final);
        final->SetSeverity(x.severity);
        final->SetAllowSignOff(x.signOff);
    }
    // This has to come last: visitors added after it would stand outside the report context.
    ConformanceCloseContexts(lists);
}
