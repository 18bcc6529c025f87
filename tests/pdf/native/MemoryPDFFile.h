/*
 * Serves a string's bytes as a GAPDFFile: Read works from a position kept between calls, while
 * NewStreamAt starts at its own offset and leaves that position alone.
 */
#pragma once

// A PDF file held in memory, for the tests of the byte-level readers.

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAPDFFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace repairtest {

class MemoryPDFFile : public GAPDFFile {
public:
    explicit MemoryPDFFile(std::string bytes) : mBytes(std::move(bytes)) {}

    GInStream* NewStreamAt(int64_t offset) override {
        // An offset at or past the end gives an empty slice, a negative one the whole file.
        const int64_t from = std::clamp<int64_t>(offset, 0, Size());
        mSlice = GBuffer(mBytes.data() + from, static_cast<int32_t>(Size() - from));
        return new GMemoryInStream(mSlice);
    }
    int64_t GetSize() override { return Size(); }
    int64_t GetPosition() override { return mPosition; }
    // Accepts any offset, even a negative one or one past the end; Read clamps it.
    bool SetPosition(int64_t offset) override {
        mPosition = offset;
        return true;
    }
    int32_t Read(GBuffer& out, int32_t count) override {
        ++mReads;
        const int64_t from = std::clamp<int64_t>(mPosition, 0, Size());
        // With 10 bytes, position 8 and count 5, n is 2 and the position becomes 10; the next read
        // finds 0 bytes and returns -1.
        const int64_t n = std::min<int64_t>(count, Size() - from);
        out.Assign(mBytes.data() + from, static_cast<int32_t>(n));
        mPosition = from + n;
        return n > 0 ? static_cast<int32_t>(n) : -1;
    }
    int32_t Write(const GBuffer&) override { return -1; }
    const GPathName& GetPathName() const override { return mPath; }

    int32_t GetReadCount() const { return mReads; }

private:
    int64_t Size() const { return static_cast<int64_t>(mBytes.size()); }

    std::string mBytes;
    GPathName mPath;
    GBuffer mSlice;
    int64_t mPosition = 0;
    int32_t mReads = 0;
};

} // namespace repairtest
