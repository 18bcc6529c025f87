#pragma once

// The sink at the end of an engine chain: every ended contour becomes a subpath of the
// compound it accumulates.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/YAGLCompound.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <cstdint>

namespace YAGL {

class CompoundEngine : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;

    CompoundEngine();
    ~CompoundEngine() override;

    void EndContour() override;
    void CloseContour() override;
    // A move while a contour is open drops that contour.
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;

    // The accumulated compound (empty, fill rule 0, when no contour ended); the engine starts
    // afresh.
    CompoundPtr TakeCompound();
    void SetFillRule(int32_t rule);

private:
    CompoundAccumulator mAccumulator;
    SubpathBuilder mBuilder;
};

} // namespace YAGL
