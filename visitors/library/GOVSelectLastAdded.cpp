#include "visitors/library/GOVSelectLastAdded.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectLastAddedNameMessage = 410580;

} // namespace

GOVSelectLastAdded::GOVSelectLastAdded() {
    SetID(kVisitorID);
    SetFlags(0);
    SetSubID(0);
}

GOVSelectLastAdded::GOVSelectLastAdded(const GOVSelectLastAdded& other) = default;

GOVSelectLastAdded::~GOVSelectLastAdded() = default;

GOVisitorBase* GOVSelectLastAdded::Clone() const {
    return new GOVSelectLastAdded(*this);
}

void GOVSelectLastAdded::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectLastAddedNameMessage, out);
}

void GOVSelectLastAdded::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectLastAdded::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectLastAdded::SelectObject(GOObject* object) {
    return (object->GetUserFlags() & kLastAddedFlag) != 0;
}

void CreateSelectLastAdded() {
    Register(new GOVSelectLastAdded);
}
