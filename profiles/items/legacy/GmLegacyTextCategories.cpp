// The text and transparency categories of the legacy conversion: text sizes, black text that
// must overprint, white text that must knock out, and the transparency checks and fixes.

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOText.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeBlendingColorSpace.h"
#include "visitors/output/GOVChangeOptOnAllSeps.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"
#include "visitors/output/GOVSelectTextPointSize.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"

namespace {

// Text smaller than the size; smaller than the size on objects of that many plates.
enum : int32_t { kLegacyTextBelowSize = 1, kLegacyTextBelowSizeOnPlates = 3 };
// Comparisons: at most, at least.
enum : int32_t { kLegacyAtMost = 2, kLegacyAtLeast = 5 };
// Overprint states a select tests and requests a change makes.
enum : int32_t {
    // The same numbers are read two ways: a select compares an object's present state with them,
    // while a change takes them as the state to bring about.
    kLegacyOverprintOff = 0,
    kLegacyOverprintOn = 1,
    kLegacySetOverprint = 2,
    // Fills the place of the side, fill or stroke, that a visitor is to leave out of account; the
    // first place is the fill's, the second the stroke's.
    kLegacyUntested = 999
};
// "Black text does not overprint", "White text does not knock out", "Transparent objects using
// a spot color have been found", "Transparent objects set to overprint have been found".
constexpr int32_t kLegacyBlackTextContext = 4310501;
constexpr int32_t kLegacyWhiteTextContext = 4310500;
constexpr int32_t kLegacySpotTransparencyContext = 4308307;
constexpr int32_t kLegacyOverprintTransparencyContext = 4308308;
// Blending spaces of the change: gray, RGB, CMYK; the soft masks' left as they are.
enum : int32_t { kLegacyBlendGray = 1, kLegacyBlendRGB = 2, kLegacyBlendCMYK = 3 };
// Goes in the second place of the blending space change, so that only the first place carries a
// space converted from the profile.
constexpr int32_t kLegacyBlendUnchanged = 4;
// How dark a colour must be to count as black.
constexpr double kLegacyNearBlack = 0.97;

// Operators act on the selections listed before them, as in postfix notation: two selects followed
// by kAnd leave one selection, their intersection.
void LegacyTextOperator(GOVisitorList& list, int32_t code) {
    list.Add(new GOVSelectOperator(code));
}

// Makes a new visitor at each call, so that the same settings can go into several lists without
// two lists holding one object.
GOVisitorBase* LegacyAnyTransparency() {
    return new GOVSelectTransparency(false, false, false);
}

GOVisitorBase* LegacyRemoveTransparency() {
    return new GOVChangeRemoveTrans(false, false, false);
}

// The transparent objects (inside forms too) that use a spot colour, or that overprint.
void LegacyTransparencyWithSpots(GOVisitorList& list) {
    list.Add(LegacyAnyTransparency());
    // Goes from the forms to their contents before the spot test, so that a spot colour used
    // inside a transparent form counts too.
    list.Add(new GOVSelectContentsFromForm(0));
    list.Add(new GOVSelectSpotColor);
    LegacyTextOperator(list, GOVSelectOperator::kAnd);
}

// Read as postfix with T for transparent, F for fill overprints and S for stroke overprints, the
// list is T F S Or And, which gives T and (F or S). With the two operators swapped it would give T
// or (F and S), which takes in transparent objects that do not overprint at all.
void LegacyTransparencyWithOverprint(GOVisitorList& list) {
    list.Add(LegacyAnyTransparency());
    list.Add(new GOVSelectContentsFromForm(0));
    list.Add(new GOVSelectByOverprint(kLegacyOverprintOn, kLegacyUntested));
    list.Add(new GOVSelectByOverprint(kLegacyUntested, kLegacyOverprintOn));
    LegacyTextOperator(list, GOVSelectOperator::kOr);
    LegacyTextOperator(list, GOVSelectOperator::kAnd);
}

// The forms holding what was found join it, then the fixes.
void LegacyTransparencyFixesAfter(GOVisitorList& fixes, GOVisitorList& made) {
    // The copy is what the form select works on; the original stays beneath it, so that kOr can
    // join the objects found with the forms that contain them. Without the copy only the forms
    // would be left for the fixes.
    LegacyTextOperator(fixes, GOVSelectOperator::kDuplicateTop);
    fixes.Add(new GOVSelectFormFromContents(false));
    LegacyTextOperator(fixes, GOVSelectOperator::kOr);
    // Release hands the prepared visitors over, as the list they were gathered in is a local of
    // the caller and ends with its block.
    fixes.AddAll(made.Release());
}

} // namespace

