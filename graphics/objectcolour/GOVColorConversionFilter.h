#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GCConverter;
class GFunction;
class GOColorSpaceResource;
class GOFunction;
class GOImageInterface;
class GOSampleConversionCache;

// Converts an image's pixels into a target colour space with the conversion settings of that
// image: the rendering intent and black-point compensation, the transfer, black-generation and
// undercolour-removal functions of its graphics state, and the colour settings' profiles and
// choice between ICC-based and device conversion for images. A Separation or DeviceN image
// first passes a filter into DeviceCMYK (process colorants only) or into its alternate space.
// Into a Separation target the result is the tint: 1 - gray, or from the lightness in a
// reference space. One converter per upstream, one converter call per batch of pixels. For
// samples written into documents the converter is of full precision, and each distinct pixel
// goes through it once (see GOSampleConversionCache).
class GOVColorConversionFilter : public GOImageChainingFilter {
public:
    // A batch of converted values of at least this many bytes is written to memory past the
    // caches: its start has left them before the caller reads it back, whatever the stores.
    static constexpr int64_t kPastCachesBatchBytes = int64_t(4) << 20;

    // The image and the target (held) must outlive the filter. A Separation target gives tints
    // through DeviceGray.
    GOVColorConversionFilter(std::unique_ptr<GOImageFilter> upstream, GOImageInterface& image,
                             GOColorSpaceResource& target);
    // Into a spot colour by the lightness in the reference space (none: through DeviceGray).
    GOVColorConversionFilter(std::unique_ptr<GOImageFilter> upstream, GOImageInterface& image,
                             GOColorSpaceResource& target,
                             const GSharedObject<GOColorSpaceResource>& reference);
    // Shares the converter.
    GOVColorConversionFilter(const GOVColorConversionFilter& other);
    ~GOVColorConversionFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override;
    GOColorSpaceResource* GetColorSpace() override { return mTarget.Get(); }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    // False into a spot colour and for a converter with an effect; else the upstream's answer.
    bool LeavesSamplesUnchanged() override;
    // Makes the converter for a new upstream. With colour management on for images, a missing
    // profile raises GOSimpleException 1121011 to 1121014 (1112023 for other kinds); a pair
    // the engine cannot convert raises 1112023.
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

    // Full precision for samples written into documents (off by default: the engine's faster
    // grid serves what only measures or shows them). Set after the upstream, it makes the
    // converter again.
    void SetFullPrecision(bool on);

    int32_t GetIntent() const { return mIntent; }
    bool GetBlackPointCompensation() const { return mBlackPointCompensation; }
    double GetSolidLightness() const { return mSolidLightness; }
    bool IsSpotTarget() const { return mSpotTarget; }
    bool UsesCallbackFactory() const { return mCallbackFactory; }

private:
    void ReadImageSettings(GOImageInterface& image);
    // The upstream with a Separation or DeviceN space put behind a filter into process or
    // alternate samples.
    static std::unique_ptr<GOImageFilter>
    WithSpecialSpaceResolved(std::unique_ptr<GOImageFilter> upstream);
    void PrepareConverter();
    void PrepareSolidLightness();
    // Up to count pixels pulled in chunks that stay in the cache, each converted straight into
    // its place in values; false, with nothing read, when the converter offers no such path.
    bool ReadConvertedChunks(GTable<double>& values, int32_t count, bool& read);

    GSmartPtr<GCConverter> mConverter;
    bool mCallbackFactory = false;
    GTable<GSharedObject<GOFunction>> mTransfer;
    GTable<GFunction*> mTransferParts;
    GOFunction* mUndercolorRemoval = nullptr;
    GOFunction* mBlackGeneration = nullptr;
    GFunction* mHandedUndercolorRemoval = nullptr;
    GFunction* mHandedBlackGeneration = nullptr;
    GSharedObject<GOColorSpaceResource> mTarget;
    int32_t mIntent = 3;
    bool mBlackPointCompensation = false;
    bool mSpotTarget = false;
    int32_t mObjectKind = 3;
    GSharedObject<GOColorSpaceResource> mReference;
    double mSolidLightness = 100;
    bool mFullPrecision = false;
    // Made for the converter on the first batch; never shared between copies.
    std::unique_ptr<GOSampleConversionCache> mSamples;
    GTable<double> mInput;
    GTable<double> mReferenceValues;
};

// The rendering intent code of an intent name: "Perceptual" 1, "Saturation" 2,
// "RelativeColorimetric" 3, "AbsoluteColorimetric" 4, any other 3.
int32_t RenderingIntentCodeOfName(const GBuffer& name);
