// The image form of GprRaster: resampling an image's samples onto device pixels by point
// sampling, cached footprints or exact footprints, averaging or keeping the dominant sample.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "graphics/render/GprBitImageCache.h"
#include "graphics/render/GprFootprintCache.h"
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprFootprintRasteriser.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPixelSampler.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOImageFilterSource.h"
#include "model/content/GOImageSampleDecoder.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Samples read from the source per call: rows longer than this are drawn in pieces, so that a
// hostile width never sizes a row buffer.
constexpr int32_t kImageSamplesPerRead = 4096;
// The most decoded bytes a 1-bit image is counted from; a larger one goes sample by sample, its
// rows read only down to the raster.
constexpr int64_t kMaxBitImageBytes = GprBitImageCache::kByteBudget;
// Positions beyond this never reach a raster (as the point samplers have it).
constexpr double kBitImageFarAway = 1073741824.0;
// Cached footprints spanning more device pixels than this along an axis are drawn exactly: a
// long thin footprint of small area would otherwise cache 256 long rows.
constexpr double kMaxCachedFootprintExtent = 1024;

// The colour space the image's samples arrive in: DeviceGray for an image mask, the base of an
// Indexed space (the source looks the palette up), else the image's own.
GOColorSpaceResource* ImageRasterSpace(GOImageInterface& image) {
    if (image.IsImageMask())
        return GOObjectFactory::Instance()->GetDeviceGraySpace();
    GOColorSpaceResource* space = image.GetColorSpace();
    if (!space)
        throw GSimpleException(GException::kGeneral);
    if (space->GetType() & GOColorSpaceResource::kIndexed) {
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        GOColorSpaceResource* base = indexed ? indexed->GetBaseSpace() : nullptr;
        if (!base)
            throw GSimpleException(GException::kGeneral);
        return base;
    }
    return space;
}

bool ImageMatrixIsFinite(const GMatrix& m) {
    return std::isfinite(m.mA) && std::isfinite(m.mB) && std::isfinite(m.mC) &&
           std::isfinite(m.mD) && std::isfinite(m.mE) && std::isfinite(m.mF);
}

// Where a row of samples lies against the raster, with a margin of two pixels: it may touch
// the raster, it lies beside it, or it lies beside it on the side the rows move away to, so that
// no later row can touch it either.
enum class ImageRowPlace { kTouches, kBeside, kPast };

ImageRowPlace PlaceOfImageRow(const GprImageDrawTarget& t, int32_t w, GPointBase<double> start) {
    const double ex = w * t.mUx;
    const double ey = w * t.mUy;
    const double xs[4] = {start.mX, start.mX + ex, start.mX + t.mVx, start.mX + ex + t.mVx};
    const double ys[4] = {start.mY, start.mY + ey, start.mY + t.mVy, start.mY + ey + t.mVy};
    const double minX = std::min({xs[0], xs[1], xs[2], xs[3]});
    const double maxX = std::max({xs[0], xs[1], xs[2], xs[3]});
    const double minY = std::min({ys[0], ys[1], ys[2], ys[3]});
    const double maxY = std::max({ys[0], ys[1], ys[2], ys[3]});
    const double margin = 2;
    if ((minY > t.mY1 + margin && t.mVy >= 0) || (maxY < t.mY0 - margin && t.mVy <= 0) ||
        (minX > t.mX1 + margin && t.mVx >= 0) || (maxX < t.mX0 - margin && t.mVx <= 0))
        return ImageRowPlace::kPast;
    if (minY > t.mY1 + margin || maxY < t.mY0 - margin || minX > t.mX1 + margin ||
        maxX < t.mX0 - margin)
        return ImageRowPlace::kBeside;
    return ImageRowPlace::kTouches;
}

// Whether the samples of a row that lie beside the raster are passed over undecoded
// (GprRaster::SetImageRowCulling).
bool sImageRowCulling = true;

