/*
 * Performs the selection steps that need nothing but a kind. Apply turns the kind into one stack
 * call, while the two counts let GOColorantSelectionProgram work out expression size and depth
 * without running the step.
 */
#include "model/native/GOColorantSelectionSimpleOperator.h"

#include "model/GOSelectable.h"

std::unique_ptr<GOColorantSelectionOperator> GOColorantSelectionSimpleOperator::Clone() const {
    return std::make_unique<GOColorantSelectionSimpleOperator>(mKind);
}

void GOColorantSelectionSimpleOperator::Apply(const GBuffer&, GOSelectable& stack) const {
    switch (mKind) {
    case kPushTrue:
        stack.PushSelection(true);
        break;
    case kPushFalse:
        stack.PushSelection(false);
        break;
    case kPopOr:
        stack.PopOr();
        break;
    case kPopAnd:
        stack.PopAnd();
        break;
    case kInvert:
        stack.Invert();
        break;
    case kPopXor:
        stack.PopXor();
        break;
    case kPop:
        stack.Pop();
        break;
    case kDuplicateTop:
        stack.DuplicateTop();
        break;
    default:
        break;
    }
}

// Pop counts two because its result is the value below the dropped one, so the expression that
// left that value belongs to it too.
int32_t GOColorantSelectionSimpleOperator::GetOperandCount() const {
    switch (mKind) {
    case kPopOr:
    case kPopAnd:
    case kPopXor:
    case kPop:
        return 2;
    case kInvert:
    case kDuplicateTop:
        return 1;
    default:
        return 0;
    }
}

// The depth changes by 1 minus this: -1 for PopOr, 0 for Invert. DuplicateTop takes the default 0
// and so adds a level, although it depends on one expression.
int32_t GOColorantSelectionSimpleOperator::GetPopCount() const {
    switch (mKind) {
    case kPopOr:
    case kPopAnd:
    case kPopXor:
    case kPop:
        return 2;
    case kInvert:
        return 1;
    default:
        return 0;
    }
}
