#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

// The contour-engine family: every producer of path geometry streams contours into an engine
// through these calls. Each family class turns three of the four coordinate forms of MoveTo,
// LineTo, SetTangent and CurveTo into one primary form, so a concrete engine implements only
// that form. The slot order of the virtual operations is relied on by every derived engine:
// never reorder them.
//
// A concrete engine that overrides one overload hides the others under C++ name lookup; it
// brings them back with `using <Family>::MoveTo;` and likewise for the other operations.
namespace ADT {

struct TDoublePoint {
    double x = 0.0;
    double y = 0.0;
};

struct TIntPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One edge of a boundary walk: its tag, whether it runs along its source, and its end.
struct TTaggedIntPoint {
    int32_t Tag = 0;
    bool Flag = true;
    TIntPoint Point;
};

// Scaled double to integer, rounded half away from zero. NaN becomes 0 and values beyond the
// int32 range saturate: documents do deliver such coordinates, and a raw conversion of them
// would be undefined. Inline: every flattened input point is rounded.
inline int32_t RoundToInt32(double scaled) {
    if (std::isnan(scaled))
        return 0;
    // Half away from zero: the offset goes the way of the sign, then truncation.
    const double shifted = scaled > 0.0 ? scaled + 0.5 : scaled - 0.5;
    if (shifted >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    if (shifted <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(shifted);
}

class TVectorContourEngine {
public:
    explicit TVectorContourEngine(double scale = 1.0);
    virtual ~TVectorContourEngine();

    TVectorContourEngine(const TVectorContourEngine&) = default;
    TVectorContourEngine& operator=(const TVectorContourEngine&) = default;

    virtual void SetContourFlag(bool flag);
    virtual void EndContour();
    virtual void CloseContour();
    virtual void SetSegmentTag(int32_t tag, bool flag);
    // SetSegmentTag(tag, flag) and LineTo(point) in one call, as the boundary walks hand over
    // every edge; an engine may take both at once.
    virtual void TaggedLineTo(int32_t tag, bool flag, const TIntPoint& point);

    virtual void MoveTo(double x, double y) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void MoveTo(const TDoublePoint& point) = 0;
    virtual void MoveTo(const TIntPoint& point) = 0;

    virtual void LineTo(double x, double y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(const TDoublePoint& point) = 0;
    virtual void LineTo(const TIntPoint& point) = 0;

    virtual void SetTangent(double x, double y);
    virtual void SetTangent(int32_t x, int32_t y);
    virtual void SetTangent(const TDoublePoint& vector);
    virtual void SetTangent(const TIntPoint& vector);

    virtual bool GetContourFlag() const;

    // TaggedLineTo for each edge of the row in order, as the boundary walks hand over a row of
    // edges at once; an engine may take the row in one pass. Last of the operations: the slots
    // before it stay where they are.
    virtual void TaggedLinesTo(const TTaggedIntPoint* row, size_t count);

    double Scale() const { return Scale_; }
    // The conversions the defaults use, by this engine's scale.
    int32_t ToInt(double value) const { return RoundToInt32(value * Scale_); }
    double ToDouble(int32_t value) const { return static_cast<double>(value) / Scale_; }
    TIntPoint ToInt(const TDoublePoint& point) const { return {ToInt(point.x), ToInt(point.y)}; }
    TDoublePoint ToDouble(const TIntPoint& point) const {
        return {ToDouble(point.x), ToDouble(point.y)};
    }

protected:
    double Scale_;
    bool ContourFlag_ = false;
};

class TContourEngine : public TVectorContourEngine {
public:
    using TVectorContourEngine::TVectorContourEngine;

    virtual void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    virtual void CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x,
                         int32_t y) = 0;
    virtual void CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                         const TDoublePoint& end) = 0;
    virtual void CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) = 0;
};

// Primary forms: the by-value doubles.
class TDoubleContourEngine : public TContourEngine {
public:
    using TContourEngine::CurveTo;
    using TContourEngine::LineTo;
    using TContourEngine::MoveTo;
    using TContourEngine::SetTangent;
    using TContourEngine::TContourEngine;

