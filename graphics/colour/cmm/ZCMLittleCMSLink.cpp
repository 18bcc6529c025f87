#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"

#include <lcms2.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

// Little CMS reads 16-bit Lab as the ICC version-4 encoding: L 0 to 100 and a, b -128 to 127
// spread over the whole word (a and b in steps of 1/257).
constexpr double kLScale = 100.0;
constexpr double kABStep = 257.0;
constexpr double kABOffset = 128.0;
constexpr double kUnitScale = 65535.0;
// XYZ and the spaces without a fixed range travel as 1.15 fixed-point numbers.
constexpr double kFixedScale = 32768.0;
constexpr size_t kBlockColours = 2048;
constexpr size_t kStackWords = 64;

bool IsUnitSpace(int32_t colorSpace) {
    switch (colorSpace) {
    case kZCMSpaceRGB:
    case kZCMSpaceGray:
    case kZCMSpaceCMYK:
    case kZCMSpace3Colour:
    case kZCMSpace5Colour:
    case kZCMSpace6Colour:
    case kZCMSpace7Colour:
    case kZCMSpace8Colour:
        return true;
    default:
        return false;
    }
}

// Values beyond a channel's range become its nearest end rather than wrapping round the word
// into a colour at the other end; NaN becomes 0. Written as selects rather than branches so
// that the loops over a block vectorise.
inline uint16_t ToWord(double scaled) {
    double word = scaled + 0.5;
    word = word > 0.0 ? word : 0.0;
    word = word < kUnitScale ? word : kUnitScale;
    return uint16_t(int32_t(word));
}

void ToWords(int32_t colorSpace, const double* values, size_t count, uint16_t* words) {
    if (colorSpace == kZCMSpaceLab) {
        for (size_t i = 0; i + 2 < count; i += 3) {
            words[i] = ToWord(values[i] / kLScale * kUnitScale);
            words[i + 1] = ToWord((values[i + 1] + kABOffset) * kABStep);
            words[i + 2] = ToWord((values[i + 2] + kABOffset) * kABStep);
        }
        return;
    }
    const double scale = IsUnitSpace(colorSpace) ? kUnitScale : kFixedScale;
    for (size_t i = 0; i < count; ++i)
        words[i] = ToWord(values[i] * scale);
}

// The word over 65535, to the same bit as the division: w/65535 is (w/65536) times the series
// 1 + 2^-16 + 2^-32 + ..., and the terms kept give the correctly rounded quotient for every
// 16-bit word (checked over all of them), without a division per value.
inline double PerUnit(double word) {
    const double sixteenth = word * 0x1p-16;
    return sixteenth + sixteenth * (0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
}

void FromWords(int32_t colorSpace, const uint16_t* words, size_t count, double* values) {
    if (colorSpace == kZCMSpaceLab) {
        // w/257 is w*255/65535, with w*255 exact and within the range the series holds for.
        for (size_t i = 0; i + 2 < count; i += 3) {
            values[i] = PerUnit(words[i]) * kLScale;
            values[i + 1] = PerUnit(words[i + 1] * (kUnitScale / kABStep)) - kABOffset;
            values[i + 2] = PerUnit(words[i + 2] * (kUnitScale / kABStep)) - kABOffset;
        }
        return;
    }
    if (IsUnitSpace(colorSpace)) {
        for (size_t i = 0; i < count; ++i)
            values[i] = PerUnit(words[i]);
        return;
    }
    // A power of two: its reciprocal is exact.
    for (size_t i = 0; i < count; ++i)
        values[i] = words[i] * (1.0 / kFixedScale);
}

} // namespace

ZCMLittleCMSLink::ZCMLittleCMSLink(void* transform, int32_t bitsPerSample)
    : mTransform(transform), mBitsPerSample(bitsPerSample) {}

ZCMLittleCMSLink::~ZCMLittleCMSLink() {
    cmsDeleteTransform(mTransform);
}

bool ZCMLittleCMSLink::Transform(int32_t count, const void* input, void* output) {
    if (count > 0)
        cmsDoTransform(mTransform, input, output, cmsUInt32Number(count));
    return true;
}

bool ZCMLittleCMSLink::TransformColors(int32_t count, const double* input, double* output) {
    // The transform's formats are fixed: samples of 8 bits would be read from the words as
    // pairs of unrelated bytes.
    if (mBitsPerSample != 16)
        throw ZCMException("MbitsPerSample should be 16 if 8 try other match color function");
    if (count <= 0)
        return true;
    const int32_t last = GetColorSpaceCount() - 1;
    const int32_t inSpace = GetColorSpace(0);
    const int32_t outSpace = GetColorSpace(last);
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(last));
    // Blocks of colours small enough that their words stay in the cache between the three
    // passes, instead of words for the whole batch. The words of a few colours (a colour spec
    // converted on its own) stay on the stack.
    const size_t block = std::min(size_t(count), kBlockColours);
    uint16_t stackIn[kStackWords] = {};
    uint16_t stackOut[kStackWords] = {};
    std::unique_ptr<uint16_t[]> heapIn;
    std::unique_ptr<uint16_t[]> heapOut;
    uint16_t* inWords = stackIn;
    uint16_t* outWords = stackOut;
    if (block * inChannels > kStackWords) {
        heapIn.reset(new uint16_t[block * inChannels]());
        inWords = heapIn.get();
    }
    if (block * outChannels > kStackWords) {
        heapOut.reset(new uint16_t[block * outChannels]());
        outWords = heapOut.get();
    }
    for (size_t done = 0; done < size_t(count); done += block) {
        const size_t n = std::min(block, size_t(count) - done);
        ToWords(inSpace, input + done * inChannels, n * inChannels, inWords);
        cmsDoTransform(mTransform, inWords, outWords, cmsUInt32Number(n));
        FromWords(outSpace, outWords, n * outChannels, output + done * outChannels);
    }
    return true;
}
