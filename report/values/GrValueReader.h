#pragma once

#include "report/values/GrValue.h"

#include <cstdint>

class GADict;
class GAObject;

// The readers of stored values. The PDF kind decides first: a boolean gives the shared
// GrValueBool, a number a GrValueNumber, a name a GrValueBuffer, a string a GrValueString, and
// only a dictionary looks at its "Type". What no kind uses gives a GrValueEmpty.
//
// Stored values come from outside files, so one read is bounded: values nested deeper than
// kMaxValueNesting, or more than kMaxValuesPerRead values made by one outermost read (a table
// that lists the same indirect table many times multiplies), end the read with a
// GCustomException instead of exhausting the stack or the memory.
constexpr int32_t kMaxValueNesting = 64;
constexpr int64_t kMaxValuesPerRead = 1 << 20;

// Never null.
GrValueRef ReadValue(const GAObject& stored);
// The kind named by the dictionary's "Type", read from it; null when "Type" is not a name or
// names no kind stored as a dictionary. The kinds whose readers this library does not have yet
// raise a GCustomException naming the kind.
GrValueRef ReadTypedValue(const GADict& dict);
