#include "model/GOCloneStrategy.h"

#include "model/GOException.h"
#include "model/elements/GOClippingObject.h"

#include <memory>

namespace {

constexpr int32_t kGOCloneStrategyCouldNotDetermineType = 1111008;

} // namespace

GOClippingObject* GOCloneStrategy::CloneClipStateDeeply(GOClippingObject* clipState) {
    if (!clipState)
        return nullptr;
    std::unique_ptr<GOObject> copy = clipState->Clone(*this);
    if (!copy)
        return nullptr;
    auto* clipCopy = dynamic_cast<GOClippingObject*>(copy.get());
    // A copy of another kind could never be carried as a clip state.
    if (!clipCopy)
        throw GOSimpleException(kGOCloneStrategyCouldNotDetermineType);
    copy.release();
    return clipCopy;
}
