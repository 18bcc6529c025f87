#include "visitors/structure/GOVCheckEmptyLayers.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVEmptyLayerMarks.h"

namespace {
namespace checkemptylayers {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xc01fc80;
const int32_t kSubID = 3;
const int32_t kDocumentKind = 2;
const int32_t kMarkKind = 16;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 474490;
const int32_t kFragmentMessage = 4311391;
const int32_t kEmptyLayerMessage = 4311390;
const GName kLayerNameKey("LayerName");

} // namespace checkemptylayers
} // namespace

GOVCheckEmptyLayers::GOVCheckEmptyLayers()
    : mRemembered(5), mFragment(nullptr), mEmptyLayer(nullptr) {
    using namespace checkemptylayers;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kMarkKind) |
                                  GOObjectKindSet(kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
    SetFlags(kWorkflowFlags);
}

// A copy remembers nothing: the layers belong to the original's run.
GOVCheckEmptyLayers::GOVCheckEmptyLayers(const GOVCheckEmptyLayers& other)
    : GOVDefaultCheck(other), mRemembered(5), mFragment(nullptr), mEmptyLayer(nullptr) {}

GOVCheckEmptyLayers::~GOVCheckEmptyLayers() = default;

GOVisitorBase* GOVCheckEmptyLayers::Clone() const {
    return new GOVCheckEmptyLayers(*this);
}

int32_t GOVCheckEmptyLayers::GetVersion() const {
    return checkemptylayers::kVersion;
}

void GOVCheckEmptyLayers::GetName(GString& out) const {
    LookupLocalizedString(checkemptylayers::kNameMessage, out);
}

void GOVCheckEmptyLayers::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckEmptyLayers::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckEmptyLayers::ConfigurationCreated() {
    using namespace checkemptylayers;
    mFragment = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mFragment)
        SetRecordMessage(mFragment, kFragmentMessage);
    mEmptyLayer = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mEmptyLayer)
        SetRecordMessage(mEmptyLayer, kEmptyLayerMessage);
}

void GOVCheckEmptyLayers::FinishRun() {
    mRemembered.RemoveAll();
    GOVDefaultCheck::FinishRun();
}

void GOVCheckEmptyLayers::CheckOCGroup(GOOCGroup* group) {
    if (group)
        mRemembered.Add(group);
}

void GOVCheckEmptyLayers::CheckMark(GOMark* mark) {
    GTable<GString> names;
    if (!GOVEmptyLayerMarkNames(mark, GOContextStack::CurrentDocument(), names))
        return;
    LogStringTable(mFragment, checkemptylayers::kLayerNameKey, names);
}

void GOVCheckEmptyLayers::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    if (!document || mRemembered.Count() == 0)
        return;
    GTable<GOOCGroupBase*> used;
    GOVCollectLayers collect(used, GetExceptionHandler());
    RunOnAllPages(collect, *document);
    for (int32_t slot = mRemembered.Next(0); slot >= 0; slot = mRemembered.Next(slot + 1)) {
        GOOCGroup* group = mRemembered.KeyAt(slot);
        if (GOVMembershipsReferTo(used, group))
            continue;
        UseUniqueObjectID();
        if (!IsRecordEnabled(mEmptyLayer))
            continue;
        AddInstance(mEmptyLayer);
        if (!IsKeyEnabled(mEmptyLayer, checkemptylayers::kLayerNameKey))
            continue;
        GString name;
        try {
            name = group->GetName();
        } catch (const GException&) {
            // Reported under the empty name.
        }
        AddValue(mEmptyLayer, checkemptylayers::kLayerNameKey, GrValueRef(new GrValueString(name)));
    }
}

void CreateCheckEmptyLayers(GOVisitorRegistration&) {
    Register(new GOVCheckEmptyLayers());
}
