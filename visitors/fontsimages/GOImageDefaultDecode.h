#pragma once

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GOImageInterface;

// An image's decoded samples with its Decode array applied, at the image's own depth: each
// sample maps to what the default Decode of its colour space would need to show the same
// colour, so that data that cannot carry a Decode array (JPEG 2000 with its own colour) keeps
// its look. Samples stay in the range of the depth.
class GOImageDefaultDecode : public GInStream {
public:
    // Opens the image's decoded data.
    explicit GOImageDefaultDecode(GOImageInterface& image);
    ~GOImageDefaultDecode() override;

    // Null when the image's data cannot be cloned.
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GOImageDefaultDecode(const GOImageDefaultDecode& other, std::unique_ptr<GInStream> source);
    // Reads, maps and packs one unit (a row below 8 bits, else a pixel); false at the end.
    bool ReadUnit();
    uint32_t Map(uint32_t sample, int32_t component) const;

    std::unique_ptr<GInStream> mSource;
    int32_t mBits = 8;
    int32_t mComponents = 1;
    int32_t mWidth = 0;
    // Bytes of one unit as the source gives it, and as it is handed out.
    int32_t mSourceUnit = 0;
    int32_t mPackedUnit = 0;
    GTable<double> mOffsets;
    GTable<double> mScales;
    GBuffer mPending;
    GBuffer mWork;
    bool mEnded = false;
};
