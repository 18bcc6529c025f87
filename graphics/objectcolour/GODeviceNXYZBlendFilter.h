#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>
#include <vector>

class GCConverter;
class GOColorSpaceResource;
class GOSampleConversionCache;

namespace GOColorSupport {
namespace Private {

// Every pixel of a DeviceN image blended from its inks in relative XYZ, as
// GODeviceNFlatXYZBlender blends one colour, into the target space. The converters are made
// once per upstream; colorants that are neither process colorants nor spots with a space of
// their own are read and ignored. Each distinct pixel is blended once per upstream (see
// GOSampleConversionCache): a pixel costs a conversion per inked spot and two more.
class GODeviceNXYZBlendFilter : public GOImageChainingFilter {
public:
    // With colour management on for images, a missing profile raises GOSimpleException
    // 1121011 to 1121014 (1112023 for other kinds), here or from SetUpstream.
    GODeviceNXYZBlendFilter(std::unique_ptr<GOImageFilter> upstream, GOColorSpaceResource& target);
    // Shares the converters; keeps pixels of its own.
    GODeviceNXYZBlendFilter(const GODeviceNXYZBlendFilter& other);
    ~GODeviceNXYZBlendFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override;
    GOColorSpaceResource* GetColorSpace() override { return mTarget.Get(); }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;
    // Off, every pixel is blended anew: the values the kept pixels must equal.
    void SetKeepsPixels(bool keep) { mKeepsPixels = keep; }

    // Converters between the space (a Separation space's alternate) and the engine's XYZ.
    static GSmartPtr<GCConverter> MakeSpaceToXYZConverter(GOColorSpaceResource& space);
    static GSmartPtr<GCConverter> MakeXYZToSpaceConverter(GOColorSpaceResource& space);

private:
    struct Colorant {
        // 0 ignored, 1 to 4 Cyan to Black, 5 a spot.
        int32_t mKind = 0;
        GOColorSpaceResource* mSpace = nullptr;
        GSmartPtr<GCConverter> mToXYZ;
    };

    void Prepare();
    // The white-scaled XYZ of the converter's output multiplied into the product.
    void MultiplyThrough(GCConverter& converter, const GTable<double>& colour);
    // The target's values of one pixel of one value per colorant.
    void BlendPixel(const double* pixel, double* out);

    std::vector<Colorant> mColorants;
    GSharedObject<GOColorSpaceResource> mTarget;
    GSmartPtr<GCConverter> mProcessToXYZ;
    GSmartPtr<GCConverter> mOutput;
    // Scratch tables, made once and reused for every pixel.
    GTable<double> mScratch;
    GTable<double> mTint;
    GTable<double> mAlternate;
    GTable<double> mXYZ;
    GTable<double> mCMYK;
    GTable<double> mMix;
    GTable<double> mConverted;
    double mProduct[3] = {1, 1, 1};
    bool mKeepsPixels = true;
    // The blended pixels of the converters made for this upstream.
    std::unique_ptr<GOSampleConversionCache> mPixels;
};

} // namespace Private
} // namespace GOColorSupport
