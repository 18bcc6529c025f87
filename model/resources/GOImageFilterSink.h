#pragma once

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GOImageFilter;
class GOSampleEncoder;

// The end of an image filter chain: the last stage's pixels as packed sample bytes, ready to
// become an image's data. Below 8 bits a component takes B bits, most significant first, and
// each row is padded with zero bits to a whole byte; from 8 bits up each component takes whole
// bytes, big-endian, and rows need no padding. Pixels are pulled per read, sized to the bytes
// asked for.
class GOImageFilterSink : public GInStream {
public:
    // Takes the chain over. A depth outside 1 to 32 raises GOSimpleException 1116017, a stage
    // without components 1112009.
    explicit GOImageFilterSink(std::unique_ptr<GOImageFilter> filter);
    ~GOImageFilterSink() override;

    // Over a clone of the chain, at the same place.
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GOImageFilterSink(const GOImageFilterSink& other, std::unique_ptr<GOImageFilter> filter);

    // Appends the packed samples of the pixels in mPixels to the buffer at the bit position.
    void Pack(GBuffer& buffer, int64_t& position, int32_t pixels);

    std::unique_ptr<GOImageFilter> mFilter;
    std::unique_ptr<GOSampleEncoder> mEncoder;
    int32_t mWidth = 0;
    int32_t mColumn = 0;
    int32_t mBits = 0;
    int32_t mComponents = 0;
    int32_t mRowPadding = 0;
    GBuffer mCarried;
    int64_t mCarriedBits = 0;
    GTable<double> mPixels;
};
