/*
 * Turns the settings of a binding item and four colour-space items into check and fix visitors
 * that are collected in a GOVisitorList. The binding item checks for one reading direction and can
 * set the opposite one. The calibrated and ICC-based items run the same pair of colour-type checks
 * with their own type code, and their fix converts that colour to DeviceCMYK. The ICC-based and
 * default-colour-space items look each other up in the profile, so that one of them adds the
 * default-space check and not both. The legacy import fills the same settings from the keys of an
 * older profile.
 */
#include "profiles/items/GpetBindingAndColorSpaceItems.h"

#include "model/GODocument.h"
#include "model/content/GOUniformColorSpace.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVCheckBinding.h"

#include <algorithm>

namespace {

enum : int32_t {
    kTextBindingIs = 200252,
    kTextLeft = 200253,
    kTextRight = 200254,
    kTextSetRight = 200284,
    kTextSetLeft = 200283,
    kTextConvertToCMYK = 201440,
};

// Defaults, writing and reading all run over this table, so a setting added to the item needs a
// row here to take part in the three. The zeros make a new item look for left-edge binding with
// its fix off.
const GpetSettingSpec kBindingSettings[] = {
    {GpetBinding::kBindingKey, GpetSettingSpec::kLong, 0},
    {GpetBinding::kFixKey, GpetSettingSpec::kBool, 0},
};

// The colour-type checks of the object colours and of the transparency groups' blending spaces.
constexpr int32_t kColorSpaceItemsObjectElement = 2;
constexpr int32_t kColorSpaceItemsGroupElement = 3;
// The colour types of the checks.
constexpr int32_t kColorSpaceItemsCalRGB = 8;
// These codes go to GOVCheckColorType. The fixes name the same colour types by the kGpetRemap
// constants, a separate numbering, so the two sets must not be swapped.
constexpr int32_t kColorSpaceItemsCalGray = 7;
constexpr int32_t kColorSpaceItemsICCBased = 10;
// The colour-space choice of the default-space selection.
constexpr int32_t kColorSpaceItemsDefaultSpaceChoice = 6;
// Both items search under this one category when they look for each other.
constexpr int32_t kColorSpaceItemsDefaultSpacesCategory = 103;

// The object check, then the group check, each with the item's level and sign-off.
void AddColorSpaceItemsChecks(const GpetProfileItem& item, int32_t colorType, GOVisitorList& out) {
    item.AddCheckVisitor(
        new GOVCheckColorType(kColorSpaceItemsObjectElement, colorType, true, true), out);
    item.AddCheckVisitor(new GOVCheckColorType(kColorSpaceItemsGroupElement, colorType, true, true),
                         out);
}

// The default-colour-space check at a level, with or without sign-off.
void AddColorSpaceItemsDefaultSpaceCheck(int32_t level, bool signOff, GOVisitorList& out) {
    // The selection has to enter the list ahead of the check it serves.
    out.Add(new GOVSelectByColorSpace(kColorSpaceItemsDefaultSpaceChoice,
                                      kColorSpaceItemsDefaultSpaceChoice,
                                      kColorSpaceItemsDefaultSpaceChoice));
    auto* check = new GOVCheckDefaultColors();
    // Level and sign-off are set on the visitor directly instead of through AddCheckVisitor,
    // because the level may be merged from two items and then belongs to neither of them alone.
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

// The fix of the colour-space items: their colours converted to DeviceCMYK.
void AddColorSpaceItemsConversion(const GpetProfileItem& item, int32_t fixKey, int32_t sourceType,
                                  bool report, GOVisitorList& out) {
    if (!ReadBoolSetting(item, fixKey))
        return;
    // The rule set holds a single rule, so colours of other source types are not named in it. For
    // the gray item the rule reads kGpetRemapCalGray, convert, kGpetRemapDeviceCMYK.
    GpetColorRemapRules rules;
    AppendColorSpaceRule(rules, sourceType, GOColorRemapRule::kTargetConvert, kGpetRemapDeviceCMYK);
    AddColorRemapVisitor(rules, out, report);
}

} // namespace

// Binding.

GpetBinding::GpetBinding() : GpetProfileItem(kTypeID, 204614, 203416, true, true) {}

// Where the fix runs it takes the place of the check.
void GpetBinding::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // Both conditions are needed: with the switch on in a profile that does not allow fixes, the
    // check is still added and the binding is still reported.
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    const bool right = ReadLongSetting(*this, kBindingKey) == 1;
    AddCheckVisitor(new GOVCheckBinding(right ? GODocument::kRightToLeft : GODocument::kLeftToRight),
        out);
}

