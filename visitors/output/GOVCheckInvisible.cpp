/*
 * Reports the texts and paths that an attached GOVSelectInvisible picks out. The constructor sets
 * the kinds to visit, the identity and the select visitor; the two callbacks then add one instance
 * per object they receive, without testing it again. There are no settings, so the record methods
 * neither write nor read anything.
 */
#include "visitors/output/GOVCheckInvisible.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectInvisible.h"

namespace {

const int32_t kGOVCheckInvisibleNameMessage = 405213;
const int32_t kGOVCheckInvisibleRecordMessage = 4308433;
const uint32_t kGOVCheckInvisibleFlags = 0x1f000;
const int32_t kGOVCheckInvisibleSubID = 0;
const int32_t kGOVCheckInvisiblePageContentKind = 6;
const int32_t kFormContentKind = 7;

} // namespace

GOVCheckInvisible::GOVCheckInvisible() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckInvisiblePageContentKind) |
                                  GOObjectKindSet(kFormContentKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckInvisibleFlags);
    SetSubID(kGOVCheckInvisibleSubID);
    // The callbacks test nothing themselves, so without this selection they would report every
    // text and path they are shown.
    SetSelectVisitor(new GOVSelectInvisible);
}

GOVCheckInvisible::GOVCheckInvisible(const GOVCheckInvisible& other) = default;

GOVCheckInvisible::~GOVCheckInvisible() = default;

GOVisitorBase* GOVCheckInvisible::Clone() const {
    return new GOVCheckInvisible(*this);
}

void GOVCheckInvisible::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckInvisibleNameMessage, out);
}

void GOVCheckInvisible::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckInvisible::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds without looking at the record, since there is no value whose absence could matter.
bool GOVCheckInvisible::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckInvisible::ConfigurationCreated() {
    SetMessage(kGOVCheckInvisibleRecordMessage);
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