    void MoveTo(int32_t x, int32_t y) override;
    void MoveTo(const TDoublePoint& point) override;
    void MoveTo(const TIntPoint& point) override;
    void LineTo(int32_t x, int32_t y) override;
    void LineTo(const TDoublePoint& point) override;
    void LineTo(const TIntPoint& point) override;
    void SetTangent(int32_t x, int32_t y) override;
    void SetTangent(const TDoublePoint& vector) override;
    void SetTangent(const TIntPoint& vector) override;
    void CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x, int32_t y) override;
    void CurveTo(const TDoublePoint& c1, const TDoublePoint& c2, const TDoublePoint& end) override;
    void CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) override;
};

// Primary forms: TDoublePoint.
class TDoublePointContourEngine : public TContourEngine {
public:
    using TContourEngine::CurveTo;
    using TContourEngine::LineTo;
    using TContourEngine::MoveTo;
    using TContourEngine::SetTangent;
    using TContourEngine::TContourEngine;

    void MoveTo(double x, double y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void MoveTo(const TIntPoint& point) override;
    void LineTo(double x, double y) override;
    void LineTo(int32_t x, int32_t y) override;
    void LineTo(const TIntPoint& point) override;
    void SetTangent(double x, double y) override;
    void SetTangent(int32_t x, int32_t y) override;
    void SetTangent(const TIntPoint& vector) override;
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    void CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x, int32_t y) override;
    void CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& end) override;
};

// Primary forms: TIntPoint.
class TIntPointContourEngine : public TContourEngine {
public:
    using TContourEngine::CurveTo;
    using TContourEngine::LineTo;
    using TContourEngine::MoveTo;
    using TContourEngine::SetTangent;
    using TContourEngine::TContourEngine;

    void MoveTo(double x, double y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void MoveTo(const TDoublePoint& point) override;
    void LineTo(double x, double y) override;
    void LineTo(int32_t x, int32_t y) override;
    void LineTo(const TDoublePoint& point) override;
    void SetTangent(double x, double y) override;
    void SetTangent(int32_t x, int32_t y) override;
    void SetTangent(const TDoublePoint& vector) override;
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    void CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x, int32_t y) override;
    void CurveTo(const TDoublePoint& c1, const TDoublePoint& c2, const TDoublePoint& end) override;
};

// Straight segments only, primary forms TDoublePoint.
class TDoublePointVectorContourEngine : public TVectorContourEngine {
public:
    using TVectorContourEngine::LineTo;
    using TVectorContourEngine::MoveTo;
    using TVectorContourEngine::SetTangent;
    using TVectorContourEngine::TVectorContourEngine;

    void MoveTo(double x, double y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void MoveTo(const TIntPoint& point) override;
    void LineTo(double x, double y) override;
    void LineTo(int32_t x, int32_t y) override;
    void LineTo(const TIntPoint& point) override;
    void SetTangent(double x, double y) override;
    void SetTangent(int32_t x, int32_t y) override;
    void SetTangent(const TIntPoint& vector) override;
};

// Straight segments only, primary forms TIntPoint.
class TIntPointVectorContourEngine : public TVectorContourEngine {
public:
    using TVectorContourEngine::LineTo;
    using TVectorContourEngine::MoveTo;
    using TVectorContourEngine::SetTangent;
    using TVectorContourEngine::TVectorContourEngine;

    void MoveTo(double x, double y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void MoveTo(const TDoublePoint& point) override;
    void LineTo(double x, double y) override;
    void LineTo(int32_t x, int32_t y) override;
    void LineTo(const TDoublePoint& point) override;
    void SetTangent(double x, double y) override;
    void SetTangent(int32_t x, int32_t y) override;
    void SetTangent(const TDoublePoint& vector) override;
};

} // namespace ADT
