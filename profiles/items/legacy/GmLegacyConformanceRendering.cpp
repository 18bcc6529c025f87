// The graphics-state topic of the conformance conversion: transfer functions, halftone phase and
// halftones, rendering intents, transparency and blend modes, image interpolation.

#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckImageInterpolate.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectTransparency.h"

namespace {

// The transfer application: every painting element, spot colours unchanged.
constexpr int32_t kRenderingApplyPurpose = 50176;
// Transfer functions of every element: all of them (PDF/A-1 and PDF/X before PDF/X-4), or all
// but TR2 /Default.
int32_t RenderingTransferMode(bool newer) {
    // The removal fix and the check both take their mode from here, so the fix removes the same
    // kind of transfer functions that the check reports.
    return newer ? GOVCheckTransfer::kNonDefaultTransfers : GOVCheckTransfer::kAllTransfers;
}

void RenderingTransfer(const GmConformanceContext& x, int32_t applySetting, int32_t removeSetting,
                       bool newer, bool exclude) {
    const GmLegacyConversion& c = x.conversion;
    const int32_t mode = RenderingTransferMode(newer);
    if (x.fixesAllowed) {
        // Applying implies removing: with the apply setting on, both fixes are queued whatever the
        // remove setting says. With only the remove setting on, the functions are dropped without
        // being applied, and with both off only the check remains.
        const bool apply = c.On(applySetting);
        GmConformanceContext::SelectAll(x.fixes);
        if (exclude)
            AppendExcludeAnnotations(x.fixes, x.level);
        // Must come before the removal, since a transfer function that is already gone can no
        // longer be applied to the colours.
        if (apply)
            x.Fix(new GOVChangeApplyTR(kRenderingApplyPurpose, GOVChangeApplyTR::kSpotsUnchanged));
        if (apply || c.On(removeSetting))
            x.Fix(new GOVChangeRemoveTR(mode));
    }
    x.Check(new GOVCheckTransfer(mode));
}

// The halftone phase fix adds no selection of its own. Both callers run RenderingTransfer directly
// before, so its selection, with or without annotations, is the latest one on the fixes list; a
// call order change would alter that.
void RenderingHalftones(const GmConformanceContext& x, bool exclude) {
    if (x.fixesAllowed)
        x.Fix(new GOVChangeRemoveHTP);
    x.Check(new GOVCheckHalftonePhase);
    if (x.fixesAllowed) {
        GmConformanceContext::Add(x.fixes,
                                  new GOVSelectExtGState(GOVSelectExtGState::kHalftoneRule));
        // The exclusion is appended after the halftone selector and narrows it, so it has to stay
        // between the selector and the fix.
        if (exclude)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeRemoveHT(GOVChangeRemoveHT::kAll));
    }
    x.Check(new GOVCheckPDFXHalftone);
}

void RenderingIntent(const GmConformanceContext& x) {
    // There is no repair for this topic; a non-standard intent is only reported.
    x.Check(new GOVCheckRenderingIntent(GOVCheckRenderingIntent::kEveryElement, GBuffer(),
                                        GOVCheckRenderingIntent::kNonStandard));
}

void RenderingTransparency(const GmConformanceContext& x, int32_t removeSetting) {
    if (x.fixesAllowed && x.conversion.On(removeSetting)) {
        // Selector and fix take the same three arguments, so what is selected is also what gets
        // removed.
        GmConformanceContext::Add(x.fixes, new GOVSelectTransparency(false, false, false));
        x.Fix(new GOVChangeRemoveTrans(false, false, false));
    }
    x.Check(new GOVCheckTransparency);
}

} // namespace

void ConvertPDFARendering(const GmConformanceContext& x) {
    const bool pdfa2 = LegacyPDFAPartCode(x.level) == 7;
    RenderingTransfer(x, 40253, 40252, pdfa2, false);
    if (pdfa2)
        RenderingHalftones(x, false);
    RenderingIntent(x);
    // PDF/A-2 permits transparency and restricts only the blend modes, while PDF/A-1 forbids
    // transparency altogether. Setting 40254 is therefore read only for PDF/A-1.
    if (pdfa2)
        x.Check(new GOVCheckBlendModes);
    else
        RenderingTransparency(x, 40254);
    x.Check(new GOVCheckImageInterpolate(false));
}

void ConvertPDFXRendering(const GmConformanceContext& x) {
    const bool pdfx4 = IsLegacyPDFX4(x.level);
    // For PDF/X-4 the exclusion of annotations is appended to this selection. The fixes get the
    // same exclusion through the last argument of the two helpers, so checks and fixes leave out
    // the same objects.
    GmConformanceContext::SelectAll(x.checks);
    if (pdfx4)
        AppendExcludeAnnotations(x.checks, x.level);
    RenderingTransfer(x, 37240, 37239, pdfx4, pdfx4);
    RenderingHalftones(x, pdfx4);
    // The same split as in PDF/A: PDF/X-4 permits live transparency and is tested for blend modes,
    // earlier versions must have none.
    if (pdfx4) {
        RenderingIntent(x);
        x.Check(new GOVCheckBlendModes);
    } else {
        RenderingTransparency(x, 37246);
    }
}
