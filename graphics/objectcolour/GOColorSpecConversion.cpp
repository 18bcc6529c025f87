#include "graphics/objectcolour/GOColorSpecConversion.h"

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/cmm/GZCMConverter.h"
#include "graphics/colour/cmm/ZCMEngineLink.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GODeviceNMixing.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOEngineConversion.h"
#include "graphics/objectcolour/GOKeptConverters.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOTintValue.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADoc.h"

namespace {

using Space = GOColorSpaceResource;

bool IsSingleColorantSpace(Space& space) {
    if (space.GetType() == Space::kSeparation)
        return true;
    return space.GetType() == Space::kDeviceN &&
           static_cast<GOUniformColorSpace&>(space).GetComponentCount() == 1;
}

bool IsSameSpace(Space& a, Space* b) {
    return b && (&a == b || a.IsEquivalent(*b));
}

// The space a converted colour is held by: the target, or for a colour of an uncoloured tiling
// pattern the same pattern over the target.
Space* ResultSpace(const GOColorSpec& source, Space& target) {
    Space* sourceSpace = source.GetColorSpace();
    if (!sourceSpace || sourceSpace->GetType() != Space::kUncoloredTilingPattern)
        return &target;
    auto& tiling = dynamic_cast<GOUncoloredTilingColorSpace&>(*sourceSpace);
    const GADoc doc = sourceSpace->GetPDFObject().GetDoc();
    Space* patternSpace = GOObjectFactory::CreatePatternSpace(doc, target);
    Space* wrapped = GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace);
    if (Space* pattern = tiling.GetPattern())
        dynamic_cast<GOUncoloredTilingColorSpace&>(*wrapped).SetPattern(pattern);
    return wrapped;
}

// The resulting colour of a value in the result space; empty when the space takes no such value.
void MakeResult(GAutoPtr<GOColorSpec>& out, const GOColorSpec& source, Space& target,
                std::unique_ptr<GOColorValue> value) {
    Space* space = ResultSpace(source, target);
    GAutoPtr<GOColorSpec> result(new GOColorSpec(space, std::move(value)));
    if (result->GetValue())
        out = result;
    else
        out.Reset();
}

GOColorSpaceResource* SharedDeviceGray() {
    return GOObjectFactory::Instance()->GetDeviceGraySpace();
}

// Spaces whose colours are already what the engine converts: device, CIE-based and ICC-based.
bool IsEngineFamily(int32_t type) {
    switch (type) {
    case Space::kDeviceGray:
    case Space::kDeviceRGB:
    case Space::kDeviceCMYK:
    case Space::kCalGray:
    case Space::kCalRGB:
    case Space::kLab:
    case Space::kICCBased:
        return true;
    default:
        return false;
    }
}

// The working colour of step 5: the source itself for the engine's own families, the process
// shortcut or the colour through its alternates otherwise (held in resolved); null when there is
// none, or when DeviceN mixing gave the whole answer (then in out).
const GOColorSpec* WorkingColor(GAutoPtr<GOColorSpec>& out, bool& changed,
                                std::unique_ptr<GOColorSpec>& resolved, const GOColorSpec& source,
                                Space& target, const GOTintConversionSettings& settings) {
    Space* sourceSpace = source.GetColorSpace();
    const int32_t type = sourceSpace->GetType();
    // Resolving would only copy these colours.
    if (IsEngineFamily(type))
        return &source;
    if (type == Space::kSeparation || type == Space::kDeviceN) {
        changed = true;
        // A space that holds its mixing names a spot colorant: its colours are no process colours,
        // and the kept mixing answers for them.
        bool mixed = false;
        if (!ConvertDeviceNByKeptMixing(out, mixed, source, target, settings)) {
            GOColorSpec::ToDeviceCMYK(resolved, source);
            if (resolved)
                return resolved.get();
            if (type == Space::kDeviceN)
                ConvertDeviceNByMixing(out, mixed, source, target, settings);
        }
        if (out.Get()) {
            changed = changed || mixed;
            return nullptr;
        }
    }
    resolved = source.ResolveThroughAlternates();
    if (resolved && resolved->GetColorSpace() != sourceSpace)
        changed = true;
    return resolved.get();
}

