#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GAFileWindow.h"
#include "pdf/native/GAObjectCheckResult.h"

#include <cstdint>

class GAPDFFile;

// Examines the object that starts at a place the repair scan found: checks its syntax token by
// token without building it, captures the values of a few top-level dictionary keys, skips a
// stream's data by its Length and reports where the object ends. Malformed input becomes error
// tokens and result flags; nothing here throws.
class GAObjectChecker {
public:
    // Token codes. 0x100 marks tokens skipped between significant ones, 0x400 simple values,
    // 0x10000 structure and 0x10000000 errors.
    static constexpr int32_t kEndOfInput = 4;
    static constexpr int32_t kEndOfLine = 257;
    static constexpr int32_t kWhiteSpace = 258;
    static constexpr int32_t kComment = 259;
    static constexpr int32_t kNull = 1035;
    static constexpr int32_t kLiteralString = 3077;
    static constexpr int32_t kHexString = 3078;
    static constexpr int32_t kName = 3079;
    static constexpr int32_t kBool = 5128;
    static constexpr int32_t kInteger = 5641;
    static constexpr int32_t kReal = 9738;
    static constexpr int32_t kObjectHeader = 16396;
    static constexpr int32_t kReference = 16397;
    static constexpr int32_t kDictOpen = 65556;
    static constexpr int32_t kDictClose = 65557;
    static constexpr int32_t kArrayOpen = 65558;
    static constexpr int32_t kArrayClose = 65559;
    static constexpr int32_t kStream = 65560;
    static constexpr int32_t kEndStream = 65561;
    static constexpr int32_t kEndObj = 65562;
    static constexpr int32_t kError = 0x10000020;
    static constexpr int32_t kBadHexString = 0x10000023;

    static constexpr int32_t kSkippedBit = 0x100;
    static constexpr int32_t kSimpleValueBit = 0x400;

    // Containers nested deeper than this make the check fail: the object parser refuses them
    // too, and the check recurses once per level.
    static constexpr int32_t kMaxDepth = 100;
    // Longer names are error tokens; no key or value of interest comes near this.
    static constexpr int32_t kMaxNameBytes = 65535;

    explicit GAObjectChecker(GAPDFFile* file);

    void AddCapturedKey(const GName& key);
    // Checks the object starting at position; the bytes from cursor to windowEnd, when given,
    // are the file's bytes from there and are read in place instead of from the file.
    const GAObjectCheckResult& CheckObject(const char* cursor, const char* windowEnd,
                                           int64_t position);
    const GAObjectCheckResult& GetResult() const { return mResult; }
    // Puts the token reader at position (with the same optional bytes) without checking.
    void StartAt(const char* cursor, const char* windowEnd, int64_t position);

    int32_t NextToken();
    int32_t NextSignificantToken();
    void SkipBytes(int64_t n);

    int64_t GetPosition() const { return mPosition; }
    int64_t GetTokenBegin() const { return mTokenBegin; }
    // Decoded bytes of the last name token.
    const GBuffer& GetNameBytes() const { return mNameBytes; }
    // The last integer (the object number of a reference or header) and real.
    int64_t GetInteger() const { return mInteger; }
    int32_t GetGeneration() const { return mGeneration; }
    double GetReal() const { return mReal; }

private:
    int Byte(int64_t pos, int64_t keepFrom) { return mWindow.Byte(pos, keepFrom); }
    // A byte of a token whose earlier bytes need not stay readable.
    int Streamed(int64_t pos) { return mWindow.Byte(pos, pos); }
    bool CheckValue(int32_t token);
    bool CheckContainer(int32_t closeToken, bool isDict);
    void CaptureValue(const GName& key, int32_t token);
    const GName* FindCapturedKey() const;
    void CheckStreamPart();

    int32_t ScanLiteralString();
    int32_t ScanHexString();
    int32_t ScanName();
    int32_t ScanNumber();
    int32_t ScanKeyword();
    int32_t ScanSpaceRun();
    int32_t ScanComment();
    // Looks past an unsigned integer for the generation and R or obj of a reference or header.
    int32_t MatchReferenceOrHeader(int64_t afterNumber);
    int32_t ErrorRun(int64_t pos);

    GAFileWindow mWindow;
    int64_t mPosition = 0;
    int64_t mTokenBegin = 0;
    GBuffer mNameBytes;
    int64_t mInteger = 0;
    int32_t mGeneration = 0;
    double mReal = 0;
    int32_t mDepth = 0;
    GTable<GName> mCapturedKeys;
    GAObjectCheckResult mResult;
};