// Setting 22000 is the switch and also the number the check is added under; 22001 holds the size.
void ConvertLegacyTextSizeCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(22000))
        return;
    GmLegacyConversion::AddSelectAll(checks);
    // The plain comparison by size has no use for a plate count, so -1 stands in its place.
    c.AddCheck(checks, new GOVCheckTextPointSize(c.Real(22001), kLegacyTextBelowSize, -1), 22000);
}

void ConvertLegacyTextSizeOnPlatesCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(22002))
        return;
    GmLegacyConversion::AddSelectAll(checks);
    // The select and the check take the same plate count from 22004 and must stay in step. With a
    // size of 8 and a count of 2, text below 8 is reported where the object uses two plates or
    // more.
    checks.Add(new GOVSelectNumOfColorPlates(kLegacyAtLeast, c.Int(22004), true, true));
    c.AddCheck(checks,
               new GOVCheckTextPointSize(c.Real(22003), kLegacyTextBelowSizeOnPlates, c.Int(22004)),
               22002);
}

// Turns the category into either fixes or checks, never both: the fix branch returns before the
// checks are built. Fill and stroke get a pass of their own in both branches, because black may be
// used on one side only and the overprint state is kept for each side.
void ConvertLegacyBlackTextOverprint(GmLegacyConversion& c, GOVisitorList& checks,
                                     GOVisitorList& fixes) {
    if (!c.On(22005))
        return;
    // The text scope: text up to the size, or all text.
    const bool bySize = c.On(22006);
    // Called once in each pass, as each pass builds its selection anew. The limit is inclusive:
    // with a size of 12, text of exactly 12 is in scope here, whereas ConvertLegacyTextSizeCheck
    // with 12 reports only what is smaller.
    const auto scope = [&c, bySize](GOVisitorList& list) {
        if (bySize)
            list.Add(new GOVSelectTextPointSize(c.Real(22007), kLegacyAtMost));
        else
            GmLegacyConversion::AddSelectText(list);
    };
    // Both the conversion and the category's own switch must agree to fixing; if either says no,
    // the category still reports through the checks below.
    if (c.FixesAllowed() && c.On(22200)) {
        GmLegacyConversion::AddSelectAll(fixes);
        scope(fixes);
        AppendAndNearBlack(fixes, kLegacyFill);
        // Narrows the pass to fills that do not overprint yet, so that text already set correctly
        // is not changed.
        fixes.Add(new GOVSelectByOverprint(kLegacyOverprintOff, kLegacyUntested));
        LegacyTextOperator(fixes, GOVSelectOperator::kAnd);
        // Sets the fill alone to overprint; the stroke's place holds kLegacyUntested, since this
        // pass has not looked at the stroke's colour.
        c.AddFix(fixes, new GOVChangeOverprint(kLegacySetOverprint, kLegacyUntested,
                                               GOVChangeOverprint::kBlackTextToOverprint));
        // Has to follow before the next scope call, while the selection is still that of the black
        // fills. Its flags are in the order fill, stroke, and the stroke pass reverses them.
        c.AddFix(fixes, new GOVChangeOptOnAllSeps(true, false));
        scope(fixes);
        AppendAndNearBlack(fixes, kLegacyStroke);
        // The stroke pass mirrors the fill pass with the two places exchanged.
        fixes.Add(new GOVSelectByOverprint(kLegacyUntested, kLegacyOverprintOff));
        LegacyTextOperator(fixes, GOVSelectOperator::kAnd);
        c.AddFix(fixes, new GOVChangeOverprint(kLegacyUntested, kLegacySetOverprint,
                                               GOVChangeOverprint::kBlackTextToOverprint));
        c.AddFix(fixes, new GOVChangeOptOnAllSeps(false, true));
        return;
    }
    // Severity and sign-off are read here by the category's number because AppendOverprintCheck
    // takes them as arguments, unlike AddCheck, which is given the number.
    const int32_t severity = LegacyCheckSeverity(c.GetProfile(), 22005);
    const bool signOff = LegacyCheckSignOff(c.GetProfile(), 22005);
    GmLegacyConversion::AddSelectAll(checks);
    scope(checks);
    AppendSelectNearBlack(checks, kLegacyStroke, kLegacyNearBlack);
    LegacyTextOperator(checks, GOVSelectOperator::kAnd);
    // Knocking out is the finding here, since black text is meant to overprint; the white text
    // category asks for the opposite.
    AppendOverprintCheck(checks, GOVCheckOverprint::kReportKnockingOut,
                         GOVCheckOverprint::kStrokeOnly, severity, signOff,
                         kLegacyBlackTextContext);
    scope(checks);
    AppendSelectNearBlack(checks, kLegacyFill, kLegacyNearBlack);
    LegacyTextOperator(checks, GOVSelectOperator::kAnd);
    AppendOverprintCheck(checks, GOVCheckOverprint::kReportKnockingOut,
                         GOVCheckOverprint::kFillOnly, severity, signOff, kLegacyBlackTextContext);
}

