#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCColorLibraryImp.h"

#include <cstdint>

class GInStream;

// The binary colour-library file:
//   "OSVCLBIN", version (1 or 2), colour count (16 bits, big-endian),
//   name length n (1 byte), name (n bytes of UTF-16, little-endian),
// then per colour: red, green, blue, flags (bit 0: CMYK follows, bit 1: Lab follows, version 2
// only), cyan, magenta, yellow, black in whole percent, six Lab bytes (L* whole and hundredths;
// a* and b* each as whole part + 128 and hundredths), name length and name as above.
// An odd name length keeps its whole UTF-16 units; the last byte is skipped.
class GCColorLibraryBin : public GCColorLibraryImp {
public:
    // The header is read at once; GCSimpleException kInvalidColorLibrary when it is damaged.
    explicit GCColorLibraryBin(const GPathName& path);
    GCColorLibraryBin(const GCColorLibraryBin& other);
    ~GCColorLibraryBin() override;

    GString GetName() override { return mName; }
    GString GetLicenseText() override { return GString(); }
    // The header's count, without reading a colour.
    int32_t GetColorCount() override { return mColorCount; }
    const GTable<GCColorLibInfo>& GetColors() override;
    GCColorLibraryHandle Clone() override;
    // Sets the count to the colours that remain.
    void RemoveColors(const GCColorLibraryPredicate& predicate) override;

    int32_t GetVersion() const { return mVersion; }
    // Where the first colour record starts in the file.
    int32_t GetColorOffset() const { return mColorOffset; }

    static constexpr int32_t kHeaderBufferSize = 1024;
    static constexpr int32_t kColorBufferSize = 100000;

private:
    void ReadBinaryHeader();
    void LoadBinaryColors();
    void ReadColorRecords(GInStream& in);

    GPathName mPath;
    GString mName;
    int32_t mColorCount;
    int32_t mColorOffset;
    int32_t mVersion;
    GTable<GCColorLibInfo> mColors;
    bool mLoaded;
};
