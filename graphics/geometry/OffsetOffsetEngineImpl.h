#pragma once

// The state of the offset stage: the settings, the per-subpath state machine, the two side
// lists and the emission of the outline into the output engine.

#include "graphics/geometry/OffsetCorners.h"
#include "graphics/geometry/OffsetPen.h"
#include "graphics/geometry/OffsetSideList.h"

#include <cstdint>
#include <memory>

namespace ADT {
class TContourEngine;
class TVectorContourEngine;
} // namespace ADT

namespace Offset {

class TOffsetEngineImpl {
public:
    // Side modes: both sides as a closed outline, the left side only, the right side only.
    enum : int32_t { SidesBoth = 0, SidesLeft = 3, SidesRight = 4 };
    // A curve whose flattening needs more chords (coordinates far beyond the tolerance) is
    // refused with an exception.
    static constexpr int32_t MaxChordsPerCurve = 1 << 20;
    // One outline (a subpath, or all the dashes of one) that needs more side pieces than this is
    // refused with an exception, so that the work of a path stays bounded whatever its pattern.
    static constexpr uint64_t MaxPiecesPerOutline = uint64_t(1) << 21;

    TOffsetEngineImpl(ADT::TVectorContourEngine& output, bool orientation);

    bool AllowCurves(int32_t flag);
    void SetTolerance(double tolerance);
    void SetDistance(double distance);
    void SetSides(int32_t mode);
    void SetLoopCleanup(int32_t value);
    void SetCap(int32_t kind);
    double SetJoin(int32_t kind, double limit);
    void SetPenMatrix(const TPenMatrixRecord& record);

    void MoveTo(const ADT::TDoublePoint& p);
    void LineTo(const ADT::TDoublePoint& p);
    void SetDirection(const ADT::TDoublePoint& v);
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& p);
    void CloseContour();
    void EndOpenContour();

    // Starts the piece count of a new outline. While held, a MoveTo does not start one: the
    // dashes of one path, reaching this stage as subpaths of their own, share one count.
    void BeginOutline();
    void HoldOutline(bool held) { OutlineHeld_ = held; }

    const SideList* Left() const { return Left_.get(); }
    const SideList* Right() const { return Right_.get(); }
    const TPen& Pen() const { return Pen_; }
    double MiterLimit() const { return Settings_.MiterLimit; }
    bool CurvesAllowed() const { return Settings_.CurvesAllowed; }

private:
    void OffsetSegmentStart(const ADT::TDoublePoint& p, const ADT::TDoublePoint& d,
                            int32_t nextJoin);
    void BuildJoins(const ADT::TDoublePoint& p, const ADT::TDoublePoint& q,
                    const ADT::TDoublePoint& r, int32_t kind);
    void EmitDot();
    void EmitSide(const SideList& list, bool forwards);
    void EmitClosed(SideList& list, bool forwards);
    void ChargePieces();

    ADT::TVectorContourEngine& Output_;
    ADT::TContourEngine* CurveOutput_;
    bool Orientation_;
    int32_t SideMode_ = SidesBoth;
    int32_t JoinKind_ = JoinRound;
    int32_t StartCap_ = CapRound;
    int32_t EndCap_ = CapRound;
    TPen Pen_;
    TCornerSettings Settings_;
    std::unique_ptr<SideList> Left_;
    std::unique_ptr<SideList> Right_;

    ADT::TDoublePoint Current_, Start_;
    ADT::TDoublePoint PreviousNormal_, FirstNormal_, FirstDirection_, CurrentDirection_;
    int32_t NextJoin_ = JoinRound;
    bool NoSegment_ = true;
    bool NoDirection_ = true;
    bool ContourStarted_ = false;
    bool OutlineHeld_ = false;
    uint64_t Pieces_ = 0;
    uint64_t PiecesSeen_ = 0;
};

} // namespace Offset
