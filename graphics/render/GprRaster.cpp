#include "graphics/render/GprRaster.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/localization/GAllocatorIdler.h"
#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Pixel count times channel count as an element count of a plane.
int32_t RasterPlaneElements(int64_t pixels, int64_t channels) {
    // Compared before multiplying, so that the product never overflows.
    if (pixels < 0 || channels < 0 || (channels > 0 && pixels > INT32_MAX / channels))
        throw GMemoryException();
    return int32_t(pixels * channels);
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

bool gHeldPagesOnly = true;
int64_t gPlanePageReleases = 0;

// The storage of the planes of rasters gone: the next rasters take it instead of mapping fresh
// pages, which the system would zero and fault in page by page (a band of doubles costs that on
// every band of every render, and so does every group, soft mask and glyph raster of a page
// whose planes the heap hands back to the system when they go). A few are kept (the planes of
// a band, the band it is converted into and the groups and masks nested in them), within a byte
// bound; a plane takes the smallest kept storage that holds it and that is not more than four
// times its size, and the pages beyond what it needs are handed back to the system, so that a
// smaller plane does not keep a larger one's pages. A plane that finds none first gives back
// the large kept storage too small for it (it serves no such request): large planes add
// nothing to the peak of a render; small ones (under a megabyte) add at most their own bound.
class RasterPlaneKeep : public GReceiver<GEmptyMessage> {
public:
    static constexpr int32_t kPlanes = 16;
    static constexpr int64_t kMinimumBytes = 65536;
    static constexpr int64_t kLargeBytes = 1048576;
    static constexpr int64_t kBytes = 536870912;
    static constexpr int64_t kSmallBytes = 8388608;
    static constexpr int64_t kWaste = 4;

    RasterPlaneKeep() {
        Connect(GAllocator::kLowMemoryMessageId);
        Connect(GAllocatorIdler::kTrimMessageId);
    }
    void Receive(int32_t id, const GEmptyMessage& /*message*/) override {
        if (Release() > 0 && id == GAllocator::kLowMemoryMessageId)
            GAllocator::Get().SetMemoryReleased(true);
        // The free memory renders left at the top of the heap (up to the threshold the
        // rendering module sets) goes back too.
        malloc_trim(0);
    }

    static int64_t Bytes(const GprDoubleArray& plane) {
        return int64_t(plane.GetCapacity()) * int64_t(sizeof(double));
    }

    // Gives the plane kept storage for n values when some fits.
    void Take(GprDoubleArray& plane, int32_t n) {
        if (int64_t(n) * int64_t(sizeof(double)) < kMinimumBytes || n <= plane.GetCapacity())
            return;
        int32_t best = -1;
        for (int32_t i = 0; i < mCount; ++i) {
            const int32_t capacity = mPlanes[i].GetCapacity();
            if (capacity >= n && int64_t(capacity) <= kWaste * int64_t(n) &&
                (best < 0 || capacity < mPlanes[best].GetCapacity()))
                best = i;
        }
        if (best < 0) {
            for (int32_t i = mCount - 1; i >= 0; --i)
                if (mPlanes[i].GetCapacity() < n && Bytes(mPlanes[i]) >= kLargeBytes)
                    Drop(i);
            return;
        }
        Remove(best, plane);
        ReleasePagesBeyond(plane, n);
    }

    // Keeps the plane's storage when it is large enough to be worth it (the plane is left with
    // a small one).
    void Keep(GprDoubleArray& plane) {
        const int64_t bytes = Bytes(plane);
        if (bytes < kMinimumBytes || bytes > kBytes)
            return;
        const bool small = bytes < kLargeBytes;
        // Room by giving back the smallest kept storage (the smallest small one for a small
        // plane past the small planes' bound), unless the plane's is smaller still.
        while (mCount > 0 && (mCount == kPlanes || mBytes + bytes > kBytes ||
                              (small && mSmallBytes + bytes > kSmallBytes))) {
            const bool smallOnly = small && mCount < kPlanes && mBytes + bytes <= kBytes;
            int32_t smallest = -1;
            for (int32_t i = 0; i < mCount; ++i)
                if ((!smallOnly || Bytes(mPlanes[i]) < kLargeBytes) &&
                    (smallest < 0 || mPlanes[i].GetCapacity() < mPlanes[smallest].GetCapacity()))
                    smallest = i;
            if (smallest < 0 || Bytes(mPlanes[smallest]) >= bytes)
                return;
            Drop(smallest);
        }
        mPlanes[mCount].Swap(plane);
        mBytes += bytes;
        if (small)
            mSmallBytes += bytes;
        ++mCount;
        plane.Resize(0);
    }

    int64_t Release() {
        const int64_t bytes = mBytes;
        while (mCount > 0)
            Drop(mCount - 1);
        return bytes;
    }
    int32_t GetCount() const { return mCount; }
    int64_t GetBytes() const { return mBytes; }

private:
    // The whole pages of the plane's storage past its first n values go back to the system
    // (they read as zeros when touched again); nothing for less than a megabyte. Only the pages
    // the storage may hold are given back: those past what the planes before asked for went
    // back already (the excess of the whole huge pages over a band, at every band).
    static void ReleasePagesBeyond(GprDoubleArray& plane, int32_t n) {
        // The storage's excess over the plane decides, whatever of it is held: a plane a little
        // smaller than the one before must give back the pages that one held past it.
        const int64_t excess = int64_t(plane.GetCapacity()) - int64_t(n);
        if (excess * int64_t(sizeof(double)) < kLargeBytes)
            return;
        const int32_t held = gHeldPagesOnly ? std::min(plane.GetHeldExtent(), plane.GetCapacity())
                                            : plane.GetCapacity();
        if (held <= n)
            return;
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pageSize <= 0)
            return;
        const uintptr_t page = uintptr_t(pageSize);
        const uintptr_t begin = reinterpret_cast<uintptr_t>(plane.GetElements() + n);
        const uintptr_t end = reinterpret_cast<uintptr_t>(plane.GetElements() + held);
        const uintptr_t from = (begin + page - 1) / page * page;
        // The page the held values end in goes too, unless the storage ends in it.
        const uintptr_t storageEnd =
            reinterpret_cast<uintptr_t>(plane.GetElements() + plane.GetCapacity());
        const uintptr_t to = std::min((end + page - 1) / page * page, storageEnd / page * page);
        if (from < to &&
            madvise(reinterpret_cast<void*>(from), size_t(to - from), MADV_DONTNEED) == 0) {
            plane.NoteReleasedBeyond(n);
            ++gPlanePageReleases;
        }
    }

    // Takes kept storage i out of the keep into the plane (whose storage the keep drops).
    void Remove(int32_t i, GprDoubleArray& plane) {
        const int64_t bytes = Bytes(mPlanes[i]);
        mBytes -= bytes;
        if (bytes < kLargeBytes)
            mSmallBytes -= bytes;
        plane.Swap(mPlanes[i]);
        for (int32_t j = i + 1; j < mCount; ++j)
            mPlanes[j - 1].Swap(mPlanes[j]);
        --mCount;
        // The last slot holds what the plane had: given back to the pool.
        GprDoubleArray gone;
        gone.Swap(mPlanes[mCount]);
    }
    // Gives kept storage i back to the pool.
    void Drop(int32_t i) {
        GprDoubleArray gone;
        Remove(i, gone);
    }

    GprDoubleArray mPlanes[kPlanes];
    int32_t mCount = 0;
    int64_t mBytes = 0;
    int64_t mSmallBytes = 0;
};

