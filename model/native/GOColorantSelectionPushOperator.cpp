#include "model/native/GOColorantSelectionPushOperator.h"

#include "model/GOSelectable.h"

std::unique_ptr<GOColorantSelectionOperator> GOColorantSelectionPushOperator::Clone() const {
    // The set's copy duplicates it slot by slot: used marks, home counts and keys.
    return std::make_unique<GOColorantSelectionPushOperator>(mNames);
}

void GOColorantSelectionPushOperator::Apply(const GBuffer& name, GOSelectable& stack) const {
    stack.PushSelection(mNames.Contains(name));
}
