/*
 * Picks a converter by switching on the types of the source and target colour spaces. Pairs of
 * device spaces get one direct formula, equal calibrated or Lab spaces get a copying converter,
 * and other handled pairs get a chain of steps that usually meets in XYZ. CreateConverter hands
 * the work to the helpers above it, which build the step list and wrap it in one multi-step
 * converter. The installed factory and the cache generation are static state shared by the whole
 * program, and installing a different factory moves the generation on.
 */
#include "graphics/colour/GCConverterFactory.h"

#include "graphics/colour/GCCIEConverters.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCDeviceConverters.h"

#include <utility>

namespace {

// Owned: SetConverterFactory deletes it when another factory, or none, takes its place.
GCConverterFactory* sCurrentFactory = nullptr;
uint64_t sCacheGeneration = 0;

// ICC-based gray, RGB and CMYK are read as the device space of their kind.
int32_t DeviceKind(int32_t type) {
    // ICC-based Lab is not folded, because CreateConverter has a case of its own for it. An
    // ICC-based RGB source with a device CMYK target therefore ends in the plain GCRGBToCMYK
    // formula.
    switch (type) {
    case kGCICCBasedGray:
        return kGCDeviceGray;
    case kGCICCBasedRGB:
        return kGCDeviceRGB;
    case kGCICCBasedCMYK:
        return kGCDeviceCMYK;
    default:
        return type;
    }
}

template <typename T, typename... Args>
GSmartPtr<GCConverter> Make(Args&&... args) {
    return GSmartPtr<GCConverter>(new T(std::forward<Args>(args)...));
}

// A chain over the given steps followed by the steps from XYZ to the target.
GSmartPtr<GCConverter> ChainToTarget(GCConverterSteps steps, const GCColorSpace& target) {
    // The list must end in XYZ values, or be empty when the source is XYZ already. It is passed by
    // value, so the caller's list stays as it was.
    AppendStepsFromXYZ(target, steps);
    return Make<GCMultiStepConverter>(steps);
}

// Here target is the folded kind, which selects the direct formulas, while targetSpace is the real
// space that the chain needs. Source must be one of the three device kinds, as the default branch
// takes whatever is left for CMYK.
GSmartPtr<GCConverter> FromDevice(int32_t source, int32_t target, const GCColorSpace& targetSpace) {
    GCConverterSteps steps;
    switch (source) {
    case kGCDeviceGray:
        if (target == kGCDeviceGray)
            return Make<GCGrayToGray>();
        if (target == kGCDeviceRGB)
            return Make<GCGrayToRGB>();
        if (target == kGCDeviceCMYK)
            return Make<GCGrayToCMYK>();
        // Without a direct formula the device gray is read as the built-in D65 calibrated gray,
        // which gives it a place in XYZ.
        steps.Append(Make<GCCalGrayToXYZ>(GetBuiltInCalGrayD65()));
        break;
    case kGCDeviceRGB:
        if (target == kGCDeviceGray)
            return Make<GCRGBToGray>();
        if (target == kGCDeviceRGB)
            return Make<GCRGBToRGB>();
        if (target == kGCDeviceCMYK)
            return Make<GCRGBToCMYK>();
        steps.Append(Make<GCCalRGBToXYZ>(GetBuiltInCalRGBD65()));
        break;
    default:
        if (target == kGCDeviceGray)
            return Make<GCCMYKToGray>();
        if (target == kGCDeviceRGB)
            return Make<GCCMYKToRGB>();
        if (target == kGCDeviceCMYK)
            return Make<GCCMYKToCMYK>();
        // CMYK has no step to XYZ of its own, so it first becomes gray or RGB by the device
        // formula and is then read as the D50 calibrated space.
        if (target == kGCCalGray) {
            steps.Append(Make<GCCMYKToGray>());
            steps.Append(Make<GCCalGrayToXYZ>(GetBuiltInCalGrayD50()));
        } else {
            steps.Append(Make<GCCMYKToRGB>());
            steps.Append(Make<GCCalRGBToXYZ>(GetBuiltInCalRGBD50()));
        }
        break;
    }
    return ChainToTarget(steps, targetSpace);
}

GSmartPtr<GCConverter> FromLab(const GCLab& source, const GCColorSpace& target) {
    const int32_t type = target.GetType();
    // Each type test must stay in front of its cast, which is valid only for that type.
    if ((type == kGCLab && GCLab::IsEqual(source, static_cast<const GCLab&>(target))) ||
        (type == kGCICCBasedLab &&
         GCLab::IsEqual(source, GCLab(static_cast<const GCICCBasedLab&>(target)))))
        return Make<GCLabIdentity>();
    if (type == kGCDeviceGray)
        return Make<GCLabToGray>(source);
    GCConverterSteps steps;
    steps.Append(Make<GCLabToXYZ>(source));
    if (type == kGCCalGray) {
        // Through the D50 RGB gamut first, so that the gray is that of a displayable colour.
        steps.Append(Make<GCXYZToCalRGB>(GetBuiltInCalRGBD50()));
        steps.Append(Make<GCCalRGBToXYZ>(GetBuiltInCalRGBD50()));
        // This step already ends in the target, so the chain is made directly; ChainToTarget would
        // append the steps from XYZ a second time.
        steps.Append(Make<GCXYZToCalGray>(static_cast<const GCCalGray&>(target)));
        return Make<GCMultiStepConverter>(steps);
    }
    return ChainToTarget(steps, target);
}

} // namespace

