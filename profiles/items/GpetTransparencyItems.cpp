/*
 * Builds the visitor lists that find and repair transparency. Each item appends selects first and
 * then the check or change that works on what they leave selected, so the order of the Add calls
 * is the logic. The selects behave like a stack: a select leaves a selection on top, and kAnd or
 * kOr merges the top two into one. The spot colour and overprint items share one base class, which
 * builds the sequence and asks the subclass only for the narrowing step. These two and the
 * blending item look at the profile's first transparency item before they append a fix.
 */
#include "profiles/items/GpetTransparencyItems.h"

#include "core/localization/GStringTable.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangeBlendingColorSpace.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"

namespace {

enum : int32_t {
    kTextRemoveTransparency = 201931,
    kTextBlending = 201915,
    kTextSetBlending = 201937,
};

constexpr int32_t kTransparencyCategory = 105;
// "Transparent objects using a spot color have been found", "... set to overprint ...".
constexpr int32_t kSpotColorContext = 4308307;
constexpr int32_t kOverprintContext = 4308308;
// Overprint requests: off, on, part unchanged.
enum : int32_t { kOverprintOff = 0, kOverprintOn = 2, kOverprintUnchanged = 999 };
// Overprint states a select tests: on, part not tested.
enum : int32_t { kStateOn = 1, kStateUntested = 999 };
// Blending spaces of the change: DeviceGray, DeviceRGB, DeviceCMYK, unchanged.
enum : int32_t { kBlendGray = 1, kBlendRGB = 2, kBlendCMYK = 3, kBlendUnchanged = 4 };

// Every kind of transparency.
GOVSelectTransparency* MakeAnyTransparencySelect() {
    // Passes the same three flags as MakeAnyTransparencyRemoval. Change both together, or the
    // removal will cover other kinds than the select in front of it.
    return new GOVSelectTransparency(false, false, false);
}

GOVChangeRemoveTrans* MakeAnyTransparencyRemoval() {
    return new GOVChangeRemoveTrans(false, false, false);
}

// Whether the profile's first transparency item removes all transparency.
bool TransparencyRemoved(const GmProfile& profile) {
    // Only the front item counts: if a second transparency item has its fix on but the first has
    // it off, the answer is false. A profile without such an item also gives false, so the
    // specialised fixes stay active.
    GpetItemList items;
    ReadItemsOfType(items, kTransparencyCategory, GpetTransparency::kTypeID, profile);
    return !items.empty() && ReadBoolSetting(*items.front(), GpetTransparency::kFixKey);
}

// Wraps the array because a function can't return a plain array by value.
struct TwoSwitches {
    GpetSettingSpec mSpecs[2];
};

// Both switches default to 0, off. Callers pass mSpecs of the temporary directly into a call, so
// the specs exist only until that full statement ends and the callee must not keep a pointer to
// them.
TwoSwitches SwitchesOf(int32_t first, int32_t second) {
    return {{{first, GpetSettingSpec::kBool, 0}, {second, GpetSettingSpec::kBool, 0}}};
}

// One table serves defaults, writing and reading, so a new setting is added here once. By default
// the fix is off and the space is 0, DeviceGray.
const GpetSettingSpec kBlendingSettings[] = {
    {GpetTransparencyBlendingCS::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetTransparencyBlendingCS::kSpaceKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetTransparency::GpetTransparency()
    : GpetSingleFixItem(kTypeID, 204706, 203830, kFixKey, 201910, kTextRemoveTransparency) {}

// No select goes in front, unlike in the specialised items below; the check is appended alone.
void GpetTransparency::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckTransparency, out);
}

// The select has to precede the removal, which works on the current selection. With the switch off
// neither is added, so no stray selection is left for later visitors.
void GpetTransparency::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(MakeAnyTransparencySelect());
    AddFixVisitor(MakeAnyTransparencyRemoval(), report, out);
}

// Two fixes.

