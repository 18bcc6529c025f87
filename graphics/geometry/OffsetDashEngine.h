#pragma once

// The dash stage of the offset engine: cuts every subpath into dashes by a dash array and phase.

#include "graphics/geometry/ADTContourEngine.h"

#include <memory>

namespace Offset {

class TDashEngineImpl;

class TDashEngine : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;
    using ADT::TDoublePointContourEngine::SetTangent;

    explicit TDashEngine(ADT::TContourEngine& next);
    ~TDashEngine() override;
    TDashEngine(const TDashEngine&) = delete;
    TDashEngine& operator=(const TDashEngine&) = delete;

    void EndContour() override;
    void CloseContour() override;
    void MoveTo(const ADT::TDoublePoint& point) override;
    void LineTo(const ADT::TDoublePoint& point) override;
    // Directions from the producer are dropped: the dashes carry their own.
    void SetTangent(const ADT::TDoublePoint& vector) override;
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override;

    TDashEngineImpl& Impl() { return *Impl_; }

private:
    std::unique_ptr<TDashEngineImpl> Impl_;
};

} // namespace Offset
