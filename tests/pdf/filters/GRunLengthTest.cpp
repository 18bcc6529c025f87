/*
 * Checks the run-length encoder and decoder first apart, against known byte strings, and then
 * chained, with the encoder as the decoder's source. A length byte from 0 to 127 announces that
 * many plus one literal bytes, one from 129 to 255 repeats the next byte 257 minus it times, and
 * 128 ends the data. Output is drained with several request sizes, since a run split between two
 * reads must resume where it stopped.
 */
#include "pdf/filters/GRunLengthDecode.h"
#include "pdf/filters/GRunLengthEncode.h"

#include "core/streams/GException.h"
#include "pdf/filters/GFilterStream.h"

#include "ByteFilterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Keeps the zero bytes that a plain literal would end at.
template <size_t N>
std::string Raw(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string Literal(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s.push_back(static_cast<char>('A' + i % 60));
    return s;
}

TEST(GRunLengthTest, DecodesRunsUpToTheEndCode) {
    struct Case {
        const char* name;
        std::string data;
        std::string expected;
    };
    // In the first case \x02 copies 3 bytes and \xFE repeats the next byte 257 - 254 = 3 times.
    // The literals are split after some length bytes because a hex escape takes in every hex digit
    // that follows, so \x02abc would be a single escape.
    const Case cases[] = {
        {"literal and repeat runs",
         "\x02"
         "abc\xFEz\x80",
         "abczzz"},
        {"the end code alone", "\x80", ""},
        {"what follows the end code is never decoded",
         Raw("\x00"
             "a\x80\x05xyz"),
         "a"},
        {"a literal run cut off",
         "\x05"
         "ab",
         "ab"},
        {"a repeat run without its byte",
         "\x02"
         "abc\xFE",
         "abc"},
        {"no end code", "\xFFq", "qq"},
        {"the longest runs", "\x81x\x7F" + Literal(128) + "\x80",
         std::string(128, 'x') + Literal(128)},
        {"empty source", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t request : {1, 2, 1000}) {
            SCOPED_TRACE(request);
            GRunLengthDecode decoder(bytefiltertest::NewSource(c.data));
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), c.expected);
        }
    }
}

TEST(GRunLengthTest, EncodesPairsAsRepeatsAndLeavesLiteralsOnlyAtThreeEqualBytes) {
    std::string distinct130;
    for (int i = 0; i < 130; ++i)
        distinct130.push_back(static_cast<char>(i));
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Leaving a literal for a pair gains nothing: abba as one literal takes 5 bytes before the end
    // code, while literal, pair, literal takes 6. 200 equal bytes exceed the longest run and split
    // into 257 - 129 = 128 and 257 - 185 = 72.
    const Case cases[] = {
        {"empty", "", "\x80"},
        {"one byte", "a",
         Raw("\x00"
             "a\x80")},
        {"a pair", "aa",
         "\xFF"
         "a\x80"},
        {"three equal bytes end a literal", "abcccd",
         Raw("\x01"
             "ab\xFE"
             "c\x00"
             "d\x80")},
        {"a pair inside a literal stays literal", "abba",
         "\x03"
         "abba\x80"},
        {"200 equal bytes", std::string(200, 'x'), "\x81x\xB9x\x80"},
        {"130 distinct bytes", distinct130,
         "\x7F" + distinct130.substr(0, 128) + "\x01" + distinct130.substr(128) + "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t request : {1, 3, 1000}) {
            SCOPED_TRACE(request);
            GRunLengthEncode encoder(bytefiltertest::NewSource(c.bytes));
            EXPECT_EQ(bytefiltertest::ReadAll(encoder, request), c.expected);
        }
    }
}

TEST(GRunLengthTest, RoundTripsWithCloneAndRewind) {
    const std::string inputs[] = {
        "",
        "z",
        bytefiltertest::RandomBytes(20000, 3),
        bytefiltertest::RandomBytes(20000, 4, 2),
        std::string(5000, 'q') + bytefiltertest::RandomBytes(300, 5) + std::string(3, 'r'),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        for (int32_t request : {1, 7, 4096}) {
            SCOPED_TRACE(request);
            GRunLengthDecode decoder(new GRunLengthEncode(bytefiltertest::NewSource(input)));
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), input);
            decoder.Rewind();
            GBuffer head;
            decoder.Read(head, 5);
            // The clone is taken after five bytes and read to its end before the original goes on.
            // If the two shared a position, the original would have nothing left to return. Inputs
            // shorter than five bytes just leave a shorter head.
            std::unique_ptr<GInStream> clone(decoder.Clone());
            ASSERT_NE(clone, nullptr);
            const std::string rest = bytefiltertest::ReadAll(*clone, request);
            EXPECT_EQ(GBuffer::ToStdString(head) + rest, input);
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), rest);
        }
    }
}

TEST(GRunLengthTest, AdoptingConstructorsDeleteTheSource) {
    bool decoderSourceGone = false;
    bool encoderSourceGone = false;
    { GRunLengthDecode decoder(new bytefiltertest::WatchedInStream("\x80", &decoderSourceGone)); }
    { GRunLengthEncode encoder(new bytefiltertest::WatchedInStream("a", &encoderSourceGone)); }
    EXPECT_TRUE(decoderSourceGone);
    EXPECT_TRUE(encoderSourceGone);
}

TEST(GRunLengthTest, DecodedSizeLimitStopsABomb) {
    bytefiltertest::DecodedSizeLimit limit(100000);
    std::string bomb;
    for (int i = 0; i < 2000; ++i)
        bomb += "\x81x";
    // 2000 runs of 128 bytes make 256000 bytes out of 4000, past the limit of 100000. The decoder
    // is built outside the try block, so the exception has to come from reading.
    GRunLengthDecode decoder(bytefiltertest::NewSource(bomb));
    try {
        bytefiltertest::ReadAll(decoder, 4096);
        FAIL() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GFilterStream::kInvalidDataToDecode);
    }
}

} // namespace
