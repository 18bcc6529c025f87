/*
 * Converts image samples from the upstream's colour space into a target space, or into one tint
 * per pixel for a spot target. The constructors read the image's settings first; SetUpstream then
 * resolves Separation and DeviceN sources and builds the converter from those settings. ReadPixels
 * converts in chunks when the target is no spot and the converter offers it, and otherwise in one
 * whole batch. Spot targets go through an intermediate space, either device gray or a reference
 * space whose lightness is turned into a tint.
 */
#include "graphics/objectcolour/GOVColorConversionFilter.h"

#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOSampleConversionCache.h"
#include "graphics/objectcolour/GOSpecialCSToAltCSFilter.h"
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"

#include <algorithm>

namespace {

constexpr int32_t kImageObjectKind = 3;
// Pixels pulled from upstream and converted at a time: their doubles, in and out, stay in the
// nearest caches between the two.
constexpr int32_t kChunkPixels = 4096;

const GCColorManipulation* ConversionSettings() {
    return GCColorManipulation::Instance();
}

// With no settings object, images are converted without colour management.
bool ManagesImages() {
    const GCColorManipulation* settings = ConversionSettings();
    return settings && settings->ResolveSettingFlag(kImageObjectKind);
}

} // namespace

// Matching is exact, and an empty or unknown name gives 3, the same as RelativeColorimetric.
int32_t RenderingIntentCodeOfName(const GBuffer& name) {
    // Made once: every painted colour asks.
    static const GBuffer kAbsolute("AbsoluteColorimetric");
    static const GBuffer kRelative("RelativeColorimetric");
    static const GBuffer kSaturation("Saturation");
    static const GBuffer kPerceptual("Perceptual");
    if (name.IsEmpty())
        return 3;
    if (name == kAbsolute)
        return 4;
    if (name == kRelative)
        return 3;
    if (name == kSaturation)
        return 2;
    if (name == kPerceptual)
        return 1;
    return 3;
}

GOVColorConversionFilter::GOVColorConversionFilter(std::unique_ptr<GOImageFilter> upstream,
                                                   GOImageInterface& image,
                                                   GOColorSpaceResource& target)
    : GOImageChainingFilter(nullptr), mTarget(&target) {
    // The spot flag and the image settings must be in place before SetUpstream, because
    // PrepareConverter reads them.
    mSpotTarget = target.GetType() == GOColorSpaceResource::kSeparation;
    ReadImageSettings(image);
    if (upstream)
        SetUpstream(std::move(upstream));
}

GOVColorConversionFilter::GOVColorConversionFilter(
    std::unique_ptr<GOImageFilter> upstream, GOImageInterface& image, GOColorSpaceResource& target,
    const GSharedObject<GOColorSpaceResource>& reference)
    : GOImageChainingFilter(nullptr), mTarget(&target), mReference(reference) {
    // A reference space makes this a spot conversion whatever the type of the target.
    mSpotTarget = true;
    ReadImageSettings(image);
    if (upstream)
        SetUpstream(std::move(upstream));
}

// The prepared converter and solid lightness are taken over, so a clone needs no new preparation.
// The sample cache and the scratch tables are left out and fill again as the clone reads.
GOVColorConversionFilter::GOVColorConversionFilter(const GOVColorConversionFilter& other)
    : GOImageChainingFilter(other), mConverter(other.mConverter),
      mCallbackFactory(other.mCallbackFactory), mTransfer(other.mTransfer),
      mTransferParts(other.mTransferParts), mUndercolorRemoval(other.mUndercolorRemoval),
      mBlackGeneration(other.mBlackGeneration),
      mHandedUndercolorRemoval(other.mHandedUndercolorRemoval),
      mHandedBlackGeneration(other.mHandedBlackGeneration), mTarget(other.mTarget),
      mIntent(other.mIntent), mBlackPointCompensation(other.mBlackPointCompensation),
      mSpotTarget(other.mSpotTarget), mObjectKind(other.mObjectKind), mReference(other.mReference),
      mSolidLightness(other.mSolidLightness), mFullPrecision(other.mFullPrecision) {}

GOVColorConversionFilter::~GOVColorConversionFilter() = default;

std::unique_ptr<GOImageFilter> GOVColorConversionFilter::Clone() {
    return std::make_unique<GOVColorConversionFilter>(*this);
}

