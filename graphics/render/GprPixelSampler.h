#pragma once

#include "core/geometry/GPointBase.h"
#include "graphics/render/GOPixelArrayIt.h"
#include "graphics/render/GprFootprintCache.h"
#include "graphics/render/GprFootprintRasteriser.h"
#include "graphics/render/GprSamplingStrategy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// What a row filler draws into: the planes of an image raster with its bounds, the layout of a
// sample and the sample steps, and the footprint machinery of its strategy.
struct GprImageDrawTarget {
    double* mColor = nullptr;
    double* mShape = nullptr;
    double* mOpacity = nullptr;
    int32_t mStride = 0;
    int32_t mX0 = 0;
    int32_t mY0 = 0;
    int32_t mX1 = 0;
    int32_t mY1 = 0;
    // The colour value count n of a sample; the key value, when there is one, follows at n.
    int32_t mChannels = 0;
    bool mHasKey = false;
    // The most samples one call handles.
    int32_t mSamplesPerRow = 0;
    // Point samples one at a time, each applied to its pixel on its own, instead of by runs of
    // samples landing on one pixel: the pixels the runs must reproduce.
    bool mEachPoint = false;
    double mUx = 0;
    double mUy = 0;
    double mVx = 0;
    double mVy = 0;
    const GprFootprintCache* mCache = nullptr;
    GprFootprintRasteriser* mRasteriser = nullptr;
};

// The row filler of one (strategy, colour channel count, mode): Channels 1, 3 or 4 unroll the
// channel loop, 0 reads the count from the target. Each call walks the row's samples from the
// position of the first one's corner (for cached footprints moved by 1/32 in both coordinates),
// stepping by u, and answers the position after the last sample handled.
//
// Point samples go by runs: an image reduced far below its samples lands many samples in a row
// on one pixel, and touching the planes for each of them costs far more than the samples' own
// values. A run's sums are held in locals from what the planes held and written back once when
// the run ends (averaging); the dominant mode applies a run's first sample only, as the later
// ones find the pixel taken. The positions step as one sample at a time steps them and every
// pixel takes its samples in the same order, so the planes are those of one sample at a time.
template <GprSamplingStrategy Strategy, int Channels, bool Averaging>
class GprPixelSampler {
public:
    explicit GprPixelSampler(const GprImageDrawTarget& target) : mT(target) {}

    GPointBase<double> operator()(GOPixelArrayIt& it, const GPointBase<double>& position) const {
        if (Strategy == GprSamplingStrategy::kPoint && !mT.mEachPoint && it.mStep > 0 &&
            (Channels != 0 || mT.mChannels <= kRunChannels))
            return DrawPointRuns(it, position.mX, position.mY);
        double x = position.mX;
        double y = position.mY;
        for (int32_t i = 0; i < mT.mSamplesPerRow && it.HasSample(); ++i) {
            const double* s = it.mCurrent;
            const double g = mT.mHasKey ? s[mT.mChannels] : 1.0;
            if (Strategy == GprSamplingStrategy::kPoint)
                DrawPoint(s, g, x, y);
            else if (Strategy == GprSamplingStrategy::kCachedFootprints)
                DrawCached(s, g, x, y);
            else
                DrawExact(s, g, x, y);
            it.mCurrent += it.mStep;
            x += mT.mUx;
            y += mT.mUy;
        }
        return GPointBase<double>(x, y);
    }

private:
    // Positions beyond this never reach a raster and are not converted to integers.
    static constexpr double kFarAway = 1073741824.0;
    // The most colour values the generic filler sums in locals; more go one sample at a time.
    static constexpr int32_t kRunChannels = 32;

    void ApplyAt(int64_t k, const double* s, double g, double w) const {
        double* c = mT.mColor + k * mT.mStride;
        const int32_t n = Channels ? Channels : mT.mChannels;
        if (Averaging) {
            for (int32_t j = 0; j < n; ++j)
                c[j] += w * s[j];
            mT.mShape[k] += w * g;
            mT.mOpacity[k] += w;
        } else if (w > mT.mOpacity[k]) {
            // The sample covering the pixel most wins; ties keep the earlier one.
            for (int32_t j = 0; j < n; ++j)
                c[j] = s[j];
            mT.mShape[k] = g;
            mT.mOpacity[k] = w;
        }
    }

