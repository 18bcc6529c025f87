#include "graphics/render/GprRaster.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pixel count times channel count as an element count of a plane.
int32_t RasterPlaneElements(int64_t pixels, int64_t channels) {
    const int64_t n = pixels * channels;
    if (pixels < 0 || channels < 0 || n > INT32_MAX)
        throw GMemoryException();
    return int32_t(n);
}

// Subtractive spaces start without ink at 0: DeviceCMYK, four-component ICCBased spaces,
// Separation and DeviceN; every other space starts white at 1.
double RasterBlankProcessValue(const GprProcessSpace& space) {
    GOColorSpaceResource* resource = space.GetSpace();
    if (!resource)
        return 1;
    switch (resource->GetType()) {
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        return 0;
    case GOColorSpaceResource::kICCBased:
        return space.GetComponentCount() == 4 ? 0 : 1;
    default:
        return 1;
    }
}

// Writes the first pixel's values, then copies a block of whole pixels that stays in the cache
// over the rest of the plane: a plane of millions of pixels fills at the speed of a copy instead
// of value by value.
void FillRasterColorPlane(double* plane, int32_t pixelCount, int32_t stride,
                          const double* processValues, int32_t given, int32_t processCount,
                          double blank) {
    if (pixelCount <= 0 || stride <= 0)
        return;
    for (int32_t k = 0; k < stride; ++k)
        plane[k] = k < given ? processValues[k] : k < processCount ? blank : 0;
    const int64_t total = int64_t(pixelCount) * stride;
    const int64_t blockPixels = std::max<int64_t>(1, 4096 / stride);
    int64_t filled = stride;
    // The pattern doubles until it makes a block, then the block is repeated.
    while (filled < total) {
        const int64_t source = std::min<int64_t>(filled, blockPixels * stride);
        const int64_t n = std::min<int64_t>(source, total - filled);
        std::memcpy(plane + filled, plane, sizeof(double) * size_t(n));
        filled += n;
    }
}

} // namespace

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance,
                     const GprProcessSpace& processSpace,
                     const GSharedObject<GprInkChannelMap>& inkMap,
                     const GprColorContext* enclosing)
    : mBounds(bounds), mColorContext(nullptr, false, processSpace, inkMap, enclosing),
      mConversionTolerance(conversionTolerance ? 1 : 0), mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    Construct(nullptr, 0, 0, true);
}

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance, const GprColorContext& context)
    : mBounds(bounds), mColorContext(context), mConversionTolerance(conversionTolerance ? 1 : 0),
      mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    Construct(nullptr, 0, 0, true);
}

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance, const GOColorValue& color,
                     const GprProcessSpace& processSpace,
                     const GSharedObject<GprInkChannelMap>& inkMap,
                     const GprColorContext* enclosing)
    : mBounds(bounds), mColorContext(nullptr, false, processSpace, inkMap, enclosing),
      mConversionTolerance(conversionTolerance ? 1 : 0), mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    GTable<double> components;
    color.GetComponents(components);
    Construct(components.GetElements(), components.GetCount(), 1, true);
}

double GprRaster::BlankProcessValue() const {
    return RasterBlankProcessValue(mColorContext.GetProcessSpace());
}

int64_t GprRaster::sLiveValueCount = 0;

GprRaster::~GprRaster() {
    sLiveValueCount -= mCountedValues;
    mBackdropOpacity.reset();
    mBackdropShape.reset();
}

// Sizes the planes and fills them, or leaves them to be written out: blank colour without
// process values, else the values on the process channels (blank beyond the values given) and 0
// on the spot channels.
void GprRaster::Construct(const double* processValues, int32_t valueCount, double initial,
                          bool deferred) {
    const int64_t pixels = int64_t(GetWidth()) * int64_t(GetHeight());
    mProcessCount = mColorContext.GetProcessSpace().GetComponentCount();
    mSpotCount = mColorContext.GetSpotCount();
    mStride = mProcessCount + mSpotCount;
    mColor.Resize(RasterPlaneElements(pixels, mStride));
    const int32_t pixelCount = RasterPlaneElements(pixels, 1);
    mShape.Resize(pixelCount);
    mOpacity.Resize(pixelCount);

    const double blank = RasterBlankProcessValue(mColorContext.GetProcessSpace());
    if (deferred && !mColorContext.GetBackdropRaster() && pixelCount > 0) {
        mUnwrittenPixel.resize(size_t(mStride) + 2);
        FillRasterColorPlane(mUnwrittenPixel.data(), 1, mStride, processValues,
                             std::min(valueCount, mProcessCount), mProcessCount, blank);
        mUnwrittenPixel[size_t(mStride)] = initial;
        mUnwrittenPixel[size_t(mStride) + 1] = initial;
        mWrittenFrom.assign(size_t(GetHeight()), mBounds.mX0);
        mWrittenTo.assign(size_t(GetHeight()), mBounds.mX0);
        mWholeRows = 0;
    } else {
        FillRasterColorPlane(mColor.GetElements(), pixelCount, mStride, processValues,
                             std::min(valueCount, mProcessCount), mProcessCount, blank);
        std::fill_n(mShape.GetElements(), pixelCount, initial);
        std::fill_n(mOpacity.GetElements(), pixelCount, initial);
    }
    InitBackdrop();
    // Counted once nothing can fail any more: a constructor that throws runs no destructor.
    mCountedValues = mColor.GetCount();
    sLiveValueCount += mCountedValues;
}

