// The colour topic of the conformance conversion: output intent, DeviceN and N-channel rules,
// default colour spaces, ICC profile versions, overprint mode, ICC-tagged colours that differ
// from the output intent, bits per channel and the colour spaces PDF/X-1a forbids.

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckSolidities.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"

#include <memory>

namespace {

// DeviceN spaces whose removal the N-channel fix makes.
constexpr int32_t kColorRemovedDeviceNTypes = 4;
// The CMYK output intent of the overprint groups.
constexpr int32_t kColorCMYKIntent = 4;
// Stencil masks, as the image-type select takes them.
constexpr int32_t kColorStencilMasks = 4;
// The overprint mode the groups ask for (standard overprint).
constexpr int32_t kColorStandardOPM = 0;
// The highest bit depth per channel.
constexpr int32_t kColorBitsPerChannel = 16;
// The colour-type element of the PDF/X-1a checks and the colour types it forbids: RGB,
// calibrated gray, calibrated RGB, Lab and ICC based.
constexpr int32_t kColorElementType = 2;
constexpr int32_t kColorForbiddenTypes[] = {0, 7, 8, 9, 10};

// The select and check of the output intent: the version alone, no registration or profile
// compared.
GOVSelectPDFXOutputIntent* ColorSelectIntent(int32_t version) {
    // The raw pointer has no owner yet, so the caller must append it to a visitor list, which then
    // owns it.
    return new GOVSelectPDFXOutputIntent(version, false, false, GString(), GString(), GString(),
                                         GOColorSpec());
}

// The handle starts empty and the result of the lookup is not used, so a caller gets an empty
// handle unless the lookup fills it from the setting.
GSharedObject<GCICCProfile> ColorICCProfile(const GmLegacyConversion& c, int32_t id) {
    GSharedObject<GCICCProfile> profile;
    c.GetProfile().HasICCProfileSetting(id, profile);
    return profile;
}

// The ICC space of the profile setting when the switch is on; none otherwise.
GSharedObject<GOUniformColorSpace> ColorDefaultSpace(const GmLegacyConversion& c, int32_t on,
                                                     int32_t profile) {
    // The switch is read first. While it is off, the profile setting is not read at all and the
    // fix receives an empty space for that slot.
    return c.On(on) ? c.ICCSpace(profile) : GSharedObject<GOUniformColorSpace>();
}

// Used for PDF/A part 7 and PDF/X versions 4 and 5, where DeviceN and N-channel spaces are checked
// in detail. The other levels call ColorRemoveNChannel instead. It appends no select of its own,
// so the caller decides which objects are selected beforehand.
void ColorDeviceNChecks(const GmConformanceContext& x) {
    x.Check(new GOVCheckDeviceNColorants);
    x.Check(new GOVCheckDeviceNProcessCS);
    x.Check(new GOVCheckSolidities);
    x.Check(new GOVCheckSpotAmbiguity(true, false, false, false, true, 1));
    x.Check(new GOVCheckPrintingOrder);
    x.Check(new GOVCheckDeviceNAttr(2, 32));
}

// Counterpart of ColorDeviceNChecks for PDF/A part 6 and PDF/X versions 0 to 3. PDF/A passes
// exclude as false and PDF/X as true, so only PDF/X leaves annotations out of the fix.
void ColorRemoveNChannel(const GmConformanceContext& x, bool exclude) {
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(x.fixes);
        if (exclude)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeRemoveNChannel(kColorRemovedDeviceNTypes));
    }
    // Appended whether or not fixes are allowed, so a conversion without fixes still reports
    // N-channel spaces.
    x.Check(new GOVCheckNChannel);
}

// The settings must sit at consecutive ids: three switches from firstSwitch and three profiles
// from firstProfile, paired by position. It appends a fix alone; the matching
// GOVCheckDefaultColors is added by the callers.
void ColorDeviceColorsFix(const GmConformanceContext& x, int32_t firstSwitch, int32_t firstProfile,
                          int32_t version, bool exclude) {
    if (!x.fixesAllowed)
        return;
    const GmLegacyConversion& c = x.conversion;
    GmConformanceContext::SelectAll(x.fixes);
    if (exclude)
        AppendExcludeAnnotations(x.fixes, x.level);
    // For PDF/A the calls pair switch 40210 with profile 40300, 40211 with 40301 and 40212 with
    // 40302. For PDF/X they pair 37207 with 37247, 37208 with 37248 and 37209 with 37249. The fix
    // is appended even when all three switches are off, then with three empty spaces.
    x.Fix(new GOVChangePDFX3DeviceColors(ColorDefaultSpace(c, firstSwitch, firstProfile),
                                         ColorDefaultSpace(c, firstSwitch + 1, firstProfile + 1),
                                         ColorDefaultSpace(c, firstSwitch + 2, firstProfile + 2),
                                         version));
}

