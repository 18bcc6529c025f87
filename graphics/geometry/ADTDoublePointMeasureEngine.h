#pragma once

#include "graphics/geometry/ADTContourEngine.h"

namespace ADT {

struct TDoubleBox {
    double XMin = 0.0;
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

// Pass-through filter that records the box of every position driven through it, control points
// included: the box encloses the control polygon, which is all its users need for a clip box.
class TDoublePointMeasureEngine : public TDoublePointContourEngine {
public:
    using TDoublePointContourEngine::CurveTo;
    using TDoublePointContourEngine::LineTo;
    using TDoublePointContourEngine::MoveTo;
    using TDoublePointContourEngine::SetTangent;

    explicit TDoublePointMeasureEngine(TVectorContourEngine* target = nullptr);

    // False until a position was measured; copies the box out only then.
    bool GetBounds(TDoubleBox* out) const;

    void SetContourFlag(bool flag) override;
    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const TDoublePoint& point) override;
    void LineTo(const TDoublePoint& point) override;
    void SetTangent(const TDoublePoint& vector) override;
    void CurveTo(const TDoublePoint& c1, const TDoublePoint& c2, const TDoublePoint& end) override;

private:
    void Include(const TDoublePoint& point);

    TVectorContourEngine* Target_;
    bool HasBounds_ = false;
    TDoubleBox Bounds_;
};

} // namespace ADT
