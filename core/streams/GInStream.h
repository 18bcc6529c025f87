#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GBuffer;
class GOutStream;

// A pull source of bytes. Every subclass keeps these promises, on which the chunked operations
// below and every decorator rely:
// - Read delivers the whole request unless the data ends (a short read is taken as the end) and
//   answers -1, never 0, when it delivers nothing;
// - Rewind restarts the data from its first byte;
// - Clone gives an independent stream at the same position (owned by the caller), or null when
//   the class cannot be cloned.
class GInStream : private GNonCopyable {
public:
    // The chunk size of the chunked operations below.
    static constexpr int32_t kCopyChunkSize = 102400;
    // The most the default Skip asks of Read at a time.
    static constexpr int32_t kSkipChunkSize = 1048576;

    GInStream() = default;
    virtual ~GInStream();

    virtual GInStream* Clone() = 0;
    // Replaces the contents of out with the next bytes (at most n) and answers their count, or
    // -1 with out empty when nothing is delivered (end of data, or n of 0 or less).
    virtual int32_t Read(GBuffer& out, int32_t n) = 0;
    // Moves forward by up to n bytes and answers the distance (0 or less at the end). This one
    // reads and discards.
    virtual int64_t Skip(int64_t n);
    virtual void Rewind() = 0;

    // Reads the rest and writes it chunk by chunk; answers the sum of what Write answered.
    // Neither rewinds nor flushes.
    int64_t CopyTo(GOutStream& target);
    // Appends the whole data (from the start) to out and rewinds; answers the count appended.
    int32_t CopyAllTo(GBuffer& out);
    // Skips to the end, then rewinds; answers the distance skipped (the length, from the start).
    int64_t SkipToEnd();
    // Completes prefix, which holds the first bytes of the data, to n bytes (or the data's
    // length); the stream is left after the bytes read. A prefix of n bytes or more is left
    // alone and the stream is not touched.
    void ReadPrefix(GBuffer& prefix, int32_t n);
    // True when both streams deliver the same bytes from where they are to their ends.
    bool ContentEquals(GInStream& other);
    // The 16-byte MD5 digest of the rest of the stream (read in blocks of 1024 bytes) replaces
    // the contents of out; the stream is left at its end.
    static void ComputeMD5(GInStream& stream, GBuffer& out);
};
