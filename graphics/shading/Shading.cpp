/*
 * Answers span queries by having the shared ShadingImpl compute the runs and then reading them
 * back into the ColourValue. The results stay in that object until the next computation, so the
 * compute call must come first and two queries must not interleave.
 */
#include "graphics/shading/Shading.h"

#include "graphics/shading/ColourValue.h"
#include "graphics/shading/ShadingImpl.h"

namespace GraphicsTools {

Shading::Shading(int32_t components, std::vector<std::pair<float, float>> ranges,
                 const double matrix[6], const PixelRect& rect, int32_t cellSize, float tolerance)
    : mImpl(std::make_shared<ShadingImpl>(components, std::move(ranges), matrix, rect, cellSize,
                                          tolerance)) {}

Shading::~Shading() = default;

void Shading::GetColourRuns(ColourValue& out, int32_t y, int32_t xStart, int32_t xEnd) const {
    mImpl->ComputeRuns(y, xStart, xEnd);
    out.runLengths = mImpl->RunLengths();
    out.components = mImpl->RunColours();
    out.parameters = mImpl->RunParameters();
    // Components per run: 12 floats in 3 runs give 4. Without runs it is 0, which avoids the
    // division.
    out.n = out.runLengths.empty() ? 0 : int32_t(out.components.size() / out.runLengths.size());
}

void Shading::GetParameterRuns(ColourValue& out, int32_t y, int32_t xStart, int32_t xEnd) const {
    mImpl->ComputeParameterRuns(y, xStart, xEnd);
    out.runLengths = mImpl->RunLengths();
    out.parameters = mImpl->RunParameters();
    out.components.clear();
    out.n = 0;
}

} // namespace GraphicsTools