// The fix sets the other binding: any value but right-edge counts as left-edge.
void GpetBinding::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The test is the same as in the check, with the directions exchanged. With the setting at 1
    // the check looks for kRightToLeft and the fix sets kLeftToRight; with 0 it is the other way
    // round.
    const bool right = ReadLongSetting(*this, kBindingKey) == 1;
    GpetProfileItem::AddFixVisitor(
        new GOVChangeBinding(right ? GODocument::kLeftToRight : GODocument::kRightToLeft), report,
        out);
}

void GpetBinding::SetDefaults() {
    SetDefaultSettings(*this, kBindingSettings);
}

// The fix switch takes no part: two items that look for the same edge are equivalent even if one
// of them repairs it and the other just reports it.
bool GpetBinding::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    return ReadLongSetting(*this, kBindingKey) == ReadLongSetting(other, kBindingKey);
}

void GpetBinding::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kBindingSettings);
}

void GpetBinding::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kBindingSettings);
}

// The check text names the binding looked for and the fix text the opposite one: 0 gives kTextLeft
// and kTextSetRight. A value other than 0 or 1 adds no direction to either.
void GpetBinding::AppendSummary(GpetItemSummary& summary) const {
    const int32_t binding = ReadLongSetting(*this, kBindingKey);
    summary.mCheckPieces.Add(GLocalizedMessage(kTextBindingIs));
    if (binding == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextLeft));
    else if (binding == 1)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextRight));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    if (binding == 0)
        summary.mFixPieces.Add(GLocalizedMessage(kTextSetRight));
    else if (binding == 1)
        summary.mFixPieces.Add(GLocalizedMessage(kTextSetLeft));
}

// The colour-space items.

GpetColorCalGray::GpetColorCalGray()
    : GpetSingleFixItem(kTypeID, 204655, 203586, kFixKey, 201473, kTextConvertToCMYK) {}

void GpetColorCalGray::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddColorSpaceItemsChecks(*this, kColorSpaceItemsCalGray, out);
}

void GpetColorCalGray::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // The source type must match the type checked above, or the fix would convert colours other
    // than those reported.
    AddColorSpaceItemsConversion(*this, kFixKey, kGpetRemapCalGray, report, out);
}

GpetColorCalRGB::GpetColorCalRGB()
    : GpetSingleFixItem(kTypeID, 204654, 203587, kFixKey, 201472, kTextConvertToCMYK) {}

void GpetColorCalRGB::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddColorSpaceItemsChecks(*this, kColorSpaceItemsCalRGB, out);
}

void GpetColorCalRGB::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    AddColorSpaceItemsConversion(*this, kFixKey, kGpetRemapCalRGB, report, out);
}

GpetColorICCDefaultColorSpaces::GpetColorICCDefaultColorSpaces()
    : GpetSingleFixItem(kTypeID, 204666, 203804, kFixKey, 201718, 201733) {}

// With an ICC-based item in the profile the stricter level of the two holds, sign-off only where
// both allow it; alone, its own level without sign-off.
void GpetColorICCDefaultColorSpaces::CreateCheckVisitors(const GmProfile& profile,
                                                         GOVisitorList& out) const {
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    // These start values stand when the profile has no ICC-based item: kLogOff leaves the item's
    // own level as the maximum, and false clears the sign-off below.
    int32_t iccLevel = kLogOff;
    bool iccSignOff = false;
    GpetItemList iccItems;
    ReadItemsOfType(iccItems, kColorSpaceItemsDefaultSpacesCategory, GpetColorICCBased::kTypeID,
                    profile);
    if (!iccItems.empty())
        iccItems.front()->GetLogSeverity(iccLevel, iccSignOff);
    // Taking the maximum as the stricter level relies on kLogOff being the lowest value and on
    // levels rising with strictness. Own level off and ICC-based level on gives the ICC-based
    // level. Of several ICC-based items the first one counts.
    level = std::max(level, iccLevel);
    signOff = signOff && iccSignOff;
    // The test comes after the merge on purpose: an item that is itself off must still add the
    // check for an active ICC-based item, which leaves the check out whenever this item is in the
    // profile.
    if (level == kLogOff)
        return;
    AddColorSpaceItemsDefaultSpaceCheck(level, signOff, out);
}

