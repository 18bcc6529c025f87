#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"

#include <lcms2.h>

#include <cstddef>
#include <vector>

namespace {

// Little CMS reads 16-bit Lab as the ICC version-4 encoding: L 0 to 100 and a, b -128 to 127
// spread over the whole word (a and b in steps of 1/257).
constexpr double kLScale = 100.0;
constexpr double kABStep = 257.0;
constexpr double kABOffset = 128.0;
constexpr double kUnitScale = 65535.0;
// XYZ and the spaces without a fixed range travel as 1.15 fixed-point numbers.
constexpr double kFixedScale = 32768.0;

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
// into a colour at the other end.
uint16_t ToWord(double scaled) {
    const double word = scaled + 0.5;
    if (!(word > 0.0))
        return 0;
    if (word >= kUnitScale)
        return uint16_t(kUnitScale);
    return uint16_t(word);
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

void FromWords(int32_t colorSpace, const uint16_t* words, size_t count, double* values) {
    if (colorSpace == kZCMSpaceLab) {
        for (size_t i = 0; i + 2 < count; i += 3) {
            values[i] = words[i] / kUnitScale * kLScale;
            values[i + 1] = words[i + 1] / kABStep - kABOffset;
            values[i + 2] = words[i + 2] / kABStep - kABOffset;
        }
        return;
    }
    const double scale = IsUnitSpace(colorSpace) ? kUnitScale : kFixedScale;
    for (size_t i = 0; i < count; ++i)
        values[i] = words[i] / scale;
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
    const size_t inCount = size_t(count) * size_t(GetChannelCount(0));
    const size_t outCount = size_t(count) * size_t(GetChannelCount(last));
    std::vector<uint16_t> inWords(inCount, 0);
    std::vector<uint16_t> outWords(outCount, 0);
    ToWords(GetColorSpace(0), input, inCount, inWords.data());
    cmsDoTransform(mTransform, inWords.data(), outWords.data(), cmsUInt32Number(count));
    FromWords(GetColorSpace(last), outWords.data(), outCount, output);
    return true;
}