// Has the same either-or form as the black text category, but without a size limit: near-white
// text of any size is taken.
void ConvertLegacyWhiteTextKnockout(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes) {
    if (!c.On(22008))
        return;
    if (c.FixesAllowed() && c.On(22201)) {
        GmLegacyConversion::AddSelectAll(fixes);
        AppendSelectNearWhiteText(fixes, kLegacyFill);
        // Here kLegacyOverprintOff is a request, not a test. No select looks at the present state
        // first, so the change is offered every near-white fill.
        c.AddFix(fixes, new GOVChangeOverprint(kLegacyOverprintOff, kLegacyUntested,
                                               GOVChangeOverprint::kWhiteTextToKnockout));
        AppendSelectNearWhiteText(fixes, kLegacyStroke);
        c.AddFix(fixes, new GOVChangeOverprint(kLegacyUntested, kLegacyOverprintOff,
                                               GOVChangeOverprint::kWhiteTextToKnockout));
        return;
    }
    const int32_t severity = LegacyCheckSeverity(c.GetProfile(), 22008);
    const bool signOff = LegacyCheckSignOff(c.GetProfile(), 22008);
    GmLegacyConversion::AddSelectAll(checks);
    AppendSelectNearWhiteText(checks, kLegacyStroke);
    // White that overprints adds no ink and lets the background show through, so the text vanishes
    // in print; overprinting is therefore what gets reported.
    AppendOverprintCheck(checks, GOVCheckOverprint::kReportOverprinting,
                         GOVCheckOverprint::kStrokeOnly, severity, signOff,
                         kLegacyWhiteTextContext);
    AppendSelectNearWhiteText(checks, kLegacyFill);
    AppendOverprintCheck(checks, GOVCheckOverprint::kReportOverprinting,
                         GOVCheckOverprint::kFillOnly, severity, signOff, kLegacyWhiteTextContext);
}

