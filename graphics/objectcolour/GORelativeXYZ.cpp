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
#include "model/GOColorSpec.h"
#include "model/content/GOColorNValue.h"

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
    const GCSourceObjectInfo source(kGOConvertPath, components, *space, profile);
    GCConversionRequest request(source, EngineXYZ(), GOProfileHandle(), 0);
    GOEngineConversionResult result;
    if (ManagesNonImageObjects()) {
        if (profile.IsNull())
            RaiseMissingProfileError(space->GetType());
        result = ConvertRequestICC(request);
    } else {
        result = ConvertRequestDevice(request);
    }
    const GTable<double>& xyz = request.GetTarget().GetComponents();
    if (result == kGOEngineNotConverted || xyz.GetCount() != 3)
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
    const GCSourceObjectInfo source(kGOConvertPath, GTable<double>{x, y, z}, EngineXYZ(),
                                    GOProfileHandle());
    GCConversionRequest request(source, *space, profile, 0);
    GOEngineConversionResult result;
    if (ManagesNonImageObjects()) {
        if (profile.IsNull())
            RaiseMissingProfileError(space->GetType());
        result = ConvertRequestICC(request);
    } else {
        result = ConvertRequestDevice(request);
    }
    const GTable<double>& converted = request.GetTarget().GetComponents();
    if (result == kGOEngineNotConverted || converted.GetCount() != space->GetComponentCount())
        return;
    out = GAutoPtr<GOColorNValue>(new GOColorNValue(converted));
}
