#include "profiles/items/GpetInkCoverage.h"

#include "core/text/GString.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"

namespace {

enum : int32_t {
    kTextInkCoverage = 201415,
    kTextIsMoreThan = 200025,
    kTextPercent = 201417,
    kTextMeasured = 201474,
    kTextPerObject = 201477,
    kTextTotalArea = 201478,
    kTextWindow = 201468,
    kTextWindowSide = 201480,
    kTextRestrict = 201470,
};

using Item = GpetInkCoverage;

const GpetSettingSpec kSettings[] = {
    {Item::kUnusedKey, GpetSettingSpec::kBool, 1},
    {Item::kLimitKey, GpetSettingSpec::kLong, 340},
    {Item::kModeKey, GpetSettingSpec::kLong, 0},
    {Item::kWindowKey, GpetSettingSpec::kBool, 0},
    {Item::kWindowSideKey, GpetSettingSpec::kDouble, 0},
    {Item::kRestrictKey, GpetSettingSpec::kBool, 0},
    {Item::kBoxKey, GpetSettingSpec::kLong, 0},
};

// One condition of the strictness rule: whether it holds and whether it holds strictly.
struct Condition {
    bool holds;
    bool strict;
};

Condition LimitCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const int32_t own = ReadLongSetting(item, Item::kLimitKey);
    const int32_t theirs = ReadLongSetting(other, Item::kLimitKey);
    return {own <= theirs, own < theirs};
}

Condition BoxCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const bool own = ReadBoolSetting(item, Item::kRestrictKey);
    const bool theirs = ReadBoolSetting(other, Item::kRestrictKey);
    if (!own)
        return {true, theirs};
    return {theirs && ReadLongSetting(item, Item::kBoxKey) == ReadLongSetting(other, Item::kBoxKey),
            false};
}

Condition WindowCondition(const GpetProfileItem& item, const GpetProfileItem& other) {
    const double own = ReadDoubleSetting(item, Item::kWindowSideKey);
    const double theirs = ReadDoubleSetting(other, Item::kWindowSideKey);
    if (ReadLongSetting(item, Item::kModeKey) == Item::kModePage)
        return {own >= theirs, own > theirs};
    const bool ownWindow = ReadBoolSetting(item, Item::kWindowKey);
    const bool otherWindow = ReadBoolSetting(other, Item::kWindowKey);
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

void GpetInkCoverage::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    if (mode == kModePage || mode == kModeObject)
        ThrowVisitorsNotAvailable();
}

void GpetInkCoverage::SetDefaults() {
    SetDefaultSettings(*this, kSettings);
}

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
    WriteTableSettings(*this, record, kSettings);
}

void GpetInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kSettings);
}

void GpetInkCoverage::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextInkCoverage));
    GLocalizedMessage limit(kTextIsMoreThan);
    limit.AddArgument(GString(static_cast<int>(ReadLongSetting(*this, kLimitKey))));
    limit.AddMessageIdArgument(kTextPercent);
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
        check.Add(GLocalizedMessage(kTextRestrict));
        int32_t code = 1;
        ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
        check.Add(PageBoxTypeMessage(code));
    }
}
