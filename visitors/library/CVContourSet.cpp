/*
 * Collects points into polygons, one per MoveTo, and gives them back as closed paths.
 */
#include "visitors/library/CVContourSet.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"

CVContourSet::~CVContourSet() = default;

void CVContourSet::MoveTo(double x, double y) {
    mContours.emplace_back();
    mContours.back().emplace_back(x, y);
    mOpen = true;
}

void CVContourSet::LineTo(double x, double y) {
    // A line with no open polygon starts a new one, so back() is not called on an empty list and a
    // finished polygon gains no points.
    if (!mOpen) {
        MoveTo(x, y);
        return;
    }
    mContours.back().emplace_back(x, y);
}

void CVContourSet::EndContour() {
    mOpen = false;
}

bool CVContourSet::IsEmpty() const {
    for (const auto& contour : mContours)
        if (!contour.empty())
            return false;
    return true;
}

void CVContourSet::GetPaths(GTable<GOPathSegments>& out) const {
    for (const auto& contour : mContours) {
        if (contour.empty())
            continue;
        GOPathSegments segments;
        segments.MoveTo(contour.front());
        for (size_t i = 1; i < contour.size(); ++i)
            segments.LineTo(contour[i]);
        // The closing edge is added here; EndContour stores no repeated first point.
        segments.ClosePath();
        out.Append(segments);
    }
}
