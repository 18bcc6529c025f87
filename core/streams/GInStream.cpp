#include "core/streams/GInStream.h"

#include "core/streams/GMD5Context.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"

#include <algorithm>
#include <cstring>

GInStream::~GInStream() = default;

int64_t GInStream::Skip(int64_t n) {
    if (n <= 0)
        return 0;
    GBuffer scratch;
    int64_t total = 0;
    while (total < n) {
        const int32_t step = static_cast<int32_t>(std::min<int64_t>(n - total, kSkipChunkSize));
        const int32_t got = Read(scratch, step);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

int64_t GInStream::CopyTo(GOutStream& target) {
    GBuffer chunk;
    chunk.Reserve(kCopyChunkSize);
    int64_t total = 0;
    // A stream that breaks its promise and answers 0 ends the copy rather than spinning on it.
    while (Read(chunk, kCopyChunkSize) > 0)
        total += target.Write(chunk);
    return total;
}

int32_t GInStream::CopyAllTo(GBuffer& out) {
    Rewind();
    GBuffer chunk;
    chunk.Reserve(kCopyChunkSize);
    const int32_t before = out.Length();
    int32_t got;
    do {
        got = Read(chunk, kCopyChunkSize);
        if (got > 0)
            out += chunk;
    } while (got == kCopyChunkSize);
    Rewind();
    return out.Length() - before;
}

int64_t GInStream::SkipToEnd() {
    int64_t total = 0;
    for (;;) {
        const int64_t skipped = Skip(kCopyChunkSize);
        if (skipped <= 0)
            break;
        total += skipped;
    }
    Rewind();
    return total;
}

void GInStream::ReadPrefix(GBuffer& prefix, int32_t n) {
    const int32_t held = prefix.Length();
    if (held >= n)
        return;
    Rewind();
    Skip(held);
    GBuffer rest;
    if (Read(rest, n - held) >= 0)
        prefix += rest;
}

bool GInStream::ContentEquals(GInStream& other) {
    GBuffer mine;
    GBuffer theirs;
    mine.Reserve(kCopyChunkSize);
    theirs.Reserve(kCopyChunkSize);
    for (;;) {
        const int32_t got = Read(mine, kCopyChunkSize);
        const int32_t otherGot = other.Read(theirs, kCopyChunkSize);
        if (got <= 0)
            return otherGot <= 0;
        if (got != otherGot || std::memcmp(mine.Data(), theirs.Data(), size_t(got)) != 0)
            return false;
    }
}

void GInStream::ComputeMD5(GInStream& stream, GBuffer& out) {
    constexpr int32_t kBlockSize = 1024;
    GMD5Context context;
    GMD5Init(context);
    GBuffer block;
    block.Reserve(kBlockSize);
    for (;;) {
        const int32_t got = stream.Read(block, kBlockSize);
        // A stream that answers 0 against its promise ends the digest rather than spinning.
        if (got <= 0)
            break;
        GMD5Update(context, block.Data(), static_cast<uint32_t>(block.Length()));
    }
    unsigned char digest[16];
    GMD5Final(digest, context);
    out.Assign(digest, 16);
}
