/*
 * Walks two compounds in step, from the coarse properties down to single coordinates, and returns
 * at the first mismatch; an empty string means no difference was found. Sizes are compared before
 * elements, which keeps the shared indices in range for both sides. Bounds are not compared.
 */
#pragma once
// Test support: two compounds compared point for point.
#include "graphics/geometry/YAGLCompound.h"
#include "graphics/geometry/YAGLSubpath.h"

#include <sstream>
#include <string>

namespace compounddifference {

// Every point, curve run and closing of both, and the fill rule; the first difference as text.
inline std::string Difference(const YAGL::CompoundPtr& a, const YAGL::CompoundPtr& b) {
    // Two null handles count as equal; one null handle alone is a difference.
    if (!a || !b)
        return a || b ? "one result missing" : "";
    if (a->fillRule != b->fillRule)
        return "fill rule";
    if (a->subpaths.size() != b->subpaths.size())
        return "subpath count " + std::to_string(a->subpaths.size()) + " vs " +
               std::to_string(b->subpaths.size());
    for (size_t i = 0; i < a->subpaths.size(); ++i) {
        const YAGL::Subpath& p = *a->subpaths[i];
        const YAGL::Subpath& q = *b->subpaths[i];
        if (p.closed != q.closed || p.curveRuns != q.curveRuns)
            return "subpath " + std::to_string(i) + " closing or curves";
        if (p.points.size() != q.points.size())
            return "subpath " + std::to_string(i) + " point count " +
                   std::to_string(p.points.size()) + " vs " + std::to_string(q.points.size());
        // The comparison is exact, without tolerance: 0.0 matches -0.0, but a NaN coordinate is
        // reported even when both sides hold it.
        for (size_t k = 0; k < p.points.size(); ++k)
            if (p.points[k].x != q.points[k].x || p.points[k].y != q.points[k].y) {
                std::ostringstream text;
                // With 17 digits, values that differ only in their last bit still print
                // differently.
                text.precision(17);
                text << "subpath " << i << " point " << k << ": " << p.points[k].x << ","
                     << p.points[k].y << " vs " << q.points[k].x << "," << q.points[k].y;
                return text.str();
            }
    }
    return "";
}

} // namespace compounddifference
