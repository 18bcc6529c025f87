#include "graphics/objectcolour/GOColorConvertorFunction.h"

#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/cmm/GZCMConverter.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOException.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <memory>

namespace {

// Uncoloured tiling spaces give their colours in their underlying space; a chain of them longer
// than any real file has answers as a space without components.
constexpr int32_t kConvertorUnderlyingLimit = 32;

// The space whose components a colour of the space is given in.
GOUniformColorSpace* ComponentSpaceOf(GOColorSpaceResource* space) {
    for (int32_t step = 0; space && step <= kConvertorUnderlyingLimit; ++step) {
        if (space->IsUniform())
            return static_cast<GOUniformColorSpace*>(space);
        if (space->GetType() != GOColorSpaceResource::kUncoloredTilingPattern)
            return nullptr;
        space = space->GetBaseSpace();
    }
    return nullptr;
}

// The component count, with the ranges as (minimum, maximum) pairs.
int32_t ComponentRangesOf(GOColorSpaceResource& space, GTable<double>& ranges) {
    GOUniformColorSpace* uniform = ComponentSpaceOf(&space);
    if (!uniform)
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    ranges.RemoveAll();
    const int32_t count = uniform->GetComponentRanges(ranges);
    if (count <= 0 || ranges.GetCount() != 2 * count)
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    return count;
}

// The tint transform whose outputs are the source's process components as they are: that of a
// Separation or DeviceN space over a device, CIE-based or ICC-based alternate. Null for other
// spaces, and when the space cannot give one (resolving the colour then raises).
GSharedObject<GOFunction> DirectTintTransform(GOColorSpaceResource& source) {
    const int32_t type = source.GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return GSharedObject<GOFunction>();
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    if (!special)
        return GSharedObject<GOFunction>();
    try {
        const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
        constexpr int32_t kDeviceOrCIEFamily = 0x200 | 0x400;
        if (alternate.IsNull() || (alternate->GetType() & kDeviceOrCIEFamily) == 0)
            return GSharedObject<GOFunction>();
        return special->GetTintTransform();
    } catch (const GOException&) {
        return GSharedObject<GOFunction>();
    }
}

GAutoPtr<GCColorSpace> RequireEngineSpace(GOColorSpaceResource* space) {
    GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(space);
    if (!engine.Get())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    return engine;
}

} // namespace

GOColorConvertorFunction::GOColorConvertorFunction(
    GOColorSpaceResource& source, GOColorSpaceResource& target, bool useICC, int32_t intent,
    bool blackPointCompensation, const GTable<GSharedObject<GOFunction>>& transfer,
    GOFunction* undercolorRemoval, GOFunction* blackGeneration, int32_t objectType,
    bool fullPrecision)
    : mSource(&source), mTransfer(transfer), mUndercolorRemoval(undercolorRemoval),
      mBlackGeneration(blackGeneration) {
    for (int32_t i = 0; i < mTransfer.GetCount(); ++i)
        mTransferParts.Append(mTransfer[i].Get());
    mInputCount = ComponentRangesOf(source, mDomain);
    mOutputCount = ComponentRangesOf(target, mRange);

    GAutoPtr<GCColorSpace> targetEngine = RequireEngineSpace(&target);
    GAutoPtr<GCColorSpace> sourceEngine = RequireEngineSpace(source.GetProcessSpace());
    mProcessCount = sourceEngine->GetComponentCount();
    mTint = DirectTintTransform(source);
    if (auto* sampled = dynamic_cast<GOFunctionType0*>(mTint.Get())) {
        // A tint that does not load is left to its own evaluation, which reports it.
        try {
            mSampledTint = &sampled->GetSampledFunction();
        } catch (const GAException&) {
            mSampledTint = nullptr;
        }
    }

    GCDeviceLinkKey key;
    GOProfileHandle sourceProfile;
    GOProfileHandle targetProfile;
    SelectCurrentConversionProfile(sourceProfile, *sourceEngine, objectType, true, &key);
    SelectCurrentConversionProfile(targetProfile, *targetEngine, objectType, false, &key);
    GOProfileHandle deviceLink;
    if (const GCColorManipulation* manipulation = GCColorManipulation::Instance())
        deviceLink = manipulation->GetDeviceLinkProfile(key, objectType);
    if (useICC && deviceLink.IsNull()) {
        if (sourceProfile.IsNull())
            RaiseMissingProfileError(sourceEngine->GetType());
        if (targetProfile.IsNull())
            RaiseMissingProfileError(targetEngine->GetType());
    }

    const GCSourceObjectInfo info(objectType, *sourceEngine, sourceProfile);
    GCConversionRequest request(info, *targetEngine, targetProfile, intent);
    request.SetBlackPointCompensation(blackPointCompensation);
    request.SetFullPrecision(fullPrecision);
    if (!deviceLink.IsNull())
        request.SetDeviceLink(deviceLink);
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (useICC) {
        if (!factory)
            throw GCSimpleException(GCException::kEngineUnavailable);
        factory->CreateICCConverter(mConverter, request);
    } else {
        // The device formulas are the same in every factory; without one installed, those of
        // the factory that converts without ICC profiles serve.
        GCDefaultConverterFactory deviceFormulas;
        (factory ? factory : &deviceFormulas)->CreateConverter(mConverter, request);
    }
    // Passing colours on unchanged is only right when the converter says so; a pair without a
    // converter cannot be converted at all.
    if (mConverter.IsNull())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    if (!mConverter->HasEffect(mTransferParts))
        mConverter = GSmartPtr<GCConverter>();
    const auto* engine = dynamic_cast<const GZCMConverter*>(mConverter.Get());
    if (sUnitColourLinks && engine && mTransferParts.GetCount() == 0)
        mUnitLink = engine->GetUnitColourLink(mProcessCount, mOutputCount);
}

