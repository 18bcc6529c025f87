#include "graphics/objectcolour/GOConversionProfiles.h"

#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"

int32_t GetConversionObjectType(GOObject&) {
    return kGOConvertOther;
}

void SelectConversionProfile(GOProfileHandle& out, GODocument*, const GCColorSpace&, int32_t, bool,
                             GCDeviceLinkKey*) {
    out = GOProfileHandle();
}

void SelectConversionProfileForPage(GOProfileHandle& out, GOPage*, const GCColorSpace&, int32_t,
                                    bool, GCDeviceLinkKey*) {
    out = GOProfileHandle();
}

void SelectCurrentConversionProfile(GOProfileHandle& out, const GCColorSpace&, int32_t, bool,
                                    GCDeviceLinkKey*) {
    out = GOProfileHandle();
}

GOProfileHandle GetOutputIntentProfile(GODocument&, int32_t) {
    return GOProfileHandle();
}

GOProfileHandle GetPageOutputIntentProfile(GOPage&, int32_t) {
    return GOProfileHandle();
}
