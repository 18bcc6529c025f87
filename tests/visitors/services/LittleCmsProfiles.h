#pragma once

// ICC profiles written by Little CMS for the tests, with the header fields and tags the tests
// choose.

#include "graphics/colour/GCICCProfile.h"

#include <lcms2.h>

#include <cstdint>
#include <string>

namespace lcmsprofiles {

// A profile as Little CMS writes it: the header fields that the conformance checks look at, a
// description and, when asked for, an A2B1 table (its content plays no part here).
struct ProfileSpec {
    const char* deviceClass;
    const char* colorSpace;
    double version;
    bool withA2B1;
    const char* description;
};

inline uint32_t Signature(const char* text) {
    return GCICCSignature(text[0], text[1], text[2], text[3]);
}

inline std::string ProfileBytes(const ProfileSpec& spec) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, spec.version);
    cmsSetDeviceClass(profile, cmsProfileClassSignature(Signature(spec.deviceClass)));
    const auto space = cmsColorSpaceSignature(Signature(spec.colorSpace));
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, cmsSigLabData);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", spec.description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    if (spec.withA2B1) {
        const cmsUInt32Number channels = cmsChannelsOf(space);
        cmsPipeline* table = cmsPipelineAlloc(nullptr, channels, 3);
        cmsPipelineInsertStage(table, cmsAT_END,
                               cmsStageAllocCLut16bit(nullptr, 2, channels, 3, nullptr));
        cmsWriteTag(profile, cmsSigAToB1Tag, table);
        cmsPipelineFree(table);
    }
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, &bytes[0], &size);
    cmsCloseProfile(profile);
    return bytes;
}

} // namespace lcmsprofiles
