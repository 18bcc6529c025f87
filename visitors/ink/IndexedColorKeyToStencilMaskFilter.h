#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOImageFilter.h"

#include <cstdint>
#include <memory>

class GInStream;
class GOImage;

// The stencil mask of an Indexed image's colour-key range: one component, 1 bit, 1 (masked out)
// where the pixel's index lies within the key range, else 0. The indexes are read one byte per
// pixel: through a bit expander below 8 bits, else from the image's own decoded samples.
class IndexedColorKeyToStencilMaskFilter : public GOImageFilter {
public:
    // GOSimpleException 1116007 unless the image's /Mask is a range of two numbers, the first
    // not greater than the second. The image is borrowed.
    explicit IndexedColorKeyToStencilMaskFilter(GOImage& image);
    ~IndexedColorKeyToStencilMaskFilter() override;

    const GTable<int32_t>& GetKeyRange() const { return mKeyRange; }
    // Whether the indexes come through a bit expander.
    bool ReadsExpandedSamples() const { return mExpanded; }

    std::unique_ptr<GOImageFilter> Clone() override;
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    int32_t GetComponentCount() override;
    int32_t GetBitsPerComponent() override;
    GOColorSpaceResource* GetColorSpace() override;
    bool IsStencilMask() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override;
    bool LeavesSamplesUnchanged() override;

private:
    GOImage* mImage;
    GTable<int32_t> mKeyRange;
    std::unique_ptr<GInStream> mReader;
    GBuffer mSampleBuffer;
    bool mExpanded = false;
};