// The samples [from, to) of a row of w from start whose footprints may reach the raster with
// the margin of two pixels, two more on each side for the rounding of the positions: the
// others lie beside it. The whole row when the positions are too far out to tell.
void SamplesNearRaster(const GprImageDrawTarget& t, int32_t w, GPointBase<double> start,
                       int32_t& from, int32_t& to) {
    from = 0;
    to = w;
    const double margin = 2;
    // Along one axis: corner s + i u, footprint from there by u and v.
    const auto limit = [&](double s, double u, double v, double lo, double hi) {
        const double least = s + std::min(0.0, u) + std::min(0.0, v);
        const double most = s + std::max(0.0, u) + std::max(0.0, v);
        lo -= margin;
        hi += margin;
        double first = 0;
        double last = double(w);
        if (u == 0) {
            if (most < lo || least > hi)
                last = -1;
        } else if (u > 0) {
            first = (lo - most) / u;
            last = (hi - least) / u;
        } else {
            first = (hi - least) / u;
            last = (lo - most) / u;
        }
        if (!std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > 1e9 ||
            std::fabs(last) > 1e9)
            return;
        from = std::max<int32_t>(from, int32_t(std::max(0.0, std::floor(first) - 2)));
        to = std::min<int32_t>(to, int32_t(std::min(double(w), std::floor(last) + 3)));
    };
    limit(start.mX, t.mUx, t.mVx, t.mX0, t.mX1);
    limit(start.mY, t.mUy, t.mVy, t.mY0, t.mY1);
    to = std::max(to, 0);
    from = std::min(from, to);
}

// Calls the sampler over the source's rows: h rows of w samples, each row from its corner
// position, pieces of a long row continuing where the previous piece ended. Rows beside the
// raster are passed over undecoded, and so are the samples of a row that lie beside it (a strip
// along a page's edge decodes the samples of an image that reach it); once the rows have moved
// past it, reading stops (a band of a page decodes no more of an image than down to the band).
// The positions of the samples passed over step as the sampler steps them, sample by sample.
template <typename Sampler>
void RunImageRows(const Sampler& sampler, const GprImageDrawTarget& target, int32_t w, int32_t h,
                  int32_t valuesPerSample, GPointBase<double> origin, GOImageFilter& source) {
    GTable<double> values;
    GPointBase<double> rowStart = origin;
    for (int32_t row = 0; row < h; ++row) {
        const ImageRowPlace place = PlaceOfImageRow(target, w, rowStart);
        if (place == ImageRowPlace::kPast)
            return;
        int32_t nearFrom = 0;
        int32_t nearTo = w;
        if (sImageRowCulling && place == ImageRowPlace::kTouches)
            SamplesNearRaster(target, w, rowStart, nearFrom, nearTo);
        GPointBase<double> p = rowStart;
        for (int32_t done = 0; done < w;) {
            const int32_t want = std::min(w - done, kImageSamplesPerRead);
            if (place != ImageRowPlace::kTouches || done < nearFrom || done >= nearTo) {
                const int32_t until = done < nearFrom ? nearFrom : w;
                const int32_t skipped =
                    source.SkipPixels(values, place != ImageRowPlace::kTouches
                                                  ? want
                                                  : std::min(until - done, kImageSamplesPerRead));
                if (skipped <= 0)
                    return;
                if (done < nearFrom) {
                    for (int32_t i = 0; i < skipped; ++i) {
                        p.mX += target.mUx;
                        p.mY += target.mUy;
                    }
                }
                done += skipped;
                continue;
            }
            if (!source.ReadPixels(values, std::min(want, nearTo - done)))
                return; // the data ends here: the rest of the image stays unpainted
            const int32_t got = values.GetCount() / valuesPerSample;
            if (got <= 0)
                return;
            GOPixelArrayIt it;
            it.mStep = valuesPerSample;
            it.mCurrent = values.GetElements();
            it.mEnd = values.GetElements() + int64_t(got) * valuesPerSample;
            p = sampler(it, p);
            done += got;
        }
        rowStart.mX += target.mVx;
        rowStart.mY += target.mVy;
    }
}

// The set bits of one row of a 1-bit image before any column: the row as 64-bit words (the
// first column the top bit of word 0, missing bytes clear) and the set bits before each word.
class BitRowCounts {
public:
    explicit BitRowCounts(int64_t rowBytes)
        : mRowBytes(rowBytes), mWords(size_t((rowBytes + 7) / 8), 0),
          mBefore(mWords.size() + 1, 0) {}