// The three overprint-mode groups of objects in four-component ICC spaces under a CMYK output
// intent: text and line-art fill, their stroke, other objects. With exclude the annotations the
// version forbids are left out before each check.
void ColorOverprintGroups(const GmConformanceContext& x, int32_t version, bool exclude) {
    // One row per report context. The three colour-space fields feed the select and the two check
    // flags feed the overprint check, so a row must ask for the same use of colour in both.
    struct Group {
        int32_t context;
        int32_t fill, stroke, other;
        bool stencilMasks;
        bool checkFill, checkStroke;
    };
    const int32_t icc = GOVSelectByColorSpace::kICCTagged;
    // The value -1 leaves a use of colour out of the select. The first row therefore selects and
    // checks fills only, the second strokes only, and the third takes the remaining objects with
    // both check flags set.
    const Group groups[] = {
        {4310990, icc, -1, -1, false, true, false},
        {4310991, -1, icc, -1, false, false, true},
        {4310992, -1, -1, icc, true, true, true},
    };
    GOVisitorList& checks = x.checks;
    // The selects work in postfix order: each Add supplies an operand and And joins the last two.
    // The third row becomes (CMYK intent and ICC colour space) and stencil mask, so moving an And
    // would change what is joined.
    for (const Group& group : groups) {
        // The context is set before the group's check and reset right after it, so that findings
        // of later checks are not reported under this group.
        GmConformanceContext::Add(checks, new GOVSetReportContext(group.context));
        GmConformanceContext::Add(checks, new GOVSelectByOutputIntentCS(kColorCMYKIntent, version));
        GmConformanceContext::Add(
            checks, new GOVSelectByColorSpace(group.fill, 4, group.stroke, 4, group.other, 4));
        GmConformanceContext::And(checks);
        if (group.stencilMasks) {
            GmConformanceContext::Add(checks, new GOVSelectImageType(kColorStencilMasks));
            GmConformanceContext::And(checks);
        }
        // The exclusion narrows the selection built so far, so it has to follow the last And and
        // precede the check.
        if (exclude)
            AppendExcludeAnnotations(checks, version);
        x.Check(new GOVCheckOverprintMode(group.checkFill, group.checkStroke, kColorStandardOPM));
        GmConformanceContext::Add(checks, new GOVResetReportContext);
    }
}

// ICC-tagged fill, then stroke colours that differ from the output intent lose their tags.
void ColorICCTagFixes(const GmConformanceContext& x, bool exclude) {
    if (!x.fixesAllowed)
        return;
    // The first pass selects and changes fills with (true, false, false), the second strokes with
    // (false, true, false). Because each fix touches only the side its own select tested, the two
    // sides are handled independently.
    for (const bool fill : {true, false}) {
        GmConformanceContext::Add(x.fixes, new GOVSelectICCDiffOutputIntent(fill, !fill, false));
        if (exclude)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeRemoveICCTagColor(fill, !fill, false));
    }
}

// PDF/X-1a: the colours it forbids converted to CMYK as the switches ask.
void ColorPDFX1aRemap(const GmConformanceContext& x) {
    // Each switch that is on adds one or two rules, and all rules end up in a single remap fix.
    // With 37234 and 37235 on and the others off, the rules have the source types 2, 5 and 4, in
    // that order.
    const GmLegacyConversion& c = x.conversion;
    GOVChangeColorRemap::Rules rules;
    // Every rule has the same convert target, colour type 3, and differs only in its source type.
    // Ownership moves into the rules vector.
    const auto add = [&rules](int32_t kind) {
        auto rule = std::make_unique<GOColorRemapRule>();
        rule->SetTargetKind(GOColorRemapRule::kTargetConvert);
        rule->SetTargetColorType(3);
        rule->SetSourceColorType(kind);
        rules.push_back(std::move(rule));
    };
    if (c.On(37234))
        add(2);
    if (c.On(37235)) {
        add(5);
        add(4);
    }
    if (c.On(37236))
        add(6);
    if (c.On(37237))
        add(7);
    // Leaving before the selects are appended keeps the fix list free of a selection that no fix
    // would follow.
    if (rules.empty())
        return;
    GmConformanceContext::SelectAll(x.fixes);
    AppendExcludeAnnotations(x.fixes, x.level);
    // This helper appends the fix itself instead of going through x.Fix, so the logging flag has
    // to be handed over explicitly.
    AppendColorRemapFix(rules, x.fixes, x.logFixes);
}

} // namespace

