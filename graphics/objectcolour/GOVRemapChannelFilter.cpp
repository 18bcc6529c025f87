/*
 * Rewrites each pixel of a source colour space as a pixel of a target space, channel by channel.
 * The constructor matches colorant names once and stores a mode and a target position per source
 * channel, plus one shared list of positions for process colours. ReadPixels pulls a batch from
 * the upstream and has RemapPixel build each output pixel from that plan, going through
 * ConvertToCMYK for channels that become process colours. Remapped pixels are kept between batches
 * until the generation of the colour settings changes.
 */
#include "graphics/objectcolour/GOVRemapChannelFilter.h"

#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOPixelFunctionConverter.h"
#include "graphics/objectcolour/GOSampleConversionCache.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>
#include <memory>

namespace {

// The first match wins; -1 is the same mark a Channel starts with when it has no target.
int32_t PositionOfName(const GTable<GBuffer>& names, const GBuffer& name) {
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}

} // namespace

GOVRemapChannelFilter::GOVRemapChannelFilter(GOColorSpaceResource& source,
                                             const GOChannelRemapTable& remap,
                                             GOColorSpaceResource& target)
    : GOImageChainingFilter(nullptr), mSource(&source), mTarget(&target) {
    mSourceCount = ComponentCountOfSpace(&source);
    mTargetCount = ComponentCountOfSpace(&target);
    GTable<GBuffer> sourceNames;
    GTable<GBuffer> targetNames;
    ReadColorantNames(&source, sourceNames);
    ReadColorantNames(&target, targetNames);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    const bool hasNone = source.FindNoneColorant();
    bool processFilled = false;
    for (int32_t i = 0; i < sourceNames.GetCount(); ++i) {
        Channel channel;
        if (special)
            channel.mSpace = special->GetColorantSpace(sourceNames[i]);
        const GOColorantRef* entry = remap.Find(sourceNames[i]);
        // A colorant the remap does not mention keeps its name: it goes to the target channel of
        // that name, or gets -1 when there is none.
        if (!entry) {
            channel.mTarget = PositionOfName(targetNames, sourceNames[i]);
        } else if (entry->mIndex == GOColorantRef::kNoColorant) {
            channel.mMode = kDrop;
        } else if (entry->mIndex == GOColorantRef::kAllColorants) {
            // One list serves the whole filter: the first entry of this kind fills it and later
            // ones reuse it, whatever their space. With process names A, B and target names B, S,
            // A the list is 2, 0.
            if (!processFilled) {
                processFilled = true;
                GTable<GBuffer> processNames;
                ReadColorantNames(entry->mSpace.Get(), processNames);
                for (int32_t k = 0; k < processNames.GetCount(); ++k)
                    mProcessTargets.Append(PositionOfName(targetNames, processNames[k]));
            }
            // The tint route needs both a None colorant in the source and a colorant space for
            // this channel, which a source that is no GOSpecialColorSpace never gives. Otherwise
            // the whole source colour is converted.
            channel.mMode = hasNone && !channel.mSpace.IsNull() ? kTintToProcess : kColorToProcess;
        } else {
            channel.mTarget = PositionOfName(targetNames, entry->mName);
        }
        mChannels.push_back(channel);
    }
}

// Kept pixels and scratch tables are not carried over, so a copy fills its own and shares no
// changing buffer with the original.
GOVRemapChannelFilter::GOVRemapChannelFilter(const GOVRemapChannelFilter& other)
    : GOImageChainingFilter(other), mSource(other.mSource), mSourceCount(other.mSourceCount),
      mChannels(other.mChannels), mProcessTargets(other.mProcessTargets), mTarget(other.mTarget),
      mTargetCount(other.mTargetCount), mKeepsPixels(other.mKeepsPixels) {}

GOVRemapChannelFilter::~GOVRemapChannelFilter() = default;

std::unique_ptr<GOImageFilter> GOVRemapChannelFilter::Clone() {
    return std::make_unique<GOVRemapChannelFilter>(*this);
}

