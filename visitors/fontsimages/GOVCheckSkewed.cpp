/*
 * Defines a page check whose actual test is a separate select visitor: the constructor hands a new
 * GOVSelectSkewed to the placement base, and CreateCheckSkewed registers one instance.
 */
#include "visitors/fontsimages/GOVCheckSkewed.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/document/GOVSelectSkewed.h"
#include "visitors/framework/GOVisitorRegistration.h"

GOVCheckSkewed::GOVCheckSkewed() : GOVCheckPlacementBase(kVisitorID, 410520, 4301168) {
    SetSelectVisitor(new GOVSelectSkewed());
}

GOVisitorBase* GOVCheckSkewed::Clone() const {
    return new GOVCheckSkewed(*this);
}

void GOVCheckSkewed::GetName(GString& out) const {
    LookupLocalizedString(410520, out);
}

// No settings of its own exist to be stored, so ReadSettings accepts any record unread.
void GOVCheckSkewed::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckSkewed::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void CreateCheckSkewed(GOVisitorRegistration&) {
    Register(new GOVCheckSkewed());
}