// The converted components as a value of the target space: what the space's AdoptValue makes
// of them, made directly for the device spaces (whose values hold their components themselves).
std::unique_ptr<GOColorValue> ValueInSpace(Space& target, const GTable<double>& c) {
    switch (target.GetType()) {
    case Space::kDeviceGray:
        if (c.GetCount() == 1)
            return std::make_unique<GOTintValue>(c[0]);
        break;
    case Space::kDeviceRGB:
        if (c.GetCount() == 3)
            return std::make_unique<GORGBValue>(c[0], c[1], c[2]);
        break;
    case Space::kDeviceCMYK:
        if (c.GetCount() == 4)
            return std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]);
        break;
    default:
        break;
    }
    return target.AdoptValue(std::make_unique<GOColorNValue>(c));
}

// The device spaces' engine kinds; 0 for other spaces.
int32_t DeviceEngineKind(int32_t type) {
    switch (type) {
    case Space::kDeviceGray:
        return kGCDeviceGray;
    case Space::kDeviceRGB:
        return kGCDeviceRGB;
    case Space::kDeviceCMYK:
        return kGCDeviceCMYK;
    default:
        return 0;
    }
}

// The components of a colour of a device kind, as its engine space has them.
constexpr int32_t DeviceKindComponents(int32_t kind) {
    return kind == kGCDeviceGray ? 1 : kind == kGCDeviceRGB ? 3 : 4;
}

// The one engine space of each device kind: they carry nothing of the model space.
const GCColorSpace& DeviceEngineSpace(int32_t kind) {
    static const GCColorSpace* const kGray = new GCDeviceGray;
    static const GCColorSpace* const kRGB = new GCDeviceRGB;
    static const GCColorSpace* const kCMYK = new GCDeviceCMYK;
    return kind == kGCDeviceGray ? *kGray : kind == kGCDeviceRGB ? *kRGB : *kCMYK;
}

// The engine space of a model space. The device spaces' engine spaces carry nothing of the
// model space, so one of each serves every colour; the others are made into the holder.
const GCColorSpace* EngineSpaceOf(Space* space, GAutoPtr<GCColorSpace>& holder) {
    if (space) {
        if (const int32_t kind = DeviceEngineKind(space->GetType()))
            return &DeviceEngineSpace(kind);
    }
    holder = MakeEngineColorSpace(space);
    return holder.Get();
}

void SetGraphicsStateFunctions(GCSourceObjectInfo& info, const GOTintConversionSettings& settings) {
    if (settings.mTransfer)
        info.GetTransferFunctions() = *settings.mTransfer;
    info.SetUndercolorRemoval(settings.mUndercolorRemoval);
    info.SetBlackGeneration(settings.mBlackGeneration);
}

// The components of a device value, in a buffer of four; 0 for a value of another kind.
int32_t DeviceComponents(const GOColorValue& value, double* c) {
    switch (value.GetKind()) {
    case GOColorValue::kTint:
        static_cast<const GOTintValue&>(value).GetValue(c[0]);
        return 1;
    case GOColorValue::kRGB:
        static_cast<const GORGBValue&>(value).GetComponents(c[0], c[1], c[2]);
        return 3;
    case GOColorValue::kCMYK:
        static_cast<const GOCMYKValue&>(value).GetComponents(c[0], c[1], c[2], c[3]);
        return 4;
    default:
        return 0;
    }
}

std::unique_ptr<GOColorValue> DeviceValue(const double* c, int32_t count) {
    switch (count) {
    case 1:
        return std::make_unique<GOTintValue>(c[0]);
    case 3:
        return std::make_unique<GORGBValue>(c[0], c[1], c[2]);
    default:
        return std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]);
    }
}

// One colour-managed conversion between device kinds as ConvertTintValueImp would run it: the
// key, and what was found for it (usable false where that conversion takes the general way).
struct DeviceTintRoute {
    uint64_t mSettingsGeneration = UINT64_MAX;
    uint64_t mFactoryGeneration = UINT64_MAX;
    int32_t mSourceKind = 0;
    int32_t mTargetKind = 0;
    int32_t mObjectType = 0;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
    bool mFullPrecision = false;