bool GOColorConvertorFunction::sUnitColourLinks = true;

void GOColorConvertorFunction::SetUnitColourLinks(bool on) {
    sUnitColourLinks = on;
}

GOColorConvertorFunction::~GOColorConvertorFunction() = default;

void GOColorConvertorFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    if (input.GetCount() < mInputCount) {
        output.RemoveAll();
        return;
    }
    // The tint takes the input as it is when it holds no more values than the space has inks.
    const bool exact = input.GetCount() == mInputCount;
    if (!exact) {
        mInputs.Resize(mInputCount);
        for (int32_t i = 0; i < mInputCount; ++i)
            mInputs[i] = input[i];
    }
    const GTable<double>& inks = exact ? input : mInputs;
    if (mSampledTint) {
        mProcess.Resize(mProcessCount);
        if (!mSampledTint->EvaluateLinearInto(inks, mProcess.GetElements(), mProcessCount))
            mTint->Evaluate(inks, mProcess);
    } else if (!mTint.IsNull()) {
        // What resolving the colour gives, without the colour specs of its steps.
        mTint->Evaluate(inks, mProcess);
    } else {
        const GOColorSpec colour(mSource.Get(), std::make_unique<GOColorNValue>(inks));
        const std::unique_ptr<GOColorSpec> resolved = colour.ResolveThroughAlternates();
        if (!resolved || !resolved->GetValue())
            throw GOSimpleException(kGOWrongColorSpaceArgument);
        mProcess.RemoveAll();
        resolved->GetValue()->GetComponents(mProcess);
    }
    if (mProcess.GetCount() != mProcessCount)
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    if (mConverter.IsNull()) {
        output = mProcess;
        return;
    }
    // A converter that takes the colour's values as they are writes the output straight into
    // its storage, its unit-colour link without the checks of a run; the others go through
    // their tables.
    GCSizeValues(output, mOutputCount);
    if (mUnitLink) {
        mUnitLink->TransformUnitColour(mProcess.GetElements(), output.GetElements());
        return;
    }
    if (mOutputCount > 0 &&
        mConverter->ConvertColors(mProcess.GetElements(), mProcessCount, 1, mTransferParts,
                                  output.GetElements(), mOutputCount))
        return;
    mConverter->Convert(mProcess, mTransferParts, mUndercolorRemoval.Get(), mBlackGeneration.Get(),
                        output);
}
