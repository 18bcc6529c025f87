#include "visitors/conformance/GOVRemoveDPartMetadata.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removedpartmetadata {

const uint32_t kWorkflowFlags = 0x100000;
const int32_t kNameMessage = 406260;
const int32_t kRecordMessage = 4312900;

} // namespace removedpartmetadata
} // namespace

GOVRemoveDPartMetadata::GOVRemoveDPartMetadata() {
    SetID(kVisitorID);
    SetFlags(removedpartmetadata::kWorkflowFlags);
}

GOVRemoveDPartMetadata::GOVRemoveDPartMetadata(const GOVRemoveDPartMetadata& other) = default;

GOVRemoveDPartMetadata::~GOVRemoveDPartMetadata() = default;

GOVisitorBase* GOVRemoveDPartMetadata::Clone() const {
    return new GOVRemoveDPartMetadata(*this);
}

int32_t GOVRemoveDPartMetadata::GetVersion() const {
    return 1;
}

void GOVRemoveDPartMetadata::GetName(GString& out) const {
    LookupLocalizedString(removedpartmetadata::kNameMessage, out);
}

void GOVRemoveDPartMetadata::WriteSettings(const GOTaggedRecord&) const {}

bool GOVRemoveDPartMetadata::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVRemoveDPartMetadata::ChangeDocument(GODocument* document) {
    if (!document || !document->GetDPartTree().Get())
        return 0;
    document->RemoveDPartTree();
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own))
        AddInstance(own);
    return 3;
}

void GOVRemoveDPartMetadata::ConfigurationCreated() {
    SetMessage(removedpartmetadata::kRecordMessage);
}

void CreateRemoveDPartMetadata(GOVisitorRegistration&) {
    Register(new GOVRemoveDPartMetadata);
}
