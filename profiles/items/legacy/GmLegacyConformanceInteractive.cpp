// The interactive-content topic of the conformance conversion: annotation types, flags and
// appearances, annotations in the printable area, actions, JavaScript, alternate presentations,
// XFA forms, sub-page navigation, viewer preferences, trap networks and optional content.

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "model/GOObjectKindSet.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"
#include "visitors/conformance/GOVCheckAdditionalActions.h"
#include "visitors/conformance/GOVCheckAltPresentations.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckSubPageNavigation.h"
#include "visitors/conformance/GOVCheckXFAForm.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckViewerPreferences.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

#include <initializer_list>

namespace {

// Annotation-type masks: every annotation, all but Popup, all but TrapNet, all but TrapNet and
// PrinterMark, PrinterMark, Text; the subtypes PDF/A-1 and PDF/A-2 forbid.
constexpr int32_t kInteractiveAll = 0x4FFFFFFF;
// The derived masks are the full mask with the bits of the left-out subtypes cleared: 0x4FFFFFFF
// without 0x4000 gives this one, without 0x8000 the next, and without both 0x8000 and 0x20000 the
// third. They are separate literals, so a change to the full mask has to be carried into them by
// hand.
constexpr int32_t kInteractiveButPopup = 0x4FFFBFFF;
constexpr int32_t kInteractiveButTrapNet = 0x4FFF7FFF;
constexpr int32_t kInteractiveButTrapNetAndMarks = 0x4FFD7FFF;
constexpr int32_t kInteractivePrinterMarks = 0x20000;
constexpr int32_t kInteractiveText = 1;
// The literal is larger than the greatest int32_t, hence the unsigned suffix and the cast. The
// result is a negative number that only makes sense as a bit set: bits 2, 3, 13 and 19 to 31 here,
// bits 2, 3, 22 and 24 to 31 for PDF/A-2.
constexpr int32_t kInteractivePDFA1Forbidden = int32_t(0xFFF8200Cu);
constexpr int32_t kInteractivePDFA2Forbidden = int32_t(0xFF40000Cu);
// Annotation flags.
enum : int32_t {
    // Each value is a single bit. ConvertPDFAInteractive also walks through 64, 128 and 512, which
    // have no name here.
    kInteractiveInvisible = 1,
    kInteractiveHidden = 2,
    kInteractivePrint = 4,
    kInteractiveNoZoom = 8,
    kInteractiveNoRotate = 16,
    kInteractiveNoView = 32,
    kInteractiveToggleNoView = 256,
};
// The object kind of the document itself.
constexpr int32_t kInteractiveDocumentKind = 2;
// The trim box, as the region select and the move take it.
constexpr int32_t kInteractiveTrimBox = 4;
// Optional content: the layers flattened as the initial view shows them, or all four repairs.
constexpr int32_t kInteractiveFlattenInitialView = GOVChangeOCFlatten::kPreserveInitialView;
constexpr int32_t kInteractiveAllRepairs = 15;
// Action types: JavaScript (covered by its own check).
constexpr int32_t kInteractiveJavaScript = 12;

GTable<int32_t> InteractiveCodes(std::initializer_list<int32_t> codes) {
    return GTable<int32_t>(codes);
}

GSet<int32_t> InteractiveSet(std::initializer_list<int32_t> codes) {
    GSet<int32_t> set;
    for (const int32_t code : codes)
        set.Add(code);
    return set;
}

// With required true the flag has to be set (Print, NoZoom, NoRotate), with false it has to be
// clear (Hidden, Invisible). The helper adds no selection, so the caller puts the annotations to
// test on the checks list first.
void InteractiveFlagCheck(const GmConformanceContext& x, int32_t flag, bool required) {
    x.Check(new GOVCheckAnnotFlags(flag, required));
}

// Annotations of the mask in or partly in the trim box moved out of it, using the printing
// area; the region either marked as configured or taking the art box, else the trim box.
void InteractiveMoveOut(const GmConformanceContext& x, int32_t types, bool configured) {
    // Builds one condition in operand order: the type selector, the region selector, then And,
    // which joins the two. An extra selector between them would change what And combines.
    GmConformanceContext::Add(x.fixes, new GOVSelectAnnotation(types));
    auto* region = new GOVSelectInRegion(kInteractiveTrimBox, true, true, true, false);
    if (configured) {
        // Marked as configured, the region is the printing area: the marking here measures from
        // the media box but leaves the region source as it was.
        region->UpdateVeriformateFlags();
        region->SetUsePrintingArea();
    } else {
        region->SetUse(GOVSelectInRegion::kArtOrTrimBox);
    }
    GmConformanceContext::Add(x.fixes, region);
    GmConformanceContext::And(x.fixes);
    auto* move = new GOVMoveObjectsInOutBox(kInteractiveTrimBox, false, true);
    // The move uses the printing area in both modes. The configured argument affects only which
    // annotations are selected, not where they are moved.
    move->SetUsePrintingArea();
    x.Fix(move);
}

// The viewer preferences the legacy switches set: media box or bleed box; another box is not
// faithful and leaves the preference.
void InteractiveViewerPreferences(const GmConformanceContext& x) {
    // Taken as a non-const reference because MarkNotFaithful below is called on it.
    GmLegacyConversion& c = x.conversion;
    GDict<int32_t, int32_t> actions;
    bool any = false;
    for (int32_t number = 0; number < GOVChangeViewerPreferences::kPreferenceCount; ++number) {
        // Preference n is switched on by setting 37223 + n and takes its box from 37227 + n; for n
        // = 2 these are 37225 and 37229. The two blocks start four apart, so a fifth preference
        // would read the first box setting as its switch.
        if (!c.On(37223 + number))
            continue;
        const int32_t box = c.Int(37227 + number);
        if (box == GOVChangeViewerPreferences::kMediaBox ||
            box == GOVChangeViewerPreferences::kBleedBox) {
            actions.Set(number, box);
            any = true;
        } else {
            c.MarkNotFaithful();
        }
    }
    // All accepted preferences go into one fix. When none is switched on, or each one names
    // another box, the dictionary is empty and no fix is queued.
    if (any)
        x.Fix(new GOVChangeViewerPreferences(actions));
}

} // namespace

