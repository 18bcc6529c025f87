#include "visitors/services/GOPDFXColorKinds.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOColorSpec.h"
#include "model/GOContainer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOVGatherColorInfo.h"

namespace GOPDFXSupport {

namespace {

// The flags of one scan, set by the families of the spaces met.
struct DeviceColorFlags {
    bool& gray;
    bool& rgb;
    bool& cmyk;
    bool& calibrated;

    bool AllSet() const { return gray && rgb && cmyk && calibrated; }
};

// Ends the report's iteration however the loop over it ends.
struct DeviceColorIterationScope {
    GOColorInfoReport& report;
    ~DeviceColorIterationScope() { report.EndIteration(); }
};

// The type a space counts as: a Separation or DeviceN space as its alternate, one step only;
// 0 when that alternate cannot be read.
int32_t DeviceColorTypeOf(GOColorSpaceResource& space) {
    const int32_t type = space.GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return type;
    const auto* special = dynamic_cast<const GOSpecialColorSpace*>(&space);
    if (!special)
        return 0;
    try {
        const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
        return alternate.IsNull() ? 0 : int32_t(alternate->GetType());
    } catch (const GException&) {
        return 0;
    }
}

void SetDeviceColorFlag(int32_t type, DeviceColorFlags& flags) {
    switch (type) {
    case GOColorSpaceResource::kDeviceRGB:
        flags.rgb = true;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        flags.cmyk = true;
        break;
    case GOColorSpaceResource::kDeviceGray:
        flags.gray = true;
        break;
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kCalGray:
    case GOColorSpaceResource::kICCBased:
        flags.calibrated = true;
        break;
    default:
        break;
    }
}

} // namespace

void FindDeviceColorSpaces(GOContainer& container, bool& gray, bool& rgb, bool& cmyk,
                           bool& calibrated, bool allLevels, bool includeGroupSpaces,
                           bool includeAnnotations) {
    DeviceColorFlags flags{gray, rgb, cmyk, calibrated};
    flags.gray = flags.rgb = flags.cmyk = flags.calibrated = false;
    GOColorInfoReport report(0);
    GOVGatherColorInfo gatherer(&report, allLevels, includeGroupSpaces, includeAnnotations, true);
    {
        const GProgressSection section(0);
        container.Process(gatherer);
    }
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    const DeviceColorIterationScope iteration{report};
    GSharedObject<GOColorSpaceResource> space;
    while (!flags.AllSet() && spaces.Next(space))
        SetDeviceColorFlag(DeviceColorTypeOf(*space), flags);
}

GSharedObject<GCICCProfile> ProfileOfColorSpec(const GOColorSpec& color) {
    GSharedObject<GCICCProfile> profile;
    GOColorSpaceResource* space = color.GetColorSpace();
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!space || !map || space->GetType() != GOColorSpaceResource::kICCBased)
        return profile;
    const GAObject& object = space->GetPDFObject();
    if (!object.IsValid() || object.GetType() != GAObjectImp::kArray)
        return profile;
    try {
        const GAArray array(object);
        if (array.GetCount() < 2 || array.Get(1).GetType() != GAObjectImp::kStream)
            return profile;
        map->GetProfileForStream(profile, GAStream(array.Get(1)));
    } catch (const GException&) {
        profile = GSharedObject<GCICCProfile>();
    }
    return profile;
}

} // namespace GOPDFXSupport
