/*
 * Turns an interpreter error code into a string literal, which callers may keep and must not free.
 */
#include "graphics/functions/ProcError.h"

namespace GraphicsTools {

const char* ProcErrorText(int error) {
    switch (error) {
    case kStackUnderflow:
        return "stack underflow";
    case kStackOverflow:
        return "stack overflow";
    case kRangeCheck:
        return "rangecheck error";
    case kTypeCheck:
        return "typecheck error";
    case kSyntaxError:
        return "syntax error";
    // kExecutionLimit (5) has no case, so it ends here too.
    default:
        return "unknown error";
    }
}

} // namespace GraphicsTools
