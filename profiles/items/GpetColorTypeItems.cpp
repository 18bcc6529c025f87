/*
 * Builds the check and fix visitors of four colour-type profile items and imports their settings
 * from legacy profiles. Each check is one GOVCheckColorType; the items differ in the colour type
 * they pass and, for the impure ones, in taking in ICC-based colours. The three fixes read their
 * own switch first, then collect remap rules and hand them to AddColorRemapVisitor, so an item
 * changes no colour itself but appends to the caller's list. The order of appending matters,
 * because the two impure fixes bracket their remap visitors with visitors that set and restore
 * state.
 */
#include "profiles/items/GpetColorTypeItems.h"

#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"

namespace {

// The colour-type checks look at the colours of every object.
constexpr int32_t kColorTypeItemsElement = 2;
// Passed as the colour type of GOVCheckColorType, one value for each item below.
enum : int32_t {
    kColorTypeItemsIndexed = 2,
    kColorTypeItemsLab = 9,
    kColorTypeItemsImpureGray = 13,
    kColorTypeItemsImpureBlack = 14,
};
// "Fixed impure gray: %Context%" and "Fixed impure black: %Context%".
constexpr int32_t kColorTypeItemsGrayContext = 4311030;
constexpr int32_t kColorTypeItemsBlackContext = 4311031;
// Colour management off for the other objects, then for the images.
constexpr int32_t kColorTypeItemsManagementOff = 2;
constexpr int32_t kColorTypeItemsOtherObjects = 1;
constexpr int32_t kColorTypeItemsImages = 0;

// The checks of all four items come from here with the same element and the same two flags, so a
// change to those reaches every one of them.
GOVCheckColorType* MakeColorTypeItemsCheck(int32_t colorType) {
    return new GOVCheckColorType(kColorTypeItemsElement, colorType, true, true);
}

// A check of impure colours that judges ICC-based RGB and CMYK colours like device ones.
GOVCheckColorType* MakeColorTypeItemsImpureCheck(int32_t colorType) {
    GOVCheckColorType* check = MakeColorTypeItemsCheck(colorType);
    // Set for the two impure checks only; the indexed and Lab checks keep the visitor's own
    // setting.
    check->SetSpecialColorRangeIncludesICC(true);
    return check;
}

} // namespace

GpetColorImpureBlack::GpetColorImpureBlack()
    : GpetSingleFixItem(kTypeID, 204652, 203578, kFixKey, 201461, 201447) {}

void GpetColorImpureBlack::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorTypeItemsImpureCheck(kColorTypeItemsImpureBlack), out);
}

// RGB colours keep their impure blacks; the other impure blacks become CMYK black, what is left
// of them in CMYK becomes gray black.
void GpetColorImpureBlack::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // With the switch off nothing at all is added, so a report context is never set without its
    // reset.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSetReportContext(kColorTypeItemsBlackContext));
    // Two lists give two visitors, added in this order. The second deals with what the first has
    // left in CMYK, so the lists must not be merged or swapped.
    GpetColorRemapRules first;
    GpetColorRemapRules second;
    AppendImpureBlackRules(first, second);
    AddColorRemapVisitor(first, out, report);
    AddColorRemapVisitor(second, out, report);
    // Ends the context set above, which would otherwise still hold for visitors that come later in
    // the list.
    out.Add(new GOVResetReportContext());
}

GpetColorImpureGray::GpetColorImpureGray()
    : GpetSingleFixItem(kTypeID, 204651, 203577, kFixKey, 201460, 201446) {}

void GpetColorImpureGray::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorTypeItemsImpureCheck(kColorTypeItemsImpureGray), out);
}

// With colour management off, impure grays go through a temporary gray spot colour to CMYK;
// what stays impure in CMYK becomes DeviceGray.
void GpetColorImpureGray::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Goes in before the management change, with the pop at the end as its counterpart. The pairs
    // nest: push, change, set context, two remaps, reset context, pop.
    out.Add(new GOVPushCMMLevel());
    auto* management = new GOVChangeColorManagement();
    // The mode is set for one role at a time, so images need a call of their own besides the other
    // objects.
    management->SetModeForRole(kColorTypeItemsManagementOff, kColorTypeItemsOtherObjects);
    management->SetModeForRole(kColorTypeItemsManagementOff, kColorTypeItemsImages);
    out.Add(management);
    out.Add(new GOVSetReportContext(kColorTypeItemsGrayContext));
    GpetColorRemapRules first;
    GpetColorRemapRules second;
    AppendImpureGrayRules(first, second);
    AddColorRemapVisitor(first, out, report);
    AddColorRemapVisitor(second, out, report);
    out.Add(new GOVResetReportContext());
    // Has to stay last: the switched-off management is meant for the two remaps above and not for
    // visitors added after this item.
    out.Add(new GOVPopCMMLevel());
}

GpetColorIndexed::GpetColorIndexed() : GpetSeverityOnlyItem(kTypeID, 204656, 203576, 201421) {}

void GpetColorIndexed::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorTypeItemsCheck(kColorTypeItemsIndexed), out);
}

GpetColorLab::GpetColorLab()
    : GpetSingleFixItem(kTypeID, 204653, 203572, kFixKey, 201412, 201440) {}

void GpetColorLab::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorTypeItemsCheck(kColorTypeItemsLab), out);
}

void GpetColorLab::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // One rule is enough for Lab, straight to DeviceCMYK. Unlike the impure fixes, this one sets
    // no report context and leaves colour management as it is.
    GpetColorRemapRules rules;
    AppendColorSpaceRule(rules, kGpetRemapLab, GOColorRemapRule::kTargetConvert,
                         kGpetRemapDeviceCMYK);
    AddColorRemapVisitor(rules, out, report);
}

int32_t GpetColorImpureBlack::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11205},
    };
    // Legacy numbers are a separate set from the current keys: 11011 is a legacy key here, while
    // GpetColorRGB uses the same number for its expanded pane.
    static const int32_t removed[] = {11011, 11205};
    return ImportTableLegacy(*this, legacy, 1008, 11011, settings, removed);
}

int32_t GpetColorImpureGray::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11204},
    };
    static const int32_t removed[] = {11010, 11204};
    return ImportTableLegacy(*this, legacy, 1008, 11010, settings, removed);
}

// The item has no settings of its own to carry over, so both tables are null with a count of 0.
int32_t GpetColorIndexed::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1008, 11009, nullptr, 0, nullptr, 0});
}

int32_t GpetColorLab::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11202},
    };
    static const int32_t removed[] = {11002, 11202};
    return ImportTableLegacy(*this, legacy, 1008, 11002, settings, removed);
}
