#include "core/geometry/GRectBase.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GIntMatrix.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cmath>
#include <type_traits>

namespace {

// The double just below the one nearest to 1.6e-08: half the square an empty box grows to
// when the origin is added.
constexpr double kOriginEpsilon = 1.5999999999999998e-08;

int32_t GRectBaseWrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t Difference(int32_t high, int32_t low) {
    return GRectBaseWrap(int64_t(high) - low);
}
double Difference(double high, double low) {
    return high - low;
}

GPointBase<double> MapBounded(const GMatrix& m, double x, double y) {
    return GPointBase<double>(x * m.mA + y * m.mC + m.mE, x * m.mB + y * m.mD + m.mF);
}

GPointBase<int32_t> MapBounded(const GIntMatrix& m, int32_t x, int32_t y) {
    return GPointBase<int32_t>(GRectBaseWrap(int64_t(x) * m.mA + int64_t(y) * m.mC + m.mE),
                               GRectBaseWrap(int64_t(x) * m.mB + int64_t(y) * m.mD + m.mF));
}

template <typename T>
GPointBase<T> MapCorner(const typename GRectBase<T>::Matrix& m, T x, T y, bool bounded) {
    if (bounded)
        return MapBounded(m, x, y);
    GPointBase<T> point(x, y);
    point.Transform(m);
    return point;
}

void AppendNumber(GBuffer& text, double value) {
    static const GBuffer format("%.15g");
    text += GBuffer(value, format);
}

} // namespace

template <typename T>
T GRectBase<T>::Width() const {
    return IsInfinite() ? Traits::kPosInf : Difference(mX1, mX0);
}

template <typename T>
T GRectBase<T>::Height() const {
    return IsInfinite() ? Traits::kPosInf : Difference(mY1, mY0);
}

template <typename T>
bool GRectBase<T>::IsInfinite() const {
    return mX0 == Traits::kNegInf || mY0 == Traits::kNegInf || mX1 == Traits::kPosInf ||
           mY1 == Traits::kPosInf;
}

template <typename T>
bool GRectBase<T>::IsNearlyEqual(const GRectBase& other) const {
    return GComparisonTolerance::IsNearlyEqual(mX0, other.mX0) &&
           GComparisonTolerance::IsNearlyEqual(mX1, other.mX1) &&
           GComparisonTolerance::IsNearlyEqual(mY0, other.mY0) &&
           GComparisonTolerance::IsNearlyEqual(mY1, other.mY1);
}

template <typename T>
void GRectBase<T>::Intersect(const GRectBase& other) {
    mX0 = mX0 > other.mX0 ? mX0 : other.mX0;
    mY0 = mY0 > other.mY0 ? mY0 : other.mY0;
    mX1 = mX1 < other.mX1 ? mX1 : other.mX1;
    mY1 = mY1 < other.mY1 ? mY1 : other.mY1;
    if (mX0 > mX1 || mY0 > mY1)
        *this = GRectBase();
}

template <typename T>
void GRectBase<T>::Unite(const GRectBase& other) {
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    mX0 = mX0 < other.mX0 ? mX0 : other.mX0;
    mY0 = mY0 < other.mY0 ? mY0 : other.mY0;
    mX1 = mX1 > other.mX1 ? mX1 : other.mX1;
    mY1 = mY1 > other.mY1 ? mY1 : other.mY1;
}

template <typename T>
void GRectBase<T>::AddPoint(T x, T y) {
    if (IsEmpty()) {
        if constexpr (std::is_same<T, double>::value) {
            if (x == 0 && y == 0) {
                *this = GRectBase(-kOriginEpsilon, -kOriginEpsilon, kOriginEpsilon, kOriginEpsilon);
                return;
            }
        }
        *this = GRectBase(x, y, x, y);
        return;
    }
    if (x < mX0)
        mX0 = x;
    if (x > mX1)
        mX1 = x;
    if (y < mY0)
        mY0 = y;
    if (y > mY1)
        mY1 = y;
}

template <typename T>
void GRectBase<T>::Transform(const Matrix& matrix) {
    const bool bounded = !IsInfinite();
    const GPointBase<T> corners[] = {
        MapCorner<T>(matrix, mX0, mY0, bounded), MapCorner<T>(matrix, mX1, mY1, bounded),
        MapCorner<T>(matrix, mX1, mY0, bounded), MapCorner<T>(matrix, mX0, mY1, bounded)};
    // Bounded directly rather than through AddPoint: a corner landing on the origin would make
    // the start box look empty, and AddPoint would then drop it.
    GRectBase box(corners[0].mX, corners[0].mY, corners[0].mX, corners[0].mY);
    for (const GPointBase<T>& corner : corners) {
        box.mX0 = corner.mX < box.mX0 ? corner.mX : box.mX0;
        box.mY0 = corner.mY < box.mY0 ? corner.mY : box.mY0;
        box.mX1 = corner.mX > box.mX1 ? corner.mX : box.mX1;
        box.mY1 = corner.mY > box.mY1 ? corner.mY : box.mY1;
    }
    *this = box;
}

template <typename T>
void GRectBase<T>::ToString(GString& out) const {
    GBuffer text;
    if (mX0 == Traits::kNegInf)
        text += "NegInf";
    else
        AppendNumber(text, mX0);
    text.AppendByte(' ');
    if (mY0 == Traits::kNegInf)
        text += "NegInf";
    else
        AppendNumber(text, mY0);
    text.AppendByte(' ');
    if (mX1 == Traits::kPosInf)
        text += "PosInf";
    else
        AppendNumber(text, mX1);
    text.AppendByte(' ');
    if (mY1 == Traits::kPosInf)
        text += "PosInf";
    else
        AppendNumber(text, mY1);
    out.Assign(text, GAsciiEncodingGet(), true);
}

template <typename T>
void GRectBase<T>::GetCorners(GTable<GPointBase<T>>& corners) const {
    corners.RemoveAll();
    corners.Reserve(4);
    corners.Append(GPointBase<T>(mX0, mY0));
    corners.Append(GPointBase<T>(mX1, mY0));
    corners.Append(GPointBase<T>(mX1, mY1));
    corners.Append(GPointBase<T>(mX0, mY1));
}

template <typename T>
void GRectBase<T>::AppendToPath(const GMatrix& matrix, GOPathSegments& path) const {
    const double x0 = mX0;
    const double y0 = mY0;
    const double x1 = mX1;
    const double y1 = mY1;
    // Plain arithmetic would turn an infinite edge times a zero entry into NaN.
    const bool bounded =
        std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    path.MoveTo(MapCorner<double>(matrix, x0, y0, bounded));
    path.LineTo(MapCorner<double>(matrix, x1, y0, bounded));
    path.LineTo(MapCorner<double>(matrix, x1, y1, bounded));
    path.LineTo(MapCorner<double>(matrix, x0, y1, bounded));
    path.ClosePath();
}

template class GRectBase<double>;
template class GRectBase<int32_t>;
