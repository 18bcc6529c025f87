#pragma once

// Profiles made with Little CMS for the colour-management tests, device links made from them with
// its tool linkicc, and the values that Little CMS, called directly, and its tool transicc give
// for colours through them.
//
// The CMYK printer profile is made so that a wrong choice shows: each rendering intent has a
// table of its own (full, half and no black generation, so that perceptual, relative
// colorimetric and saturation give different inks for one colour), its paper is not white (so
// absolute colorimetric differs from relative) and its darkest ink is not black (so that
// black-point compensation moves dark colours).

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace cmmtest {

// The darkest the inks reach and the paper, as RGB levels of the sRGB space.
constexpr double kInkBlack = 0.08;

struct SamplerCargo {
    cmsHTRANSFORM transform;
    double blackGeneration;
};

// CMYK words to Lab words: the inks as a simple subtractive mix on sRGB.
inline int SampleCMYKToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const auto* c = static_cast<const SamplerCargo*>(cargo);
    double rgb[3];
    const double k = in[3] / 65535.0;
    for (int i = 0; i < 3; ++i)
        rgb[i] = kInkBlack + (1 - kInkBlack) * (1 - in[i] / 65535.0) * (1 - k);
    cmsCIELab lab;
    cmsDoTransform(c->transform, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return 1;
}

// Lab words to CMYK words with the cargo's share of black generation.
inline int SampleLabToCMYK(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const auto* c = static_cast<const SamplerCargo*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    double rgb[3];
    cmsDoTransform(c->transform, &lab, rgb, 1);
    double cmy[3];
    for (int i = 0; i < 3; ++i)
        cmy[i] = 1 - std::clamp((rgb[i] - kInkBlack) / (1 - kInkBlack), 0.0, 1.0);
    const double k = c->blackGeneration * std::min({cmy[0], cmy[1], cmy[2]});
    for (int i = 0; i < 3; ++i)
        out[i] = cmsUInt16Number(
            std::clamp(k < 1 ? (cmy[i] - k) / (1 - k) : 0.0, 0.0, 1.0) * 65535 + 0.5);
    out[3] = cmsUInt16Number(k * 65535 + 0.5);
    return 1;
}

inline cmsPipeline* SampledPipeline(int inputs, int outputs, int points, cmsSAMPLER16 sampler,
                                    SamplerCargo& cargo) {
    cmsPipeline* pipeline =
        cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* clut =
        cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), cmsUInt32Number(inputs),
                               cmsUInt32Number(outputs), nullptr);
    cmsStageSampleCLut16bit(clut, sampler, &cargo, 0);
    // The version 4 table types want curves on both sides of the grid; identities here.
    cmsPipelineInsertStage(pipeline, cmsAT_END,
                           cmsStageAllocToneCurves(nullptr, cmsUInt32Number(inputs), nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsPipelineInsertStage(pipeline, cmsAT_END,
                           cmsStageAllocToneCurves(nullptr, cmsUInt32Number(outputs), nullptr));
    return pipeline;
}

inline void SetDescription(cmsHPROFILE profile, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// A version 4 output profile, header intent saturation.
inline bool WriteCMYKProfile(const std::string& path) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM toRGB = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsSetHeaderRenderingIntent(profile, INTENT_SATURATION);
    SetDescription(profile, "Test CMYK three intents");
    const cmsCIEXYZ paper = {0.90, 0.94, 0.74};
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &paper);

    SamplerCargo forward{toLab, 0};
    const cmsTagSignature toPCS[3] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag};
    const cmsTagSignature fromPCS[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    // Perceptual full black, relative colorimetric half, saturation none.
    const double blackGeneration[3] = {1.0, 0.5, 0.0};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        cmsPipeline* a2b = SampledPipeline(4, 3, 9, SampleCMYKToLab, forward);
        ok = ok && cmsWriteTag(profile, toPCS[i], a2b);
        cmsPipelineFree(a2b);
        SamplerCargo backward{toRGB, blackGeneration[i]};
        cmsPipeline* b2a = SampledPipeline(3, 4, 17, SampleLabToCMYK, backward);
        ok = ok && cmsWriteTag(profile, fromPCS[i], b2a);
        cmsPipelineFree(b2a);
    }
    ok = ok && cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    cmsDeleteTransform(toRGB);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return ok;
}

inline bool SaveAndClose(cmsHPROFILE profile, const std::string& path) {
    const bool ok = profile && cmsSaveProfileToFile(profile, path.c_str());
    if (profile)
        cmsCloseProfile(profile);
    return ok;
}

