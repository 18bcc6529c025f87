#include "graphics/geometry/ADTCurveStripper.h"

namespace ADT {

TCurveStripper::TCurveStripper(TVectorContourEngine* target)
    : TIntPointContourEngine(1.0), Target_(target) {}

void TCurveStripper::SendPendingTag() {
    if (TagPending_)
        Target_->SetSegmentTag(PendingTag_, PendingTagFlag_);
    TagPending_ = false;
}

void TCurveStripper::SetContourFlag(bool flag) {
    Target_->SetContourFlag(flag);
    ContourFlag_ = flag;
}

void TCurveStripper::EndContour() {
    SendPendingTag();
    Target_->EndContour();
}

void TCurveStripper::CloseContour() {
    SendPendingTag();
    Target_->CloseContour();
}

void TCurveStripper::SetSegmentTag(int32_t tag, bool flag) {
    PendingTag_ = tag;
    PendingTagFlag_ = flag;
    TagPending_ = true;
}

void TCurveStripper::MoveTo(const TIntPoint& point) {
    TagPending_ = false;
    Target_->MoveTo(point);
}

void TCurveStripper::LineTo(const TIntPoint& point) {
    SendPendingTag();
    Target_->LineTo(point);
}

void TCurveStripper::SetTangent(const TIntPoint& vector) {
    Target_->SetTangent(vector);
}

void TCurveStripper::CurveTo(const TIntPoint&, const TIntPoint&, const TIntPoint& end) {
    // The chord no longer follows the tagged curve: it goes out untagged.
    if (TagPending_) {
        Target_->SetSegmentTag(0, true);
        TagPending_ = false;
    }
    Target_->LineTo(end);
}

} // namespace ADT
