#pragma once

#include "core/containers/GTable.h"
#include "visitors/services/GOVImageInksRowIterator.h"

#include <cstdint>
#include <vector>

class GprRenderedImage;

// The rows of a rendered page, read by a running pixel index one row at a time: with the sum
// flag one sum per pixel, else the values of the counted channels (all values in mode 2).
class GOVImageInksRowIteratorForRenderedImage : public GOVImageInksRowIterator {
public:
    // The image must outlive the iterator.
    GOVImageInksRowIteratorForRenderedImage(GprRenderedImage& image,
                                            const GOInkChannelSelection& selection);
    ~GOVImageInksRowIteratorForRenderedImage() override;

    bool NextRow(GTable<double>& row) override;
    int32_t RowLength() const override { return mWidth; }
    void Rewind() override { mNextPixel = 0; }

    // Per pixel of the values (channelCount each), the counted channels' values appended.
    static void KeepSelectedChannels(const GOInkChannelSelection& selection, const double* values,
                                     int32_t pixels, GTable<double>& kept);

private:
    GprRenderedImage& mImage;
    int32_t mWidth;
    int64_t mPixelCount;
    int64_t mNextPixel = 0;
    GTable<double> mValues;
};
