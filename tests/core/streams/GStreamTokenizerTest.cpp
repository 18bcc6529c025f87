#include "core/streams/GStreamTokenizer.h"
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

GBuffer StreamTokenizerBytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// A source that delivers at most `limit` bytes per read and counts how often it is read.
class TrickleStream : public GInStream {
public:
    TrickleStream(const std::string& data, int32_t limit) : mData(data), mLimit(limit) {}
    GInStream* Clone() override { return nullptr; }
    int32_t Read(GBuffer& out, int32_t n) override {
        ++mReads;
        const int64_t left = int64_t(mData.size()) - mPosition;
        const int32_t count = static_cast<int32_t>(std::min<int64_t>({left, n, mLimit}));
        if (count <= 0) {
            out = GBuffer();
            return -1;
        }
        out.Assign(mData.data() + mPosition, count);
        mPosition += count;
        return count;
    }
    void Rewind() override { mPosition = 0; }

    int mReads = 0;

private:
    std::string mData;
    int32_t mLimit;
    int64_t mPosition = 0;
};

class GStreamTokenizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* words[] = {"obj",    "R",    "stream", "endstream",
                               "endobj", "null", "true",   "false"};
        for (int32_t i = 0; i < 8; ++i)
            mKeywords.Set(GBuffer(words[i]), i + 1);
        for (const char c : std::string(" \t\r\n/[]<>()"))
            mDelimiters.Append(static_cast<uint8_t>(c));
    }

    struct Token {
        int32_t type;
        std::string text;
    };

    std::vector<Token> TokensOf(GStreamTokenizer& tokenizer) {
        std::vector<Token> tokens;
        int32_t type;
        do {
            type = tokenizer.NextToken();
            tokens.push_back({type, GBuffer::ToStdString(tokenizer.GetTokenText())});
        } while (type != GStreamTokenizer::kEnd && tokens.size() < 100000);
        return tokens;
    }

    GDict<GBuffer, int32_t> mKeywords;
    GTable<uint8_t> mDelimiters;
};

TEST_F(GStreamTokenizerTest, SplitsTokensAndCountsConsumedBytes) {
    struct Case {
        std::string input;
        std::vector<Token> tokens;
        int64_t consumed;
    };
    const Case cases[] = {
        {"", {{-2, ""}}, 0},
        {"12 /x", {{-4, "12"}, {-1, " "}, {-1, "/"}, {-3, "x"}, {-2, ""}}, 5},
        {"ab cd", {{-3, "ab"}, {-1, " "}, {-3, "cd"}, {-2, ""}}, 5},
        {"obj/", {{1, "obj"}, {-1, "/"}, {-2, ""}}, 4},
        {"12 0 R", {{-4, "12"}, {-1, " "}, {-4, "0"}, {-1, " "}, {2, "R"}, {-2, ""}}, 6},
        {"objx endobj", {{-3, "objx"}, {-1, " "}, {5, "endobj"}, {-2, ""}}, 11},
        {std::string("a\0b c", 5),
         {{-3, std::string("a\0b", 3)}, {-1, " "}, {-3, "c"}, {-2, ""}},
         5},
        {"  ", {{-1, " "}, {-1, " "}, {-2, ""}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string& data = c.input;
        GStreamTokenizer tokenizer(new GMemoryInStream(new GBuffer(StreamTokenizerBytes(data))),
                                   mKeywords, mDelimiters);
        const std::vector<Token> tokens = TokensOf(tokenizer);
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tokens[i].type, c.tokens[i].type);
            EXPECT_EQ(tokens[i].text, c.tokens[i].text);
        }
        EXPECT_EQ(tokenizer.GetConsumed(), c.consumed);
        EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kEnd);
        EXPECT_EQ(tokenizer.GetConsumed(), c.consumed);
    }
}

