/*
 * Reduces colour to the few families and kinds that the conformance visitors compare, for painted
 * content, for an output intent and for one colour spec. For content, a gathering visitor fills a
 * report, and each space in it is turned into a type and then into one flag. For an intent, the
 * type of its destination object decides which source names the kind: the embedded profile, the
 * registered characterization or the reference's own text. No state is kept here; the process-wide
 * profile cache and the ICC space map are shared with other code and are tested for null before
 * use.
 */
#include "visitors/services/GOPDFXColorKinds.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOContainer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXOutputIntentChecks.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOVGatherColorInfo.h"

namespace GOPDFXSupport {

namespace {

// The flags of one scan, set by the families of the spaces met.
struct DeviceColorFlags {
    // The members alias the caller's own variables, so setting a flag here writes straight into
    // the caller's result.
    bool& gray;
    bool& rgb;
    bool& cmyk;
    bool& calibrated;

    // Lets the scan stop early, since flags are only ever set during it and a fifth family does
    // not exist.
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
    // A damaged alternate is swallowed here so that it costs only its own space and the scan goes
    // on with the next one.
    try {
        const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
        // A Separation over DeviceCMYK comes back as kDeviceCMYK and sets cmyk; a DeviceN whose
        // alternate is itself a Separation comes back as kSeparation, which sets no flag.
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

// The colour kind of an embedded destination profile, from the process-wide facts cache; made
// afresh without the cache.
int32_t IntentKindOfProfileStream(const GAStream& stream) {
    if (ICCProfileInfoCache* cache = GetICCProfileInfoCache())
        return cache->Lookup(stream)->ColorKindCode();
    GSharedObject<GCICCProfile> profile;
    if (GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance())
        map->GetProfileForStream(profile, stream);
    ICCProfileInfo facts;
    facts.SetFromProfile(profile);
    return facts.ColorKindCode();
}

// The colour kind a profile reference names by its ProfileCS string; 1 for any other value.
int32_t IntentKindOfProfileReference(const GAObject& reference) {
    GAObject space;
    try {
        // The conversion and the lookup are both inside the try, so either one failing gives the
        // unknown kind.
        space = GADict(reference).Get("ProfileCS");
    } catch (const GException&) {
        return kIntentKindUnknown;
    }
    if (!space.IsValid() || space.GetType() != GAObjectImp::kString)
        return kIntentKindUnknown;
    GBuffer bytes;
    GAString(space).GetBytes(bytes);
    if (bytes == GBuffer("CMYK"))
        return kIntentKindCMYK;
    // The signatures are four bytes and the trailing blank belongs to this one; a three-byte "RGB"
    // ends as unknown.
    if (bytes == GBuffer("RGB "))
        return kIntentKindRGB;
    if (bytes == GBuffer("GRAY"))
        return kIntentKindGray;
    return kIntentKindUnknown;
}

} // namespace

void FindDeviceColorSpaces(GOContainer& container, bool& gray, bool& rgb, bool& cmyk,
                           bool& calibrated, bool allLevels, bool includeGroupSpaces,
                           bool includeAnnotations) {
    DeviceColorFlags flags{gray, rgb, cmyk, calibrated};
    // Cleared before the walk, so if Process throws, the caller is left with four false flags and
    // not with those of an earlier scan.
    flags.gray = flags.rgb = flags.cmyk = flags.calibrated = false;
    GOColorInfoReport report(0);
    GOVGatherColorInfo gatherer(&report, allLevels, includeGroupSpaces, includeAnnotations, true);
    {
        const GProgressSection section(0);
        container.Process(gatherer);
    }
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    // Declared after the iterator and the report, so it is destroyed before them and EndIteration
    // runs while both still exist.
    const DeviceColorIterationScope iteration{report};
    GSharedObject<GOColorSpaceResource> space;
    while (!flags.AllSet() && spaces.Next(space))
        SetDeviceColorFlag(DeviceColorTypeOf(*space), flags);
}

int32_t OutputIntentColorKind(const GOOutputIntent* intent, int32_t status, int32_t version) {
    if (!intent)
        return kIntentKindNone;
    GString identifier;
    GString registryName;
    bool isCharacterization = false;
    GAObject destination;
    // The read replaces the lookup's status, but its outs are used even when it returns a problem
    // code: with code 9 a registered identifier still decides the kind below. A nonzero status on
    // entry skips the read and leaves the destination null.
    if (status == 0)
        status = ReadOutputIntentCondition(*intent, identifier, registryName, isCharacterization,
                                           destination);
    // ReadOutputIntentCondition returns only 0, 3, 7 or 9, so this test catches just the lookup's
    // own statuses.
    if (status == 1 || status == 2)
        return kIntentKindNone;
    const int32_t type = destination.IsValid() ? destination.GetType() : GAObjectImp::kNull;
    // Tested before the version, because an embedded profile counts for PDF/A as well;
    // characterizations and references, tested after it, do not.
    if (type == GAObjectImp::kStream)
        return IntentKindOfProfileStream(GAStream(destination));
    if (IsPDFAVersion(version))
        return kIntentKindNone;
    // A destination key whose value cannot be read also arrives here as null, so the
    // characterization is then consulted as if there were no key.
    if (type == GAObjectImp::kNull)
        return isCharacterization ? CharacterizationColorKind(identifier, registryName, GString())
                                  : kIntentKindUnknown;
    if (type == GAObjectImp::kDict)
        return IntentKindOfProfileReference(destination);
    return kIntentKindUnknown;
}

GSharedObject<GCICCProfile> ProfileOfColorSpec(const GOColorSpec& color) {
    GSharedObject<GCICCProfile> profile;
    GOColorSpaceResource* space = color.GetColorSpace();
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!space || !map || space->GetType() != GOColorSpaceResource::kICCBased)
        return profile;
    // An ICCBased space is written as an array of the family name and the profile stream, hence
    // the stream at index 1 and the minimum count of 2.
    const GAObject& object = space->GetPDFObject();
    if (!object.IsValid() || object.GetType() != GAObjectImp::kArray)
        return profile;
    try {
        const GAArray array(object);
        if (array.GetCount() < 2 || array.Get(1).GetType() != GAObjectImp::kStream)
            return profile;
        map->GetProfileForStream(profile, GAStream(array.Get(1)));
    } catch (const GException&) {
        // Drops anything the failed call may have left in the pointer, so a failure gives an empty
        // result.
        profile = GSharedObject<GCICCProfile>();
    }
    return profile;
}

} // namespace GOPDFXSupport
