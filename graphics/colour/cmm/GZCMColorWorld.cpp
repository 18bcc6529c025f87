/*
 * Turns a key into an engine link that converters can share. The constructor reads the profile
 * bytes, opens them in the engine and joins them into mLink, with a device link taking the place
 * of the source and destination pair. Engine exceptions leave as GCSimpleException, whose code
 * tells whether opening or linking failed.
 */
#include "graphics/colour/cmm/GZCMColorWorld.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/cmm/GZCMColorWorldKey.h"
#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "graphics/colour/cmm/ZCMException.h"

namespace {

constexpr int32_t kBitsPerSample = 16;

void Open(ZCMProfileRef& out, GCICCProfile& profile, bool deviceLink) {
    // Freed on return, so data is valid for the engine call below and no longer.
    GBuffer bytes;
    profile.ReadData(bytes);
    ZCMEngineManager& engines = ZCMEngineManager::Instance();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    const auto size = uint32_t(bytes.Length());
    if (deviceLink)
        engines.OpenDeviceLinkProfile(out, data, size);
    else
        engines.OpenProfile(out, data, size);
}

} // namespace

GZCMColorWorld::GZCMColorWorld(const GZCMColorWorldKey& key) {
    const int32_t intent = EngineIntentOf(key.GetIntent());
    const bool blackPoint = key.GetBlackPointCompensation();
    const bool fullPrecision = key.GetFullPrecision();
    ZCMEngineManager& engines = ZCMEngineManager::Instance();
    // Two levels of handlers tell the failures apart. A ZCMException from Open reaches the outer
    // one and means an invalid profile; one from making the link is caught by the inner one, whose
    // GCSimpleException then passes the outer handler.
    try {
        if (!key.GetDeviceLink().IsNull()) {
            ZCMProfileRef link;
            Open(link, *key.GetDeviceLink(), true);
            try {
                engines.CreateLinkFromDeviceLink(mLink, link, intent, kBitsPerSample, blackPoint,
                                                 fullPrecision);
            } catch (const ZCMException&) {
                throw GCSimpleException(GCException::kSystemColorManagement);
            }
        } else {
            ZCMProfileRef source;
            ZCMProfileRef destination;
            Open(source, *key.GetSource(), false);
            Open(destination, *key.GetDestination(), false);
            try {
                engines.CreateLink(mLink, source, destination, intent, kBitsPerSample, blackPoint,
                                   fullPrecision);
            } catch (const ZCMException&) {
                throw GCSimpleException(GCException::kSystemColorManagement);
            }
        }
    } catch (const ZCMException&) {
        throw GCSimpleException(GCException::kInvalidProfile);
    }
}

GZCMColorWorld::~GZCMColorWorld() = default;

// The two numberings differ in order, so a request code cannot be passed straight on: 2 stays 2,
// but 3 becomes 1. A code outside 1 to 4, such as 0, selects the profile's own intent.
int32_t GZCMColorWorld::EngineIntentOf(int32_t requestIntent) {
    switch (requestIntent) {
    case 1:
        return kZCMIntentPerceptual;
    case 2:
        return kZCMIntentSaturation;
    case 3:
        return kZCMIntentRelativeColorimetric;
    case 4:
        return kZCMIntentAbsoluteColorimetric;
    default:
        return kZCMIntentOfProfile;
    }
}
