#include "profiles/items/GpetBindingAndColorSpaceItems.h"

#include "model/GODocument.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVCheckBinding.h"

namespace {

enum : int32_t {
    kTextBindingIs = 200252,
    kTextLeft = 200253,
    kTextRight = 200254,
    kTextSetRight = 200284,
    kTextSetLeft = 200283,
    kTextConvertToCMYK = 201440,
};

const GpetSettingSpec kBindingSettings[] = {
    {GpetBinding::kBindingKey, GpetSettingSpec::kLong, 0},
    {GpetBinding::kFixKey, GpetSettingSpec::kBool, 0},
};

} // namespace

// Binding.

GpetBinding::GpetBinding() : GpetProfileItem(kTypeID, 204614, 203416, true, true) {}

// Where the fix runs it takes the place of the check.
void GpetBinding::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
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
    const bool right = ReadLongSetting(*this, kBindingKey) == 1;
    GpetProfileItem::AddFixVisitor(
        new GOVChangeBinding(right ? GODocument::kLeftToRight : GODocument::kRightToLeft), report,
        out);
}

void GpetBinding::SetDefaults() {
    SetDefaultSettings(*this, kBindingSettings);
}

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

void GpetColorCalGray::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorCalRGB::GpetColorCalRGB()
    : GpetSingleFixItem(kTypeID, 204654, 203587, kFixKey, 201472, kTextConvertToCMYK) {}

void GpetColorCalRGB::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorICCDefaultColorSpaces::GpetColorICCDefaultColorSpaces()
    : GpetSingleFixItem(kTypeID, 204666, 203804, kFixKey, 201718, 201733) {}

void GpetColorICCDefaultColorSpaces::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorICCBased::GpetColorICCBased()
    : GpetSingleFixItem(kTypeID, 204664, 203573, kFixKey, 201413, kTextConvertToCMYK) {}

void GpetColorICCBased::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}
