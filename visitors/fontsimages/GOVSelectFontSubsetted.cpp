/*
 * Selects a text when its font resource reports itself as a subset; a null text or a text without
 * a font is not selected. The answer comes wholly from the font, so the visitor has no settings
 * and cloning it is a plain copy.
 */
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

GOVSelectFontSubsetted::GOVSelectFontSubsetted() {
    SetID(kVisitorID);
    SetFlags(0x2000);
    SetSubID(0);
}

GOVSelectFontSubsetted::~GOVSelectFontSubsetted() = default;

GOVisitorBase* GOVSelectFontSubsetted::Clone() const {
    return new GOVSelectFontSubsetted(*this);
}

void GOVSelectFontSubsetted::WriteSettings(const GOTaggedRecord&) const {}

// Reading succeeds whatever the record holds, since nothing is taken from it.
bool GOVSelectFontSubsetted::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectFontSubsetted::GetName(GString& out) const {
    LookupLocalizedString(400098, out);
}

bool GOVSelectFontSubsetted::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    return font->IsSubset();
}

void CreateSelectFontSubsetted(GOVisitorRegistration&) {
    Register(new GOVSelectFontSubsetted());
}
