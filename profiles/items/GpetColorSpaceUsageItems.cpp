/*
 * Implements five profile items that report colour spaces in use and, except for pattern shading,
 * can replace them. The checks are GOVCheckColorType visitors, one for each colour type or element
 * type. The two viewing items, for calibrated colours and for gray or RGB, share the shape of
 * their fix: spot colours first go to CMYK, then an ordered rule list brings the rest to the
 * wanted spaces. The RGB item handles three settings of its own through one table. Each item can
 * also take over settings from a legacy profile.
 */
#include "profiles/items/GpetColorSpaceUsageItems.h"

#include "model/resources/GOColorSpaceResource.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/framework/GOVSelectOperator.h"

namespace {

// SetDefaults, WriteSettings and ReadSettings all walk this table, so a setting without a row here
// would be neither reset nor stored.
const GpetSettingSpec kRGBSettings[] = {
    {GpetColorRGB::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetColorRGB::kICCBasedKey, GpetSettingSpec::kBool, 0},
    {GpetColorRGB::kFixKey, GpetSettingSpec::kBool, 0},
};

enum : int32_t {
    kTextRGBUsed = 201471,
    kTextICCBasedRGBUsed = 11022025,
    kGpetColorSpaceUsageItemsTextConvertToCMYK = 201440,
};

// Element types of the checks: every object's colours, the transparency groups' spaces.
constexpr int32_t kColorSpaceUsageObjects = 2;
constexpr int32_t kColorSpaceUsageGroups = 3;
// Colour types of the checks.
enum : int32_t {
    kUsageRGB = 0,
    kUsageCMYK = 1,
    kUsageGray = 6,
    kUsageCalGray = 7,
    kUsageCalRGB = 8,
    kUsageLab = 9,
    kUsageICCBased = 10,
    kUsagePatternShading = 11,
    kUsageSpot = 12,
    kUsageNChannel = 15,
};
// NChannel spaces become DeviceN of these kinds.
constexpr int32_t kColorSpaceUsageDeviceNTypes = 6;

GOVCheckColorType* MakeColorSpaceUsageCheck(int32_t colorType) {
    return new GOVCheckColorType(kColorSpaceUsageObjects, colorType, true, true);
}

void AddColorSpaceUsageChecks(const GpetProfileItem& item, const int32_t (&types)[6],
                              GOVisitorList& out) {
    // The parameter takes arrays of exactly six. In a caller's list declared with [6], a dropped
    // entry would be filled with 0, which is kUsageRGB, so entries and size must change together.
    for (const int32_t type : types)
        item.AddCheckVisitor(MakeColorSpaceUsageCheck(type), out);
}

// Spot colours to CMYK, a remap of its own before the one that brings the colours to the
// wanted spaces.
void AddColorSpaceUsageSpotRemap(bool report, GOVisitorList& out) {
    // By the time the main remap runs, a spot colour is DeviceCMYK, which the closing all-colours
    // rule of that remap takes on to RGB.
    GpetColorRemapRules spots;
    AppendColorSpaceRule(spots, kGpetRemapSpot, GOColorRemapRule::kTargetConvert,
                         kGpetRemapDeviceCMYK);
    AddDirectColorRemapVisitor(spots, out, report);
}

// The first rules of both viewing remaps: impure grays to DeviceGray, impure blacks to black.
void AppendColorSpaceUsageImpureRules(GpetColorRemapRules& rules) {
    // Both callers put these ahead of their keep rules, which would otherwise claim grays and
    // blacks written in a kept space, such as an RGB gray in the item that keeps DeviceRGB.
    AppendSpecialRangeRule(rules, GOColorRemapRule::kGrayRange, GOColorRemapRule::kTargetConvert,
                           kGpetRemapDeviceGray);
    SetTargetGrayBlack(AppendSpecialRangeRule(rules, GOColorRemapRule::kBlackRange,
                                              GOColorRemapRule::kTargetReplace,
                                              kGpetRemapDeviceCMYK));
}

} // namespace

GpetColorNChannel::GpetColorNChannel()
    : GpetSingleFixItem(kTypeID, 204662, 203903, kFixKey, 204101, 204102) {}

