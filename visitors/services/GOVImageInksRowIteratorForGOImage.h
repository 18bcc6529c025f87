#pragma once

#include "core/containers/GTable.h"
#include "visitors/services/GOVImageInksRowIterator.h"

#include <cstdint>
#include <memory>

class GOImageFilterSource;
class GOImageInterface;

// The rows of an image, read through an image filter source of its own that gives decoded
// samples as fractions: one value per pixel, the sum of the counted channels.
class GOVImageInksRowIteratorForGOImage : public GOVImageInksRowIterator {
public:
    // The image must outlive the iterator. The selection's sum flag is set.
    GOVImageInksRowIteratorForGOImage(GOImageInterface& image,
                                      const GOInkChannelSelection& selection);
    ~GOVImageInksRowIteratorForGOImage() override;

    // False, the row empty, when the samples end or the decoded pixel has another component
    // count than the selection.
    bool NextRow(GTable<double>& row) override;
    int32_t RowLength() const override { return mWidth; }
    void Rewind() override;
    // Rows of the image.
    int32_t RowCount() const { return mHeight; }

private:
    std::unique_ptr<GOImageFilterSource> mSource;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mComponents = 0;
    GTable<double> mPixels;
};