void GOVColorConversionFilter::ReadImageSettings(GOImageInterface& image) {
    const GCColorManipulation* settings = ConversionSettings();
    GOElement* element = image.GetElement();
    const int32_t settingsIntent = settings ? settings->ResolveSettingValue(false) : 0;
    // A settings value other than 0 overrides the image's own intent. With neither that nor an
    // element, the empty name yields 3.
    mIntent = settingsIntent != 0
                  ? settingsIntent
                  : RenderingIntentCodeOfName(element ? element->GetRenderingIntent() : GBuffer());
    // Mode 2 turns compensation on, mode 1 leaves it to the settings, and any other mode turns it
    // off. An image without an element counts as mode 1.
    const int32_t mode = element ? element->GetBlackPointCompensation() : 1;
    mBlackPointCompensation =
        mode == 2 || (mode == 1 && settings && settings->ResolveBlackPointCompensation());
    if (element) {
        element->GetTransferFunctions(mTransfer);
        mUndercolorRemoval = element->GetUndercolorRemoval();
        mBlackGeneration = element->GetBlackGeneration();
    }
    // mTransferParts mirrors mTransfer entry by entry as plain pointers, so it has to be rebuilt
    // whenever mTransfer changes.
    mTransferParts.RemoveAll();
    for (int32_t i = 0; i < mTransfer.GetCount(); ++i)
        mTransferParts.Append(mTransfer[i].Get());
    const GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    mCallbackFactory = factory && factory->GetType() == 4;
}

// Takes a non-null upstream and returns it as it is unless its space is Separation or DeviceN.
// Process colorants are tested first, since they map directly to CMYK; other colorants go through
// the tint transform into the alternate space.
std::unique_ptr<GOImageFilter>
GOVColorConversionFilter::WithSpecialSpaceResolved(std::unique_ptr<GOImageFilter> upstream) {
    GOColorSpaceResource* space = upstream->GetColorSpace();
    if (!space)
        return upstream;
    const int32_t type = space->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return upstream;
    if (IsProcessColorantSpace(space))
        return std::make_unique<GOSpecialCSToProcessCSFilter>(std::move(upstream));
    return std::make_unique<GOSpecialCSToAltCSFilter>(std::move(upstream));
}

void GOVColorConversionFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    // Setting null or the filter already in place prepares nothing: the converter stays as it was,
    // and the filter is not wrapped a second time.
    if (!upstream || upstream.get() == GetUpstream()) {
        GOImageChainingFilter::SetUpstream(std::move(upstream));
        return;
    }
    // The wrapping comes before the preparation, because PrepareConverter takes its source space
    // from the installed upstream, which must by then report the resolved space.
    GOImageChainingFilter::SetUpstream(WithSpecialSpaceResolved(std::move(upstream)));
    PrepareConverter();
    if (!mReference.IsNull())
        PrepareSolidLightness();
}

// Precision is fixed when the converter is made, so a change means building it again. Without an
// upstream there is no source space yet; the flag is then used when SetUpstream prepares the
// converter.
void GOVColorConversionFilter::SetFullPrecision(bool on) {
    if (on == mFullPrecision)
        return;
    mFullPrecision = on;
    if (GetUpstream() == nullptr)
        return;
    PrepareConverter();
    if (!mReference.IsNull())
        PrepareSolidLightness();
}

void GOVColorConversionFilter::PrepareConverter() {
    // The old converter and the results cached from it go together. If a space check below throws,
    // the converter stays null and ReadPixels returns false.
    mConverter = GSmartPtr<GCConverter>();
    mSamples.reset();
    GOColorSpaceResource* targetSpace = mTarget.Get();
    // The converter aims at the reference space if there is one, at device gray for any other spot
    // target, and at the target itself only when it is no spot.
    if (!mReference.IsNull())
        targetSpace = mReference.Get();
    else if (mSpotTarget)
        targetSpace = GOObjectFactory::Instance()->GetDeviceGraySpace();
    GAutoPtr<GCColorSpace> targetEngine = MakeEngineColorSpace(targetSpace);
    if (!targetEngine.Get())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    const bool useICC = ManagesImages();
    GAutoPtr<GCColorSpace> sourceEngine = MakeEngineColorSpace(Upstream().GetColorSpace());
    // A source without an engine space gets the missing profile error when images are colour
    // managed; the general exception covers the unmanaged case.
    if (!sourceEngine.Get()) {
        if (useICC)
            RaiseMissingProfileError(targetEngine->GetType());
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    }
    GOFilterConversion conversion;
    conversion.mObjectType = mObjectKind;
    conversion.mUseICC = useICC;
    conversion.mIntent = mIntent;
    conversion.mBlackPointCompensation = mBlackPointCompensation;
    conversion.mFullPrecision = mFullPrecision;
    MakeFilterConverter(mConverter, *sourceEngine, *targetEngine, conversion);
    if (mConverter.IsNull())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    // Colour-managed converters bring their own black generation; the device formulas take the
    // graphics state's.
    mHandedUndercolorRemoval = useICC ? nullptr : mUndercolorRemoval;
    mHandedBlackGeneration = useICC ? nullptr : mBlackGeneration;
}

