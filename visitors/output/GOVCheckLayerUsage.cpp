/*
 * Compares the print state of each layer it is shown with one wanted state and logs the layers
 * that differ. The wanted state lives in mUsage and is mirrored in a published setting and in a
 * tagged record, from which LoadSettings and ReadSettings bring it back. ConfigurationCreated
 * picks the message from it, so the state has to be in place before that call.
 */
#include "visitors/output/GOVCheckLayerUsage.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checklayerusage {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 475520;
// The finding's message by the wanted state 0, 1, 2.
const int32_t kFirstStateMessage = 4311800;
const GBuffer kUsageKey("UsagePrint");
const GName kLayerNameKey("LayerName");

} // namespace checklayerusage
} // namespace

GOVCheckLayerUsage::GOVCheckLayerUsage(GOOCGroup::Usage usage) : mUsage(usage) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checklayerusage::kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checklayerusage::kWorkflowFlags);
    // Declares the setting from mUsage, which the initializer list has already filled.
    PublishDefaults();
}

GOVCheckLayerUsage::GOVCheckLayerUsage(const GOVCheckLayerUsage& other) = default;

GOVCheckLayerUsage::~GOVCheckLayerUsage() = default;

GOVisitorBase* GOVCheckLayerUsage::Clone() const {
    return new GOVCheckLayerUsage(*this);
}

int32_t GOVCheckLayerUsage::GetVersion() const {
    return checklayerusage::kVersion;
}

void GOVCheckLayerUsage::GetName(GString& out) const {
    LookupLocalizedString(checklayerusage::kNameMessage, out);
}

void GOVCheckLayerUsage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kUsageTag, mUsage);
}

bool GOVCheckLayerUsage::ReadSettings(const GOTaggedRecord& record) {
    // Starts from the current state, and only a successful read replaces it, so a record without
    // the tag changes nothing.
    int32_t usage = mUsage;
    if (record.ReadLong(kUsageTag, usage))
        mUsage = static_cast<GOOCGroup::Usage>(usage);
    // Brings the published setting in line with mUsage, so that a later LoadSettings does not
    // restore the previous state.
    PublishValues();
    return true;
}

void GOVCheckLayerUsage::PublishDefaults() {
    DeclareSetting(checklayerusage::kUsageKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

void GOVCheckLayerUsage::PublishValues() {
    SetSetting(checklayerusage::kUsageKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

void GOVCheckLayerUsage::LoadSettings() {
    if (const GOOCGroup::Usage* usage =
            GetValueAs<GOOCGroup::Usage>(GetSetting(checklayerusage::kUsageKey).Get()))
        mUsage = *usage;
}

void GOVCheckLayerUsage::ConfigurationCreated() {
    // The messages are consecutive, so a wanted state of 2 gives 4311800 + 2 = 4311802. A state
    // outside the range sets no message, because the sum would name an unrelated text.
    if (mUsage >= GOOCGroup::kUsageOn && mUsage <= GOOCGroup::kUsageNotSet)
        SetMessage(checklayerusage::kFirstStateMessage + mUsage);
}

void GOVCheckLayerUsage::CheckOCGroup(GOOCGroup* group) {
    if (!group || group->GetPrintState() == mUsage)
        return;
    UseUniqueObjectID();
    GrRecordConfiguration* own = GetRecordConfiguration();
    // The layer name is the only value logged, so it is not even fetched when the record or its
    // name key is disabled.
    if (!own || !IsRecordEnabled(own) || !IsKeyEnabled(own, checklayerusage::kLayerNameKey))
        return;
    GString name;
    try {
        name = group->GetName();
    } catch (const GException&) {
        // A layer without a readable name is still reported, under an empty one.
    }
    LogString(own, checklayerusage::kLayerNameKey, name);
}

void CreateCheckLayerUsage(GOVisitorRegistration&) {
    Register(new GOVCheckLayerUsage());
}
