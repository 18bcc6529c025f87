#pragma once

#include "pdf/native/GAFileWindow.h"

#include <cstdint>

class GAPDFFile;

// Walks a whole file from its header and reports the landmarks a rebuilt cross-reference needs:
// object headers, "xref" sections, "trailer" keywords and "startxref" values. Bytes that start
// none of them are passed over one at a time, so landmarks behind junk are still found.
class GARepairScanner {
public:
    static constexpr int32_t kStartXRef = 1;
    static constexpr int32_t kXRef = 2;
    static constexpr int32_t kTrailer = 3;
    static constexpr int32_t kObjectHeader = 4;
    static constexpr int32_t kEndOfFile = 101;

    struct Match {
        // Absolute file offset of the first byte of the match.
        int64_t mOffset = 0;
        // Object number of a header, or the value after "startxref".
        int64_t mNumber = 0;
        int32_t mGeneration = 0;
    };

    explicit GARepairScanner(GAPDFFile* file);

    int32_t NextToken(Match& match);
    void Seek(int64_t offset);

    // Absolute offset of the next byte to scan; right after "obj" when a header was reported.
    int64_t GetPosition() const { return mCursor; }
    // The bytes held from the cursor on, for a checker that starts where the scan stands.
    const char* GetCursorData() const;
    int32_t GetCursorBytes() const;

private:
    int Byte(int64_t pos, int64_t keepFrom) { return mWindow.Byte(pos, keepFrom); }
    bool MatchObjectHeader(int64_t start, Match& match, int64_t& resume);
    bool MatchXRef(int64_t start);
    bool MatchStartXRef(int64_t start, Match& match, int64_t& end);
    bool MatchWord(int64_t start, const char* word, int64_t& end);
    bool FollowsRegular(int64_t pos);
    // Reads an unsigned decimal of at most 18 digits; false on none or too many.
    bool ReadDigits(int64_t& pos, int64_t keepFrom, int64_t& value);
    int64_t SkipSpaces(int64_t pos, int64_t keepFrom);
    int64_t SkipRun(int64_t pos, bool (*inRun)(int));

    GAPDFFile* mFile;
    GAFileWindow mWindow;
    int64_t mCursor = 0;
};