// Finds the lightness of the target's full tint in the reference space, with the same intent,
// compensation and precision as the pixels, so that the two can be compared in ReadPixels.
void GOVColorConversionFilter::PrepareSolidLightness() {
    GOTintConversionSettings settings;
    settings.mObjectType = mObjectKind;
    settings.mColorManaged = ManagesImages();
    settings.mIntent = mIntent;
    settings.mBlackPointCompensation = mBlackPointCompensation;
    settings.mFullPrecision = mFullPrecision;
    settings.mTransfer = &mTransferParts;
    settings.mUndercolorRemoval = mUndercolorRemoval;
    settings.mBlackGeneration = mBlackGeneration;
    bool success = false;
    const double lightness = GetFullTintLightness(*mTarget, mReference, settings, success);
    // A failed lookup falls back to 100, for which ReadPixels gives tint 0 for every pixel.
    mSolidLightness = success ? lightness : 100;
}

int32_t GOVColorConversionFilter::GetComponentCount() {
    return ComponentCountOfSpace(mTarget.Get());
}

bool GOVColorConversionFilter::LeavesSamplesUnchanged() {
    // A spot target always turns converted values into tints, so its samples never pass unchanged.
    if (mSpotTarget)
        return false;
    // The transfer functions are part of the question: a converter may have an effect only through
    // them.
    if (!mConverter.IsNull() && mConverter->HasEffect(mTransferParts))
        return false;
    return Upstream().LeavesSamplesUnchanged();
}

// Converts straight into values, chunk by chunk. False means the converter does not offer this,
// and it is returned before anything is pulled from the upstream, so the caller can still read the
// whole batch another way. On true, read tells whether at least one whole pixel came.
bool GOVColorConversionFilter::ReadConvertedChunks(GTable<double>& values, int32_t count,
                                                   bool& read) {
    const int32_t inComponents = Upstream().GetComponentCount();
    const int32_t outComponents = GetComponentCount();
    bool offered = false;
    try {
        // Asks with no pixels and null buffers whether direct conversion is offered. An exception
        // leaves offered false, which sends the caller to Convert.
        offered = mConverter->ConvertColors(nullptr, inComponents, 0, mTransferParts, nullptr,
                                            outComponents);
    } catch (const GException&) {
        // Convert raises the failure as it always did.
    }
    if (!offered)
        return false;
    // Full precision costs the engine many times a copy per colour: each distinct pixel once.
    if (mFullPrecision && !mSamples && GOSampleConversionCache::Takes(inComponents, outComponents))
        mSamples = std::make_unique<GOSampleConversionCache>(inComponents, outComponents);
    // values keeps the storage and count of the last batch: only a longer batch zeroes its
    // new tail before the conversion writes it. The values of a batch too large for the caches
    // go past them, but for those just zeroed: their lines are in the caches already, and
    // streaming over them would write them twice.
    const bool pastCaches =
        int64_t(count) * outComponents * int64_t(sizeof(double)) >= kPastCachesBatchBytes;
    // Counts the whole pixels already written to values, and so gives the next chunk's offset.
    int32_t done = 0;
    try {
        while (done < count) {
            mInput.RemoveAll();
            // A count of 10000 is read as 4096, 4096 and 1808 pixels. An upstream that ends early
            // keeps the chunks already converted.
            if (!Upstream().ReadPixels(mInput, std::min(kChunkPixels, count - done)))
                break;
            const int32_t pixels = mInput.GetCount() / inComponents;
            // Computed in 64 bits because table counts are 32-bit: 600 million pixels of 4
            // components would need 2.4 billion values, above the limit of 2147483647.
            const int64_t end = (int64_t(done) + pixels) * outComponents;
            if (end > INT32_MAX)
                throw GCSimpleException(GCException::kConversionFailed);
            const bool zeroed = values.GetCount() < end;
            if (zeroed) {
                // Grown by doubling, as appending would: not chunk by chunk.
                if (values.GetCapacity() < end)
                    values.Reserve(int32_t(std::max<int64_t>(
                        end, std::min<int64_t>(2 * int64_t(values.GetCapacity()), INT32_MAX))));
                values.Resize(int32_t(end));
            }
            // Taken anew for each chunk and after the resize, since growing the table can move its
            // storage.
            double* into = values.GetElements() + int64_t(done) * outComponents;
            // The sample cache comes first when there is one. Otherwise large batches stream past
            // the caches, except into a tail just zeroed, and the rest convert normally. A false
            // result from any of the three raises the same failure.
            if (!(mSamples ? mSamples->Convert(*mConverter, mTransferParts, mInput.GetElements(),
                                               pixels, into)
                  : pastCaches && !zeroed
                      ? mConverter->ConvertColorsPastCaches(mInput.GetElements(), inComponents,
                                                            pixels, mTransferParts, into,
                                                            outComponents)
                      : mConverter->ConvertColors(mInput.GetElements(), inComponents, pixels,
                                                  mTransferParts, into, outComponents)))
                throw GCSimpleException(GCException::kConversionFailed);
            done += pixels;
            // A part of a pixel ends the image: nothing whole comes after it.
            if (pixels == 0 || mInput.GetCount() % inComponents != 0)
                break;
        }
    } catch (...) {
        // A failure midway must not leave the caller with a mix of new values and those of the
        // last batch.
        values.RemoveAll();
        throw;
    }
    // Cuts off what a longer earlier batch left behind, or everything if no pixel came. The
    // product fits in 32 bits because each chunk's end was checked.
    values.Resize(done * outComponents);
    read = done > 0;
    return true;
}

