#pragma once

#include "model/content/GOContentLexer.h"

// The content-stream scanner: numbers, names, literal and hexadecimal strings, brackets, the
// keywords true, false and null, and each operator of the content-stream operator set as a code
// of its own. Syntax errors never throw: bad bytes become the unknown token, limit violations are
// recorded in the problem set and scanning goes on.
class GOSimpleContentLexer : public GOContentLexer {
public:
    enum Token : int32_t {
        kName = 0,
        kString = 1,
        kArrayBegin = 2,
        kArrayEnd = 3,
        kDictBegin = 4,
        kDictEnd = 5,
        kReal = 6,
        kInteger = 7,
        kTrue = 71,
        kFalse = 72,
        kNull = 73,
        kUnknown = 84,
        kEnd = 86
    };
    enum Problem : int32_t {
        kUnterminatedString = 0,
        kIntegerTooLarge = 1,
        kIntegerTooSmall = 2,
        kStringTooLong = 3,
        kNameTooLong = 4
    };
    static constexpr int32_t kMaxStringLength = 32767;
    static constexpr int32_t kMaxNameLength = 127;
    static constexpr int32_t kUnterminatedStringMessage = 1100100;
    static constexpr int32_t kMessageSignal = 300;

    explicit GOSimpleContentLexer(const GTable<GAObject>& streams);

    int32_t NextToken() override;
    int32_t GetInteger() const override;
    double GetReal() const override { return mSign * (mIntegerPart + mFraction); }
    const GBuffer& GetName() const override { return mName; }
    const GBuffer& GetString() const override { return mString; }
    bool IsHexString() const override { return mHex; }
    const GSet<int32_t>& GetProblems() const override { return mProblems; }

private:
    int32_t ScanToken();
    int32_t ScanOperator(uint8_t first);
    int32_t ScanNumber(uint8_t first);
    void ScanName();
    void ScanLiteralString();
    void ScanHexString();
    int32_t EndCheck(int32_t token);
    int32_t EndCheckRead(int32_t token, uint8_t next);
    bool Match(uint8_t expected);
    static void SendUnterminated();

    double mIntegerPart;
    double mFraction;
    int32_t mSign;
    GBuffer mName;
    int32_t mNameLength;
    GBuffer mString;
    bool mHex;
    GSet<int32_t> mProblems;
    bool mDone;
};
