/*
 * Writes one print state to each layer handed to ChangeOCGroup and reports the layers whose state
 * changed. The wanted state sits in mUsage, which both tagged records and the named setting can
 * replace. The report is split in two: ConfigurationCreated logs the target state once for the
 * record, while ChangeOCGroup adds the layer's name and former state for each change.
 */
#include "visitors/output/GOVChangeLayerUsage.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changelayerusage {

const int32_t kVersion = 1;
const uint32_t kGOVChangeLayerUsageWorkflowFlags = 0x10000000;
const int32_t kSubID = 3;
const int32_t kOCGroupKind = 53;
const int32_t kGOVChangeLayerUsageNameMessage = 475320;
const int32_t kChangedMessage = 4311740;
// The texts of the print states 0, 1, 2.
const int32_t kFirstStateText = 4311741;
const GBuffer kUsageKey("UsagePrint");
const GName kLayerNameKey("LayerName");
const GName kFromKey("FromPrintState");
const GName kToKey("ToPrintState");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// Guards the additions to kFirstStateText: state 2 gives 4311743, the last of the three texts, and
// 3 would run past them.
bool IsPrintState(int32_t state) {
    return state >= GOOCGroup::kUsageOn && state <= GOOCGroup::kUsageNotSet;
}

} // namespace changelayerusage
} // namespace

GOVChangeLayerUsage::GOVChangeLayerUsage(GOOCGroup::Usage usage) : mUsage(usage) {
    mStrategy.AddKinds(GOObjectKindSet(changelayerusage::kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(changelayerusage::kSubID);
    SetFlags(changelayerusage::kGOVChangeLayerUsageWorkflowFlags);
    PublishDefaults();
}

GOVChangeLayerUsage::GOVChangeLayerUsage(const GOVChangeLayerUsage& other) = default;

GOVChangeLayerUsage::~GOVChangeLayerUsage() = default;

GOVisitorBase* GOVChangeLayerUsage::Clone() const {
    return new GOVChangeLayerUsage(*this);
}

int32_t GOVChangeLayerUsage::GetVersion() const {
    return changelayerusage::kVersion;
}

void GOVChangeLayerUsage::GetName(GString& out) const {
    LookupLocalizedString(changelayerusage::kGOVChangeLayerUsageNameMessage, out);
}

void GOVChangeLayerUsage::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeLayerUsage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kUsageTag, mUsage);
}

bool GOVChangeLayerUsage::ReadSettings(const GOTaggedRecord& record) {
    // ReadLong fills an integer, so the enumeration goes through a local one that starts with the
    // present state. The range is tested where a text is looked up, not here.
    int32_t usage = mUsage;
    if (record.ReadLong(kUsageTag, usage))
        mUsage = static_cast<GOOCGroup::Usage>(usage);
    PublishValues();
    return true;
}

void GOVChangeLayerUsage::PublishDefaults() {
    DeclareSetting(changelayerusage::kUsageKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

void GOVChangeLayerUsage::PublishValues() {
    SetSetting(changelayerusage::kUsageKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(mUsage)));
}

void GOVChangeLayerUsage::LoadSettings() {
    // When GetValueAs gives null the member keeps the state it had.
    if (const GOOCGroup::Usage* usage =
            GetValueAs<GOOCGroup::Usage>(GetSetting(changelayerusage::kUsageKey).Get()))
        mUsage = *usage;
}

void GOVChangeLayerUsage::ConfigurationCreated() {
    using namespace changelayerusage;
    SetMessage(kChangedMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    // The target is the same for every layer of a run, so it belongs to the record and not to the
    // single instances.
    if (own && IsRecordEnabled(own) && IsKeyEnabled(own, kToKey) && IsPrintState(mUsage))
        LogStringIDInRecord(own, kToKey, kFirstStateText + mUsage);
}

int32_t GOVChangeLayerUsage::ChangeOCGroup(GOOCGroup* group) {
    using namespace changelayerusage;
    if (!group)
        return kUnchanged;
    // Has to be read before SetPrintState overwrites it, since the report names the state the
    // layer had.
    const GOOCGroup::Usage previous = group->GetPrintState();
    // Leaves before any logging, so a layer that already had the state adds no instance.
    if (!group->SetPrintState(mUsage))
        return kUnchanged;
    GString previousText;
    // A former state outside 0 to 2 leaves the text empty, and the empty text is what gets logged
    // under kFromKey.
    if (IsPrintState(previous))
        LookupLocalizedString(kFirstStateText + previous, previousText);
    UseUniqueObjectID();
    GString name;
    // The layer is already changed here: an exception leaving the method would lose both the
    // report entry and the answer 3.
    try {
        name = group->GetName();
    } catch (const GException&) {
        // A layer without a readable name is still reported, under an empty one.
    }
    GrRecordConfiguration* own = GetRecordConfiguration();
    LogString(own, kLayerNameKey, name);
    if (own && IsRecordEnabled(own)) {
        AddInstance(own);
        if (IsKeyEnabled(own, kFromKey))
            AddValue(own, kFromKey, GrValueRef(new GrValueString(previousText)));
    }
    return kChanged;
}

void CreateChangeLayerUsage(GOVisitorRegistration&) {
    Register(new GOVChangeLayerUsage());
}