GCConverterFactory::~GCConverterFactory() = default;

void GCConverterFactory::CreateConverter(GSmartPtr<GCConverter>& out,
                                         const GCConversionRequest& request) {
    const GCColorSpace& source = request.GetColorSpace();
    const GCColorSpace& target = request.GetTarget().GetColorSpace();
    const int32_t sourceType = DeviceKind(source.GetType());
    const int32_t targetType = DeviceKind(target.GetType());
    // Emptied first, so that a source type without a case leaves no earlier converter behind.
    out = GSmartPtr<GCConverter>();
    switch (sourceType) {
    case kGCDeviceGray:
    case kGCDeviceRGB:
    case kGCDeviceCMYK:
        out = FromDevice(sourceType, targetType, target);
        break;
    case kGCCalGray: {
        const auto& gray = static_cast<const GCCalGray&>(source);
        if (targetType == kGCCalGray &&
            GCCalGray::IsEqual(gray, static_cast<const GCCalGray&>(target))) {
            out = Make<GCCalGrayIdentity>();
        } else if (targetType == kGCDeviceCMYK) {
            // Going through gray puts all the ink in K: a D50 gray of 0.25 becomes C, M and Y of 0
            // and K of 0.75.
            GCConverterSteps steps;
            steps.Append(Make<GCCalGrayToXYZ>(gray));
            steps.Append(Make<GCXYZToCalGray>(GetBuiltInCalGrayD50()));
            steps.Append(Make<GCGrayToCMYK>());
            out = Make<GCMultiStepConverter>(steps);
        } else {
            GCConverterSteps steps;
            steps.Append(Make<GCCalGrayToXYZ>(gray));
            out = ChainToTarget(steps, target);
        }
        break;
    }
    case kGCCalRGB: {
        const auto& rgb = static_cast<const GCCalRGB&>(source);
        if (targetType == kGCCalRGB &&
            GCCalRGB::IsEqual(rgb, static_cast<const GCCalRGB&>(target))) {
            out = Make<GCCalRGBIdentity>();
        } else {
            GCConverterSteps steps;
            steps.Append(Make<GCCalRGBToXYZ>(rgb));
            out = ChainToTarget(steps, target);
        }
        break;
    }
    case kGCLab:
        out = FromLab(static_cast<const GCLab&>(source), target);
        break;
    case kGCICCBasedLab:
        out = FromLab(GCLab(static_cast<const GCICCBasedLab&>(source)), target);
        break;
    case kGCXYZ:
        // The source values are XYZ already, so the chain starts with no steps.
        out = ChainToTarget(GCConverterSteps(), target);
        break;
    default:
        break;
    }
}

void GCDefaultConverterFactory::CreateICCConverter(GSmartPtr<GCConverter>& out,
                                                   const GCConversionRequest&) {
    // Emptied before the throw, so a caller that catches it does not go on with an old converter.
    out = GSmartPtr<GCConverter>();
    throw GCSimpleException(GCException::kEngineUnavailable);
}

// The pointer is borrowed and dies when a different factory is installed.
GCConverterFactory* GCDefaultConverterFactory::Instance() {
    return sCurrentFactory;
}

void GCDefaultConverterFactory::SetConverterFactory(GCConverterFactory* factory) {
    // Installing the same factory again must do nothing: the delete below would destroy the very
    // object that is then kept.
    if (factory == sCurrentFactory)
        return;
    delete sCurrentFactory;
    sCurrentFactory = factory;
    // Converters that callers kept may stem from the factory just replaced, so the generation has
    // to move.
    NoteCachesEmptied();
}

uint64_t GCConverterFactory::GetCacheGeneration() {
    return sCacheGeneration;
}

void GCConverterFactory::NoteCachesEmptied() {
    ++sCacheGeneration;
}
