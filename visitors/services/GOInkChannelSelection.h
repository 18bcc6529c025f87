#pragma once

#include <cstdint>
#include <vector>

class GOColorSpaceResource;
class GprRenderedImage;

// How the values of one pixel are read for an ink-coverage test: which channels count and
// whether they count together (the pixel's total coverage) or each by itself.
class GOInkChannelSelection {
public:
    enum Mode : int32_t { kNoChannel = 0, kMaskedChannels = 1, kAllChannels = 2 };

    // Values per pixel in the source.
    int32_t mChannelCount = 0;
    // Per channel: counted or not (mode kMaskedChannels).
    std::vector<bool> mMask;
    int32_t mMode = kNoChannel;
    // True: each pixel gives one value, the sum of its counted channels.
    bool mSum = true;

    bool IsCounted(int32_t channel) const;
    // How many values a pixel gives to the test: 1 with the sum flag, else the counted channels.
    int32_t ValuesPerPixel() const;
};

// The channels of an image in the colour space (an Indexed space judged by its base): every
// component of DeviceCMYK and DeviceGray (additive), the Separation colorant unless it is
// "None" or "All", the DeviceN colorants other than those two; nothing for any other space.
void SelectImageInkChannels(GOColorSpaceResource* space, GOInkChannelSelection& selection,
                            bool& additive);

// Ink modes of a rendered page.
enum GOInkMode : int32_t {
    kInkModeTotal = 0,
    kInkModeSelectedTotal = 1,
    kInkModeEachButBlack = 2,
    kInkModeEachSelected = 3,
};

// The channels of a rendered page, its process components followed by one per preview ink,
// chosen by the ink mode. The output preview shows every ink of the page, so the selected inks
// of modes 1 and 3 are all of them.
void SelectRenderedInkChannels(GprRenderedImage& image, int32_t inkMode,
                               GOInkChannelSelection& selection);
