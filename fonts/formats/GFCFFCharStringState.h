#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// The state of one glyph's charstring interpretation: the argument stack, the transient array,
// the hint count and the stack through which Type 1 othersubrs hand results to pop. An operand
// whose mark is not empty is no number; the mark says why, and its value is a placeholder.
class GFCFFCharStringState {
public:
    static constexpr double kNotANumber = 1234.56789;

    GFCFFCharStringState() : transientNumbers(5), transientMarks(5), hintCount(0) {}

    int32_t GetOperandCount() const { return operandValues.GetCount(); }
    bool IsNumber(int32_t i) const { return operandMarks[i].IsEmpty(); }

    void ClearOperands() {
        operandValues.RemoveAll();
        operandMarks.RemoveAll();
    }
    // depth 0 pushes on top; depth d puts the number d places below the top.
    void InsertOperand(double value, int32_t depth) {
        const int32_t at = operandValues.GetCount() - depth;
        operandValues.InsertAt(at, value);
        operandMarks.InsertAt(at, GBuffer());
    }
    void PushNumber(double value) {
        operandValues.Append(value);
        operandMarks.Append(GBuffer());
    }
    // An empty text becomes "operand is not a number".
    void PushNotANumber(const GBuffer& text) {
        operandValues.Append(kNotANumber);
        operandMarks.Append(text.IsEmpty() ? GBuffer("operand is not a number") : text);
    }
    void Push(double value, const GBuffer& mark) {
        if (mark.IsEmpty())
            PushNumber(value);
        else
            PushNotANumber(mark);
    }
    void PopOperands(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            operandValues.RemoveLast();
            operandMarks.RemoveLast();
        }
    }

    GTable<double> operandValues;
    GTable<GBuffer> operandMarks;
    GDict<int32_t, double> transientNumbers;
    GDict<int32_t, GBuffer> transientMarks;
    int32_t hintCount;
    GTable<double> othersubrValues;
    GTable<GBuffer> othersubrMarks;
};
