/*
 * Picks a text by two properties of its font: it must be of the Type 1 or the TrueType kind, and
 * its flags must include the nonsymbolic one. SelectTextBase works from the font alone, so the
 * result does not depend on earlier calls and there are no settings to store.
 */
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace canbeemulated {

const int32_t kType1FontKind = 38;
const int32_t kTrueTypeFontKind = 39;

} // namespace canbeemulated
} // namespace

GOVSelectFontCanBeEmulated::GOVSelectFontCanBeEmulated() {
    SetID(kVisitorID);
    SetFlags(0x2000);
    SetSubID(0);
}

GOVSelectFontCanBeEmulated::~GOVSelectFontCanBeEmulated() = default;

GOVisitorBase* GOVSelectFontCanBeEmulated::Clone() const {
    return new GOVSelectFontCanBeEmulated(*this);
}

void GOVSelectFontCanBeEmulated::WriteSettings(const GOTaggedRecord&) const {}

// Success is reported without touching the record, so stored data cannot make this select fail to
// load.
bool GOVSelectFontCanBeEmulated::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectFontCanBeEmulated::GetName(GString& out) const {
    LookupLocalizedString(400110, out);
}

bool GOVSelectFontCanBeEmulated::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    const GOObjectKindSet& kinds = font->GetKindSet();
    // One of the two kinds is enough. A font of neither kind is turned down before its flags are
    // looked at, and a text without a font never gets this far.
    if (!kinds.Intersects(GOObjectKindSet(canbeemulated::kType1FontKind)) &&
        !kinds.Intersects(GOObjectKindSet(canbeemulated::kTrueTypeFontKind)))
        return false;
    return font->HasFlags(GOFontResource::kFlagNonsymbolic);
}

void CreateSelectFontCanBeEmulated(GOVisitorRegistration&) {
    Register(new GOVSelectFontCanBeEmulated());
}
