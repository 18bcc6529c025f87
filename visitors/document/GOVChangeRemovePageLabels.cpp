#include "visitors/document/GOVChangeRemovePageLabels.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovepagelabels {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kNameMessage = 475960;
const int32_t kRecordMessage = 4312140;

} // namespace changeremovepagelabels
} // namespace

GOVChangeRemovePageLabels::GOVChangeRemovePageLabels() {
    SetID(kVisitorID);
    SetFlags(changeremovepagelabels::kWorkflowFlags);
}

GOVChangeRemovePageLabels::GOVChangeRemovePageLabels(const GOVChangeRemovePageLabels& other) =
    default;

GOVChangeRemovePageLabels::~GOVChangeRemovePageLabels() = default;

GOVisitorBase* GOVChangeRemovePageLabels::Clone() const {
    return new GOVChangeRemovePageLabels(*this);
}

int32_t GOVChangeRemovePageLabels::GetVersion() const {
    return changeremovepagelabels::kVersion;
}

void GOVChangeRemovePageLabels::GetName(GString& out) const {
    LookupLocalizedString(changeremovepagelabels::kNameMessage, out);
}

void GOVChangeRemovePageLabels::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemovePageLabels::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemovePageLabels::ChangeDocument(GODocument* document) {
    if (!document || !document->HasPageLabels())
        return 0;
    document->RemovePageLabels();
    AddOwnInstance();
    return 3;
}

void GOVChangeRemovePageLabels::ConfigurationCreated() {
    SetMessage(changeremovepagelabels::kRecordMessage);
}

void CreateChangeRemovePageLabels(GOVisitorRegistration&) {
    Register(new GOVChangeRemovePageLabels);
}
