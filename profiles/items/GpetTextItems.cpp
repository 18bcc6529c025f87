#include "profiles/items/GpetTextItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVCheckTextPointSize.h"

namespace {

enum : int32_t {
    kTextSizeBelow = 202410,
    kGpetTextItemsTextPoints = 202412,
    kTextMinimum = 202460,
    kTextSeparations = 202461,
    kTextBlackText = 202420,
    kTextSmallerThan = 202421,
    kTextMakeOverprint = 202452,
};

using GpetTextItemsSize = GpetTextSize;
using Black = GpetTextBlackText;

const GpetSettingSpec kGpetTextItemsSizeSettings[] = {
    {GpetTextItemsSize::kSizeKey, GpetSettingSpec::kDouble, 5.0},
    {GpetTextItemsSize::kPlatesOnKey, GpetSettingSpec::kBool, 0},
    {GpetTextItemsSize::kPlatesKey, GpetSettingSpec::kLong, 2},
    {GpetTextItemsSize::kExpandedKey, GpetSettingSpec::kBool, 1},
};

const GpetSettingSpec kBlackSettings[] = {
    {Black::kSmallOnlyKey, GpetSettingSpec::kBool, 0},
    {Black::kSmallSizeKey, GpetSettingSpec::kDouble, 12.0},
    {Black::kFixKey, GpetSettingSpec::kBool, 0},
    {Black::kExpandedKey, GpetSettingSpec::kBool, 1},
};

} // namespace

// Size.

GpetTextSize::GpetTextSize() : GpetProfileItem(kTypeID, 204709, 203665, false, false) {}

// Limited to text of several plates, the check needs the plate-count select, which is not
// available yet.
void GpetTextSize::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kPlatesOnKey))
        ThrowVisitorsNotAvailable();
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddCheckVisitor(new GOVCheckTextPointSize(ReadDoubleSetting(*this, kSizeKey),
                                                  GOVCheckTextPointSize::kMinimum, -1),
                        out);
}

void GpetTextSize::SetDefaults() {
    SetDefaultSettings(*this, kGpetTextItemsSizeSettings);
}

bool GpetTextSize::Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                          const GmProfile& otherProfile) const {
    const bool own = ReadBoolSetting(*this, kPlatesOnKey);
    const bool theirs = ReadBoolSetting(other, kPlatesOnKey);
    const double size = ReadDoubleSetting(*this, kSizeKey);
    const double otherSize = ReadDoubleSetting(other, kSizeKey);
    if (!own && !theirs)
        return size > otherSize;
    if (own && theirs)
        return size >= otherSize &&
               ReadLongSetting(*this, kPlatesKey) <= ReadLongSetting(other, kPlatesKey) &&
               !IsEquivalentTo(other, ownProfile, otherProfile);
    // All text reports at least the text of some plates when its size is not smaller.
    return !own && size >= otherSize;
}

bool GpetTextSize::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    const bool plates = ReadBoolSetting(*this, kPlatesOnKey);
    return ReadDoubleSetting(*this, kSizeKey) == ReadDoubleSetting(other, kSizeKey) &&
           plates == ReadBoolSetting(other, kPlatesOnKey) &&
           (!plates || ReadLongSetting(*this, kPlatesKey) == ReadLongSetting(other, kPlatesKey));
}

void GpetTextSize::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetTextItemsSizeSettings);
}

void GpetTextSize::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetTextItemsSizeSettings);
}

void GpetTextSize::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextSizeBelow));
    check.Add(FixedPointMessage(ReadDoubleSetting(*this, kSizeKey)));
    check.Add(GLocalizedMessage(kGpetTextItemsTextPoints));
    if (ReadBoolSetting(*this, kPlatesOnKey)) {
        check.Add(GLocalizedMessage(kTextMinimum));
        check.Add(LongTextMessage(ReadLongSetting(*this, kPlatesKey)));
        check.Add(GLocalizedMessage(kTextSeparations));
    }
}

// White text.

GpetTextWhiteText::GpetTextWhiteText()
    : GpetSingleFixItem(kTypeID, 204710, 203668, kFixKey, 202425, 202453) {}

void GpetTextWhiteText::CreateCheckVisitors(const GmProfile& profile, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    ThrowVisitorsNotAvailable();
}

// Black text.

GpetTextBlackText::GpetTextBlackText() : GpetProfileItem(kTypeID, 204711, 203667, true, true) {}

void GpetTextBlackText::CreateCheckVisitors(const GmProfile& profile, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    ThrowVisitorsNotAvailable();
}

void GpetTextBlackText::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetTextBlackText::SetDefaults() {
    SetDefaultSettings(*this, kBlackSettings);
}

bool GpetTextBlackText::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    const bool own = ReadBoolSetting(*this, kSmallOnlyKey);
    const bool theirs = ReadBoolSetting(other, kSmallOnlyKey);
    if (!own)
        return theirs;
    return theirs &&
           ReadDoubleSetting(*this, kSmallSizeKey) > ReadDoubleSetting(other, kSmallSizeKey);
}

bool GpetTextBlackText::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    const bool small = ReadBoolSetting(*this, kSmallOnlyKey);
    if (small != ReadBoolSetting(other, kSmallOnlyKey))
        return false;
    return !small ||
           ReadDoubleSetting(*this, kSmallSizeKey) == ReadDoubleSetting(other, kSmallSizeKey);
}

void GpetTextBlackText::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kBlackSettings);
}

void GpetTextBlackText::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kBlackSettings);
}

void GpetTextBlackText::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextBlackText));
    if (ReadBoolSetting(*this, kSmallOnlyKey)) {
        check.Add(GLocalizedMessage(kTextSmallerThan));
        check.Add(FixedPointMessage(ReadDoubleSetting(*this, kSmallSizeKey)));
        check.Add(GLocalizedMessage(kGpetTextItemsTextPoints));
    }
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextMakeOverprint));
}

int32_t GpetTextSize::ImportLegacy(GmProfile& legacy) {
    // The smallest size, then the smallest size on text of several plates; the stored flag has
    // no legacy form.
    static const GpetLegacySetting smallest[] = {{kSizeKey, GpetSettingSpec::kDouble, 22001}};
    static const GpetLegacySetting plates[] = {
        {kSizeKey, GpetSettingSpec::kDouble, 22003},
        {kPlatesKey, GpetSettingSpec::kLong, 22004},
    };
    static const GpetLegacyInstance instances[] = {{22000, smallest, 1}, {22002, plates, 2}};
    const int32_t imported = ImportFirstLegacyInstance(*this, legacy, 1019, instances, 2);
    if (imported >= 0) {
        SetSetting(kPlatesOnKey, MakeSettingValue<bool>(imported == 1));
        return 2;
    }
    for (const int32_t key : {22000, 22001, 22002, 22003, 22004})
        legacy.RemoveSetting(key);
    return 0;
}

int32_t GpetTextWhiteText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 22201}};
    static const int32_t removed[] = {22008};
    return ImportTableLegacy(*this, legacy, 1019, 22008, settings, removed);
}

int32_t GpetTextBlackText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kSmallOnlyKey, GpetSettingSpec::kBool, 22006},
        {kSmallSizeKey, GpetSettingSpec::kDouble, 22007},
        {kFixKey, GpetSettingSpec::kBool, 22200},
    };
    static const int32_t removed[] = {22005};
    return ImportTableLegacy(*this, legacy, 1019, 22005, settings, removed);
}
