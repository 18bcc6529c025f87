// The smaller conformance topics: document structure, file structure, encryption and access,
// and for PDF/X the page-box layout and the trapped flag.

#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOPSXObject.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVRemoveScalingFactor.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {

// The document-flag kind of documents that need repair.
constexpr int32_t kStructureNeedsRepair = 1;
// The page-box layout of the conformance conversion: its purpose and crop rule.
constexpr int32_t kStructureBoxPurpose = 779;
constexpr int32_t kStructureBoxCropRule = 7778;
// The access-control bit sets of PDF/A-2 and PDF/X-4, as the compliance items pass them.
constexpr int32_t kStructureAccessPDFA2 = 11;
constexpr int32_t kStructureAccessPDFX4 = 13;
// Trapped-flag values: "unknown", true, false.
enum : int32_t {
    // These are the values the visitors take, not those of setting 37219, which ConvertPDFXTrapped
    // translates.
    kStructureTrappedUnknown = 1,
    kStructureTrappedTrue = 2,
    kStructureTrappedFalse = 3
};

// Where the trapped flag and the document dates are read: 1 for PDF/X-4, else 2.
int32_t StructureReadFrom(int32_t version) {
    return IsLegacyPDFX4(version) ? 1 : 2;
}

// The two integers are setting numbers, not values: the first switches the removal of the scaling
// factor on, the second holds its mode.
void StructureTopic(const GmConformanceContext& x, int32_t removeScaling, int32_t scaleMode,
                    bool stopAfterFlags) {
    GmConformanceContext::SelectAll(x.checks);
    GmConformanceContext::SelectAll(x.fixes);
    x.Check(new GOVCheckSeparatedPage);
    x.Check(new GOVCheckDocumentFlags(kStructureNeedsRepair, true));
    // PDF/X-4 ends here with the separated-page and repair checks. Object streams and scaling
    // factor are neither fixed nor checked, and settings 37231 and 37232 have no effect.
    if (stopAfterFlags)
        return;
    if (x.fixesAllowed)
        x.Fix(new GOVRemoveComprObjStreams);
    x.Check(new GOVCheckComprObjStreams(false));
    // The mode is reduced to a yes or no: a stored 0 passes true, any other number passes false.
    if (x.fixesAllowed && x.conversion.On(removeScaling))
        x.Fix(new GOVRemoveScalingFactor(x.conversion.Int(scaleMode) == 0));
    x.Check(new GOVCheckScalingFactor);
}

// Embedded PostScript removed, then PostScript, unknown objects and header garbage checked.
void StructurePostScript(const GmConformanceContext& x) {
    if (x.fixesAllowed) {
        // Joins the kinds of PostScript XObjects and inline PostScript into one set, so a single
        // fix removes both.
        GmConformanceContext::Add(x.fixes, new GOVSelectType(GOObjectKindSet(GOPSXObject::kKind) |
                                                             GOObjectKindSet(GOInlinePS::kKind)));
        x.Fix(new GOVRemovePSX);
    }
    x.Check(new GOVCheckPS);
    x.Check(new GOVCheckUnknown);
    x.Check(new GOVCheckHeaderGarbage);
}

} // namespace

void ConvertPDFAStructure(const GmConformanceContext& x) {
    StructureTopic(x, 40250, 40251, false);
}

void ConvertPDFXStructure(const GmConformanceContext& x) {
    StructureTopic(x, 37231, 37232, IsLegacyPDFX4(x.level));
}

void ConvertPDFAFileStructure(const GmConformanceContext& x) {
    x.Check(new GOVCheckHighASCIIBytesInHeader(true, false, false));
    StructurePostScript(x);
    if (LegacyPDFAPartCode(x.level) == 7) {
        // PDF/A-2 tests name encoding types 0, 1 and 2; PDF/X-4 below tests only 0 and 1, and
        // PDF/A-1 none.
        for (int32_t type = 0; type <= 2; ++type)
            x.Check(new GOVCheckNameEncoding(type));
    }
    x.Check(new GOVCheckTrailingGarbage);
    x.Check(new GOVCheckPDFAFileStructure(LegacyPDFAPartCode(x.level)));
}

void ConvertPDFXFileStructure(const GmConformanceContext& x) {
    GmConformanceContext::SelectAll(x.checks);
    if (IsLegacyPDFX4(x.level)) {
        x.Check(new GOVCheckNameEncoding(0));
        x.Check(new GOVCheckNameEncoding(1));
    }
    // Shared with PDF/A. The tests for high ASCII bytes in the header and for trailing garbage
    // stay in the PDF/A function and are not made for PDF/X.
    StructurePostScript(x);
}

void ConvertConformanceSecurity(const GmConformanceContext& x) {
    GmConformanceContext::SelectAll(x.checks);
    // The encryption check applies to every level that reaches this function, PDF/A or PDF/X. A
    // level that matches neither branch below gets no access control check.
    x.Check(new GOVCheckDocEncryption(GOVCheckDocEncryption::kNone, GBuffer(), true));
    if (x.level == 7)
        x.Check(new GOVCheckAccessControl(kStructureAccessPDFA2, true));
    else if (IsLegacyPDFX4(x.level))
        x.Check(new GOVCheckAccessControl(kStructureAccessPDFX4, false));
}

void ConvertPDFXPageBoxes(const GmConformanceContext& x) {
    const GmLegacyConversion& c = x.conversion;
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(x.fixes);
        // The fix is queued whenever fixes are allowed: setting 37241 does not decide that but is
        // handed over as an argument, together with the four lengths from 37242 to 37245.
        x.Fix(new GOVChangePageBoxLayout(kStructureBoxPurpose, 0.0, 0.0, kStructureBoxCropRule,
                                         nullptr, x.level, c.On(37241), c.Real(37242),
                                         c.Real(37243), c.Real(37244), c.Real(37245)));
    }
    GmConformanceContext::SelectAll(x.checks);
    // Purpose, crop rule, the two zero values and the level must equal those given to the fix, or
    // the check would judge the boxes by another layout than the one the fix produces.
    x.Check(
        new GOVCheckPageBoxLayout(kStructureBoxPurpose, 0.0, 0.0, kStructureBoxCropRule, x.level));
}

void ConvertPDFXTrapped(const GmConformanceContext& x) {
    GmLegacyConversion& c = x.conversion;
    const int32_t readFrom = StructureReadFrom(x.level);
    if (x.fixesAllowed && c.On(37218)) {
        int32_t value = 0;
        // The setting counts differently from the flag values: 1 becomes false (3) and 2 becomes
        // true (2). Any other number leaves value at 0, which marks the conversion as not faithful
        // and keeps the fix from being queued.
        switch (c.Int(37219)) {
        case 1:
            value = kStructureTrappedFalse;
            break;
        case 2:
            value = kStructureTrappedTrue;
            break;
        default:
            c.MarkNotFaithful();
            break;
        }
        if (value != 0 && GOPDFXSupport::IsPDFXVersion(x.level)) {
            // Only documents whose flag is unknown are selected, so a flag that is already true or
            // false is not overwritten by the setting.
            GmConformanceContext::Add(
                x.fixes, new GOVSelectByTrappedFlag(kStructureTrappedUnknown, readFrom));
            x.Fix(new GOVChangeTrappedFlag(false, value));
        }
    }
    // Tests for the same unknown value in the same place as the selector above. It is queued even
    // when setting 37218 is off, so a missing decision on trapping is still reported.
    x.Check(new GOVCheckTrappedFlag(kStructureTrappedUnknown, readFrom));
}
