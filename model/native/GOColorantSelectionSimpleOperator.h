#pragma once

#include "model/native/GOColorantSelectionOperator.h"

// A fixed stack step: 0 push true, 1 push false, 2 PopOr, 3 PopAnd, 4 Invert, 5 PopXor, 6 Pop,
// 7 DuplicateTop. Any other kind does nothing.
class GOColorantSelectionSimpleOperator : public GOColorantSelectionOperator {
public:
    enum Kind : int32_t {
        kPushTrue = 0,
        kPushFalse = 1,
        kPopOr = 2,
        kPopAnd = 3,
        kInvert = 4,
        kPopXor = 5,
        kPop = 6,
        kDuplicateTop = 7,
    };

    explicit GOColorantSelectionSimpleOperator(int32_t kind) : mKind(kind) {}

    std::unique_ptr<GOColorantSelectionOperator> Clone() const override;
    void Apply(const GBuffer& name, GOSelectable& stack) const override;
    int32_t GetOperandCount() const override;
    int32_t GetPopCount() const override;

    int32_t GetKind() const { return mKind; }

private:
    int32_t mKind;
};
