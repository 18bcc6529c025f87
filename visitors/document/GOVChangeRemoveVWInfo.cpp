#include "visitors/document/GOVChangeRemoveVWInfo.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "visitors/document/VeriformWorkflowSupport.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovevwinfo {

const int32_t kNameMessage = 472550;
const int32_t kRecordMessage = 4308174;
const int32_t kFailureMessage = 4309582;
const int32_t kAnticipatedFailureCategory = 15;
const uint32_t kWorkflowFlags = 0x40000;

} // namespace changeremovevwinfo
} // namespace

GOVChangeRemoveVWInfo::GOVChangeRemoveVWInfo() : mFailure(nullptr) {
    SetID(kVisitorID);
    SetFlags(changeremovevwinfo::kWorkflowFlags);
}

GOVChangeRemoveVWInfo::GOVChangeRemoveVWInfo(const GOVChangeRemoveVWInfo& other) = default;

GOVChangeRemoveVWInfo::~GOVChangeRemoveVWInfo() = default;

GOVisitorBase* GOVChangeRemoveVWInfo::Clone() const {
    return new GOVChangeRemoveVWInfo(*this);
}

void GOVChangeRemoveVWInfo::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveVWInfo::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveVWInfo::ChangeDocument(GODocument* document) {
    VeriformWorkflowSupport* service = VeriformWorkflowSupport::Get();
    const GADoc& doc = document->GetPDFDoc();
    if (!service || !service->HasWorkflowInfo(doc))
        return 0;
    service->RemoveWorkflowInfo(doc);
    if (service->HasWorkflowInfo(doc)) {
        if (mFailure && IsRecordEnabled(mFailure))
            AddInstance(mFailure);
        return 0;
    }
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveVWInfo::GetName(GString& out) const {
    LookupLocalizedString(changeremovevwinfo::kNameMessage, out);
}

void GOVChangeRemoveVWInfo::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveVWInfo::ConfigurationCreated() {
    SetMessage(changeremovevwinfo::kRecordMessage);
    mFailure =
        CreateRecordConfiguration(GetSeverity(), changeremovevwinfo::kAnticipatedFailureCategory);
    if (mFailure)
        SetRecordMessage(mFailure, changeremovevwinfo::kFailureMessage);
}

void CreateChangeRemoveVWInfo(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveVWInfo());
}
