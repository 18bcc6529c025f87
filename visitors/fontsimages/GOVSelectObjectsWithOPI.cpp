/*
 * Selects images and forms to which an OPI dictionary applies, either their own or one on a form
 * around them. The surrounding forms come from GOContextStack, which is reached through static
 * calls, so the answer depends on where the traversal stands at that moment and not on the object
 * alone. Both select methods share EffectiveOPI and differ only in the object they ask.
 */
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectobjectswithopi {

const uint32_t kSelectObjectsWithOPIFlags = 0xE3FE0000u;
const int32_t kSelectObjectsWithOPIName = 472190;

} // namespace selectobjectswithopi
} // namespace

GOVSelectObjectsWithOPI::GOVSelectObjectsWithOPI() {
    SetID(kVisitorID);
    SetFlags(selectobjectswithopi::kSelectObjectsWithOPIFlags);
    SetSubID(0);
}

GOVSelectObjectsWithOPI::GOVSelectObjectsWithOPI(const GOVSelectObjectsWithOPI& other) = default;

GOVSelectObjectsWithOPI::~GOVSelectObjectsWithOPI() = default;

void GOVSelectObjectsWithOPI::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectObjectsWithOPI::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOVisitorBase* GOVSelectObjectsWithOPI::Clone() const {
    return new GOVSelectObjectsWithOPI(*this);
}

void GOVSelectObjectsWithOPI::GetName(GString& out) const {
    LookupLocalizedString(selectobjectswithopi::kSelectObjectsWithOPIName, out);
}

void GOVSelectObjectsWithOPI::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVSelectObjectsWithOPI::IsOPIDictionary(const GAObject& opi) {
    return opi.IsValid() && opi.GetType() == GAObjectImp::kDict;
}

// Walks down from the highest stack index and returns the first dictionary, so the nearest form
// wins. At depth 3 it tries index 2, then 1; at depth 1 or less the loop does not run.
GAObject GOVSelectObjectsWithOPI::EnclosingOPI() {
    // Entry 0 is the stack's placeholder.
    for (int32_t index = GOContextStack::GetFormDepth() - 1; index >= 1; --index) {
        GOForm* form = GOContextStack::FormAt(index);
        if (!form)
            continue;
        const GAObject opi = form->GetOPI();
        // A form without a dictionary does not end the search; the forms outside it are still
        // tried.
        if (IsOPIDictionary(opi))
            return opi;
    }
    return GAObject();
}

GAObject GOVSelectObjectsWithOPI::EffectiveOPI(const GAObject& own) {
    // An own entry that is not a dictionary counts as absent, so the enclosing forms are consulted
    // for it too.
    return IsOPIDictionary(own) ? own : EnclosingOPI();
}

bool GOVSelectObjectsWithOPI::SelectImage(GOImage* image) {
    return image && IsOPIDictionary(EffectiveOPI(image->GetOPI()));
}

bool GOVSelectObjectsWithOPI::SelectForm(GOForm* form) {
    return form && IsOPIDictionary(EffectiveOPI(form->GetOPI()));
}

void CreateSelectObjectsWithOPI(GOVisitorRegistration&) {
    Register(new GOVSelectObjectsWithOPI());
}