    // Takes the row from its first available bytes (at most a row's).
    void Load(const uint8_t* bytes, int64_t available) {
        const int64_t n = std::min(available, mRowBytes);
        const size_t whole = size_t(n / 8);
        for (size_t i = 0; i < whole; ++i) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + 8 * i, sizeof word);
            mWords[i] = __builtin_bswap64(word);
        }
        for (size_t i = whole; i < mWords.size(); ++i) {
            uint64_t word = 0;
            for (int64_t j = int64_t(8 * i); j < int64_t(8 * i + 8); ++j)
                word = (word << 8) | (j < n ? bytes[j] : 0);
            mWords[i] = word;
        }
        for (size_t i = 0; i < mWords.size(); ++i)
            mBefore[i + 1] = mBefore[i] + __builtin_popcountll(mWords[i]);
    }

    // The set bits among the columns before the column (0 ... 64 x words).
    int64_t Before(int64_t column) const {
        const size_t word = size_t(column >> 6);
        const int32_t bit = int32_t(column & 63);
        int64_t count = mBefore[word];
        if (bit != 0)
            count += __builtin_popcountll(mWords[word] >> (64 - bit));
        return count;
    }

private:
    int64_t mRowBytes;
    std::vector<uint64_t> mWords;
    std::vector<int64_t> mBefore;
};

template <GprSamplingStrategy Strategy, bool Averaging>
void RunImageRowsForChannels(const GprImageDrawTarget& target, int32_t w, int32_t h,
                             int32_t valuesPerSample, GPointBase<double> origin,
                             GOImageFilter& source) {
    switch (target.mChannels) {
    case 1:
        RunImageRows(GprPixelSampler<Strategy, 1, Averaging>(target), target, w, h, valuesPerSample,
                     origin, source);
        break;
    case 3:
        RunImageRows(GprPixelSampler<Strategy, 3, Averaging>(target), target, w, h, valuesPerSample,
                     origin, source);
        break;
    case 4:
        RunImageRows(GprPixelSampler<Strategy, 4, Averaging>(target), target, w, h, valuesPerSample,
                     origin, source);
        break;
    default:
        RunImageRows(GprPixelSampler<Strategy, 0, Averaging>(target), target, w, h, valuesPerSample,
                     origin, source);
        break;
    }
}

template <GprSamplingStrategy Strategy>
void RunImageRowsForMode(const GprImageDrawTarget& target, int32_t mode, int32_t w, int32_t h,
                         int32_t valuesPerSample, GPointBase<double> origin,
                         GOImageFilter& source) {
    if (mode == 1)
        RunImageRowsForChannels<Strategy, true>(target, w, h, valuesPerSample, origin, source);
    else
        RunImageRowsForChannels<Strategy, false>(target, w, h, valuesPerSample, origin, source);
}

} // namespace

GprRaster::GprRaster(const Bounds& bounds, const GMatrix& imageMatrix, GOImageInterface& image,
                     int32_t mode, const GTable<int32_t>* colorKey,
                     const GSharedObject<GprInkChannelMap>& inkMap,
                     const GprColorContext* enclosing, bool conversionTolerance,
                     GprBitImageCache* bitImages, GprFootprintCacheSet* footprints,
                     GprRenderLimits* limits)
    : mBounds(bounds), mWidth(mBounds.Width()),
      mColorContext(nullptr, false, GprProcessSpace(ImageRasterSpace(image)), inkMap, enclosing),
      mConversionTolerance(conversionTolerance ? 1 : 0), mProcessCount(0), mSpotCount(0),
      mStride(0), mSourceCursor{}, mDestinationCursor{}, mBackdropCursor{}, mCountedValues(0) {
    if (mBounds.mX1 < mBounds.mX0 || mBounds.mY1 < mBounds.mY0)
        throw GSimpleException(GException::kGeneral);
    // The planes start at 0 in every channel: the strategies add onto them. They are left
    // unwritten: only the columns the image reaches are written out before it is drawn (a turned
    // image reaches about half of its box).
    const std::vector<double> zeros(size_t(mColorContext.GetProcessSpace().GetComponentCount()),
                                    0.0);
    Construct(zeros.data(), int32_t(zeros.size()), 0, true);
    // A constructor that throws runs no destructor: the live count gives back this raster's
    // share itself.
    try {
        DrawImage(imageMatrix, image, mode, colorKey, bitImages, footprints, limits);
    } catch (...) {
        sLiveValueCount -= mCountedValues;
        mCountedValues = 0;
        throw;
    }
}

