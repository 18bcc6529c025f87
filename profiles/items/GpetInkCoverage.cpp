/*
 * Reports ink coverage above a limit, for single objects or for the total area of a page,
 * optionally with a window and kept to a page box. One setting table feeds SetDefaults,
 * WriteSettings and ReadSettings, so a setting added there reaches all three, while ImportLegacy
 * has its own key tables. The mode decides which visitor CreateCheckVisitors builds and how the
 * window settings count when Covers and IsEquivalentTo compare two items.
 */
#include "profiles/items/GpetInkCoverage.h"

#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVCheckInkCoverage.h"
#include "visitors/document/GOVSelectInRegion.h"

namespace {

enum : int32_t {
    kTextInkCoverage = 201415,
    kTextIsMoreThan = 200025,
    kGpetInkCoverageTextPercent = 201417,
    kTextMeasured = 201474,
    kTextPerObject = 201477,
    kTextTotalArea = 201478,
    kTextWindow = 201468,
    kTextWindowSide = 201480,
    kGpetInkCoverageTextRestrict = 201470,
};

using GpetInkCoverageItem = GpetInkCoverage;

// The objects' coverage select reports coverage above the limit; so does the page's check.
constexpr int32_t kObjectCoverageAbove = 2;
// Not interchangeable with kObjectCoverageAbove: the two visitors use different codes for the same
// comparison.
constexpr int32_t kPageCoverageAbove = 6;
// The page's total area coverage.
constexpr int32_t kTotalAreaCoverage = 1;

const GpetSettingSpec kGpetInkCoverageSettings[] = {
    {GpetInkCoverageItem::kUnusedKey, GpetSettingSpec::kBool, 1},
    {GpetInkCoverageItem::kLimitKey, GpetSettingSpec::kLong, 340},
    {GpetInkCoverageItem::kModeKey, GpetSettingSpec::kLong, 0},
    {GpetInkCoverageItem::kWindowKey, GpetSettingSpec::kBool, 0},
    {GpetInkCoverageItem::kWindowSideKey, GpetSettingSpec::kDouble, 0},
    {GpetInkCoverageItem::kRestrictKey, GpetSettingSpec::kBool, 0},
    {GpetInkCoverageItem::kBoxKey, GpetSettingSpec::kLong, 0},
};

// One condition of the strictness rule: whether it holds and whether it holds strictly.
struct Condition {
    // This item is at least as strict as the other in one respect; if not, Covers returns false.
    bool holds;
    // Set by the functions below just where holds is true as well, so Covers can simply collect
    // it.
    bool strict;
};

// A lower limit reports more: with 300 against 340, coverage of 320 is found by the first item
// alone, so the condition holds strictly.
Condition LimitCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const int32_t own = ReadLongSetting(item, GpetInkCoverageItem::kLimitKey);
    const int32_t theirs = ReadLongSetting(other, GpetInkCoverageItem::kLimitKey);
    return {own <= theirs, own < theirs};
}

// An unrestricted item looks everywhere, so it holds, and strictly if the other is restricted. A
// restricted item holds just against the same box; different boxes are not ranked.
Condition BoxCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const bool own = ReadBoolSetting(item, GpetInkCoverageItem::kRestrictKey);
    const bool theirs = ReadBoolSetting(other, GpetInkCoverageItem::kRestrictKey);
    if (!own)
        return {true, theirs};
    return {theirs && ReadLongSetting(item, GpetInkCoverageItem::kBoxKey) == ReadLongSetting(other, GpetInkCoverageItem::kBoxKey),
            false};
}

// Reads the mode from one item, since Covers has made sure that both share it. In page mode the
// larger side is stricter, 20 against 10, and kWindowKey plays no part. In object mode having no
// window is stricter than having one.
Condition WindowCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const double own = ReadDoubleSetting(item, GpetInkCoverageItem::kWindowSideKey);
    const double theirs = ReadDoubleSetting(other, GpetInkCoverageItem::kWindowSideKey);
    if (ReadLongSetting(item, GpetInkCoverageItem::kModeKey) == GpetInkCoverageItem::kModePage)
        return {own >= theirs, own > theirs};
    const bool ownWindow = ReadBoolSetting(item, GpetInkCoverageItem::kWindowKey);
    const bool otherWindow = ReadBoolSetting(other, GpetInkCoverageItem::kWindowKey);
    if (!ownWindow)
        return {true, otherWindow};
    // A larger window side is no strict gain.
    return {otherWindow && own >= theirs, false};
}

} // namespace

GpetInkCoverage::GpetInkCoverage() : GpetProfileItem(kTypeID, 204648, 203579, false, true) {}

int32_t GpetInkCoverage::GetClassCode() const {
    return ReadBoolSetting(*this, kRestrictKey) && ReadLongSetting(*this, kModeKey) == kModeObject
               ? -1
               : 0;
}

// The box the check keeps to: the media box unless restricted.
int32_t GpetInkCoverage::GetPageBoxCode() const {
    int32_t code = 1;
    if (ReadBoolSetting(*this, kRestrictKey))
        ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
    return code;
}

