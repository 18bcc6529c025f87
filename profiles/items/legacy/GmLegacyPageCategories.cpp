// The page-geometry categories of the legacy conversion: page box layout and the media box's
// position, page formats (orientation, columns and rows, same size, page size), empty pages and
// the number of pages; and the content-position categories: the page scaling factor, objects
// close to the page edge, objects outside a page box and the safe type zone.

#include "core/geometry/GRectBase.h"
#include "model/GOPage.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/document/GOVAddPages.h"
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangeCloseToPageEdge.h"
#include "visitors/document/GOVChangeFitPageToRowsCols.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVChangePageOrientation.h"
#include "visitors/document/GOVCheckCloseToPageEdge.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVCheckPageFormat.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVCheckSafeTypeZone.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"
#include "visitors/output/GOVCheckMediaBoxOrigin.h"
#include "visitors/output/GOVRemoveScalingFactor.h"

#include <memory>

namespace {

// Page-box-layout purposes and crop-box rules.
enum : int32_t { kLegacyScreenViewing = 777, kLegacyPressLayout = 778 };
enum : int32_t { kLegacyCropIsTrim = 7777, kLegacyCropIsMediaOrNone = 7778 };
// Orientations: the one found most often, portrait, landscape; all pages the same.
enum : int32_t { kLegacyMostOften = 569, kLegacyPortrait = 567, kLegacyLandscape = 568 };
constexpr int32_t kLegacySameOrientation = 971;
// The orientation check and fix always use the trim box, while the other page-format rules take
// their box from setting 7000.
constexpr int32_t kLegacyPageTrimBox = GOPage::kTrimBox;
// Page-size precisions of the check and the fix.
constexpr double kLegacyPageSizeCheckPrecision = 5.0;
// Finer than the precision of the check, so that a page resized by the fix stays well within what
// the check accepts.
constexpr double kLegacyPageSizeFixPrecision = 0.25;
// Modes of the page-box change: every page as the largest or the smallest page.
enum : int32_t { kLegacyLargestPage = 1, kLegacySmallestPage = 2 };
// The fallback of a page-count rule the conversion cannot express: "equal" on both sides.
constexpr int32_t kLegacyCountFallback = 3;

// The box order of the layout fix (1 media, 2 crop, 3 trim, 4 bleed, 5 art), as page boxes;
// another value gives the media box.
GOPage::PageBoxType LegacyOrderBox(int32_t value) {
    // The values 0 and 6 give the media box just as 1 does, and the conversion is not marked as
    // not faithful for them.
    switch (value) {
    case 2:
        return GOPage::kCropBox;
    case 3:
        return GOPage::kTrimBox;
    case 4:
        return GOPage::kBleedBox;
    case 5:
        return GOPage::kArtBox;
    default:
        return GOPage::kMediaBox;
    }
}

// How the content follows a changed page box; another value leaves it, not faithful.
int32_t LegacyTransformType(GmLegacyConversion& c, int32_t id) {
    // The setting is the index into this table, so 0 gives type 4 and 4 gives type 1. The range
    // test must come before the access, since the setting can hold any integer.
    static const int32_t kTypes[] = {4, 5, 2, 3, 1, 6};
    const int32_t value = c.Int(id);
    if (value >= 0 && value <= 5)
        return kTypes[value];
    c.MarkNotFaithful();
    return 0;
}

// Builds the change to a fixed page size, with the target box placed at the origin. The caller
// takes over the returned object. Reading the transform setting can mark the conversion as not
// faithful, so call this only when the fix is really wanted.
GOVisitorBase* LegacyPageSizeChange(GmLegacyConversion& c, int32_t box, double width, double height,
                                    int32_t transformSetting) {
    return new GOVChangePageBox(box, GRectBase<double>(0, 0, width, height),
                                LegacyTransformType(c, transformSetting), false,
                                kLegacyPageSizeFixPrecision, false, true, false, true);
}

// The page-count rule as the check (passes when) and the select (selects when) take it.
struct LegacyCountRule {
    // The two codes are kept apart because they serve opposite ends: the check passes on a page
    // count that is right, while the select has to pick the documents whose count is not.
    int32_t check;
    int32_t select;
    int32_t number;
};

// Reads the page-count settings for both ConvertLegacyPageCountCheck and ConvertLegacyAddPagesFix,
// so the two follow the same rule. 8004 picks the form of the rule: a relation to a number, one of
// two fixed conditions, or a number taken from 8008.
LegacyCountRule LegacyPageCountRule(GmLegacyConversion& c) {
    switch (c.Int(8004)) {
    case 0: {
        // Both tables are indexed by the relation in 8005 and have to be changed together.
        // Relation 3 with 8006 at 16 gives check code 3, select code 4 and the number 16; relation
        // 2 swaps the two codes. A relation outside 0 to 5 gets the fallback but keeps its number.
        static const int32_t kChecks[] = {5, 6, 4, 3, 2, 1};
        static const int32_t kSelects[] = {1, 2, 3, 4, 5, 6};
        const int32_t relation = c.Int(8005);
        if (relation >= 0 && relation <= 5)
            return {kChecks[relation], kSelects[relation], c.Int(8006)};
        c.MarkNotFaithful();
        return {kLegacyCountFallback, kLegacyCountFallback, c.Int(8006)};
    }
    case 1:
        // The codes 7 and 8 change places between check and select: 8007 at 0 gives check 8 and
        // select 7, and 8007 at 1 the reverse. This form needs no number, so it is 0.
        if (c.Int(8007) == 0)
            return {8, 7, 0};
        if (c.Int(8007) == 1)
            return {7, 8, 0};
        c.MarkNotFaithful();
        return {kLegacyCountFallback, kLegacyCountFallback, 0};
    case 2:
        return {9, 9, c.Int(8008)};
    default:
        c.MarkNotFaithful();
        return {kLegacyCountFallback, kLegacyCountFallback, 0};
    }
}

// The empty-page test: objects outside the page box of 8002 ignored, or none.
struct LegacyEmptyPages {
    bool ignoreOutside;
    int32_t box;
};

// Used by both the fix and the check, so that the pages removed are the pages reported. With 8001
// off, setting 8002 is not read and the box is simply 1.
LegacyEmptyPages LegacyEmptyPageTest(GmLegacyConversion& c) {
    if (c.On(8001))
        return {true, c.PageBox(8002)};
    return {false, 1};
}

// The twelve values of the page-edge check and fix.
struct LegacyEdgeValues {
    double closeLeft, closeRight, closeTop, closeBottom;
    bool closeMirror;
    int32_t extendChoice;
    double extendLeft, extendRight, extendTop, extendBottom;
    bool extendMirror;
    bool dubious;
};

LegacyEdgeValues LegacyEdge(const GmLegacyConversion& c) {
    // The values are assigned by position, so their order must match the members of
    // LegacyEdgeValues; two swapped distances would still compile. 38026 gives 5 for the value 1
    // and 4 for anything else. 38033 is missing from the sequence because it is the switch of the
    // fix.
    return {c.Real(38021), c.Real(38022), c.Real(38023),
            c.Real(38024), c.On(38025),   c.Int(38026) == 1 ? 5 : 4,
            c.Real(38027), c.Real(38028), c.Real(38029),
            c.Real(38030), c.On(38031),   c.On(38034)};
}

} // namespace