// Settings 402xx and 40300 onwards drive the fixes, while the part code, 6 or 7, picks the checks.
// Level 3, for example, gives part 7 and so the DeviceN checks and the overprint groups; level 0
// gives part 6 and the N-channel removal.
void ConvertPDFAColor(const GmConformanceContext& x) {
    const GmLegacyConversion& c = x.conversion;
    const int32_t part = LegacyPDFAPartCode(x.level);
    const bool setStandard = x.fixesAllowed && c.On(40204);
    const bool onlyIfMissing = x.fixesAllowed && c.On(40218);
    // Either switch is enough for the output intent fix. With only 40218 on, the three texts stay
    // empty and setStandard is passed as false, but the profile of 40205 is still handed over.
    if (setStandard || onlyIfMissing) {
        GString first, second, third;
        if (setStandard) {
            first = c.Text(40207);
            second = c.Text(40208);
            third = c.Text(40209);
        }
        GmConformanceContext::Add(x.fixes, ColorSelectIntent(part));
        AppendOutputIntentFix(x.fixes, part, setStandard, true, true, true, onlyIfMissing, first,
                              second, third, ColorICCProfile(c, 40205), x.logFixes);
    }
    // The check does not depend on the switches, so a missing or unsuitable output intent is
    // reported even when no fix was appended.
    x.Check(new GOVCheckPDFXOutputIntent(part, false, false, GString(), GString(), GString(),
                                         GOColorSpec()));
    if (part == 7)
        ColorDeviceNChecks(x);
    else
        ColorRemoveNChannel(x, false);
    ColorDeviceColorsFix(x, 40210, 40300, part, false);
    x.Check(new GOVCheckDefaultColors(part));
    x.Check(new GOVCheckICCProfileVersion(4, -1, -1));
    if (part == 7)
        ColorOverprintGroups(x, part, false);
    ColorICCTagFixes(x, false);
    // The overprint groups leave the check list with the narrow selection of their last group.
    // Selecting everything again keeps the two checks below from seeing only those objects.
    GmConformanceContext::SelectAll(x.checks);
    x.Check(new GOVCheckICCDiffOutputIntent(true, true, false));
    x.Check(new GOVCheckBitsPerChannel(kColorBitsPerChannel));
}

// The version decides the path: 0 and 2 forbid the device-independent colours and convert to CMYK,
// 1 and 3 allow ICC profiles up to version 2, and 4 and 5 get the DeviceN, overprint and ICC
// difference rules.
void ConvertPDFXColor(const GmConformanceContext& x) {
    const GmLegacyConversion& c = x.conversion;
    const int32_t version = x.level;
    GmConformanceContext::SelectAll(x.checks);
    AppendExcludeAnnotations(x.checks, version);
    const bool setStandard = x.fixesAllowed && c.On(37201);
    const bool useICC = x.fixesAllowed && c.On(37203);
    // Version 5 gets no output intent fix whatever the switches say; the check further down still
    // applies to it.
    if ((setStandard || useICC) && version != 5) {
        GString first, second, third;
        if (setStandard) {
            first = c.Text(37204);
            second = c.Text(37205);
            third = c.Text(37206);
        }
        // Unlike for PDF/A, the profile has a switch of its own. With 37201 on and 37203 off the
        // fix receives the texts and an empty profile; with the two reversed it receives a profile
        // and empty texts.
        GSharedObject<GCICCProfile> profile;
        if (useICC)
            profile = ColorICCProfile(c, 37202);
        GmConformanceContext::Add(x.fixes, ColorSelectIntent(version));
        AppendOutputIntentFix(x.fixes, version, setStandard, true, useICC, true, false, first,
                              second, third, profile, x.logFixes);
    }
    x.Check(new GOVCheckPDFXOutputIntent(version, false, false, GString(), GString(), GString(),
                                         GOColorSpec()));
    if (IsLegacyPDFX4(version))
        ColorDeviceNChecks(x);
    else
        ColorRemoveNChannel(x, true);

    const bool pdfx1a = version == 0 || version == 2;
    if (!pdfx1a) {
        ColorDeviceColorsFix(x, 37207, 37247, version, true);
        x.Check(new GOVCheckDefaultColors(version));
        if (version == 1 || version == 3) {
            // The first argument is the ICC major version for this level: 2 for versions 1 and 3,
            // and 4 in the branch below for versions 4 and 5.
            x.Check(new GOVCheckICCProfileVersion(2, -1, -1));
        } else {
            x.Check(new GOVCheckICCProfileVersion(4, -1, -1));
            ColorOverprintGroups(x, version, true);
            ColorICCTagFixes(x, true);
            // Needed because ColorOverprintGroups ends on a stencil-mask selection. The forbidden
            // annotations have to be excluded anew, since selecting everything brings them back.
            GmConformanceContext::SelectAll(x.checks);
            AppendExcludeAnnotations(x.checks, version);
            x.Check(new GOVCheckICCDiffOutputIntent(true, true, false));
        }
    } else {
        if (x.fixesAllowed)
            ColorPDFX1aRemap(x);
        // A separate switch from those of the remap rules, so this fix can be appended even when
        // ColorPDFX1aRemap added nothing, and it builds its own selection for that reason.
        if (x.fixesAllowed && c.On(37238)) {
            GmConformanceContext::SelectAll(x.fixes);
            AppendExcludeAnnotations(x.fixes, version);
            x.Fix(new GOVChangeConvertAltToCMYK(true));
        }
        // Each forbidden type gets a check of its own, five in all, and these are appended whether
        // or not fixes are allowed.
        for (const int32_t type : kColorForbiddenTypes)
            x.Check(new GOVCheckColorType(kColorElementType, type, true, true));
        x.Check(new GOVCheckSpotAltSpace);
    }
    // The bit depth check below applies to versions 0 to 3 only. A new check meant for every
    // version must be placed above this return.
    if (IsLegacyPDFX4(version))
        return;
    GmConformanceContext::SelectAll(x.checks);
    AppendExcludeAnnotations(x.checks, version);
    x.Check(new GOVCheckBitsPerChannel(kColorBitsPerChannel));
}
