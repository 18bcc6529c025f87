#include "graphics/objectcolour/GORelativeXYZ.h"

#include "core/containers/GTable.h"
#include "graphics/colour/GCChromaticAdaptation.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOEngineConversion.h"
#include "graphics/objectcolour/GOKeptConverters.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"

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
        GOKeptConverters::Conversion conversion;
        conversion.mObjectType = kGOConvertPath;
        conversion.mSource = &source;
        conversion.mTarget = &target;
        conversion.mSourceProfile = sourceProfile;
        conversion.mTargetProfile = targetProfile;
        return GOKeptConverters::Run(out, components, conversion) != kGOEngineNotConverted;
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