// Adds the fix itself but returns the check, since both are built from the same settings, while
// the check has to come later in the check list. The result is null when 6000 is off, and
// otherwise belongs to the caller.
GOVisitorBase* ConvertLegacyPageBoxLayout(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(6000))
        return nullptr;
    GmLegacyConversion::AddSelectAll(fixes);
    int32_t purpose = kLegacyScreenViewing;
    double mediaOffset = 0;
    double bleedOffset = 0;
    int32_t cropRule = kLegacyCropIsMediaOrNone;
    // With 6001 at 0 the starting values stay: screen viewing, no offsets, and 6002 to 6004 are
    // not read. Any other value is treated as press layout, but only 1 is a known one. A 2
    // therefore gives a press layout and marks the conversion as not faithful.
    if (c.Int(6001) != 0) {
        if (c.Int(6001) != 1)
            c.MarkNotFaithful();
        purpose = kLegacyPressLayout;
        mediaOffset = c.Real(6003);
        bleedOffset = c.Real(6002);
        switch (c.Int(6004)) {
        case 0:
            cropRule = kLegacyCropIsTrim;
            break;
        case 1:
            cropRule = kLegacyCropIsMediaOrNone;
            break;
        // An unknown crop rule is treated like 0, and the conversion is marked.
        default:
            c.MarkNotFaithful();
            cropRule = kLegacyCropIsTrim;
            break;
        }
    }
    if (c.FixesAllowed() && c.On(6200)) {
        // The settings 6201 to 6205 give the five places of the order one after the other. With
        // 6201 at 3 and 6202 at 2, the order starts with the trim box and then the crop box.
        GTable<GOPage::PageBoxType> order;
        for (int32_t id = 6201; id <= 6205; ++id)
            order.Append(LegacyOrderBox(c.Int(id)));
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangePageBoxLayout(purpose, mediaOffset, bleedOffset, cropRule,
                                                   &order, 0, false, 0, 0, 0, 0));
    }
    return new GOVCheckPageBoxLayout(purpose, mediaOffset, bleedOffset, cropRule, 0);
}

void ConvertLegacyEmptyPagesFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(8000) || !c.On(8200))
        return;
    const LegacyEmptyPages test = LegacyEmptyPageTest(c);
    GmLegacyConversion::AddSelectAll(fixes);
    c.AddFix(fixes, new GOVRemoveEmptyPages(test.ignoreOutside, test.box, false));
}

void ConvertLegacyAddPagesFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(8003) || !c.On(8201))
        return;
    // The select code of the rule is used here, so pages are added only to documents whose page
    // count breaks the rule. The And joins it to the select for all objects added before it.
    const LegacyCountRule rule = LegacyPageCountRule(c);
    GmLegacyConversion::AddSelectAll(fixes);
    fixes.Add(new GOVSelectPages(rule.select, rule.number));
    GmLegacyConversion::AddAnd(fixes);
    int32_t stop = GOVAddPages::kAtLeast;
    int32_t number = 0;
    // 8202 picks the target. At 1, with 8204 at 4, pages are added up to a multiple of 4; at 0, up
    // to at least the number in 8203. An unknown value keeps the starting values, at least 0, and
    // marks the conversion.
    switch (c.Int(8202)) {
    case 0:
        number = c.Int(8203);
        break;
    case 1:
        stop = GOVAddPages::kMultipleOf;
        number = c.Int(8204);
        break;
    default:
        c.MarkNotFaithful();
        break;
    }
    c.AddFix(fixes, new GOVAddPages(stop, number));
}

void ConvertLegacyOrientationFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(7002) || !c.On(7306))
        return;
    // Portrait is the result for whatever the tests below do not catch: 7307 at 1 with 7308 on,
    // and any value other than 0 and 1. Landscape needs 7307 at 1 with 7308 off.
    int32_t wanted = kLegacyPortrait;
    if (c.Int(7307) == 0)
        wanted = kLegacyMostOften;
    else if (c.Int(7307) == 1 && !c.On(7308))
        wanted = kLegacyLandscape;
    GmLegacyConversion::AddSelectAll(fixes);
    auto* change = new GOVChangePageOrientation(wanted, kLegacyPageTrimBox);
    // A document whose pages already agree is left as it is, even if their orientation is not the
    // wanted one. This matches the check, which asks only for the same orientation.
    change->SetOnlyIfPagesDiffer(true);
    c.AddFix(fixes, change);
    // Placed behind the orientation change and under the same select, so that it works on pages
    // whose orientation is already settled.
    c.AddFix(fixes, new GOVChangeApplyPageRotation);
}

void ConvertLegacyFitPageWidth(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(7006) || !c.On(7311))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(fixes);
    // The flags come first in this constructor and turn on the width part only, so the height
    // limits are 0. The check in ConvertLegacyPageWidthCheck takes the same two limits, but its
    // flags come after the numbers.
    c.AddFix(fixes,
             new GOVChangeFitPageToRowsCols(true, false, c.Real(7007), c.Real(7008), 0, 0, box));
}

void ConvertLegacyFitPageHeight(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(7009) || !c.On(7312))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(fixes);
    // The counterpart for the height, with the flags swapped and the limits in the last two number
    // places.
    c.AddFix(fixes,
             new GOVChangeFitPageToRowsCols(false, true, 0, 0, c.Real(7010), c.Real(7011), box));
}

void ConvertLegacySameSizeFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(7001) || !c.On(7300))
        return;
    const int32_t box = c.PageBox(7000);
    // The fix is completed before anything is added to the list, so the early returns for unknown
    // settings leave the list unchanged. The pointer owns the fix until it is handed to AddFix.
    std::unique_ptr<GOVChangePageBox> fix;
    // 7301 at 1 sets the fixed size from 7303 and 7304. At 0 the size comes from the document
    // itself, with 7302 choosing the largest page (0) or the smallest (1).
    if (c.Int(7301) == 1) {
        // The cast back is valid because LegacyPageSizeChange creates a GOVChangePageBox. The
        // concrete type is needed for the setter that follows.
        fix.reset(static_cast<GOVChangePageBox*>(
            LegacyPageSizeChange(c, box, c.Real(7303), c.Real(7304), 7305)));
        // Limits the fix to documents with pages of different sizes. ConvertLegacyPageSizeFix uses
        // the same helper without this call, because there the size itself is what counts.
        fix->SetOnlyIfPagesDiffer(true);
    } else if (c.Int(7301) == 0) {
        int32_t mode = 0;
        if (c.Int(7302) == 0)
            mode = kLegacyLargestPage;
        else if (c.Int(7302) == 1)
            mode = kLegacySmallestPage;
        if (mode == 0) {
            c.MarkNotFaithful();
            return;
        }
        fix = std::make_unique<GOVChangePageBox>(mode, box, LegacyTransformType(c, 7305),
                                                 kLegacyPageSizeFixPrecision, false, false, true);
    } else {
        c.MarkNotFaithful();
        return;
    }
    GmLegacyConversion::AddSelectAll(fixes);
    c.AddFix(fixes, fix.release());
}

void ConvertLegacyPageSizeFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed() || !c.On(7003) || !c.On(7309))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(fixes);
    c.AddFix(fixes, LegacyPageSizeChange(c, box, c.Real(7004), c.Real(7005), 7310));
}

void ConvertLegacyEmptyPagesCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(8000))
        return;
    const LegacyEmptyPages test = LegacyEmptyPageTest(c);
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckEmptyPages(test.ignoreOutside, test.box, false), 8000);
}

void ConvertLegacyPageCountCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(8003))
        return;
    const LegacyCountRule rule = LegacyPageCountRule(c);
    GmLegacyConversion::AddSelectAll(checks);
    // Takes the check code of the rule, whereas the fix takes the select code. Exchanging them
    // would report documents with the right page count.
    c.AddCheck(checks, new GOVCheckNumPages(rule.check, rule.number), 8003);
}

void ConvertLegacyPageWidthCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(7006))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(checks);
    // The width limits fill the first pair and the height pair is 0, with the flags choosing the
    // pair that counts. ConvertLegacyPageHeightCheck fills the second pair instead.
    c.AddCheck(checks, new GOVCheckPageFormat(c.Real(7007), c.Real(7008), 0, 0, true, false, box),
               7006);
}

void ConvertLegacyPageHeightCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(7009))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckPageFormat(0, 0, c.Real(7010), c.Real(7011), false, true, box),
               7009);
}

void ConvertLegacySameSizeCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(7001))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckPagesSameSize(box), 7001);
}

void ConvertLegacyPageSizeCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(7003))
        return;
    const int32_t box = c.PageBox(7000);
    GmLegacyConversion::AddSelectAll(checks);
    // The expected size is given as a box at the origin: 7004 at 595 and 7005 at 842 make the box
    // 0, 0, 595, 842.
    c.AddCheck(checks,
               new GOVCheckPageBox(box, GRectBase<double>(0, 0, c.Real(7004), c.Real(7005)), true,
                                   kLegacyPageSizeCheckPrecision, true),
               7003);
}

