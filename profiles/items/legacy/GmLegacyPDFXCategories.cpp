// The output-intent and PDF/X categories of the legacy conversion that a PDF/X workflow needs
// without the full conformance conversion: output intent and default colour spaces, embedded
// PostScript, trap networks, the version key, pre-separated pages, unknown objects and
// annotations in the printable area.

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOPSXObject.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {

// Every annotation type but trap networks.
constexpr int32_t kLegacyAnnotationsButTrapNets = 0x4FFF7FFF;
// The trim box as the region select and the move take it.
constexpr int32_t kLegacyTrimBox = 4;

// A null space gives an empty colour spec. This happens regularly, because
// ConvertLegacyOutputIntent leaves its space null unless a profile has to be compared or set.
GOColorSpec LegacyColorSpec(const GSharedObject<GOUniformColorSpace>& space) {
    return space.IsNull() ? GOColorSpec() : GOColorSpec(space.Get());
}

} // namespace

// Two independent parts: the output intent under 31001 and the default colour spaces under 31011.
// In the first, registration and profile can each be checked, fixed or both, and a fix may be on
// while its check is off.
void ConvertLegacyOutputIntent(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (c.On(31001)) {
        const int32_t version = c.Int(39003);
        const bool registration = c.On(31008);
        const bool profile = c.On(31006);
        const bool setRegistration = c.FixesAllowed() && c.On(31202);
        const bool setProfile = c.FixesAllowed() && c.On(31200);
        // Registry name, condition, information: the check's texts, or those of the fix when
        // the registration is not checked.
        GString registry, condition, info;
        // With the registration checked and 31009 at 0, the texts come from 35004 to 35006. With
        // only the fix on, they come from 35007 to 35009. With the registration checked and 31009
        // at another value, all three stay empty, and the fix below is told so by its flag.
        if ((registration && c.Int(31009) == 0) || (setRegistration && !registration)) {
            const int32_t first = registration ? 35004 : 35007;
            registry = c.Text(first);
            condition = c.Text(first + 1);
            info = c.Text(first + 2);
        }
        GSharedObject<GCICCProfile> iccProfile;
        GSharedObject<GOUniformColorSpace> space;
        // The same rule for the profile, with 31007 in place of 31009. Setting 31201 is taken in
        // two forms: the ICC profile itself for the fix, and a colour space made from it for the
        // select and the check.
        if ((profile && c.Int(31007) == 0) || (setProfile && !profile)) {
            c.GetProfile().HasICCProfileSetting(31201, iccProfile);
            space = c.ICCSpace(31201);
        }
        // Makes a new select for each list from the same values, so the fix is aimed by the
        // criteria the check uses. It captures by reference and therefore must be called only
        // while these locals exist.
        const auto select = [&]() {
            return new GOVSelectPDFXOutputIntent(version, registration, profile, condition,
                                                 registry, info, LegacyColorSpec(space));
        };
        if (setRegistration || setProfile) {
            fixes.Add(select());
            // The two combined conditions are true exactly when the fix is on and the texts or the
            // profile were read above; a change to either reading condition has to be repeated
            // here. The helper fills the list without AddFix, so it is given the LogFixes setting
            // directly.
            AppendOutputIntentFix(fixes, version, setRegistration,
                                  setRegistration && (!registration || c.Int(31009) == 0),
                                  setProfile, setProfile && (!profile || c.Int(31007) == 0), false,
                                  registry, condition, info, iccProfile, c.LogFixes());
        }
        checks.Add(select());
        c.AddCheck(checks,
                   new GOVCheckPDFXOutputIntent(version, registration, profile, condition, registry,
                                                info, LegacyColorSpec(space)),
                   31001);
    }
    if (c.On(31011)) {
        if (c.FixesAllowed() && c.On(31203)) {
            GmLegacyConversion::AddSelectAll(fixes);
            auto* fix =
                new GOVChangeDefaultColors(c.ICCSpace(31204), c.ICCSpace(31205), c.ICCSpace(31206));
            // Turned off so that the change is not limited to default colour spaces that are
            // absent.
            fix->SetOnlyIfAbsent(false);
            c.AddFix(fixes, fix);
        }
        checks.Add(new GOVSelectDefaultColors(0));
        c.AddCheck(checks, new GOVCheckDefaultColors(0), 31011);
    }
}

