/*
 * Builds the flipped-object check by giving GOVCheckPlacementBase its IDs and a GOVSelectFlipped,
 * so the base does the reporting and this class adds only its name, cloning and empty settings.
 */
#include "visitors/fontsimages/GOVCheckFlipped.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/document/GOVSelectFlipped.h"
#include "visitors/framework/GOVisitorRegistration.h"

GOVCheckFlipped::GOVCheckFlipped() : GOVCheckPlacementBase(kVisitorID, 410430, 4301169) {
    SetSelectVisitor(new GOVSelectFlipped());
}

GOVisitorBase* GOVCheckFlipped::Clone() const {
    return new GOVCheckFlipped(*this);
}

void GOVCheckFlipped::GetName(GString& out) const {
    LookupLocalizedString(410430, out);
}

// Nothing is written here, so ReadSettings accepts any record without reading it.
void GOVCheckFlipped::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckFlipped::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void CreateCheckFlipped(GOVisitorRegistration&) {
    Register(new GOVCheckFlipped());
}
