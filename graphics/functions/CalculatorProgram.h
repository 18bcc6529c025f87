#pragma once

#include "graphics/functions/CalculatorValue.h"

#include <cstdint>
#include <string>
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

    int32_t mTop = 0;
    int64_t mOperations = 0;
};

} // namespace GraphicsTools
