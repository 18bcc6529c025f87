#pragma once

// Profiles for the engine tests, made in memory with Little CMS itself: the built-in sRGB, Lab,
// gray and XYZ profiles, a small CMYK printer profile sampled from simple formulas, device links
// made from them, and header-only profiles of any colour space.

#include <lcms2.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lcmsprofiles {

// Saves and closes the profile.
inline std::string Save(cmsHPROFILE profile) {
    if (!profile)
        throw std::runtime_error("no profile to save");
    cmsUInt32Number size = 0;
    std::string bytes;
    if (cmsSaveProfileToMem(profile, nullptr, &size)) {
        bytes.resize(size);
        cmsSaveProfileToMem(profile, &bytes[0], &size);
    }
    cmsCloseProfile(profile);
    if (bytes.empty())
        throw std::runtime_error("profile not saved");
    return bytes;
}

inline cmsHPROFILE Open(const std::string& bytes) {
    return cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
}

inline std::string SRGB(double version = 4.3) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, version);
    return Save(profile);
}

inline std::string Lab4() {
    return Save(cmsCreateLab4Profile(nullptr));
}

inline std::string Lab2() {
    return Save(cmsCreateLab2Profile(nullptr));
}

inline std::string XYZ() {
    return Save(cmsCreateXYZProfile());
}

inline std::string Gray(double version = 4.3) {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    cmsSetProfileVersion(profile, version);
    return Save(profile);
}

inline double Clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

// CMYK to Lab: the inks darken and tint the paper, black most.
inline cmsInt32Number CmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
    const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0;
    const double k = in[3] / 65535.0;
    cmsCIELab lab;
    lab.L = 96.0 - 70.0 * k - 25.0 * (c + m + y) / 3.0 * (1.0 - k);
    lab.a = (55.0 * m - 35.0 * c - 5.0 * y) * (1.0 - k);
    lab.b = (70.0 * y - 45.0 * c - 10.0 * m) * (1.0 - k);
    cmsFloat2LabEncoded(out, &lab);
    return 1;
}

// A rough inverse of CmykToLab with a black generation whose strength the cargo gives.
inline cmsInt32Number LabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    const double k = Clamp01((60.0 - lab.L) / 70.0) * *static_cast<const double*>(cargo);
    const double base = Clamp01((96.0 - lab.L) / 50.0) * 0.6;
    const double cmyk[4] = {Clamp01(base - lab.a / 120.0 - lab.b / 200.0),
                            Clamp01(base + lab.a / 100.0), Clamp01(base + lab.b / 110.0), k};
    for (int i = 0; i < 4; ++i)
        out[i] = cmsUInt16Number(cmyk[i] * 65535.0 + 0.5);
    return 1;
}

struct CmykOptions {
    double version = 4.3;
    bool colorantTable = false;
    cmsUInt32Number headerIntent = 0;
};

