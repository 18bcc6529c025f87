#pragma once

#include "core/containers/GTable.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GOColorantSelectionOperator;

// One recorded step: its operator, how many steps make up the expression ending here (at least
// 1) and the stack depth after it, counted from the start of the program.
struct GOColorantSelectionStep {
    bool mOwned;
    GOColorantSelectionOperator* mOperator;
    int32_t mSize;
    int32_t mDepth;
};

// The record of how a page's selection stack was built, replayed to ask whether the page is
// selected for one colorant. Every step leaves exactly one result on the stack.
class GOColorantSelectionProgram {
public:
    GOColorantSelectionProgram() = default;
    GOColorantSelectionProgram(const GOColorantSelectionProgram&) = delete;
    GOColorantSelectionProgram& operator=(const GOColorantSelectionProgram&) = delete;
    ~GOColorantSelectionProgram();

    // Appends a step for the operator (taken over), then trims.
    void Append(std::unique_ptr<GOColorantSelectionOperator> op);
    // Once the stack has grown more than ten levels past 32, drops the steps that the 32
    // topmost values do not need and lowers the depths by as much.
    void Trim();
    // Replays the last expression on a fresh stack and answers its top.
    bool Evaluate(const GBuffer& name) const;
    // Appends clones of the steps of the last expression to the other program, untrimmed.
    void CopyLastExpressionTo(GOColorantSelectionProgram& other) const;
    // Becomes a copy of the other program.
    void Assign(const GOColorantSelectionProgram& other);
    // Appends clones of all steps of the other program, then trims.
    void AppendSteps(const GOColorantSelectionProgram& other);
    void Clear();

    int32_t GetStepCount() const { return mSteps.GetCount(); }
    const GOColorantSelectionStep& GetStep(int32_t index) const { return mSteps[index]; }

private:
    int32_t LastExpressionStart() const;
    void AppendCloneOf(const GOColorantSelectionStep& step);
    static void DeleteOperatorOf(GOColorantSelectionStep& step);

    GTable<GOColorantSelectionStep> mSteps;
};
