#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <vector>

namespace ADT {

struct TContourRecord {
    double x = 0.0;
    double y = 0.0;
    uint8_t kind = 0;
};

// Records the calls it receives as flat records so a stretch of geometry can be held back and
// sent on later, once or again. Segment tags are not kept.
class TDoubleContourBuffer : public TDoubleContourEngine {
public:
    enum TKind : uint8_t {
        kMoveTo = 1,
        kLineTo = 2,
        kControl1 = 4,
        kControl2 = 8,
        kCurveEnd = 16,
        kTangent = 32,
        kEndContour = 64,
        kOpenFlag = 65,
        kCloseContour = 128,
        kClosedFlag = 129,
    };

    using TDoubleContourEngine::CurveTo;
    using TDoubleContourEngine::LineTo;
    using TDoubleContourEngine::MoveTo;
    using TDoubleContourEngine::SetTangent;

    TDoubleContourBuffer();

    // Empties the records but keeps their storage, and resets the marker.
    void Clear();
    bool IsEmpty() const { return Records_.empty(); }
    const std::vector<TContourRecord>& Records() const { return Records_; }
    std::vector<TContourRecord>& Records() { return Records_; }

    // Makes the recorded calls on `target` in order; records of unknown kinds are skipped.
    void Replay(TContourEngine& target) const;

    void SetContourFlag(bool flag) override;
    void EndContour() override;
    void CloseContour() override;
    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void SetTangent(double x, double y) override;
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;

    // Free for the owner; the buffer itself never reads them.
    TDoublePoint RememberedPoint;
    int32_t Marker = 0;

private:
    void Append(uint8_t kind, double x = 0.0, double y = 0.0);

    std::vector<TContourRecord> Records_;
};

} // namespace ADT
