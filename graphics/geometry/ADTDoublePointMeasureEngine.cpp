#include "graphics/geometry/ADTDoublePointMeasureEngine.h"

namespace ADT {

TDoublePointMeasureEngine::TDoublePointMeasureEngine(TVectorContourEngine* target)
    : TDoublePointContourEngine(1.0), Target_(target) {}

bool TDoublePointMeasureEngine::GetBounds(TDoubleBox* out) const {
    if (HasBounds_ && out && out != &Bounds_)
        *out = Bounds_;
    return HasBounds_;
}

void TDoublePointMeasureEngine::Include(const TDoublePoint& p) {
    // `!(a <= b)` also catches a NaN bound, which restarts the box.
    const bool inverted = !(Bounds_.XMin <= Bounds_.XMax) || !(Bounds_.YMin <= Bounds_.YMax);
    if (!HasBounds_ || inverted) {
        HasBounds_ = true;
        Bounds_ = {p.x, p.x, p.y, p.y};
        return;
    }
    if (p.x < Bounds_.XMin)
        Bounds_.XMin = p.x;
    else if (p.x > Bounds_.XMax)
        Bounds_.XMax = p.x;
    if (p.y < Bounds_.YMin)
        Bounds_.YMin = p.y;
    else if (p.y > Bounds_.YMax)
        Bounds_.YMax = p.y;
}

void TDoublePointMeasureEngine::SetContourFlag(bool flag) {
    if (Target_)
        Target_->SetContourFlag(flag);
    ContourFlag_ = flag;
}

void TDoublePointMeasureEngine::EndContour() {
    if (Target_)
        Target_->EndContour();
}

void TDoublePointMeasureEngine::CloseContour() {
    if (Target_)
        Target_->CloseContour();
}

void TDoublePointMeasureEngine::SetSegmentTag(int32_t tag, bool flag) {
    if (Target_)
        Target_->SetSegmentTag(tag, flag);
}

void TDoublePointMeasureEngine::MoveTo(const TDoublePoint& point) {
    Include(point);
    if (Target_)
        Target_->MoveTo(point);
}

void TDoublePointMeasureEngine::LineTo(const TDoublePoint& point) {
    Include(point);
    if (Target_)
        Target_->LineTo(point);
}

void TDoublePointMeasureEngine::SetTangent(const TDoublePoint& vector) {
    if (Target_)
        Target_->SetTangent(vector);
}

void TDoublePointMeasureEngine::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                        const TDoublePoint& end) {
    Include(end);
    Include(c1);
    Include(c2);
    // A straight-only target cannot take the curve: it gets the chord.
    if (auto* curves = dynamic_cast<TContourEngine*>(Target_))
        curves->CurveTo(c1, c2, end);
    else if (Target_)
        Target_->LineTo(end);
}

} // namespace ADT
