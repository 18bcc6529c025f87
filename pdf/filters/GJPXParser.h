#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GJPXImageInfo.h"

#include <cstdint>

class GInStream;
class GJPXBoxReader;

// Reads the box structure of a JP2/JPX file at construction: the header boxes into a
// GJPXImageInfo and the contiguous codestream into memory. Box and field errors (2453) are
// thrown to the caller; an unsupported file just stops the parse. A parse for the header facts
// alone (readPastUnsupported) passes over a header box the decoder cannot handle (per-component
// depths, whose ihdr depth already says they vary) and reads the boxes after it.
class GJPXParser {
public:
    GJPXParser(GInStream& source, GBuffer& codestream, bool& foundCodestream,
               bool readPastUnsupported = false);
    virtual ~GJPXParser();
    GJPXParser(const GJPXParser&) = delete;
    GJPXParser& operator=(const GJPXParser&) = delete;

    // False when the data does not start with the JP2 signature box.
    bool IsValid() const { return mValid; }
    const GSmartPtr<GJPXImageInfo>& GetImageInfo() const { return mImageInfo; }

private:
    bool AcceptsFileType(GJPXBoxReader& reader) const;
    // False when the header holds something this reader cannot handle.
    bool ParseHeader(GJPXBoxReader& reader);
    void SortColorSpecs();

    bool mValid;
    bool mReadPastUnsupported;
    GSmartPtr<GJPXImageInfo> mImageInfo;
};
