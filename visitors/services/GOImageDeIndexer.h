#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GOImageInterface;
class GOImageSampleDecoder;
class GOIndexedSpace;

// The samples of an image in an Indexed colour space as 8-bit samples of the palette's base
// space: every pixel's index, taken through the image's Decode array, gives one byte per base
// component, the palette colour scaled from the component's range to 0-255.
class GOImageDeIndexer : public GInStream {
public:
    // The image's colour space must be Indexed (GOSimpleException 1112023 otherwise); its samples
    // may have 1, 2, 4 or 8 bits (1116017 otherwise). The image's decoded data is opened here.
    explicit GOImageDeIndexer(GOImageInterface& image);
    ~GOImageDeIndexer() override;

    // Null when the image's data cannot be cloned.
    GInStream* Clone() override;
    // Exactly n bytes unless the data ends; what the last pixel read gives beyond n is kept for
    // the next read.
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GOImageDeIndexer(const GOImageDeIndexer& source, std::unique_ptr<GInStream> sampleSource);

    // The base-space bytes of every possible sample value, made on the first read: the palette
    // is read then, so that its failures meet the reader.
    void MakeSampleColors();
    // The byte of base component j for a palette component value.
    uint8_t ComponentByte(int32_t j, double value) const;

    // The image's samples, one byte each.
    std::unique_ptr<GInStream> mSource;
    std::unique_ptr<GOImageSampleDecoder> mDecoder;
    GSharedObject<GOIndexedSpace> mSpace;
    int32_t mBaseComponents = 0;
    GBuffer mPending;
    // A (minimum, maximum) pair per base component.
    GTable<double> mRanges;
    GBuffer mSamples;
    // mBaseComponents bytes for each of the 256 sample values; empty until the first read.
    GBuffer mSampleColors;
};
