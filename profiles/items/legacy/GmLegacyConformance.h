#pragma once

// The PDF/A and PDF/X conformance conversion of legacy profiles (GmLegacyConversion.h): one
// global conformance check becomes every partial check and fix its level needs, grouped by topic,
// plus the version-key fix and check that run last. The topics share what they receive in one
// GmConformanceContext.

#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"

#include <cstdint>

class GmLegacyConversion;
class GOVisitorBase;
class GOVisitorList;

// What every topic of one conformance operation receives. The check and fix lists own what the
// topics append; the two holders carry the operation's violation and change states, which the
// topics share into their visitors.
struct GmConformanceContext {
    GmLegacyConversion& conversion;
    GOVisitorList& checks;
    GOVisitorList& fixes;
    // Setting 2000 reads 0 and the make-compliant switch of the standard is on.
    bool fixesAllowed;
    bool logFixes;
    // The severity (1 to 3) and sign-off of the conformance check.
    int32_t severity;
    bool signOff;
    // The PDF/A conformance level (40202) or the PDF/X version (39000) as read.
    int32_t level;
    GOPDFXSupport::GOPartialPDFXCheck& violation;
    GOPDFXVersionSupport::GOPartialPDFXVersionChange& change;

    // The check goes to the check list with the severity and sign-off of the conformance check
    // and, where its class takes part in compliance items, the violation state.
    void Check(GOVisitorBase* visitor) const;
    // The same without the violation state.
    void CheckUnshared(GOVisitorBase* visitor) const;
    // A check whose findings are at most warnings and never allow sign-off.
    void ReducedCheck(GOVisitorBase* visitor) const;
    // The fix goes to the fix list, logged as fixes are.
    void Fix(GOVisitorBase* visitor) const;
    // The visitor goes to the list unchanged.
    static void Add(GOVisitorList& list, GOVisitorBase* visitor);
    static void SelectAll(GOVisitorList& list);
    static void And(GOVisitorList& list);
    static void Or(GOVisitorList& list);
    static void Not(GOVisitorList& list);
    // The severity and sign-off of the conformance check on the visitor, and the violation state.
    void ShareViolation(GOVisitorBase& visitor) const;
    void ShareChange(GOVisitorBase& visitor) const;
};

// The PDF/A part code of a conformance level: 7 for the levels 2 to 4 (PDF/A-2), 6 for every
// other value (PDF/A-1).
int32_t LegacyPDFAPartCode(int32_t level);
// PDF/X-4 and PDF/X-4p.
inline bool IsLegacyPDFX4(int32_t version) {
    return version == 4 || version == 5;
}

// The topics, PDF/A and PDF/X.
void ConvertPDFAStructure(const GmConformanceContext& x);
void ConvertPDFXStructure(const GmConformanceContext& x);
void ConvertPDFAColor(const GmConformanceContext& x);
void ConvertPDFXColor(const GmConformanceContext& x);
void ConvertPDFAFonts(const GmConformanceContext& x);
void ConvertPDFXFonts(const GmConformanceContext& x);
void ConvertPDFAExternalContent(const GmConformanceContext& x);
void ConvertPDFXExternalContent(const GmConformanceContext& x);
void ConvertPDFACompression(const GmConformanceContext& x);
void ConvertPDFXCompression(const GmConformanceContext& x);
void ConvertPDFAMetadata(const GmConformanceContext& x);
void ConvertPDFXMetadata(const GmConformanceContext& x);
void ConvertPDFXTrapped(const GmConformanceContext& x);
void ConvertPDFXPageBoxes(const GmConformanceContext& x);
void ConvertPDFARendering(const GmConformanceContext& x);
void ConvertPDFXRendering(const GmConformanceContext& x);
// Shared: its level is a version code, 0 to 5 for PDF/X, 6 or 7 for PDF/A.
void ConvertConformanceSecurity(const GmConformanceContext& x);
void ConvertPDFAInteractive(const GmConformanceContext& x);
void ConvertPDFXInteractive(const GmConformanceContext& x);
void ConvertPDFAFileStructure(const GmConformanceContext& x);
void ConvertPDFXFileStructure(const GmConformanceContext& x);
