#pragma once

// The state of the curve output engine: the tag of the next edge, the pending piece of the
// boundary and, for closed contours, the deferred first piece drawn last.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"

#include <cstddef>
#include <memory>

namespace CurveApprox {

// One stretch of a boundary between two tags.
struct OutputPiece {
    TTagReference StartReference, EndReference;
    const ADT::TDoublePoint* StartPoint = nullptr;
    double StartParameter = 0;
    const ADT::TDoublePoint* EndPoint = nullptr;
    double EndParameter = 1;
    bool HasExplicitEnd = false;
    ADT::TDoublePoint ExplicitEnd;
};

class TOutputEngineImp final : public ADT::TDoublePointVectorContourEngine {
public:
    using ADT::TDoublePointVectorContourEngine::LineTo;
    using ADT::TDoublePointVectorContourEngine::MoveTo;
    using ADT::TDoublePointVectorContourEngine::SetTangent;

    TOutputEngineImp(ADT::TContourEngine& downstream, std::shared_ptr<TCurveStore> store);

    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    void SetTangent(const ADT::TDoublePoint& vector) override;

    static void SetStepsExtendedInPlace(bool on);
    static void SetTaggedLinesInPlace(bool on);
    static void SetRunStepsFromNeighbours(bool on);
    static bool TaggedLinesInPlace();
    // SetSegmentTag(tag, flag) and LineTo(grid): an edge that extends the pending piece keeps
    // its grid end, which becomes the piece's explicit end when the piece is next read.
    void TaggedLineToGrid(int32_t tag, bool flag, const ADT::TDoublePoint& grid);
    // TaggedLineToGrid for each edge of the row, its grid point by the converting engine: of a run
    // of next steps only the last reaches the pending piece, as the run's calls would leave it.
    void TaggedRowToGrid(const ADT::TTaggedIntPoint* row, size_t count,
                         const ADT::TVectorContourEngine& grid);

private:
    // Whether an edge of tag t is the next step of the pending piece's cubic, in its direction.
    bool IsNextStep(const TTagReference& t) const;
    // Whether an edge of tag t is the next step, in its direction, of the cubic of step before.
    static bool FollowsStep(const TTagReference& before, const TTagReference& t);
    // Moves k over the edges of the row from k on whose tags name the steps next to last's step
    // in its direction on its page, and that follow it (FollowsStep), making last the last of
    // them; true, with t the reference of the edge at k, when that edge's step is such a
    // neighbour that does not follow. Each step is the one resolving the edge's tag gives.
    bool TakeNeighbourSteps(const ADT::TTaggedIntPoint* row, size_t count, size_t& k,
                            TTagReference& last, uint32_t& lastId, TTagReference& t) const;
    // The pending piece made to end where the whole step of tag t ends; its explicit end is the
    // caller's to set.
    void ExtendPendingTo(const TTagReference& t);
    // Whether an edge of tag t, ending at end, extended the pending piece as Accept would
    // extend it with the edge's piece.
    bool ExtendWithStep(const TTagReference& t, const ADT::TDoublePoint& end);
    // The pending piece made as ExtendWithStep leaves it: its explicit end from the grid end kept.
    void SettleKeptEnd();
    void ProcessEdge(const TTagReference& t, const ADT::TDoublePoint* startPoint,
                     double startParameter, const ADT::TDoublePoint* endPoint, double endParameter,
                     const ADT::TDoublePoint* explicitEnd, bool exact, int32_t depth);
    void Accept(const OutputPiece& piece);
    bool CanExtend(const OutputPiece& pending, const OutputPiece& next) const;
    static void Extend(OutputPiece& pending, const OutputPiece& next);
    bool SuccessorStart(const OutputPiece& successor, ADT::TDoublePoint& start) const;
    // One point (a line) or three (a cubic), held in place: every piece of the output has one.
    struct TEmitted {
        ADT::TDoublePoint Points[3];
        size_t Count = 0;

        size_t Size() const { return Count; }
        bool Empty() const { return Count == 0; }
        ADT::TDoublePoint& Back() { return Points[Count - 1]; }
        const ADT::TDoublePoint& Back() const { return Points[Count - 1]; }
        const ADT::TDoublePoint& operator[](size_t i) const { return Points[i]; }
        void PushBack(const ADT::TDoublePoint& p) { Points[Count++] = p; }
        void Assign(const ADT::TDoublePoint& a, const ADT::TDoublePoint& b,
                    const ADT::TDoublePoint& c) {
            Points[0] = a;
            Points[1] = b;
            Points[2] = c;
            Count = 3;
        }
    };
    // Empty when there is nothing to draw.
    TEmitted Emit(const OutputPiece& piece, const OutputPiece* successor) const;
    void Draw(const TEmitted& points);
    ADT::TDoublePoint UserPoint(const ADT::TDoublePoint& grid) const;

    std::shared_ptr<TCurveStore> Store_;
    ADT::TContourEngine& Downstream_;
    TTagReference Current_;
    OutputPiece Pending_;
    OutputPiece First_, FirstSuccessor_;
    bool Started_ = false;
    bool HasPending_ = false;
    ADT::TDoublePoint MovePoint_;
    // The grid end of the last step that extended the pending piece, not yet made a user point.
    ADT::TDoublePoint KeptEnd_;
    bool HasKeptEnd_ = false;
};

} // namespace CurveApprox
