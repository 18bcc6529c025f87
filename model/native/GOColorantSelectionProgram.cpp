/*
 * Keeps a stack program as a flat list of steps, each recording the size of the expression it
 * ends. Append derives size and depth from the steps already there, and Evaluate uses the last
 * size to replay only what the top value needs. Trim drops old steps once the depth has grown too
 * far. The list owns its operators through raw pointers, so DeleteOperatorOf has to run before a
 * step is removed.
 */
#include "model/native/GOColorantSelectionProgram.h"

#include "model/GOSelectable.h"
#include "model/native/GOColorantSelectionOperator.h"

#include <algorithm>

namespace {
// Past this depth the program is trimmed to what the stack's 32 values need.
constexpr int32_t kTrimDepth = 42;
// The gap to kTrimDepth avoids a trim at every push: after a cut to 32, the depth must reach 43
// before the next one.
constexpr int32_t kKeptDepth = 32;
} // namespace

GOColorantSelectionProgram::~GOColorantSelectionProgram() {
    Clear();
}

void GOColorantSelectionProgram::DeleteOperatorOf(GOColorantSelectionStep& step) {
    if (step.mOwned)
        delete step.mOperator;
    step.mOperator = nullptr;
    step.mOwned = false;
}

void GOColorantSelectionProgram::Append(std::unique_ptr<GOColorantSelectionOperator> op) {
    const int32_t operands = op->GetOperandCount();
    const int32_t count = mSteps.GetCount();
    // Skips one whole expression backwards per operand. The operand count of a roll comes from
    // settings and may be huge: once the whole program is skipped nothing more changes.
    int64_t covered = 0;
    for (int32_t k = 0; k < operands && covered < count; ++k)
        covered += mSteps[count - static_cast<int32_t>(covered) - 1].mSize;
    const int32_t previousDepth = count > 0 ? mSteps[count - 1].mDepth : 0;
    GOColorantSelectionStep step;
    step.mOwned = true;
    // Push, push, PopOr gives sizes 1, 1 and 2 + 1 = 3, and depths 1, 2 and 2 - 2 + 1 = 1.
    step.mSize = static_cast<int32_t>(covered) + 1;
    step.mDepth = previousDepth - op->GetPopCount() + 1;
    step.mOperator = op.get();
    mSteps.Append(step);
    // Released only once the table holds the pointer, so the operator is still freed if Append
    // throws.
    op.release();
    Trim();
}

void GOColorantSelectionProgram::Trim() {
    const int32_t count = mSteps.GetCount();
    if (count == 0 || mSteps[count - 1].mDepth <= kTrimDepth)
        return;
    // After 43 pushes the limit is 11; the first step above it has index 11, so begin and base are
    // both 11 and the 32 steps left get depths 1 to 32.
    const int32_t limit = mSteps[count - 1].mDepth - kKeptDepth;
    int32_t begin = count;
    for (int32_t i = 0; i < count; ++i) {
        if (mSteps[i].mDepth > limit)
            begin = std::min(begin, i - mSteps[i].mSize + 1);
    }
    // An expression that is still needed starts at the first step, so nothing can be dropped.
    if (begin < 1)
        return;
    const int32_t base = mSteps[begin - 1].mDepth;
    for (int32_t i = begin - 1; i >= 0; --i) {
        DeleteOperatorOf(mSteps[i]);
        mSteps.RemoveAt(i);
    }
    for (int32_t i = 0; i < mSteps.GetCount(); ++i)
        mSteps[i].mDepth -= base;
}

int32_t GOColorantSelectionProgram::LastExpressionStart() const {
    const int32_t count = mSteps.GetCount();
    if (count == 0)
        return 0;
    return std::max(0, count - mSteps[count - 1].mSize);
}

bool GOColorantSelectionProgram::Evaluate(const GBuffer& name) const {
    GOSelectable stack;
    for (int32_t i = LastExpressionStart(); i < mSteps.GetCount(); ++i)
        mSteps[i].mOperator->Apply(name, stack);
    return stack.IsSelected();
}

// The step may lie in this very table, as when AppendSteps is given its own program, so its fields
// are read before the table changes.
void GOColorantSelectionProgram::AppendCloneOf(const GOColorantSelectionStep& step) {
    std::unique_ptr<GOColorantSelectionOperator> copy = step.mOperator->Clone();
    GOColorantSelectionStep cloned;
    cloned.mOwned = true;
    cloned.mOperator = copy.get();
    cloned.mSize = step.mSize;
    cloned.mDepth = step.mDepth;
    mSteps.Append(cloned);
    copy.release();
}

void GOColorantSelectionProgram::CopyLastExpressionTo(GOColorantSelectionProgram& other) const {
    for (int32_t i = LastExpressionStart(); i < mSteps.GetCount(); ++i)
        other.AppendCloneOf(mSteps[i]);
}

void GOColorantSelectionProgram::Assign(const GOColorantSelectionProgram& other) {
    // Clear would otherwise empty the source before it is copied.
    if (&other == this)
        return;
    Clear();
    for (int32_t i = 0; i < other.mSteps.GetCount(); ++i)
        AppendCloneOf(other.mSteps[i]);
}

void GOColorantSelectionProgram::AppendSteps(const GOColorantSelectionProgram& other) {
    // Counted first: the other program may be this one.
    const int32_t count = other.mSteps.GetCount();
    for (int32_t i = 0; i < count; ++i)
        AppendCloneOf(other.mSteps[i]);
    Trim();
}

void GOColorantSelectionProgram::Clear() {
    for (int32_t i = mSteps.GetCount() - 1; i >= 0; --i) {
        DeleteOperatorOf(mSteps[i]);
        mSteps.RemoveAt(i);
    }
}
