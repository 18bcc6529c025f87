#pragma once

#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class GOPage;
class GpgCompound;
template <typename T>
class GTable;

// The raster step of the check of bleed around a contour: for each outer compound, the region
// of its box grown by one step is rendered (without the contour objects, text and registration
// white outside the trim box) step points a pixel and handed, with the inner, outer and extra
// compound i as contours in the region's pixels, to the installed missing-bleed hook. Regions
// where the hook answers an image are appended with the image. Answers 1 when any region did,
// 0 when none did, 2 at once when a region would need more than kMaxPixels pixels (the regions
// found so far stay).
int32_t DetectMissingContourBleed(
    GOPage* page, double step, double offset, double innerOffset, double whiteTolerance,
    double minimumSize, const double (&highlight)[3], const double (&background)[3],
    const GTable<GpgCompound*>& inner, const GTable<GpgCompound*>& outer,
    const GTable<GpgCompound*>& extra, const GOVBleedObjectSet& contourObjects,
    GTable<GRectBase<double>>& regions, GTable<GOVComputerVisionImageHandle>& images);

constexpr int64_t kDetectMissingContourBleedMaxPixels = 100000000;
