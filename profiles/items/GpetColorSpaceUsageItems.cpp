#include "profiles/items/GpetColorSpaceUsageItems.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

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

} // namespace

GpetColorNChannel::GpetColorNChannel()
    : GpetSingleFixItem(kTypeID, 204662, 203903, kFixKey, 204101, 204102) {}

void GpetColorNChannel::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorNonCalibratedColorUsed::GpetColorNonCalibratedColorUsed()
    : GpetSingleFixItem(kTypeID, 204668, 203561, kFixKey, 201311, 201331) {}

void GpetColorNonCalibratedColorUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorNonGrayOrRGBUsed::GpetColorNonGrayOrRGBUsed()
    : GpetSingleFixItem(kTypeID, 204669, 203560, kFixKey, 201310, 201330) {}

void GpetColorNonGrayOrRGBUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorPatternShading::GpetColorPatternShading()
    : GpetSeverityOnlyItem(kTypeID, 204663, 203575, 201420) {}

void GpetColorPatternShading::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorRGB::GpetColorRGB() : GpetProfileItem(kTypeID, 204650, 203570, true, true) {}

int32_t GpetColorRGB::GetClassFlag() const {
    return ReadBoolSetting(*this, kICCBasedKey) ? -1 : 0;
}

void GpetColorRGB::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetColorRGB::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetColorRGB::SetDefaults() {
    SetDefaultSettings(*this, kRGBSettings);
}

bool GpetColorRGB::Covers(const GpetProfileItem&, const GmProfile&, const GmProfile&) const {
    return false;
}

bool GpetColorRGB::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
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