void GprRaster::DrawImage(const GMatrix& imageMatrix, GOImageInterface& image, int32_t mode,
                          const GTable<int32_t>* colorKey, GprBitImageCache* bitImages,
                          GprFootprintCacheSet* footprints, GprRenderLimits* limits) {
    // Inside cells an image may be read from its kept bytes (GprBitImageCache::OpenSource).
    const std::unique_ptr<GOImageFilterSource> opened =
        GprBitImageCache::OpenSource(bitImages, image, limits);
    GOImageFilterSource& source = *opened;
    // A colour key needs a pair for every component; a shorter one is no colour key, rather
    // than one read past its end.
    const bool keyed = colorKey && !image.IsImageMask() &&
                       colorKey->GetCount() >= 2 * int64_t(image.GetComponentCount());
    if (keyed)
        source.SetColorKeyMask(*colorKey);
    const int32_t valuesPerSample = source.GetComponentCount();
    const int32_t n = keyed ? valuesPerSample - 1 : valuesPerSample;
    // The fillers write n colour values per pixel: they must fit the raster's process channels.
    if (n <= 0 || n > mProcessCount)
        throw GSimpleException(GException::kGeneral);
    if (!ImageMatrixIsFinite(imageMatrix))
        throw GSimpleException(GException::kGeneral);
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int32_t w = size.first;
    const int32_t h = size.second;
    if (w > 0 && h > 0 && GetPixelCount() > 0) {
        const double area = GprFootprintRasteriser::FootprintArea(imageMatrix.mA, imageMatrix.mB,
                                                                  imageMatrix.mC, imageMatrix.mD);
        switch (ChooseImageStrategy(area, GetPixelCount())) {
        case GprSamplingStrategy::kPoint:
            // A 1-bit image (a mask, most often) reduced far below its samples costs its set
            // bits counted rather than each sample added up.
            if (mode == 1 && !keyed && valuesPerSample == 1 && GprBitImageCache::IsCounting() &&
                DrawBitImage(w, h, imageMatrix, image, bitImages, limits))
                break;
            DrawImageByCentres(w, h, valuesPerSample, n, imageMatrix, keyed, source, mode);
            break;
        case GprSamplingStrategy::kCachedFootprints:
            // A long thin footprint of small area is drawn exactly instead of cached.
            if (StampsCachedFootprints(imageMatrix, GetPixelCount())) {
                DrawImageRows(GprSamplingStrategy::kCachedFootprints, w, h, valuesPerSample, n,
                              imageMatrix, keyed, source, mode, false, footprints);
                break;
            }
            DrawImageByFootprints(w, h, valuesPerSample, n, imageMatrix, keyed, source, mode);
            break;
        case GprSamplingStrategy::kExactFootprints:
            DrawImageByFootprints(w, h, valuesPerSample, n, imageMatrix, keyed, source, mode);
            break;
        }
    }
    FinishImagePlanes(mode);
}

bool GprRaster::StampsCachedFootprints(const GMatrix& sampleMatrix, int64_t pixelCount) {
    const double area = GprFootprintRasteriser::FootprintArea(sampleMatrix.mA, sampleMatrix.mB,
                                                              sampleMatrix.mC, sampleMatrix.mD);
    return ChooseImageStrategy(area, pixelCount) == GprSamplingStrategy::kCachedFootprints &&
           std::max(std::fabs(sampleMatrix.mA) + std::fabs(sampleMatrix.mC),
                    std::fabs(sampleMatrix.mB) + std::fabs(sampleMatrix.mD)) <=
               kMaxCachedFootprintExtent;
}

GprSamplingStrategy GprRaster::ChooseImageStrategy(double footprintArea, int64_t pixelCount) {
    if (footprintArea < 1.0 / 64)
        return GprSamplingStrategy::kPoint;
    if (footprintArea < 256 && double(pixelCount) * footprintArea > 256)
        return GprSamplingStrategy::kCachedFootprints;
    return GprSamplingStrategy::kExactFootprints;
}

