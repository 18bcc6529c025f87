#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GAPDFFile;

// A window of a file's bytes for the repair scanners. Bytes are asked for by absolute offset
// together with the offset from which the current token must stay readable; a miss reads a new
// window from there. A token that would need more than kMaxKept bytes in memory ends where the
// window ends, so a hostile run of bytes never makes the window grow without bound.
class GAFileWindow {
public:
    static constexpr int64_t kWindowSize = 1048576;
    static constexpr int64_t kMaxKept = 16 * kWindowSize;

    explicit GAFileWindow(GAPDFFile* file);

    // The byte at pos, or -1 when the file cannot supply it without dropping keepFrom.
    int Byte(int64_t pos, int64_t keepFrom) {
        if (pos >= mStart && pos < mEnd)
            return static_cast<uint8_t>(mBytes.Data()[pos - mStart]);
        return Refill(pos, keepFrom);
    }
    // Reads a window of kWindowSize bytes from start; false when start is outside the file.
    bool LoadAt(int64_t start);
    // Uses someone else's bytes as the window until the next refill; they stand at start.
    void Borrow(const char* bytes, int32_t count, int64_t start);

    int64_t GetFileSize();
    int64_t GetStart() const { return mStart; }
    int64_t GetEnd() const { return mEnd; }
    // The window bytes from pos to the window end; pos must lie inside the window.
    const char* DataAt(int64_t pos) const { return mBytes.Data() + (pos - mStart); }

private:
    int Refill(int64_t pos, int64_t keepFrom);
    bool ReadFrom(int64_t start, int64_t count);

    GAPDFFile* mFile;
    GBuffer mBytes;
    int64_t mStart = 0;
    int64_t mEnd = 0;
    int64_t mFileSize = -1;
};
