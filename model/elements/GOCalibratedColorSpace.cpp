/*
 * Reads the family name from the first element of a colour space array and turns an object-layer
 * failure into a single model exception. Both the member and the static entry share one reader.
 */
#include "model/elements/GOCalibratedColorSpace.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"

namespace {

constexpr int32_t kColorSpaceHasNoName = 1112000;

} // namespace

const GOObjectKindSet& GOCalibratedColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOUniformColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

void GOCalibratedColorSpace::GetFamilyName(GBuffer& name) const {
    ReadFamilyName(GetPDFObject(), name);
}

void GOCalibratedColorSpace::ReadFamilyName(const GAObject& object, GBuffer& name) {
    try {
        // An empty handle has no object to ask.
        if (object.IsValid()) {
            GAArray(object).GetName(0).GetValue(name);
            return;
        }
    } catch (const GAException&) {
    }
    // Reached for an empty handle and after a caught GAException alike; clearing drops whatever a
    // failed read left in the caller's buffer.
    name = GBuffer();
    throw GOSimpleException(kColorSpaceHasNoName);
}
