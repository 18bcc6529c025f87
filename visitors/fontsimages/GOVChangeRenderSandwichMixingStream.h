#pragma once

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GprRenderedImage;

// The samples of a rendered run of objects whose fully transparent pixels take the colour of
// the backdrop beneath them (the page rendered at a lower resolution on white), so that the
// image's soft mask hides no seam. Partly covered pixels keep the run's colour. Every source is
// read once, forward, a row at a time; the rasters stay the caller's and must outlive the
// stream, which is read once from the start.
class GOVChangeRenderSandwichMixingStream : public GInStream {
public:
    GOVChangeRenderSandwichMixingStream(GprRenderedImage* main, GprRenderedImage* backdrop);
    ~GOVChangeRenderSandwichMixingStream() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GOVChangeRenderSandwichMixingStream(const GOVChangeRenderSandwichMixingStream& other);

    GprRenderedImage* mMain;
    GprRenderedImage* mBackdrop;
    std::unique_ptr<GInStream> mMainColour;
    std::unique_ptr<GInStream> mAlpha;
    std::unique_ptr<GInStream> mBackdropColour;
    int32_t mComponents;
    int64_t mPosition;
    int32_t mAlphaRowsRead;
    GBuffer mAlphaRow;
    int32_t mBackdropRowsRead;
    GBuffer mBackdropRow;
};
