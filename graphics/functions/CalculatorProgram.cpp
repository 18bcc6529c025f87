/*
 * Compiles PostScript-style calculator text into token lists and runs them on a fixed-size stack
 * of typed entries. Compile comes first: it fills main and procedures, where a nested brace block
 * becomes a reference by index. Run loads the inputs as reals and gives main to Execute, which
 * handles common moves and real arithmetic itself and leaves the rest to ExecuteOperator; if and
 * ifelse enter Execute again, one level deeper. Plan is a second route: for a given input count it
 * turns a branch-free program into plain steps on doubles, or reports no plan. Failures are thrown
 * as error codes.
 */
#include "graphics/functions/CalculatorProgram.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/FunctionType4.h"
#include "graphics/functions/ProcError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace GraphicsTools {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kMaxNumberText = 63;
constexpr int32_t kMaxNameLength = 15;

// The order is part of the contract: the name at position i gets operator code i + 1, so "abs" is
// 1 and "roll" is 42, and the execution switches rely on these codes. Moving or inserting a name
// means changing the operator constants and kOperatorCount with it.
const char* const kOperatorNames[] = {
    "abs",   "add", "and",   "atan",  "bitshift", "ceiling", "cos",      "cvi", "cvr",
    "div",   "exp", "floor", "idiv",  "ln",       "log",     "mod",      "mul", "neg",
    "not",   "or",  "round", "sin",   "sqrt",     "sub",     "truncate", "xor", "true",
    "false", "eq",  "ge",    "gt",    "if",       "ifelse",  "le",       "lt",  "ne",
    "copy",  "dup", "exch",  "index", "pop",      "roll"};
constexpr int32_t kOperatorCount = 42;

// Character classes of the program text, independent of the C locale; bytes outside ASCII are
// none of them.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A NaN fails both comparisons and so does not fit, which lets callers use this one test before a
// cast.
bool FitsInt32(double value) {
    return value >= -2147483648.0 && value <= 2147483647.0;
}

// Integer results are computed in 64 bits and narrowed here: 2147483647 + 1 gives 2147483648,
// which no longer fits and becomes a real instead of wrapping.
CalculatorValue IntegerOrReal(int64_t value) {
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max())
        return CalculatorValue::Integer(static_cast<int32_t>(value));
    return CalculatorValue::Real(double(value));
}

// An entry read as a whole number: integers as they are, booleans as 0 or 1, reals rounded
// halves away from zero. A real beyond the 32-bit range (or a NaN) is a range check.
int32_t AsRounded(const CalculatorValue& value) {
    switch (value.kind) {
    case CalculatorValue::kInteger:
    case CalculatorValue::kOperator:
        return value.integer;
    case CalculatorValue::kBoolean:
        return value.boolean;
    default: {
        const double rounded = RoundHalfAwayFromZero(value.real);
        if (!FitsInt32(rounded))
            throw kRangeCheck;
        return static_cast<int32_t>(rounded);
    }
    }
}

} // namespace

// One cursor is passed by reference through the whole recursion, so an outer procedure resumes
// right after the closing brace its nested one consumed.
struct CalculatorProgram::Cursor {
    const char* position;
    const char* end;
};

CalculatorProgram::CalculatorProgram() {
    procedures.reserve(8);
}

