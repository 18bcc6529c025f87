#include "graphics/colour/GCConversionRequest.h"

#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"

namespace {

// Whether two engine spaces give their components the same meaning: the same type and, for the
// calibrated and ICC-based spaces, the same parameters or the same profile.
bool IsSameRequestSpace(const GCColorSpace& a, const GCColorSpace& b) {
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType()) {
    case kGCCalGray:
        return GCCalGray::IsEqual(static_cast<const GCCalGray&>(a),
                                  static_cast<const GCCalGray&>(b));
    case kGCCalRGB:
        return GCCalRGB::IsEqual(static_cast<const GCCalRGB&>(a), static_cast<const GCCalRGB&>(b));
    case kGCLab:
        return GCLab::IsEqual(static_cast<const GCLab&>(a), static_cast<const GCLab&>(b));
    case kGCICCBasedGray:
    case kGCICCBasedRGB:
    case kGCICCBasedCMYK:
    case kGCICCBasedLab:
        return static_cast<const GCICCBased&>(a).GetProfile().Get() ==
               static_cast<const GCICCBased&>(b).GetProfile().Get();
    default:
        return true;
    }
}

} // namespace

GCConversionRequest::GCConversionRequest(const GCSourceObjectInfo& source,
                                         const GCColorSpace& targetSpace,
                                         const GSharedObject<GCICCProfile>& targetProfile,
                                         int32_t intent)
    : GCSourceObjectInfo(source), mTarget(source.GetObjectClass(), targetSpace, targetProfile),
      mIntent(intent), mBlackPointCompensation(false) {}

GCConversionRequest::~GCConversionRequest() = default;

void GCConversionRequest::SetDeviceLink(const GSharedObject<GCICCProfile>& deviceLink) {
    mDeviceLink = deviceLink;
    SetProfile(GSharedObject<GCICCProfile>());
    mTarget.SetProfile(GSharedObject<GCICCProfile>());
}

bool GCConversionRequest::ConvertColor() {
    return ConvertColorOutcome() == kConverted;
}

bool GCConversionRequest::ConvertColorICC() {
    return ConvertColorICCOutcome() == kConverted;
}

GCConversionRequest::Outcome GCConversionRequest::ConvertColorOutcome() {
    // The device formulas are the same in every factory; without one installed, those of the
    // factory that converts without ICC profiles serve.
    static GCDefaultConverterFactory deviceFormulas;
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    GSmartPtr<GCConverter> converter;
    (factory ? factory : &deviceFormulas)->CreateConverter(converter, *this);
    return RunConverter(converter.Get(), true);
}

GCConversionRequest::Outcome GCConversionRequest::ConvertColorICCOutcome() {
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (!factory)
        throw GCSimpleException(GCException::kEngineUnavailable);
    GSmartPtr<GCConverter> converter;
    factory->CreateICCConverter(converter, *this);
    return RunConverter(converter.Get(), false);
}

GCConversionRequest::Outcome GCConversionRequest::RunConverter(GCConverter* converter,
                                                               bool changeWithoutEffect) {
    if (!converter) {
        // Copying would hand the target components of another space as if they were its own.
        mTarget.SetComponents(GTable<double>());
        return kNotConverted;
    }
    const GCTransferTable& transfer = GetTransferFunctions();
    // A count other than the target's cannot be handed on as the target's colour: the converter
    // makes one of it.
    if (!converter->HasEffect(transfer) &&
        GetComponents().GetCount() == mTarget.GetColorSpace().GetComponentCount()) {
        mTarget.SetComponents(GetComponents());
        return changeWithoutEffect && !IsSameRequestSpace(GetColorSpace(), mTarget.GetColorSpace())
                   ? kConverted
                   : kUnchanged;
    }
    ClampComponents();
    GTable<double> output;
    converter->Convert(GetComponents(), transfer, GetUndercolorRemoval(), GetBlackGeneration(),
                       output);
    mTarget.SetComponents(output);
    return kConverted;
}
