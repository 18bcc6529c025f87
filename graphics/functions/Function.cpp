/*
 * Supplies the base Init, which replaces the output buffer with outputCount zeroed doubles, or
 * none for a negative count.
 */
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

} // namespace GraphicsTools