    // The pixels point samples land on: the raster's bounds, copied so that a row's loop holds
    // them in registers while it writes the planes.
    struct PointGrid {
        int32_t mX0, mY0, mX1, mY1;

        // The index of the pixel a point sample lands on (-1 for none) and its column and row,
        // from the sample's position moved by half a pixel.
        [[gnu::always_inline]] int64_t Land(double px, double py, int32_t& X, int32_t& Y) const {
            if (!(px > -kFarAway && px < kFarAway && py > -kFarAway && py < kFarAway))
                return -1;
            // Truncation toward zero, as a conversion to an integer does.
            X = int32_t(px);
            Y = int32_t(py);
            if (X < mX0 || X >= mX1 || Y < mY0 || Y >= mY1)
                return -1;
            return int64_t(Y - mY0) * (mX1 - mX0) + (X - mX0);
        }
    };

    // The moved positions that truncate to the column or row c: from lo to hi, both included.
    static void CellOf(int32_t c, double& lo, double& hi) {
        lo = c > 0 ? double(c) : std::nextafter(double(c) - 1, 0.0);
        hi = c < 0 ? double(c) : std::nextafter(double(c) + 1, 0.0);
    }

    PointGrid Grid() const { return PointGrid{mT.mX0, mT.mY0, mT.mX1, mT.mY1}; }

    void DrawPoint(const double* s, double g, double x, double y) const {
        int32_t X = 0;
        int32_t Y = 0;
        const int64_t k = Grid().Land(x + 0.5, y + 0.5, X, Y);
        // Averaging counts the samples; the dominant mode becomes first hit (w = 1).
        if (k >= 0)
            ApplyAt(k, s, g, 1.0);
    }

