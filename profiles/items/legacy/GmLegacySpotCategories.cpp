// The spot-colour categories of the legacy conversion: the spot colour "All", spot colours used
// (and converted to CMYK), name suffixes, ambiguity, alternate spaces, the number of separations,
// and the named spot colours that must not be used with their remapping.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorItemVisitors.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/colour/GOVCheckSpotSuffix.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"

namespace {

// Remapping targets: DeviceGray, the alternate's process colour, CMYK values, another spot.
enum : int32_t { kLegacySpotToGray = 0, kLegacySpotToAlternate = 1, kLegacySpotToCMYK = 2 };
constexpr int32_t kLegacySpotToSpot = 3;
// The spot-name check: every object whose colour uses the name.
constexpr int32_t kLegacySpotNameSelectAll = 1;
// Spot colours in all page content.
enum : int32_t { kLegacySpotContent = 2, kLegacySpotColorType = 12 };
// "Spot color %[]SpotColorName% is used for an element within the media box" and its crop, trim,
// bleed and art box twins, by page box code 1 to 5.
constexpr int32_t kLegacySpotInBoxContexts[] = {4309740, 4309741, 4309744, 4309742, 4309743};

// Objects inside or partly inside the page box of the setting.
void LegacySpotRegion(GmLegacyConversion& c, GOVisitorList& list, int32_t boxSetting) {
    list.Add(new GOVSelectInRegion(c.PageBox(boxSetting), true, true, false, false));
}

// The box restriction of 12002 when 12001 asks for it, else select all.
void LegacySpotScope(GmLegacyConversion& c, GOVisitorList& list) {
    if (c.On(12001))
        LegacySpotRegion(c, list, 12002);
    else
        GmLegacyConversion::AddSelectAll(list);
}

GOVisitorBase* LegacySpotByName(const GString& name) {
    return new GOVCheckSpotByName(name, kLegacySpotNameSelectAll, false);
}

// The relation of 12008 as the separations check compares.
int32_t LegacySeparationsCompare(GmLegacyConversion& c) {
    // At least, more than, not, exactly, at most, fewer than.
    static const int32_t kCompare[] = {5, 4, 3, 2, 1, 0};
    const int32_t relation = c.Int(12008);
    if (relation >= 0 && relation <= 5)
        return kCompare[relation];
    c.MarkNotFaithful();
    return 2;
}

// The special spot names: comma-separated lists in 12013, then 12018, 12019 and on, up to the
// first empty text and never past the profile's largest setting.
void LegacySpecialSpotNames(GmLegacyConversion& c, GTable<GBuffer>& names) {
    const GString comma(",");
    const int32_t largest = c.LargestSettingID();
    int32_t id = 12013;
    while (true) {
        GString text = c.Text(id);
        text.TrimLeft();
        text.TrimRight();
        if (text.IsEmpty())
            break;
        GTable<GString> pieces;
        text.Split(comma, pieces, false);
        for (int32_t i = 0; i < pieces.GetCount(); ++i) {
            GString piece = pieces[i];
            piece.TrimLeft();
            piece.TrimRight();
            if (!piece.IsEmpty())
                names.Append(GBuffer(GString::ToStdString(piece, GUtf8EncodingGet()).c_str()));
        }
        id = id == 12013 ? 12018 : id + 1;
        if (id > largest)
            break;
    }
}

} // namespace

void ConvertLegacySpotColorFixes(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    if (c.On(12003) && c.On(12201)) {
        LegacySpotRegion(c, fixes, 12004);
        c.AddFix(fixes, new GOVChangeRemapSpot(GString("All"), kLegacySpotToGray, 0, 0, 0, 1,
                                               GString(), 0));
    }
    if (c.On(12000) && c.On(12200)) {
        LegacySpotScope(c, fixes);
        GpetColorRemapRules rules;
        GOColorRemapRule& rule = AppendColorSpaceRule(
            rules, kGpetRemapSpot, GOColorRemapRule::kTargetConvert, kGpetRemapDeviceCMYK);
        rule.SetIncludeSeparationNone(false);
        rule.SetIncludeSeparationAll(false);
        rule.SetIncludeProcessSeparations(false);
        AddDirectColorRemapVisitor(rules, fixes, c.LogFixes());
    }
    if (c.On(12005) && c.On(12202)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeSpotSuffix(c.Int(40100)));
    }
    if (c.On(12017) && c.On(12203)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeConvertAltToCMYK(true));
    }
}

void ConvertLegacySpotColorChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    if (c.On(12003)) {
        const int32_t box = c.PageBox(12004);
        LegacySpotRegion(c, checks, 12004);
        checks.Add(
            new GOVSetReportContext(kLegacySpotInBoxContexts[box >= 1 && box <= 5 ? box - 1 : 0]));
        c.AddCheck(checks, LegacySpotByName(GString("All")), 12003);
        checks.Add(new GOVResetReportContext);
    }
    if (c.On(12000)) {
        LegacySpotScope(c, checks);
        c.AddCheck(checks,
                   new GOVCheckColorType(kLegacySpotContent, kLegacySpotColorType, true, true),
                   12000);
    }
    GmLegacyConversion::AddSelectAll(checks);
    if (c.On(12005))
        c.AddCheck(checks, new GOVCheckSpotSuffix(c.Int(40100)), 12005);
    if (c.On(12016))
        // Alternate values and names must be identical, suffixes count, DeviceN not checked.
        c.AddCheck(checks, new GOVCheckSpotAmbiguity(true, true, false, true, false, 0), 12016);
    if (c.On(12017))
        c.AddCheck(checks, new GOVCheckSpotAltSpace, 12017);
    if (c.On(12007)) {
        if (c.On(12014))
            LegacySpotRegion(c, checks, 12015);
        GTable<GBuffer> names;
        LegacySpecialSpotNames(c, names);
        const bool process = c.On(12010);
        c.AddCheck(checks,
                   new GOVCheckNumSeparations(LegacySeparationsCompare(c), c.Int(12009), process,
                                              process, process, process, c.On(38015), c.On(12011),
                                              c.On(12012), names, false),
                   12007);
    }
}

void ConvertLegacySpotRemapping(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    GOVisitorList made(true);
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t fix = 15200 + 8 * k;
        if (!c.On(15000 + 2 * k) || !c.On(fix))
            continue;
        int32_t type = kLegacySpotToAlternate;
        if (c.Int(fix + 1) == 1)
            type = c.On(fix + 6) ? kLegacySpotToSpot : kLegacySpotToCMYK;
        c.AddFix(made, new GOVChangeRemapSpot(c.Text(15001 + 2 * k), type, c.Real(fix + 2),
                                              c.Real(fix + 3), c.Real(fix + 4), c.Real(fix + 5),
                                              c.Text(fix + 7), 0));
    }
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(fixes);
    fixes.AddAll(made.Release());
}

void ConvertLegacySpotNameChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    GOVisitorList made(true);
    for (int32_t k = 0; k < 4; ++k)
        if (c.On(15000 + 2 * k))
            c.AddCheck(made, LegacySpotByName(c.Text(15001 + 2 * k)), 15000 + 2 * k);
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(checks);
    checks.AddClones(made);
}
