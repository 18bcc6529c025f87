#pragma once

#include "core/text/GBuffer.h"
#include "pdf/filters/GFilterStream.h"

#include <cstdint>

struct z_stream_s;

// Inflates zlib data (FlateDecode). Data that stops before the end of the zlib stream, or turns
// corrupt after some output, ends with what could be decoded and the decoder reports itself
// damaged (IsDamaged); corrupt data before any output fails with kZLibFailure. Bytes after the
// end of the zlib stream are never read.
class GFlateDecode : public GFilterStream {
public:
    // Borrows the source: it must outlive the decoder.
    explicit GFlateDecode(GInStream& source);
    // Takes the source over.
    explicit GFlateDecode(GInStream* source);
    ~GFlateDecode() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    enum State : int32_t { kNotStarted = 0, kInflating = 1, kFinished = 2 };

    GFlateDecode(GInStream* source, bool ownsSource);
    // False when the source had nothing more.
    bool ReadBlock();
    void Finish();

    z_stream_s* mZStream;
    int32_t mState;
    GBuffer mInput;
    // Bytes handed out since the start.
    int64_t mPosition;
};
