/*
 * Picks out text and paths for which both the fill and the stroke query answer no. It has no
 * options, so there is nothing to store and reading settings succeeds without touching the record.
 */
#include "visitors/structure/GOVSelectNonRenderingObjects.h"

#include "core/localization/GStringTable.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectnonrendering {

const int32_t kNameMessage = 410290;
const uint32_t kWorkflowFlags = 0x1f000;

} // namespace selectnonrendering
} // namespace

GOVSelectNonRenderingObjects::GOVSelectNonRenderingObjects() {
    SetID(kVisitorID);
    SetFlags(selectnonrendering::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectNonRenderingObjects::GOVSelectNonRenderingObjects(
    const GOVSelectNonRenderingObjects& other) = default;

GOVSelectNonRenderingObjects::~GOVSelectNonRenderingObjects() = default;

GOVisitorBase* GOVSelectNonRenderingObjects::Clone() const {
    return new GOVSelectNonRenderingObjects(*this);
}

int32_t GOVSelectNonRenderingObjects::GetVersion() const {
    return 1;
}

void GOVSelectNonRenderingObjects::GetName(GString& out) const {
    LookupLocalizedString(selectnonrendering::kNameMessage, out);
}

void GOVSelectNonRenderingObjects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectNonRenderingObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Both queries must be false: text that is only stroked still paints and is left alone. The
// pointer is used without a null test, so callers must pass a real object.
bool GOVSelectNonRenderingObjects::SelectText(GOText* text) {
    return !text->IsTextFilled() && !text->IsTextStroked();
}

// A path that serves only as a clip is a typical match. As with text, the pointer must not be
// null.
bool GOVSelectNonRenderingObjects::SelectPath(GOPath* path) {
    return !path->IsFilled() && !path->IsStroked();
}

void CreateSelectNonRenderingObjects(GOVisitorRegistration&) {
    Register(new GOVSelectNonRenderingObjects);
}
