#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>
#include <memory>

class GCConverter;
class GOColorSpaceResource;
class GprRenderedImage;

// Simulates printed output: the process channels and the spot inks of rendered pixels combined
// into colours of an output space, the inks overprinting as filters do, by multiplying their
// relative XYZ values. Pixels without ink are the output space's paper colour.
class GprInkSimulator {
public:
    // The channels of a pixel: processChannels in the process space, spotChannels[j] the tint of
    // the Separation space spotSpaces[j]. With conversionTolerance a managed converter that
    // cannot be built is replaced by the plain device converter.
    GprInkSimulator(int32_t channelCount, GOColorSpaceResource* processSpace,
                    GOColorSpaceResource* outputSpace, const GTable<int32_t>& processChannels,
                    const GTable<int32_t>& spotChannels,
                    const GTable<GSharedObject<GOColorSpaceResource>>& spotSpaces,
                    bool conversionTolerance);
    ~GprInkSimulator();
    GprInkSimulator(const GprInkSimulator&) = delete;
    GprInkSimulator& operator=(const GprInkSimulator&) = delete;

    // False when the pixels' own process channels are the output: no spot channels, the process
    // channels exactly every channel in order, and no converter.
    bool IsActive() const;
    // pixelCount x output components values into output. Failures of colour conversion pass.
    void Convert(const GTable<double>& pixels, int32_t pixelCount, GTable<double>& output);

    int32_t GetChannelCount() const { return mChannelCount; }
    int32_t GetOutputCount() const { return mOutputDefault.GetCount(); }
    bool HasProcessConverter() const { return mConverter.Get() != nullptr; }
    const GTable<double>& GetOutputDefault() const { return mOutputDefault; }

private:
    struct PixelState;
    bool ProcessChannelsAreIdentity() const;
    void ConvertProcess(const GTable<double>& input, GTable<double>& output);
    void SimulatePixel(const double* pixel, PixelState& state);

    int32_t mChannelCount;
    GSharedObject<GOColorSpaceResource> mProcessSpace;
    GSharedObject<GOColorSpaceResource> mOutputSpace;
    GSmartPtr<GCConverter> mConverter;
    GTable<int32_t> mProcessChannels;
    GTable<int32_t> mSpotChannels;
    GTable<GSharedObject<GOColorSpaceResource>> mSpotSpaces;
    GTable<double> mProcessWhite;
    GTable<GTable<double>> mSpotWhites;
    GTable<double> mOutputDefault;
};

// The simulator of the image's process channels and spot inks into the output space.
std::unique_ptr<GprInkSimulator> MakeInkSimulator(GprRenderedImage& image,
                                                  GOColorSpaceResource* outputSpace);
