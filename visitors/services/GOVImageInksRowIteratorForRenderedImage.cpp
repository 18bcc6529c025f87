/*
 * Reads a rendered page one row at a time by ranges of pixel indexes. Each row is fetched into a
 * scratch table, then goes out as sums, as all values or as the counted channels. Position and
 * scratch table belong to the reader, so the coverage scanner can run two over one page.
 */
#include "visitors/services/GOVImageInksRowIteratorForRenderedImage.h"

#include "graphics/render/GprRenderedImage.h"

GOVImageInksRowIteratorForRenderedImage::GOVImageInksRowIteratorForRenderedImage(
    GprRenderedImage& image, const GOInkChannelSelection& selection)
    : GOVImageInksRowIterator(selection), mImage(image), mWidth(image.GetWidth()),
      mPixelCount(image.GetPixelCount()) {}

GOVImageInksRowIteratorForRenderedImage::~GOVImageInksRowIteratorForRenderedImage() = default;

bool GOVImageInksRowIteratorForRenderedImage::NextRow(GTable<double>& row) {
    row.RemoveAll();
    // Only whole rows are read: with width 100 and 250 pixels, the third call returns false.
    if (mWidth <= 0 || mNextPixel + mWidth > mPixelCount)
        return false;
    mImage.ReadColorValues(mNextPixel, mNextPixel + mWidth, mValues);
    mNextPixel += mWidth;
    // The position has already moved on, so the next call does not try a row of the wrong length
    // again.
    if (mValues.GetCount() != int64_t(mWidth) * mSelection.mChannelCount)
        return false;
    if (mSelection.mSum)
        SumSelectedChannels(mSelection, mValues.GetElements(), mWidth, row);
    else if (mSelection.mMode == GOInkChannelSelection::kAllChannels)
        row.AppendArray(mValues.GetElements(), mValues.GetCount());
    else
        KeepSelectedChannels(mSelection, mValues.GetElements(), mWidth, row);
    return true;
}

// Counted channels keep their order: a four channel pixel with 0 and 3 counted shrinks to two
// values.
void GOVImageInksRowIteratorForRenderedImage::KeepSelectedChannels(
    const GOInkChannelSelection& selection, const double* values, int32_t pixels,
    GTable<double>& kept) {
    std::vector<int32_t> counted;
    for (int32_t c = 0; c < selection.mChannelCount; ++c)
        if (selection.IsCounted(c))
            counted.push_back(c);
    const int32_t first = kept.GetCount();
    const int32_t n = int32_t(counted.size());
    kept.Resize(first + pixels * n);
    double* out = kept.GetElements() + first;
    for (int32_t p = 0; p < pixels; ++p) {
        const double* pixel = values + int64_t(p) * selection.mChannelCount;
        for (int32_t i = 0; i < n; ++i)
            *out++ = pixel[counted[size_t(i)]];
    }
}
