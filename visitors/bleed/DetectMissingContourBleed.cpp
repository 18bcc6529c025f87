/*
 * Looks for missing bleed around contours on rendered pixels, one outer compound at a time.
 * Lengths are divided by step to become pixels, and the raster and the contours of a round share
 * one region and size, so that their coordinates agree. The compound tables are matched by index,
 * with outer setting the number of rounds. Findings go into two parallel tables, while the return
 * value tells whether there were any or whether a region was too large.
 */
#include "visitors/bleed/DetectMissingContourBleed.h"

#include "core/containers/GTable.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "visitors/bleed/GOVCheckBleedRenderingGuard.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// floor(value) as a 32-bit integer; out of range (or not a number) gives the fallback.
int32_t FloorToInt(double value, int32_t fallback) {
    const double floored = std::floor(value);
    // Comparisons with NaN are false, so the negated form sends NaN to the fallback as well.
    // Converting a double outside the range would be undefined behaviour.
    if (!(floored >= double(std::numeric_limits<int32_t>::min()) &&
          floored <= double(std::numeric_limits<int32_t>::max())))
        return fallback;
    return int32_t(floored);
}

// Inner and extra may be shorter than outer; a missing entry then reads as null and becomes an
// empty contour handle.
const GpgCompound* At(const GTable<GpgCompound*>& table, int32_t i) {
    return i < table.GetCount() ? table[i] : nullptr;
}

} // namespace

int32_t DetectMissingContourBleed(
    GOPage* page, double step, double offset, double innerOffset, double whiteTolerance,
    double minimumSize, const double (&highlight)[3], const double (&background)[3],
    const GTable<GpgCompound*>& inner, const GTable<GpgCompound*>& outer,
    const GTable<GpgCompound*>& extra, const GOVBleedObjectSet& contourObjects,
    GTable<GRectBase<double>>& regions, GTable<GOVComputerVisionImageHandle>& images) {
    regions.RemoveAll();
    images.RemoveAll();
    // Written as a negation so that a NaN step is refused along with zero and negative ones. The
    // result tables have been emptied by then.
    if (page == nullptr || !(step > 0))
        return 0;
    // With step 0.5 an offset of 3.2 gives 6 pixels. An offset that does not fit counts as 0,
    // whereas a minimum size that is negative or does not fit becomes the largest integer.
    const int32_t offsetPixels = FloorToInt(offset / step, 0);
    const int32_t innerOffsetPixels = FloorToInt(innerOffset / step, 0);
    int32_t minimumPixels = FloorToInt(minimumSize / step, std::numeric_limits<int32_t>::max());
    if (minimumPixels < 0)
        minimumPixels = std::numeric_limits<int32_t>::max();

    GOVComputerVisionCheckBleedAroundContourSupport* hook =
        GOVComputerVisionCheckBleedAroundContourSupport::Instance();
    const GCColorSettingsScope scope;
    int32_t answer = 0;
    for (int32_t i = 0; i < outer.GetCount(); ++i) {
        if (outer[i] == nullptr)
            continue;
        GRectBase<double> region = outer[i]->GetBounds();
        // A box from 0 to 10 by 0 to 4 with step 0.5 grows to 11 by 5 and is rendered as 22 by 10
        // pixels.
        region = GRectBase<double>(region.mX0 - step, region.mY0 - step, region.mX1 + step,
                                   region.mY1 + step);
        const int32_t width = FloorToInt((region.mX1 - region.mX0) / step, -1);
        const int32_t height = FloorToInt((region.mY1 - region.mY0) / step, -1);
        // The fallback of -1 marks a size that does not fit an integer, which is answered like too
        // many pixels. The product is taken in 64 bits: 10000 by 10000 just passes, 10001 by 10000
        // does not. This test comes before the one for the hook, so 2 is possible without a hook
        // too.
        if (width < 0 || height < 0 ||
            int64_t(width) * int64_t(height) > kDetectMissingContourBleedMaxPixels)
            return 2;
        if (width == 0 || height == 0 || hook == nullptr)
            continue;

        GprRenderedImage::GuardHolder guard;
        guard.mGuard = new GOVCheckBleedRenderingGuard(page, 1, contourObjects);
        guard.mOwned = true;
        std::unique_ptr<GprRenderedImage> image;
        try {
            image = std::make_unique<GprRenderedImage>(
                page, region, GprResolutionSettings(width, height), 0, nullptr, guard);
        } catch (...) {
            // When the constructor throws, mOwned tells whether the guard still belongs to the
            // holder; only then is it deleted here.
            if (guard.mOwned)
                delete guard.mGuard;
            throw;
        }
        GOObjectFactory* factory = GOObjectFactory::Instance();
        // The stream is given the bare image pointer, so the image is declared first and outlives
        // it.
        GprRenderedImageOutputPreviewStream preview(
            image.get(), factory ? factory->GetDeviceGraySpace() : nullptr);

        const CVContourSetHandle innerSet =
            At(inner, i) ? GOVComputerVisionContourSupport::ImageContourFromCompound(
                               *At(inner, i), region, width, height)
                         : CVContourSetHandle();
        const CVContourSetHandle outerSet =
            GOVComputerVisionContourSupport::ImageContourFromCompound(*outer[i], region, width,
                                                                      height);
        const CVContourSetHandle extraSet =
            extra.GetCount() > 0 && At(extra, i)
                ? GOVComputerVisionContourSupport::ImageContourFromCompound(*At(extra, i), region,
                                                                            width, height)
                : CVContourSetHandle();

        GOVComputerVisionImageHandle result;
        // The hook gets bare contour pointers; the handles that own them live until the end of the
        // round.
        hook->DetectMissingBleed(result, preview, GRectBase<int32_t>(0, 0, width, height),
                                 innerSet.Get(), outerSet.Get(), extraSet.Get(), offsetPixels,
                                 innerOffsetPixels, minimumPixels, whiteTolerance, highlight[0],
                                 highlight[1], highlight[2], background[0], background[1],
                                 background[2]);
        if (!result.IsNull()) {
            // Both tables grow together, so image k belongs to region k.
            regions.Append(region);
            images.Append(result);
            answer = 1;
        }
    }
    return answer;
}