// Reads one number, brace or operator name and moves the cursor past it. The caller must have
// skipped spaces and comments and made sure that text is left, since the first character is read
// without a check against the end.
bool CalculatorProgram::ReadToken(Cursor& cursor, CalculatorValue& token) const {
    const char* p = cursor.position;
    const char* end = cursor.end;
    const char first = *p;
    if (IsDigit(first) || first == '+' || first == '-' || first == '.') {
        char text[kMaxNumberText + 1];
        int32_t length = 0;
        bool real = false;
        const auto append = [&](char c) {
            // Digits beyond the buffer are read but not kept: such a number is out of every
            // range anyway.
            if (length < kMaxNumberText)
                text[length++] = c;
        };
        // A leading point gets a zero in front and already counts as the number's point: ".5" is
        // stored as "0.5", and ".5.1" is a syntax error. A leading plus is dropped, while a minus
        // is kept for the conversion.
        if (first == '.') {
            append('0');
            append('.');
            real = true;
        } else if (first != '+') {
            append(first);
        }
        ++p;
        for (; p < end; ++p) {
            if (IsDigit(*p)) {
                append(*p);
            } else if (*p == '.') {
                if (real)
                    throw kSyntaxError;
                real = true;
                append('.');
            } else {
                break;
            }
        }
        text[length] = '\0';
        const GBuffer number(text, length);
        // Only a point makes a real: "2" becomes an integer and "2." a real. The difference
        // matters later, because two integers combine by integer rules and Plan refuses such
        // pairs.
        token = real ? CalculatorValue::Real(number.ToDouble())
                     : CalculatorValue::Integer(number.ToInt());
        cursor.position = p;
        return true;
    }
    if (first == '{' || first == '}') {
        token = CalculatorValue::Indexed(CalculatorValue::kOperator,
                                         first == '{' ? kOpenBrace : kCloseBrace);
        cursor.position = p + 1;
        return true;
    }
    // The first character is taken whatever it is, so an unknown symbol still forms a name of
    // length one and ends in the syntax error below, not in an endless loop.
    const char* nameStart = p;
    ++p;
    // The longest operator names have 8 letters, so a run cut at 15 cannot match by accident.
    while (p < end && IsLetter(*p) && p - nameStart < kMaxNameLength)
        ++p;
    const size_t length = size_t(p - nameStart);
    cursor.position = p;
    for (int32_t i = 0; i < kOperatorCount; ++i) {
        // The lengths are compared first, so that "if" does not match the start of "ifelse".
        if (std::strlen(kOperatorNames[i]) == length &&
            std::memcmp(kOperatorNames[i], nameStart, length) == 0) {
            token = CalculatorValue::Indexed(CalculatorValue::kOperator, i + 1);
            return true;
        }
    }
    throw kSyntaxError;
}

// Appends tokens to list until the closing brace, or until the text ends at depth 0. Nested
// procedures are parsed by recursion and stored as soon as they are complete, so an inner one has
// a lower index than the one around it.
void CalculatorProgram::ParseProcedure(Cursor& cursor, std::vector<CalculatorValue>& list,
                                       int32_t depth) {
    for (;;) {
        while (cursor.position < cursor.end) {
            if (IsSpace(*cursor.position)) {
                ++cursor.position;
            } else if (*cursor.position == '%') {
                while (cursor.position < cursor.end && *cursor.position != '\r' &&
                       *cursor.position != '\n')
                    ++cursor.position;
            } else {
                break;
            }
        }
        if (cursor.position >= cursor.end) {
            // Text that ends inside a brace block is an error; at depth 0 the end of the text is
            // the normal way out.
            if (depth > 0)
                throw kSyntaxError;
            return;
        }
        CalculatorValue token;
        ReadToken(cursor, token);
        if (token.kind == CalculatorValue::kOperator && token.index == kCloseBrace)
            return;
        if (token.kind == CalculatorValue::kOperator && token.index == kOpenBrace) {
            // Bounds the recursion, so deeply nested text fails with an error and does not exhaust
            // the call stack.
            if (depth + 1 > kMaxNesting)
                throw kSyntaxError;
            // Collected in a local list because the recursive call may append to procedures and
            // move its elements; a reference into that vector could dangle.
            std::vector<CalculatorValue> nested;
            ParseProcedure(cursor, nested, depth + 1);
            procedures.push_back(std::move(nested));
            list.push_back(CalculatorValue::Indexed(CalculatorValue::kProcedureReference,
                                                    static_cast<int32_t>(procedures.size() - 1)));
            continue;
        }
        list.push_back(token);
    }
}