RasterPlaneKeep* gRasterPlaneKeep = nullptr;

RasterPlaneKeep& PlaneKeep() {
    if (!gRasterPlaneKeep)
        gRasterPlaneKeep = new RasterPlaneKeep;
    return *gRasterPlaneKeep;
}

// Sizes the plane to n values, from kept storage when some fits.
void SizeRasterPlane(GprDoubleArray& plane, int32_t n) {
    PlaneKeep().Take(plane, n);
    plane.Resize(n);
}

} // namespace

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance,
                     const GprProcessSpace& processSpace,
                     const GSharedObject<GprInkChannelMap>& inkMap,
                     const GprColorContext* enclosing)
    : mBounds(bounds), mWidth(mBounds.Width()),
      mColorContext(nullptr, false, processSpace, inkMap, enclosing),
      mConversionTolerance(conversionTolerance ? 1 : 0), mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    Construct(nullptr, 0, 0, true);
}

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance, const GprColorContext& context)
    : mBounds(bounds), mWidth(mBounds.Width()), mColorContext(context),
      mConversionTolerance(conversionTolerance ? 1 : 0), mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    Construct(nullptr, 0, 0, true);
}

GprRaster::GprRaster(const Bounds& bounds, bool conversionTolerance, const GOColorValue& color,
                     const GprProcessSpace& processSpace,
                     const GSharedObject<GprInkChannelMap>& inkMap,
                     const GprColorContext* enclosing)
    : mBounds(bounds), mWidth(mBounds.Width()),
      mColorContext(nullptr, false, processSpace, inkMap, enclosing),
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
    // Only into a keep that exists: a raster going after the module's end (or at exit) gives
    // its planes back.
    if (RasterPlaneKeep* keep = gRasterPlaneKeep) {
        keep->Keep(mColor);
        keep->Keep(mShape);
        keep->Keep(mOpacity);
        keep->Keep(mSpanBytes);
        if (mBackdropShape)
            keep->Keep(*mBackdropShape);
        if (mBackdropOpacity)
            keep->Keep(*mBackdropOpacity);
    }
    mBackdropOpacity.reset();
    mBackdropShape.reset();
}

