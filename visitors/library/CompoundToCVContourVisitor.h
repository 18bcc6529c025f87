#pragma once

#include "core/geometry/GRectBase.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "visitors/library/GOVComputerVisionContour.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Points handed on as they come (page units).
struct NoConvert {
    void operator()(double&, double&) const {}
};

// Page points into the pixels of an image of W x H rendered over the page rectangle, row 0 at
// the top of the rectangle. A rectangle with an infinite side is infinitely wide and tall.
struct ConvertPageToImage {
    ConvertPageToImage(const GRectBase<double>& page, int32_t width, int32_t height)
        : mX0(page.mX0), mY0(page.mY0), mWidth(width), mHeight(height) {
        const bool infinite = std::isinf(page.mX0) || std::isinf(page.mY0) ||
                              std::isinf(page.mX1) || std::isinf(page.mY1);
        mPageWidth = infinite ? std::numeric_limits<double>::infinity() : page.mX1 - page.mX0;
        mPageHeight = infinite ? std::numeric_limits<double>::infinity() : page.mY1 - page.mY0;
    }
    void operator()(double& x, double& y) const {
        x = mWidth * (x - mX0) / mPageWidth;
        y = mHeight - mHeight * (y - mY0) / mPageHeight;
    }

    double mX0;
    double mY0;
    double mPageWidth;
    double mPageHeight;
    int32_t mWidth;
    int32_t mHeight;
};

// Feeds the polygons of a compound to an engine contour: moves, lines and the ends of closed
// subpaths. Curves do not reach the engine, which works on polygon vertices.
template <typename Convert>
class CompoundToCVContourVisitor : public GpgCompound::Visitor {
public:
    // The contour is borrowed for the visit.
    CompoundToCVContourVisitor(GOVComputerVisionContour* contour, const Convert& convert)
        : mContour(contour), mConvert(convert) {}

    void BeginCompound() override {}
    void EndCompound() override {}
    void BeginSubpath() override {}
    void EndSubpath() override {}
    void MoveTo(double x, double y) override {
        mConvert(x, y);
        mContour->MoveTo(x, y);
    }
    void LineTo(double x, double y) override {
        mConvert(x, y);
        mContour->LineTo(x, y);
    }
    void CurveTo(double, double, double, double, double, double) override {}
    void CurveToV(double, double, double, double) override {}
    void CurveToY(double, double, double, double) override {}
    void ClosePath() override { mContour->EndContour(); }

private:
    GOVComputerVisionContour* mContour;
    Convert mConvert;
};
