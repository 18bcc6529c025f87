// The colour-conversion categories of the legacy conversion: the colour-space and colour-type
// checks with their conversions to CMYK (impure black and gray included), ink coverage, and the
// checks and conversions of documents meant for viewing on screen.

#include "model/resources/GOColorSpaceResource.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorItemVisitors.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckInkCoverage.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"

#include <cstddef>

namespace {

// "Fixed impure black: %Context%", "Fixed impure gray: %Context%".
constexpr int32_t kLegacyImpureBlackContext = 4311031;
constexpr int32_t kLegacyImpureGrayContext = 4311030;
// Colour management off.
constexpr int32_t kLegacyConversionManagementOff = 2;
// The ICC-tag selection: RGB profiles, untested.
enum : int32_t { kLegacyTagRGB = 1, kLegacyTagUntested = 4 };
// Element types of the colour-type check: all page content, transparency groups' spaces.
enum : int32_t { kLegacyAllContent = 2, kLegacyGroupSpaces = 3 };
// Ink coverage: greater than the reference, for the page and the object check.
constexpr int32_t kLegacyPageCoverageGreater = 6;
// The page and object coverage visitors number the same comparison differently, 6 against 2, so
// the two constants must not be interchanged.
constexpr int32_t kLegacyObjectCoverageGreater = 2;
constexpr int32_t kLegacyCoverageOption = 1;

// One row makes one visitor. The check number both switches the row on and is the number its
// visitor is added under, so one setting may own several rows: 11001 alone gives four visitors,
// two colour types for each of two element types.
struct LegacyColorTypeCheck {
    int32_t check;
    int32_t element;
    int32_t colorType;
    // 0 no, 1 yes, -1 by setting 40103.
    int32_t includesICC;
};

constexpr LegacyColorTypeCheck kLegacyColorTypeChecks[] = {
    {11000, kLegacyAllContent, 0, -1},  {11000, kLegacyGroupSpaces, 0, -1},
    {11001, kLegacyAllContent, 7, 0},   {11001, kLegacyAllContent, 8, 0},
    {11001, kLegacyGroupSpaces, 7, 0},  {11001, kLegacyGroupSpaces, 8, 0},
    {11002, kLegacyAllContent, 9, 0},   {11003, kLegacyAllContent, 10, 0},
    {11003, kLegacyGroupSpaces, 10, 0}, {11008, kLegacyAllContent, 11, 0},
    {11009, kLegacyAllContent, 2, 0},   {11010, kLegacyAllContent, 13, 1},
    {11011, kLegacyAllContent, 14, 1},
};

void LegacyConvertRule(GpetColorRemapRules& rules, int32_t from, int32_t to) {
    AppendColorSpaceRule(rules, from, GOColorRemapRule::kTargetConvert, to);
}

void LegacyKeepRule(GpetColorRemapRules& rules, int32_t kind) {
    AppendColorSpaceRule(rules, kind, GOColorRemapRule::kTargetKeep);
}

// Spot colours to CMYK, then the given rules, each remap without the rule for all other colours.
void LegacyViewingRemaps(GmLegacyConversion& c, GOVisitorList& fixes, GpetColorRemapRules& rules) {
    GmLegacyConversion::AddSelectAll(fixes);
    GpetColorRemapRules spots;
    // The spot remap comes before the caller's rules, so a spot colour reaches the second remap
    // already as DeviceCMYK. Under setting 10000, for example, it is then converted to DeviceRGB
    // by the all-colours rule, unless an impure-colour rule takes it.
    LegacyConvertRule(spots, kGpetRemapSpot, kGpetRemapDeviceCMYK);
    AddDirectColorRemapVisitor(spots, fixes, c.LogFixes());
    AddDirectColorRemapVisitor(rules, fixes, c.LogFixes());
}

// Impure grays to DeviceGray, impure blacks to gray black.
void LegacyViewingImpureRules(GpetColorRemapRules& rules) {
    // Both callers add these range rules before their rules for whole colour spaces and finish
    // with the one for all other colours; keep that order when adding rules.
    AppendSpecialRangeRule(rules, GOColorRemapRule::kGrayRange, GOColorRemapRule::kTargetConvert,
                           kGpetRemapDeviceGray);
    SetTargetGrayBlack(AppendSpecialRangeRule(rules, GOColorRemapRule::kBlackRange,
                                              GOColorRemapRule::kTargetReplace,
                                              kGpetRemapDeviceCMYK));
}

template <size_t N>
void LegacyViewingChecks(GmLegacyConversion& c, GOVisitorList& checks, int32_t check,
                         const int32_t (&types)[N]) {
    if (!c.On(check))
        return;
    GmLegacyConversion::AddSelectAll(checks);
    for (const int32_t type : types)
        c.AddCheck(checks, new GOVCheckColorType(kLegacyAllContent, type, true, true), check);
}

} // namespace

