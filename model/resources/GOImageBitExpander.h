#pragma once

#include "core/streams/GInStream.h"

#include <memory>

class GImageBitExpander;
class GOImageInterface;

// An image's decoded samples with one byte per sample below 8 bits (each row's padding
// dropped); from 8 bits up the samples as stored.
class GOImageBitExpander : public GInStream {
public:
    // Over the image's decoded data, opened with the read option.
    GOImageBitExpander(GOImageInterface& image, bool readOption);
    // Over decoded data of the image given by the caller (the image's own, kept elsewhere).
    GOImageBitExpander(GOImageInterface& image, std::unique_ptr<GInStream> data);
    ~GOImageBitExpander() override;

    // Null when the image's data stream cannot be cloned.
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    explicit GOImageBitExpander(std::unique_ptr<GInStream> inner);

    std::unique_ptr<GInStream> mInner;
};