void GprRaster::DrawImageByCentres(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                                   const GMatrix& sampleMatrix, bool colorKey,
                                   GOImageFilter& source, int32_t mode) {
    FillHoles();
    DrawImageRows(GprSamplingStrategy::kPoint, w, h, valuesPerSample, n, sampleMatrix, colorKey,
                  source, mode);
}

bool GprRaster::DrawBitImage(int32_t w, int32_t h, const GMatrix& sampleMatrix,
                             GOImageInterface& image, GprBitImageCache* bitImages,
                             GprRenderLimits* limits) {
    if (image.GetBitsPerComponent() != 1 || sampleMatrix.mB != 0 || sampleMatrix.mC != 0)
        return false;
    if (!image.IsImageMask()) {
        GOColorSpaceResource* space = image.GetColorSpace();
        if (!space || (space->GetType() & GOColorSpaceResource::kIndexed))
            return false;
    }
    const GOImageSampleDecoder decoder(image);
    if (decoder.GetComponentCount() != 1)
        return false;
    const uint8_t samples[2] = {0, 1};
    GTable<double> values;
    decoder.Decode(samples, 2, values);
    if (values.GetCount() != 2)
        return false;
    const double zero = values[0];
    const double one = values[1];
    if ((zero != 0 && zero != 1) || (one != 0 && one != 1))
        return false;
    const int64_t length = (int64_t(w) + 7) / 8 * int64_t(h);
    if (length > kMaxBitImageBytes)
        return false;
    bool kept = false;
    const std::shared_ptr<const std::vector<uint8_t>> bytes =
        GprBitImageCache::Bytes(bitImages, image, length, &kept);
    if (!bytes)
        return false;
    // Kept bytes are counted from again at every drawing: the rows they hold cost their samples
    // as kept ones (as read ones while keeping is off).
    if (limits) {
        const int64_t rowBytes = (int64_t(w) + 7) / 8;
        const int64_t rows =
            std::min<int64_t>(h, (int64_t(bytes->size()) + rowBytes - 1) / rowBytes);
        if (kept && GprBitImageCache::IsKeeping())
            limits->CountKeptSamples(int64_t(w) * rows);
        else
            limits->CountImageSamples(int64_t(w) * rows);
    }
    return DrawBitImageByCentres(w, h, bytes->data(), int64_t(bytes->size()), zero, one,
                                 sampleMatrix);
}