inline bool WriteLabProfile(const std::string& path) {
    return SaveAndClose(cmsCreateLab4Profile(nullptr), path);
}

inline bool WriteXYZProfile(const std::string& path) {
    return SaveAndClose(cmsCreateXYZProfile(), path);
}

// Little CMS's own 16-bit pixel format for a colour kind (2 gray, 3 RGB, 4 CMYK, 8 Lab).
inline cmsUInt32Number Format16(int kind) {
    switch (kind) {
    case 2:
        return TYPE_GRAY_16;
    case 3:
        return TYPE_RGB_16;
    case 4:
        return TYPE_CMYK_16;
    default:
        return TYPE_Lab_16;
    }
}

// The colours through a 16-bit Little CMS transform between the two profile files (or through
// the device link when destination is empty), made with the intent and, when asked, the
// black-point-compensation flag: device values are quantised to the nearest 16-bit step, Lab
// takes the library's own encoding. Empty when Little CMS makes no transform.
inline std::vector<double> LittleCMS16(const std::string& source, const std::string& destination,
                                       int sourceKind, int targetKind, int intent, bool blackPoint,
                                       const std::vector<std::vector<double>>& colours) {
    std::vector<double> result;
    cmsHPROFILE in = cmsOpenProfileFromFile(source.c_str(), "r");
    cmsHPROFILE out =
        destination.empty() ? nullptr : cmsOpenProfileFromFile(destination.c_str(), "r");
    // A Lab source of two profiles is evaluated colour by colour, as the engine does: Little
    // CMS's grid over the Lab words misses white. A device link is a table of its own.
    cmsUInt32Number flags = blackPoint ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
    if (sourceKind == 8 && out)
        flags |= cmsFLAGS_NOOPTIMIZE;
    cmsHTRANSFORM transform =
        in ? cmsCreateTransform(in, Format16(sourceKind), out, Format16(targetKind),
                                cmsUInt32Number(intent), flags)
           : nullptr;
    if (transform) {
        const size_t outChannels = T_CHANNELS(Format16(targetKind));
        for (const auto& colour : colours) {
            cmsUInt16Number words[4] = {};
            cmsUInt16Number converted[4] = {};
            if (sourceKind == 8) {
                const cmsCIELab lab = {colour[0], colour[1], colour[2]};
                cmsFloat2LabEncoded(words, &lab);
            } else {
                for (size_t i = 0; i < colour.size(); ++i)
                    words[i] = cmsUInt16Number(std::clamp(colour[i], 0.0, 1.0) * 65535 + 0.5);
            }
            cmsDoTransform(transform, words, converted, 1);
            if (targetKind == 8) {
                cmsCIELab lab;
                cmsLabEncoded2Float(&lab, converted);
                result.insert(result.end(), {lab.L, lab.a, lab.b});
            } else {
                for (size_t i = 0; i < outChannels; ++i)
                    result.push_back(converted[i] / 65535.0);
            }
        }
        cmsDeleteTransform(transform);
    }
    if (out)
        cmsCloseProfile(out);
    if (in)
        cmsCloseProfile(in);
    return result;
}

// The whole standard output of a command; empty when it cannot be run.
inline std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// transicc's values for the colours (it computes in floating point), in its units: RGB and
// gray 0..255, CMYK 0..100, Lab as it is; one line of input per colour. profiles is "-i a -o b"
// or "-l link". Empty when the tool cannot be run or prints something else.
inline std::vector<double> Transicc(const std::string& profiles, int intent, bool blackPoint,
                                    const std::vector<std::vector<double>>& colours) {
    std::ostringstream input;
    input.precision(10);
    for (const auto& colour : colours) {
        for (double v : colour)
            input << v << ' ';
        input << '\n';
    }
    const std::string command = "printf '%s' " + Quoted(input.str()) + " | transicc -n -t" +
                                std::to_string(intent) + (blackPoint ? " -b " : " ") + profiles +
                                " 2>/dev/null";
    std::istringstream output(Run(command));
    std::vector<double> values;
    std::string word;
    while (output >> word) {
        try {
            values.push_back(std::stod(word));
        } catch (...) {
            return std::vector<double>();
        }
    }
    return values;
}

inline bool Linkicc(const std::string& out, const std::string& source,
                    const std::string& destination, int intent, bool blackPoint) {
    const std::string command = "linkicc -o " + Quoted(out) + " -t" + std::to_string(intent) +
                                (blackPoint ? " -b " : " ") + Quoted(source) + " " +
                                Quoted(destination) + " >/dev/null 2>&1 && echo ok";
    return Run(command).find("ok") != std::string::npos;
}

} // namespace cmmtest
