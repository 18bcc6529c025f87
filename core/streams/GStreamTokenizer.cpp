#include "core/streams/GStreamTokenizer.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"

#include <cstring>

namespace {

constexpr int32_t kInvalidData = 2452;
// Past this the fraction's divisor would leave the 64-bit range; later digits are ignored.
constexpr int64_t kFractionDivisorLimit = 922337203685477580LL;
constexpr int64_t kIntegerLimit = INT64_MAX;

bool GStreamTokenizerIsDigit(char c) {
    return c >= '0' && c <= '9';
}

GInStream* CloneOf(GInStream& source) {
    GInStream* clone = source.Clone();
    if (!clone)
        throw GSimpleException(GException::kGeneral);
    return clone;
}

} // namespace

GStreamTokenizer::GStreamTokenizer(GInStream* source, const GDict<GBuffer, int32_t>& keywords,
                                   const GTable<uint8_t>& delimiters)
    : mSource(source), mCursor(0), mEnded(false), mKeywords(keywords), mLongestKeyword(0),
      mConsumed(0), mTokenType(kWord), mPendingType(kWord), mSign(1), mIntegerPart(0),
      mFraction(0.0) {
    if (!mSource)
        throw GSimpleException(GException::kGeneral);
    try {
        Init(keywords, delimiters);
    } catch (...) {
        delete mSource;
        throw;
    }
}

GStreamTokenizer::GStreamTokenizer(GInStream& source, const GDict<GBuffer, int32_t>& keywords,
                                   const GTable<uint8_t>& delimiters)
    : GStreamTokenizer(CloneOf(source), keywords, delimiters) {}

GStreamTokenizer::~GStreamTokenizer() {
    delete mSource;
}

void GStreamTokenizer::Init(const GDict<GBuffer, int32_t>& keywords,
                            const GTable<uint8_t>& delimiters) {
    std::memset(mDelimiter, 0, sizeof mDelimiter);
    for (int32_t i = 0; i < delimiters.GetCount(); ++i)
        mDelimiter[delimiters[i]] = true;
    std::memset(mKeywordFirstByte, 0, sizeof mKeywordFirstByte);
    for (int32_t i = keywords.Next(0); i >= 0; i = keywords.Next(i + 1)) {
        const GBuffer& word = keywords.KeyAt(i);
        if (word.IsEmpty())
            continue;
        mKeywordFirstByte[static_cast<uint8_t>(word.Data()[0])] = true;
        if (word.Length() > mLongestKeyword)
            mLongestKeyword = word.Length();
    }
    Refill();
}

bool GStreamTokenizer::Refill() {
    mCursor = 0;
    if (mSource->Read(mChunk, kChunkSize) <= 0 || mChunk.IsEmpty()) {
        mChunk.SetLength(0);
        mEnded = true;
        return false;
    }
    return true;
}

void GStreamTokenizer::AppendToToken(const char* bytes, int32_t n) {
    if (n > kMaxTokenLength - mTokenText.Length())
        throw GSimpleException(GException::kBufferTooLong);
    mTokenText.Append(bytes, n);
}

int32_t GStreamTokenizer::NextToken() {
    if (mPendingType != kWord) {
        mTokenText.Swap(mPendingText);
        mPendingType = kWord;
        mTokenType = kDelimiter;
        ++mConsumed;
        return mTokenType;
    }
    mTokenText.SetLength(0);
    mTokenType = kEnd;
    while (!mEnded) {
        const int32_t length = mChunk.Length();
        if (mCursor >= length) {
            if (!Refill())
                break;
            continue;
        }
        const char* data = mChunk.Data();
        int32_t pos = mCursor;
        while (pos < length && !mDelimiter[static_cast<uint8_t>(data[pos])])
            ++pos;
        if (pos > mCursor) {
            AppendToToken(data + mCursor, pos - mCursor);
            mTokenType = kWord;
        }
        if (pos == length) {
            // The word may go on in the next chunk.
            mCursor = pos;
            continue;
        }
        mCursor = pos + 1;
        if (mTokenType == kEnd) {
            mTokenText.Append(data + pos, 1);
            mTokenType = kDelimiter;
        } else {
            mPendingText.Assign(data + pos, 1);
            mPendingType = kDelimiter;
        }
        break;
    }
    if (mTokenType == kWord)
        mTokenType = Classify();
    mConsumed += mTokenText.Length();
    return mTokenType;
}

