#pragma once

#include <cstdint>

namespace GraphicsTools {

// An entry of a compiled calculator program or of its operand stack.
struct CalculatorValue {
    enum Kind : int32_t {
        kReal = 0,
        kInteger = 1,
        kBoolean = 2,
        // An operator in token lists, a procedure on the operand stack.
        kOperator = 3,
        kProcedureReference = 4,
    };

    int32_t kind = kInteger;
    union {
        double real;
        int32_t integer;
        uint8_t boolean;
        int32_t index;
    };

    CalculatorValue() : integer(0) {}

    static CalculatorValue Real(double value) {
        CalculatorValue v;
        v.kind = kReal;
        v.real = value;
        return v;
    }
    static CalculatorValue Integer(int32_t value) {
        CalculatorValue v;
        v.kind = kInteger;
        v.integer = value;
        return v;
    }
    static CalculatorValue Boolean(bool value) {
        CalculatorValue v;
        v.kind = kBoolean;
        v.boolean = value ? 1 : 0;
        return v;
    }
    static CalculatorValue Indexed(Kind kind, int32_t value) {
        CalculatorValue v;
        v.kind = kind;
        v.index = value;
        return v;
    }
};

} // namespace GraphicsTools
