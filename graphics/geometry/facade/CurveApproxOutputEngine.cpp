/*
 * Hands the calls of a contour walk to an implementation object, which gathers edges into pieces
 * and draws them downstream. Points arrive in grid units and are passed on as doubles; the
 * implementation converts them to user units. A contour runs from MoveTo through tagged or plain
 * lines to EndContour or CloseContour, with the contour flag set beforehand.
 */
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"

#include "graphics/geometry/facade/CurveApproxOutputEngineImp.h"

namespace CurveApprox {

TOutputEngine::TOutputEngine(ADT::TContourEngine& downstream, std::shared_ptr<TCurveStore> store)
    : ADT::TDoublePointVectorContourEngine(1.0),
      Imp_(new TOutputEngineImp(downstream, std::move(store))) {}

TOutputEngine::~TOutputEngine() = default;

// The implementation is a contour engine with a flag of its own, which it reads when pieces
// arrive, so both flags must change together.
void TOutputEngine::SetContourFlag(bool flag) {
    ADT::TDoublePointVectorContourEngine::SetContourFlag(flag);
    Imp_->SetContourFlag(flag);
}
void TOutputEngine::EndContour() {
    Imp_->EndContour();
}
void TOutputEngine::CloseContour() {
    Imp_->CloseContour();
}
// Both flattened: a boundary walk calls them for every segment, and the tag's lookup and the
// extension of the pending piece are worth no calls of their own.
__attribute__((flatten)) void TOutputEngine::SetSegmentTag(int32_t tag, bool flag) {
    Imp_->SetSegmentTag(tag, flag);
}
void TOutputEngine::MoveTo(const ADT::TDoublePoint& point) {
    Imp_->MoveTo(point);
}
void TOutputEngine::LineTo(const ADT::TDoublePoint& point) {
    Imp_->LineTo(point);
}
__attribute__((flatten)) void TOutputEngine::LineTo(const ADT::TIntPoint& point) {
    Imp_->LineTo(ToDouble(point));
}
__attribute__((flatten)) void TOutputEngine::TaggedLineTo(int32_t tag, bool flag,
                                                          const ADT::TIntPoint& point) {
    // With the switch off, the base version takes over and the edge arrives through the general
    // calls.
    if (!TOutputEngineImp::TaggedLinesInPlace()) {
        ADT::TDoublePointVectorContourEngine::TaggedLineTo(tag, flag, point);
        return;
    }
    Imp_->TaggedLineToGrid(tag, flag, ToDouble(point));
}
__attribute__((flatten)) void TOutputEngine::TaggedLinesTo(const ADT::TTaggedIntPoint* row,
                                                           size_t count) {
    if (!TOutputEngineImp::TaggedLinesInPlace()) {
        ADT::TDoublePointVectorContourEngine::TaggedLinesTo(row, count);
        return;
    }
    Imp_->TaggedRowToGrid(row, count, *this);
}

// Tangents are ignored: the shape comes from the tagged sources.
void TOutputEngine::SetTangent(const ADT::TDoublePoint&) {}
void TOutputEngine::SetStepsExtendedInPlace(bool on) {
    TOutputEngineImp::SetStepsExtendedInPlace(on);
}
void TOutputEngine::SetTaggedLinesInPlace(bool on) {
    TOutputEngineImp::SetTaggedLinesInPlace(on);
}
void TOutputEngine::SetRunStepsFromNeighbours(bool on) {
    TOutputEngineImp::SetRunStepsFromNeighbours(on);
}

} // namespace CurveApprox
