/*
 * Renders the page around each usable outer contour and lets the computer vision hook extend the
 * pixels. Each pass of the loop sizes a region, renders it under a guard, turns the inner and
 * outer contour into image contours of the same pixel grid, and calls the hook. Only when the hook
 * succeeds and its extra channels can be matched to spot inks is a row added to the parallel
 * result tables. Contours that yield nothing are skipped, while a region that cannot be sized ends
 * the run.
 */
#include "visitors/bleed/RenderExtendedBleedImages.h"

#include "core/streams/GInStream.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "visitors/bleed/GOVCheckBleedRenderingGuard.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"

#include <cmath>
#include <limits>
#include <memory>

namespace renderextendedbleedimages {

using ColorSpace = GOVComputerVisionAddBleedAroundContourSupport::ColorSpace;

const int32_t kProcessChannels = 4;

// floor(value) as a 32-bit integer; false out of range or for a value that is not a number.
bool FloorToInt(double value, int32_t& out) {
    const double floored = std::floor(value);
    // The range test is negated because comparisons with NaN are false: NaN then takes the failure
    // branch instead of reaching the cast, which would be undefined. On failure out keeps its old
    // value, so callers set it beforehand or reset it afterwards.
    if (!(floored >= double(std::numeric_limits<int32_t>::min()) &&
          floored <= double(std::numeric_limits<int32_t>::max())))
        return false;
    out = int32_t(floored);
    return true;
}

// The inner table may be shorter than the outer one; a contour without an inner partner gives null
// here.
const GpgCompound* At(const GTable<GpgCompound*>& table, int32_t i) {
    return i < table.GetCount() ? table[i] : nullptr;
}

// The colours of the rendered image in the model: the simulated output in the device space of
// gray, RGB or CMYK, or every separation (process channels, then the spot inks).
std::unique_ptr<GprRenderedImageByteStream> ColorStream(GprRenderedImage& image,
                                                        int32_t colorModel) {
    if (colorModel == ColorSpace::kCMYKAndSpots)
        return std::make_unique<GprRenderedImageColorStream>(
            &image, GprRenderedImageColorStream::kAllChannels, -1);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Without a factory the space stays null and the preview stream is built with that.
    GOColorSpaceResource* space = nullptr;
    if (factory != nullptr)
        space = colorModel == ColorSpace::kGray  ? factory->GetDeviceGraySpace()
                : colorModel == ColorSpace::kRGB ? factory->GetDeviceRGBSpace()
                                                 : factory->GetDeviceCMYKSpace();
    return std::make_unique<GprRenderedImageOutputPreviewStream>(&image, space);
}

} // namespace renderextendedbleedimages

namespace rebi = renderextendedbleedimages;

void ExtendedBleedImages::Clear() {
    contourIndices.RemoveAll();
    regionBoxes.RemoveAll();
    images.RemoveAll();
    masks.RemoveAll();
    spotInks.RemoveAll();
}

// With pixel 0.5, a box from 10 to 20 becomes 9.5 to 20.5, which ExtendedBleedPixelSize counts as
// 22 pixels: 20 for the box and one on either side.
GRectBase<double> ExtendedBleedRegion(const GRectBase<double>& outerBounds, double pixel) {
    return GRectBase<double>(outerBounds.mX0 - pixel, outerBounds.mY0 - pixel,
                             outerBounds.mX1 + pixel, outerBounds.mY1 + pixel);
}

bool ExtendedBleedPixelSize(const GRectBase<double>& region, double pixel, int32_t& width,
                            int32_t& height) {
    width = 0;
    height = 0;
    // The pixel size is tested first, in a form that also refuses NaN, so the divisions below
    // never see zero. A size of 0 pixels still passes; the caller skips it.
    if (!(pixel > 0) || !rebi::FloorToInt((region.mX1 - region.mX0) / pixel, width) ||
        !rebi::FloorToInt((region.mY1 - region.mY0) / pixel, height) || width < 0 || height < 0)
        return false;
    // The product needs 64 bits: 50000 by 50000 is 2500000000, which overflows 32 bits. 10000 by
    // 10000 is exactly the limit and passes.
    return int64_t(width) * int64_t(height) <= kMaxExtendedBleedPixels;
}

