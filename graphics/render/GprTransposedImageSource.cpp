/*
 * Drains an image's samples in row order into one buffer laid out column by column, then serves
 * that buffer front to back. Load must succeed first; until then the size is 0 x 0 and reads
 * report the end. ReadPixels and SkipPixels advance one shared cursor, counted in samples rather
 * than values.
 */
#include "graphics/render/GprTransposedImageSource.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"

#include <algorithm>

namespace {

// Samples read from the image per call, as the row samplers read them.
constexpr int32_t kSamplesPerRead = 4096;

} // namespace

GprTransposedImageSource::~GprTransposedImageSource() = default;

bool GprTransposedImageSource::Load(GOImageFilter& source, int32_t w, int32_t h,
                                    int32_t valuesPerSample) {
    mValues.clear();
    mNext = 0;
    mW = mH = mPerSample = 0;
    if (w <= 0 || h <= 0 || valuesPerSample <= 0)
        return false;
    const int64_t count = int64_t(w) * int64_t(h);
    // Dividing the limit keeps the product from overflowing: with 3 values per sample, at most
    // 4194304 / 3 = 1398101 samples pass.
    if (count > kMaxValues / valuesPerSample)
        return false;
    std::vector<double> values(size_t(count) * size_t(valuesPerSample));
    const size_t per = size_t(valuesPerSample);
    GTable<double> read;
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t done = 0; done < w;) {
            const int32_t want = std::min(w - done, kSamplesPerRead);
            if (!source.ReadPixels(read, want))
                return false;
            // A read may fall short, so the loop asks again; a trailing partial sample is dropped,
            // and surplus beyond the row's end is ignored.
            const int32_t got = std::min(read.GetCount() / valuesPerSample, w - done);
            if (got <= 0)
                return false;
            const double* from = read.GetElements();
            // Image sample (i, j) becomes sample (j, i) of the transposed rows.
            for (int32_t i = done; i < done + got; ++i, from += per)
                std::copy(from, from + per,
                          values.data() + (size_t(i) * size_t(h) + size_t(j)) * per);
            done += got;
        }
    }
    // Members change only once every sample has arrived, so a failed load leaves the object empty.
    mValues.swap(values);
    mW = w;
    mH = h;
    mPerSample = valuesPerSample;
    mBitsPerComponent = source.GetBitsPerComponent();
    // The colour space is held as a plain pointer, not owned here.
    mSpace = source.GetColorSpace();
    return true;
}

GMatrix GprTransposedImageSource::TransposedMatrix(const GMatrix& samples) {
    return GMatrix(samples.mC, 0, 0, samples.mB, samples.mE, samples.mF);
}

std::unique_ptr<GOImageFilter> GprTransposedImageSource::Clone() {
    // The copy duplicates the samples and keeps the current read position.
    return std::unique_ptr<GOImageFilter>(new GprTransposedImageSource(*this));
}

void GprTransposedImageSource::GetSize(std::pair<int32_t, int32_t>& size) {
    size = {mH, mW};
}

bool GprTransposedImageSource::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    const int64_t left = int64_t(mW) * mH - mNext;
    // A negative count is taken as 0, and the last read is cut to what remains.
    const int64_t n = std::min<int64_t>(left, std::max(count, 0));
    if (n <= 0)
        return false;
    values.AppendArray(mValues.data() + mNext * mPerSample, int32_t(n * mPerSample));
    mNext += n;
    return true;
}

int32_t GprTransposedImageSource::SkipPixels(GTable<double>&, int32_t count) {
    const int64_t left = int64_t(mW) * mH - mNext;
    const int64_t n = std::min<int64_t>(left, std::max(count, 0));
    mNext += std::max<int64_t>(n, 0);
    return int32_t(std::max<int64_t>(n, 0));
}
