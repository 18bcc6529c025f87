/*
 * Checks for one spot colour by name and, when the fix is on, remaps it with a single visitor.
 * Nine settings drive everything: SetDefaults creates them, the check reads the name, GetRemapType
 * turns the target and the as-spot switch into the visitor's mode, and AppendSummary puts the same
 * choices into words. Writing and reading share one table, so the two stay in step. ImportLegacy
 * takes in one legacy instance per call and has to be called again for as long as it returns 2.
 */
#include "profiles/items/GpetColorWrongSpotColor.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

using GpetColorWrongSpotColorItem = GpetColorWrongSpotColor;

// Texts of the summary, listed in the order in which AppendSummary can add them.
enum : int32_t {
    kTextWithName = 203210,
    kTextChangeTo = 203250,
    kTextCMYKEquivalent = 203251,
    kTextColor = 200127,
    kTextC = 203252,
    kTextM = 201814,
    kTextY = 201816,
    kTextK = 201818,
    kTextAsSpot = 203260,
};

// In the order of the defaults.
const GpetSettingSpec kGpetColorWrongSpotColorSettings[] = {
    {GpetColorWrongSpotColorItem::kNameKey, GpetSettingSpec::kText, 0},
    {GpetColorWrongSpotColorItem::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetColorWrongSpotColorItem::kTargetKey, GpetSettingSpec::kLong, 0},
    {GpetColorWrongSpotColorItem::kCyanKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kMagentaKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kYellowKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kBlackKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kAsSpotKey, GpetSettingSpec::kBool, 0},
    {GpetColorWrongSpotColorItem::kSpotNameKey, GpetSettingSpec::kText, 0},
};

// In the stored order.
const GpetSettingSpec kStored[] = {
    {GpetColorWrongSpotColorItem::kNameKey, GpetSettingSpec::kText, 0},
    {GpetColorWrongSpotColorItem::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetColorWrongSpotColorItem::kTargetKey, GpetSettingSpec::kLong, 0},
    {GpetColorWrongSpotColorItem::kCyanKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kMagentaKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kYellowKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kBlackKey, GpetSettingSpec::kDouble, 0},
    {GpetColorWrongSpotColorItem::kSpotNameKey, GpetSettingSpec::kText, 0},
    {GpetColorWrongSpotColorItem::kAsSpotKey, GpetSettingSpec::kBool, 0},
};

// A percentage as the summary shows it: fixed with six decimals, trailing zeros and a bare
// point dropped.
GLocalizedMessage PercentMessage(double value) {
    // The settings already hold percentages, so the value is not scaled: 50.0 is shown as 50 and
    // 12.5 as 12.5.
    GBuffer text;
    GOTaggedRecord::FormatDoubleText(value, text);
    return GLocalizedMessage(GString(text, GUtf8EncodingGet(), false));
}

} // namespace

GpetColorWrongSpotColor::GpetColorWrongSpotColor()
    : GpetProfileItem(kTypeID, 204665, 203890, true, false) {}

// The target is tested first, so the as-spot switch counts only with target 1: target 0 with the
// switch on still gives kToEquivalent. Any other target gives the equivalent too.
int32_t GpetColorWrongSpotColor::GetRemapType() const {
    if (ReadLongSetting(*this, kTargetKey) != 1)
        return GOVChangeRemapSpot::kToEquivalent;
    return ReadBoolSetting(*this, kAsSpotKey) ? GOVChangeRemapSpot::kToSpot
                                              : GOVChangeRemapSpot::kToCMYK;
}

void GpetColorWrongSpotColor::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckSpotByName(ReadTextSetting(*this, kNameKey), 1, false), out);
}

void GpetColorWrongSpotColor::CreateFixVisitors(const GmProfile&, bool report,
                                                GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // All settings are passed whatever the remap type is, so the percentages and the spot name go
    // along even with kToEquivalent.
    AddFixVisitor(new GOVChangeRemapSpot(
                      ReadTextSetting(*this, kNameKey), GetRemapType(),
                      ReadDoubleSetting(*this, kCyanKey), ReadDoubleSetting(*this, kMagentaKey),
                      ReadDoubleSetting(*this, kYellowKey), ReadDoubleSetting(*this, kBlackKey),
                      ReadTextSetting(*this, kSpotNameKey), false),
                  report, out);
}

