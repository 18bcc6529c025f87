#pragma once

// The offset engine: a contour engine that turns a path into the outline of its stroke, or into
// an offset of it, and sends that outline into an output engine. A dash stage runs in front of
// the offset stage when a dash array is set.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/OffsetDashEngine.h"
#include "graphics/geometry/OffsetOffsetEngine.h"

#include <cstdint>
#include <vector>

namespace Offset {

struct TPenMatrixRecord;

class TEngine : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;
    using ADT::TDoublePointContourEngine::SetTangent;

    // The output engine must outlive the engine; orientation 1 sends the right side forwards.
    TEngine(ADT::TVectorContourEngine& output, bool orientation);
    ~TEngine() override;
    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    // Curves are allowed only when the output engine takes them; returns whether it does.
    bool AllowCurves(int32_t flag);
    void SetTolerance(double tolerance);
    void SetDistance(double distance);
    // 0 both sides (the closed outline), 3 the left side only, 4 the right side only.
    void SetSides(int32_t mode);
    void SetLoopCleanup(int32_t value);
    // 0 round, 1 projecting square, 2 butt.
    void SetCap(int32_t kind);
    // 0 round, 1 miter, 2 bevel, 3 clipped miter; a positive limit sets the miter limit to at
    // least 1 and is returned, otherwise 0 is returned and the limit kept.
    double SetJoin(int32_t kind, double limit);
    void SetPenMatrix(const TPenMatrixRecord& record);
    // A non-empty array puts the dash stage in front; an empty one removes it.
    void SetDashArray(const std::vector<double>& array);
    void SetDashPhase(double phase);
    void SetDashTolerance(double tolerance);

    void EndContour() override;
    void CloseContour() override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    void SetTangent(const ADT::TDoublePoint& vector) override;
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override;

    TOffsetEngine& OffsetStage() { return Offset_; }

private:
    TOffsetEngine Offset_;
    TDashEngine Dash_;
    ADT::TContourEngine* First_;
};

} // namespace Offset