TEST_F(GStreamTokenizerTest, ReadsNumbers) {
    struct Case {
        const char* word;
        int32_t type;
        int64_t value;
        double real;
    };
    const Case cases[] = {
        {"007", -4, 7, 7.0},
        {"-12", -4, -12, -12.0},
        {"+12", -4, 12, 12.0},
        {"+", -4, 0, 0.0},
        {"-", -4, 0, 0.0},
        {"-.5", -5, 0, -0.5},
        {".", -5, 0, 0.0},
        {"-3.25", -5, -3, -3.25},
        {"3.", -5, 3, 3.0},
        {"9223372036854775807", -4, INT64_MAX, 9223372036854775807.0},
        {"-9223372036854775807", -4, -INT64_MAX, -9223372036854775807.0},
        {"0.1234567890123456789999", -5, 0, 0.123456789012345678},
        {"1.2.3", -3, 0, 0.0},
        {"12ab", -3, 0, 0.0},
        {"1e5", -3, 0, 0.0},
        {"abc", -3, 0, 0.0},
        {"--1", -3, 0, 0.0},
        // A digit run too long for a number followed by letters is a word, not an error.
        {"99999999999999999999x", -3, 0, 0.0},
        {"99999999999999999999.5x", -3, 0, 0.0},
        {"0.00000000000000000000000001x", -3, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        GStreamTokenizer tokenizer(new GMemoryInStream(new GBuffer(StreamTokenizerBytes(c.word))),
                                   mKeywords, mDelimiters);
        const int32_t type = tokenizer.NextToken();
        EXPECT_EQ(type, c.type);
        if (type == GStreamTokenizer::kInteger || type == GStreamTokenizer::kReal) {
            EXPECT_EQ(tokenizer.GetLong(), c.value);
            EXPECT_DOUBLE_EQ(tokenizer.GetReal(), c.real);
        }
        EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kEnd);
    }
}

// Wrapping would turn object number 4294967297 into object 1.
TEST_F(GStreamTokenizerTest, RefusesNumbersThatDoNotFit) {
    const char* tooLong[] = {"9223372036854775808", "-99999999999999999999", "18446744073709551617",
                             "99999999999999999999.5"};
    for (const char* word : tooLong) {
        SCOPED_TRACE(word);
        GStreamTokenizer tokenizer(new GMemoryInStream(new GBuffer(StreamTokenizerBytes(word))),
                                   mKeywords, mDelimiters);
        try {
            tokenizer.NextToken();
            ADD_FAILURE() << "no exception";
        } catch (const GSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 2452);
        }
    }

    struct Case {
        const char* word;
        bool fits;
        int32_t value;
    };
    const Case narrow[] = {
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},         {"4294967297", false, 0},
        {"-2147483649", false, 0},
    };
    for (const Case& c : narrow) {
        SCOPED_TRACE(c.word);
        GStreamTokenizer tokenizer(new GMemoryInStream(new GBuffer(StreamTokenizerBytes(c.word))),
                                   mKeywords, mDelimiters);
        ASSERT_EQ(tokenizer.NextToken(), GStreamTokenizer::kInteger);
        if (c.fits) {
            EXPECT_EQ(tokenizer.GetInt(), c.value);
        } else {
            try {
                tokenizer.GetInt();
                ADD_FAILURE() << "no exception";
            } catch (const GSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 2452);
            }
        }
    }
}

TEST_F(GStreamTokenizerTest, TokensAcrossChunkBoundariesComeBackWhole) {
    // A word, a number and a keyword each straddle a chunk boundary.
    std::string data(1020, ' ');
    data += "abcdefgh ";
    data.append(2048 - data.size() - 3, ' ');
    data += "123456 ";
    data.append(3072 - data.size() - 2, '/');
    data += "stream";
    for (const int32_t limit : {GStreamTokenizer::kChunkSize, 1, 7}) {
        SCOPED_TRACE(limit);
        GStreamTokenizer tokenizer(new TrickleStream(data, limit), mKeywords, mDelimiters);
        std::vector<Token> words;
        for (const Token& token : TokensOf(tokenizer)) {
            if (token.type != GStreamTokenizer::kDelimiter)
                words.push_back(token);
        }
        ASSERT_EQ(words.size(), 4u);
        EXPECT_EQ(words[0].text, "abcdefgh");
        EXPECT_EQ(words[1].type, GStreamTokenizer::kInteger);
        EXPECT_EQ(words[1].text, "123456");
        EXPECT_EQ(words[2].type, 3);
        EXPECT_EQ(words[3].type, GStreamTokenizer::kEnd);
        EXPECT_EQ(tokenizer.GetConsumed(), int64_t(data.size()));
    }
}

TEST_F(GStreamTokenizerTest, ReadsTheSourceInChunksOnlyWhenUsedUp) {
    auto* source = new TrickleStream(std::string(3000, 'x'), 1 << 20);
    GStreamTokenizer tokenizer(source, mKeywords, mDelimiters);
    EXPECT_EQ(source->mReads, 1);
    EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kWord);
    EXPECT_EQ(tokenizer.GetTokenText().Length(), 3000);
    EXPECT_EQ(source->mReads, 4);
    EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kEnd);
    EXPECT_EQ(source->mReads, 4);
}

