#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GADict;
class GAObject;

// What an image's or form's OPI dictionary says, in one plain record: which versions it holds
// and the entries of its version 1.3 and 2.0 dictionaries. The OPI inventory, check and fix read
// it; the fix writes changed file names back.
class OPIInfo {
public:
    OPIInfo();
    OPIInfo(const OPIInfo& other) = default;
    OPIInfo& operator=(const OPIInfo& other) = default;

    // Fills the record from an OPI dictionary. Entries that are missing or of another type keep
    // their defaults; nothing here throws for what the file holds.
    void Read(const GAObject& opi);
    // Writes fileName13 and fileName20 into copies of the version dictionaries present, made in
    // the dictionary's document, so that other images sharing a version dictionary keep theirs;
    // each copy replaces its version entry.
    void WriteFileNames(const GADict& opi) const;

    // The name a file specification gives: a string itself; of a dictionary its "F" string,
    // else the first string among the platform keys, this platform's own first. Anything else
    // gives an empty name.
    static void ReadFileName(const GAObject& fileSpec, GBuffer& fileName);
    // Puts the name where the version dictionary's "F" keeps one: "F" itself when a string, or,
    // in a file-specification dictionary, its "F" string, else the first platform key holding a
    // string. Nothing is written when none does.
    static void WriteFileName(const GADict& version, const GBuffer& fileName);

    // Bit 1: a 1.3 dictionary is present; bit 2: a 2.0 dictionary is present.
    int32_t versions;
    int32_t cropRect13[4];
    double cropFixed[4];
    // Cyan, magenta, yellow and black.
    double color[4];
    GBuffer colorName;
    // 1 Spot, 2 Process, 3 Separation.
    int32_t colorType;
    double tint;
    GBuffer comments;
    // Samples per pixel, bits per sample.
    int32_t imageType[2];
    bool overprint13;
    // The four corners.
    double position[8];
    double resolution[2];
    int32_t size13[2];
    // 0 or 1; -1 unknown.
    int32_t transparency;
    GBuffer fileName13;
    double size20[2];
    double cropRect20[4];
    int32_t includedImageDimensions[2];
    int32_t includedImageQuality;
    // 1 full_color, 2 registration, 3 an array of inks.
    int32_t inks;
    GBuffer mainImage;
    bool overprint20;
    GBuffer fileName20;
    // The 1.3 comments mark the image as a Scitex APR placeholder.
    bool scitexAPR;
};
