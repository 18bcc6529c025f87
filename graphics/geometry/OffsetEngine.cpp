/*
 * Feeds a path through an optional dash stage into the offset stage, which sends the finished
 * outline to the output. Path calls enter at First_, which points at one of the two stages; the
 * dash stage is built with the offset stage as its target, so both routes end there. Settings
 * bypass that chain and go straight to the implementation of the stage they concern, whether or
 * not dashes are on.
 */
#include "graphics/geometry/OffsetEngine.h"

#include "graphics/geometry/OffsetDashEngineImpl.h"
#include "graphics/geometry/OffsetOffsetEngineImpl.h"

namespace Offset {

TEngine::TEngine(ADT::TVectorContourEngine& output, bool orientation)
    : ADT::TDoublePointContourEngine(1.0), Offset_(output, orientation), Dash_(Offset_),
      First_(&Offset_) {
    // The dashes of a subpath reach the offset stage as subpaths of their own; the outline's
    // piece count starts with the subpath that comes in.
    Offset_.Impl().HoldOutline(true);
}

TEngine::~TEngine() = default;

bool TEngine::AllowCurves(int32_t flag) {
    return Offset_.Impl().AllowCurves(flag);
}
void TEngine::SetTolerance(double tolerance) {
    Offset_.Impl().SetTolerance(tolerance);
}
void TEngine::SetDistance(double distance) {
    Offset_.Impl().SetDistance(distance);
}
void TEngine::SetSides(int32_t mode) {
    Offset_.Impl().SetSides(mode);
}
void TEngine::SetLoopCleanup(int32_t value) {
    Offset_.Impl().SetLoopCleanup(value);
}
void TEngine::SetCap(int32_t kind) {
    Offset_.Impl().SetCap(kind);
}
double TEngine::SetJoin(int32_t kind, double limit) {
    return Offset_.Impl().SetJoin(kind, limit);
}
void TEngine::SetPenMatrix(const TPenMatrixRecord& record) {
    Offset_.Impl().SetPenMatrix(record);
}

// Only the entry point moves; both stages stay alive. Call it between subpaths, since a switch
// inside one sends the remaining segments to a stage that was not the one given its MoveTo.
void TEngine::SetDashArray(const std::vector<double>& array) {
    Dash_.Impl().SetDashArray(array);
    First_ = array.empty() ? static_cast<ADT::TContourEngine*>(&Offset_)
                           : static_cast<ADT::TContourEngine*>(&Dash_);
}
void TEngine::SetDashPhase(double phase) {
    Dash_.Impl().SetDashPhase(phase);
}
void TEngine::SetDashTolerance(double tolerance) {
    Dash_.Impl().SetDashTolerance(tolerance);
}

void TEngine::EndContour() {
    First_->EndContour();
}
void TEngine::CloseContour() {
    First_->CloseContour();
}
// The offset stage holds its piece count across MoveTo calls, so the count restarts here, before
// the dash stage sees the point; otherwise successive subpaths would add up towards one limit.
void TEngine::MoveTo(const ADT::TDoublePoint& point) {
    Offset_.Impl().BeginOutline();
    First_->MoveTo(point);
}
void TEngine::LineTo(const ADT::TDoublePoint& point) {
    First_->LineTo(point);
}
void TEngine::SetTangent(const ADT::TDoublePoint& vector) {
    First_->SetTangent(vector);
}
void TEngine::CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                      const ADT::TDoublePoint& end) {
    First_->CurveTo(c1, c2, end);
}

} // namespace Offset