bool GprRaster::DrawBitImageByCentres(int32_t w, int32_t h, const uint8_t* bytes, int64_t length,
                                      double zero, double one, const GMatrix& sampleMatrix) {
    FillHoles();
    if (sampleMatrix.mB != 0 || sampleMatrix.mC != 0 || (zero != 0 && zero != 1) ||
        (one != 0 && one != 1))
        return false;
    if (!ImageMatrixIsFinite(sampleMatrix))
        throw GSimpleException(GException::kGeneral);
    if (w <= 0 || h <= 0 || mStride < 1 || !bytes || length <= 0)
        return true;
    WriteOutAll();
    const double ux = sampleMatrix.mA;
    const double vy = sampleMatrix.mD;
    // The positions of the point samplers: the centre less half a pixel, stepped sample by
    // sample along a row (the same sums, so the same columns) and row by row down the image.
    double originX = sampleMatrix.mE;
    double originY = sampleMatrix.mF;
    originX += (sampleMatrix.mA + sampleMatrix.mC) / 2 - 0.5;
    originY += (sampleMatrix.mB + sampleMatrix.mD) / 2 - 0.5;
    const int32_t x0 = mBounds.mX0;
    const int32_t y0 = mBounds.mY0;
    const int32_t x1 = mBounds.mX1;
    const int32_t y1 = mBounds.mY1;
    // The runs of columns landing on one column of the raster: first sample, end, raster column.
    struct ColumnRun {
        int32_t mFrom;
        int32_t mTo;
        int32_t mX;
    };
    std::vector<ColumnRun> runs;
    double x = originX;
    for (int32_t i = 0; i < w; ++i) {
        const double px = x + 0.5;
        x += ux;
        if (!(px > -kBitImageFarAway && px < kBitImageFarAway))
            continue;
        const int32_t X = int32_t(px);
        if (X < x0 || X >= x1)
            continue;
        if (!runs.empty() && runs.back().mX == X && runs.back().mTo == i)
            runs.back().mTo = i + 1;
        else
            runs.push_back({i, i + 1, X});
    }
    const int64_t rowBytes = (int64_t(w) + 7) / 8;
    const int32_t stride = mStride;
    const int32_t width = x1 - x0;
    double* color = mColor.GetElements();
    double* shape = mShape.GetElements();
    double* opacity = mOpacity.GetElements();
    // Consecutive rows landing on one raster row are counted together, then written once.
    std::vector<int64_t> ones(runs.size(), 0);
    std::vector<int64_t> counts(runs.size(), 0);
    // No raster row is pending while this holds kNoRow (raster rows may be negative).
    constexpr int32_t kNoRow = INT32_MIN;
    int32_t pending = kNoRow;
    // The counts of the last row counted (its bytes from lastStart on) over the runs it reaches,
    // and how many rows of the pending raster row gave them since they were last added: a row
    // the same as the one counted before it (masks hold many) costs a comparison.
    std::vector<int64_t> rowOnes(runs.size(), 0);
    std::vector<int64_t> rowCounts(runs.size(), 0);
    size_t rowRuns = 0;
    int64_t repeats = 0;
    int64_t lastStart = -1;
    int64_t lastAvailable = -1;
    const auto addRepeats = [&] {
        for (size_t r = 0; r < rowRuns; ++r) {
            ones[r] += rowOnes[r] * repeats;
            counts[r] += rowCounts[r] * repeats;
        }
        repeats = 0;
    };
    const auto writePending = [&] {
        if (pending == kNoRow)
            return;
        addRepeats();
        const int64_t base = int64_t(pending - y0) * width;
        for (size_t r = 0; r < runs.size(); ++r) {
            if (counts[r] == 0)
                continue;
            const int64_t k = base + (runs[r].mX - x0);
            // Whole numbers: the sums are those of the samples added one at a time.
            color[k * stride] +=
                double((one != 0 ? ones[r] : 0) + (zero != 0 ? counts[r] - ones[r] : 0));
            shape[k] += double(counts[r]);
            opacity[k] += double(counts[r]);
            ones[r] = 0;
            counts[r] = 0;
        }
        pending = kNoRow;
    };
    BitRowCounts counted(rowBytes);
    double y = originY;
    for (int32_t row = 0; row < h; ++row) {
        const double py = y + 0.5;
        y += vy;
        const int64_t start = int64_t(row) * rowBytes;
        if (start >= length)
            break;
        // A row the data ends in keeps the samples of its bytes, and is the last.
        const int64_t available = std::min(rowBytes, length - start);
        const int64_t samples = std::min<int64_t>(w, 8 * available);
        int32_t Y = kNoRow;
        if (py > -kBitImageFarAway && py < kBitImageFarAway) {
            Y = int32_t(py);
            if (Y < y0 || Y >= y1)
                Y = kNoRow;
        }
        if (Y != pending)
            writePending();
        if (Y != kNoRow && !runs.empty() && runs.front().mFrom < samples) {
            pending = Y;
            const bool same = lastStart >= 0 && available == lastAvailable &&
                              std::memcmp(bytes + start, bytes + lastStart, size_t(available)) == 0;
            if (!same) {
                addRepeats();
                counted.Load(bytes + start, available);
                rowRuns = 0;
                for (; rowRuns < runs.size() && runs[rowRuns].mFrom < samples; ++rowRuns) {
                    const ColumnRun& run = runs[rowRuns];
                    const int64_t to = std::min<int64_t>(run.mTo, samples);
                    rowOnes[rowRuns] = counted.Before(to) - counted.Before(run.mFrom);
                    rowCounts[rowRuns] = to - run.mFrom;
                }
                lastStart = start;
                lastAvailable = available;
            }
            ++repeats;
        }
        if (samples < w)
            break;
    }
    writePending();
    return true;
}

void GprRaster::SetImageRowCulling(bool on) {
    sImageRowCulling = on;
}

void GprRaster::DrawImageByEachCentre(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                                      const GMatrix& sampleMatrix, bool colorKey,
                                      GOImageFilter& source, int32_t mode) {
    FillHoles();
    DrawImageRows(GprSamplingStrategy::kPoint, w, h, valuesPerSample, n, sampleMatrix, colorKey,
                  source, mode, true);
}