GpetTransparencyTwoFixes::GpetTransparencyTwoFixes(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t removeKey,
                                                   int32_t overprintKey, int32_t checkTextID,
                                                   int32_t overprintTextID, int32_t contextID,
                                                   int32_t overprintRequest, bool leadingSelectAll)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mContextID(contextID),
      mOverprintRequest(overprintRequest), mLeadingSelectAll(leadingSelectAll),
      mRemoveKey(removeKey), mOverprintKey(overprintKey), mCheckTextID(checkTextID),
      mOverprintTextID(overprintTextID) {}

// Shared by check and fix, so that both work on the same objects. AppendMatchSelect must push its
// own selection and merge it with the one already there, leaving exactly one for the caller.
void GpetTransparencyTwoFixes::AppendFoundSelection(GOVisitorList& out) const {
    out.Add(MakeAnyTransparencySelect());
    out.Add(new GOVSelectContentsFromForm(0));
    AppendMatchSelect(out);
}

// The context is set before the check and reset after it, so that findings of items further down
// the list are not reported under this one. The same ID names the context and supplies the logged
// text.
void GpetTransparencyTwoFixes::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    out.Add(new GOVSetReportContext(mContextID));
    AppendFoundSelection(out);
    AddCheckVisitor(new GOVCheckLogSelection(GetLocalizedString(mContextID)), out);
    out.Add(new GOVResetReportContext);
}

// Gives way to the general item when that one removes all transparency; the check above has no
// such condition and is still appended.
void GpetTransparencyTwoFixes::CreateFixVisitors(const GmProfile& profile, bool report,
                                                 GOVisitorList& out) const {
    if (TransparencyRemoved(profile))
        return;
    // The fixes are gathered apart from the output, because the selection may only be appended
    // once it is known that at least one switch is on. With both on, the removal comes before the
    // overprint change.
    GOVisitorList fixes(true);
    if (ReadBoolSetting(*this, mRemoveKey))
        AddFixVisitor(MakeAnyTransparencyRemoval(), report, fixes);
    if (ReadBoolSetting(*this, mOverprintKey))
        AddFixVisitor(new GOVChangeOverprint(mOverprintRequest, mOverprintRequest, 0), report,
                      fixes);
    if (fixes.GetCount() == 0)
        return;
    if (mLeadingSelectAll)
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AppendFoundSelection(out);
    // The forms that hold what was found go with it.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    // Works on the duplicate and turns it into the enclosing forms, so the objects found survive
    // underneath and kOr can join the two. Without the duplicate there would be no second
    // selection to join.
    out.Add(new GOVSelectFormFromContents(false));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    // For the spot colour item with both switches on, the output is: select all, any transparency,
    // form contents, spot colour, and, duplicate, forms, or, removal, overprint on.
    out.AddAll(fixes.Release());
}