    bool mUsable = false;
    bool mHasEffect = true;
    GSmartPtr<GCConverter> mConverter;
    // The engine link that makes the converter's whole conversion, when one does: a colour goes
    // to it directly. Borrowed from the converter's world, which the converter keeps.
    ZCMEngineLink* mLink = nullptr;
    // The same link when it takes its colours one at a time in unit spaces directly.
    const ZCMLittleCMSLink* mUnitLink = nullptr;
};

constexpr int32_t kDeviceTintRouteSlots = 4;

// Set once this thread's routes are gone: a colour converted after that on the thread's way out
// (by another thread-local object going) takes the general way.
thread_local bool tDeviceTintRoutesGone = false;

struct DeviceTintRoutes {
    DeviceTintRoute mSlots[kDeviceTintRouteSlots];
    int32_t mNext = 0;
    // The slot found last, asked first: the colours of a run mostly take one conversion.
    int32_t mLast = 0;

    DeviceTintRoutes() = default;
    DeviceTintRoutes(const DeviceTintRoutes&) = delete;
    DeviceTintRoutes& operator=(const DeviceTintRoutes&) = delete;
    ~DeviceTintRoutes() { tDeviceTintRoutesGone = true; }
};

// This thread's routes, null once they are gone. Each thread keeps its own, so that no thread
// refills a slot (releasing its converter) while another runs a colour through it.
DeviceTintRoutes* KeptDeviceTintRoutes() {
    if (tDeviceTintRoutesGone)
        return nullptr;
    thread_local DeviceTintRoutes routes;
    return &routes;
}

// The route of every conversion once the thread's routes are gone: the general way.
const DeviceTintRoute& NoDeviceTintRoute() {
    static const DeviceTintRoute* const none = new DeviceTintRoute;
    return *none;
}

// The engine link of a converter that runs colours without transfer functions through that
// link alone (as GZCMConverter::ConvertColors does), with the channel counts given; null for
// any other converter.
ZCMEngineLink* WholeConversionLink(GCConverter& converter, int32_t inCount, int32_t outCount) {
    const auto* engine = dynamic_cast<const GZCMConverter*>(&converter);
    return engine ? engine->GetWholeLink(inCount, outCount) : nullptr;
}

// One colour through the route: its link directly, failing as the converter fails, or its
// converter.
bool RunDeviceTintRoute(const DeviceTintRoute& route, const double* input, int32_t inCount,
                        double* output, int32_t outCount) {
    if (route.mUnitLink) {
        route.mUnitLink->TransformUnitColour(input, output);
        return true;
    }
    if (!route.mLink) {
        static const GTable<GFunction*>* const kNoTransfer = new GTable<GFunction*>;
        return route.mConverter->ConvertColors(input, inCount, 1, *kNoTransfer, output, outCount);
    }
    try {
        if (!route.mLink->TransformColors(1, input, output))
            throw GCSimpleException(GCException::kConversionFailed);
    } catch (const ZCMException&) {
        throw GCSimpleException(GCException::kConversionFailed);
    }
    return true;
}

