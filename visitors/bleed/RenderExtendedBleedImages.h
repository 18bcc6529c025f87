#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "graphics/render/GprPreviewInk.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class GOPage;
class GpgCompound;

// What the rendering pass made, one entry per contour the hook extended, in contour order: the
// contour's index (also its bleed area's), the rendered region in display space, the extended
// image, its 8-bit alpha mask and the spot inks of the image's channels beyond the four process
// ones, in the image's channel order.
struct ExtendedBleedImages {
    GTable<int32_t> contourIndices;
    GTable<GRectBase<double>> regionBoxes;
    GTable<GOVComputerVisionImageHandle> images;
    GTable<GOVComputerVisionImageHandle> masks;
    GTable<GTable<GprPreviewInk>> spotInks;

    void Clear();
    int32_t GetCount() const { return contourIndices.GetCount(); }
};

// The largest region, in pixels, that is rendered: memory stays bounded by one region this size.
constexpr int64_t kMaxExtendedBleedPixels = 100000000;

// The region rendered for an outer contour's bounding box: the box grown by one pixel on every
// side, in pixels of the given size (whole pixels, rounded down).
GRectBase<double> ExtendedBleedRegion(const GRectBase<double>& outerBounds, double pixel);
// The region's size in whole pixels; false when it has more than kMaxExtendedBleedPixels pixels
// or a size that is not finite or does not fit 32 bits.
bool ExtendedBleedPixelSize(const GRectBase<double>& region, double pixel, int32_t& width,
                            int32_t& height);

// Renders the page around each outer contour (the excluded objects, text and what the bleed
// rendering guard leaves out not drawn) in the colour model (0 gray, 1 RGB, 2 CMYK, 3 CMYK and
// the spot inks) and hands the pixels with the inner and outer contour to the installed
// extension hook, which repeats the last pixels inside the contour outward. Answers 1 when at
// least one contour was extended, 0 when none, and 2 at once when a region would have more than
// kMaxExtendedBleedPixels pixels (the entries made so far are then of no use). A colour model
// outside 0 to 3 extends nothing. One region is rendered and released at a time.
int32_t RenderExtendedBleedImages(GOPage* page, int32_t colorModel, double pixel, double reach,
                                  double whiteTolerance, const GTable<GpgCompound*>& inner,
                                  const GTable<GpgCompound*>& outer,
                                  const GOVBleedObjectSet& excluded, ExtendedBleedImages& out);
