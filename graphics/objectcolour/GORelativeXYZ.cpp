#include "graphics/objectcolour/GORelativeXYZ.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "graphics/colour/GCChromaticAdaptation.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOEngineConversion.h"
#include "graphics/objectcolour/GOKeptConverters.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <vector>

namespace {

// The white of relative XYZ: every coordinate 1.
constexpr GCXYZValue kRelativeWhite = {1, 1, 1};

bool ManagesNonImageObjects() {
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    return settings && settings->ResolveSettingFlagFor(true);
}

const GCXYZ& EngineXYZ() {
    static const GCXYZ* xyz = new GCXYZ;
    return *xyz;
}

// The kept converters' conversion of path colours from source to target, with intent 0 and no
// compensation.
GOKeptConverters::Conversion PathConversion(const GCColorSpace& source,
                                            const GOProfileHandle& sourceProfile,
                                            const GCColorSpace& target,
                                            const GOProfileHandle& targetProfile) {
    GOKeptConverters::Conversion conversion;
    conversion.mObjectType = kGOConvertPath;
    conversion.mSource = &source;
    conversion.mTarget = &target;
    conversion.mSourceProfile = sourceProfile;
    conversion.mTargetProfile = targetProfile;
    return conversion;
}

// A conversion of path colours between a colour and the engine's XYZ space (one side is XYZ,
// without a profile), with intent 0 and no compensation: colour-managed when the settings manage
// non-image objects, where the other side's missing profile raises the error of its kind; else
// by the device formulas. False when no converter applies; out then has no components.
bool ConvertWithXYZ(GTable<double>& out, const GTable<double>& components,
                    const GCColorSpace& source, const GOProfileHandle& sourceProfile,
                    const GCColorSpace& target, const GOProfileHandle& targetProfile) {
    const bool fromXYZ = source.GetType() == kGCXYZ;
    if (!ManagesNonImageObjects()) {
        const GCSourceObjectInfo info(kGOConvertPath, components, source, sourceProfile);
        GCConversionRequest request(info, target, targetProfile, 0);
        const GOEngineConversionResult result = ConvertRequestDevice(request);
        out = request.GetTarget().GetComponents();
        return result != kGOEngineNotConverted;
    }
    const GCColorSpace& colour = fromXYZ ? target : source;
    if ((fromXYZ ? targetProfile : sourceProfile).IsNull())
        RaiseMissingProfileError(colour.GetType());
    if (GOKeptConverters::KeepsKinds(source.GetType(), target.GetType())) {
        return GOKeptConverters::Run(
                   out, components, PathConversion(source, sourceProfile, target, targetProfile)) !=
               kGOEngineNotConverted;
    }
    const GCSourceObjectInfo info(kGOConvertPath, components, source, sourceProfile);
    GCConversionRequest request(info, target, targetProfile, 0);
    const GOEngineConversionResult result = ConvertRequestICC(request);
    out = request.GetTarget().GetComponents();
    return result != kGOEngineNotConverted;
}

} // namespace

bool ConvertTintToXYZ(const GOColorSpec& color, GOColorNValue& out) {
    if (!color.GetValue())
        return false;
    GAutoPtr<GCColorSpace> space = MakeEngineColorSpace(color.GetColorSpace());
    if (!space.Get())
        return false;
    GOProfileHandle profile;
    SelectCurrentConversionProfile(profile, *space, kGOConvertPath, true, nullptr);
    GTable<double> components;
    color.GetValue()->GetComponents(components);
    GTable<double> xyz;
    if (!ConvertWithXYZ(xyz, components, *space, profile, EngineXYZ(), GOProfileHandle()) ||
        xyz.GetCount() != 3)
        return false;
    double x = xyz[0], y = xyz[1], z = xyz[2];
    GCChromaticAdaptation::FromD50(kRelativeWhite).ApplyFromD50(x, y, z);
    out.SetComponents(GTable<double>{x, y, z});
    return true;
}

void ConvertXYZToSpace(GAutoPtr<GOColorNValue>& out, const GOColorNValue& xyz,
                       GOColorSpaceResource& target) {
    out.Reset();
    const GTable<double>& relative = xyz.GetComponentTable();
    if (relative.GetCount() != 3)
        return;
    GAutoPtr<GCColorSpace> space = MakeEngineColorSpace(&target);
    if (!space.Get())
        return;
    double x = relative[0], y = relative[1], z = relative[2];
    GCChromaticAdaptation::ToD50(kRelativeWhite).ApplyToD50(x, y, z);
    GOProfileHandle profile;
    SelectCurrentConversionProfile(profile, *space, kGOConvertPath, false, nullptr);
    GTable<double> converted;
    if (!ConvertWithXYZ(converted, GTable<double>{x, y, z}, EngineXYZ(), GOProfileHandle(), *space,
                        profile) ||
        converted.GetCount() != space->GetComponentCount())
        return;
    out = GAutoPtr<GOColorNValue>(new GOColorNValue(converted));
}