void GprRaster::GetWrittenColumns(int32_t y, int32_t& from, int32_t& to) const {
    if (mWrittenFrom.empty()) {
        from = mBounds.mX0;
        to = mBounds.mX1;
        return;
    }
    from = mWrittenFrom[size_t(y - mBounds.mY0)];
    to = mWrittenTo[size_t(y - mBounds.mY0)];
}

void GprRaster::WriteOutColumns(int32_t y, int32_t xFrom, int32_t xTo) const {
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to)
        return;
    const size_t r = size_t(y - mBounds.mY0);
    int32_t& written0 = mWrittenFrom[r];
    int32_t& written1 = mWrittenTo[r];
    if (written0 <= from && to <= written1)
        return;
    // The written columns stay one run: the columns between it and the new ones are written out
    // too.
    GprRaster& self = const_cast<GprRaster&>(*this);
    const int32_t stride = mStride;
    const double* pixel = mUnwrittenPixel.data();
    auto fill = [&](int32_t a, int32_t b) {
        if (a >= b)
            return;
        const int32_t i = GetPixelIndex(a, y);
        double* c = self.mColor.GetElements() + int64_t(i) * stride;
        // The first pixel value by value, then copies of what is written, doubling: a copy
        // call per pixel would cost more than the pixel.
        for (int32_t k = 0; k < stride; ++k)
            c[k] = pixel[k];
        const int64_t total = int64_t(b - a) * stride;
        for (int64_t done = stride; done < total;) {
            const int64_t n = std::min(done, total - done);
            std::memcpy(c + done, c, sizeof(double) * size_t(n));
            done += n;
        }
        std::fill_n(self.mShape.GetElements() + i, b - a, pixel[stride]);
        std::fill_n(self.mOpacity.GetElements() + i, b - a, pixel[stride + 1]);
    };
    if (written0 >= written1) {
        fill(from, to);
        written0 = from;
        written1 = to;
    } else {
        fill(from, written0);
        fill(written1, to);
        written0 = std::min(written0, from);
        written1 = std::max(written1, to);
    }
    if (written0 == mBounds.mX0 && written1 == mBounds.mX1 && ++mWholeRows == GetHeight()) {
        mWrittenFrom.clear();
        mWrittenFrom.shrink_to_fit();
        mWrittenTo.clear();
        mWrittenTo.shrink_to_fit();
    }
}

void GprRaster::WriteOutEverything() const {
    for (int32_t y = mBounds.mY0; y < mBounds.mY1 && !mWrittenFrom.empty(); ++y)
        WriteOutColumns(y, mBounds.mX0, mBounds.mX1);
}

void GprRaster::WriteOutIndices(int32_t first, int32_t last) const {
    const int32_t width = GetWidth();
    if (mWrittenFrom.empty() || last <= first || width <= 0)
        return;
    const int32_t y0 = mBounds.mY0 + first / width;
    const int32_t y1 = mBounds.mY0 + (last - 1) / width;
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t a = y == y0 ? mBounds.mX0 + first % width : mBounds.mX0;
        const int32_t b = y == y1 ? mBounds.mX0 + (last - 1) % width + 1 : mBounds.mX1;
        WriteOut(y, a, b);
    }
}