void GprRaster::DrawImageByCachedFootprints(int32_t w, int32_t h, int32_t valuesPerSample,
                                            int32_t n, const GMatrix& sampleMatrix, bool colorKey,
                                            GOImageFilter& source, int32_t mode) {
    FillHoles();
    DrawImageRows(GprSamplingStrategy::kCachedFootprints, w, h, valuesPerSample, n, sampleMatrix,
                  colorKey, source, mode);
}

void GprRaster::DrawImageByFootprints(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                                      const GMatrix& sampleMatrix, bool colorKey,
                                      GOImageFilter& source, int32_t mode) {
    FillHoles();
    DrawImageRows(GprSamplingStrategy::kExactFootprints, w, h, valuesPerSample, n, sampleMatrix,
                  colorKey, source, mode);
}

void GprRaster::DrawImageRows(GprSamplingStrategy strategy, int32_t w, int32_t h,
                              int32_t valuesPerSample, int32_t n, const GMatrix& sampleMatrix,
                              bool colorKey, GOImageFilter& source, int32_t mode, bool eachPoint,
                              GprFootprintCacheSet* footprints) {
    // A sample must hold its colour values and its key value; the colour values must fit the
    // raster's channels.
    if (w <= 0 || h <= 0 || n <= 0 || n > mStride || valuesPerSample < n + (colorKey ? 1 : 0))
        return;
    if (!ImageMatrixIsFinite(sampleMatrix))
        throw GSimpleException(GException::kGeneral);
    StoreOpaqueSpans();
    WriteOutImageReach(w, h, sampleMatrix);
    GprImageDrawTarget target;
    target.mColor = mColor.GetElements();
    target.mShape = mShape.GetElements();
    target.mOpacity = mOpacity.GetElements();
    target.mStride = mStride;
    target.mX0 = mBounds.mX0;
    target.mY0 = mBounds.mY0;
    target.mX1 = mBounds.mX1;
    target.mY1 = mBounds.mY1;
    target.mChannels = n;
    target.mHasKey = colorKey;
    target.mSamplesPerRow = w;
    target.mEachPoint = eachPoint;
    target.mUx = sampleMatrix.mA;
    target.mUy = sampleMatrix.mB;
    target.mVx = sampleMatrix.mC;
    target.mVy = sampleMatrix.mD;
    GPointBase<double> origin(sampleMatrix.mE, sampleMatrix.mF);
    switch (strategy) {
    case GprSamplingStrategy::kPoint:
        // Each sample goes to the pixel holding its centre: the filler adds half a pixel to the
        // position and truncates, so the position it gets is the centre less half a pixel. From
        // the corner itself, every reduced image would land half a pixel down and to the right.
        origin.mX += (target.mUx + target.mVx) / 2 - 0.5;
        origin.mY += (target.mUy + target.mVy) / 2 - 0.5;
        RunImageRowsForMode<GprSamplingStrategy::kPoint>(target, mode, w, h, valuesPerSample,
                                                         origin, source);
        break;
    case GprSamplingStrategy::kCachedFootprints: {
        const std::shared_ptr<const GprFootprintCache> cache =
            GprFootprintCacheSet::Get(footprints, target.mUx, target.mUy, target.mVx, target.mVy);
        target.mCache = cache.get();
        // The 1/32 makes the phase the nearest sixteenth rather than the one below.
        origin.mX += 1.0 / 32;
        origin.mY += 1.0 / 32;
        RunImageRowsForMode<GprSamplingStrategy::kCachedFootprints>(
            target, mode, w, h, valuesPerSample, origin, source);
        break;
    }
    case GprSamplingStrategy::kExactFootprints: {
        GprFootprintRasteriser rasteriser;
        // Coverage inside the bounds is that of the whole footprint; the box only keeps far
        // corners from the rasteriser's integer cells.
        rasteriser.SetClipBox(mBounds.mX0 - 1.0, mBounds.mY0 - 1.0, mBounds.mX1 + 1.0,
                              mBounds.mY1 + 1.0);
        target.mRasteriser = &rasteriser;
        RunImageRowsForMode<GprSamplingStrategy::kExactFootprints>(target, mode, w, h,
                                                                   valuesPerSample, origin, source);
        break;
    }
    }
}

