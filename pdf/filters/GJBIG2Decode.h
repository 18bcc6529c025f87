#pragma once

#include "pdf/filters/GFilterStream.h"

#include <cstdint>
#include <memory>

class JBIG2Stream;

// The JBIG2Decode filter: decodes the embedded JBIG2 data of one page, with the segments of an
// optional JBIG2Globals stream, when it is made (and again on Rewind) and hands out the page
// rows of (width + 7) / 8 bytes, 0 = black. A page larger than the decoded-size limit fails
// with kInvalidDataToDecode, and so does a whole JBIG2 file (with its file header) in place of
// the embedded data; damaged JBIG2 data ends with what was decoded so far.
class GJBIG2Decode : public GFilterStream {
public:
    // Borrow the streams: they must outlive the decoder. globals may be null.
    GJBIG2Decode(GInStream& source, GInStream* globals);
    explicit GJBIG2Decode(GInStream& source);
    // Takes both streams over (globals may be null).
    GJBIG2Decode(GInStream* source, GInStream* globals);
    ~GJBIG2Decode() override;

    // Answers null: the decoder cannot be cloned.
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    // Decodes the page again.
    void Rewind() override;

private:
    GJBIG2Decode(GInStream* source, GInStream* globals, bool owns);

    std::unique_ptr<JBIG2Stream> mDecoder;
};
