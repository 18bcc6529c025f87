#pragma once

// The state of the dash stage: the pattern, the position in it, and the first dash of a subpath,
// held back so that it can join the last dash across the start of a closed subpath.

#include "graphics/geometry/ADTBezierSegment.h"
#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/ADTDoubleContourBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Offset {

class TDashEngineImpl {
public:
    // More dashes than this in one path (all its subpaths together, for as long as the engine
    // lives) end in a length error: a pattern far finer than its path is long would otherwise
    // make work without bound from a few input segments (every dash is stroked, capped and
    // merged afterwards).
    static constexpr uint64_t MaxDashesPerPath = uint64_t(1) << 16;
    // Likewise for a curve whose flattening needs more chords.
    static constexpr int32_t MaxChordsPerCurve = 1 << 20;

    explicit TDashEngineImpl(ADT::TContourEngine& next);

    void SetDashArray(const std::vector<double>& array);
    void SetDashPhase(double phase);
    void SetDashTolerance(double tolerance);

    void MoveTo(const ADT::TDoublePoint& p);
    void LineTo(const ADT::TDoublePoint& q);
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& q);
    void CloseContour();
    void EndOpenContour();

    bool Bypassed() const { return Bypass_; }
    size_t StartIndex() const { return StartIndex_; }
    double StartRemainder() const { return StartRemainder_; }
    const std::vector<double>& Pattern() const { return Pattern_; }

    // Replays the first-dash buffer into the output operations, keeping to the pen.
    class TDashOutputForwarder : public ADT::TDoublePointContourEngine {
    public:
        using ADT::TDoublePointContourEngine::CurveTo;
        using ADT::TDoublePointContourEngine::LineTo;
        using ADT::TDoublePointContourEngine::MoveTo;
        using ADT::TDoublePointContourEngine::SetTangent;

        explicit TDashOutputForwarder(TDashEngineImpl& state)
            : ADT::TDoublePointContourEngine(1.0), State_(state) {}
        void MoveTo(const ADT::TDoublePoint& p) override;
        void LineTo(const ADT::TDoublePoint& p) override;
        void SetTangent(const ADT::TDoublePoint& v) override;
        void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                     const ADT::TDoublePoint& end) override;
        void CloseContour() override;
        void EndContour() override;

    private:
        TDashEngineImpl& State_;
    };

private:
    void Recompute();
    void Toggle(const ADT::TDoublePoint& x, const ADT::TDoublePoint& v);
    void EmitLine(const ADT::TDoublePoint& q);
    void EmitSubCurve(const ADT::TBezierSegment& curve, double a, double b);
    void StopRecording();
    void ReplayFirstDash();

    ADT::TContourEngine& Next_;
    ADT::TContourEngine* Out_;
    std::vector<double> Array_;
    double Phase_ = 0;
    double Tolerance_ = 1.0;
    std::vector<double> Pattern_;
    double Length_ = 0;
    bool Bypass_ = true;
    size_t StartIndex_ = 0;
    double StartRemainder_ = 0;
    bool StartPen_ = true;

    ADT::TDoublePoint Current_, Start_, Last_;
    uint64_t Index_ = 0;
    double Boundary_ = 0, Travelled_ = 0;
    bool Pen_ = false;
    bool ZeroLength_ = true;
    bool Recording_ = false;
    uint64_t Toggles_ = 0;
    ADT::TDoubleContourBuffer Buffer_;
    ADT::TDoublePoint BufferStart_;
    bool HasContent_ = false;
};

} // namespace Offset
