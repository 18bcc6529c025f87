#pragma once

// Rebuilds exact geometry from the tagged grid edges of the overlap map's boundary contours:
// lines come out as their source lines, runs of consecutive steps of one cubic as that cubic or
// an exact piece of it, resolved splits as sub-curves between their parameters and untagged
// edges as straight lines, in user units, into a downstream contour engine.

#include "graphics/geometry/ADTContourEngine.h"

#include <memory>

namespace CurveApprox {

class TCurveStore;
class TOutputEngineImp;

class TOutputEngine : public ADT::TDoublePointVectorContourEngine {
public:
    using ADT::TDoublePointVectorContourEngine::LineTo;
    using ADT::TDoublePointVectorContourEngine::MoveTo;
    using ADT::TDoublePointVectorContourEngine::SetTangent;

    // The downstream engine and the store must outlive the engine.
    TOutputEngine(ADT::TContourEngine& downstream, std::shared_ptr<TCurveStore> store);
    ~TOutputEngine() override;
    TOutputEngine(const TOutputEngine&) = delete;
    TOutputEngine& operator=(const TOutputEngine&) = delete;

    // False (the value after construction): contours are closed; true: open.
    void SetContourFlag(bool flag) override;
    void EndContour() override;
    void CloseContour() override;
    // The tag of the next edge and whether the edge runs along its source.
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    // The boundary walks hand over grid points: converted here as the base converts them.
    void LineTo(const ADT::TIntPoint& point) override;
    // The tag and the edge at once: the next step of the pending piece's cubic extends it with
    // the grid end kept, made a user point only when the piece is read.
    void TaggedLineTo(int32_t tag, bool flag, const ADT::TIntPoint& point) override;
    // TaggedLineTo for each edge of the row, in one pass.
    void TaggedLinesTo(const ADT::TTaggedIntPoint* row, size_t count) override;
    void SetTangent(const ADT::TDoublePoint& vector) override;

    // Off: an edge that is the next step of the pending piece's cubic goes through the general
    // piece handling, rather than extending the pending piece in place (the general path the
    // extensions are checked against).
    static void SetStepsExtendedInPlace(bool on);
    // Off: TaggedLineTo is SetSegmentTag and LineTo (the general path the tagged lines and
    // their kept grid ends are checked against).
    static void SetTaggedLinesInPlace(bool on);
    // Off: within a row, every edge of a run of steps has its tag resolved by the store, rather
    // than a tag that follows the step before taken from that step's neighbouring slot (the
    // general path the neighbours are checked against).
    static void SetRunStepsFromNeighbours(bool on);

private:
    std::unique_ptr<TOutputEngineImp> Imp_;
};

} // namespace CurveApprox
