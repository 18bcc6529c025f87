#pragma once

#include "graphics/functions/Function.h"

#include <memory>
#include <string>

namespace GraphicsTools {

class CalculatorProgram;

// x rounded to the nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
// Works in double, so values beyond the 32-bit range round too.
double RoundHalfAwayFromZero(double x);

// A PostScript calculator function (PDF type 4): the program is compiled once and each
// evaluation runs it on a fixed operand stack.
class FunctionType4 final : public Function {
public:
    FunctionType4();
    ~FunctionType4() override;

    // Compiles the program text; a program that does not compile throws GraphicsTools::Exception
    // "syntax error" and leaves the previous program.
    void SetProgram(const std::string& text);

    void Evaluate(const double* inputs, double* outputs) override;
    void EvaluateScalar(double input, double* outputs) override;
    // m is the number of Domain pairs and n the number of Range pairs.
    void Init() override;
    bool IsLinear() override;

    std::unique_ptr<CalculatorProgram> program;
    std::unique_ptr<double[]> inputBuffer;
};

} // namespace GraphicsTools