// Fills the route's findings as ConvertTintValueImp finds them for a colour of the components.
void FindDeviceTintRoute(DeviceTintRoute& route, const double* components, int32_t count) {
    route.mUsable = false;
    route.mConverter.Reset();
    route.mLink = nullptr;
    route.mUnitLink = nullptr;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (!manipulation)
        return;
    const GCColorSpace& source = DeviceEngineSpace(route.mSourceKind);
    const GCColorSpace& target = DeviceEngineSpace(route.mTargetKind);
    if (!IsConversionProfileContextFree(source, route.mObjectType, true) ||
        !IsConversionProfileContextFree(target, route.mObjectType, false))
        return;
    GCDeviceLinkKey key;
    GOProfileHandle sourceProfile;
    SelectCurrentConversionProfile(sourceProfile, source, route.mObjectType, true, &key);
    GOProfileHandle targetProfile;
    SelectCurrentConversionProfile(targetProfile, target, route.mObjectType, false, &key);
    const GOProfileHandle deviceLink = manipulation->GetDeviceLinkProfile(key, route.mObjectType);
    // The general way raises the missing profile's error.
    if (deviceLink.IsNull() && (targetProfile.IsNull() || sourceProfile.IsNull()))
        return;
    GOKeptConverters::Conversion conversion;
    conversion.mObjectType = route.mObjectType;
    conversion.mSource = &source;
    conversion.mTarget = &target;
    conversion.mSourceProfile = sourceProfile;
    conversion.mTargetProfile = targetProfile;
    conversion.mDeviceLink = deviceLink;
    conversion.mIntent = route.mIntent;
    conversion.mBlackPointCompensation = route.mBlackPointCompensation;
    conversion.mFullPrecision = route.mFullPrecision;
    const GTable<double> first(components, count);
    route.mConverter = GOKeptConverters::Obtain(conversion, first);
    if (route.mConverter.IsNull())
        return;
    const GTable<GFunction*> noTransfer;
    route.mHasEffect = route.mConverter->HasEffect(noTransfer);
    route.mUsable = route.mConverter->ConvertColors(
        nullptr, source.GetComponentCount(), 0, noTransfer, nullptr, target.GetComponentCount());
    route.mLink = route.mUsable ? WholeConversionLink(*route.mConverter, source.GetComponentCount(),
                                                      target.GetComponentCount())
                                : nullptr;
    const auto* engine = dynamic_cast<const GZCMConverter*>(route.mConverter.Get());
    if (route.mLink && engine)
        route.mUnitLink =
            engine->GetUnitColourLink(source.GetComponentCount(), target.GetComponentCount());
}

// Whether the route is the one of the conversion under the generations given.
bool RouteMatches(const DeviceTintRoute& route, uint64_t settings, uint64_t factory,
                  int32_t sourceKind, int32_t targetKind, int32_t objectType, int32_t intent,
                  bool blackPointCompensation, bool fullPrecision) {
    return route.mSettingsGeneration == settings && route.mFactoryGeneration == factory &&
           route.mSourceKind == sourceKind && route.mTargetKind == targetKind &&
           route.mObjectType == objectType && route.mIntent == intent &&
           route.mBlackPointCompensation == blackPointCompensation &&
           route.mFullPrecision == fullPrecision;
}

// The route of another slot, or found in a new one: kept out of the colours' way, which mostly
// take the slot found last.
[[gnu::noinline]] const DeviceTintRoute&
OtherDeviceTintRoute(DeviceTintRoutes& routes, uint64_t settings, uint64_t factory,
                     int32_t sourceKind, int32_t targetKind, int32_t objectType, int32_t intent,
                     bool blackPointCompensation, bool fullPrecision, const double* components,
                     int32_t count) {
    for (int32_t i = 0; i < kDeviceTintRouteSlots; ++i) {
        if (RouteMatches(routes.mSlots[i], settings, factory, sourceKind, targetKind, objectType,
                         intent, blackPointCompensation, fullPrecision)) {
            routes.mLast = i;
            return routes.mSlots[i];
        }
    }
    const int32_t slot = routes.mNext;
    DeviceTintRoute& route = routes.mSlots[slot];
    routes.mNext = (routes.mNext + 1) % kDeviceTintRouteSlots;
    // Unmatched until found: an exception on the way leaves no half-found route behind.
    route.mSettingsGeneration = UINT64_MAX;
    route.mSourceKind = sourceKind;
    route.mTargetKind = targetKind;
    route.mObjectType = objectType;
    route.mIntent = intent;
    route.mBlackPointCompensation = blackPointCompensation;
    route.mFullPrecision = fullPrecision;
    FindDeviceTintRoute(route, components, count);
    route.mSettingsGeneration = settings;
    route.mFactoryGeneration = factory;
    routes.mLast = slot;
    return route;
}

