/*
 * Runs a compiled calculator program on inputs clipped to the domain and clips the results to the
 * range. SetProgram and then Init must come before evaluation, because Init refuses a missing
 * program and allocates the input buffer that Evaluate fills. Both evaluation methods prefer the
 * program's planned form and fall back to the checked operand stack, whose errors leave here as
 * Exception.
 */
#include "graphics/functions/FunctionType4.h"

#include "graphics/functions/CalculatorProgram.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/ProcError.h"

#include <cmath>

namespace GraphicsTools {

double RoundHalfAwayFromZero(double x) {
    return x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
}

FunctionType4::FunctionType4() = default;

FunctionType4::~FunctionType4() = default;

void FunctionType4::SetProgram(const std::string& text) {
    auto compiled = std::make_unique<CalculatorProgram>();
    try {
        compiled->Compile(text);
    } catch (ProcError error) {
        throw Exception(ProcErrorText(error));
    }
    program = std::move(compiled);
}

void FunctionType4::Evaluate(const double* inputs, double* outputs) {
    for (int32_t j = 0; j < inputCount; ++j)
        inputBuffer[j] =
            ClipToInterval(inputs[j], domain[size_t(j)].first, domain[size_t(j)].second);
    // The planned form writes its results directly to outputs, so it is taken when its output
    // count for this many inputs equals outputCount. Otherwise the count is known after the run
    // and is checked before the stack is read.
    if (program->PlannedOutputs(inputCount) == outputCount) {
        program->RunPlanned(inputBuffer.get(), outputs);
        ClipToRange(outputs);
        return;
    }
    try {
        program->Run(inputBuffer.get(), inputCount);
    } catch (ProcError error) {
        throw Exception(std::string("Error in type 4 function evaluation: ") +
                        ProcErrorText(error));
    }
    if (program->StackCount() != outputCount)
        throw Exception("Wrong number of outputs in Type 4 function");
    for (int32_t i = 0; i < outputCount; ++i)
        outputs[i] = CalculatorProgram::AsNumber(program->StackEntry(i));
    ClipToRange(outputs);
}

void FunctionType4::EvaluateScalar(double input, double* outputs) {
    // Only one input is given: any further inputs read as 0 rather than as stray memory.
    double inputs[1] = {input};
    // Shadings call this per sample: a planned program on one input skips the input buffer.
    if (inputCount == 1 && outputCount == 1 && program->PlannedOutputs(1) == 1) {
        double below[CalculatorProgram::kStackSize];
        const double output = program->RunPlannedSteps(
            below, ClipToInterval(input, domain[0].first, domain[0].second));
        outputs[0] = range.size() >= 2 ? ClipToInterval(output, range[0], range[1]) : output;
        return;
    }
    if (inputCount == 1 && program->PlannedOutputs(1) == outputCount) {
        inputs[0] = ClipToInterval(input, domain[0].first, domain[0].second);
        program->RunPlanned(inputs, outputs);
        ClipToRange(outputs);
        return;
    }
    // With at most one input, Evaluate reads no further than inputs[0].
    if (inputCount <= 1) {
        Evaluate(inputs, outputs);
        return;
    }
    // make_unique zero-fills the array. Evaluate still clips those zeros, so a further input with
    // domain 1 to 2 becomes 1.
    std::unique_ptr<double[]> padded = std::make_unique<double[]>(size_t(inputCount));
    padded[0] = input;
    Evaluate(padded.get(), outputs);
}

void FunctionType4::Init() {
    if (!program)
        throw Exception("Type 4 function procedure not set up");
    if (domain.empty())
        throw Exception("Type 4 domain not set up");
    if (range.empty())
        throw Exception("Type 4 range not set up");
    inputCount = static_cast<int32_t>(domain.size());
    // The range is a flat list of numbers, two per output: six numbers make three outputs. The
    // domain holds pairs, so its size is the input count itself.
    outputCount = static_cast<int32_t>(range.size() / 2);
    AllocateOutputBuffer();
    inputBuffer = std::make_unique<double[]>(domain.size());
}

bool FunctionType4::IsLinear() {
    return false;
}

} // namespace GraphicsTools