    // While the moved positions stay inside the run's cell, a sample costs its additions only.
    GPointBase<double> DrawPointRuns(GOPixelArrayIt& it, double x, double y) const {
        const PointGrid grid = Grid();
        const int32_t n = Channels ? Channels : mT.mChannels;
        const int32_t keyAt = mT.mHasKey ? mT.mChannels : -1;
        const int32_t step = it.mStep;
        const double ux = mT.mUx;
        const double uy = mT.mUy;
        const double* s = it.mCurrent;
        const int64_t count = s && it.mEnd - s >= step
                                  ? std::min<int64_t>(mT.mSamplesPerRow, (it.mEnd - s) / step)
                                  : 0;
        double color[Channels ? Channels : kRunChannels];
        double shape = 0;
        double weight = 0;
        // The pixel of the run at hand (-1 while the samples land on none) and its cell, empty
        // while there is no run.
        int64_t run = -1;
        double loX = 1, hiX = 0, loY = 1, hiY = 0;
        for (int64_t i = 0; i < count; ++i, s += step) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            x += ux;
            y += uy;
            if (!(px >= loX && px <= hiX && py >= loY && py <= hiY)) {
                if (Averaging && run >= 0)
                    StoreRun(run, color, shape, weight);
                int32_t X = 0;
                int32_t Y = 0;
                run = grid.Land(px, py, X, Y);
                if (run < 0) {
                    loX = 1;
                    hiX = 0;
                    continue;
                }
                CellOf(X, loX, hiX);
                CellOf(Y, loY, hiY);
                if (!Averaging) {
                    ApplyAt(run, s, keyAt >= 0 ? s[keyAt] : 1.0, 1.0);
                    continue;
                }
                LoadRun(run, color, shape, weight);
            }
            if (Averaging) {
                for (int32_t j = 0; j < n; ++j)
                    color[j] += s[j];
                shape += keyAt >= 0 ? s[keyAt] : 1.0;
                weight += 1.0;
            }
        }
        if (Averaging && run >= 0)
            StoreRun(run, color, shape, weight);
        it.mCurrent = s;
        return GPointBase<double>(x, y);
    }

    [[gnu::always_inline]] void LoadRun(int64_t k, double* color, double& shape,
                                        double& weight) const {
        const double* c = mT.mColor + k * mT.mStride;
        const int32_t n = Channels ? Channels : mT.mChannels;
        for (int32_t j = 0; j < n; ++j)
            color[j] = c[j];
        shape = mT.mShape[k];
        weight = mT.mOpacity[k];
    }

    [[gnu::always_inline]] void StoreRun(int64_t k, const double* color, double shape,
                                         double weight) const {
        double* c = mT.mColor + k * mT.mStride;
        const int32_t n = Channels ? Channels : mT.mChannels;
        for (int32_t j = 0; j < n; ++j)
            c[j] = color[j];
        mT.mShape[k] = shape;
        mT.mOpacity[k] = weight;
    }

    void DrawCached(const double* s, double g, double x, double y) const {
        if (!(x > -kFarAway && x < kFarAway && y > -kFarAway && y < kFarAway))
            return;
        int32_t column = 0;
        int32_t row = 0;
        const int32_t entry = GprFootprintCache::EntryOf(x, y, column, row);
        const GprFootprintCache& cache = *mT.mCache;
        const GprFootprintCache::Row* end = cache.RowsEnd(entry);
        for (const GprFootprintCache::Row* r = cache.RowsBegin(entry); r != end; ++r) {
            const int64_t Y = int64_t(row) + r->mY;
            if (Y < mT.mY0 || Y >= mT.mY1)
                continue;
            const int64_t firstX = int64_t(column) + r->mX;
            const int64_t from = firstX < mT.mX0 ? mT.mX0 - firstX : 0;
            const int64_t to = firstX + r->mLength > mT.mX1 ? mT.mX1 - firstX : r->mLength;
            if (from >= to)
                continue;
            const double* weights = cache.Weights(*r);
            int64_t k = (Y - mT.mY0) * (mT.mX1 - mT.mX0) + (firstX + from - mT.mX0);
            for (int64_t j = from; j < to; ++j, ++k)
                ApplyAt(k, s, g, weights[j]);
        }
    }

    void DrawExact(const double* s, double g, double x, double y) const {
        const double cx[4] = {x, x + mT.mUx, x + mT.mUx + mT.mVx, x + mT.mVx};
        const double cy[4] = {y, y + mT.mUy, y + mT.mUy + mT.mVy, y + mT.mVy};
        // A footprint wholly beside the raster costs no rasterisation.
        if (std::max({cx[0], cx[1], cx[2], cx[3]}) < mT.mX0 ||
            std::min({cx[0], cx[1], cx[2], cx[3]}) >= mT.mX1 ||
            std::max({cy[0], cy[1], cy[2], cy[3]}) < mT.mY0 ||
            std::min({cy[0], cy[1], cy[2], cy[3]}) >= mT.mY1)
            return;
        const int32_t rows = mT.mRasteriser->Rasterise(cx, cy);
        for (int32_t i = 0; i < rows; ++i) {
            const GprFootprintRow& r = mT.mRasteriser->GetRow(i);
            if (r.mY < mT.mY0 || r.mY >= mT.mY1)
                continue;
            DrawRun(r.mX, r, r.mY, s, g);
        }
    }

    void DrawRun(int64_t firstX, const GprFootprintRow& r, int32_t Y, const double* s,
                 double g) const {
        const int64_t from = firstX < mT.mX0 ? mT.mX0 - firstX : 0;
        const int64_t to = firstX + r.mLength > mT.mX1 ? mT.mX1 - firstX : r.mLength;
        if (from >= to)
            return;
        const double* weights = CoverageWeights();
        int64_t k = int64_t(Y - mT.mY0) * (mT.mX1 - mT.mX0) + (firstX + from - mT.mX0);
        for (int64_t j = from; j < to; ++j, ++k)
            ApplyAt(k, s, g, weights[r.mCoverage[size_t(j)]]);
    }

    // Coverage bytes as weights: byte / 255.
    static const double* CoverageWeights() {
        static const struct Table {
            double w[256];
            Table() {
                for (int i = 0; i < 256; ++i)
                    w[i] = i / 255.0;
            }
        } table;
        return table.w;
    }

    const GprImageDrawTarget& mT;
};