// The route of the conversion, found the first time.
inline const DeviceTintRoute& DeviceTintRouteOf(int32_t sourceKind, int32_t targetKind,
                                                int32_t objectType, int32_t intent,
                                                bool blackPointCompensation, bool fullPrecision,
                                                const double* components, int32_t count) {
    const uint64_t settings = GCColorManipulation::GetSettingsGeneration();
    const uint64_t factory = GCConverterFactory::GetCacheGeneration();
    DeviceTintRoutes* routes = KeptDeviceTintRoutes();
    if (!routes)
        return NoDeviceTintRoute();
    const DeviceTintRoute& last = routes->mSlots[routes->mLast];
    if (RouteMatches(last, settings, factory, sourceKind, targetKind, objectType, intent,
                     blackPointCompensation, fullPrecision))
        return last;
    return OtherDeviceTintRoute(*routes, settings, factory, sourceKind, targetKind, objectType,
                                intent, blackPointCompensation, fullPrecision, components, count);
}

} // namespace

void ConvertTintValue(GAutoPtr<GOColorSpec>& out, const GOColorSpec& source,
                      GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                      int32_t intent, bool blackPointCompensation,
                      const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                      GFunction* blackGeneration) {
    bool changed = false;
    ConvertTintValueImp(out, changed, source, target, objectType, colorManaged, intent,
                        blackPointCompensation, transfer, undercolorRemoval, blackGeneration);
}

void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                         GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                         int32_t intent, bool blackPointCompensation,
                         const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                         GFunction* blackGeneration) {
    GOTintConversionSettings settings;
    settings.mObjectType = objectType;
    settings.mColorManaged = colorManaged;
    settings.mIntent = intent;
    settings.mBlackPointCompensation = blackPointCompensation;
    settings.mTransfer = &transfer;
    settings.mUndercolorRemoval = undercolorRemoval;
    settings.mBlackGeneration = blackGeneration;
    ConvertTintValueImp(out, changed, source, target, settings);
}

void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                         GOColorSpaceResource& target, const GOTintConversionSettings& settings) {
    changed = false;
    out.Reset();
    Space* sourceSpace = source.GetColorSpace();
    if (!sourceSpace || sourceSpace->GetType() == Space::kTilingPattern)
        return;

    // A changed colour between device spaces takes the kept route of single colours, as painted
    // colours do; any other outcome is the general way's to give.
    if (settings.mColorManaged && (!settings.mTransfer || settings.mTransfer->GetCount() == 0)) {
        std::unique_ptr<GOColorValue> value;
        if (ConvertDeviceTintValue(value, source, target, settings.mObjectType, settings.mIntent,
                                   settings.mBlackPointCompensation, settings.mFullPrecision) &&
            value) {
            MakeResult(out, source, target, std::move(value));
            changed = out.Get() != nullptr;
            if (out.Get())
                return;
        }
    }

    ConvertToSingleColorant(out, &changed, source, target, GSharedObject<GOColorSpaceResource>(),
                            settings);
    if (out.Get())
        return;

    GAutoPtr<GCColorSpace> targetHolder;
    const GCColorSpace* targetEngine = EngineSpaceOf(&target, targetHolder);
    if (!targetEngine)
        return;
    std::unique_ptr<GOColorSpec> resolved;
    const GOColorSpec* working = WorkingColor(out, changed, resolved, source, target, settings);
    if (out.Get() || !working || !working->GetValue())
        return;
    GAutoPtr<GCColorSpace> workingHolder;
    const GCColorSpace* workingEngine = EngineSpaceOf(working->GetColorSpace(), workingHolder);
    if (!workingEngine)
        return;

    GCDeviceLinkKey key;
    GOProfileHandle sourceProfile;
    SelectCurrentConversionProfile(sourceProfile, *workingEngine, settings.mObjectType, true, &key);
    GTable<double> components;
    working->GetValue()->GetComponents(components);

    GOProfileHandle targetProfile;
    SelectCurrentConversionProfile(targetProfile, *targetEngine, settings.mObjectType, false, &key);
    // Only a colour-managed conversion uses a device link.
    GOProfileHandle deviceLink;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (settings.mColorManaged && manipulation)
        deviceLink = manipulation->GetDeviceLinkProfile(key, settings.mObjectType);

    GTable<double> converted;
    if (settings.mColorManaged &&
        GOKeptConverters::KeepsKinds(workingEngine->GetType(), targetEngine->GetType())) {
        if (deviceLink.IsNull()) {
            if (targetProfile.IsNull())
                RaiseMissingProfileError(targetEngine->GetType());
            if (sourceProfile.IsNull())
                RaiseMissingProfileError(workingEngine->GetType());
        }
        GOKeptConverters::Conversion conversion;
        conversion.mObjectType = settings.mObjectType;
        conversion.mSource = workingEngine;
        conversion.mTarget = targetEngine;
        conversion.mSourceProfile = sourceProfile;
        conversion.mTargetProfile = targetProfile;
        conversion.mDeviceLink = deviceLink;
        conversion.mIntent = settings.mIntent;
        conversion.mBlackPointCompensation = settings.mBlackPointCompensation;
        conversion.mFullPrecision = settings.mFullPrecision;
        conversion.mTransfer = settings.mTransfer;
        conversion.mUndercolorRemoval = settings.mUndercolorRemoval;
        conversion.mBlackGeneration = settings.mBlackGeneration;
        if (GOKeptConverters::Run(converted, components, conversion) == kGOEngineConverted)
            changed = true;
    } else {
        GCSourceObjectInfo info(settings.mObjectType, components, *workingEngine, sourceProfile);
        SetGraphicsStateFunctions(info, settings);
        GCConversionRequest request(info, *targetEngine, targetProfile, settings.mIntent);
        GOEngineConversionResult result;
        if (settings.mColorManaged) {
            if (!deviceLink.IsNull()) {
                request.SetDeviceLink(deviceLink);
            } else {
                if (targetProfile.IsNull())
                    RaiseMissingProfileError(targetEngine->GetType());
                if (sourceProfile.IsNull())
                    RaiseMissingProfileError(workingEngine->GetType());
            }
            request.SetBlackPointCompensation(settings.mBlackPointCompensation);
            request.SetFullPrecision(settings.mFullPrecision);
            result = ConvertRequestICC(request);
        } else {
            result = ConvertRequestDevice(request);
        }
        if (result == kGOEngineConverted)
            changed = true;
        converted = request.GetTarget().GetComponents();
    }

    std::unique_ptr<GOColorValue> value = ValueInSpace(target, converted);
    if (!value)
        return;
    MakeResult(out, source, target, std::move(value));
}

