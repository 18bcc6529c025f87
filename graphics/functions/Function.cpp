#include "graphics/functions/Function.h"

namespace GraphicsTools {

Function::Function() = default;

Function::~Function() = default;

void Function::Init() {
    AllocateOutputBuffer();
}

void Function::AllocateOutputBuffer() {
    outputBuffer.reset();
    outputBuffer = std::make_unique<double[]>(size_t(outputCount > 0 ? outputCount : 0));
}

void Function::ClipToRange(double* outputs) const {
    if (range.empty())
        return;
    for (int32_t i = 0; i < outputCount && size_t(2 * i + 1) < range.size(); ++i)
        outputs[i] = ClipToInterval(outputs[i], range[size_t(2 * i)], range[size_t(2 * i + 1)]);
}

} // namespace GraphicsTools
