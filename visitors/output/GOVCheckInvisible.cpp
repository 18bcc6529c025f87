#include "visitors/output/GOVCheckInvisible.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectInvisible.h"

namespace {

const int32_t kNameMessage = 405213;
const int32_t kRecordMessage = 4308433;
const uint32_t kFlags = 0x1f000;
const int32_t kSubID = 0;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;

} // namespace

GOVCheckInvisible::GOVCheckInvisible() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageContentKind) |
                                  GOObjectKindSet(kFormContentKind));
    SetID(kVisitorID);
    SetFlags(kFlags);
    SetSubID(kSubID);
    SetSelectVisitor(new GOVSelectInvisible);
}

GOVCheckInvisible::GOVCheckInvisible(const GOVCheckInvisible& other) = default;

GOVCheckInvisible::~GOVCheckInvisible() = default;

GOVisitorBase* GOVCheckInvisible::Clone() const {
    return new GOVCheckInvisible(*this);
}

void GOVCheckInvisible::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GOVCheckInvisible::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckInvisible::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckInvisible::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckInvisible::ConfigurationCreated() {
    SetMessage(kRecordMessage);
}

void GOVCheckInvisible::CheckText(GOText*) {
    AddOwnInstance();
}

void GOVCheckInvisible::CheckPath(GOPath*) {
    AddOwnInstance();
}

void CreateCheckInvisible(GOVisitorRegistration&) {
    Register(new GOVCheckInvisible);
}