void CalculatorProgram::Compile(const std::string& text) {
    // A plan belongs to the text it was made from, so it is dropped before parsing; Plan has to be
    // called again after each Compile.
    mPlannedInputs = -1;
    mPlannedOutputs = -1;
    mPlannedSteps.clear();
    main.clear();
    procedures.clear();
    Cursor cursor{text.data(), text.data() + text.size()};
    ParseProcedure(cursor, main, 0);
    // Programs are usually wrapped in braces, and main then holds one reference. It is replaced by
    // the body, since running the reference would only push it. For "{ dup 0 lt { neg } if }" the
    // inner block is procedure 0 and the outer one procedure 1, whose tokens become main; the
    // index 0 inside them stays valid.
    if (main.size() == 1 && main[0].kind == CalculatorValue::kProcedureReference) {
        const std::vector<CalculatorValue> body = procedures[size_t(main[0].index)];
        main = body;
    }
}

// Each run starts from a fresh stack and operation count, and leaves its results in stack from the
// bottom up to mTop. Inputs are stored as reals, even whole ones, so arithmetic on them follows
// the real rules.
void CalculatorProgram::Run(const double* inputs, int32_t count) {
    mTop = 0;
    mOperations = 0;
    if (count > kStackSize)
        throw kStackOverflow;
    for (int32_t i = 0; i < count; ++i) {
        stack[i].kind = CalculatorValue::kReal;
        stack[i].real = inputs[i];
    }
    mTop = count;
    Execute(main, 0);
}

// Tries to merge an arithmetic operator into the step before it, and returns true when nothing has
// to be appended. "dup mul" becomes one squaring, and "3 sub" becomes one step that subtracts 3
// from the top. The order is kept for subtraction, because the pushed number is the right-hand
// operand.
bool CalculatorProgram::Fuse(std::vector<PlannedStep>& steps, int32_t op) {
    if (steps.empty())
        return false;
    PlannedStep& last = steps.back();
    if (last.op == kDup && op == kMul) {
        last.op = kSquare;
        return true;
    }
    // Any other last step leaves its operand on the stack, so the operator has to stay a step of
    // its own.
    if (last.op != kPushNumber)
        return false;
    last.op = op == kAdd ? kAddNumber : op == kSub ? kSubNumber : kMulNumber;
    return true;
}

bool CalculatorProgram::sPlannedCountedMoves = true;

// Performs a planned copy or roll for a caller that keeps the top entry in a variable and the
// others in below; depth counts them all, the top included. Returns the new top and updates depth.
// The array needs room for the copied entries; Plan refuses a copy that would reach kStackSize.
double CalculatorProgram::CountedMove(const PlannedStep& step, double* below, double top,
                                      int32_t& depth) {
    // The whole stack in below for the move, then its top back in the register.
    if (depth > 0)
        below[depth - 1] = top;
    // With 1 2 3 and a count of 2, entries 1 and 2 are copied to places 3 and 4, giving 1 2 3 2 3
    // and a depth of 5.
    if (step.op == kCopyCount) {
        for (int32_t i = 0; i < step.count; ++i)
            below[depth + i] = below[depth - step.count + i];
        depth += step.count;
    } else {
        std::rotate(below + depth - step.count, below + depth - step.shift, below + depth);
    }
    return depth > 0 ? below[depth - 1] : top;
}