// One endless word must not grow the token without bound.
TEST_F(GStreamTokenizerTest, RefusesWordsLongerThanTheCap) {
    for (const int32_t extra : {0, 1}) {
        SCOPED_TRACE(extra);
        const int32_t length = GStreamTokenizer::kMaxTokenLength + extra;
        GStreamTokenizer tokenizer(new GMemoryInStream(new GBuffer(StreamTokenizerBytes(
                                       std::string(size_t(length), 'a') + " b"))),
                                   mKeywords, mDelimiters);
        if (extra == 0) {
            EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kWord);
            EXPECT_EQ(tokenizer.GetTokenText().Length(), length);
            EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kDelimiter);
            continue;
        }
        try {
            tokenizer.NextToken();
            ADD_FAILURE() << "no exception";
        } catch (const GSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
        }
    }
}

TEST_F(GStreamTokenizerTest, ReadsThroughACloneOfABorrowedStream) {
    const GBuffer data("skip 42 true");
    GMemoryInStream stream(data);
    GBuffer first;
    ASSERT_EQ(stream.Read(first, 5), 5);
    {
        GStreamTokenizer tokenizer(stream, mKeywords, mDelimiters);
        EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kInteger);
        EXPECT_EQ(tokenizer.GetInt(), 42);
        EXPECT_EQ(tokenizer.NextToken(), GStreamTokenizer::kDelimiter);
        EXPECT_EQ(tokenizer.NextToken(), 7);
    }
    GBuffer rest;
    EXPECT_EQ(stream.Read(rest, 100), 7);

    TrickleStream unclonable("1", 1);
    EXPECT_THROW(GStreamTokenizer(unclonable, mKeywords, mDelimiters), GSimpleException);
    EXPECT_THROW(GStreamTokenizer(nullptr, mKeywords, mDelimiters), GSimpleException);
}

} // namespace

// The bytes a tokenizer holds ahead of its tokens are the source's bytes from where the tokens
// so far end (a delimiter that ended a word first), and taking some of them leaves the tokens
// and the count a tokenizer of the rest gives, whatever the chunk a read delivers.
TEST_F(GStreamTokenizerTest, BufferedBytesTakenAsTokensWouldTakeThem) {
    const std::string inputs[] = {"12 0 R", "obj/x endobj", "ab  cd\r\nef", "x", "  7"};
    for (const std::string& input : inputs) {
        for (const int32_t limit : {1, 3, 1024}) {
            for (int32_t read = 0; read <= 3; ++read) {
                for (int32_t take = 0;; ++take) {
                    SCOPED_TRACE(input + " limit " + std::to_string(limit) + " after " +
                                 std::to_string(read) + " tokens, " + std::to_string(take) +
                                 " taken");
                    GStreamTokenizer tokenizer(new TrickleStream(input, limit), mKeywords,
                                               mDelimiters);
                    for (int32_t i = 0; i < read; ++i)
                        tokenizer.NextToken();
                    const int64_t consumed = tokenizer.GetConsumed();
                    const char* bytes = nullptr;
                    const int32_t held = tokenizer.GetBuffered(bytes);
                    ASSERT_LE(consumed + held, static_cast<int64_t>(input.size()));
                    EXPECT_EQ(input.substr(size_t(consumed), size_t(held)),
                              std::string(bytes, size_t(held)));
                    const bool refused = take > held;
                    if (refused) {
                        // More than is held is refused, the tokenizer left as it was.
                        EXPECT_THROW(tokenizer.SkipBuffered(take), GSimpleException);
                        EXPECT_EQ(consumed, tokenizer.GetConsumed());
                    } else {
                        tokenizer.SkipBuffered(take);
                        EXPECT_EQ(consumed + take, tokenizer.GetConsumed());
                    }
                    const std::string rest =
                        input.substr(size_t(refused ? consumed : consumed + take));
                    GStreamTokenizer fresh(new TrickleStream(rest, limit), mKeywords, mDelimiters);
                    const std::vector<Token> expected = TokensOf(fresh);
                    const std::vector<Token> tokens = TokensOf(tokenizer);
                    ASSERT_EQ(expected.size(), tokens.size());
                    for (size_t i = 0; i < tokens.size(); ++i) {
                        EXPECT_EQ(expected[i].type, tokens[i].type) << i;
                        EXPECT_EQ(expected[i].text, tokens[i].text) << i;
                    }
                    EXPECT_EQ(static_cast<int64_t>(input.size()), tokenizer.GetConsumed());
                    if (refused)
                        break;
                }
            }
        }
    }
}
