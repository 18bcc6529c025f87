/*
 * Turns one flattening step into a sequence of other visitors when the run list is built.
 * ExpandInto is the centre: mFlags decides whether hidden content is removed first, and the
 * visitor ID decides whether the sequence works on selected layers or on the current selection.
 * Each working visitor stands between a context that names its message and a reset of that
 * context, so its findings are reported under the right text. The order of the appended visitors
 * is the order of the work and must be kept.
 */
#include "visitors/conformance/GOVChangeOCFlatten.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "report/values/GRDBCustomMessage.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"
#include "visitors/structure/GOVRemoveEmptyLayers.h"
#include "visitors/structure/GOVSelectContentsFromLayer.h"

#include <memory>

namespace {
namespace changeocflatten {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x1C01FC80;
const int32_t kObjectsNameMessage = 494185;
const int32_t kLayersNameMessage = 494181;
const int32_t kRemovedInvisibleContext = 4310043;
const int32_t kRemovedFromLayerContext = 4311420;
const int32_t kRemovedLayerContext = 4311421;
const GBuffer kFlagsKey("Flags");

// Takes ownership: the visitor is freed on return, so callers must finish setting it up beforehand
// and not touch it afterwards. Going through ExpandInto lets a visitor that stands for several
// others spread itself into the list.
void AppendOwned(GTable<GOVisitorBase*>& runList, GOVisitorBase* visitor) {
    std::unique_ptr<GOVisitorBase> held(visitor);
    held->ExpandInto(runList);
}

} // namespace changeocflatten
} // namespace

GOVChangeOCFlatten::GOVChangeOCFlatten(int32_t flags, bool layersVariant) : mFlags(flags) {
    // The ID is the only place where the variant is kept; IsLayersVariant reads it back.
    SetID(layersVariant ? kLayersVisitorID : kObjectsVisitorID);
    SetFlags(changeocflatten::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeOCFlatten::GOVChangeOCFlatten(const GOVChangeOCFlatten& other)
    : GOVDefaultChange(other), mFlags(other.mFlags) {}

GOVChangeOCFlatten::~GOVChangeOCFlatten() = default;

GOVisitorBase* GOVChangeOCFlatten::Clone() const {
    return new GOVChangeOCFlatten(*this);
}

int32_t GOVChangeOCFlatten::GetVersion() const {
    return changeocflatten::kVersion;
}

void GOVChangeOCFlatten::GetName(GString& out) const {
    using namespace changeocflatten;
    LookupLocalizedString(IsLayersVariant() ? kLayersNameMessage : kObjectsNameMessage, out);
}

void GOVChangeOCFlatten::GetDescription(GString& out) const {
    GetName(out);
}

// Flags 1 and 2 are what the first format knew: such records stay readable by it.
void GOVChangeOCFlatten::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kFlagsTag, mFlags);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mFlags < 3 ? 1 : 2});
}

bool GOVChangeOCFlatten::ReadSettings(const GOTaggedRecord& record) {
    // The result for a record without the flags tag. A stored value is taken over unchecked by
    // range, and ExpandInto treats anything but the two view values as making all content visible.
    mFlags = kPreserveInitialView;
    ReadVersions(record);
    int32_t flags = 0;
    if (record.ReadLong(kFlagsTag, flags))
        mFlags = flags;
    PublishValues();
    return true;
}

void GOVChangeOCFlatten::Publish(bool declare) {
    const GSharedObject<GValueImp> value(new GConcreteValueImp<int32_t>(mFlags));
    if (declare)
        DeclareSetting(changeocflatten::kFlagsKey, value);
    else
        SetSetting(changeocflatten::kFlagsKey, value);
}

void GOVChangeOCFlatten::PublishDefaults() {
    Publish(true);
}

void GOVChangeOCFlatten::PublishValues() {
    Publish(false);
}

void GOVChangeOCFlatten::LoadSettings() {
    if (const int32_t* flags = GetValueAs<int32_t>(GetSetting(changeocflatten::kFlagsKey).Get()))
        mFlags = *flags;
}

void GOVChangeOCFlatten::ConfigurationCreated() {
    using namespace changeocflatten;
    SetMessage(kRemovedInvisibleContext);
    SetMessage(kRemovedFromLayerContext);
    SetMessage(kRemovedLayerContext);
}

void GOVChangeOCFlatten::AppendContext(GTable<GOVisitorBase*>& runList, int32_t contextId) const {
    auto* context = new GOVSetReportContext(contextId);
    if (GetCustomMessages()) {
        // Creates the message table that Assign needs as its target on the next line.
        context->EnsureCustomMessages();
        context->GetCustomMessages()->Assign(*GetCustomMessages());
    }
    changeocflatten::AppendOwned(runList, context);
}

void GOVChangeOCFlatten::AppendReporting(GTable<GOVisitorBase*>& runList,
                                         GOVisitorBase* visitor) const {
    visitor->SetSeverity(GetSeverity());
    // The appended visitor reports unless this visitor's severity is kDoNotLog.
    visitor->SetSeverityFlags(GetSeverity() != GrDefaultLogging::kDoNotLog);
    visitor->SetReportMode(GetReportMode());
    changeocflatten::AppendOwned(runList, visitor);
}

void GOVChangeOCFlatten::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using namespace changeocflatten;
    const bool layers = IsLayersVariant();
    if (layers)
        AppendOwned(runList, new GOVSelectContentsFromLayer());
    // Only the two view modes remove content. With kMakeAllVisible the sequence goes straight to
    // taking objects out of their layers, so hidden objects survive and become visible.
    if (mFlags == kPreserveInitialView || mFlags == kPreserveCurrentView) {
        // The layers variant needs its selection twice: once to narrow down the hidden objects and
        // once for the step that takes objects out of their layers. With L for the layer contents
        // and H for the hidden objects, the selections go from L to L, L, then L, L, H, and the
        // AND leaves L and the overlap of L and H.
        if (layers)
            AppendOwned(runList, new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
        AppendOwned(runList, new GOVSelectOptionalContent(
                                 mFlags == kPreserveInitialView
                                     ? int32_t(GOVSelectOptionalContent::kDefaultInvisible)
                                     : int32_t(GOVSelectOptionalContent::kInvisible)));
        if (layers)
            AppendOwned(runList, new GOVSelectOperator(GOVSelectOperator::kAnd));
        AppendContext(runList, kRemovedInvisibleContext);
        AppendReporting(runList, new GOVDefaultRemove());
        AppendOwned(runList, new GOVResetReportContext());
        // Drops the selection of hidden objects, so that the next step works on the one beneath
        // it.
        AppendOwned(runList, new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    }
    AppendContext(runList, kRemovedFromLayerContext);
    AppendReporting(runList, new GOVChangeRemoveFromOC(!layers));
    AppendOwned(runList, new GOVResetReportContext());
    // Undoes the selection pushed at the start. The objects variant pushed none there, so removing
    // one would take away the caller's own.
    if (layers)
        AppendOwned(runList, new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    AppendContext(runList, kRemovedLayerContext);
    // Runs last because a layer counts as empty only once the steps before have removed its
    // objects or taken them out.
    AppendReporting(runList, new GOVRemoveEmptyLayers(layers));
    AppendOwned(runList, new GOVResetReportContext());
}

void CreateChangeOCFlatten(GOVisitorRegistration&) {
    // One class serves two registered visitors, each with its own ID and name and both starting
    // with the initial view.
    Register(new GOVChangeOCFlatten(GOVChangeOCFlatten::kPreserveInitialView, true));
    Register(new GOVChangeOCFlatten(GOVChangeOCFlatten::kPreserveInitialView, false));
}