void GpetColorNChannel::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorSpaceUsageCheck(kUsageNChannel), out);
}

void GpetColorNChannel::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeRemoveNChannel(kColorSpaceUsageDeviceNTypes), report, out);
}

GpetColorNonCalibratedColorUsed::GpetColorNonCalibratedColorUsed()
    : GpetSingleFixItem(kTypeID, 204668, 203561, kFixKey, 201311, 201331) {}

void GpetColorNonCalibratedColorUsed::CreateCheckVisitors(const GmProfile&,
                                                          GOVisitorList& out) const {
    // Calibrated gray and calibrated RGB are missing because they are what the item wants; pattern
    // shading and NChannel are not reported here either.
    static const int32_t types[6] = {kUsageGray, kUsageRGB,      kUsageCMYK,
                                     kUsageLab,  kUsageICCBased, kUsageSpot};
    AddColorSpaceUsageChecks(*this, types, out);
}

// Gray becomes calibrated gray, calibrated colours stay, all others become calibrated RGB; the
// last rule takes every colour, so no keep-all rule follows.
void GpetColorNonCalibratedColorUsed::CreateFixVisitors(const GmProfile&, bool report,
                                                        GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddColorSpaceUsageSpotRemap(report, out);
    GpetColorRemapRules rules;
    AppendColorSpaceUsageImpureRules(rules);
    // The order decides: gray is converted and the calibrated spaces are kept before the last
    // rule, which would otherwise turn them all into calibrated RGB. DeviceCMYK, for one, matches
    // none of the earlier space rules and ends as CalRGB.
    AppendColorSpaceRule(rules, kGpetRemapDeviceGray, GOColorRemapRule::kTargetConvert,
                         kGpetRemapCalGray);
    AppendColorSpaceRule(rules, kGpetRemapCalRGB, GOColorRemapRule::kTargetKeep);
    AppendColorSpaceRule(rules, kGpetRemapCalGray, GOColorRemapRule::kTargetKeep);
    AppendAllColorsRule(rules, GOColorRemapRule::kTargetConvert, kGpetRemapCalRGB);
    AddDirectColorRemapVisitor(rules, out, report);
}

GpetColorNonGrayOrRGBUsed::GpetColorNonGrayOrRGBUsed()
    : GpetSingleFixItem(kTypeID, 204669, 203560, kFixKey, 201310, 201330) {}

void GpetColorNonGrayOrRGBUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The mirror of the non-calibrated item's list: calibrated gray and RGB stand where device
    // gray and RGB stood; the other four types are the same.
    static const int32_t types[6] = {kUsageCalGray, kUsageCalRGB,   kUsageCMYK,
                                     kUsageLab,     kUsageICCBased, kUsageSpot};
    AddColorSpaceUsageChecks(*this, types, out);
}

// Gray and RGB stay, all other colours become DeviceRGB; no keep-all rule follows.
void GpetColorNonGrayOrRGBUsed::CreateFixVisitors(const GmProfile&, bool report,
                                                  GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddColorSpaceUsageSpotRemap(report, out);
    GpetColorRemapRules rules;
    AppendColorSpaceUsageImpureRules(rules);
    // The keep rules must come before the all-colours rule. Calibrated gray is not among them, so
    // it becomes DeviceRGB and not DeviceGray, unless the gray or black range rules take it first.
    AppendColorSpaceRule(rules, kGpetRemapDeviceRGB, GOColorRemapRule::kTargetKeep);
    AppendColorSpaceRule(rules, kGpetRemapDeviceGray, GOColorRemapRule::kTargetKeep);
    AppendAllColorsRule(rules, GOColorRemapRule::kTargetConvert, kGpetRemapDeviceRGB);
    AddDirectColorRemapVisitor(rules, out, report);
}

GpetColorPatternShading::GpetColorPatternShading()
    : GpetSeverityOnlyItem(kTypeID, 204663, 203575, 201420) {}

void GpetColorPatternShading::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(MakeColorSpaceUsageCheck(kUsagePatternShading), out);
}

GpetColorRGB::GpetColorRGB() : GpetProfileItem(kTypeID, 204650, 203570, true, true) {}

