#pragma once

namespace GraphicsTools {
namespace Private {

// The minimal path sink: moves, lines and closes in device space, and the end of the path.
// Curves are flattened before they reach a sink, so CurveTo is never called.
class SimplePathInterface {
public:
    virtual ~SimplePathInterface();
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo() = 0;
    virtual void ClosePath() = 0;
    virtual void FinishPath() = 0;
};

} // namespace Private
} // namespace GraphicsTools
