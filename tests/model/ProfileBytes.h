#pragma once

// ICC profiles for the model's tests: written by Little CMS from its built-in profiles, read
// from disk, and patched byte by byte where a test needs a damaged or unusual profile.

#include "tests/FileBytes.h"

#include <lcms2.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace profilebytes {

// The CMYK profile built from icc-profiles-free's FOGRA39 data (scripts/gen/icc_profiles).
constexpr const char* kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

// The header's creation date (bytes 24 to 35: year, month, day, hours, minutes, seconds) set to
// 2000-01-01 00:00:00. Little CMS stamps the time of the call, so that two profiles made from
// the same recipe a second apart would differ; with the date fixed they are the same bytes.
inline void FixCreationDate(std::string& bytes) {
    if (bytes.size() < 36)
        return;
    const uint16_t date[6] = {2000, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) {
        bytes[24 + 2 * i] = char(date[i] >> 8);
        bytes[25 + 2 * i] = char(date[i] & 0xFF);
    }
}

inline std::string Save(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, &bytes[0], &size);
    cmsCloseProfile(profile);
    FixCreationDate(bytes);
    return bytes;
}

inline std::string SRGB() {
    return Save(cmsCreate_sRGBProfile());
}

inline std::string Lab() {
    return Save(cmsCreateLab4Profile(nullptr));
}

// A gray profile with gamma 2.2 on D50 and a media black point of (0.01, 0.0105, 0.008).
inline std::string GrayWithBlackPoint() {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    const cmsCIEXYZ black = {0.01, 0.0105, 0.008};
    cmsWriteTag(profile, cmsSigMediaBlackPointTag, &black);
    return Save(profile);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

inline uint32_t Word(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

inline void SetWord(std::string& bytes, size_t at, uint32_t value) {
    bytes[at] = char(value >> 24);
    bytes[at + 1] = char(value >> 16);
    bytes[at + 2] = char(value >> 8);
    bytes[at + 3] = char(value);
}

// The index in the tag table of the first tag of the signature, or -1.
inline int32_t FindTag(const std::string& bytes, const char* signature) {
    const uint32_t count = Word(bytes, 128);
    for (uint32_t i = 0; i < count; ++i)
        if (bytes.compare(132 + 12 * i, 4, signature) == 0)
            return int32_t(i);
    return -1;
}

} // namespace profilebytes