namespace {

// The most components a route's converter writes straight into a buffer of its own.
constexpr int32_t kMaxRouteComponents = 32;

const GCTransferTable& NoTransfer() {
    static const GCTransferTable* const none = new GCTransferTable;
    return *none;
}

bool SameTables(const GTable<double>& a, const GTable<double>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool SamePoints(const GCXYZValue& a, const GCXYZValue& b) {
    return a.mX == b.mX && a.mY == b.mY && a.mZ == b.mZ;
}

// Whether the two engine spaces convert alike: the same type, ranges and parameters to the bit,
// the same profile object.
bool SameEngineSpaces(const GCColorSpace& a, const GCColorSpace& b) {
    if (a.GetType() != b.GetType() || !SameTables(a.GetRanges(), b.GetRanges()))
        return false;
    const int32_t type = a.GetType();
    if (type == kGCCalGray || type == kGCCalRGB || type == kGCLab) {
        const auto& ca = static_cast<const GCCalibrated&>(a);
        const auto& cb = static_cast<const GCCalibrated&>(b);
        if (!SamePoints(ca.GetWhitePoint(), cb.GetWhitePoint()) ||
            !SamePoints(ca.GetBlackPoint(), cb.GetBlackPoint()))
            return false;
    }
    switch (type) {
    case kGCCalGray:
        return static_cast<const GCCalGray&>(a).GetGamma() ==
               static_cast<const GCCalGray&>(b).GetGamma();
    case kGCCalRGB: {
        const auto& ra = static_cast<const GCCalRGB&>(a);
        const auto& rb = static_cast<const GCCalRGB&>(b);
        return SameTables(ra.GetGamma(), rb.GetGamma()) &&
               SameTables(ra.GetMatrix(), rb.GetMatrix());
    }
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

// The edit count of the space's document; false for a space without one.
bool EditCountOf(const GOColorSpaceResource& space, uint64_t& count) {
    try {
        const GADoc doc = space.GetPDFObject().GetDoc();
        if (!doc.IsValid())
            return false;
        count = doc.GetEditCount();
        return true;
    } catch (const GAException&) {
        return false;
    }
}

// Whether the object and what it holds, down to depth levels, are objects of the document,
// whose edit count then counts their edits; false once more than budget objects were looked at.
bool HeldInDocument(const GAObject& object, const GADoc& doc, int32_t depth, int32_t& budget) {
    if (--budget < 0 || !(object.GetDoc() == doc))
        return false;
    if (depth == 0)
        return true;
    switch (object.GetType()) {
    case GAObjectImp::kArray: {
        const GAArray array(object);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            if (!HeldInDocument(array.Get(i), doc, depth - 1, budget))
                return false;
        return true;
    }
    case GAObjectImp::kStream:
        return HeldInDocument(GAStream(object).GetDict(), doc, depth - 1, budget);
    case GAObjectImp::kDict: {
        GADictIterator it{GADict(object)};
        GName key;
        GAObject value;
        while (it.Next(key, value))
            if (!HeldInDocument(value, doc, depth - 1, budget))
                return false;
        return true;
    }
    default:
        return true;
    }
}

// Whether the space's parameters (its array, the dictionary or stream in it and the arrays in
// that) are all objects of the space's document, so that its edit count counts their edits.
bool ParametersInDocument(const GOColorSpaceResource& space) {
    try {
        const GAObject object = space.GetPDFObject();
        const GADoc doc = object.GetDoc();
        // Parameters beyond a small space's count are read again before every colour.
        int32_t budget = 64;
        return doc.IsValid() && HeldInDocument(object, doc, 4, budget);
    } catch (const GException&) {
        return false;
    }
}

} // namespace

GORelativeXYZRoute::GORelativeXYZRoute(GOColorSpaceResource& space, bool toXYZ) : mToXYZ(toXYZ) {
    mSettingsGeneration = GCColorManipulation::GetSettingsGeneration();
    mFactoryGeneration = GCConverterFactory::GetCacheGeneration();
    mSpace = MakeEngineColorSpace(&space);
    // Edits of parameters of another document count in that document alone: those are read
    // again before every colour.
    mEditsKnown = EditCountOf(space, mEditCount) && ParametersInDocument(space);
    if (!mSpace.Get() || !IsConversionProfileContextFree(*mSpace, kGOConvertPath, toXYZ))
        return;
    mComponentCount = mSpace->GetComponentCount();
    GOProfileHandle profile;
    SelectCurrentConversionProfile(profile, *mSpace, kGOConvertPath, toXYZ, nullptr);
    const GCColorSpace& xyz = EngineXYZ();
    const GCColorSpace& source = toXYZ ? *mSpace : xyz;
    const GCColorSpace& target = toXYZ ? xyz : *mSpace;
    const GOProfileHandle sourceProfile = toXYZ ? profile : GOProfileHandle();
    const GOProfileHandle targetProfile = toXYZ ? GOProfileHandle() : profile;
    const bool managed = ManagesNonImageObjects();
    // A missing profile raises its error in the general way, colour by colour.
    if (managed && profile.IsNull())
        return;
    const std::vector<double> zeros(size_t(source.GetComponentCount()), 0.0);
    const GTable<double> first(zeros.data(), int32_t(zeros.size()));
    if (managed && GOKeptConverters::KeepsKinds(source.GetType(), target.GetType())) {
        // The converter the kept converters run, run as they run it: no limiting to ranges.
        mConverter = GOKeptConverters::Obtain(
            PathConversion(source, sourceProfile, target, targetProfile), first);
        mClamps = false;
    } else {
        GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
        if (!factory)
            return;
        const GCSourceObjectInfo info(kGOConvertPath, first, source, sourceProfile);
        const GCConversionRequest request(info, target, targetProfile, 0);
        if (managed)
            factory->CreateICCConverter(mConverter, request);
        else
            factory->CreateConverter(mConverter, request);
        mClamps = true;
    }
    mHasEffect = mConverter.IsNull() || mConverter->HasEffect(NoTransfer());
    const int32_t inCount = source.GetComponentCount();
    const int32_t outCount = target.GetComponentCount();
    mConvertsColors =
        !mConverter.IsNull() && inCount > 0 && outCount > 0 && outCount <= kMaxRouteComponents &&
        mConverter->ConvertColors(nullptr, inCount, 0, NoTransfer(), nullptr, outCount);
    mUsable = true;
}

GORelativeXYZRoute::~GORelativeXYZRoute() = default;

bool GORelativeXYZRoute::IsUsable() const {
    return mUsable && mSettingsGeneration == GCColorManipulation::GetSettingsGeneration() &&
           mFactoryGeneration == GCConverterFactory::GetCacheGeneration();
}

bool GORelativeXYZRoute::IsCurrentFor(GOColorSpaceResource& space) const {
    // The device families have no parameters.
    const int32_t type = space.GetType();
    if (type == GOColorSpaceResource::kDeviceGray || type == GOColorSpaceResource::kDeviceRGB ||
        type == GOColorSpaceResource::kDeviceCMYK)
        return true;
    // The parameters are read again only after an edit of the space's document.
    uint64_t edits = 0;
    const bool known = EditCountOf(space, edits);
    if (known && mEditsKnown && edits == mEditCount)
        return true;
    bool same = false;
    try {
        const GAutoPtr<GCColorSpace> now = MakeEngineColorSpace(&space);
        same = now.Get() && mSpace.Get() ? SameEngineSpaces(*now, *mSpace)
                                         : !now.Get() && !mSpace.Get();
    } catch (const GException&) {
        return false;
    }
    if (same) {
        mEditsKnown = known && ParametersInDocument(space);
        mEditCount = edits;
    }
    return same;
}

// ConvertWithXYZ on the route's findings: the converter as the kept converters run it, or as
// GCConversionRequest::RunConverter runs it (the components limited to the source's ranges
// first). A converter without effect passes components of the target's count on.
bool GORelativeXYZRoute::Run(const double* components, int32_t count, GTable<double>& out) {
    if (mConverter.IsNull()) {
        out.RemoveAll();
        return false;
    }
    const GCColorSpace& xyz = EngineXYZ();
    const GCColorSpace& source = mToXYZ ? *mSpace : xyz;
    const int32_t outCount = mToXYZ ? 3 : mComponentCount;
    if (!mHasEffect && count == outCount) {
        out.RemoveAll();
        out.AppendArray(components, count);
        return true;
    }
    GTable<double>& input = mInput;
    input.RemoveAll();
    input.AppendArray(components, count);
    if (mClamps) {
        const GTable<double>& ranges = source.GetRanges();
        const int32_t n = ranges.GetCount() / 2;
        for (int32_t i = 0; n > 0 && i < count; ++i) {
            const int32_t k = i % n;
            input[i] = std::max(ranges[2 * k], std::min(ranges[2 * k + 1], input[i]));
        }
    }
    double colour[kMaxRouteComponents];
    if (mConvertsColors && count == source.GetComponentCount() &&
        mConverter->ConvertColors(input.GetElements(), count, 1, NoTransfer(), colour, outCount)) {
        out.RemoveAll();
        out.AppendArray(colour, outCount);
        return true;
    }
    out.RemoveAll();
    mConverter->Convert(input, NoTransfer(), nullptr, nullptr, out);
    return true;
}

bool GORelativeXYZRoute::ToXYZ(const GTable<double>& components, double xyz[3]) {
    if (!Run(components.GetElements(), components.GetCount(), mScratch) || mScratch.GetCount() != 3)
        return false;
    double x = mScratch[0], y = mScratch[1], z = mScratch[2];
    GCChromaticAdaptation::FromD50(kRelativeWhite).ApplyFromD50(x, y, z);
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
    return true;
}

bool GORelativeXYZRoute::FromXYZ(const double xyz[3], GTable<double>& out) {
    double d50[3] = {xyz[0], xyz[1], xyz[2]};
    GCChromaticAdaptation::ToD50(kRelativeWhite).ApplyToD50(d50[0], d50[1], d50[2]);
    if (!Run(d50, 3, out) || out.GetCount() != mComponentCount) {
        out.RemoveAll();
        return false;
    }
    return true;
}