void GprRaster::InitBackdrop() {
    const GprRaster* backdrop = mColorContext.GetBackdropRaster();
    if (!backdrop)
        return;
    // The backdrop has this raster's channel layout and contains its rectangle; anything else
    // would read past its planes.
    WriteOutAll();
    const Bounds& b = backdrop->GetBounds();
    if (backdrop->mStride != mStride || mBounds.mX0 < b.mX0 || mBounds.mY0 < b.mY0 ||
        (mBounds.mX1 > b.mX1 && mBounds.mX1 > mBounds.mX0) ||
        (mBounds.mY1 > b.mY1 && mBounds.mY1 > mBounds.mY0))
        throw GSimpleException(GException::kGeneral);
    const int32_t pixelCount = GetPixelCount();
    auto shapes = std::make_unique<GprDoubleArray>();
    auto opacities = std::make_unique<GprDoubleArray>();
    shapes->Resize(pixelCount);
    opacities->Resize(pixelCount);
    const GprDoubleArray* outerShape = backdrop->GetBackdropShapePlane();
    const GprDoubleArray* outerOpacity = backdrop->GetBackdropOpacityPlane();
    const int32_t width = mBounds.mX1 - mBounds.mX0;
    for (int32_t y = mBounds.mY0; width > 0 && y < mBounds.mY1; ++y) {
        backdrop->WriteOut(y, mBounds.mX0, mBounds.mX1);
        const int32_t from = backdrop->GetPixelIndex(mBounds.mX0, y);
        const int32_t to = GetPixelIndex(mBounds.mX0, y);
        std::memcpy(mColor.GetElements() + int64_t(to) * mStride,
                    backdrop->mColor.GetElements() + int64_t(from) * mStride,
                    sizeof(double) * size_t(width) * size_t(mStride));
        for (int32_t i = 0; i < width; ++i) {
            const double f = backdrop->mShape[from + i];
            const double q = backdrop->mOpacity[from + i];
            if (outerShape && outerOpacity) {
                const double f0 = (*outerShape)[from + i];
                const double q0 = (*outerOpacity)[from + i];
                (*shapes)[to + i] = f0 + f - f0 * f;
                (*opacities)[to + i] = q0 + q - q0 * q;
            } else {
                (*shapes)[to + i] = f;
                (*opacities)[to + i] = q;
            }
        }
    }
    mBackdropShape = std::move(shapes);
    mBackdropOpacity = std::move(opacities);
}

GSharedObject<GprInkChannelMap> GprRaster::GetInkChannelMap() const {
    return mColorContext.GetInkChannelMap();
}

void GprRaster::AppendShapeOpacity(int32_t first, int32_t last, GTable<double>& table) const {
    if (last <= first)
        return;
    WriteOutIndices(first, last);
    const int32_t old = table.GetCount();
    const int32_t total = RasterPlaneElements(int64_t(old) + 2 * int64_t(last - first), 1);
    // Grown once by a copy of the pairs, not value by value.
    std::vector<double> pairs(size_t(total - old));
    double* out = pairs.data();
    for (int32_t i = first; i < last; ++i) {
        *out++ = mShape[i];
        *out++ = mOpacity[i];
    }
    table.AppendArray(pairs.data(), total - old);
}

void GprRaster::AppendColorValues(int32_t first, int32_t last, GTable<double>& table) const {
    if (last <= first)
        return;
    WriteOutIndices(first, last);
    const int32_t n = RasterPlaneElements(last - first, mStride);
    RasterPlaneElements(int64_t(table.GetCount()) + n, 1);
    // One copy: growing the table element by element would cost a call per value.
    table.AppendArray(mColor.GetElements() + int64_t(first) * mStride, n);
}

namespace {

// Block means of one plane of channels values per pixel, written in place in output order.
void DownsampleRasterPlane(GprDoubleArray& plane, int32_t channels, int32_t width, int32_t height,
                           int32_t f) {
    const int32_t outWidth = width / f;
    const int32_t outHeight = height / f;
    const double scale = 1.0 / (double(f) * double(f));
    double* values = plane.GetElements();
    int64_t out = 0;
    for (int32_t i = 0; i < outHeight; ++i)
        for (int32_t j = 0; j < outWidth; ++j)
            for (int32_t k = 0; k < channels; ++k) {
                double sum = 0;
                for (int32_t r = i * f; r < i * f + f; ++r)
                    for (int32_t c = j * f; c < j * f + f; ++c)
                        sum += values[(int64_t(r) * width + c) * channels + k];
                values[out++] = sum * scale;
            }
    plane.Resize(int32_t(out));
}

} // namespace

void GprRaster::Downsample(int32_t factor) {
    if (factor < 1)
        throw GSimpleException(GException::kGeneral);
    const int32_t width = GetWidth();
    if (width <= 0 || factor == 1)
        return;
    WriteOutAll();
    const int32_t height = GetPixelCount() / width;
    DownsampleRasterPlane(mColor, mStride, width, height, factor);
    DownsampleRasterPlane(mShape, 1, width, height, factor);
    DownsampleRasterPlane(mOpacity, 1, width, height, factor);
    mBounds.mX0 /= factor;
    mBounds.mY0 /= factor;
    mBounds.mX1 /= factor;
    mBounds.mY1 /= factor;
}