int32_t RenderExtendedBleedImages(GOPage* page, int32_t colorModel, double pixel, double reach,
                                  double whiteTolerance, const GTable<GpgCompound*>& inner,
                                  const GTable<GpgCompound*>& outer,
                                  const GOVBleedObjectSet& excluded, ExtendedBleedImages& out) {
    out.Clear();
    if (page == nullptr)
        return 0;
    GOVComputerVisionAddBleedAroundContourSupport* hook =
        GOVComputerVisionAddBleedAroundContourSupport::Instance();
    const bool knownModel =
        colorModel >= rebi::ColorSpace::kGray && colorModel <= rebi::ColorSpace::kCMYKAndSpots;
    // The reach in whole pixels, rounded down: a reach of 9 at pixel size 0.5 gives 18. A negative
    // or unusable quotient, such as one from a zero pixel size, means no margin.
    int32_t margin = 0;
    if (!rebi::FloorToInt(reach / pixel, margin) || margin < 0)
        margin = 0;
    const GCColorSettingsScope scope;
    int32_t answer = 0;
    for (int32_t i = 0; i < outer.GetCount(); ++i) {
        if (outer[i] == nullptr || outer[i]->IsEmpty())
            continue;
        const GRectBase<double> region = ExtendedBleedRegion(outer[i]->GetBounds(), pixel);
        int32_t width = 0;
        int32_t height = 0;
        // This also answers 2 for a pixel size that is not positive and for bounds that are not
        // finite. Rows of earlier contours stay in out.
        if (!ExtendedBleedPixelSize(region, pixel, width, height))
            return 2;
        // Tested after the size, so an oversized region is reported as 2 even when no hook is
        // installed or the colour model is unknown.
        if (width == 0 || height == 0 || hook == nullptr || !knownModel)
            continue;

        GprRenderedImage::GuardHolder guard;
        // The guard is a raw allocation whose owner is told by mOwned. If building the image
        // throws while the flag is still set, the catch block has to delete the guard before
        // passing the exception on.
        guard.mGuard = new GOVCheckBleedRenderingGuard(page, 1, excluded);
        guard.mOwned = true;
        std::unique_ptr<GprRenderedImage> image;
        try {
            image = std::make_unique<GprRenderedImage>(
                page, region, GprResolutionSettings(width, height), 0, nullptr, guard);
        } catch (...) {
            // The image takes the guard only once it has started to build.
            if (guard.mOwned)
                delete guard.mGuard;
            throw;
        }
        // The stream works on the image through a pointer. Being declared later, it is destroyed
        // first at the end of each pass.
        const std::unique_ptr<GprRenderedImageByteStream> colors =
            rebi::ColorStream(*image, colorModel);

        const CVContourSetHandle innerSet =
            rebi::At(inner, i) ? GOVComputerVisionContourSupport::ImageContourFromCompound(
                                     *rebi::At(inner, i), region, width, height)
                               : CVContourSetHandle();
        // Region, width and height are the ones the image was rendered with, so contour and pixels
        // share one grid.
        const CVContourSetHandle outerSet =
            GOVComputerVisionContourSupport::ImageContourFromCompound(*outer[i], region, width,
                                                                      height);
        GTable<GprPreviewInk> inks;
        GetPreviewInks(*image, inks);

        GOVComputerVisionImageHandle extended;
        GOVComputerVisionImageHandle mask;
        GTable<int32_t> channels;
        if (!hook->ExtendBleedImage(*colors, colorModel, colors->GetBytesPerPixel(),
                                    GRectBase<int32_t>(0, 0, width, height), innerSet.Get(),
                                    outerSet.Get(), margin, whiteTolerance, extended, mask,
                                    channels) ||
            extended.IsNull() || mask.IsNull())
            continue;
        // A channel beyond the process ones names a spot ink of the rendering; one the rendering
        // does not have leaves the contour as it was.
        GTable<GprPreviewInk> spots;
        bool known = true;
        for (int32_t c = 0; c < channels.GetCount(); ++c) {
            // Channel 4 is inks[0] and channel 5 is inks[1]; with two inks, channel 6 gives index
            // 2 and drops the contour. For a process channel the index is negative and goes
            // unused.
            const int32_t index = channels[c] - rebi::kProcessChannels;
            if (channels[c] < rebi::kProcessChannels)
                continue;
            if (index >= inks.GetCount()) {
                known = false;
                break;
            }
            spots.Append(inks[index]);
        }
        if (!known)
            continue;
        // The five tables are parallel and must grow together, since GetCount looks at
        // contourIndices alone. The index is stored because skipped contours leave gaps: if only
        // contours 0 and 2 succeed, rows 0 and 1 hold 0 and 2.
        out.contourIndices.Append(i);
        out.regionBoxes.Append(region);
        out.images.Append(extended);
        out.masks.Append(mask);
        out.spotInks.Append(spots);
        answer = 1;
    }
    return answer;
}