// Takes in the first instance whose check is present and returns at once. Because that check key
// is removed, the next call moves on to the next instance; when none is left, the second loop
// clears the keys of all four and 0 ends the import.
int32_t GpetColorWrongSpotColor::ImportLegacy(GmProfile& legacy) {
    constexpr int32_t kFamilySwitch = 1012;
    constexpr int32_t kInstances = 4;
    for (int32_t i = 0; i < kInstances; ++i) {
        // Check and name keys alternate in steps of 2, while the fix settings come in blocks of 8.
        // For i = 1 the check is 15002, the name 15003 and the block 15208 to 15215; for i = 3
        // they are 15006, 15007 and 15224 to 15231.
        const int32_t check = 15000 + 2 * i;
        const int32_t first = 15200 + 8 * i;
        if (!IsLegacyCheckPresent(legacy, kFamilySwitch, check))
            continue;
        // The severity is looked up by the check key, so this has to happen before that key is
        // removed below.
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, check, true)));
        // Not static, unlike a table with fixed keys: the legacy keys depend on i and must be
        // worked out anew for each instance.
        const GpetLegacySetting settings[] = {
            {kFixKey, GpetSettingSpec::kBool, first},
            {kNameKey, GpetSettingSpec::kText, 15001 + 2 * i},
            {kTargetKey, GpetSettingSpec::kLong, first + 1},
            {kCyanKey, GpetSettingSpec::kDouble, first + 2},
            {kMagentaKey, GpetSettingSpec::kDouble, first + 3},
            {kYellowKey, GpetSettingSpec::kDouble, first + 4},
            {kBlackKey, GpetSettingSpec::kDouble, first + 5},
            {kAsSpotKey, GpetSettingSpec::kBool, first + 6},
            {kSpotNameKey, GpetSettingSpec::kText, first + 7},
        };
        ImportLegacySettings(*this, legacy, settings, sizeof(settings) / sizeof(settings[0]));
        // The instance's other keys stay until no instance is left.
        legacy.RemoveSetting(check);
        return 2;
    }
    // Reached only when no instance counts as present. It also drops keys left by instances that
    // were never taken in; for i = 0 these are 15000, 15001 and 15200 to 15207.
    for (int32_t i = 0; i < kInstances; ++i) {
        legacy.RemoveSetting(15000 + 2 * i);
        legacy.RemoveSetting(15001 + 2 * i);
        for (int32_t key = 15200 + 8 * i; key < 15208 + 8 * i; ++key)
            legacy.RemoveSetting(key);
    }
    return 0;
}

void GpetColorWrongSpotColor::SetDefaults() {
    SetDefaultSettings(*this, kGpetColorWrongSpotColorSettings);
}

// The name alone decides. Two items for the same spot colour are equivalent even when their fixes
// differ, which fits the rule of one item per name.
bool GpetColorWrongSpotColor::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                             const GmProfile&) const {
    return ReadTextSetting(*this, kNameKey) == ReadTextSetting(other, kNameKey);
}

// Uses kStored and not the table of the defaults. The two differ in their last two rows, where the
// stored order has the spot name before the as-spot switch.
void GpetColorWrongSpotColor::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kStored);
}

void GpetColorWrongSpotColor::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kStored);
}

// The check pieces are filled in every case; the fix pieces stay empty while the fix is off.
void GpetColorWrongSpotColor::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextWithName));
    summary.mCheckPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kNameKey)));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    fix.Add(GLocalizedMessage(kTextChangeTo));
    const int32_t target = ReadLongSetting(*this, kTargetKey);
    // The equivalent does not depend on the four percentages, so the text ends here without
    // showing them.
    if (target == 0) {
        fix.Add(GLocalizedMessage(kTextCMYKEquivalent));
        return;
    }
    if (target != 1)
        return;
    fix.Add(GLocalizedMessage(kTextColor));
    const std::pair<int32_t, int32_t> components[] = {
        {kTextC, kCyanKey}, {kTextM, kMagentaKey}, {kTextY, kYellowKey}, {kTextK, kBlackKey}};
    // Each component adds its label and then its value, eight pieces in all, in the order C, M, Y,
    // K.
    for (const auto& component : components) {
        fix.Add(GLocalizedMessage(component.first));
        fix.Add(PercentMessage(ReadDoubleSetting(*this, component.second)));
    }
    // As in GetRemapType, the switch is looked at only once the target is known to be 1.
    if (ReadBoolSetting(*this, kAsSpotKey)) {
        fix.Add(GLocalizedMessage(kTextAsSpot));
        fix.Add(GLocalizedMessage(ReadTextSetting(*this, kSpotNameKey)));
    }
}
