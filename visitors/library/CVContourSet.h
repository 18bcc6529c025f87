#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/library/GOVComputerVisionContour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GOPathSegments;
template <typename T>
class GTable;

// A set of closed polygons of the contour engine: fed polygon by polygon by the compound
// conversions, or filled by a host's engine with the result of a computation. The points are
// kept as they come; GetPaths gives them back as closed sub-paths.
class CVContourSet : public GOVComputerVisionContour {
public:
    CVContourSet() = default;
    ~CVContourSet() override;

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void EndContour() override;

    // No polygon with a point.
    virtual bool IsEmpty() const;
    // One closed sub-path per polygon, appended to out.
    virtual void GetPaths(GTable<GOPathSegments>& out) const;
    int32_t GetContourCount() const { return int32_t(mContours.size()); }
    const std::vector<GPointBase<double>>& GetContour(int32_t index) const {
        return mContours.at(std::size_t(index));
    }

private:
    std::vector<std::vector<GPointBase<double>>> mContours;
    // The polygon being fed is open until EndContour.
    bool mOpen = false;
};

using CVContourSetHandle = GSharedObject<CVContourSet>;