void ConvertPDFAInteractive(const GmConformanceContext& x) {
    // Part code 7 selects the PDF/A-2 rules throughout this function; any other code takes the
    // PDF/A-1 side of each choice.
    const bool pdfa2 = LegacyPDFAPartCode(x.level) == 7;
    const int32_t part = LegacyPDFAPartCode(x.level);
    GOVisitorList& checks = x.checks;
    GOVisitorList& fixes = x.fixes;

    x.Check(new GOVCheckAnnotationType(pdfa2 ? kInteractivePDFA2Forbidden
                                             : kInteractivePDFA1Forbidden));
    // For PDF/A-2 the Popup subtype is left out, so a popup without the Print flag is not reported
    // there; for PDF/A-1 it is tested like the others.
    GmConformanceContext::Add(
        checks, new GOVSelectAnnotation(pdfa2 ? kInteractiveButPopup : kInteractiveAll));
    InteractiveFlagCheck(x, kInteractivePrint, true);

    // The annotations with any flag set.
    GmConformanceContext::Add(checks, new GOVSelectAnnotationByFlags(kInteractiveInvisible, true));
    GmConformanceContext::Add(checks, new GOVSelectAnnotationByFlags(kInteractiveHidden, true));
    GmConformanceContext::Or(checks);
    // Extends the Invisible-or-Hidden condition by one flag per pass: 4, 8, 16 and so on up to
    // 512, eight passes, so ten flags in all. Each Or joins the new selector to the result so far,
    // which is why Add and Or must stay paired inside the loop. An annotation with no flag set is
    // not selected, and it has no forbidden flag to report.
    for (int32_t flag = kInteractivePrint; flag <= 512; flag <<= 1) {
        GmConformanceContext::Add(checks, new GOVSelectAnnotationByFlags(flag, true));
        GmConformanceContext::Or(checks);
    }
    InteractiveFlagCheck(x, kInteractiveHidden, false);
    InteractiveFlagCheck(x, kInteractiveInvisible, false);
    InteractiveFlagCheck(x, kInteractiveNoView, false);
    // ToggleNoView is forbidden only on the PDF/A-2 side. This check and the three before it share
    // the any-flag selection, as no selector is added between them.
    if (pdfa2)
        InteractiveFlagCheck(x, kInteractiveToggleNoView, false);

    GmConformanceContext::Add(checks, new GOVSelectAnnotation(kInteractiveText));
    // Text annotations must carry both flags, so that the icon keeps its size and orientation when
    // the page is zoomed or rotated.
    InteractiveFlagCheck(x, kInteractiveNoZoom, true);
    InteractiveFlagCheck(x, kInteractiveNoRotate, true);

    GmConformanceContext::Add(checks, new GOVSelectAnnotation(kInteractiveAll));
    GmConformanceContext::Add(checks, new GOVSelectType(GOObjectKindSet(kInteractiveDocumentKind)));
    // Joins the document object to the annotations, so the appearance check is given both.
    GmConformanceContext::Or(checks);
    x.Check(new GOVCheckAppearances(part));

    GmConformanceContext::SelectAll(checks);
    if (!pdfa2)
        GmConformanceContext::SelectAll(checks);
    // Apart from 12, which has its own JavaScript check below, no code in these lists also stands
    // in the removal sets of the fix further down. Type 8 shows the difference between the parts:
    // it is in the PDF/A-1 list here, but for PDF/A-2 it is in the removal set instead. A type
    // moved from one side to the other has to be changed in both places.
    x.Check(new GOVCheckActions(pdfa2 ? InteractiveCodes({1, 2, 4, 5, 9, 14, 15, 16, 17, 12})
                                      : InteractiveCodes({12, 1, 2, 4, 5, 8, 9, 14, 15, 16, 17})));

    // Here and in the steps below, fixesAllowed guards only the repair; the check after it is
    // queued in either case, so a run without fixes still reports the problem.
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(fixes);
        x.Fix(new GOVChangeRemoveAdditionalActions);
    }
    x.Check(new GOVCheckAdditionalActions);
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(fixes);
        x.Fix(new GOVChangeRemoveActions(
            pdfa2 ? InteractiveSet({22, 23, 3, 6, 7, 10, 11, 12, 13, 8, 18, 19, 20, 21})
                  : InteractiveSet({22, 23, 3, 6, 7, 10, 11, 12, 13})));
    }
    GmConformanceContext::SelectAll(fixes);
    if (x.fixesAllowed)
        x.Fix(new GOVChangeRemoveJavascript);
    x.Check(new GOVCheckJavascript);

    // These checks apply to PDF/A-2 alone. The XFA check is the one without a repair, so an XFA
    // form can be reported here but is not removed.
    if (pdfa2) {
        if (x.fixesAllowed)
            x.Fix(new GOVChangeRemoveAltPresentations);
        x.Check(new GOVCheckAltPresentations);
        x.Check(new GOVCheckXFAForm(true));
        if (x.fixesAllowed)
            x.Fix(new GOVChangeRemoveSubPageNavigation);
        x.Check(new GOVCheckSubPageNavigation);
    }

    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(fixes);
        // PDF/A-2 permits optional content, so its layers stay and only their configuration is
        // repaired. PDF/A-1 does not permit it, so the layers are flattened to what the initial
        // view shows.
        if (pdfa2)
            x.Fix(new GOVChangeOptionalContent(kInteractiveAllRepairs));
        else
            x.Fix(new GOVChangeOCFlatten(kInteractiveFlattenInitialView, false));
    }
    x.Check(new GOVCheckOptionalContent(int32_t(pdfa2 ? 120 : 3)));
}

