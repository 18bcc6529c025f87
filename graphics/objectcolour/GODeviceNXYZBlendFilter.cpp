/*
 * Mixes the inks of each DeviceN pixel as if they were filters laid over white paper. Setting an
 * upstream sorts its colorants and makes the converters; reading then turns each ink into XYZ
 * relative to white, multiplies these factors together and converts the product to the target
 * space. Process inks are gathered into one CMYK colour and enter the product as a single factor.
 * The scratch tables are members shared by the pixel methods, so one filter object must not blend
 * on two threads at once.
 */
#include "graphics/objectcolour/GODeviceNXYZBlendFilter.h"

#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOPixelFunctionConverter.h"
#include "graphics/objectcolour/GOSampleConversionCache.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>
#include <memory>

namespace GOColorSupport {
namespace Private {

namespace {

// D50 white of the engine's XYZ; relative XYZ divides by it, limited as the engine's values.
constexpr double kBlendWhite[3] = {0.9642, 1.0, 0.82491};
// About 1.99997, so a factor may brighten as well as darken, but by less than two.
constexpr double kBlendXYZMaximum = 65535.0 / 32768.0;

// Made on first use and never deleted, so it remains valid during static destruction too.
const GCXYZ& BlendEngineXYZ() {
    static const GCXYZ* const xyz = new GCXYZ;
    return *xyz;
}

// Used for the way into XYZ and the way out, so both ends of a blend follow the same settings.
GOFilterConversion BlendConversion() {
    GOFilterConversion conversion;
    conversion.mObjectType = 3;
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    conversion.mUseICC = settings && settings->ResolveSettingFlagFor(false);
    // The mixed samples are written into the document.
    conversion.mFullPrecision = true;
    return conversion;
}

// A Separation space is replaced by its alternate, because BlendPixel has already run the tint
// transform and hands over alternate values. A missing alternate becomes null, for which no engine
// space is made, and so ends in the exception.
GAutoPtr<GCColorSpace> BlendEngineSpace(GOColorSpaceResource& space) {
    GOColorSpaceResource* process = &space;
    if (space.GetType() == GOColorSpaceResource::kSeparation) {
        auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
        process = special ? special->GetAlternateSpace().Get() : nullptr;
    }
    GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(process);
    if (!engine.Get())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    return engine;
}

} // namespace

GSmartPtr<GCConverter>
GODeviceNXYZBlendFilter::MakeSpaceToXYZConverter(GOColorSpaceResource& space) {
    GAutoPtr<GCColorSpace> engine = BlendEngineSpace(space);
    GSmartPtr<GCConverter> out;
    MakeFilterConverter(out, *engine, BlendEngineXYZ(), BlendConversion());
    return out;
}

GSmartPtr<GCConverter>
GODeviceNXYZBlendFilter::MakeXYZToSpaceConverter(GOColorSpaceResource& space) {
    GAutoPtr<GCColorSpace> engine = BlendEngineSpace(space);
    GSmartPtr<GCConverter> out;
    MakeFilterConverter(out, BlendEngineXYZ(), *engine, BlendConversion());
    return out;
}

// The target is stored before SetUpstream is called, since Prepare makes the output converter from
// it.
GODeviceNXYZBlendFilter::GODeviceNXYZBlendFilter(std::unique_ptr<GOImageFilter> upstream,
                                                 GOColorSpaceResource& target)
    : GOImageChainingFilter(nullptr), mTarget(&target) {
    if (upstream)
        SetUpstream(std::move(upstream));
}

GODeviceNXYZBlendFilter::GODeviceNXYZBlendFilter(const GODeviceNXYZBlendFilter& other)
    : GOImageChainingFilter(other), mColorants(other.mColorants), mTarget(other.mTarget),
      mProcessToXYZ(other.mProcessToXYZ), mOutput(other.mOutput), mKeepsPixels(other.mKeepsPixels) {
}

GODeviceNXYZBlendFilter::~GODeviceNXYZBlendFilter() = default;

std::unique_ptr<GOImageFilter> GODeviceNXYZBlendFilter::Clone() {
    return std::make_unique<GODeviceNXYZBlendFilter>(*this);
}

int32_t GODeviceNXYZBlendFilter::GetComponentCount() {
    return ComponentCountOfSpace(mTarget.Get());
}

void GODeviceNXYZBlendFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    const bool changed = upstream.get() != GetUpstream();
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    if (changed)
        Prepare();
}

// Everything tied to the old upstream goes first, the kept pixels included: they were blended with
// the old converters and would be wrong for new ones. With no upstream the colorant list stays
// empty and reads fail.
void GODeviceNXYZBlendFilter::Prepare() {
    mPixels.reset();
    mColorants.clear();
    mProcessToXYZ = GSmartPtr<GCConverter>();
    mOutput = GSmartPtr<GCConverter>();
    GOImageFilter* source = GetUpstream();
    if (!source)
        return;
    GOColorSpaceResource* space = source->GetColorSpace();
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    GTable<GBuffer> names;
    ReadColorantNames(space, names);
    bool process = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // Each name gets an entry, even an ignored one, so that entry i matches sample i and the
        // list's size is the number of samples per pixel.
        Colorant colorant;
        const int32_t sort = ClassifyColorantName(names[i]);
        if (sort == 8 && special) {
            if (GOColorSpaceResource* own = special->GetColorantSpace(names[i])) {
                colorant.mKind = 5;
                // The space is a plain borrowed pointer. If no converter comes back the colorant
                // returns to kind 0, so BlendPixel can use the converter of kind 5 without a test.
                colorant.mSpace = own;
                colorant.mToXYZ = MakeSpaceToXYZConverter(*own);
                if (colorant.mToXYZ.IsNull())
                    colorant.mKind = 0;
            }
        } else if (sort == 4) {
            // Positions 0 to 3 become kinds 1 to 4, keeping 0 for ignored colorants; Black at
            // position 3 is kind 4.
            colorant.mKind = ProcessColorantPosition(names[i]) + 1;
            process = true;
        }
        mColorants.push_back(colorant);
    }
    // Made only when a process colorant is present, so an image of spots alone does not depend on
    // a CMYK conversion being available.
    if (process)
        mProcessToXYZ = MakeSpaceToXYZConverter(*GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    mOutput = MakeXYZToSpaceConverter(*mTarget);
}

void GODeviceNXYZBlendFilter::MultiplyThrough(GCConverter& converter,
                                              const GTable<double>& colour) {
    static const GCTransferTable kNoTransfer;
    converter.Convert(colour, kNoTransfer, nullptr, nullptr, mXYZ);
    // Dividing by white turns XYZ into a factor per axis: an X of 0.4821 gives 0.4821 / 0.9642 =
    // 0.5. Two inks with Y factors 0.5 and 0.4 leave 0.2. Negative results are raised to 0 so that
    // they cannot flip the product's sign.
    for (int32_t i = 0; i < 3 && i < mXYZ.GetCount(); ++i)
        mProduct[i] *= std::min(kBlendXYZMaximum, std::max(0.0, mXYZ[i] / kBlendWhite[i]));
}

void GODeviceNXYZBlendFilter::BlendPixel(const double* pixel, double* out) {
    static const GCTransferTable kNoTransfer;
    const int32_t perPixel = int32_t(mColorants.size());
    const int32_t targetCount = GetComponentCount();
    mTint.Resize(1);
    mCMYK.Resize(4);
    mMix.Resize(3);
    // A product of 1 is bare paper: a pixel without any contributing ink leaves as the white
    // itself.
    mProduct[0] = mProduct[1] = mProduct[2] = 1;
    for (int32_t k = 0; k < 4; ++k)
        mCMYK[k] = 0;
    for (int32_t i = 0; i < perPixel; ++i) {
        const Colorant& colorant = mColorants[i];
        if (colorant.mKind >= 1 && colorant.mKind <= 4) {
            // Process inks are only collected here and converted together after the loop, as one
            // CMYK colour. If a process name occurs twice, the later sample replaces the earlier.
            mCMYK[colorant.mKind - 1] = pixel[i];
        } else if (colorant.mKind == 5) {
            auto* own = static_cast<GOSpecialColorSpace*>(colorant.mSpace);
            const GSharedObject<GOFunction> tint = own->GetTintTransform();
            mTint[0] = pixel[i];
            tint->Evaluate(mTint, mAlternate);
            MultiplyThrough(*colorant.mToXYZ, mAlternate);
        }
    }
    // With all four inks at zero the step is skipped, which saves a conversion and keeps a CMYK
    // white that is not exactly 1 from tinting the spots.
    if (!mProcessToXYZ.IsNull() &&
        (mCMYK[0] != 0 || mCMYK[1] != 0 || mCMYK[2] != 0 || mCMYK[3] != 0))
        MultiplyThrough(*mProcessToXYZ, mCMYK);
    // Undoes the division by white, since the output converter expects the engine's XYZ: a factor
    // of 0.5 on X becomes 0.4821 again.
    for (int32_t k = 0; k < 3; ++k)
        mMix[k] = mProduct[k] * kBlendWhite[k];
    mOutput->Convert(mMix, kNoTransfer, nullptr, nullptr, mConverted);
    // Brings the result to the target's count, so the copy below stays within the table whatever
    // length the converter returned.
    mConverted.Resize(targetCount);
    std::copy(mConverted.GetElements(), mConverted.GetElements() + targetCount, out);
}

bool GODeviceNXYZBlendFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    const int32_t targetCount = GetComponentCount();
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    const int32_t perPixel = int32_t(mColorants.size());
    if (perPixel <= 0 || mOutput.IsNull())
        return false;
    const int32_t pixels = mScratch.GetCount() / perPixel;
    // The upstream was read successfully, so this counts as success with no values.
    if (targetCount <= 0)
        return true;
    // Multiplied in 64 bits because the table's size is 32-bit: 600,000,000 pixels of 4 components
    // make 2,400,000,000, above the limit of 2,147,483,647.
    if (int64_t(pixels) * targetCount > INT32_MAX)
        throw GCSimpleException(GCException::kConversionFailed);
    values.Resize(pixels * targetCount);
    const double* input = mScratch.GetElements();
    double* output = values.GetElements();
    // The address of the cache pointer is passed, so the cache can be created during the first
    // read and kept for later ones; null turns keeping off.
    GOPixelFunctionConverter::ConvertPixels(
        mKeepsPixels ? &mPixels : nullptr, perPixel, targetCount,
        [this](const double* pixel, double* out) { BlendPixel(pixel, out); }, input, pixels,
        output);
    return true;
}

} // namespace Private
} // namespace GOColorSupport