int32_t GpetColorRGB::GetClassFlag() const {
    return ReadBoolSetting(*this, kICCBasedKey) ? -1 : 0;
}

void GpetColorRGB::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const bool iccBased = ReadBoolSetting(*this, kICCBasedKey);
    // One check covers one element type, hence two. Both get the same ICC switch, so a
    // transparency group's space is judged by the same measure as the objects' colours.
    for (const int32_t element : {kColorSpaceUsageObjects, kColorSpaceUsageGroups}) {
        auto* check = new GOVCheckColorType(element, kUsageRGB, true, true);
        check->SetSpecialColorRangeIncludesICC(iccBased);
        AddCheckVisitor(check, out);
    }
}

// DeviceRGB through the remap; with ICC-based RGB wanted too, the fill and then the stroke
// colours of such objects are converted on their own.
void GpetColorRGB::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    const bool fix = ReadBoolSetting(*this, kFixKey);
    // ICC-based RGB without the fix switch widens the check but adds no conversion.
    const bool iccBased = fix && ReadBoolSetting(*this, kICCBasedKey);
    if (iccBased)
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    GpetColorRemapRules rules;
    if (fix)
        AppendColorSpaceRule(rules, kGpetRemapDeviceRGB, GOColorRemapRule::kTargetConvert,
                             kGpetRemapDeviceCMYK);
    // Called also with the fix off, then with an empty rule list; this item has no early return
    // before its remap like the viewing items.
    AddColorRemapVisitor(rules, out, report);
    if (!iccBased)
        return;
    // Each selection is followed by the conversion it is meant for, so the four entries must keep
    // their order. The selections go in directly, and only the conversions are given the report
    // flag.
    out.Add(new GOVSelectByICCTagSubType(1, 4, 1));
    AddFixVisitor(
        new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK, GOVChangeConvertColor::kFill),
        report, out);
    out.Add(new GOVSelectByICCTagSubType(4, 1, 4));
    AddFixVisitor(new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK,
                                            GOVChangeConvertColor::kStroke),
                  report, out);
}

void GpetColorRGB::SetDefaults() {
    SetDefaultSettings(*this, kRGBSettings);
}

bool GpetColorRGB::Covers(const GpetProfileItem&, const GmProfile&, const GmProfile&) const {
    // Even an item with the same settings is not covered, though IsEquivalentTo returns true for
    // it.
    return false;
}

bool GpetColorRGB::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    // Only what is reported counts: two items that differ in the fix switch are still equivalent.
    return ReadBoolSetting(*this, kICCBasedKey) == ReadBoolSetting(other, kICCBasedKey);
}

void GpetColorRGB::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kRGBSettings);
}

void GpetColorRGB::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kRGBSettings);
}

void GpetColorRGB::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextRGBUsed));
    if (ReadBoolSetting(*this, kICCBasedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextICCBasedRGBUsed));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kGpetColorSpaceUsageItemsTextConvertToCMYK));
}

int32_t GpetColorNChannel::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 34200},
    };
    static const int32_t removed[] = {34002, 34200};
    return ImportTableLegacy(*this, legacy, 1032, 34002, settings, removed);
}

int32_t GpetColorNonCalibratedColorUsed::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 10201},
    };
    // Only this item's keys: GpetColorNonGrayOrRGBUsed imports 10000 and 10200, and removing them
    // here would lose them for that item if it read the same profile later.
    static const int32_t removed[] = {10001, 10201};
    return ImportTableLegacy(*this, legacy, 1007, 10001, settings, removed);
}

int32_t GpetColorNonGrayOrRGBUsed::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 10200},
    };
    static const int32_t removed[] = {10000, 10200};
    return ImportTableLegacy(*this, legacy, 1007, 10000, settings, removed);
}

int32_t GpetColorPatternShading::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1008, 11008, nullptr, 0, nullptr, 0});
}

int32_t GpetColorRGB::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11200},
        {kICCBasedKey, GpetSettingSpec::kBool, 40103},
    };
    // Every key read above must be named here too, plus 11000. kExpandedKey is in neither list, as
    // nothing is imported for it.
    static const int32_t removed[] = {11000, 11200, 40103};
    return ImportTableLegacy(*this, legacy, 1008, 11000, settings, removed);
}
