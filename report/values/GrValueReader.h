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
// kMaxValueNesting, or more than kMaxValuesPerRead values made by one outermost read or
// GrValueReadScope (a table that lists the same indirect table many times multiplies), end the
// read with a GCustomException instead of exhausting the stack or the memory.
constexpr int32_t kMaxValueNesting = 64;
constexpr int64_t kMaxValuesPerRead = 1 << 20;

// One budget for every read made while it lives. A reader of many stored values (the record
// constants, the custom messages) holds one around all its reads, so that many entries that
// name the same large table cannot multiply it; nested scopes share the outermost one's budget.
class GrValueReadScope {
public:
    GrValueReadScope();
    ~GrValueReadScope();
    GrValueReadScope(const GrValueReadScope&) = delete;
    GrValueReadScope& operator=(const GrValueReadScope&) = delete;
};

// Never null.
GrValueRef ReadValue(const GAObject& stored);
// A new empty value of a kind stored as a dictionary, to read into; null for any other code.
GrValue* MakeDictionaryKind(int32_t code);
// The kind named by the dictionary's "Type", read from it; null when "Type" is not a name or
// names no kind stored as a dictionary.
GrValueRef ReadTypedValue(const GADict& dict);