void GprRaster::SetHeldPlanePagesReleasedOnly(bool on) {
    gHeldPagesOnly = on;
}

int64_t GprRaster::GetPlanePageReleases() {
    return gPlanePageReleases;
}

int32_t GprRaster::GetKeptPlaneCount() {
    return gRasterPlaneKeep ? gRasterPlaneKeep->GetCount() : 0;
}

int64_t GprRaster::ReleaseKeptPlanes() {
    if (!gRasterPlaneKeep)
        return 0;
    const int64_t bytes = gRasterPlaneKeep->Release();
    delete gRasterPlaneKeep;
    gRasterPlaneKeep = nullptr;
    return bytes;
}

// Sizes the planes and fills them, or leaves them to be written out: blank colour without
// process values, else the values on the process channels (blank beyond the values given) and 0
// on the spot channels.
namespace {

bool gBackdropColoursCopiedAlone = true;

} // namespace

void GprRaster::SetBackdropColoursCopiedAlone(bool on) {
    gBackdropColoursCopiedAlone = on;
}

void GprRaster::Construct(const double* processValues, int32_t valueCount, double initial,
                          bool deferred) {
    const int64_t pixels = int64_t(GetWidth()) * int64_t(GetHeight());
    mProcessCount = mColorContext.GetProcessSpace().GetComponentCount();
    mSpotCount = mColorContext.GetSpotCount();
    mStride = mProcessCount + mSpotCount;
    SizeRasterPlane(mColor, RasterPlaneElements(pixels, mStride));
    const int32_t pixelCount = RasterPlaneElements(pixels, 1);
    SizeRasterPlane(mShape, pixelCount);
    SizeRasterPlane(mOpacity, pixelCount);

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
        // Over a backdrop raster InitBackdrop copies the backdrop's colour into every pixel (or
        // throws, and the raster is not made).
        if (!gBackdropColoursCopiedAlone || !mColorContext.GetBackdropRaster())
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

namespace {

// The pixel (stride colour values, shape, opacity) into count pixels of the planes; the common
// strides (Stride, 0 for any other) get a loop each, the pixel's values held in registers.
template <int32_t Stride>
void FillInitialPixels(const double* pixel, int32_t rowStride, int32_t count, double* colors,
                       double* shapes, double* opacities) {
    if constexpr (Stride > 0) {
        double values[Stride];
        for (int32_t k = 0; k < Stride; ++k)
            values[k] = pixel[k];
        const double shape = pixel[Stride];
        const double opacity = pixel[Stride + 1];
        for (int32_t p = 0; p < count; ++p) {
            for (int32_t k = 0; k < Stride; ++k)
                colors[int64_t(p) * Stride + k] = values[k];
            shapes[p] = shape;
            opacities[p] = opacity;
        }
    } else {
        for (int32_t p = 0; p < count; ++p) {
            for (int32_t k = 0; k < rowStride; ++k)
                colors[int64_t(p) * rowStride + k] = pixel[k];
            shapes[p] = pixel[rowStride];
            opacities[p] = pixel[rowStride + 1];
        }
    }
}

} // namespace

void GprRaster::FillInitialColumns(int32_t y, int32_t a, int32_t b) const {
    GprRaster& self = const_cast<GprRaster&>(*this);
    const int32_t stride = mStride;
    const double* pixel = mUnwrittenPixel.data();
    const int32_t i = GetPixelIndex(a, y);
    double* c = self.mColor.GetElements() + int64_t(i) * stride;
    if (RowSetupShortcutsOn() && b - a < kShortInitialFill) {
        // Some pixels (the gaps between the cells of a tiling, the ends of a glyph's rows): value
        // by value, as a copy call per doubling would cost more than the pixels.
        auto fill = &FillInitialPixels<0>;
        if (stride == 1)
            fill = &FillInitialPixels<1>;
        else if (stride == 3)
            fill = &FillInitialPixels<3>;
        else if (stride == 4)
            fill = &FillInitialPixels<4>;
        fill(pixel, stride, b - a, c, self.mShape.GetElements() + i,
             self.mOpacity.GetElements() + i);
        return;
    }
    // The first pixel value by value, then copies of what is written, doubling: a copy call per
    // pixel would cost more than the pixel.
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
}

void GprRaster::DropWrittenRuns() const {
    // Readers of a raster written out everywhere take every row from its own planes.
    FillHoles();
    UnshareAll();
    mWrittenFrom.clear();
    mWrittenFrom.shrink_to_fit();
    mWrittenTo.clear();
    mWrittenTo.shrink_to_fit();
}

void GprRaster::WriteOutColumns(int32_t y, int32_t xFrom, int32_t xTo) const {
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to)
        return;
    const size_t r = size_t(y - mBounds.mY0);
    if (RowIsShared(r))
        UnshareRow(r);
    FillRowHoles(r);
    const int32_t written0 = mWrittenFrom[r];
    const int32_t written1 = mWrittenTo[r];
    if (written0 <= from && to <= written1)
        return;
    // The written columns stay one run: the columns between it and the new ones are written out
    // too.
    if (written0 >= written1) {
        FillInitial(y, from, to);
    } else {
        FillInitial(y, from, written0);
        FillInitial(y, written1, to);
    }
    MarkWritten(r, from, to);
}

