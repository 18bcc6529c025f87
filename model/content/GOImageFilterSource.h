#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOImageFilter.h"

#include <cstdint>
#include <functional>
#include <memory>

class GInStream;
class GOImageInterface;
class GOImageSampleDecoder;
class GOIndexedSpace;

// The head of an image filter chain over an image's samples: every pixel as its components in
// the colour space's ranges (an Indexed image's as its palette colour in the base space), with
// an extra last component from a colour-key mask when one is set: 1 where the pixel is painted,
// 0 where the key hides it.
class GOImageFilterSource : public GOImageFilter {
public:
    // Reads the image (which must outlive the source) with the read option, which its sample
    // stream is opened with. A depth other than 1, 2, 4, 8, 16 and 32 raises GOSimpleException
    // 1116017, data that cannot be opened 1116022.
    GOImageFilterSource(GOImageInterface& image, bool readOption);
    // Over decoded data of the image that the caller gives (its own data, kept elsewhere: the
    // bytes its data stream would give); null data raises 1116022.
    GOImageFilterSource(GOImageInterface& image, std::unique_ptr<GInStream> data);
    ~GOImageFilterSource() override;

    // On the same image at the same place, over a clone of the sample stream; null when the
    // stream cannot be cloned.
    std::unique_ptr<GOImageFilter> Clone() override;
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    // 1 for a stencil mask; else the output space's, plus 1 with colour-key ranges.
    int32_t GetComponentCount() override;
    // 8 for an Indexed image, else the image's.
    int32_t GetBitsPerComponent() override;
    // DeviceGray for a stencil mask, the base of an Indexed space, else the image's space.
    GOColorSpaceResource* GetColorSpace() override;
    bool IsStencilMask() override;
    // Whole pixels only; none left or none read empties the values and answers false.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    // Reads past the pixels' bytes without decoding them.
    int32_t SkipPixels(GTable<double>& values, int32_t count) override;
    // Starts the samples and the pixel count again.
    void Rewind() override;
    bool LeavesSamplesUnchanged() override { return true; }

    // (minimum, maximum) of the raw samples per component, copied.
    void SetColorKeyMask(const GTable<int32_t>& ranges);
    // Told the number of pixels before each read or skip takes their bytes from the stream
    // (clones tell it too), so that a reader may bound the samples it reads: what it throws
    // leaves the source unread. An empty one (the default) is told nothing.
    void SetReadCounter(std::function<void(int64_t)> counter) { mReadCounter = std::move(counter); }

private:
    GOImageFilterSource(const GOImageFilterSource& other, std::unique_ptr<GInStream> stream);
    // What both public constructors check and set up, the stream aside.
    void Initialise();

    int64_t PixelCountOfImage();
    // Reads the bytes of up to count next whole pixels into the raw buffer and answers how many
    // pixels they hold, 0 when none (and none are left).
    int32_t ReadRawPixels(int32_t count);
    // 1.0 when a component's raw sample lies outside its key range, 0.0 when all lie inside.
    double ColorKeyValue(const uint8_t* pixel) const;

    GOImageInterface& mImage;
    bool mReadOption;
    std::unique_ptr<GInStream> mStream;
    std::unique_ptr<GOImageSampleDecoder> mDecoder;
    GOIndexedSpace* mIndexed = nullptr;
    int32_t mBits = 0;
    int32_t mSamplesPerPixel = 0;
    int32_t mBytesPerPixel = 0;
    int64_t mPixelsLeft = 0;
    std::unique_ptr<GTable<int32_t>> mColorKey;
    GBuffer mRaw;
    std::function<void(int64_t)> mReadCounter;
};