// Simulates main with the kinds of the entries only, not their values, and emits a step for each
// effect. Any token it cannot model ends it with mPlannedOutputs at -1 and no steps. With one
// input, "2 mul dup 1 add" gives three steps (multiply by 2, dup, add 1) and two outputs; an input
// of 3 yields 6 and 7.
void CalculatorProgram::Plan(int32_t inputCount) {
    mPlannedInputs = inputCount;
    mPlannedOutputs = -1;
    mPlannedSteps.clear();
    // Run refuses these before the first operator.
    if (inputCount < 0 || inputCount > kStackSize || int64_t(main.size()) > kMaxOperations)
        return;
    // Whether each entry is an integer: two integers combine into an integer (or a real past
    // the 32-bit range), which the plain steps do not model.
    std::vector<uint8_t> integer(size_t(inputCount), 0);
    std::vector<PlannedStep> steps;
    steps.reserve(main.size());
    for (const CalculatorValue& token : main) {
        if (token.kind == CalculatorValue::kReal || token.kind == CalculatorValue::kInteger) {
            if (integer.size() >= size_t(kStackSize))
                return;
            const bool isInteger = token.kind == CalculatorValue::kInteger;
            steps.push_back({kPushNumber, isInteger ? double(token.integer) : token.real});
            integer.push_back(isInteger ? 1 : 0);
            continue;
        }
        // A procedure reference means a branch, and plain steps run straight through, so there is
        // no plan.
        if (token.kind != CalculatorValue::kOperator)
            return;
        const size_t depth = integer.size();
        switch (token.index) {
        case kDup:
            if (depth < 1 || depth >= size_t(kStackSize))
                return;
            // The copy has the kind of its source, so a later operator on both still sees two
            // integers.
            integer.push_back(integer.back());
            break;
        case kExch:
            if (depth < 2)
                return;
            std::swap(integer[depth - 1], integer[depth - 2]);
            break;
        case kPop:
            if (depth < 1)
                return;
            integer.pop_back();
            break;
        case kCopy:
        case kRoll: {
            // The counts are integers the program wrote just before: the numbers pushed last.
            const size_t counts = token.index == kCopy ? 1 : 2;
            if (!sPlannedCountedMoves || steps.size() < counts || depth < counts)
                return;
            // Both conditions are needed: the step shows that the value is known now, and the flag
            // that it was written as an integer. A count that comes from an input or a calculation
            // is known only at run time.
            for (size_t i = 0; i < counts; ++i) {
                if (steps[steps.size() - 1 - i].op != kPushNumber || !integer[depth - 1 - i])
                    return;
            }
            // The steps hold doubles, but a 32-bit integer is exact in one, so the cast gives back
            // the number as written. For a roll, n was pushed before j.
            const int32_t n = int32_t(steps[steps.size() - counts].number);
            const int32_t j = int32_t(steps.back().number);
            // The counts are used up here, so their pushes leave the steps and their flags leave
            // the simulated stack; the planned code never pushes them.
            steps.resize(steps.size() - counts);
            integer.resize(depth - counts);
            const size_t rest = integer.size();
            // Where Run would fail, it is left to fail.
            if (n < 0 || size_t(n) > rest ||
                (token.index == kCopy && rest + n >= size_t(kStackSize)))
                return;
            if (token.index == kCopy) {
                for (int32_t i = 0; i < n; ++i)
                    integer.push_back(integer[rest - size_t(n) + size_t(i)]);
                if (n > 0)
                    steps.push_back({kCopyCount, 0.0, n, 0});
                continue;
            }
            // Reduces j to a shift from 0 to n - 1, negative ones included: n = 3 and j = -1 give
            // (-1 + 3) % 3 = 2. A shift of 0 moves nothing and needs no step.
            const int32_t shift = n == 0 ? 0 : ((j % n) + n) % n;
            if (shift == 0)
                continue;
            // The flags are rolled like the entries, so that each still describes the value at its
            // place.
            std::rotate(integer.begin() + std::ptrdiff_t(rest - size_t(n)),
                        integer.begin() + std::ptrdiff_t(rest - size_t(shift)), integer.end());
            steps.push_back({kRollCount, 0.0, n, shift});
            continue;
        }
        case kAdd:
        case kSub:
        case kMul:
            // A real on either side makes the result real, which is why one integer operand is
            // accepted and the result's flag is cleared.
            if (depth < 2 || (integer[depth - 1] && integer[depth - 2]))
                return;
            integer.pop_back();
            integer.back() = 0;
            if (Fuse(steps, token.index))
                continue;
            break;
        default:
            return;
        }
        // Reached by dup, exch, pop and arithmetic that was not merged; the other cases continue
        // or return before this point.
        steps.push_back({token.index, 0.0});
    }
    // Published only at the end, so an early return cannot leave half a plan. The output count,
    // not the step list, tells whether a plan exists: an empty program has no steps but is
    // planned, with its inputs as outputs.
    mPlannedSteps = std::move(steps);
    mPlannedOutputs = static_cast<int32_t>(integer.size());
}

void CalculatorProgram::Push(const CalculatorValue& value) {
    if (mTop >= kStackSize)
        throw kStackOverflow;
    stack[mTop++] = value;
}

// Has to run before an operator touches its operands, because the pointers to them are null when
// the stack is too short.
void CalculatorProgram::Need(int32_t count) const {
    if (mTop < count)
        throw kStackUnderflow;
}

