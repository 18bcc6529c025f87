#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GInStream;
template <typename T>
class GTable;

// Splits a byte stream into delimiter bytes, keywords, integers, reals and other words. The caller
// names the delimiter bytes and the keywords (word -> id); nothing else of a syntax is known here.
//
// The source is read ahead in chunks, so its own position is not where the last token ended;
// GetConsumed tells how many bytes the tokens so far took.
//
// Hostile data is refused, never wrapped or grown without bound: a word longer than
// kMaxTokenLength throws GSimpleException 40290 ("Buffer too long"); an integer or real whose
// integer part does not fit 63 bits throws GSimpleException 2452 ("Invalid data to decode"), and
// so does GetInt for a value outside the 32-bit range.
class GStreamTokenizer : private GNonCopyable {
public:
    enum : int32_t {
        kDelimiter = -1,
        kEnd = -2,
        kWord = -3,
        kInteger = -4,
        kReal = -5,
    };
    static constexpr int32_t kChunkSize = 1024;
    // Far above any name, number or keyword of PDF or Type 1 fonts, small enough that a stream of
    // one endless word cannot exhaust memory.
    static constexpr int32_t kMaxTokenLength = 1048576;

    // Takes the source over (deleted with the tokenizer). Null throws GSimpleException 2450.
    GStreamTokenizer(GInStream* source, const GDict<GBuffer, int32_t>& keywords,
                     const GTable<uint8_t>& delimiters);
    // Reads through a clone of source. A source that cannot be cloned throws GSimpleException 2450.
    GStreamTokenizer(GInStream& source, const GDict<GBuffer, int32_t>& keywords,
                     const GTable<uint8_t>& delimiters);
    ~GStreamTokenizer();

    // The type of the next token: one of the k... values above or a keyword's id.
    int32_t NextToken();

    int64_t GetLong() const { return mSign * mIntegerPart; }
    int32_t GetInt() const;
    double GetReal() const { return (static_cast<double>(mIntegerPart) + mFraction) * mSign; }

    const GBuffer& GetTokenText() const { return mTokenText; }
    int32_t GetTokenType() const { return mTokenType; }
    // Bytes of all tokens returned so far; 64-bit, as content passes 2 GB in large files.
    int64_t GetConsumed() const { return mConsumed; }

    // The bytes the next tokens will take, as far as the chunk read holds them (a delimiter that
    // ended the last word first): a reader of a fixed layout checks them here and takes them with
    // SkipBuffered, as many tokens would, without a read of the source.
    int32_t GetBuffered(const char*& bytes) const;
    // Takes n of the bytes GetBuffered told (n at most their count), as tokens would take them.
    void SkipBuffered(int32_t n);

private:
    void Init(const GDict<GBuffer, int32_t>& keywords, const GTable<uint8_t>& delimiters);
    bool Refill();
    void AppendToToken(const char* bytes, int32_t n);
    int32_t Classify();
    int32_t ScanInteger(int32_t pos);
    int32_t ScanFraction(int32_t pos, bool integerOverflow);

    GInStream* mSource;
    GBuffer mChunk;
    int32_t mCursor;
    bool mEnded;
    GDict<GBuffer, int32_t> mKeywords;
    // Cheap pre-checks that spare most words the keyword lookup.
    int32_t mLongestKeyword;
    bool mKeywordFirstByte[256];
    bool mDelimiter[256];
    GBuffer mTokenText;
    int64_t mConsumed;
    int32_t mTokenType;
    int32_t mPendingType;
    GBuffer mPendingText;
    int32_t mSign;
    int64_t mIntegerPart;
    double mFraction;
};
