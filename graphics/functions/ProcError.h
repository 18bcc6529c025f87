#pragma once

namespace GraphicsTools {

// Errors of the calculator-program interpreter, thrown by value.
enum ProcError {
    kStackUnderflow = 0,
    kStackOverflow = 1,
    kRangeCheck = 2,
    kTypeCheck = 3,
    kSyntaxError = 4,
    // One evaluation ran more operators than a calculator function ever needs.
    kExecutionLimit = 5,
};

// "stack underflow", "rangecheck error", ...; "unknown error" for values without a text.
const char* ProcErrorText(int error);

} // namespace GraphicsTools