// Runs one token list on the shared stack. It calls itself through ExecuteOperator for if and
// ifelse, with depth bounding the recursion and mOperations bounding the total work over all lists
// entered.
void CalculatorProgram::Execute(const std::vector<CalculatorValue>& list, int32_t depth) {
    if (depth > kMaxCallDepth)
        throw kStackOverflow;
    // Counted per list entered: the bound is the same and the loop stays free of the check.
    mOperations += int64_t(list.size());
    if (mOperations > kMaxOperations)
        throw kExecutionLimit;
    // Holding plain pointers into the list is sound because procedures and main do not change
    // during a run.
    const CalculatorValue* const end = list.data() + list.size();
    // The stack top lives in a local between general operators, so that the stores into the
    // stack need not reload it.
    int32_t count = mTop;
    for (const CalculatorValue* token = list.data(); token != end; ++token) {
        if (token->kind != CalculatorValue::kOperator) {
            if (count >= kStackSize) {
                // The member is brought up to date before the throw, so it agrees with the entries
                // really on the stack.
                mTop = count;
                throw kStackOverflow;
            }
            stack[count] = *token;
            // On the stack a procedure is marked as kOperator, the kind that if and ifelse test
            // for; its index still names the procedure.
            if (token->kind == CalculatorValue::kProcedureReference)
                stack[count].kind = CalculatorValue::kOperator;
            ++count;
            continue;
        }
        // Shading functions spend their time in stack moves and arithmetic on reals: those run
        // here without the general operator's checks of every kind.
        CalculatorValue* const top = stack + count - 1;
        // False for mixed kinds and for short stacks alike. The arithmetic cases then fall through
        // to ExecuteOperator, which applies the integer rules or raises the underflow.
        const bool twoReals = count >= 2 && top[0].kind == CalculatorValue::kReal &&
                              top[-1].kind == CalculatorValue::kReal;
        switch (token->index) {
        case kDup:
            if (count >= 1 && count < kStackSize) {
                // Field by field: a whole-entry load of fields just stored one by one would wait
                // for the stores to reach the cache.
                top[1].kind = top[0].kind;
                std::memcpy(&top[1].real, &top[0].real, sizeof(double));
                ++count;
                continue;
            }
            break;
        case kMul:
            if (twoReals) {
                top[-1].real *= top[0].real;
                --count;
                continue;
            }
            break;
        case kAdd:
            if (twoReals) {
                top[-1].real += top[0].real;
                --count;
                continue;
            }
            break;
        case kSub:
            if (twoReals) {
                top[-1].real -= top[0].real;
                --count;
                continue;
            }
            break;
        case kExch:
            if (count >= 2) {
                std::swap(top[0], top[-1]);
                continue;
            }
            break;
        case kPop:
            if (count >= 1) {
                --count;
                continue;
            }
            break;
        default:
            break;
        }
        // ExecuteOperator works on mTop and may run whole procedures, so the local count is
        // written back before the call and read again after it. Leaving out either step would lose
        // pushes or pops.
        mTop = count;
        ExecuteOperator(token->index, depth);
        count = mTop;
    }
    mTop = count;
}

