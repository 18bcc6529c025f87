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

    // Requests of fewer bytes than kAheadRequest are served from kAheadBytes inflated at a time
    // (on, the default) or each inflated on its own (off: zlib then decodes most of a small
    // request byte by byte rather than in its fast loop). The same bytes and failures either
    // way, the source read no sooner, and the same damage once the data is read (on, corrupt
    // data met ahead of the bytes handed out is reported from the read that met it).
    static constexpr int32_t kAheadRequest = 1024;
    static constexpr int32_t kAheadBytes = 4096;
    static void SetReadAhead(bool on);

private:
    enum State : int32_t { kNotStarted = 0, kInflating = 1, kFinished = 2 };

    GFlateDecode(GInStream* source, bool ownsSource);
    // False when the source had nothing more.
    bool ReadBlock();
    void Finish();
    // Inflates up to n bytes into to, as many as the data gives: fewer at its end, or once
    // need bytes are out and the source would have to be read for more.
    int32_t Inflate(char* to, int32_t n, int32_t need);

    z_stream_s* mZStream;
    int32_t mState;
    GBuffer mInput;
    // Bytes handed out since the start, and inflated since the start.
    int64_t mPosition;
    int64_t mInflated;
    // Bytes inflated ahead of the requests, those from mAheadFrom to mAheadTo not yet handed out.
    GBuffer mAhead;
    int32_t mAheadFrom = 0;
    int32_t mAheadTo = 0;
};