// Adds the fixes of all three groups first and then their checks, in the same group order: pages,
// formats, boxes. The switches 1003, 1004 and 1005 turn whole groups off, whatever their single
// settings say.
void ConvertLegacyPageGeometry(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    const bool boxes = c.On(1003);
    const bool formats = c.On(1004);
    const bool pages = c.On(1005);
    if (pages) {
        // Empty pages are removed before pages are added, so that the page count is brought up to
        // its target with the pages that remain.
        ConvertLegacyEmptyPagesFix(c, fixes);
        ConvertLegacyAddPagesFix(c, fixes);
    }
    if (formats) {
        ConvertLegacyOrientationFix(c, fixes);
        // A page-size fix replaces the fits and the same-size fix.
        if (!(c.FixesAllowed() && c.On(7003) && c.On(7309))) {
            ConvertLegacyFitPageWidth(c, fixes);
            ConvertLegacyFitPageHeight(c, fixes);
            ConvertLegacySameSizeFix(c, fixes);
        }
        ConvertLegacyPageSizeFix(c, fixes);
    }
    // Holds the layout check, which is made along with the layout fix but added only after the
    // page and format checks. It stays null when the group or 6000 is off, and no select is added
    // for it then.
    std::unique_ptr<GOVisitorBase> layout;
    if (boxes) {
        layout.reset(ConvertLegacyPageBoxLayout(c, fixes));
        if (c.FixesAllowed() && c.On(38050) && c.On(38052))
            c.AddFix(fixes, new GOVChangeMoveBoxToOrigin);
    }
    if (pages) {
        ConvertLegacyEmptyPagesCheck(c, checks);
        ConvertLegacyPageCountCheck(c, checks);
    }
    if (formats) {
        // Asks only that all pages have the same orientation; the one chosen in 7307 matters to
        // the fix alone.
        if (c.On(7002)) {
            GmLegacyConversion::AddSelectAll(checks);
            c.AddCheck(checks,
                       new GOVCheckPageOrientation(kLegacySameOrientation, kLegacyPageTrimBox),
                       7002);
        }
        ConvertLegacyPageWidthCheck(c, checks);
        ConvertLegacyPageHeightCheck(c, checks);
        ConvertLegacySameSizeCheck(c, checks);
        ConvertLegacyPageSizeCheck(c, checks);
    }
    if (boxes) {
        if (layout) {
            GmLegacyConversion::AddSelectAll(checks);
            c.AddCheck(checks, layout.release(), 6000);
        }
        if (c.On(38050))
            c.AddCheck(checks, new GOVCheckMediaBoxOrigin, 38050);
    }
}

void ConvertLegacyEdgeAndScalingFixes(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    if (c.On(34003) && c.On(34201)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVRemoveScalingFactor(c.Int(34202) == 0));
    }
    if (c.On(38020) && c.On(38033)) {
        // The fix and the check both read their values through LegacyEdge and pass them on in the
        // same order, so an object is moved by the limits it is reported for.
        const LegacyEdgeValues e = LegacyEdge(c);
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeCloseToPageEdge(e.closeLeft, e.closeRight, e.closeTop,
                                                     e.closeBottom, e.closeMirror, e.extendChoice,
                                                     e.extendLeft, e.extendRight, e.extendTop,
                                                     e.extendBottom, e.extendMirror, e.dubious));
    }
}

void ConvertLegacyEdgeAndScalingChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    if (c.On(34003)) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckScalingFactor, 34003);
    }
    if (c.On(38020)) {
        const LegacyEdgeValues e = LegacyEdge(c);
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks,
                   new GOVCheckCloseToPageEdge(e.closeLeft, e.closeRight, e.closeTop, e.closeBottom,
                                               e.closeMirror, e.extendChoice, e.extendLeft,
                                               e.extendRight, e.extendTop, e.extendBottom,
                                               e.extendMirror, e.dubious),
                   38020);
    }
}

void ConvertLegacyObjectsOutsideBox(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes) {
    if (!c.On(8009))
        return;
    const int32_t box = c.PageBox(8010);
    if (c.FixesAllowed() && c.On(8205)) {
        // Objects lying completely outside the box.
        fixes.Add(new GOVSelectInRegion(box, false, false, false, false));
        c.AddFix(fixes, new GOVDefaultRemove);
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckObjectOutsideBox(box), 8009);
}

void ConvertLegacySafeTypeZone(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(8011))
        return;
    const int32_t box = c.PageBox(8012);
    const bool margins = c.On(8013);
    GmLegacyConversion::AddSelectAll(checks);
    // With 8013 off, the four margins are passed as 0 and the settings 8014 to 8017 are not read.
    // The box from 8012 then applies without any inset.
    c.AddCheck(checks,
               new GOVCheckSafeTypeZone(box, margins ? c.Real(8014) : 0, margins ? c.Real(8015) : 0,
                                        margins ? c.Real(8016) : 0, margins ? c.Real(8017) : 0,
                                        c.On(8018), c.On(8019)),
               8011);
}
