/*
 * Selects a layer by comparing its print state with one stored enum value. That value is written
 * to the record as an integer but published as a setting in its own enum type, and ReadSettings
 * joins the two by casting and then publishing again.
 */
#include "visitors/structure/GOVSelectLayersByUsage.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectlayersbyusage {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 3;
const int32_t kNameMessage = 475340;
const GBuffer kUsageKey("UsagePrint");

} // namespace selectlayersbyusage
} // namespace

// mUsage is set in the initialiser list because PublishDefaults, called last, declares it as the
// default.
GOVSelectLayersByUsage::GOVSelectLayersByUsage(GOOCGroup::Usage usage) : mUsage(usage) {
    SetID(kVisitorID);
    SetSubID(selectlayersbyusage::kSubID);
    SetFlags(selectlayersbyusage::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectLayersByUsage::GOVSelectLayersByUsage(const GOVSelectLayersByUsage& other) = default;

GOVSelectLayersByUsage::~GOVSelectLayersByUsage() = default;

GOVisitorBase* GOVSelectLayersByUsage::Clone() const {
    return new GOVSelectLayersByUsage(*this);
}

int32_t GOVSelectLayersByUsage::GetVersion() const {
    return selectlayersbyusage::kVersion;
}

void GOVSelectLayersByUsage::GetName(GString& out) const {
    LookupLocalizedString(selectlayersbyusage::kNameMessage, out);
}

void GOVSelectLayersByUsage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kUsageTag, mUsage);
}

bool GOVSelectLayersByUsage::ReadSettings(const GOTaggedRecord& record) {
    // The record reads plain integers, so a local takes the value and is cast only when the read
    // succeeds. Without a stored value the current usage stays.
    int32_t usage = mUsage;
    if (record.ReadLong(kUsageTag, usage))
        mUsage = static_cast<GOOCGroup::Usage>(usage);
    PublishValues();
    return true;
}

void GOVSelectLayersByUsage::PublishDefaults() {
    DeclareSetting(selectlayersbyusage::kUsageKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

void GOVSelectLayersByUsage::PublishValues() {
    SetSetting(selectlayersbyusage::kUsageKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

// The requested type must be the enum used when publishing. An absent or differently typed setting
// leaves mUsage unchanged.
void GOVSelectLayersByUsage::LoadSettings() {
    if (const GOOCGroup::Usage* usage =
            GetValueAs<GOOCGroup::Usage>(GetSetting(selectlayersbyusage::kUsageKey).Get()))
        mUsage = *usage;
}

bool GOVSelectLayersByUsage::SelectOCGroup(GOOCGroup* group) {
    // The null test comes first, so a missing group is simply not selected. The comparison is
    // exact: asking for kUsageNotSet finds only layers reporting that same state.
    return group && group->GetPrintState() == mUsage;
}

void CreateSelectLayersByUsage(GOVisitorRegistration&) {
    Register(new GOVSelectLayersByUsage());
}
