#pragma once

// The door through which paths enter the overlap map: contours of lines and cubics in user units
// come out as integer grid moves and lines, every cubic flattened, and (when the curve store
// tags) every segment tagged with the exact source piece it came from.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ADT {
class TCurveStripper;
class TRoughClipper;
} // namespace ADT

namespace GeoMapper::Input {
class TPath;
} // namespace GeoMapper::Input

namespace CurveApprox {

class TCurveStore;

// A rectangle in user units; segments wholly beyond one of its sides are neither stored nor
// tagged, and the grid geometry passes a rough clipper on it.
struct TClipRectangle {
    double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
};

class TInputEngine : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;
    using ADT::TDoublePointContourEngine::SetTangent;

    // More flattening steps than this per cubic are never made: a curve that would need them lies
    // far beyond the grid, where its points saturate anyway.
    static constexpr int32_t MaxStepsPerCurve = 1 << 20;

    // The target (normally an overlap-map input path) and the store must outlive the engine.
    TInputEngine(ADT::TVectorContourEngine& target, std::shared_ptr<TCurveStore> store,
                 const TClipRectangle* clip = nullptr);
    ~TInputEngine() override;
    TInputEngine(const TInputEngine&) = delete;
    TInputEngine& operator=(const TInputEngine&) = delete;

    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    void SetTangent(const ADT::TDoublePoint& vector) override;
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override;

    // Off: the steps of a flattened cubic go to an overlap-map input path through its contour
    // engine calls, rather than straight to the path's builder (the general path the direct
    // steps are checked against).
    static void SetDirectPathSteps(bool on);
    // Off: the direct steps are stored one at a time rather than a page's run of them at once
    // (the general path the runs are checked against).
    static void SetStepsStoredInRuns(bool on);
    // Off: the grid points of a curve's steps stored as one run go to the builder step by step
    // with their tags, rather than a batch of 256 at a time with the first id of each (the
    // general path the batches are checked against).
    static void SetStepsBuiltTogether(bool on);
    // Off: the batched steps of a cubic whose steps all lie well inside the map's limit are still
    // rounded with the tests for NaN and saturation and clamped by the builder, none of which
    // can change such a point (the general path the unclamped steps are checked against).
    static void SetStepsInLimitUnclamped(bool on);
    // Off: a reversed cubic of those, one batch long, keeps its inner steps in a list to hand
    // them over from the far end, rather than writing them into the batch from its back (the
    // general path the steps in place are checked against).
    static void SetReversedStepsInPlace(bool on);
    // Off: a cubic's step count and the bound of its walk take their maxima and minima from the
    // C library's fmax and fmin calls rather than from the same tests inline (the general path
    // the inline bounds are checked against).
    static void SetBoundsInline(bool on);
    // Off: the batched steps of a cubic within the limit are walked, scaled and rounded one axis
    // at a time rather than both axes side by side in one register (the general path the paired
    // axes are checked against; without SSE2 the axes are always taken one at a time).
    static void SetAxesInPairs(bool on);

    // 1 below y0, 2 above y1, 4 left of x0, 8 right of x1; 0 without a rectangle.
    int32_t ClipFlags(const ADT::TDoublePoint& p) const;
    ADT::TIntPoint GridPoint(const ADT::TDoublePoint& p) const;

private:
    void GridMoveTo(const ADT::TDoublePoint& p);
    void GridLineTo(const ADT::TDoublePoint& p);
    void Tag(uint32_t id);

    std::shared_ptr<TCurveStore> Store_;
    std::unique_ptr<ADT::TCurveStripper> Stripper_;
    std::unique_ptr<ADT::TRoughClipper> Clipper_;
    ADT::TVectorContourEngine* Downstream_;
    // The target when it is an overlap-map input path and nothing comes between.
    GeoMapper::Input::TPath* Path_ = nullptr;
    const ADT::TDoublePoint* ChainPoint_ = nullptr;
    bool HasClip_ = false;
    TClipRectangle Clip_;
    ADT::TDoublePoint Start_, Current_;
    int32_t CurrentFlags_ = 0;
    bool Open_ = false;
    std::vector<ADT::TDoublePoint> Inner_;
};

} // namespace CurveApprox
