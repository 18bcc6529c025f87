#pragma once

#include "graphics/functions/CalculatorValue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace GraphicsTools {

// A PostScript calculator program compiled into token lists, with the operand stack it runs on.
// The interpreter knows numbers, booleans, procedures and 42 arithmetic, logical and stack
// operators: it reaches nothing outside its own stack. Errors are thrown as ProcError.
class CalculatorProgram {
public:
    static constexpr int32_t kStackSize = 100;
    // Deeper procedure nesting does not compile (syntax error).
    static constexpr int32_t kMaxNesting = 100;
    // Deeper nesting of if and ifelse while running is a stack overflow.
    static constexpr int32_t kMaxCallDepth = 100;
    // More operators in one run are refused (kExecutionLimit): nested doubling of procedures
    // would otherwise take exponential time.
    static constexpr int64_t kMaxOperations = 1000000;

    enum Operator : int32_t {
        kAbs = 1,
        kAdd,
        kAnd,
        kAtan,
        kBitshift,
        kCeiling,
        kCos,
        kCvi,
        kCvr,
        kDiv,
        kExp,
        kFloor,
        kIdiv,
        kLn,
        kLog,
        kMod,
        kMul,
        kNeg,
        kNot,
        kOr,
        kRound,
        kSin,
        kSqrt,
        kSub,
        kTruncate,
        kXor,
        kTrue,
        kFalse,
        kEq,
        kGe,
        kGt,
        kIf,
        kIfelse,
        kLe,
        kLt,
        kNe,
        kCopy,
        kDup,
        kExch,
        kIndex,
        kPop,
        kRoll,
        kOpenBrace,
        kCloseBrace
    };

    CalculatorProgram();

    // Compiles the program text; throws ProcError kSyntaxError.
    void Compile(const std::string& text);
    // Places the inputs on the stack as reals, input 0 deepest, and runs the main list.
    void Run(const double* inputs, int32_t count);

    // Programs that only push numbers and move, add, subtract and multiply reals, with every
    // depth known before they run, are also planned as a plain list of steps on doubles for a
    // given number of real inputs (copy and roll among the moves where integers written before
    // them give their counts, while SetPlannedCountedMoves allows). The plan is made on the first
    // call for a count.
    // PlannedOutputs answers the depth the plan leaves, or -1 where Run must be used.
    int32_t PlannedOutputs(int32_t inputCount) {
        if (mPlannedInputs != inputCount)
            Plan(inputCount);
        return mPlannedOutputs;
    }
    // The same results as Run followed by AsNumber of each entry, for the planned count; the
    // operand stack is left alone.
    void RunPlanned(const double* inputs, double* outputs) const {
        double below[kStackSize];
        const int32_t depth = mPlannedInputs;
        double top = 0;
        if (depth > 0) {
            for (int32_t i = 0; i + 1 < depth; ++i)
                below[i] = inputs[i];
            top = inputs[depth - 1];
        }
        top = RunPlannedSteps(below, top);
        for (int32_t i = 0; i + 1 < mPlannedOutputs; ++i)
            outputs[i] = below[i];
        if (mPlannedOutputs > 0)
            outputs[mPlannedOutputs - 1] = top;
    }
    // The same on the planned inputs as the top entry (answered) and the entries under it
    // (below, kStackSize entries, deepest first): the plan ends with its outputs there.
    double RunPlannedSteps(double* below, double top) const {
        // The top entry stays in a register: most steps then touch no memory at all.
        int32_t depth = mPlannedInputs;
        for (const PlannedStep& step : mPlannedSteps) {
            switch (step.op) {
            case kPushNumber:
                if (depth > 0)
                    below[depth - 1] = top;
                top = step.number;
                ++depth;
                break;
            case kDup:
                below[depth - 1] = top;
                ++depth;
                break;
            case kExch:
                std::swap(top, below[depth - 2]);
                break;
            case kPop:
                if (--depth > 0)
                    top = below[depth - 1];
                break;
            case kAdd:
                top = below[depth - 2] + top;
                --depth;
                break;
            case kSub:
                top = below[depth - 2] - top;
                --depth;
                break;
            case kMul:
                top = below[depth - 2] * top;
                --depth;
                break;
            case kSquare:
                top = top * top;
                break;
            case kAddNumber:
                top = top + step.number;
                break;
            case kSubNumber:
                top = top - step.number;
                break;
            case kCopyCount:
            case kRollCount:
                top = CountedMove(step, below, top, depth);
                break;
            default:
                top = top * step.number;
                break;
            }
        }
        return top;
    }
    // Whether copy and roll of counts written before them are planned (the default) or leave
    // their programs to Run, as a reference for tests; the values are the same.
    static void SetPlannedCountedMoves(bool on) { sPlannedCountedMoves = on; }

    int32_t StackCount() const { return mTop; }
    const CalculatorValue& StackEntry(int32_t i) const { return stack[i]; }
    // A real as it is, an integer or a procedure as its number, a boolean as 0 or 1.
    static double AsNumber(const CalculatorValue& value) {
        switch (value.kind) {
        case CalculatorValue::kReal:
            return value.real;
        case CalculatorValue::kBoolean:
            return value.boolean;
        default:
            return value.integer;
        }
    }

    std::vector<CalculatorValue> main;
    std::vector<std::vector<CalculatorValue>> procedures;
    CalculatorValue stack[kStackSize];

private:
    struct Cursor;
    bool ReadToken(Cursor& cursor, CalculatorValue& token) const;
    void ParseProcedure(Cursor& cursor, std::vector<CalculatorValue>& list, int32_t depth);

    void Execute(const std::vector<CalculatorValue>& list, int32_t depth);
    void ExecuteOperator(int32_t op, int32_t depth);
    void Push(const CalculatorValue& value);
    void Need(int32_t count) const;

    // A number the plan pushes: real or integer, it only ever meets reals in arithmetic. The
    // other steps fuse an operator with the step before it: dup mul, and a number followed by
    // add, sub or mul.
    static constexpr int32_t kPushNumber = 0;
    static constexpr int32_t kSquare = -1;
    static constexpr int32_t kAddNumber = -2;
    static constexpr int32_t kSubNumber = -3;
    static constexpr int32_t kMulNumber = -4;
    // copy of count entries, roll of count entries by shift (0 < shift < count).
    static constexpr int32_t kCopyCount = -5;
    static constexpr int32_t kRollCount = -6;
    struct PlannedStep {
        int32_t op;
        double number;
        int32_t count = 0;
        int32_t shift = 0;
    };
    // The counted step on the depth entries (below and the top), the top answered.
    static double CountedMove(const PlannedStep& step, double* below, double top, int32_t& depth);
    static bool sPlannedCountedMoves;
    static bool Fuse(std::vector<PlannedStep>& steps, int32_t op);
    void Plan(int32_t inputCount);

    int32_t mTop = 0;
    int64_t mOperations = 0;
    int32_t mPlannedInputs = -1;
    int32_t mPlannedOutputs = -1;
    std::vector<PlannedStep> mPlannedSteps;
};

} // namespace GraphicsTools