inline std::string Cmyk(const CmykOptions& options = {}) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, options.version);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsSetHeaderRenderingIntent(profile, options.headerIntent);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());

    cmsPipeline* toLab = cmsPipelineAlloc(nullptr, 4, 3);
    cmsStage* toLabGrid = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(toLabGrid, CmykToLab, nullptr, 0);
    // Version-4 lookup tables want curves on both sides of the grid; identity ones do.
    cmsPipelineInsertStage(toLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(toLab, cmsAT_END, toLabGrid);
    cmsPipelineInsertStage(toLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(profile, cmsSigAToB0Tag, toLab);
    cmsPipelineFree(toLab);

    // Each intent separates with a black of its own, so that the intents give different inks.
    const cmsTagSignature fromLabTags[] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    double blackStrength[] = {1.0, 0.5, 0.75};
    for (int intent = 0; intent < 3; ++intent) {
        cmsPipeline* fromLab = cmsPipelineAlloc(nullptr, 3, 4);
        cmsStage* fromLabGrid = cmsStageAllocCLut16bit(nullptr, 17, 3, 4, nullptr);
        cmsStageSampleCLut16bit(fromLabGrid, LabToCmyk, &blackStrength[intent], 0);
        cmsPipelineInsertStage(fromLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
        cmsPipelineInsertStage(fromLab, cmsAT_END, fromLabGrid);
        cmsPipelineInsertStage(fromLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
        cmsWriteTag(profile, fromLabTags[intent], fromLab);
        cmsPipelineFree(fromLab);
    }

    if (options.colorantTable) {
        cmsNAMEDCOLORLIST* table = cmsAllocNamedColorList(nullptr, 4, 4, "", "");
        const char* const names[] = {"Ink one", "Ink two", "Ink three", "Ink four"};
        for (const char* name : names) {
            cmsUInt16Number pcs[3] = {0, 0, 0};
            cmsAppendNamedColor(table, name, pcs, nullptr);
        }
        cmsWriteTag(profile, cmsSigColorantTableTag, table);
        cmsFreeNamedColorList(table);
    }
    return Save(profile);
}

// A device link from the transform between two profiles at the given intent.
inline std::string DeviceLink(const std::string& source, cmsUInt32Number sourceFormat,
                              const std::string& destination, cmsUInt32Number destinationFormat,
                              cmsUInt32Number intent = 0, double version = 4.3) {
    cmsHPROFILE in = Open(source);
    cmsHPROFILE out = Open(destination);
    cmsHTRANSFORM transform =
        cmsCreateTransform(in, sourceFormat, out, destinationFormat, intent, 0);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    if (!transform)
        throw std::runtime_error("no transform for the device link");
    cmsHPROFILE link = cmsTransform2DeviceLink(transform, version, 0);
    cmsDeleteTransform(transform);
    return Save(link);
}

// A 5-colour device link that leaves every ink as it is.
inline std::string FiveColourLink() {
    cmsToneCurve* identity = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[5] = {identity, identity, identity, identity, identity};
    cmsHPROFILE link = cmsCreateLinearizationDeviceLink(cmsSig5colorData, curves);
    cmsFreeToneCurve(identity);
    return Save(link);
}

// A device link from gray into four or five inks sampled on a grid of 33 points: the first four
// inks curves of their own of the gray, every one of them full at black (the four words of
// CMYK's black all 65535), the fifth a spot ink that rises with the gray's middle tones.
inline std::string GrayToInksLink(int32_t inks) {
    cmsHPROFILE link = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(link, 4.3);
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, cmsSigGrayData);
    cmsSetPCS(link, inks == 4 ? cmsSigCmykData : cmsSig5colorData);
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 1, cmsUInt32Number(inks));
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 33, 1, cmsUInt32Number(inks), nullptr);
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
            const double g = in[0] / 65535.0;
            const double inks[5] = {1.0 - g, 1.6 * (1.0 - g) * (1.0 - g), 2.2 * (1.0 - g),
                                    std::max(0.0, 1.0 - 1.3 * g), 4.0 * g * (1.0 - g)};
            for (int32_t k = 0; k < *static_cast<int32_t*>(cargo); ++k)
                out[k] = cmsUInt16Number(std::min(1.0, inks[k]) * 65535.0 + 0.5);
            return TRUE;
        },
        &inks, 0);
    // The type of the tag holds a grid between curves of the inputs and of the outputs.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 1, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
    cmsPipelineInsertStage(pipeline, cmsAT_END,
                           cmsStageAllocToneCurves(nullptr, cmsUInt32Number(inks), nullptr));
    cmsWriteTag(link, cmsSigAToB0Tag, pipeline);
    cmsPipelineFree(pipeline);
    return Save(link);
}

// A profile of nothing but its header, of any colour space and version.
inline std::string HeaderOnly(cmsColorSpaceSignature colorSpace, double version,
                              cmsProfileClassSignature deviceClass = cmsSigOutputClass) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, version);
    cmsSetDeviceClass(profile, deviceClass);
    cmsSetColorSpace(profile, colorSpace);
    cmsSetPCS(profile, cmsSigLabData);
    return Save(profile);
}

inline uint32_t ReadWord(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes.at(at))) << 24 | uint32_t(uint8_t(bytes.at(at + 1))) << 16 |
           uint32_t(uint8_t(bytes.at(at + 2))) << 8 | uint32_t(uint8_t(bytes.at(at + 3)));
}

// Overwrites the type signature of the tag's data, so that Little CMS sees the tag but cannot
// read it.
inline std::string SpoilTag(std::string bytes, cmsTagSignature tag) {
    const uint32_t count = ReadWord(bytes, 128);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 132 + 12 * size_t(i);
        if (ReadWord(bytes, entry) == uint32_t(tag)) {
            bytes.replace(ReadWord(bytes, entry + 4), 4, "zzzz");
            return bytes;
        }
    }
    throw std::runtime_error("tag not in the profile");
}

} // namespace lcmsprofiles
