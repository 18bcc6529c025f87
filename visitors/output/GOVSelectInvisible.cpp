/*
 * Selects an object when its fill flag and its stroke flag are both off. Only the text and path
 * hooks are overridden, and the class has no settings or state of its own, so each answer depends
 * on the object alone.
 */
#include "visitors/output/GOVSelectInvisible.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectInvisibleNameMessage = 405212;
const uint32_t kGOVSelectInvisibleFlags = 0x1f000;
const int32_t kGOVSelectInvisibleSubID = 0;

} // namespace

GOVSelectInvisible::GOVSelectInvisible() {
    SetID(kVisitorID);
    SetFlags(kGOVSelectInvisibleFlags);
    SetSubID(kGOVSelectInvisibleSubID);
}

GOVSelectInvisible::GOVSelectInvisible(const GOVSelectInvisible& other) = default;

GOVSelectInvisible::~GOVSelectInvisible() = default;

GOVisitorBase* GOVSelectInvisible::Clone() const {
    return new GOVSelectInvisible(*this);
}

void GOVSelectInvisible::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectInvisibleNameMessage, out);
}

void GOVSelectInvisible::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectInvisible::WriteSettings(const GOTaggedRecord&) const {}

// Reports success without looking at the record.
bool GOVSelectInvisible::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectInvisible::SelectText(GOText* text) {
    // Text that is stroked but not filled still shows its outlines, so it is not selected.
    return !text->IsTextFilled() && !text->IsTextStroked();
}

bool GOVSelectInvisible::SelectPath(GOPath* path) {
    // No clip flag is read: a path that neither paints nor clips is selected as well.
    return !path->IsFilled() && !path->IsStroked();
}

void CreateSelectInvisible(GOVisitorRegistration&) {
    Register(new GOVSelectInvisible);
}