// Objects are narrowed by a region selector if the item is restricted and then checked through
// AddCheckVisitor. The page check takes the box as an argument and needs no selector. An unknown
// mode adds nothing.
void GpetInkCoverage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    const int32_t limit = ReadLongSetting(*this, kLimitKey);
    const double side = ReadDoubleSetting(*this, kWindowSideKey);
    if (mode == kModeObject) {
        if (ReadBoolSetting(*this, kRestrictKey))
            out.Add(new GOVSelectInRegion(GetPageBoxCode(), true, true, false, false));
        const bool window = ReadBoolSetting(*this, kWindowKey);
        // A side left over from a window since switched off is replaced by 0.0, so a stored 15
        // does not reach the check.
        AddCheckVisitor(
            new GOVCheckCMYKInkCoverage(limit, kObjectCoverageAbove, window, window ? side : 0.0),
            out);
    } else if (mode == kModePage) {
        int32_t level = 0;
        bool signOff = false;
        // The page check is added without AddCheckVisitor, so its severity and sign-off have to be
        // fetched and set here.
        GetLogSeverity(level, signOff);
        auto* check = new GOVCheckInkCoverage(limit, kPageCoverageAbove, side, GetPageBoxCode(),
                                              kTotalAreaCoverage, false);
        check->SetReportMode(level);
        check->SetSeverity(level);
        check->SetAllowSignOff(signOff);
        out.Add(check);
    }
}

void GpetInkCoverage::SetDefaults() {
    SetDefaultSettings(*this, kGpetInkCoverageSettings);
}

// Needs a known mode shared by both items, no failing condition and at least one strict one. A
// limit of 300 against 340 with the rest alike gives true, but false if this item alone is
// restricted. Items with the same settings give false.
bool GpetInkCoverage::Covers(const GpetProfileItem& other, const GmProfile&,
                             const GmProfile&) const {
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    if (mode != ReadLongSetting(other, kModeKey) || (mode != kModePage && mode != kModeObject))
        return false;
    const Condition conditions[] = {LimitCondition(*this, other), BoxCondition(*this, other),
                                    WindowCondition(*this, other)};
    bool strict = false;
    for (const Condition& condition : conditions) {
        if (!condition.holds)
            return false;
        strict = strict || condition.strict;
    }
    return strict;
}

// Values without effect do not keep items apart: the box counts when both are restricted, and in
// object mode the side counts when both use the window. In page mode the side counts whatever the
// window switch says.
bool GpetInkCoverage::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                     const GmProfile&) const {
    if (ReadLongSetting(*this, kLimitKey) != ReadLongSetting(other, kLimitKey))
        return false;
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    if (mode != ReadLongSetting(other, kModeKey))
        return false;
    const bool sameSide =
        ReadDoubleSetting(*this, kWindowSideKey) == ReadDoubleSetting(other, kWindowSideKey);
    if (mode == kModeObject) {
        const bool window = ReadBoolSetting(*this, kWindowKey);
        if (window != ReadBoolSetting(other, kWindowKey) || (window && !sameSide))
            return false;
    } else if (!sameSide) {
        return false;
    }
    const bool restricted = ReadBoolSetting(*this, kRestrictKey);
    if (restricted != ReadBoolSetting(other, kRestrictKey))
        return false;
    return !restricted || ReadLongSetting(*this, kBoxKey) == ReadLongSetting(other, kBoxKey);
}

void GpetInkCoverage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetInkCoverageSettings);
}

void GpetInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetInkCoverageSettings);
}

void GpetInkCoverage::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextInkCoverage));
    GLocalizedMessage limit(kTextIsMoreThan);
    limit.AddArgument(GString(static_cast<int>(ReadLongSetting(*this, kLimitKey))));
    limit.AddMessageIdArgument(kGpetInkCoverageTextPercent);
    check.Add(limit);
    check.Add(GLocalizedMessage(kTextMeasured));
    check.Add(GLocalizedMessage(ReadLongSetting(*this, kModeKey) == kModeObject ? kTextPerObject
                                                                                : kTextTotalArea));
    if (ReadBoolSetting(*this, kWindowKey)) {
        check.Add(GLocalizedMessage(kTextWindow));
        check.Add(GLocalizedMessage(kTextWindowSide));
        check.Add(NumberMessage(ReadDoubleSetting(*this, kWindowSideKey)));
    }
    if (ReadBoolSetting(*this, kRestrictKey)) {
        check.Add(GLocalizedMessage(kGpetInkCoverageTextRestrict));
        // Takes the same steps as GetPageBoxCode for a restricted item, so the text names the box
        // the check uses.
        int32_t code = 1;
        ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
        check.Add(PageBoxTypeMessage(code));
    }
}

// Reads the legacy keys if the check is present and removes them in either case, so the reads have
// to come first. The counts passed with the tables are written by hand and must match their
// lengths.
int32_t GpetInkCoverage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting first[] = {
        {kLimitKey, GpetSettingSpec::kLong, 11005},
        {kWindowKey, GpetSettingSpec::kBool, 36000},
    };
    static const GpetLegacySetting last[] = {
        {kRestrictKey, GpetSettingSpec::kBool, 11006},
        {kBoxKey, GpetSettingSpec::kLong, 11007},
    };
    static const GpetLegacySetting pageWindow[] = {
        {kWindowSideKey, GpetSettingSpec::kDouble, 40102}};
    static const GpetLegacySetting objectWindow[] = {
        {kWindowSideKey, GpetSettingSpec::kDouble, 36001}};
    const bool present = IsLegacyCheckPresent(legacy, 1008, 11004);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 11004, true)));
        ImportLegacySettings(*this, legacy, first, 2);
        // Legacy 40101 = 1 asked for the total area coverage of the page.
        GString text;
        // Picks both the mode and the source of the side: 1 reads 40102 and sets mode 0, another
        // value reads 36001 and sets mode 1.
        const bool page = legacy.GetSettingString(text, 40101).ToInt() == 1;
        ImportLegacySettings(*this, legacy, page ? pageWindow : objectWindow, 1);
        SetSetting(kModeKey, MakeSettingValue<int32_t>(page ? 0 : 1));
        ImportLegacySettings(*this, legacy, last, 2);
    }
    // Both side keys go, including the one not read. Key 1008 takes part in the presence test but
    // stays in the profile.
    for (const int32_t key : {11004, 11005, 40101, 40102, 36000, 36001, 11006, 11007})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}
