#include "model/elements/GOClippingObject.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"

#include <memory>

namespace {

constexpr int32_t kCouldNotDetermineType = 1111008;

} // namespace

const GOObjectKindSet& GOClippingObject::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOClippingObject* GOClippingObject::MakeUnique() {
    if (GetRefCount() < 2)
        return this;
    GOCloneStrategyShallow strategy;
    std::unique_ptr<GOObject> copy = Clone(strategy);
    auto* clip = dynamic_cast<GOClippingObject*>(copy.get());
    // The caller puts the answer in place of a clip it shares: no copy, or a copy that is no
    // clip, would lose that clip.
    if (!clip)
        throw GOSimpleException(kCouldNotDetermineType);
    copy.release();
    return clip;
}

bool GOClippingObject::IntersectsQuad(const GQuad& quad) {
    return IntersectsQuad(quad, false);
}

bool GOClippingObject::MeetsPolygon(const GQuad&) {
    return false;
}
