#include "visitors/conformance/GOVRemoveBlackPointCompensation.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removeblackpointcompensation {

const int32_t kNameMessage = 406360;
const int32_t kRecordMessage = 4313500;
const uint32_t kWorkflowFlags = 0x100000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace removeblackpointcompensation
} // namespace

GOVRemoveBlackPointCompensation::GOVRemoveBlackPointCompensation() {
    SetID(kVisitorID);
    SetFlags(removeblackpointcompensation::kWorkflowFlags);
}

GOVRemoveBlackPointCompensation::GOVRemoveBlackPointCompensation(
    const GOVRemoveBlackPointCompensation& other) = default;

GOVRemoveBlackPointCompensation::~GOVRemoveBlackPointCompensation() = default;

GOVisitorBase* GOVRemoveBlackPointCompensation::Clone() const {
    return new GOVRemoveBlackPointCompensation(*this);
}

void GOVRemoveBlackPointCompensation::GetName(GString& out) const {
    LookupLocalizedString(removeblackpointcompensation::kNameMessage, out);
}

void GOVRemoveBlackPointCompensation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVRemoveBlackPointCompensation::WriteSettings(const GOTaggedRecord&) const {}

bool GOVRemoveBlackPointCompensation::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVRemoveBlackPointCompensation::ConfigurationCreated() {
    SetMessage(removeblackpointcompensation::kRecordMessage);
}

int32_t GOVRemoveBlackPointCompensation::ChangeElement(GOElement* element) {
    if (!element->HasBlackPointCompensation())
        return removeblackpointcompensation::kUnchanged;
    element->RemoveBlackPointCompensation();
    AddOwnInstance();
    return removeblackpointcompensation::kChanged;
}

void CreateRemoveBlackPointCompensation(GOVisitorRegistration&) {
    Register(new GOVRemoveBlackPointCompensation());
}
