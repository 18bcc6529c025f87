/*
 * Passes contour calls on to an owned TDashEngineImpl, which does the dashing, with EndContour
 * going to EndOpenContour; SetTangent does nothing.
 */
#include "graphics/geometry/OffsetDashEngine.h"

#include "graphics/geometry/OffsetDashEngineImpl.h"

namespace Offset {

TDashEngine::TDashEngine(ADT::TContourEngine& next)
    : ADT::TDoublePointContourEngine(1.0), Impl_(new TDashEngineImpl(next)) {}

// Defined here, where the implementation header is included, because unique_ptr needs the complete
// type to delete it.
TDashEngine::~TDashEngine() = default;

void TDashEngine::EndContour() {
    Impl_->EndOpenContour();
}
void TDashEngine::CloseContour() {
    Impl_->CloseContour();
}
void TDashEngine::MoveTo(const ADT::TDoublePoint& point) {
    Impl_->MoveTo(point);
}
void TDashEngine::LineTo(const ADT::TDoublePoint& point) {
    Impl_->LineTo(point);
}
void TDashEngine::SetTangent(const ADT::TDoublePoint&) {}
void TDashEngine::CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                          const ADT::TDoublePoint& end) {
    Impl_->CurveTo(c1, c2, end);
}

} // namespace Offset
