/*
 * Copies and performs a roll step, which hands its count and shift to the stack and ignores the
 * colorant.
 */
#include "model/native/GOColorantSelectionRollOperator.h"

#include "model/GOSelectable.h"

std::unique_ptr<GOColorantSelectionOperator> GOColorantSelectionRollOperator::Clone() const {
    return std::make_unique<GOColorantSelectionRollOperator>(mCount, mShift);
}

void GOColorantSelectionRollOperator::Apply(const GBuffer&, GOSelectable& stack) const {
    stack.Roll(mCount, mShift);
}