// Carries out any operator with the full checks of kind, range and stack size. Operands are
// checked before the result is stored; depth is that of the list holding the operator and is
// passed on, one higher, to a procedure it runs.
void CalculatorProgram::ExecuteOperator(int32_t op, int32_t depth) {
    CalculatorValue* top = mTop > 0 ? &stack[mTop - 1] : nullptr;
    CalculatorValue* second = mTop > 1 ? &stack[mTop - 2] : nullptr;
    // Stores a result in place of two operands, in the slot of the lower one. The operands must
    // have been read by then, since that slot is overwritten.
    const auto replaceTwo = [&](const CalculatorValue& value) {
        --mTop;
        stack[mTop - 1] = value;
    };
    switch (op) {
    case kAbs:
        Need(1);
        // The magnitude of an integer is taken in 64 bits: -2147483648 has no positive 32-bit
        // counterpart and becomes the real 2147483648.
        if (top->kind == CalculatorValue::kReal)
            top->real = std::fabs(top->real);
        else if (top->kind != CalculatorValue::kBoolean)
            *top = IntegerOrReal(std::abs(int64_t(top->integer)));
        break;
    case kAdd:
    case kSub:
        Need(2);
        // Two integers stay exact and give an integer while the result fits; with any other pair
        // both are read as doubles and the result is real.
        if (second->kind == CalculatorValue::kInteger && top->kind == CalculatorValue::kInteger) {
            const int64_t a = second->integer;
            const int64_t b = top->integer;
            replaceTwo(IntegerOrReal(op == kAdd ? a + b : a - b));
        } else {
            const double a = AsNumber(*second);
            const double b = AsNumber(*top);
            replaceTwo(CalculatorValue::Real(op == kAdd ? a + b : a - b));
        }
        break;
    case kMul:
        Need(2);
        // With no real involved, the product is formed in 64 bits, where two 32-bit factors cannot
        // overflow: 65536 times 65536 is 4294967296 and becomes a real.
        if (second->kind != CalculatorValue::kReal && top->kind != CalculatorValue::kReal)
            replaceTwo(IntegerOrReal(int64_t(AsRounded(*second)) * AsRounded(*top)));
        else
            replaceTwo(CalculatorValue::Real(AsNumber(*second) * AsNumber(*top)));
        break;
    case kDiv: {
        Need(2);
        // The quotient is real even for two integers: 7 2 div gives 3.5. The divisor is tested
        // first, so no infinity comes from a division by zero.
        const double divisor = AsNumber(*top);
        if (divisor == 0.0)
            throw kRangeCheck;
        replaceTwo(CalculatorValue::Real(AsNumber(*second) / divisor));
        break;
    }
    case kIdiv:
    case kMod: {
        Need(2);
        // Only mod insists on integers; idiv accepts reals and rounds them first. Both follow C++
        // division, which drops the fraction towards zero: -7 and 2 give -3 for idiv and -1 for
        // mod.
        if (op == kMod &&
            (second->kind != CalculatorValue::kInteger || top->kind != CalculatorValue::kInteger))
            throw kTypeCheck;
        const int32_t a = AsRounded(*second);
        const int32_t b = AsRounded(*top);
        // The one quotient that leaves 32 bits is refused like a division by zero.
        if (b == 0 || (a == std::numeric_limits<int32_t>::min() && b == -1))
            throw kRangeCheck;
        replaceTwo(CalculatorValue::Integer(op == kIdiv ? a / b : a % b));
        break;
    }
    case kNeg:
        Need(1);
        if (top->kind == CalculatorValue::kBoolean)
            throw kTypeCheck;
        // Negating an integer is also done in 64 bits, so the smallest 32-bit integer turns into a
        // real and does not overflow.
        if (top->kind == CalculatorValue::kReal)
            top->real = -top->real;
        else
            *top = IntegerOrReal(-int64_t(top->integer));
        break;
    case kCeiling:
        Need(1);
        *top = CalculatorValue::Real(std::ceil(AsNumber(*top)));
        break;
    case kFloor:
        Need(1);
        if (top->kind == CalculatorValue::kBoolean)
            throw kTypeCheck;
        // Only a real needs work; an integer is its own floor and keeps its kind.
        if (top->kind == CalculatorValue::kReal)
            top->real = std::floor(top->real);
        break;
    case kRound:
        Need(1);
        *top = CalculatorValue::Real(RoundHalfAwayFromZero(AsNumber(*top)));
        break;
    case kTruncate:
        Need(1);
        if (top->kind == CalculatorValue::kReal)
            top->real = std::trunc(top->real);
        break;
    case kCvi:
        Need(1);
        if (top->kind == CalculatorValue::kBoolean)
            throw kTypeCheck;
        if (top->kind == CalculatorValue::kReal) {
            const double floored = std::floor(top->real);
            if (!FitsInt32(floored))
                throw kRangeCheck;
            *top = CalculatorValue::Integer(static_cast<int32_t>(floored));
        }
        break;
    case kCvr:
        Need(1);
        if (top->kind == CalculatorValue::kBoolean)
            throw kTypeCheck;
        *top = CalculatorValue::Real(AsNumber(*top));
        break;
    case kSqrt: {
        Need(1);
        const double value = AsNumber(*top);
        // Written as a negated comparison so that a NaN is refused together with the negative
        // numbers.
        if (!(value >= 0.0))
            throw kRangeCheck;
        *top = CalculatorValue::Real(std::sqrt(value));
        break;
    }
    case kExp:
        Need(2);
        replaceTwo(CalculatorValue::Real(std::pow(AsNumber(*second), AsNumber(*top))));
        break;
    case kLn:
        Need(1);
        *top = CalculatorValue::Real(std::log(AsNumber(*top)));
        break;
    case kLog:
        Need(1);
        *top = CalculatorValue::Real(std::log10(AsNumber(*top)));
        break;
    case kSin:
        Need(1);
        *top = CalculatorValue::Real(std::sin(AsNumber(*top) * kPi / 180.0));
        break;
    case kCos:
        Need(1);
        *top = CalculatorValue::Real(std::cos(AsNumber(*top) * kPi / 180.0));
        break;
    case kAtan: {
        Need(2);
        const double num = AsNumber(*second);
        const double den = AsNumber(*top);
        if (num == 0.0 && den == 0.0)
            throw kRangeCheck;
        // Angles are in degrees, and atan2 uses both signs to find the quadrant. Its negative half
        // is moved up by a full turn: -1 and 0 give -90, which becomes 270.
        double angle = std::atan2(num, den) * 180.0 / kPi;
        if (angle < 0.0)
            angle += 360.0;
        replaceTwo(CalculatorValue::Real(angle));
        break;
    }
    case kAnd:
    case kOr:
    case kXor: {
        Need(2);
        const bool booleans =
            second->kind == CalculatorValue::kBoolean && top->kind == CalculatorValue::kBoolean;
        if (op != kAnd && second->kind != top->kind)
            throw kTypeCheck;
        // Two booleans combine logically and stay boolean; otherwise the operands are rounded to
        // integers and combined bit by bit, so 6 3 xor gives 5.
        if (booleans) {
            const bool a = second->boolean != 0;
            const bool b = top->boolean != 0;
            replaceTwo(CalculatorValue::Boolean(op == kAnd  ? (a && b)
                                                : op == kOr ? (a || b)
                                                            : (a != b)));
        } else {
            const uint32_t a = static_cast<uint32_t>(AsRounded(*second));
            const uint32_t b = static_cast<uint32_t>(AsRounded(*top));
            const uint32_t r = op == kAnd ? (a & b) : op == kOr ? (a | b) : (a ^ b);
            replaceTwo(CalculatorValue::Integer(static_cast<int32_t>(r)));
        }
        break;
    }
    case kNot:
        Need(1);
        if (top->kind == CalculatorValue::kBoolean)
            top->boolean = top->boolean ? 0 : 1;
        else if (top->kind == CalculatorValue::kInteger)
            top->integer = ~top->integer;
        else
            throw kTypeCheck;
        break;
    case kBitshift: {
        Need(2);
        if (second->kind != CalculatorValue::kInteger || top->kind != CalculatorValue::kInteger)
            throw kTypeCheck;
        // Held in 64 bits so that negating the smallest 32-bit integer further down cannot
        // overflow.
        const int64_t shift = top->integer;
        const uint32_t value = static_cast<uint32_t>(second->integer);
        uint32_t result = value;
        if (shift > 0) {
            result = value << (shift % 32);
        } else if (shift < 0) {
            // For -8 and a shift of -1, the inverted value 7 moves right to 3, and inverting it
            // again gives -4.
            const int64_t count = (-shift) % 32;
            // Arithmetic shift: the sign bit fills the vacated places.
            result = second->integer < 0 ? ~(~value >> count) : value >> count;
        }
        replaceTwo(CalculatorValue::Integer(static_cast<int32_t>(result)));
        break;
    }
    case kEq:
    case kNe:
    case kGe:
    case kGt:
    case kLe:
    case kLt: {
        Need(2);
        // Numbers are compared as doubles, which hold each 32-bit integer exactly, so an integer
        // and a real of equal value are equal.
        const double a = AsNumber(*second);
        const double b = AsNumber(*top);
        bool result = false;
        switch (op) {
        case kEq:
            result = a == b;
            break;
        case kNe:
            result = !(a == b);
            break;
        case kGe:
            result = a >= b;
            break;
        case kGt:
            result = a > b;
            break;
        case kLe:
            result = a <= b;
            break;
        default:
            result = a < b;
            break;
        }
        replaceTwo(CalculatorValue::Boolean(result));
        break;
    }
    case kTrue:
    case kFalse:
        Push(CalculatorValue::Boolean(op == kTrue));
        break;
    case kIf: {
        Need(2);
        if (second->kind != CalculatorValue::kBoolean || top->kind != CalculatorValue::kOperator)
            throw kTypeCheck;
        // The condition and the index are read, and both entries popped, before the procedure
        // runs: it must find the stack as it was below them, and may overwrite their slots.
        const bool condition = second->boolean != 0;
        const int32_t procedure = top->index;
        mTop -= 2;
        if (condition)
            Execute(procedures[size_t(procedure)], depth + 1);
        break;
    }
    case kIfelse: {
        Need(3);
        const CalculatorValue& condition = stack[mTop - 3];
        if (condition.kind != CalculatorValue::kBoolean ||
            second->kind != CalculatorValue::kOperator || top->kind != CalculatorValue::kOperator)
            throw kTypeCheck;
        // The procedure for true was pushed first and so lies below the one for false. The choice
        // is made while all three entries are still in place.
        const int32_t procedure = condition.boolean ? second->index : top->index;
        mTop -= 3;
        Execute(procedures[size_t(procedure)], depth + 1);
        break;
    }
    case kPop:
        Need(1);
        --mTop;
        break;
    case kExch:
        Need(2);
        std::swap(*top, *second);
        break;
    case kDup:
        if (mTop >= kStackSize)
            throw kStackOverflow;
        Need(1);
        Push(*top);
        break;
    case kCopy: {
        Need(1);
        const int32_t n = AsRounded(*top);
        if (n < 0)
            throw kRangeCheck;
        // The count itself is not among the entries that can be copied. With n held to this number
        // first, the sum tested next cannot overflow.
        const int32_t below = mTop - 1;
        if (n > below)
            throw kStackUnderflow;
        if (below + n >= kStackSize)
            throw kStackOverflow;
        --mTop;
        for (int32_t i = 0; i < n; ++i)
            stack[mTop + i] = stack[mTop - n + i];
        mTop += n;
        break;
    }
    case kIndex: {
        if (mTop >= kStackSize)
            throw kStackOverflow;
        Need(1);
        const int32_t n = AsRounded(*top);
        if (n < 0)
            throw kRangeCheck;
        // Entry 0 is the one just below the index, so n + 1 entries are needed there. On 10 20 30
        // with index 1, mTop is 4 and stack[1], the 20, replaces the index. The sum is taken in 64
        // bits because n may be the largest 32-bit integer.
        if (int64_t(n) + 1 >= mTop)
            throw kStackUnderflow;
        *top = stack[mTop - 2 - n];
        break;
    }
    case kRoll: {
        Need(2);
        const int32_t j = AsRounded(*top);
        const int32_t n = AsRounded(*second);
        // Both counts are popped first, so that n is checked against, and the rotation covers,
        // only the entries below them.
        mTop -= 2;
        if (n < 0)
            throw kRangeCheck;
        if (n > mTop)
            throw kStackUnderflow;
        // Has to leave before the remainder by n is taken, which would divide by zero.
        if (n == 0)
            break;
        // A positive j moves entries towards the top: 1 2 3 with n = 3 and j = 1 becomes 3 1 2.
        // With j = -1 the shift is 2 and the result 2 3 1.
        const int32_t shift = ((j % n) + n) % n;
        if (shift != 0)
            std::rotate(stack + mTop - n, stack + mTop - shift, stack + mTop);
        break;
    }
    default:
        throw kSyntaxError;
    }
}

} // namespace GraphicsTools