// Three results are possible: target components, one minus gray, or a tint from lightness. Values
// may hold the last batch on entry, so each path either overwrites and sizes the table or empties
// it.
bool GOVColorConversionFilter::ReadPixels(GTable<double>& values, int32_t count) {
    if (!mSpotTarget && !mConverter.IsNull()) {
        bool read = false;
        if (ReadConvertedChunks(values, count, read))
            return read;
    }
    mInput.RemoveAll();
    // Without a converter the upstream is not read at all, so none of its pixels are used up.
    if (mConverter.IsNull() || !Upstream().ReadPixels(mInput, count)) {
        values.RemoveAll();
        return false;
    }
    if (!mSpotTarget) {
        // The converter sizes the values and writes every one: a table of the last batch's
        // size is written over instead of being emptied and zeroed again.
        try {
            mConverter->Convert(mInput, mTransferParts, mHandedUndercolorRemoval,
                                mHandedBlackGeneration, values);
        } catch (...) {
            values.RemoveAll();
            throw;
        }
        return values.GetCount() > 0;
    }
    values.RemoveAll();
    if (mReference.IsNull()) {
        mConverter->Convert(mInput, mTransferParts, mHandedUndercolorRemoval,
                            mHandedBlackGeneration, values);
        // Gray runs from 0 for black to 1 for white and tint the other way round: gray 0.25
        // becomes tint 0.75.
        for (int32_t i = 0; i < values.GetCount(); ++i)
            values[i] = 1.0 - values[i];
        return values.GetCount() > 0;
    }
    mConverter->Convert(mInput, mTransferParts, mHandedUndercolorRemoval, mHandedBlackGeneration,
                        mReferenceValues);
    // The reference values are read as three per pixel with the lightness first; the other two do
    // not affect the tint.
    const int32_t pixels = mReferenceValues.GetCount() / 3;
    values.Reserve(pixels);
    for (int32_t p = 0; p < pixels; ++p) {
        const double l = mReferenceValues[3 * p];
        // With a solid lightness of 40, a pixel of lightness 70 gets 30 / 60 = 0.5, and one of 20
        // gets 80 / 60, capped at 1. A solid lightness of 100 would divide by zero, so it gives 0.
        // There is no lower cap: a lightness above 100 gives a negative tint when the solid is
        // darker than 100.
        values.Append(mSolidLightness == 100 ? 0.0
                                             : std::min(1.0, (100 - l) / (100 - mSolidLightness)));
    }
    return values.GetCount() > 0;
}
