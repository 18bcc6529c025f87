#include "pdf/filters/GASCII85Decode.h"
#include "pdf/filters/GASCII85Encode.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "pdf/filters/GFilterStream.h"

#include "ByteFilterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using bytefiltertest::Bytes;

std::string Decode(const std::string& text, int32_t request) {
    GASCII85Decode decoder(bytefiltertest::NewSource(text));
    return bytefiltertest::ReadAll(decoder, request);
}

std::string Encode(const std::string& bytes, int32_t request) {
    GASCII85Encode encoder(bytefiltertest::NewSource(bytes));
    return bytefiltertest::ReadAll(encoder, request);
}

int ErrorOfDecoding(const std::string& text) {
    try {
        Decode(text, 1000);
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GASCII85Test, DecodesGroupsBlanksAndTheEndMarker) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"hello world", "87cURD]i,\"Ebo7~>", "Hello World"},
        {"z is four zero bytes", "z~>", std::string(4, '\0')},
        {"five ! are four zero bytes", "!!!!!~>", std::string(4, '\0')},
        {"two ! are one zero byte", "!!~>", std::string(1, '\0')},
        {"the largest group", "s8W-!~>", "\xFF\xFF\xFF\xFF"},
        {"blanks anywhere, also inside the marker", std::string("87\bcU\tRD\n]i\v,\"\rEb o7~ \n>"),
         "Hello World"},
        {"no end marker", "87cURD]i,\"Ebo7", "Hello World"},
        {"a cut-off tilde is dropped", "87cURD]i,\"Ebo7~", "Hello World"},
        {"what follows the marker is never decoded", "z~>{{{ not ascii85", std::string(4, '\0')},
        {"empty source", "", ""},
        {"only the marker", "~>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t request : {1, 3, 1000}) {
            SCOPED_TRACE(request);
            EXPECT_EQ(Decode(c.text, request), c.expected);
        }
    }
}

TEST(GASCII85Test, MalformedTextThrowsTheRightError) {
    struct Case {
        const char* name;
        std::string text;
        int error;
    };
    const Case cases[] = {
        {"one digit before the marker", "!~>", GFilterStream::kUnexpectedEndOfData},
        {"one digit at the end of the source", "87cUR!", GFilterStream::kUnexpectedEndOfData},
        {"a group above 2^32 - 1", "s8W-\"~>", GFilterStream::kInvalidDataToDecode},
        {"the largest digits", "uuuuu~>", GFilterStream::kInvalidDataToDecode},
        {"tilde not followed by >", "!!~c", GFilterStream::kInvalidDataToDecode},
        {"form feed", "!!\f!!!~>", GFilterStream::kInvalidDataToDecode},
        {"zero byte", std::string("!!\0!!!", 6), GFilterStream::kInvalidDataToDecode},
        {"z inside a group", "!!z!!~>", GFilterStream::kInvalidDataToDecode},
        {"a byte beyond u", "!!v!!~>", GFilterStream::kInvalidDataToDecode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOfDecoding(c.text), c.error);
    }
}

// The expected texts were produced once with Python's base64.a85encode(data, adobe=True),
// without its leading "<~".
TEST(GASCII85Test, EncodesAsAnIndependentEncoderDoes) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    std::string numbered;
    for (int i = 0; i < 32; ++i)
        numbered.push_back(static_cast<char>(i));
    const Case cases[] = {
        {"", "~>"},
        {std::string(1, '\0'), "!!~>"},
        {std::string(4, '\0'), "z~>"},
        {std::string(5, '\0'), "z!!~>"},
        {"Hello World", "87cURD]i,\"Ebo7~>"},
        {numbered, "!!*-'\"9eu7#RLhG$k3[W&.oNg'GVB\"(`=52*$$(B~>"},
        {"\xFF\xFF\xFF\xFF", "s8W-!~>"},
        {std::string("abc\0\0\0\0def", 10), "@:E^H!!!\"0AS(~>"},
        {"\x01\x02\x03", "!<N?~>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        for (int32_t request : {1, 2, 5, 6, 1000}) {
            SCOPED_TRACE(request);
            EXPECT_EQ(Encode(c.bytes, request), c.expected);
        }
    }
}

TEST(GASCII85Test, TheEndMarkerFollowsASourceThatFillsTheLastRequestExactly) {
    // A Read of 10 characters asks for 8 bytes, which is all the source has.
    GASCII85Encode encoder(bytefiltertest::NewSource("ABCDEFGH"));
    GBuffer out;
    ASSERT_EQ(encoder.Read(out, 10), 10);
    ASSERT_EQ(encoder.Read(out, 10), 2);
    EXPECT_EQ(GBuffer::ToStdString(out), "~>");
    EXPECT_EQ(encoder.Read(out, 10), -1);
    EXPECT_EQ(encoder.Read(out, 0), -1);
}

TEST(GASCII85Test, RoundTripsWithCloneAndRewind) {
    const std::string inputs[] = {
        "",
        "a",
        "ab",
        "abc",
        "abcd",
        std::string(9, '\0'),
        bytefiltertest::RandomBytes(100003, 1),
        bytefiltertest::RandomBytes(5000, 2, 2),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        for (int32_t request : {1, 7, 4096}) {
            SCOPED_TRACE(request);
            GASCII85Decode decoder(new GASCII85Encode(bytefiltertest::NewSource(input)));
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), input);
            decoder.Rewind();
            GBuffer head;
            decoder.Read(head, 3);
            std::unique_ptr<GInStream> clone(decoder.Clone());
            ASSERT_NE(clone, nullptr);
            const std::string rest = bytefiltertest::ReadAll(*clone, request);
            EXPECT_EQ(GBuffer::ToStdString(head) + rest, input);
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), rest);
        }
    }
}

TEST(GASCII85Test, AdoptingConstructorsDeleteTheSourceAndBorrowingOnesDoNot) {
    bool decoderSourceGone = false;
    bool encoderSourceGone = false;
    {
        bytefiltertest::WatchedInStream borrowed("z~>", &decoderSourceGone);
        { GASCII85Decode decoder(borrowed); }
        EXPECT_FALSE(decoderSourceGone);
    }
    decoderSourceGone = false;
    { GASCII85Decode decoder(new bytefiltertest::WatchedInStream("z~>", &decoderSourceGone)); }
    { GASCII85Encode encoder(new bytefiltertest::WatchedInStream("abcd", &encoderSourceGone)); }
    EXPECT_TRUE(decoderSourceGone);
    EXPECT_TRUE(encoderSourceGone);
}

TEST(GASCII85Test, DecodedSizeLimitStopsTheDecoder) {
    bytefiltertest::DecodedSizeLimit limit(1000);
    const std::string zeros(1000, 'z');
    try {
        Decode(zeros, 100);
        FAIL() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GFilterStream::kInvalidDataToDecode);
    }
}

} // namespace
