#pragma once

#include "graphics/geometry/ADTContourEngine.h"

class GOPathSegments;

// A contour engine that writes the contours it is given as packed path segments: each contour a
// move-to followed by its lines and curves; a contour that comes back to its start, within the
// shared coordinate tolerance, ends in a close-path instead of a last line.
class OutlineEngine : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;

    // The buffer is the caller's and must outlive the engine; segments are appended.
    explicit OutlineEngine(GOPathSegments& target);
    ~OutlineEngine() override;
    OutlineEngine(const OutlineEngine&) = delete;
    OutlineEngine& operator=(const OutlineEngine&) = delete;

    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override;

private:
    bool IsStart(const ADT::TDoublePoint& point) const;
    void ReopenIfClosed();

    GOPathSegments& mTarget;
    ADT::TDoublePoint mStart;
    bool mClosed = true;
};
