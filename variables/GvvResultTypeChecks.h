#pragma once

#include "core/text/GString.h"

#include <cstdint>

class GvValue;

// What the variable editors show of a result type, and whether a value can be a result of it.
// The texts come from the variable editors' message table.

// "Number", "Length", "Text", "Boolean" or "Variant"; the empty text for any other number.
GString GetResultTypeName(int32_t resultType);
// Empty when the value suits the result type, else the text that says why not. An empty value
// suits every type; Text, Variant and unknown types accept everything.
GString CheckValueForResultType(const GvValue& value, int32_t resultType);
// A number (not a boolean, not NaN), or a range "[a,b]" of two numbers.
bool IsNumericValue(const GvValue& value);

// Message ids of the result type names and of the refusals.
enum GvvResultTypeMessage : int32_t {
    kMsgResultNumber = 4400030,
    kMsgResultLength = 4400031,
    kMsgResultText = 4400032,
    kMsgResultBoolean = 4400033,
    kMsgResultVariant = 4400069,
    kMsgImpossibleNumber = 4400257,
    kMsgImpossibleLength = 4400258,
    kMsgImpossibleBoolean = 4400259,
};
