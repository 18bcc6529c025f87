/*
 * Translates between operator names and codes by way of one array and one dictionary built from
 * it. Find needs Register to have run, while GetName reads the array directly and works at any
 * time.
 */
#include "model/resources/GOCalculatorOperators.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"

namespace {

// The position is the code, so inserting or reordering a name renumbers those after it: "and" is
// 0, "if" is 4.
const char* const kNames[GOCalculatorOperators::kCount] = {
    "and", "or",    "xor",  "not",      "if",      "ifelse", "eq",   "ge",    "gt",
    "le",  "lt",    "ne",   "pop",      "dup",     "copy",   "exch", "index", "roll",
    "abs", "add",   "atan", "bitshift", "ceiling", "cos",    "cvi",  "cvr",   "div",
    "exp", "floor", "idiv", "ln",       "log",     "mod",    "mul",  "neg",   "round",
    "sin", "sqrt",  "sub",  "truncate", "true",    "false",
};

GDict<GBuffer, int32_t>& Table() {
    static GDict<GBuffer, int32_t> table(64);
    return table;
}

} // namespace

void GOCalculatorOperators::Register() {
    GDict<GBuffer, int32_t>& table = Table();
    for (int32_t code = 0; code < kCount; ++code)
        table.Set(GBuffer(kNames[code]), code);
}

void GOCalculatorOperators::Unregister() {
    Table().RemoveAll();
}

int32_t GOCalculatorOperators::Find(const GBuffer& name) {
    const int32_t* code = Table().Find(name);
    // The pointer is tested, not the code, because 0 is the valid code of "and".
    return code ? *code : -1;
}

const char* GOCalculatorOperators::GetName(int32_t code) {
    // The range check also covers the -1 that Find returns, which gives an empty string.
    return code >= 0 && code < kCount ? kNames[code] : "";
}