void GpetColorICCDefaultColorSpaces::CreateFixVisitors(const GmProfile&, bool report,
                                                       GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The three spaces are passed default-constructed, so the item supplies no replacement space
    // of its own.
    AddFixVisitor(new GOVChangeDefaultColors(GOVChangeDefaultColors::Space(),
                                             GOVChangeDefaultColors::Space(),
                                             GOVChangeDefaultColors::Space()),
                  report, out);
}

GpetColorICCBased::GpetColorICCBased()
    : GpetSingleFixItem(kTypeID, 204664, 203573, kFixKey, 201413, kTextConvertToCMYK) {}

// Without a default-colour-space item of its own the profile's default-space check is this
// item's, unless its level is off.
void GpetColorICCBased::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // The list order is select-all, object check, group check and then, where due, the
    // default-space selection with its check. Adding that narrower selection last keeps it behind
    // the two colour checks.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddColorSpaceItemsChecks(*this, kColorSpaceItemsICCBased, out);
    int32_t level = kLogOff;
    bool signOff = false;
    // The level is read here for the default-space check alone; the two colour checks got theirs
    // through AddCheckVisitor.
    GetLogSeverity(level, signOff);
    GpetItemList defaultItems;
    ReadItemsOfType(defaultItems, kColorSpaceItemsDefaultSpacesCategory,
                    GpetColorICCDefaultColorSpaces::kTypeID, profile);
    // The mere presence of a default-colour-space item hands the check over, whatever its level,
    // since that item merges this one's level into its own. Dropping the empty test would add the
    // check twice.
    if (defaultItems.empty() && level != kLogOff)
        AddColorSpaceItemsDefaultSpaceCheck(level, signOff, out);
}

void GpetColorICCBased::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    AddColorSpaceItemsConversion(*this, kFixKey, kGpetRemapICCBased, report, out);
}

// Legacy key 3013 fills kBindingKey and 3202 fills kFixKey. The removed list names both and the
// check key 3012, so a further legacy setting belongs in both arrays.
int32_t GpetBinding::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kBindingKey, GpetSettingSpec::kLong, 3013},
        {kFixKey, GpetSettingSpec::kBool, 3202},
    };
    static const int32_t removed[] = {3012, 3013, 3202};
    return ImportTableLegacy(*this, legacy, 1000, 3012, settings, removed);
}

int32_t GpetColorCalGray::ImportLegacy(GmProfile& legacy) {
    // The calibrated gray and RGB items share the legacy check 11001 and its fix switch 11201:
    // both read them and neither removes them, nor the check's severity keys.
    if (!IsLegacyCheckPresent(legacy, 1008, 11001))
        return 0;
    // The false keeps the severity keys in the legacy profile. One legacy check 11001 thus yields
    // both calibrated items with the same severity, and 11201 lands in 11009 here and in 11004 in
    // the RGB item.
    SetSetting(kSeverityKey, MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 11001, false)));
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 11201}};
    ImportLegacySettings(*this, legacy, settings, 1);
    return 1;
}

int32_t GpetColorCalRGB::ImportLegacy(GmProfile& legacy) {
    // The calibrated gray and RGB items share the legacy check 11001 and its fix switch 11201:
    // both read them and neither removes them, nor the check's severity keys.
    if (!IsLegacyCheckPresent(legacy, 1008, 11001))
        return 0;
    SetSetting(kSeverityKey, MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 11001, false)));
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 11201}};
    // The last argument is the number of rows in the table and must change with it.
    ImportLegacySettings(*this, legacy, settings, 1);
    return 1;
}

// Unlike the calibrated items, this one has its legacy keys to itself among the items here, so the
// check key 35001 and the switch 35003 can both go into the removed list.
int32_t GpetColorICCDefaultColorSpaces::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 35003},
    };
    static const int32_t removed[] = {35001, 35003};
    return ImportTableLegacy(*this, legacy, 1010, 35001, settings, removed);
}

// The category is the calibrated items' 1008, but check 11003 and switch 11203 are separate keys,
// so removing them does not disturb the import of those items.
int32_t GpetColorICCBased::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11203},
    };
    static const int32_t removed[] = {11003, 11203};
    return ImportTableLegacy(*this, legacy, 1008, 11003, settings, removed);
}
