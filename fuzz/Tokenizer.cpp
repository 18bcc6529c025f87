// Tokenizes the input with the PDF reader's keywords and delimiters, once from memory and once
// through a source that delivers a few bytes per read (picked by the first byte), and checks that
// both give the same tokens, that the tokens put together are the input, and that the consumed
// count adds up. Overlong words and numbers end with the tokenizer's exceptions. Through the
// trickling source again, the bytes the tokenizer says it holds after each token must be the
// input's next bytes; some of them taken at once after a token picked by the second byte, the
// tokens after must be those of a tokenizer of the rest of the input.
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Tokenizer: %s\n", what);
    std::abort();
}

class TrickleStream : public GInStream {
public:
    TrickleStream(const uint8_t* data, size_t size, int32_t limit)
        : mData(data), mSize(size), mLimit(limit) {}
    GInStream* Clone() override { return nullptr; }
    int32_t Read(GBuffer& out, int32_t n) override {
        const size_t left = mSize - mPosition;
        size_t count = left < size_t(mLimit) ? left : size_t(mLimit);
        if (n <= 0 || count == 0) {
            out = GBuffer();
            return -1;
        }
        if (count > size_t(n))
            count = size_t(n);
        out.Assign(mData + mPosition, static_cast<int32_t>(count));
        mPosition += count;
        return static_cast<int32_t>(count);
    }
    void Rewind() override { mPosition = 0; }

private:
    const uint8_t* mData;
    size_t mSize;
    int32_t mLimit;
    size_t mPosition = 0;
};

struct Token {
    int32_t type;
    std::string text;
    int64_t value;
    bool operator==(const Token& o) const {
        return type == o.type && text == o.text && value == o.value;
    }
};

const GDict<GBuffer, int32_t>& Keywords() {
    static const GDict<GBuffer, int32_t> keywords = [] {
        GDict<GBuffer, int32_t> k;
        const char* words[] = {"obj",    "R",    "stream", "endstream",
                               "endobj", "null", "true",   "false"};
        for (int32_t i = 0; i < 8; ++i)
            k.Set(GBuffer(words[i]), i + 1);
        return k;
    }();
    return keywords;
}

const GTable<uint8_t>& Delimiters() {
    static const GTable<uint8_t> delimiters = [] {
        GTable<uint8_t> d;
        for (const char c : std::string(" \t\r\n\f/[]<>(){}%", 16))
            d.Append(static_cast<uint8_t>(c));
        d.Append(0);
        return d;
    }();
    return delimiters;
}

Token TokenOf(const GStreamTokenizer& tokenizer, int32_t type) {
    int64_t value = 0;
    if (type == GStreamTokenizer::kInteger || type == GStreamTokenizer::kReal)
        value = tokenizer.GetLong();
    return {type, GBuffer::ToStdString(tokenizer.GetTokenText()), value};
}

// The tokens up to the end, and the exception id that stopped them (0 for none).
std::vector<Token> Tokenize(GInStream* source, int32_t& errorId, int64_t& consumed) {
    const GDict<GBuffer, int32_t>& keywords = Keywords();
    const GTable<uint8_t>& delimiters = Delimiters();
    std::vector<Token> tokens;
    errorId = 0;
    GStreamTokenizer tokenizer(source, keywords, delimiters);
    int64_t sum = 0;
    try {
        for (;;) {
            const int32_t type = tokenizer.NextToken();
            if (type == GStreamTokenizer::kEnd)
                break;
            const GBuffer& text = tokenizer.GetTokenText();
            if (text.IsEmpty() || text.Length() > GStreamTokenizer::kMaxTokenLength)
                Fail("token text empty or beyond the cap");
            if (type == GStreamTokenizer::kDelimiter && text.Length() != 1)
                Fail("delimiter token longer than one byte");
            sum += text.Length();
            tokens.push_back(TokenOf(tokenizer, type));
        }
    } catch (const GSimpleException& e) {
        errorId = e.GetErrorId();
        if (errorId != 2452 && errorId != GException::kBufferTooLong)
            Fail("unexpected exception id");
    }
    consumed = tokenizer.GetConsumed();
    if (errorId == 0 && consumed != sum)
        Fail("consumed count differs from the token lengths");
    return tokens;
}

