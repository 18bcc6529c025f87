// Opens the input with the Little CMS engine as a profile and as a device link, asks every query,
// links it both ways with a fixed sRGB profile made in memory (and alone, as a device link) and
// converts a few colours through each link, and a span of colours through the caches and past
// them. Every step must end in values or a ZCMException, never a crash, a hang or values that
// are not numbers.
#include "fuzz/FuzzSupport.h"
#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLittleCMS.h"

#include <lcms2.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A handful of colours per channel count: both ends of every channel and a middle one.
constexpr double kSamples[] = {0.0, 1.0, 0.5, 0.25, 0.75, 0.1, 0.9, 0.33};
constexpr int32_t kColours = 3;
// More colours than one colour's channels can have, and not a whole number of vectors.
constexpr int32_t kSpanColours = 37;

std::string FixedProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    Check(size > 0 && cmsSaveProfileToMem(profile, &bytes[0], &size));
    cmsCloseProfile(profile);
    return bytes;
}

void Convert(const ZCMLinkRef& link) {
    const int32_t inChannels = link.GetChannelCount(0);
    const int32_t outChannels = link.GetChannelCount(link.GetColorSpaceCount() - 1);
    Check(inChannels > 0 && inChannels <= 8 && outChannels > 0 && outChannels <= 8);
    std::vector<double> input(size_t(kColours * inChannels));
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = link.GetColorSpace(0) == kZCMSpaceLab ? kSamples[i % 8] * 100.0 - 20.0
                                                         : kSamples[i % 8];
    std::vector<double> output(size_t(kColours * outChannels), -1.0);
    Check(link.TransformColors(kColours, input.data(), output.data()));
    for (double value : output)
        Check(std::isfinite(value));

    // A span of colours, through the caches and past them at an odd place in memory: the same
    // values.
    std::vector<double> span(size_t(kSpanColours * inChannels));
    for (size_t i = 0; i < span.size(); ++i)
        span[i] = input[i % input.size()] * (1.0 - double(i % 5) / 8.0);
    std::vector<double> through(size_t(kSpanColours * outChannels), -1.0);
    std::vector<double> past(through.size() + 1, -1.0);
    Check(link.TransformColors(kSpanColours, span.data(), through.data()));
    Check(link.TransformColorsPastCaches(kSpanColours, span.data(), past.data() + 1));
    for (size_t i = 0; i < through.size(); ++i)
        Check(std::isfinite(through[i]) && through[i] == past[i + 1]);
}

void Exercise(ZCMLittleCMS& engine, const ZCMProfileRef& fixed, const uint8_t* data, uint32_t size,
              int32_t intent, bool blackPointCompensation) {
    try {
        ZCMProfileRef profile;
        engine.OpenProfile(profile, data, size);
        profile.GetRenderingIntent();
        const int32_t channels = profile.GetChannelCount();
        Check(channels >= 0 && channels <= 8);
        for (int32_t i = 0; i <= channels; ++i) {
            try {
                profile.GetColorantName(i);
            } catch (const ZCMException&) {
            }
        }
        for (bool toFixed : {true, false}) {
            try {
                ZCMLinkRef link;
                engine.CreateLink(link, toFixed ? profile : fixed, toFixed ? fixed : profile,
                                  intent, 16, blackPointCompensation);
                Convert(link);
            } catch (const ZCMException&) {
            }
        }
    } catch (const ZCMException&) {
    }
    try {
        ZCMProfileRef deviceLink;
        engine.OpenDeviceLinkProfile(deviceLink, data, size);
        deviceLink.GetInputChannelCount();
        deviceLink.GetOutputChannelCount();
        try {
            deviceLink.GetInputColorantName(0);
            deviceLink.GetOutputColorantName(0);
        } catch (const ZCMException&) {
        }
        ZCMLinkRef link;
        engine.CreateLinkFromDeviceLink(link, deviceLink, intent, 16, blackPointCompensation);
        Convert(link);
    } catch (const ZCMException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string fixedBytes = FixedProfile();
    if (size > UINT32_MAX)
        return 0;
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    ZCMProfileRef fixed;
    engine.OpenProfile(fixed, reinterpret_cast<const uint8_t*>(fixedBytes.data()),
                       uint32_t(fixedBytes.size()));
    // The last byte chooses the intent (the profile's own one included) and the black-point
    // compensation, so that the corpus reaches every table of a profile.
    const uint8_t choice = size > 0 ? data[size - 1] : 0;
    Exercise(engine, fixed, data, uint32_t(size), int32_t(choice % 5), (choice & 0x80) != 0);
    return 0;
}