void GprRaster::ClaimColumns(int32_t y, int32_t from, int32_t to, int32_t& w0, int32_t& w1) {
    if (mWrittenFrom.empty()) {
        w0 = mBounds.mX0;
        w1 = mBounds.mX1;
        return;
    }
    const size_t r = size_t(y - mBounds.mY0);
    if (RowIsShared(r))
        UnshareRow(r);
    w0 = mWrittenFrom[r];
    w1 = mWrittenTo[r];
    if (w0 < w1) {
        // The columns between the written run and the claimed ones are written out.
        FillInitial(y, to, w0);
        FillInitial(y, w1, from);
    }
    MarkWritten(r, from, to);
}

void GprRaster::WriteOutEverything() const {
    UnshareAll();
    for (int32_t y = mBounds.mY0; y < mBounds.mY1 && !mWrittenFrom.empty(); ++y)
        WriteOutColumns(y, mBounds.mX0, mBounds.mX1);
}

namespace {

bool sRowHoles = true;
bool sClaimGapHoles = true;

} // namespace

void GprRaster::SetClaimGapHoles(bool on) {
    sClaimGapHoles = on;
}

bool GprRaster::ClaimGapHolesOn() {
    return sClaimGapHoles && sRowHoles;
}

void GprRaster::ClaimColumnsLeavingGap(int32_t y, int32_t from, int32_t to, int32_t& w0,
                                       int32_t& w1) {
    if (mWrittenFrom.empty() || !ClaimGapHolesOn()) {
        ClaimColumns(y, from, to, w0, w1);
        return;
    }
    const size_t r = size_t(y - mBounds.mY0);
    if (RowIsShared(r))
        UnshareRow(r);
    w0 = mWrittenFrom[r];
    w1 = mWrittenTo[r];
    if (w0 < w1) {
        // The caller reads the written columns it claims: none of them may be a hole.
        if (from < w1 && w0 < to)
            FillRowHoles(r);
        // The row's holes lie inside its written columns: a gap left of them comes before
        // every hole, one right of them after every hole.
        if (to < w0 && !AddHoleBefore(r, to, w0))
            FillInitial(y, to, w0);
        if (w1 < from && !AddHole(r, w1, from))
            FillInitial(y, w1, from);
    }
    MarkWritten(r, from, to);
}

void GprRaster::FillStoredRowHoles(size_t r) const {
    FillRowHoles(r);
    FillRowHoles(size_t(GetStoredRow(mBounds.mY0 + int32_t(r)) - mBounds.mY0));
}

bool GprRaster::AddHoleBefore(size_t r, int32_t from, int32_t to) const {
    if (!RowHasHoles(r))
        return AddHole(r, from, to);
    uint8_t& count = mHoleCounts[r];
    if (!sRowHoles || to - from < kHoleMinimum || count >= kHoles)
        return false;
    int32_t* holes = mHoles.data() + r * 2 * kHoles;
    std::memmove(holes + 2, holes, sizeof(int32_t) * 2 * size_t(count));
    holes[0] = from;
    holes[1] = to;
    ++count;
    return true;
}

bool GprRaster::sRowSetupShortcuts = true;

void GprRaster::SetRowSetupShortcuts(bool on) {
    sRowSetupShortcuts = on;
}

void GprRaster::SetRowHoles(bool on) {
    sRowHoles = on;
}

bool GprRaster::LeavesRowHoles() {
    return sRowHoles;
}

void GprRaster::FillEveryHole() const {
    for (const int32_t r : mHoleRows)
        FillRowHoles(size_t(r));
    mHoleRows.clear();
}

void GprRaster::FillRowHoles(size_t r) const {
    if (!RowHasHoles(r))
        return;
    const int32_t* holes = mHoles.data() + r * 2 * kHoles;
    for (int32_t k = 0; k < mHoleCounts[r]; ++k)
        FillInitial(mBounds.mY0 + int32_t(r), holes[2 * k], holes[2 * k + 1]);
    mHoleCounts[r] = 0;
}