void ConvertLegacyPDFXChecks(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (c.On(31000)) {
        if (c.FixesAllowed() && c.On(30200)) {
            // The removal deletes what is selected, so the selection is limited to the two
            // PostScript kinds. The check below starts from all objects instead.
            fixes.Add(new GOVSelectType(GOObjectKindSet(GOInlinePS::kKind) |
                                        GOObjectKindSet(GOPSXObject::kKind)));
            c.AddFix(fixes, new GOVDefaultRemove);
        }
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckPS, 31000);
    }
    // The remaining checks and the version-key fix are gathered here first, so that the closing
    // blocks can see whether there is anything to add.
    GOVisitorList madeChecks(true);
    GOVisitorList madeFixes(true);
    if (c.On(31002))
        c.AddCheck(madeChecks, new GOVCheckPDFXTrapnet(c.Int(39001)), 31002);
    // The fix and the check get the same version from 39002, so the key that is written is also
    // the one that is expected.
    if (c.On(31003)) {
        if (c.FixesAllowed() && c.On(30205))
            c.AddFix(madeFixes, new GOVChangePDFXVersionKey(c.Int(39002)));
        c.AddCheck(madeChecks, new GOVCheckPDFXVersionKey(c.Int(39002)), 31003);
    }
    if (c.On(31013)) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(madeChecks, new GOVCheckSeparatedPage, 31013);
    }
    if (c.On(31014)) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(madeChecks, new GOVCheckUnknown, 31014);
    }
    if (c.On(31018)) {
        madeChecks.Add(new GOVSelectAnnotation(kLegacyAnnotationsButTrapNets));
        c.AddCheck(madeChecks, new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kPrintableArea), 31018);
    }
    if (madeChecks.GetCount() > 0) {
        GmLegacyConversion::AddSelectAll(checks);
        checks.AddClones(madeChecks);
    }
    // Only the version-key fix can be in this list. The PostScript removal went straight into the
    // fixes, because it needs its own narrower select.
    if (madeFixes.GetCount() > 0) {
        GmLegacyConversion::AddSelectAll(fixes);
        fixes.AddClones(madeFixes);
    }
}

void ConvertLegacyAnnotationsInTrimBox(GmLegacyConversion& c, GOVisitorList& fixes) {
    // The fix depends on the check switch 31018 and on its own switch 31211. Trap networks are
    // left out of the selection, so they are neither moved nor removed.
    if (!c.FixesAllowed() || !c.On(31018) || !c.On(31211))
        return;
    fixes.Add(new GOVSelectAnnotation(kLegacyAnnotationsButTrapNets));
    // Inside or partly inside the printing area: the bleed box, else the art box, else the trim
    // box.
    auto* region = new GOVSelectInRegion(kLegacyTrimBox, true, true, true, false);
    // The move below gets the same call. Both must use the same area, or annotations would be
    // selected against one box and moved out of another.
    region->SetUsePrintingArea();
    fixes.Add(region);
    // Joins the annotation select and the region select, so that other objects in the printing
    // area are left alone.
    GmLegacyConversion::AddAnd(fixes);
    // 31212 decides only what happens to the selected annotations: they are moved out of the area
    // when it is on and deleted when it is off.
    if (c.On(31212)) {
        auto* move = new GOVMoveObjectsInOutBox(kLegacyTrimBox, false, true);
        move->SetUsePrintingArea();
        c.AddFix(fixes, move);
    } else {
        c.AddFix(fixes, new GOVDefaultRemove);
    }
}
