#include "graphics/geometry/ADTRoughClipper.h"

#include <algorithm>

namespace ADT {

namespace {

bool AxisParallel(const TIntPoint& a, const TIntPoint& b) {
    return a.x == b.x || a.y == b.y;
}

bool HasCorner(int32_t code) {
    const bool y = (code & (TRoughClipper::kBelow | TRoughClipper::kAbove)) != 0;
    const bool x = (code & (TRoughClipper::kLeft | TRoughClipper::kRight)) != 0;
    return x && y;
}

} // namespace

TRoughClipper::TRoughClipper(TVectorContourEngine* target, const TIntBox& box, int32_t capacity)
    : TIntPointContourEngine(1.0), Target_(target),
      CurveTarget_(dynamic_cast<TContourEngine*>(target)), Box_(box), Capacity_(capacity) {
    if (capacity > 0) {
        PendingCorners_.assign(static_cast<std::size_t>(capacity), 0);
        HeadCorners_.assign(static_cast<std::size_t>(capacity), 0);
    }
}

int32_t TRoughClipper::Outcode(const TIntPoint& p) const {
    int32_t code = 0;
    if (p.y < Box_.YMin)
        code |= kBelow;
    else if (p.y > Box_.YMax)
        code |= kAbove;
    if (p.x < Box_.XMin)
        code |= kLeft;
    else if (p.x > Box_.XMax)
        code |= kRight;
    return code;
}

TIntPoint TRoughClipper::Clamp(const TIntPoint& p) const {
    return {std::min(std::max(p.x, Box_.XMin), Box_.XMax),
            std::min(std::max(p.y, Box_.YMin), Box_.YMax)};
}

void TRoughClipper::SendPendingTag() {
    if (TagPending_)
        Target_->SetSegmentTag(PendingTag_, PendingTagFlag_);
    TagPending_ = false;
}

void TRoughClipper::EmitVertex(const TIntPoint& point, int32_t code) {
    if (Started_) {
        Target_->LineTo(point);
    } else {
        Target_->SetContourFlag(ContourFlag_);
        Target_->MoveTo(point);
        Started_ = true;
        FirstEmittedCode_ = code;
    }
    LastEmittedCode_ = code;
}

void TRoughClipper::EmitCorner(int32_t code) {
    if (!HasCorner(code))
        return;
    const int32_t x = (code & kLeft) ? Box_.XMin : Box_.XMax;
    const int32_t y = (code & kBelow) ? Box_.YMin : Box_.YMax;
    EmitVertex(TIntPoint{x, y}, code);
}

int32_t TRoughClipper::ReferenceCode(int32_t n) const {
    if (n >= 2)
        return PendingCorners_[static_cast<std::size_t>(n - 2)];
    return Started_ ? LastEmittedCode_ : StartCode_;
}

void TRoughClipper::RecordCorner(int32_t code) {
    if (Capacity_ <= 0) {
        EmitCorner(code);
        return;
    }
    int32_t n = PendingCount_;
    if (n >= 1) {
        const int32_t reference = ReferenceCode(n);
        if (code & reference) {
            // Back into the region before the last corner, or on to a neighbour of it: the last
            // corner no longer counts.
            if (code == reference)
                PendingCount_ = n - 1;
            else
                PendingCorners_[static_cast<std::size_t>(n - 1)] = code;
            return;
        }
    }
    if (n == Capacity_) {
        EmitCorner(PendingCorners_[0]);
        std::copy(PendingCorners_.begin() + 1, PendingCorners_.end(), PendingCorners_.begin());
        n = Capacity_ - 1;
    }
    PendingCorners_[static_cast<std::size_t>(n)] = code;
    PendingCount_ = n + 1;
}

void TRoughClipper::FlushCorners(int32_t code) {
    int32_t n = PendingCount_;
    if (n >= 1) {
        const int32_t reference = ReferenceCode(n);
        if (code & reference)
            n = (code == reference && n >= 2) ? n - 2 : n - 1;
    }
    if (Started_) {
        for (int32_t i = 0; i < n; ++i)
            EmitCorner(PendingCorners_[static_cast<std::size_t>(i)]);
    } else {
        std::copy(PendingCorners_.begin(), PendingCorners_.begin() + n, HeadCorners_.begin());
        HeadCount_ = n;
    }
    PendingCount_ = 0;
}

void TRoughClipper::SetContourFlag(bool flag) {
    ContourFlag_ = flag;
}

void TRoughClipper::SetSegmentTag(int32_t tag, bool flag) {
    PendingTag_ = tag;
    PendingTagFlag_ = flag;
    TagPending_ = true;
}

void TRoughClipper::MoveTo(const TIntPoint& p) {
    if (Box_.IsEmpty())
        return;
    TagPending_ = false;
    PendingCount_ = 0;
    HeadCount_ = 0;
    const int32_t c = Outcode(p);
    CurrentCode_ = StartCode_ = c;
    if (c == 0) {
        Target_->SetContourFlag(ContourFlag_);
        Target_->MoveTo(p);
        Started_ = true;
        FirstEmittedCode_ = LastEmittedCode_ = RegionCode_ = 0;
        InRun_ = true;
    } else {
        Started_ = false;
        RegionCode_ = c;
        InRun_ = false;
    }
    StartPoint_ = CurrentPoint_ = p;
}

void TRoughClipper::DropBeyondEdge(int32_t code) {
    if (!(RegionCode_ & code)) {
        RecordCorner(CurrentCode_);
        RegionCode_ = CurrentCode_;
    }
    InRun_ = false;
}

void TRoughClipper::LineTo(const TIntPoint& p) {
    if (Box_.IsEmpty())
        return;
    const int32_t c = Outcode(p);
    const int32_t cP = CurrentCode_;
    const TIntPoint from = CurrentPoint_;
    if (c & cP) {
        DropBeyondEdge(c);
    } else {
        const bool clampable = !TagPending_ && AxisParallel(from, p);
        if (!InRun_) {
            FlushCorners(cP);
            EmitVertex(cP != 0 && clampable ? Clamp(from) : from, cP);
        }
        if (c != 0 && clampable) {
            const TIntPoint end = Clamp(p);
            Target_->LineTo(end.x, end.y);
            InRun_ = false;
        } else {
            SendPendingTag();
            Target_->LineTo(p);
            InRun_ = true;
        }
        LastEmittedCode_ = RegionCode_ = c;
    }
    CurrentCode_ = c;
    CurrentPoint_ = p;
    TagPending_ = false;
}

void TRoughClipper::CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) {
    if (Box_.IsEmpty())
        return;
    const int32_t e = Outcode(end);
    if (CurrentCode_ & Outcode(c1) & Outcode(c2) & e) {
        DropBeyondEdge(e);
    } else {
        if (!InRun_) {
            FlushCorners(CurrentCode_);
            EmitVertex(CurrentPoint_, CurrentCode_);
        }
        SendPendingTag();
        // A straight-only target gets the chord.
        if (CurveTarget_)
            CurveTarget_->CurveTo(c1, c2, end);
        else
            Target_->LineTo(end);
        LastEmittedCode_ = RegionCode_ = e;
        InRun_ = true;
    }
    CurrentCode_ = e;
    CurrentPoint_ = end;
    TagPending_ = false;
}