// The keys come from the constructor, so one body serves both subclasses: 17001 and 17002 for spot
// colour, 17003 and 17004 for overprint.
void GpetTransparencyTwoFixes::SetDefaults() {
    SetDefaultSettings(*this, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

void GpetTransparencyTwoFixes::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

void GpetTransparencyTwoFixes::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

// Goes by the two switches alone, as no profile is passed in: a fix is listed even while the
// general transparency item makes CreateFixVisitors skip it. The order of the pieces is that of
// the fixes.
void GpetTransparencyTwoFixes::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
    if (ReadBoolSetting(*this, mRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveTransparency));
    if (ReadBoolSetting(*this, mOverprintKey))
        summary.mFixPieces.Add(GLocalizedMessage(mOverprintTextID));
}

GpetTransparencyWithSpotColor::GpetTransparencyWithSpotColor()
    : GpetTransparencyTwoFixes(kTypeID, 204678, 203831, kRemoveKey, kOverprintKey, 201911, 201960,
                               kSpotColorContext, kOverprintOn, true) {}

// Pushes the spot colour selection on top of the transparent objects and keeps what is in both.
void GpetTransparencyWithSpotColor::AppendMatchSelect(GOVisitorList& out) const {
    out.Add(new GOVSelectSpotColor);
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

// Asks for overprint off in fill and stroke alike, since the match below accepts an object when
// either of them overprints.
GpetTransparencyWithOverprint::GpetTransparencyWithOverprint()
    : GpetTransparencyTwoFixes(kTypeID, 204679, 203832, kRemoveKey, kOverprintKey, 201914, 201936,
                               kOverprintContext, kOverprintOff, false) {}

// Each select tests one part and ignores the other, so an object with overprint on in just one
// part is still caught. The operators must stay in this order: kOr merges the two overprint
// selections, then kAnd intersects the result with the transparent objects beneath. A single
// select with both states on would demand both parts at once.
void GpetTransparencyWithOverprint::AppendMatchSelect(GOVisitorList& out) const {
    out.Add(new GOVSelectByOverprint(kStateOn, kStateUntested));
    out.Add(new GOVSelectByOverprint(kStateUntested, kStateOn));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

// Blending colour space.

GpetTransparencyBlendingCS::GpetTransparencyBlendingCS()
    : GpetProfileItem(kTypeID, 204688, 203833, true, true) {}

void GpetTransparencyBlendingCS::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    out.Add(new GOVSelectTransparentPages);
    AddCheckVisitor(new GOVCheckBlendingColorSpace, out);
}

void GpetTransparencyBlendingCS::CreateFixVisitors(const GmProfile& profile, bool report,
                                                   GOVisitorList& out) const {
    if (TransparencyRemoved(profile) || !ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t space = ReadLongSetting(*this, kSpaceKey);
    // The stored setting counts from 0 and the visitor from 1: 1 becomes kBlendRGB (2), while 2
    // and any unexpected value such as 7 become kBlendCMYK (3).
    const int32_t target = space == 0 ? kBlendGray : space == 1 ? kBlendRGB : kBlendCMYK;
    out.Add(new GOVSelectTransparentPages);
    AddFixVisitor(new GOVChangeBlendingColorSpace(target, kBlendUnchanged), report, out);
}

void GpetTransparencyBlendingCS::SetDefaults() {
    SetDefaultSettings(*this, kBlendingSettings);
}

void GpetTransparencyBlendingCS::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kBlendingSettings);
}

void GpetTransparencyBlendingCS::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kBlendingSettings);
}

void GpetTransparencyBlendingCS::AppendSummary(GpetItemSummary& summary) const {
    static const int32_t kSpaces[] = {201938, 201939, 201940};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextBlending));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextSetBlending));
    const int32_t space = ReadLongSetting(*this, kSpaceKey);
    // Guards the array index. A value outside 0 to 2 adds no name of a space, although the fix
    // treats it as DeviceCMYK.
    if (space >= 0 && space < 3)
        summary.mFixPieces.Add(GLocalizedMessage(kSpaces[space]));
}

// Legacy numbers and setting keys are separate numberings that overlap: 17000 is the legacy check
// here, but also the value of kFixKey, which is filled from legacy 17200. Don't swap one for the
// other.
int32_t GpetTransparency::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 17200}};
    static const int32_t removed[] = {17000};
    return ImportTableLegacy(*this, legacy, 1014, 17000, settings, removed);
}

// Legacy 17201 fills kRemoveKey and 17202 fills kOverprintKey. The 17001 passed on and listed as
// removed is the legacy check, not kRemoveKey, which has the same value.
int32_t GpetTransparencyWithSpotColor::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRemoveKey, GpetSettingSpec::kBool, 17201},
        {kOverprintKey, GpetSettingSpec::kBool, 17202},
    };
    static const int32_t removed[] = {17001};
    return ImportTableLegacy(*this, legacy, 1014, 17001, settings, removed);
}

int32_t GpetTransparencyWithOverprint::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRemoveKey, GpetSettingSpec::kBool, 17203},
        {kOverprintKey, GpetSettingSpec::kBool, 17204},
    };
    static const int32_t removed[] = {17002};
    return ImportTableLegacy(*this, legacy, 1014, 17002, settings, removed);
}

// The table has no translation for the space, so legacy 17206 is expected to use the same numbers
// as kSpaceKey: 0, 1 and 2.
int32_t GpetTransparencyBlendingCS::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 17205},
        {kSpaceKey, GpetSettingSpec::kLong, 17206},
    };
    static const int32_t removed[] = {17003};
    return ImportTableLegacy(*this, legacy, 1014, 17003, settings, removed);
}
