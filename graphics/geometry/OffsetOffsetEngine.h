#pragma once

// The offset stage of the offset engine: builds the outline of whatever path reaches it.

#include "graphics/geometry/ADTContourEngine.h"

#include <memory>

namespace Offset {

class TOffsetEngineImpl;

class TOffsetEngine : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;
    using ADT::TDoublePointContourEngine::SetTangent;

    TOffsetEngine(ADT::TVectorContourEngine& output, bool orientation);
    ~TOffsetEngine() override;
    TOffsetEngine(const TOffsetEngine&) = delete;
    TOffsetEngine& operator=(const TOffsetEngine&) = delete;

    // The end of an open subpath.
    void EndContour() override;
    void CloseContour() override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    // The tangent direction at the current point.
    void SetTangent(const ADT::TDoublePoint& vector) override;
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override;

    TOffsetEngineImpl& Impl() { return *Impl_; }
    const TOffsetEngineImpl& Impl() const { return *Impl_; }

private:
    std::unique_ptr<TOffsetEngineImpl> Impl_;
};

} // namespace Offset
