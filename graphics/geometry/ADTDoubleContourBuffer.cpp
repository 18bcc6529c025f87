#include "graphics/geometry/ADTDoubleContourBuffer.h"

namespace ADT {

TDoubleContourBuffer::TDoubleContourBuffer() : TDoubleContourEngine(1.0) {}

void TDoubleContourBuffer::Clear() {
    Records_.clear();
    Marker = 0;
}

void TDoubleContourBuffer::Append(uint8_t kind, double x, double y) {
    TContourRecord record;
    record.x = x;
    record.y = y;
    record.kind = kind;
    Records_.push_back(record);
}

void TDoubleContourBuffer::SetContourFlag(bool flag) {
    Append(flag ? kOpenFlag : kClosedFlag);
    ContourFlag_ = flag;
}

void TDoubleContourBuffer::EndContour() {
    Append(kEndContour);
}
void TDoubleContourBuffer::CloseContour() {
    Append(kCloseContour);
}
void TDoubleContourBuffer::SetSegmentTag(int32_t, bool) {}
void TDoubleContourBuffer::MoveTo(double x, double y) {
    Append(kMoveTo, x, y);
}
void TDoubleContourBuffer::LineTo(double x, double y) {
    Append(kLineTo, x, y);
}
void TDoubleContourBuffer::SetTangent(double x, double y) {
    Append(kTangent, x, y);
}

void TDoubleContourBuffer::CurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                   double y) {
    Append(kControl1, c1x, c1y);
    Append(kControl2, c2x, c2y);
    Append(kCurveEnd, x, y);
}

void TDoubleContourBuffer::Replay(TContourEngine& target) const {
    TDoublePoint c1;
    TDoublePoint c2;
    for (const TContourRecord& r : Records_) {
        switch (r.kind) {
        case kMoveTo:
            target.MoveTo(r.x, r.y);
            break;
        case kLineTo:
            target.LineTo(r.x, r.y);
            break;
        case kControl1:
            c1 = {r.x, r.y};
            break;
        case kControl2:
            c2 = {r.x, r.y};
            break;
        case kCurveEnd:
            target.CurveTo(c1.x, c1.y, c2.x, c2.y, r.x, r.y);
            break;
        case kTangent:
            target.SetTangent(r.x, r.y);
            break;
        case kEndContour:
            target.EndContour();
            break;
        case kOpenFlag:
            target.SetContourFlag(true);
            break;
        case kCloseContour:
            target.CloseContour();
            break;
        case kClosedFlag:
            target.SetContourFlag(false);
            break;
        default:
            break;
        }
    }
}

} // namespace ADT