void ConvertPDFXInteractive(const GmConformanceContext& x) {
    const int32_t version = x.level;
    // Levels 2 to 5 treat printer marks apart from the other annotations. For levels outside that
    // range the marks stay in the general mask and are handled like the rest.
    const bool newer = version >= 2 && version <= 5;
    const bool pdfx4 = IsLegacyPDFX4(version);
    const int32_t mask = newer ? kInteractiveButTrapNetAndMarks : kInteractiveButTrapNet;
    GOVisitorList& checks = x.checks;
    GOVisitorList& fixes = x.fixes;

    if (x.fixesAllowed) {
        // The regions of the fixes match those of the checks below: the general mask goes with the
        // printable area, printer marks with the trim or art box. TrapNet is in neither mask and
        // is left to the trap network check.
        InteractiveMoveOut(x, mask, true);
        if (newer)
            InteractiveMoveOut(x, kInteractivePrinterMarks, false);
    }
    if (newer) {
        GmConformanceContext::Add(checks, new GOVSelectAnnotation(kInteractivePrinterMarks));
        x.Check(new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kTrimOrArtBox));
    }
    GmConformanceContext::Add(checks, new GOVSelectAnnotation(mask));
    x.Check(new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kPrintableArea));
    GmConformanceContext::SelectAll(checks);
    x.Check(new GOVCheckPDFXTrapnet(version));

    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(fixes);
        x.Fix(new GOVChangeRemoveActions);
    }
    // JavaScript is passed as a type this check need not report, because GOVCheckJavascript below
    // covers it and would otherwise repeat the finding.
    x.Check(new GOVCheckActions(InteractiveCodes({kInteractiveJavaScript})));
    if (x.fixesAllowed)
        x.Fix(new GOVChangeRemoveJavascript);
    x.Check(new GOVCheckJavascript);

    // Levels 0 and 1 get no viewer preference check, and the legacy preference switches are then
    // not read at all. The PDF/X-4 steps are nested here, so they too depend on a level above 1.
    if (version > 1) {
        if (x.fixesAllowed)
            InteractiveViewerPreferences(x);
        x.Check(new GOVCheckViewerPreferences(version));
        if (pdfx4) {
            if (x.fixesAllowed)
                x.Fix(new GOVChangeRemoveAltPresentations);
            x.Check(new GOVCheckAltPresentations);
            x.Check(new GOVCheckXFAForm(false));
        }
    }

    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(fixes);
        if (pdfx4)
            x.Fix(new GOVChangeOptionalContent(kInteractiveAllRepairs));
        else
            x.Fix(new GOVChangeOCFlatten(kInteractiveFlattenInitialView, false));
    }
    // The branches pass different types, an int32_t and a bool. Merged into one conditional
    // expression, false would become the integer 0 and the constructor would no longer be given a
    // bool.
    if (pdfx4)
        x.Check(new GOVCheckOptionalContent(int32_t(120)));
    else
        x.Check(new GOVCheckOptionalContent(false));
}
