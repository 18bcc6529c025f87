#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <vector>

namespace ADT {

struct TIntBox {
    int32_t XMin = 0;
    int32_t XMax = 0;
    int32_t YMin = 0;
    int32_t YMax = 0;
    bool IsEmpty() const { return XMin > XMax || YMin > YMax; }
};

// Cuts away geometry far outside a box while keeping the winding number of every point inside
// it: segments wholly beyond one edge are dropped and the corner regions they pass are replaced
// by box corners; every other segment passes whole (no intersections are computed). An empty box
// swallows everything.
class TRoughClipper : public TIntPointContourEngine {
public:
    enum : int32_t { kBelow = 1, kAbove = 2, kLeft = 4, kRight = 8 };

    using TIntPointContourEngine::CurveTo;
    using TIntPointContourEngine::LineTo;
    using TIntPointContourEngine::MoveTo;
    using TIntPointContourEngine::SetTangent;

    TRoughClipper(TVectorContourEngine* target, const TIntBox& box, int32_t capacity);

    int32_t Outcode(const TIntPoint& point) const;

    void SetContourFlag(bool flag) override;
    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const TIntPoint& point) override;
    void LineTo(const TIntPoint& point) override;
    void SetTangent(const TIntPoint& vector) override;
    void CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) override;

private:
    TIntPoint Clamp(const TIntPoint& point) const;
    void SendPendingTag();
    void EmitVertex(const TIntPoint& point, int32_t code);
    void EmitCorner(int32_t code);
    int32_t ReferenceCode(int32_t n) const;
    void RecordCorner(int32_t code);
    void FlushCorners(int32_t code);
    void FinishCorners();
    void DropBeyondEdge(int32_t code);

    TVectorContourEngine* Target_;
    TContourEngine* CurveTarget_;
    TIntBox Box_;
    TIntPoint StartPoint_;
    TIntPoint CurrentPoint_;
    int32_t StartCode_ = 0;
    int32_t FirstEmittedCode_ = 0;
    int32_t CurrentCode_ = 0;
    int32_t LastEmittedCode_ = 0;
    int32_t RegionCode_ = 0;
    bool Started_ = false;
    bool InRun_ = false;
    std::vector<int32_t> PendingCorners_;
    std::vector<int32_t> HeadCorners_;
    int32_t PendingCount_ = 0;
    int32_t HeadCount_ = 0;
    int32_t Capacity_;
    int32_t PendingTag_ = 0;
    bool PendingTagFlag_ = true;
    bool TagPending_ = false;
};

} // namespace ADT
