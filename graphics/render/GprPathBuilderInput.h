#pragma once

#include "core/geometry/GRectBase.h"

class GBuffer;
class GMatrix;

namespace GraphicsTools {
class PathBuilder;
} // namespace GraphicsTools

// Every segment of a packed model path, each point mapped through m, appended to the path
// builder of the graphics tools (the region a shading may fill).
void GprAddPathSegments(const GBuffer& segments, const GMatrix& m,
                        GraphicsTools::PathBuilder& builder);
// A path of the rectangle alone (infinite edges give an infinite width or height), as above.
void GprAddRect(const GRectBase<double>& rect, const GMatrix& m,
                GraphicsTools::PathBuilder& builder);
