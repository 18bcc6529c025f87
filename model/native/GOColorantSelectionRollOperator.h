#pragma once

#include "model/native/GOColorantSelectionOperator.h"

// Rolls the count topmost values by shift places; its result depends on count expressions.
class GOColorantSelectionRollOperator : public GOColorantSelectionOperator {
public:
    GOColorantSelectionRollOperator(int32_t count, int32_t shift) : mCount(count), mShift(shift) {}

    std::unique_ptr<GOColorantSelectionOperator> Clone() const override;
    void Apply(const GBuffer& name, GOSelectable& stack) const override;
    int32_t GetOperandCount() const override { return mCount; }
    int32_t GetPopCount() const override { return 1; }

private:
    int32_t mCount;
    int32_t mShift;
};
