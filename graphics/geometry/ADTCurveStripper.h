#pragma once

#include "graphics/geometry/ADTContourEngine.h"

namespace ADT {

// Replaces every curve by the straight line to its end point, so a straight-only consumer can
// follow a producer that may send curves. A segment tag is held until the segment it belongs to.
class TCurveStripper : public TIntPointContourEngine {
public:
    using TIntPointContourEngine::CurveTo;
    using TIntPointContourEngine::LineTo;
    using TIntPointContourEngine::MoveTo;
    using TIntPointContourEngine::SetTangent;

    explicit TCurveStripper(TVectorContourEngine* target);

    void SetContourFlag(bool flag) override;
    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const TIntPoint& point) override;
    void LineTo(const TIntPoint& point) override;
    void SetTangent(const TIntPoint& vector) override;
    void CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) override;

private:
    void SendPendingTag();

    TVectorContourEngine* Target_;
    int32_t PendingTag_ = 0;
    bool PendingTagFlag_ = true;
    bool TagPending_ = false;
};

} // namespace ADT