// Setting 1014 switches the whole group, here and in ConvertLegacyTransparencyChecks.
void ConvertLegacyTransparencyFixes(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(1014) || !c.FixesAllowed())
        return;
    // Once all transparency is to be removed, the narrower cases below have nothing left to work
    // on, so they are passed over.
    if (c.On(17000) && c.On(17200)) {
        fixes.Add(LegacyAnyTransparency());
        c.AddFix(fixes, LegacyRemoveTransparency());
        return;
    }
    if (c.On(17001)) {
        // The fixes are gathered before any selection is written, so that a category with its fix
        // switches off leaves no selects behind in the list. With both switches on, the removal
        // comes before the overprint change.
        GOVisitorList made(true);
        if (c.On(17201))
            c.AddFix(made, LegacyRemoveTransparency());
        if (c.On(17202))
            c.AddFix(made, new GOVChangeOverprint(kLegacySetOverprint, kLegacySetOverprint,
                                                  GOVChangeOverprint::kGeneral));
        if (made.GetCount() > 0) {
            GmLegacyConversion::AddSelectAll(fixes);
            LegacyTransparencyWithSpots(fixes);
            LegacyTransparencyFixesAfter(fixes, made);
        }
    }
    if (c.On(17002)) {
        GOVisitorList made(true);
        if (c.On(17203))
            c.AddFix(made, LegacyRemoveTransparency());
        // The reverse of the spot colour case: the overprint found on transparent objects is
        // switched off for fill and stroke.
        if (c.On(17204))
            c.AddFix(made, new GOVChangeOverprint(kLegacyOverprintOff, kLegacyOverprintOff,
                                                  GOVChangeOverprint::kGeneral));
        if (made.GetCount() > 0) {
            LegacyTransparencyWithOverprint(fixes);
            LegacyTransparencyFixesAfter(fixes, made);
        }
    }
    if (c.On(17003) && c.On(17205)) {
        // CMYK is preset, so it serves both for the value 2 and for values the switch does not
        // know.
        int32_t space = kLegacyBlendCMYK;
        // The stored values are one lower than the visitor's codes: 0 gives 1 (gray), 1 gives 2
        // (RGB), 2 gives 3 (CMYK). A value such as 7 also ends as CMYK, but marks the conversion
        // as not faithful.
        switch (c.Int(17206)) {
        case 0:
            space = kLegacyBlendGray;
            break;
        case 1:
            space = kLegacyBlendRGB;
            break;
        case 2:
            break;
        default:
            c.MarkNotFaithful();
            break;
        }
        fixes.Add(new GOVSelectTransparentPages);
        c.AddFix(fixes, new GOVChangeBlendingColorSpace(space, kLegacyBlendUnchanged));
    }
}

// Looks at neither FixesAllowed nor the fix switches, so a profile can receive transparency checks
// as well as fixes.
void ConvertLegacyTransparencyChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(1014))
        return;
    if (c.On(17000)) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckTransparency, 17000);
    }
    if (c.On(17001)) {
        GmLegacyConversion::AddSelectAll(checks);
        // The context is set ahead of the check and reset after it, so that later checks do not
        // report under this heading; the pair has to stay together.
        checks.Add(new GOVSetReportContext(kLegacySpotTransparencyContext));
        LegacyTransparencyWithSpots(checks);
        // The selection itself is the finding: whatever it holds is logged with this text, which
        // is looked up while the profile is being converted.
        c.AddCheck(checks,
                   new GOVCheckLogSelection(GetLocalizedString(kLegacySpotTransparencyContext)),
                   17001);
        checks.Add(new GOVResetReportContext);
    }
    if (c.On(17002)) {
        checks.Add(new GOVSetReportContext(kLegacyOverprintTransparencyContext));
        LegacyTransparencyWithOverprint(checks);
        c.AddCheck(
            checks,
            new GOVCheckLogSelection(GetLocalizedString(kLegacyOverprintTransparencyContext)),
            17002);
        checks.Add(new GOVResetReportContext);
    }
    if (c.On(17003)) {
        // Uses the same page selection as the blending space fix, so check and fix look at the
        // same pages.
        checks.Add(new GOVSelectTransparentPages);
        c.AddCheck(checks, new GOVCheckBlendingColorSpace, 17003);
    }
}