// Tokenizes data through the trickling source, checking after each token that the bytes held
// are the input's next ones. After token skipAt (or before the first, for 0), takes pick modulo
// one more than the count held at once; the tokens after go to rest and the input offset they
// start from to restFrom (-1 when the data ended before).
void TokenizeWithSkip(const uint8_t* data, size_t size, int32_t limit, int32_t skipAt,
                      uint32_t pick, std::vector<Token>& rest, int32_t& errorId, int64_t& consumed,
                      int64_t& restFrom) {
    GStreamTokenizer tokenizer(new TrickleStream(data, size, limit), Keywords(), Delimiters());
    errorId = 0;
    restFrom = -1;
    const auto checkHeld = [&] {
        const char* bytes = nullptr;
        const int32_t held = tokenizer.GetBuffered(bytes);
        const int64_t at = tokenizer.GetConsumed();
        if (held < 0 || at + held > int64_t(size) ||
            (held > 0 && std::memcmp(bytes, data + at, size_t(held)) != 0))
            Fail("bytes held are not the input's next bytes");
        return held;
    };
    try {
        for (int32_t index = 0;; ++index) {
            const int32_t held = checkHeld();
            if (index == skipAt && restFrom < 0) {
                const int32_t n = int32_t(pick % (uint32_t(held) + 1));
                const int64_t before = tokenizer.GetConsumed();
                tokenizer.SkipBuffered(n);
                if (tokenizer.GetConsumed() != before + n)
                    Fail("bytes taken at once miscounted");
                restFrom = before + n;
                checkHeld();
            }
            const int32_t type = tokenizer.NextToken();
            if (type == GStreamTokenizer::kEnd)
                break;
            if (restFrom >= 0)
                rest.push_back(TokenOf(tokenizer, type));
        }
    } catch (const GSimpleException& e) {
        errorId = e.GetErrorId();
        if (errorId != 2452 && errorId != GException::kBufferTooLong)
            Fail("unexpected exception id");
    }
    consumed = tokenizer.GetConsumed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536)
        return 0;
    const int32_t limit = 1 + data[0] % 13;
    GBuffer input(data, static_cast<int32_t>(size));

    int32_t errorA = 0;
    int32_t errorB = 0;
    int64_t consumedA = 0;
    int64_t consumedB = 0;
    const std::vector<Token> a = Tokenize(new GMemoryInStream(input), errorA, consumedA);
    const std::vector<Token> b = Tokenize(new TrickleStream(data, size, limit), errorB, consumedB);
    if (errorA != errorB || !(a == b) || consumedA != consumedB)
        Fail("chunking changed the tokens");
    if (errorA == 0) {
        std::string joined;
        for (const Token& t : a)
            joined += t.text;
        if (joined != std::string(reinterpret_cast<const char*>(data), size))
            Fail("tokens do not add up to the input");
    }
    if (size >= 3) {
        std::vector<Token> rest;
        int32_t errorC = 0;
        int64_t consumedC = 0;
        int64_t restFrom = -1;
        TokenizeWithSkip(data, size, limit, data[1] % 64, uint32_t(data[2]) * 37, rest, errorC,
                         consumedC, restFrom);
        if (restFrom >= 0) {
            int32_t errorD = 0;
            int64_t consumedD = 0;
            const GBuffer tail(data + restFrom, static_cast<int32_t>(int64_t(size) - restFrom));
            const std::vector<Token> d = Tokenize(new GMemoryInStream(tail), errorD, consumedD);
            if (errorC != errorD || !(rest == d) || consumedC != restFrom + consumedD)
                Fail("bytes taken at once changed the tokens after");
        }
    }
    return 0;
}
