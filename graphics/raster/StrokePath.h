#pragma once

#include "graphics/raster/RasterGeometry.h"
#include "graphics/raster/SimplePathInterface.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {
struct StrokeStyle;

namespace Private {

// Turns the flattened centre line of a stroke into polygons (bodies, joins, caps, dots) whose
// union under the nonzero rule is the stroked area, and writes them to a target sink in device
// space. The geometry is computed in user space, through the inverse of the matrix's linear
// part, where the pen is a circle; every piece has the same orientation.
class StrokePath : public SimplePathInterface {
public:
    StrokePath(const StrokeStyle& style, double resolutionX, double resolutionY, double halfWidth,
               int32_t cap, int32_t join, double miterLimit, SimplePathInterface& target);
    ~StrokePath() override;

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    // Curves are flattened before they reach a stroke: this one throws.
    void CurveTo() override;
    void ClosePath() override;
    // Finishes the last subpath; the target's FinishPath is the caller's.
    void FinishPath() override;

    // A cubic (device points) is about to arrive as chords, and has arrived: caps and joins then
    // follow its tangents.
    void BeginCurve(RasterPoint p0, RasterPoint p1, RasterPoint p2, RasterPoint p3);
    void EndCurve();

private:
    struct Segment {
        RasterPoint p0{0, 0};
        RasterPoint p1{0, 0};
        double length = 0;
        RasterPoint offset{0, 0};
        bool bodyPending = false;
    };

    RasterPoint ToUser(double x, double y) const;
    RasterPoint ToDevice(RasterPoint p) const;
    bool IsDegenerate(RasterPoint p0, RasterPoint p1) const;
    Segment MakeSegment(RasterPoint p0, RasterPoint p1) const;
    void MakeSegmentKeepOffset(Segment& s, RasterPoint p0, RasterPoint p1) const;

    void StartSubpath(RasterPoint start);
    void AddUserLine(RasterPoint p);
    void Emit(RasterPoint around);
    void AppendTurn(RasterPoint from, double sweep);
    void AppendArc(const Segment& prev, const Segment& cur, bool fromPrev);
    void DrawBody(Segment& s);
    void DrawTrimmedBody(Segment& s, const Segment& next);
    void DrawStartCap(const Segment& s);
    void DrawEndCap(const Segment& s);
    void DrawDot(RasterPoint q);
    void DrawJoin(const Segment& prev, const Segment& cur, int32_t join);

    double mA, mB, mC, mD;
    double mIA, mIB, mIC, mID;
    double mMmA, mMmB, mMmC, mMmD;
    double mHalfWidth;
    int32_t mCap;
    int32_t mJoin;
    double mMiterLimit;
    double mArcStep;
    SimplePathInterface& mTarget;
    int32_t mState;
    RasterPoint mStart;
    Segment mFirst;
    Segment mPrev;
    int32_t mCurvePhase;
    RasterPoint mCurve[4];
    std::vector<RasterPoint> mPolygon;
};

} // namespace Private
} // namespace GraphicsTools
