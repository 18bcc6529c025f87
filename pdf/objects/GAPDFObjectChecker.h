#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAPDFObjectFinding.h"

#include <cstdint>
#include <memory>

class GAPDFFile;
class GStreamTokenizer;

// Checks the byte syntax of one indirect object against the archival file-structure rules: the
// line ends around "obj", "stream", "endstream" and "endobj", the stream Length against its
// data, and the limits on integers, names, arrays and dictionaries. It records findings and
// never throws on its own: malformed input ends the check early. Errors of reading the file
// pass through.
class GAPDFObjectChecker : private GNonCopyable {
public:
    enum : int32_t {
        kUnexpectedEnd = 0,
        kNonEOLBeforeObject = 1,
        kNoObjectNumber = 2,
        kBadTokenAfterNumber = 3,
        kNonSpaceAfterNumber = 4,
        kExtraSpaceAfterNumber = 5,
        kNoGeneration = 6,
        kBadTokenAfterGeneration = 7,
        kNonSpaceAfterGeneration = 8,
        kExtraSpaceAfterGeneration = 9,
        kNoObjKeyword = 10,
        kNoEOLAfterObj = 11,
        kBadReference = 12,
        kOddHexString = 13,
        kBadHexCharacter = 14,
        kCRWithoutLFAfterStream = 15,
        kNoEOLAfterStream = 16,
        kNoEOLBeforeEndstream = 17,
        kBadEOLCharacter = 18,
        kNoEndstream = 19,
        kJunkBeforeEndobj = 20,
        kNoEOLBeforeEndobj = 21,
        kNoEndobj = 22,
        kNoEOLAfterEndobj = 23,
        kNoStreamKeyword = 24,
        kLengthMismatch = 25,
        kIntegerTooSmall = 26,
        kIntegerTooLarge = 27,
        kArrayTooLong = 28,
        kNameTooLong = 29,
        kDictionaryTooLong = 30,
        kStringTooLong = 31,
    };
    static constexpr int32_t kMaxArrayElements = 8191;
    static constexpr int32_t kMaxDictionaryEntries = 4095;
    static constexpr int32_t kMaxNameBytes = 127;
    // Arrays and dictionaries nested deeper than this end the check: the scan recurses.
    static constexpr int32_t kMaxNesting = 100;

    // The file is borrowed; offset is where the object's number starts.
    GAPDFObjectChecker(GAPDFFile& file, int64_t offset);
    ~GAPDFObjectChecker();

    // Both answer non-zero when the object was read to its end.
    int32_t CheckObject();
    int32_t CheckStreamObject(int64_t length);

    const GTable<GAPDFObjectFinding>& GetFindings() const { return mFindings; }
    // Strings of more bytes than this (as decoded from their literal or hexadecimal form) are
    // recorded; 0, the default, measures none.
    void SetMaxStringBytes(int64_t limit) { mMaxStringBytes = limit; }

private:
    struct Token {
        int32_t mType = 0;
        GBuffer mText;
        int64_t mInteger = 0;
    };
    // What reading one value met.
    enum class Value { kFailed, kOther, kInteger, kReference, kEndArray, kEndDict, kName };

    static bool IsDelimiter(const Token& token);
    static bool IsByte(const Token& token, char byte);
    static bool IsWhitespace(const Token& token);
    static bool IsComment(const Token& token);

    int32_t Run();
    void Record(int32_t code);
    Token NextToken();
    void PushBack(const Token& token);
    bool IsEOL(const Token& token);
    void SkipCommentRest();
    bool ReadsEOLBefore();
    // Reads the white space between two header words into `token`, which then holds the next
    // word; records the first fault with the given codes.
    bool SkipSeparator(Token& token, int32_t badToken, int32_t nonSpace, int32_t extraSpace);
    bool CheckHeader();
    bool CheckStreamPart();
    bool CheckEnd();
    Value ReadValue(int32_t depth);
    Value ReadLiteralString();
    // The bytes an escape stands for: its "\\" read, token is what follows it.
    static int64_t EscapedBytes(const Token& token);
    void MeasureString(int64_t bytes);
    Value ReadName();
    Value ReadHexString();
    Value ReadArray(int32_t depth);
    Value ReadDictionary(int32_t depth);
    Value ReadInLocation(const GBuffer& step, int32_t depth);

    GAPDFFile& mFile;
    int64_t mOffset;
    int64_t mExpectedLength;
    std::unique_ptr<GStreamTokenizer> mTokenizer;
    Token mPushedBack;
    bool mHasPushedBack;
    GTable<GBuffer> mLocation;
    GTable<GAPDFObjectFinding> mFindings;
    bool mEOLBefore;
    int32_t mIntegerRun;
    GBuffer mNameText;
    int64_t mMaxStringBytes = 0;
};
