/*
 * Holds an object's marked-content nesting and compatibility level, and reports each change made
 * through its setters to the owning content. Copied objects share one counted state until one of
 * them replaces its levels, and only the cloning constructor builds a separate state at once.
 */
#include "model/content/GOMarkable.h"

#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentProperty.h"

GOMarkable::GOMarkable() : mState(new GOMarkedContentState), mCompatibilityLevel(0) {}

GOMarkable::GOMarkable(const GOMarkable& other)
    : mState(other.mState), mCompatibilityLevel(other.mCompatibilityLevel) {}

GOMarkable::GOMarkable(const GOMarkable& other, GOCloneStrategy& strategy)
    : mState(other.mState->Clone(strategy)), mCompatibilityLevel(other.mCompatibilityLevel) {}

GOMarkable::~GOMarkable() = default;

const GOMarkedContentLevels& GOMarkable::GetMarkedContent() const {
    return mState->GetLevels();
}

void GOMarkable::ModifyMarkedContent(const GOMarkedContentLevels& levels) {
    // A count above one means other objects hold this state too, so writing into it would change
    // their nesting as well.
    if (mState->GetRefCount() > 1)
        mState = GSharedObject<GOMarkedContentState>(new GOMarkedContentState(levels));
    else
        mState->SetLevels(levels);
    NotifyOwner();
}

GSharedObject<GOMarkedContentState> GOMarkable::GetMarkedContentState() const {
    return mState;
}

void GOMarkable::SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state) {
    if (state.IsNull())
        mState = GSharedObject<GOMarkedContentState>(new GOMarkedContentState);
    else
        mState = state;
    // Runs after the assignment, so the owner is marked changed once the new state is in place.
    NotifyOwner();
}

void GOMarkable::SetCompatibilityLevel(int32_t level) {
    mCompatibilityLevel = level;
    NotifyOwner();
}

int32_t GOMarkable::GetCompatibilityLevel() const {
    return mCompatibilityLevel;
}

void GOMarkable::NotifyOwner() {
    // An object that belongs to no content has nobody to tell.
    if (GOContent* owner = GetOwner())
        owner->SetChanged();
}