bool GprRaster::AddHoleColumns(size_t r, int32_t from, int32_t to) const {
    if (!sRowHoles || to - from < kHoleMinimum || mWrittenFrom.empty())
        return false;
    if (mHoleCounts.empty()) {
        mHoleCounts.assign(size_t(GetHeight()), 0);
        mHoles.assign(size_t(GetHeight()) * 2 * kHoles, 0);
    }
    uint8_t& count = mHoleCounts[r];
    if (count >= kHoles)
        return false;
    int32_t* holes = mHoles.data() + r * 2 * kHoles;
    // Holes are made left to right: a new one lies right of every other.
    holes[2 * count] = from;
    holes[2 * count + 1] = to;
    if (count++ == 0) {
        // A row whose holes were written out alone stays listed: the list drops such rows
        // before it grows beyond a listing per row.
        if (mHoleRows.size() >= size_t(GetHeight())) {
            std::sort(mHoleRows.begin(), mHoleRows.end());
            mHoleRows.erase(std::unique(mHoleRows.begin(), mHoleRows.end()), mHoleRows.end());
            mHoleRows.erase(std::remove_if(mHoleRows.begin(), mHoleRows.end(),
                                           [&](int32_t k) { return mHoleCounts[size_t(k)] == 0; }),
                            mHoleRows.end());
        }
        mHoleRows.push_back(int32_t(r));
    }
    return true;
}

