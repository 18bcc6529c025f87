/*
 * Turns an image's decoded samples into one ink sum per pixel. Construction opens a filter source
 * and notes its size and component count. Each row is then decoded into a scratch table and folded
 * by the base class.
 */
#include "visitors/services/GOVImageInksRowIteratorForGOImage.h"

#include "model/content/GOImageFilterSource.h"

#include <utility>

namespace {
namespace inksrowiteratorforgoimage {

// Works on a copy, so the caller's selection keeps its own sum flag.
GOInkChannelSelection Summed(const GOInkChannelSelection& selection) {
    GOInkChannelSelection summed = selection;
    summed.mSum = true;
    return summed;
}

} // namespace inksrowiteratorforgoimage
} // namespace

GOVImageInksRowIteratorForGOImage::GOVImageInksRowIteratorForGOImage(
    GOImageInterface& image, const GOInkChannelSelection& selection)
    : GOVImageInksRowIterator(inksrowiteratorforgoimage::Summed(selection)),
      mSource(std::make_unique<GOImageFilterSource>(image, false)) {
    std::pair<int32_t, int32_t> size(0, 0);
    mSource->GetSize(size);
    mWidth = size.first > 0 ? size.first : 0;
    mHeight = size.second > 0 ? size.second : 0;
    mComponents = mSource->GetComponentCount();
}

GOVImageInksRowIteratorForGOImage::~GOVImageInksRowIteratorForGOImage() = default;

bool GOVImageInksRowIteratorForGOImage::NextRow(GTable<double>& row) {
    row.RemoveAll();
    // Summing strides by the selection's channel count, so 3 components under a 4 channel
    // selection would be read out of step; such an image gives no rows at all.
    if (mWidth <= 0 || mComponents != mSelection.mChannelCount)
        return false;
    if (!mSource->ReadPixels(mPixels, mWidth) ||
        mPixels.GetCount() != int64_t(mWidth) * mComponents)
        return false;
    SumSelectedChannels(mSelection, mPixels.GetElements(), mWidth, row);
    return true;
}

void GOVImageInksRowIteratorForGOImage::Rewind() {
    mSource->Rewind();
}
