/*
 * Passes each contour call on to the implementation object it creates and owns, where EndContour
 * arrives as EndOpenContour and SetTangent as SetDirection.
 */
#include "graphics/geometry/OffsetOffsetEngine.h"

#include "graphics/geometry/OffsetOffsetEngineImpl.h"

namespace Offset {

TOffsetEngine::TOffsetEngine(ADT::TVectorContourEngine& output, bool orientation)
    : ADT::TDoublePointContourEngine(1.0), Impl_(new TOffsetEngineImpl(output, orientation)) {}

// Defined here, where the implementation's type is complete, because the unique_ptr needs that to
// delete it.
TOffsetEngine::~TOffsetEngine() = default;

void TOffsetEngine::EndContour() {
    Impl_->EndOpenContour();
}
void TOffsetEngine::CloseContour() {
    Impl_->CloseContour();
}
void TOffsetEngine::MoveTo(const ADT::TDoublePoint& point) {
    Impl_->MoveTo(point);
}
void TOffsetEngine::LineTo(const ADT::TDoublePoint& point) {
    Impl_->LineTo(point);
}
void TOffsetEngine::SetTangent(const ADT::TDoublePoint& vector) {
    Impl_->SetDirection(vector);
}
void TOffsetEngine::CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                            const ADT::TDoublePoint& end) {
    Impl_->CurveTo(c1, c2, end);
}

} // namespace Offset