void GprRaster::GetOpaqueSpans(int32_t y, const int32_t*& spans, int32_t& count) const {
    spans = nullptr;
    count = 0;
    if (mOpaqueCounts.empty() || y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const size_t r = size_t(GetStoredRow(y) - mBounds.mY0);
    spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    count = mOpaqueCounts[r];
}

void GprRaster::StoreRowOpaqueSpans(size_t r) const {
    // A marked span's colours are not in the plane: its pixels cannot be taken as the planes'.
    if (OpaqueSpansWithColorsLeft(r) != 0)
        throw SpanColorsNeeded{};
    GprRaster& self = const_cast<GprRaster&>(*this);
    const int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    for (int32_t k = 0; k < mOpaqueCounts[r]; ++k) {
        const int32_t i = int32_t(r) * GetWidth() + (spans[2 * k] - mBounds.mX0);
        const int32_t n = spans[2 * k + 1] - spans[2 * k];
        std::fill_n(self.mShape.GetElements() + i, n, 1.0);
        std::fill_n(self.mOpacity.GetElements() + i, n, 1.0);
    }
    mOpaqueCounts[r] = 0;
}

void GprRaster::StoreOpaqueSpansMeeting(size_t r, int32_t from, int32_t to) const {
    if (mOpaqueCounts.empty() || mOpaqueCounts[r] == 0)
        return;
    if (!OpaqueSpansKeptBeside()) {
        StoreRowOpaqueSpans(r);
        return;
    }
    NeedNoColorsLeft(r, from, to);
    GprRaster& self = const_cast<GprRaster&>(*this);
    int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    int32_t kept = 0;
    const uint8_t withBytes = mOpaqueSpanBytes[r];
    uint8_t keptWithBytes = 0;
    const uint8_t colorsLeft = OpaqueSpansWithColorsLeft(r);
    uint8_t keptColorsLeft = 0;
    for (int32_t k = 0; k < mOpaqueCounts[r]; ++k) {
        const int32_t a = spans[2 * k], b = spans[2 * k + 1];
        if (a < to && b > from) {
            const int32_t i = int32_t(r) * GetWidth() + (a - mBounds.mX0);
            std::fill_n(self.mShape.GetElements() + i, b - a, 1.0);
            std::fill_n(self.mOpacity.GetElements() + i, b - a, 1.0);
            continue;
        }
        // The spans stay in order, left to right, each with its bytes.
        spans[2 * kept] = a;
        spans[2 * kept + 1] = b;
        keptWithBytes = uint8_t(keptWithBytes | (((withBytes >> k) & 1u) << kept));
        keptColorsLeft = uint8_t(keptColorsLeft | (((colorsLeft >> k) & 1u) << kept));
        ++kept;
    }
    mOpaqueCounts[r] = uint8_t(kept);
    mOpaqueSpanBytes[r] = keptWithBytes;
    if (colorsLeft != 0)
        mOpaqueSpanColorsLeft[r] = keptColorsLeft;
}

void GprRaster::NeedNoColorsLeft(size_t r, int32_t from, int32_t to) const {
    const uint8_t colorsLeft = OpaqueSpansWithColorsLeft(r);
    if (colorsLeft == 0)
        return;
    const int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    for (int32_t k = 0; k < mOpaqueCounts[r]; ++k)
        if (((colorsLeft >> k) & 1u) != 0 && spans[2 * k] < to && spans[2 * k + 1] > from)
            throw SpanColorsNeeded{};
}

void GprRaster::StoreEveryOpaqueSpan() const {
    for (const int32_t r : mOpaqueRows)
        StoreOpaqueSpan(size_t(r));
    mOpaqueRows.clear();
    // No span is left to read the noted bytes.
    mSpanBytesFrom = mSpanBytesTo = 0;
}

namespace {

bool sOpaqueSpanBytes = true;
bool sStreamedSpanBytesLeft = true;

// A row's spans' bytes are told by a bit a span.
static_assert(GprRaster::kOpaqueSpans <= 8);

} // namespace

void GprRaster::SetOpaqueSpanBytes(bool on) {
    sOpaqueSpanBytes = on;
}

void GprRaster::SetStreamedSpanBytesLeft(bool on) {
    sStreamedSpanBytesLeft = on;
}

bool GprRaster::OpaqueSpanHasBytes(int32_t y, int32_t x) const {
    const int32_t* spans = nullptr;
    int32_t count = 0;
    GetOpaqueSpans(y, spans, count);
    if (!mSpanBytesOn || count == 0)
        return false;
    const uint8_t withBytes = OpaqueSpansWithBytes(size_t(GetStoredRow(y) - mBounds.mY0));
    for (int32_t k = 0; k < count; ++k)
        if (x >= spans[2 * k] && x < spans[2 * k + 1])
            return ((withBytes >> k) & 1u) != 0;
    return false;
}

bool GprRaster::OpaqueSpanBytesOn() {
    return sOpaqueSpanBytes;
}

void GprRaster::NoteOpaqueSpanBytes(size_t r, int32_t from, int32_t to) {
    if (!mSpanBytesOn)
        return;
    WriteOpaqueSpanBytes();
    if (mSpanBytes.GetCount() == 0) {
        // As many doubles as hold a byte per colour value (the colour plane's count is counted
        // already).
        const int64_t bytes = int64_t(mColor.GetCount());
        SizeRasterPlane(mSpanBytes, int32_t((bytes + 7) / 8));
    }
    mSpanBytesRow = int32_t(r);
    mSpanBytesFrom = from;
    mSpanBytesTo = to;
}

void GprRaster::WriteNotedSpanBytes() const {
    const int64_t first = int64_t(mSpanBytesRow) * GetWidth() + (mSpanBytesFrom - mBounds.mX0);
    const int64_t n = int64_t(mSpanBytesTo - mSpanBytesFrom) * mStride;
    GprRenderedImageByteStream::ValuesToBytes(mColor.GetElements() + first * mStride, n,
                                              reinterpret_cast<uint8_t*>(mSpanBytes.GetElements()) +
                                                  first * mStride);
    mSpanBytesFrom = mSpanBytesTo = 0;
}

bool GprRaster::GrowOpaqueSpan(size_t r, int32_t from, int32_t to, bool valuesCached) {
    // Rows narrower than kOpaqueSpanWidth keep none: their spans would take a share of the
    // planes' memory, not a few per cent.
    if (!OpaqueSpansOn() || from >= to || GetWidth() < kOpaqueSpanWidth ||
        int64_t(GetPixelCount()) * (mStride + 2) < OpaqueSpanMinimum())
        return false;
    if (mOpaqueCounts.empty()) {
        mOpaqueSpans.assign(size_t(GetHeight()) * 2 * kOpaqueSpans, 0);
        mOpaqueCounts.assign(size_t(GetHeight()), 0);
        mOpaqueSpanBytes.assign(size_t(GetHeight()), 0);
        mOpaqueSpanColorsLeft.assign(size_t(GetHeight()), 0);
    }
    // Values streamed past the caches are read out of memory once, at the read-out, rather than
    // now and again as bytes.
    const bool bytes = valuesCached || !sStreamedSpanBytesLeft;
    int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    const int32_t count = mOpaqueCounts[r];
    if (count == 0) {
        // A row is listed once per time it is given spans: spans stored alone leave their row
        // listed, the next ones list it again, and every listing is stored with the rest at once.
        if (mOpaqueRows.size() >= size_t(GetHeight())) {
            if (mSpanColorsLeft) {
                // Marked spans cannot be stored: the list keeps each row with spans once instead,
                // fewer than the rows (this one has none).
                std::sort(mOpaqueRows.begin(), mOpaqueRows.end());
                mOpaqueRows.erase(std::unique(mOpaqueRows.begin(), mOpaqueRows.end()),
                                  mOpaqueRows.end());
                mOpaqueRows.erase(
                    std::remove_if(mOpaqueRows.begin(), mOpaqueRows.end(),
                                   [&](int32_t q) { return mOpaqueCounts[size_t(q)] == 0; }),
                    mOpaqueRows.end());
            } else {
                StoreEveryOpaqueSpan();
            }
        }
        mOpaqueRows.push_back(int32_t(r));
        spans[0] = from;
        spans[1] = to;
        mOpaqueCounts[r] = 1;
        mOpaqueSpanBytes[r] = bytes ? 1 : 0;
        mOpaqueSpanColorsLeft[r] = 0;
        if (bytes)
            NoteOpaqueSpanBytes(r, from, to);
        return true;
    }
    // The spans left of the columns, the columns with every span they join or meet, the spans
    // right of them; the bytes of each, the grown one's while all it joins have theirs.
    int32_t merged[2 * (kOpaqueSpans + 1)];
    const uint8_t withBytes = mOpaqueSpanBytes[r];
    const uint8_t colorsLeft = mOpaqueSpanColorsLeft[r];
    uint32_t mergedBytes = 0;
    uint32_t mergedColorsLeft = 0;
    int32_t n = 0;
    int32_t k = 0;
    for (; k < count && spans[2 * k + 1] < from; ++k) {
        mergedBytes |= ((withBytes >> k) & 1u) << (n / 2);
        mergedColorsLeft |= ((colorsLeft >> k) & 1u) << (n / 2);
        merged[n++] = spans[2 * k];
        merged[n++] = spans[2 * k + 1];
    }
    int32_t a = from;
    int32_t b = to;
    bool grownBytes = bytes;
    bool grownColorsLeft = false;
    for (; k < count && spans[2 * k] <= b; ++k) {
        a = std::min(a, spans[2 * k]);
        b = std::max(b, spans[2 * k + 1]);
        grownBytes = grownBytes && ((withBytes >> k) & 1u) != 0;
        grownColorsLeft = grownColorsLeft || ((colorsLeft >> k) & 1u) != 0;
    }
    // A span that leaves its bytes to the read-out reads its colours from the plane.
    if (grownColorsLeft && !grownBytes)
        throw SpanColorsNeeded{};
    const int32_t grown = n / 2;
    mergedBytes |= uint32_t(grownBytes ? 1 : 0) << grown;
    mergedColorsLeft |= uint32_t(grownColorsLeft ? 1 : 0) << grown;
    merged[n++] = a;
    merged[n++] = b;
    for (; k < count; ++k) {
        mergedBytes |= ((withBytes >> k) & 1u) << (n / 2);
        mergedColorsLeft |= ((colorsLeft >> k) & 1u) << (n / 2);
        merged[n++] = spans[2 * k];
        merged[n++] = spans[2 * k + 1];
    }
    if (n > 2 * kOpaqueSpans)
        return false;
    std::copy(merged, merged + n, spans);
    mOpaqueCounts[r] = uint8_t(n / 2);
    mOpaqueSpanBytes[r] = uint8_t(mergedBytes);
    mOpaqueSpanColorsLeft[r] = uint8_t(mergedColorsLeft);
    if (grownBytes) {
        NoteOpaqueSpanBytes(r, from, to);
    } else if (mSpanBytesRow == int32_t(r) && mSpanBytesFrom >= a && mSpanBytesTo <= b) {
        // The columns noted last went into a span that leaves its bytes to the read-out.
        mSpanBytesFrom = mSpanBytesTo = 0;
    }
    return true;
}

namespace {

bool sSpanColorsLeft = true;
int64_t sSpanColorsLeftCount = 0;

} // namespace

int64_t GprRaster::GetSpanColorsLeftCount() {
    return sSpanColorsLeftCount;
}

void GprRaster::SetSpanColorsLeft(bool on) {
    sSpanColorsLeft = on;
}

bool GprRaster::SpanColorsLeftOn() {
    return sSpanColorsLeft;
}

bool GprRaster::LeavesSpanColorsNow() const {
    return sSpanColorsLeft && mLeavesSpanColors && mSpanBytesOn && OpaqueSpansOn();
}

bool GprRaster::OpaqueSpanColorsLeft(int32_t y, int32_t x) const {
    const int32_t* spans = nullptr;
    int32_t count = 0;
    GetOpaqueSpans(y, spans, count);
    const uint8_t colorsLeft = OpaqueSpansWithColorsLeft(size_t(GetStoredRow(y) - mBounds.mY0));
    for (int32_t k = 0; k < count; ++k)
        if (x >= spans[2 * k] && x < spans[2 * k + 1])
            return ((colorsLeft >> k) & 1u) != 0;
    return false;
}

bool GprRaster::GrowSpanLeavingColors(size_t r, int32_t from, int32_t to) {
    // GrowOpaqueSpan tells where the raster keeps no spans.
    if (!mSpanBytesOn || from >= to)
        return false;
    // The span grown keeps bytes while every span it joins has them, and the row has room for it.
    if (!mOpaqueCounts.empty() && mOpaqueCounts[r] != 0) {
        const int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
        const uint8_t withBytes = mOpaqueSpanBytes[r];
        const int32_t count = mOpaqueCounts[r];
        int32_t joined = 0;
        for (int32_t k = 0; k < count; ++k) {
            if (spans[2 * k + 1] < from || spans[2 * k] > to)
                continue;
            if (((withBytes >> k) & 1u) == 0)
                return false;
            ++joined;
        }
        if (count - joined + 1 > kOpaqueSpans)
            return false;
    }
    if (!GrowOpaqueSpan(r, from, to, true))
        return false;
    // The caller writes the columns' bytes: the plane does not hold their colours.
    if (mSpanBytesRow == int32_t(r) && mSpanBytesFrom == from && mSpanBytesTo == to)
        mSpanBytesFrom = mSpanBytesTo = 0;
    const int32_t* spans = mOpaqueSpans.data() + r * 2 * kOpaqueSpans;
    for (int32_t k = 0; k < mOpaqueCounts[r]; ++k)
        if (from >= spans[2 * k] && from < spans[2 * k + 1])
            mOpaqueSpanColorsLeft[r] = uint8_t(mOpaqueSpanColorsLeft[r] | (1u << k));
    mSpanColorsLeft = true;
    ++sSpanColorsLeftCount;
    return true;
}

namespace {

bool sSharersNearFirst = true;
bool sUnsharedSpansKept = true;

} // namespace

void GprRaster::SetUnsharedSpansKept(bool on) {
    sUnsharedSpansKept = on;
}

void GprRaster::UnshareRow(size_t r) const {
    GprRaster& self = const_cast<GprRaster&>(*this);
    // Row q's written columns, the same as those of the row it shares, copied from that row:
    // the source's opaque spans over them become q's own spans, as CopyRowColumns gives a row
    // the spans of its model, and the shapes and opacities between them are copied (or, off or
    // where q holds spans already, the source's spans stored first and all the planes copied).
    const auto copyFrom = [&](size_t q, size_t source) {
        const bool keepSpans = sUnsharedSpansKept && !mOpaqueCounts.empty() &&
                               mOpaqueCounts[q] == 0 && mOpaqueCounts[source] != 0;
        self.CopyColumnsOfRow(q, source, mWrittenFrom[q], mWrittenTo[q], keepSpans);
        // A row flattened with the row it shared holds that row's flattened values.
        if (!mRowFlattened.empty())
            mRowFlattened[q] = mRowFlattened[source];
        --mRowSharers[source];
        mRowSource[q] = -1;
        --mSharedRows;
    };
    if (mRowSource[r] >= 0)
        copyFrom(r, size_t(mRowSource[r]));
    const size_t rows = mRowSource.size();
    if (!sSharersNearFirst) {
        for (size_t q = 0; q < rows && mRowSharers[r] > 0; ++q)
            if (mRowSource[q] == int32_t(r))
                copyFrom(q, r);
        return;
    }
    // The rows sharing r's values are the rows of one sample row or one span run beside it: a
    // walk out from r on both sides finds them without passing over every row of the raster.
    for (size_t d = 1; mRowSharers[r] > 0 && (d <= r || r + d < rows); ++d) {
        if (r + d < rows && mRowSource[r + d] == int32_t(r))
            copyFrom(r + d, r);
        if (d <= r && mRowSource[r - d] == int32_t(r))
            copyFrom(r - d, r);
    }
}

void GprRaster::SetSharersFoundNearFirst(bool on) {
    sSharersNearFirst = on;
}

void GprRaster::UnshareAll() const {
    for (size_t r = 0; r < mRowSource.size() && mSharedRows > 0; ++r)
        if (mRowSource[r] >= 0)
            UnshareRow(r);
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
    backdrop->StoreOpaqueSpans();
    const Bounds& b = backdrop->GetBounds();
    if (backdrop->mStride != mStride || mBounds.mX0 < b.mX0 || mBounds.mY0 < b.mY0 ||
        (mBounds.mX1 > b.mX1 && mBounds.mX1 > mBounds.mX0) ||
        (mBounds.mY1 > b.mY1 && mBounds.mY1 > mBounds.mY0))
        throw GSimpleException(GException::kGeneral);
    const int32_t pixelCount = GetPixelCount();
    auto shapes = std::make_unique<GprDoubleArray>();
    auto opacities = std::make_unique<GprDoubleArray>();
    SizeRasterPlane(*shapes, pixelCount);
    SizeRasterPlane(*opacities, pixelCount);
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
    StoreOpaqueSpans();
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
    if (mSpanColorsLeft)
        StoreOpaqueSpans();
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
    mWidth = mBounds.Width();
}

void GprRaster::Translate(int32_t dx, int32_t dy) {
    auto fits = [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    };
    if (mColorContext.GetBackdropRaster() || !fits(int64_t(mBounds.mX0) + dx) ||
        !fits(int64_t(mBounds.mX1) + dx) || !fits(int64_t(mBounds.mY0) + dy) ||
        !fits(int64_t(mBounds.mY1) + dy))
        throw GSimpleException(GException::kGeneral);
    // The spans and holes are kept in columns too; stored and written out rather than moved.
    StoreOpaqueSpans();
    FillHoles();
    mBounds.mX0 += dx;
    mBounds.mX1 += dx;
    mBounds.mY0 += dy;
    mBounds.mY1 += dy;
    mWidth = mBounds.Width();
    // The written runs are kept in columns: they move with the bounds.
    for (int32_t& x : mWrittenFrom)
        x += dx;
    for (int32_t& x : mWrittenTo)
        x += dx;
}