int32_t GStreamTokenizer::Classify() {
    const int32_t length = mTokenText.Length();
    const char first = mTokenText.Data()[0];
    if (length <= mLongestKeyword && mKeywordFirstByte[static_cast<uint8_t>(first)]) {
        if (const int32_t* id = mKeywords.Find(mTokenText))
            return *id;
    }
    mFraction = 0.0;
    if (first == '+' || first == '-') {
        mSign = first == '-' ? -1 : 1;
        mIntegerPart = 0;
        return ScanInteger(1);
    }
    if (GStreamTokenizerIsDigit(first)) {
        mSign = 1;
        mIntegerPart = first - '0';
        return ScanInteger(1);
    }
    if (first == '.') {
        mSign = 1;
        mIntegerPart = 0;
        return ScanFraction(1, false);
    }
    return kWord;
}

int32_t GStreamTokenizer::ScanInteger(int32_t pos) {
    const char* text = mTokenText.Data();
    const int32_t length = mTokenText.Length();
    // Overflow is reported only once the text has proven to be a number: a long digit run
    // followed by letters is an ordinary word.
    bool overflow = false;
    for (; pos < length; ++pos) {
        const char c = text[pos];
        if (c == '.')
            return ScanFraction(pos + 1, overflow);
        if (!GStreamTokenizerIsDigit(c))
            return kWord;
        const int digit = c - '0';
        if (mIntegerPart > (kIntegerLimit - digit) / 10)
            overflow = true;
        else
            mIntegerPart = mIntegerPart * 10 + digit;
    }
    if (overflow)
        throw GSimpleException(kInvalidData);
    return kInteger;
}

int32_t GStreamTokenizer::ScanFraction(int32_t pos, bool integerOverflow) {
    const char* text = mTokenText.Data();
    const int32_t length = mTokenText.Length();
    int64_t collected = 0;
    int64_t divisor = 1;
    // Digits past the divisor limit are ignored, but a letter after them still makes a word.
    for (; pos < length; ++pos) {
        const char c = text[pos];
        if (!GStreamTokenizerIsDigit(c)) {
            mFraction = static_cast<double>(collected) / static_cast<double>(divisor);
            return kWord;
        }
        if (divisor < kFractionDivisorLimit) {
            collected = collected * 10 + (c - '0');
            divisor *= 10;
        }
    }
    if (integerOverflow)
        throw GSimpleException(kInvalidData);
    mFraction = static_cast<double>(collected) / static_cast<double>(divisor);
    return kReal;
}

int32_t GStreamTokenizer::GetBuffered(const char*& bytes) const {
    // A delimiter waiting to be returned is the chunk's byte before the cursor: it was met
    // there, and the chunk is read again only once the cursor reaches its end.
    const int32_t start = mPendingType != kWord ? mCursor - 1 : mCursor;
    bytes = mChunk.Data() + start;
    return mChunk.Length() - start;
}

void GStreamTokenizer::SkipBuffered(int32_t n) {
    if (n <= 0)
        return;
    const bool pending = mPendingType != kWord;
    const int32_t fromChunk = pending ? n - 1 : n;
    // Checked before anything is taken, so that a refused count leaves the tokenizer as it was.
    if (fromChunk > mChunk.Length() - mCursor)
        throw GSimpleException(GException::kBufferTooLong);
    if (pending) {
        mPendingType = kWord;
        mPendingText.SetLength(0);
    }
    mCursor += fromChunk;
    mConsumed += n;
    mTokenText.SetLength(0);
    mTokenType = kDelimiter;
}

int32_t GStreamTokenizer::GetInt() const {
    const int64_t value = GetLong();
    if (value < INT32_MIN || value > INT32_MAX)
        throw GSimpleException(kInvalidData);
    return static_cast<int32_t>(value);
}