void ConvertToSingleColorant(GAutoPtr<GOColorSpec>& out, bool* changed, const GOColorSpec& source,
                             GOColorSpaceResource& target,
                             const GSharedObject<GOColorSpaceResource>& reference,
                             const GOTintConversionSettings& settings) {
    out.Reset();
    if (!IsSingleColorantSpace(target))
        return;
    if (IsSameSpace(target, source.GetColorSpace())) {
        out = GAutoPtr<GOColorSpec>(new GOColorSpec(source));
        return;
    }
    bool success = false;
    const double lightness = ConvertToLightness(source, reference, settings, success);
    if (!success)
        return;
    double tint;
    if (reference.IsNull()) {
        tint = 1 - lightness / 100;
    } else {
        const double full = GetFullTintLightness(target, reference, settings, success);
        if (!success)
            return;
        tint = TintFromLightness(lightness, full);
    }
    MakeResult(out, source, target, std::make_unique<GOTintValue>(tint));
    if (out.Get() && changed)
        *changed = true;
}

double ConvertToLightness(const GOColorSpec& source,
                          const GSharedObject<GOColorSpaceResource>& reference,
                          const GOTintConversionSettings& settings, bool& success) {
    success = false;
    Space* space = reference.IsNull() ? SharedDeviceGray() : reference.Get();
    // A lightness is read from a process space; a single-colorant reference would ask for its
    // own lightness again without end.
    if (!space || IsSingleColorantSpace(*space))
        return 0;
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, source, *space, settings);
    if (!converted.Get() || !converted->GetValue())
        return 0;
    GTable<double> components;
    converted->GetValue()->GetComponents(components);
    if (components.GetCount() == 0)
        return 0;
    success = true;
    return reference.IsNull() ? components[0] * 100 : components[0];
}

double GetFullTintLightness(GOColorSpaceResource& space,
                            const GSharedObject<GOColorSpaceResource>& reference,
                            const GOTintConversionSettings& settings, bool& success) {
    success = false;
    if (!space.IsUniform())
        return 0;
    const int32_t count = static_cast<GOUniformColorSpace&>(space).GetComponentCount();
    const double full = space.IsAdditive() ? 0.0 : 1.0;
    GTable<double> components;
    for (int32_t i = 0; i < count; ++i)
        components.Append(full);
    const GOColorSpec color(&space, std::make_unique<GOColorNValue>(components));
    return ConvertToLightness(color, reference, settings, success);
}