// A conversion needs two settings on, the check and its own fix switch, such as 11000 with 11200.
// The impure blacks and grays go first, each in two remaps, so the conversions of whole colour
// spaces that follow meet colours those fixes have already changed.
void ConvertLegacyColorConversion(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    const bool log = c.LogFixes();
    if (c.On(11011) && c.On(11205)) {
        fixes.Add(new GOVSetReportContext(kLegacyImpureBlackContext));
        GpetColorRemapRules first, second;
        AppendImpureBlackRules(first, second);
        AppendColorRemapFix(first, fixes, log);
        AppendColorRemapFix(second, fixes, log);
        fixes.Add(new GOVResetReportContext);
    }
    if (c.On(11010) && c.On(11204)) {
        // Colour management is off for objects and images only between the push and the pop.
        // Without the pop, the off mode would also reach the conversions to CMYK added further
        // down.
        fixes.Add(new GOVPushCMMLevel);
        auto* management = new GOVChangeColorManagement;
        management->SetModeForRole(kLegacyConversionManagementOff,
                                   GOVChangeColorManagement::kSetObjects);
        management->SetModeForRole(kLegacyConversionManagementOff,
                                   GOVChangeColorManagement::kSetImages);
        fixes.Add(management);
        fixes.Add(new GOVSetReportContext(kLegacyImpureGrayContext));
        GpetColorRemapRules first, second;
        AppendImpureGrayRules(first, second);
        AppendColorRemapFix(first, fixes, log);
        AppendColorRemapFix(second, fixes, log);
        fixes.Add(new GOVResetReportContext);
        fixes.Add(new GOVPopCMMLevel);
    }
    // The four pairs of settings share one rule list and so end up in one remap fix. With only the
    // 11000 and 11001 pairs on, it holds three rules: DeviceRGB, CalRGB and CalGray, each to
    // DeviceCMYK.
    GpetColorRemapRules rules;
    if (c.On(11000) && c.On(11200))
        LegacyConvertRule(rules, kGpetRemapDeviceRGB, kGpetRemapDeviceCMYK);
    if (c.On(11001) && c.On(11201)) {
        LegacyConvertRule(rules, kGpetRemapCalRGB, kGpetRemapDeviceCMYK);
        LegacyConvertRule(rules, kGpetRemapCalGray, kGpetRemapDeviceCMYK);
    }
    if (c.On(11002) && c.On(11202))
        LegacyConvertRule(rules, kGpetRemapLab, kGpetRemapDeviceCMYK);
    if (c.On(11003) && c.On(11203))
        LegacyConvertRule(rules, kGpetRemapICCBased, kGpetRemapDeviceCMYK);
    AppendColorRemapFix(rules, fixes, log);
    // ICC-tagged RGB is converted along with DeviceRGB only when 40103 is on too. Fill and stroke
    // each get their own selection and conversion, because an object may need just one of them:
    // with a tagged RGB fill and a gray stroke, the first selection takes it and only the fill is
    // converted.
    if (c.On(11000) && c.On(40103) && c.On(11200)) {
        fixes.Add(new GOVSelectByICCTagSubType(kLegacyTagRGB, kLegacyTagUntested, kLegacyTagRGB));
        c.AddFix(fixes, new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK,
                                                  GOVChangeConvertColor::kFill));
        fixes.Add(
            new GOVSelectByICCTagSubType(kLegacyTagUntested, kLegacyTagRGB, kLegacyTagUntested));
        c.AddFix(fixes, new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK,
                                                  GOVChangeConvertColor::kStroke));
    }
}

void ConvertLegacyColorTypeAndInkChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    // The visitors are gathered apart first, since their number decides whether the selection of
    // all objects goes into the caller's list at all.
    GOVisitorList made(true);
    for (const LegacyColorTypeCheck& entry : kLegacyColorTypeChecks) {
        if (!c.On(entry.check))
            continue;
        auto* check = new GOVCheckColorType(entry.element, entry.colorType, true, true);
        // A 0 leaves the visitor's own default alone. With -1 the flag equals setting 40103, so
        // 11000 includes ICC colours only while that is on; with 1 it is true whatever 40103 says.
        if (entry.includesICC != 0)
            check->SetSpecialColorRangeIncludesICC(entry.includesICC > 0 || c.On(40103));
        c.AddCheck(made, check, entry.check);
    }
    if (c.On(11004)) {
        // Setting 40101 picks the method: 1 checks the page, 0 checks the objects. Any other value
        // adds no ink check and marks the conversion as not faithful, while the colour-type checks
        // already made stay.
        switch (c.Int(40101)) {
        case 1: {
            const int32_t box = c.On(11006) ? c.PageBox(11007) : 1;
            auto* check = new GOVCheckInkCoverage(c.Int(11005), kLegacyPageCoverageGreater,
                                                  c.Real(40102), box, kLegacyCoverageOption, false);
            // How a page that does not render is reported follows the check's level.
            check->SetReportMode(LegacyCheckSeverity(c.GetProfile(), 11004));
            c.AddCheck(made, check, 11004);
            break;
        }
        case 0: {
            // The region selection comes after the colour-type checks in this list, so only the
            // ink check stands behind it.
            if (c.On(11006))
                made.Add(new GOVSelectInRegion(c.PageBox(11007), true, true, false, false));
            const bool window = c.On(36000);
            c.AddCheck(made,
                       new GOVCheckCMYKInkCoverage(c.Int(11005), kLegacyObjectCoverageGreater,
                                                   window, window ? c.Real(36001) : 0),
                       11004);
            break;
        }
        default:
            c.MarkNotFaithful();
            break;
        }
    }
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(checks);
    checks.AddClones(made);
}

void ConvertLegacyColorSpaceConversion(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    if (c.On(10000) && c.On(10200)) {
        GpetColorRemapRules rules;
        LegacyViewingImpureRules(rules);
        LegacyKeepRule(rules, kGpetRemapDeviceRGB);
        LegacyKeepRule(rules, kGpetRemapDeviceGray);
        AppendAllColorsRule(rules, GOColorRemapRule::kTargetConvert, kGpetRemapDeviceRGB);
        LegacyViewingRemaps(c, fixes, rules);
    }
    // With 10000 and 10001 both on, these remaps follow the ones above. DeviceRGB, which the first
    // rules keep, has no keep rule here and so becomes CalRGB through the all-colours rule.
    if (c.On(10001) && c.On(10201)) {
        GpetColorRemapRules rules;
        LegacyViewingImpureRules(rules);
        LegacyConvertRule(rules, kGpetRemapDeviceGray, kGpetRemapCalGray);
        LegacyKeepRule(rules, kGpetRemapCalRGB);
        LegacyKeepRule(rules, kGpetRemapCalGray);
        AppendAllColorsRule(rules, GOColorRemapRule::kTargetConvert, kGpetRemapCalRGB);
        LegacyViewingRemaps(c, fixes, rules);
    }
}

void ConvertLegacyColorSpaceChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    // The types are numbered as in the table of colour-type checks: 7 and 8 also serve check
    // 11001, and 0 serves 11000. Both lists share 1, 9, 10 and 12 and differ only in their first
    // two entries.
    static const int32_t kViewing[] = {7, 8, 1, 9, 10, 12};
    static const int32_t kCalibrated[] = {6, 0, 1, 9, 10, 12};
    LegacyViewingChecks(c, checks, 10000, kViewing);
    LegacyViewingChecks(c, checks, 10001, kCalibrated);
}
