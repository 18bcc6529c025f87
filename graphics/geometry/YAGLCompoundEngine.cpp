/*
 * Passes moves, lines and cubics to the builder and hands each finished subpath to the accumulator
 * when its contour ends or closes. A contour still open when the compound is taken stays in the
 * builder and lands in the next compound.
 */
#include "graphics/geometry/YAGLCompoundEngine.h"

namespace YAGL {

CompoundEngine::CompoundEngine() : ADT::TDoubleContourEngine(1.0) {}

CompoundEngine::~CompoundEngine() = default;

void CompoundEngine::EndContour() {
    // The builder answers null when no MoveTo began a contour, so a stray end adds nothing.
    if (SubpathPtr subpath = mBuilder.End())
        mAccumulator.AddSubpath(subpath);
}

void CompoundEngine::CloseContour() {
    if (SubpathPtr subpath = mBuilder.Close())
        mAccumulator.AddSubpath(subpath);
}

void CompoundEngine::MoveTo(double x, double y) {
    mBuilder.MoveTo({x, y});
}

void CompoundEngine::LineTo(double x, double y) {
    mBuilder.LineTo({x, y});
}

void CompoundEngine::CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    mBuilder.CurveTo({c1x, c1y}, {c2x, c2y}, {x, y});
}

CompoundPtr CompoundEngine::TakeCompound() {
    return mAccumulator.TakeCompound();
}

void CompoundEngine::SetFillRule(int32_t rule) {
    mAccumulator.SetFillRule(rule);
}

} // namespace YAGL
