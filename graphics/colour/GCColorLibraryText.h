#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCColorLibraryImp.h"

#include <cstdint>

class GBin2TextStream;

// The text colour-library file: blocks of dictionary text. The first block is the header, with
// the library's name under "ColorLibrary" and licence texts under "License" followed by a
// language code ("LicenseenUS"); each following block is one colour as GCColorLibInfo writes
// it, up to the end of the file or the first empty block.
class GCColorLibraryText : public GCColorLibraryImp {
public:
    // The header is read at once; GCSimpleException kInvalidColorLibrary without one or without
    // "ColorLibrary" in it.
    explicit GCColorLibraryText(const GPathName& path);
    GCColorLibraryText(const GCColorLibraryText& other);
    ~GCColorLibraryText() override;

    GString GetName() override { return mName; }
    // The text of the current language, else the English one, else empty.
    GString GetLicenseText() override;
    // Reads the colours to count them.
    int32_t GetColorCount() override;
    const GTable<GCColorLibInfo>& GetColors() override;
    GCColorLibraryHandle Clone() override;
    void RemoveColors(const GCColorLibraryPredicate& predicate) override;

    static constexpr int32_t kBufferSize = 1024;

private:
    void ReadTextHeader();
    void LoadTextColors();
    void ReadColorBlocks(GBin2TextStream& reader);

    GPathName mPath;
    GString mName;
    GDict<GBuffer, GString> mHeader;
    GTable<GCColorLibInfo> mColors;
    bool mLoaded;
};
