// Writes the resource ICC profiles of Resources/ICC with Little CMS: the generic gray and Lab
// profiles, the XYZ profile and an RGB profile of the published Adobe RGB (1998) primaries.
// The CMYK profile is built by Argyll's colprof (see icc_profiles); this program only gives its
// header the fixed creation date, so that every run writes the same bytes.
//
//     icc_profiles OUTPUT_FOLDER [COLPROF_OUTPUT CMYK_FILE]
#include <lcms2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "icc_profiles: %s\n", message.c_str());
    std::exit(1);
}

// Every profile carries the same creation date (2026-01-01 00:00:00): the date is the only
// thing that would differ between two runs.
void FixCreationDate(Bytes& bytes) {
    if (bytes.size() < 128)
        Fail("profile shorter than its header");
    const unsigned short date[6] = {2026, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        bytes[size_t(24 + 2 * i)] = static_cast<unsigned char>(date[i] >> 8);
        bytes[size_t(25 + 2 * i)] = static_cast<unsigned char>(date[i] & 0xFF);
    }
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        Fail("cannot write " + path);
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SetText(cmsHPROFILE profile, cmsTagSignature tag, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (!mlu || !cmsMLUsetASCII(mlu, "en", "US", text) || !cmsWriteTag(profile, tag, mlu))
        Fail(std::string("cannot write the text ") + text);
    cmsMLUfree(mlu);
}

// Saves the profile, with its description and copyright, and closes it.
void Save(cmsHPROFILE profile, const std::string& path, const char* description) {
    if (!profile)
        Fail("Little CMS made no profile for " + path);
    SetText(profile, cmsSigProfileDescriptionTag, description);
    SetText(profile, cmsSigCopyrightTag, "No copyright, use freely");
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size))
        Fail("cannot size " + path);
    Bytes bytes(size);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        Fail("cannot save " + path);
    cmsCloseProfile(profile);
    bytes.resize(size);
    FixCreationDate(bytes);
    WriteFile(path, bytes);
}

cmsHPROFILE GrayProfile() {
    // Gamma 2.2 over the D50 white.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return profile;
}

cmsHPROFILE RGBProfile() {
    // The published primaries and white point of Adobe RGB (1998), gamma 563/256.
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {
        {0.6400, 0.3300, 1.0}, {0.2100, 0.7100, 1.0}, {0.1500, 0.0600, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

// Lab and XYZ are colour-space profiles, usable as source and as target.
cmsHPROFILE ColorSpaceClass(cmsHPROFILE profile) {
    if (profile)
        cmsSetDeviceClass(profile, cmsSigColorSpaceClass);
    return profile;
}

// Little CMS's XYZ profile carries only the table into the connection space, so no transform
// can end in it; the identity table back out makes it a target as well. XYZ measures colours:
// a conversion that takes the profile's own intent takes the relative colorimetric one.
cmsHPROFILE XYZProfile() {
    cmsHPROFILE profile = ColorSpaceClass(cmsCreateXYZProfile());
    if (!profile)
        return profile;
    cmsSetHeaderRenderingIntent(profile, INTENT_RELATIVE_COLORIMETRIC);
    cmsPipeline* identity = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* curves = identity ? cmsStageAllocToneCurves(nullptr, 3, nullptr) : nullptr;
    if (!curves || !cmsPipelineInsertStage(identity, cmsAT_END, curves) ||
        !cmsWriteTag(profile, cmsSigBToA0Tag, identity))
        Fail("cannot write the XYZ profile's table out of the connection space");
    cmsPipelineFree(identity);
    return profile;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4)
        Fail("usage: icc_profiles OUTPUT_FOLDER [COLPROF_OUTPUT CMYK_FILE]");
    const std::string folder = argv[1];
    Save(GrayProfile(), folder + "/Generic Ostrivo Gray.icm", "Generic Ostrivo Gray Profile");
    Save(ColorSpaceClass(cmsCreateLab4Profile(nullptr)), folder + "/Generic Ostrivo Lab.icm",
         "Generic Ostrivo Lab Profile");
    Save(XYZProfile(), folder + "/Ostrivo XYZ Profile.icc", "Ostrivo XYZ Profile");
    Save(RGBProfile(), folder + "/AdobeRGB1998.icc", "Compatible with Adobe RGB (1998)");
    if (argc == 4) {
        Bytes cmyk = ReadFile(argv[2]);
        FixCreationDate(cmyk);
        WriteFile(argv[3], cmyk);
    }
    return 0;
}