void GprRaster::WriteOutImageReach(int32_t w, int32_t h, const GMatrix& sampleMatrix) {
    if (!HasUnwrittenPixels())
        return;
    // The image's parallelogram: the corner (e, f), w steps u = (a, b), h steps v = (c, d).
    const double ux = w * sampleMatrix.mA;
    const double uy = w * sampleMatrix.mB;
    const double vx = h * sampleMatrix.mC;
    const double vy = h * sampleMatrix.mD;
    const double xs[4] = {sampleMatrix.mE, sampleMatrix.mE + ux, sampleMatrix.mE + ux + vx,
                          sampleMatrix.mE + vx};
    const double ys[4] = {sampleMatrix.mF, sampleMatrix.mF + uy, sampleMatrix.mF + uy + vy,
                          sampleMatrix.mF + vy};
    // Far away, the margin below is lost in the rounding of the corners: everything is written.
    for (int32_t i = 0; i < 4; ++i) {
        if (!(std::fabs(xs[i]) < kImageReachLimit && std::fabs(ys[i]) < kImageReachLimit)) {
            WriteOutAll();
            return;
        }
    }
    for (int32_t y = mBounds.mY0; y < mBounds.mY1; ++y) {
        // The columns of the parallelogram within the rows y - margin ... y + 1 + margin: its
        // corners among them and where its edges cross their top and bottom.
        const double top = y - kImageReachMargin;
        const double bottom = y + 1 + kImageReachMargin;
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t j = (i + 1) % 4;
            if (ys[i] >= top && ys[i] <= bottom) {
                lo = std::min(lo, xs[i]);
                hi = std::max(hi, xs[i]);
            }
            for (const double line : {top, bottom}) {
                if ((ys[i] < line) != (ys[j] < line)) {
                    const double x = xs[i] + (xs[j] - xs[i]) * (line - ys[i]) / (ys[j] - ys[i]);
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        if (!(lo <= hi))
            continue;
        const double from = std::max<double>(mBounds.mX0, std::floor(lo) - kImageReachMargin);
        const double to = std::min<double>(mBounds.mX1, std::ceil(hi) + 1 + kImageReachMargin);
        if (from < to)
            WriteOut(y, int32_t(from), int32_t(to));
    }
}

void GprRaster::FinishImagePlanes(int32_t mode) {
    StoreOpaqueSpans();
    // Counts and planes in locals: through the members every store to a plane would make the
    // compiler read them again.
    const int32_t stride = mStride;
    const int32_t process = mProcessCount;
    const double blank = BlankProcessValue();
    // Count pixels from c, shape and opacity on.
    const auto finish = [&](double* c, double* shape, double* opacity, int32_t count) {
        if (mode != 1) {
            for (int32_t i = 0; i < count; ++i)
                if (opacity[i] != 0)
                    opacity[i] = 1;
            return;
        }
        for (int32_t i = 0; i < count; ++i, c += stride) {
            const double weight = opacity[i];
            // A NaN weight is not 0.
            if (weight != 0) {
                for (int32_t k = 0; k < stride; ++k)
                    c[k] /= weight;
                shape[i] /= weight;
                opacity[i] = 1;
            } else {
                for (int32_t k = 0; k < process; ++k)
                    c[k] = blank;
                for (int32_t k = process; k < stride; ++k)
                    c[k] = 0;
                shape[i] = 0;
            }
        }
    };
    double* c = mColor.GetElements();
    double* shape = mShape.GetElements();
    double* opacity = mOpacity.GetElements();
    if (!HasUnwrittenPixels()) {
        finish(c, shape, opacity, GetPixelCount());
        return;
    }
    // The written columns of every row, then the unwritten pixel, which stands for the rest: the
    // pixels are those of finishing every pixel written out. (An image raster shares no rows;
    // a shared one would be finished twice.)
    UnshareAll();
    for (int32_t y = mBounds.mY0; y < mBounds.mY1; ++y) {
        int32_t w0 = 0;
        int32_t w1 = 0;
        GetWrittenColumns(y, w0, w1);
        if (w0 >= w1)
            continue;
        const int32_t i = GetPixelIndex(w0, y);
        finish(c + int64_t(i) * stride, shape + i, opacity + i, w1 - w0);
    }
    double* pixel = mUnwrittenPixel.data();
    finish(pixel, pixel + stride, pixel + stride + 1, 1);
}
