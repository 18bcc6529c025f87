#pragma once

// Builds one YAGL::Subpath at a time from moves, lines, cubics and a close, keeping its bounds
// tight around the curves' true extremes.

#include "graphics/geometry/YAGLSubpath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YAGL {

class SubpathBuilder {
public:
    // Starts a new subpath; an unfinished one is dropped.
    void MoveTo(const Point& p);
    // Without a subpath begun by MoveTo, LineTo, CurveTo, Close and End do nothing (End and
    // Close then hand out an empty pointer).
    void LineTo(const Point& p);
    void CurveTo(const Point& c1, const Point& c2, const Point& p);
    // Appends the start point unless the last point equals it (NaN counting as different).
    SubpathPtr Close();
    SubpathPtr End();

    bool HasSubpath() const { return mSubpath != nullptr; }
    const Point& CurrentPoint() const { return mCurrent; }

private:
    // The points a subpath makes room for when it begins: a segment's outline with round caps
    // or a short polyline fits at once.
    static constexpr size_t kPointRoom = 16;

    void TakeExtremes(const Point& p);
    void CloseRun();

    std::shared_ptr<Subpath> mSubpath;
    Point mCurrent;
    double mMinX = 0.0;
    double mMaxX = 0.0;
    double mMinY = 0.0;
    double mMaxY = 0.0;
    int64_t mRunStart = 0;
    int64_t mCount = 0;
    // The extremes' parameters of the cubic whose bounds are being widened, kept for the next.
    std::vector<double> mRoots;
};

} // namespace YAGL