void TRoughClipper::SetTangent(const TIntPoint& vector) {
    if (!Box_.IsEmpty() && CurrentCode_ == 0)
        Target_->SetTangent(vector);
}

void TRoughClipper::EndContour() {
    if (Box_.IsEmpty() || !Started_)
        return;
    SendPendingTag();
    Target_->EndContour();
    TagPending_ = false;
    Started_ = false;
}

void TRoughClipper::FinishCorners() {
    int32_t n = PendingCount_;
    auto pending = [this](int32_t i) { return PendingCorners_[static_cast<std::size_t>(i)]; };
    auto head = [this](int32_t i) { return HeadCorners_[static_cast<std::size_t>(i)]; };
    if (!Started_) {
        // Nothing was in view: a contour that went round the box leaves its corners.
        if (n > 2) {
            for (int32_t i = 0; i < n; ++i)
                EmitCorner(pending(i));
            if (!(pending(0) & pending(n - 1)))
                EmitCorner(StartCode_);
        }
    } else {
        if (n >= 2 && (StartCode_ & pending(n - 2)))
            --n;
        else if (n == 1 && (LastEmittedCode_ & StartCode_))
            n = 0;
        // Corners at the end of the contour that the saved head corners undo cancel out.
        const int32_t h = HeadCount_;
        int32_t i = 0;
        for (;;) {
            int32_t a;
            int32_t b;
            if (n > 0) {
                a = pending(n - 1);
                b = i < h ? head(i) : FirstEmittedCode_;
            } else {
                if (i >= h)
                    break;
                a = LastEmittedCode_;
                b = head(i);
            }
            if (a != b)
                break;
            if (n > 0)
                --n;
            StartCode_ = a;
            if (i < h)
                ++i;
        }
        for (int32_t k = 0; k < n; ++k)
            EmitCorner(pending(k));
        const int32_t bPrime = i < h ? head(i) : FirstEmittedCode_;
        if (StartCode_ != 0 && !(LastEmittedCode_ & bPrime))
            EmitCorner(StartCode_);
        for (int32_t k = i; k < h; ++k)
            EmitCorner(head(k));
    }
    PendingCount_ = 0;
    HeadCount_ = 0;
}

void TRoughClipper::CloseContour() {
    if (Box_.IsEmpty())
        return;
    if (CurrentPoint_.x != StartPoint_.x || CurrentPoint_.y != StartPoint_.y)
        LineTo(StartPoint_);
    FinishCorners();
    if (Started_) {
        SendPendingTag();
        Target_->CloseContour();
        TagPending_ = false;
        Started_ = false;
    }
}

} // namespace ADT
