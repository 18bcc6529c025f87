#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GAObject;
class GInStream;
class GOColorSpaceResource;

// The few facts of an embedded ICC profile that the model needs without the colour engine: the
// data colour space of the header and the media white and black points. Only the 128-byte
// header and the tag table are read, each once and on demand; a tag's data is read when asked
// for. The data comes from outside: short data, huge counts and offsets past the end never read
// or allocate beyond what the data holds.
class GOICCProfileSummary : private GNonCopyable {
public:
    enum ColorKind : int32_t {
        kGray = 0,
        kRGB = 1,
        kCMYK = 2,
        kLab = 3,
        kOther = 4,
    };

    // Reads a clone of the stream; a stream that cannot be cloned raises GSimpleException
    // (GException::kGeneral).
    explicit GOICCProfileSummary(GInStream& stream);
    // Takes the stream over.
    explicit GOICCProfileSummary(std::unique_ptr<GInStream> stream);
    ~GOICCProfileSummary();

    // Header bytes 16 to 19, big-endian; 0 when the data is shorter than 20 bytes.
    uint32_t GetColorSpaceSignature();
    ColorKind GetColorKind();
    // X, Y, Z of the last 'wtpt' tag; 0.9505 1.0 1.089 without one or when its data is short
    // or reaches past the end.
    void GetWhitePoint(GTable<double>& xyz);
    // The same for the last 'bkpt' tag; 0 0 0 without one.
    void GetBlackPoint(GTable<double>& xyz);
    // The space to use in place of the profile, borrowed from the object factory: the shared
    // device space of a gray, RGB or CMYK profile; for a Lab profile a new Lab space made in the
    // profile object's document with the profile's white and black points; otherwise null.
    GOColorSpaceResource* CreateAlternateSpace(const GAObject& profileObject);

    // Reads of the header so far, for tests.
    int32_t GetHeaderReadCount() const { return mHeaderReads; }

private:
    struct Tag {
        uint32_t mSignature;
        uint32_t mOffset;
        uint32_t mSize;
    };

    void ReadHeader();
    void ReadTags();
    // The XYZ numbers of the last tag of the signature into xyz; false when there is none or
    // its data cannot be read whole.
    bool ReadLastXYZTag(uint32_t signature, GTable<double>& xyz);
    // Reads up to n bytes from where the stream is, appending to out; answers the count.
    int32_t ReadUpTo(GBuffer& out, int32_t n);
    // Moves forward by up to n bytes in bounded steps; answers the distance.
    int64_t SkipUpTo(int64_t n);

    std::unique_ptr<GInStream> mStream;
    GBuffer mHeader;
    GTable<Tag> mTags;
    bool mHeaderRead = false;
    bool mTagsRead = false;
    int32_t mHeaderReads = 0;
};
