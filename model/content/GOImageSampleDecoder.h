#pragma once

#include "core/containers/GTable.h"

#include <cstdint>
#include <vector>

class GOImageInterface;

// Turns an image's samples into component values: each sample through its component's decode
// pair (Dmin + sample × (Dmax − Dmin) / (2^bpc − 1)), clamped to the colour space's ranges
// when the space gives one range per pair. Samples of up to 8 bits go through lookup tables
// built once (up to 4M entries in all: more components than that allows are computed too);
// 16-bit and 32-bit samples are computed. Sample k of a run belongs to component k mod n.
class GOImageSampleDecoder {
public:
    // From the image's depth, decode array (the default without one) and colour space. A depth
    // other than 1, 2, 4, 8, 16 and 32 raises GOSimpleException 1116017; a decode array too
    // short for the components, with a default no better, 1116015.
    explicit GOImageSampleDecoder(GOImageInterface& image);
    GOImageSampleDecoder(const GOImageSampleDecoder& other) = default;
    GOImageSampleDecoder& operator=(const GOImageSampleDecoder&) = delete;

    // Samples as stored (below 8 bits one per byte, 16 and 32 bits big-endian) into values, one
    // per sample; a trailing partial sample is dropped.
    void Decode(const uint8_t* bytes, int32_t length, GTable<double>& values) const;
    // One pixel's samples; the table is the decoder's.
    const GTable<double>& DecodePixel(const uint8_t* bytes);

    // Whether samples of one byte of one, three or four components are worked out twelve at a
    // time in vector registers where the processor has AVX2 and that gives every table entry to
    // the bit (on), or all go through the tables (off); the same values either way.
    static void SetComputedByteSamples(bool on);
    // Whether the decoder works its byte samples out (where on).
    bool ComputesByteSamples() const { return !mComputedLanes.empty(); }
    // Whether the registers are checked against the tables with every byte in one lane of each
    // component (on) or in all twelve lanes (off) as the decoder is made; the same verdict
    // either way.
    static void SetOneLanePerComponentChecked(bool on);
    // Whether byte samples worked out in registers skip the clamps to the ranges where the
    // registers without them give every table entry to the bit, every byte's value inside its
    // range (on), or clamp whenever the space gives ranges (off); the same values either way.
    static void SetUnclampedInRange(bool on);
    // Whether the byte samples worked out in registers are clamped to the ranges.
    bool ClampsComputedByteSamples() const { return mComputedClamps; }

    int32_t GetComponentCount() const { return mComponents; }
    int32_t GetBitsPerComponent() const { return mBits; }

private:
    double Clamped(int32_t component, double value) const;
    void MakeComputedLanes();

    GTable<double> mRanges;
    GTable<double> mOffsets;
    GTable<double> mScales;
    // Per component a run of 256 values, one after another.
    std::vector<double> mLookup;
    int32_t mTableSize = 0;
    // Offsets, scales, lows and highs of twelve samples in a row, where the byte samples are
    // worked out; empty where the tables answer.
    std::vector<double> mComputedLanes;
    // Whether those lanes clamp; read only where the processor works samples out (x86-64).
    [[maybe_unused]] bool mComputedClamps = false;
    GTable<double> mPixel;
    int32_t mBits = 0;
    int32_t mComponents = 0;
};