// cmyk is cleared first, so a missing space or a conversion without a result leaves it empty,
// which RemapPixel takes as no ink from that channel.
void GOVRemapChannelFilter::ConvertToCMYK(GOColorSpaceResource* space,
                                          const GTable<double>& components, GTable<double>& cmyk) {
    cmyk.RemoveAll();
    if (!space)
        return;
    const GOColorSpec colour(space, std::make_unique<GOColorNValue>(components));
    GOTintConversionSettings settings;
    settings.mObjectType = 3;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    settings.mColorManaged = manipulation && manipulation->ResolveSettingFlagFor(false);
    // The remapped samples are written into the document.
    settings.mFullPrecision = true;
    const GTable<GFunction*> noTransfer;
    // Only the address is stored, so the empty table must live until the conversion below has run.
    settings.mTransfer = &noTransfer;
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, colour,
                        *GOObjectFactory::Instance()->GetDeviceCMYKSpace(), settings);
    if (converted.Get() && converted->GetValue())
        converted->GetValue()->GetComponents(cmyk);
}

void GOVRemapChannelFilter::ConvertColorToCMYK(const GTable<double>& components,
                                               GTable<double>& cmyk) {
    ConvertToCMYK(mSource.Get(), components, cmyk);
}

// A channel number out of range throws from at(). A channel without a colorant space gives an
// empty result.
void GOVRemapChannelFilter::ConvertTintToCMYK(double tint, int32_t channel, GTable<double>& cmyk) {
    const GTable<double> components = {tint};
    ConvertToCMYK(mChannels.at(channel).mSpace.Get(), components, cmyk);
}

void GOVRemapChannelFilter::RemapPixel(const double* pixel, double* out) {
    const int32_t channels = std::min<int32_t>(mSourceCount, int32_t(mChannels.size()));
    mPixel.RemoveAll();
    for (int32_t i = 0; i < channels; ++i) {
        const Channel& channel = mChannels[i];
        switch (channel.mMode) {
        case kMove:
            ScreenCombine(mPixel, pixel[i], channel.mTarget);
            break;
        case kColorToProcess:
            // Isolates this channel: for the pixel 0.2, 0.7, 0.1 and i = 1 the colour converted is
            // 0, 0.7, 0. The other channels add their own share in their own turns.
            mWork.Resize(mSourceCount);
            for (int32_t j = 0; j < mSourceCount; ++j)
                mWork[j] = j == i ? pixel[i] : 0.0;
            ConvertColorToCMYK(mWork, mCMYK);
            break;
        case kTintToProcess:
            ConvertTintToCMYK(pixel[i], i, mCMYK);
            break;
        default:
            break;
        }
        if (channel.mMode == kColorToProcess || channel.mMode == kTintToProcess) {
            // The two lengths can differ; an empty conversion or an empty target list makes n 0
            // and adds nothing.
            const int32_t n = std::min(mCMYK.GetCount(), mProcessTargets.GetCount());
            for (int32_t k = 0; k < n; ++k)
                ScreenCombine(mPixel, mCMYK[k], mProcessTargets[k]);
        }
    }
    // A target channel beyond the target space's count would make the pixel too long.
    mPixel.Resize(mTargetCount);
    std::copy(mPixel.GetElements(), mPixel.GetElements() + mTargetCount, out);
}

bool GOVRemapChannelFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    if (mSourceCount <= 0 || mTargetCount <= 0)
        return false;
    const int32_t pixels = mScratch.GetCount() / mSourceCount;
    // The product is formed in 64 bits because the table is sized by an int32_t: 300 million
    // pixels of 8 components would need 2.4 billion values, above the limit of 2147483647.
    if (int64_t(pixels) * mTargetCount > INT32_MAX)
        throw GCSimpleException(GCException::kConversionFailed);
    values.Resize(pixels * mTargetCount);
    const double* input = mScratch.GetElements();
    double* output = values.GetElements();
    // The remap reads the colour settings: pixels kept under other settings are dropped.
    const uint64_t generation = GCColorManipulation::GetSettingsGeneration();
    if (generation != mPixelsGeneration) {
        mPixels.reset();
        mPixelsGeneration = generation;
    }
    // RemapPixel works in the member tables mPixel, mWork and mCMYK, so pixels of one filter must
    // be remapped one after another. A null first argument turns the keeping of pixels off.
    GOPixelFunctionConverter::ConvertPixels(
        mKeepsPixels ? &mPixels : nullptr, mSourceCount, mTargetCount,
        [this](const double* pixel, double* out) { RemapPixel(pixel, out); }, input, pixels,
        output);
    return values.GetCount() > 0;
}
