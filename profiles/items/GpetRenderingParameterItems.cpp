#include "profiles/items/GpetRenderingParameterItems.h"

#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

enum : int32_t {
    kTextTransfer = 201610,
    kTextRemoveTransfer = 201676,
    kTextByRemoving = 201677,
    kTextByApplying = 201675,
};

// The object-class choice of all objects.
constexpr int32_t kAllObjects = 2;

// The object-class choice and the fix switch, in the order of the records.
struct ParameterSettings {
    GpetSettingSpec mSpecs[2];
};

ParameterSettings GpetRenderingParameterItemsSettingsOf(int32_t objectClassKey, int32_t fixKey) {
    return {{{objectClassKey, GpetSettingSpec::kLong, kAllObjects},
             {fixKey, GpetSettingSpec::kBool, 0}}};
}

using Xfer = GpetRenderingCustomXferCurve;

const GpetSettingSpec kXferSettings[] = {
    {Xfer::kObjectClassKey, GpetSettingSpec::kLong, kAllObjects},
    {Xfer::kFixKey, GpetSettingSpec::kBool, 0},
    {Xfer::kMethodKey, GpetSettingSpec::kLong, 0},
};

using UCR = GpetRenderingCustomUCR;

const GpetSettingSpec kUCRSettings[] = {
    {UCR::kFixKey, GpetSettingSpec::kBool, 0},
    {UCR::kObjectClassKey, GpetSettingSpec::kLong, kAllObjects},
};

} // namespace

GpetRenderingCustomParameter::GpetRenderingCustomParameter(int32_t typeID, int32_t nameID,
                                                           int32_t descriptionID,
                                                           int32_t objectClassKey, int32_t fixKey,
                                                           int32_t headingID, int32_t fixTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mObjectClassKey(objectClassKey),
      mFixKey(fixKey), mHeadingID(headingID), mFixTextID(fixTextID) {}

void GpetRenderingCustomParameter::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetRenderingCustomParameter::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, mFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetRenderingCustomParameter::SetDefaults() {
    SetDefaultSettings(*this, GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

bool GpetRenderingCustomParameter::Covers(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    // A negative choice counts as a large one.
    const auto theirs = static_cast<uint32_t>(ReadLongSetting(other, mObjectClassKey));
    return theirs <= 1 && ReadLongSetting(*this, mObjectClassKey) == kAllObjects;
}

bool GpetRenderingCustomParameter::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                  const GmProfile&) const {
    return ReadLongSetting(*this, mObjectClassKey) == ReadLongSetting(other, mObjectClassKey);
}

void GpetRenderingCustomParameter::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

void GpetRenderingCustomParameter::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

void GpetRenderingCustomParameter::AppendSummary(GpetItemSummary& summary) const {
    AppendRenderingParameterMessages(mHeadingID, ReadLongSetting(*this, mObjectClassKey),
                                     ReadBoolSetting(*this, mFixKey), mFixTextID, summary);
}

// Transfer curve.

GpetRenderingCustomXferCurve::GpetRenderingCustomXferCurve()
    : GpetRenderingCustomParameter(kTypeID, 204672, 203780, kObjectClassKey, kFixKey, kTextTransfer,
                                   kTextRemoveTransfer) {}

void GpetRenderingCustomXferCurve::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    const int32_t method = ReadLongSetting(*this, kMethodKey);
    if (ReadBoolSetting(*this, kFixKey) && (method == 0 || method == 1))
        ThrowVisitorsNotAvailable();
}

void GpetRenderingCustomXferCurve::SetDefaults() {
    SetDefaultSettings(*this, kXferSettings);
}

void GpetRenderingCustomXferCurve::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kXferSettings);
}

void GpetRenderingCustomXferCurve::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kXferSettings);
}

void GpetRenderingCustomXferCurve::AppendSummary(GpetItemSummary& summary) const {
    const int32_t choice = ReadLongSetting(*this, kObjectClassKey);
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTransfer));
    summary.mCheckPieces.Add(RenderingParameterModeMessage(choice));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GLocalizedMessage fix(kTextRemoveTransfer);
    fix.AddMessageArgument(RenderingParameterModeMessage(choice));
    const int32_t method = ReadLongSetting(*this, kMethodKey);
    if (method == 0)
        fix.Append(GLocalizedMessage(kTextByRemoving));
    else if (method == 1)
        fix.Append(GLocalizedMessage(kTextByApplying));
    summary.mFixPieces.Add(fix);
}

// Halftone, undercolour removal, black generation.

GpetRenderingCustomHalftone::GpetRenderingCustomHalftone()
    : GpetRenderingCustomParameter(kTypeID, 204673, 203781, kObjectClassKey, kFixKey, 201612,
                                   201654) {}

GpetRenderingCustomUCR::GpetRenderingCustomUCR()
    : GpetRenderingCustomParameter(kTypeID, 204682, 203782, kObjectClassKey, kFixKey, 201614,
                                   201656) {}

void GpetRenderingCustomUCR::SetDefaults() {
    SetDefaultSettings(*this, kUCRSettings);
}

void GpetRenderingCustomUCR::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kUCRSettings);
}

void GpetRenderingCustomUCR::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kUCRSettings);
}

GpetRenderingCustomBG::GpetRenderingCustomBG()
    : GpetRenderingCustomParameter(kTypeID, 204685, 203783, kObjectClassKey, kFixKey, 201616,
                                   201658) {}

// Halftone phase.

GpetRenderingHalftonePhase::GpetRenderingHalftonePhase()
    : GpetSingleFixItem(kTypeID, 204684, 203787, kFixKey, 201625, 201665) {}

void GpetRenderingHalftonePhase::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}