double TintFromLightness(double lightness, double fullTintLightness) {
    if (fullTintLightness == 100)
        return 0;
    const double tint = (100 - lightness) / (100 - fullTintLightness);
    return tint > 1 ? 1 : tint;
}

void RaiseMissingProfileError(int32_t engineKind) {
    switch (engineKind) {
    case kGCDeviceGray:
        throw GOSimpleException(kGONoGrayProfile);
    case kGCDeviceRGB:
        throw GOSimpleException(kGONoRGBProfile);
    case kGCDeviceCMYK:
        throw GOSimpleException(kGONoCMYKProfile);
    case kGCLab:
        throw GOSimpleException(kGONoLabProfile);
    default:
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    }
}

bool ShadingNeedsConversion(GOShadingResource& shading, GOColorSpaceResource& target) {
    Space* base = Space::ResolveBaseSpace(shading.GetColorSpace());
    if (target.GetType() == Space::kSeparation)
        return !IsSameSpace(target, base);
    GAutoPtr<GCColorSpace> targetEngine = MakeEngineColorSpace(&target);
    if (!targetEngine.Get())
        return false;
    GAutoPtr<GCColorSpace> baseEngine = MakeEngineColorSpace(base);
    if (!baseEngine.Get())
        return true;
    if (baseEngine->GetType() != targetEngine->GetType())
        return true;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (!manipulation || !manipulation->ResolveSettingFlagFor(true))
        return false;
    GCDeviceLinkKey key;
    GOProfileHandle sourceProfile;
    GOProfileHandle targetProfile;
    SelectCurrentConversionProfile(sourceProfile, *baseEngine, kGOConvertShading, true, &key);
    SelectCurrentConversionProfile(targetProfile, *targetEngine, kGOConvertShading, false, &key);
    if (sourceProfile.Get() != targetProfile.Get())
        return true;
    return !manipulation->GetDeviceLinkProfile(key, kGOConvertShading).IsNull();
}

bool ConvertDeviceTintComponents(double* converted, int32_t& count, const GOColorSpec& source,
                                 GOColorSpaceResource& target, int32_t objectType, int32_t intent,
                                 bool blackPointCompensation, bool fullPrecision) {
    count = 0;
    Space* sourceSpace = source.GetColorSpace();
    const int32_t sourceKind = sourceSpace ? DeviceEngineKind(sourceSpace->GetType()) : 0;
    const int32_t targetKind = DeviceEngineKind(target.GetType());
    if (sourceKind == 0 || targetKind == 0 || !source.GetValue())
        return false;
    double components[4];
    const int32_t held = DeviceComponents(*source.GetValue(), components);
    const int32_t inCount = DeviceKindComponents(sourceKind);
    const int32_t outCount = DeviceKindComponents(targetKind);
    if (held != inCount)
        return false;
    const DeviceTintRoute& route =
        DeviceTintRouteOf(sourceKind, targetKind, objectType, intent, blackPointCompensation,
                          fullPrecision, components, held);
    if (!route.mUsable)
        return false;
    if (!route.mHasEffect && inCount == outCount)
        return true;
    if (!RunDeviceTintRoute(route, components, inCount, converted, outCount))
        return false;
    count = outCount;
    return true;
}

bool ConvertDeviceTintValue(std::unique_ptr<GOColorValue>& value, const GOColorSpec& source,
                            GOColorSpaceResource& target, int32_t objectType, int32_t intent,
                            bool blackPointCompensation, bool fullPrecision) {
    value.reset();
    double converted[4];
    int32_t count = 0;
    if (!ConvertDeviceTintComponents(converted, count, source, target, objectType, intent,
                                     blackPointCompensation, fullPrecision))
        return false;
    // The device spaces hold values of their own kind as they are: the value is what the target
    // adopts, with no second look at it.
    if (count > 0)
        value = DeviceValue(converted, count);
    return true;
}
