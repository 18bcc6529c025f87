/*
 * Checks the PNG row predictors, five encoders and one decoder, on rows worked out by hand, on
 * round trips and against qpdf, and with them the TIFF predictor on very long rows. Each encoded
 * row is a tag byte followed by the filtered bytes, and the decoder goes by that tag row by row.
 * Streams are chained by handing each one its source, which it then owns, and are read to the end
 * in requests of several sizes. Further tests cover cloning, rewinding, parameters that must be
 * refused, and how much the decoders ask of their source.
 */
#include "pdf/filters/GPNGAvgEncode.h"
#include "pdf/filters/GPNGNoneEncode.h"
#include "pdf/filters/GPNGOptiDecode.h"
#include "pdf/filters/GPNGPaethEncode.h"
#include "pdf/filters/GPNGSubEncode.h"
#include "pdf/filters/GPNGUpEncode.h"

#include "core/streams/GException.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/filters/GTIFFPred2Decode.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::SameBytes;
using filtertest::SampleData;

namespace {

// Takes values from 0 to 255 and, unlike a string literal, keeps zero bytes, which occur here as
// tags and as data.
std::string PNGPredictorBytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// A row takes columns * colors * bits bits, rounded up to whole bytes; the tag byte is not
// counted.
struct PNGPredictorParams {
    int32_t columns, colors, bits;
};

// The tag is the byte the chosen encoder writes before each row. The encoder takes over the
// source. Tag 4 is served by the default branch, and the callers pass 0 to 4.
std::unique_ptr<GInStream> MakeEncoder(int tag, GInStream* source, const PNGPredictorParams& p) {
    switch (tag) {
    case 0:
        return std::make_unique<GPNGNoneEncode>(source, p.columns, p.colors, p.bits);
    case 1:
        return std::make_unique<GPNGSubEncode>(source, p.columns, p.colors, p.bits);
    case 2:
        return std::make_unique<GPNGUpEncode>(source, p.columns, p.colors, p.bits);
    case 3:
        return std::make_unique<GPNGAvgEncode>(source, p.columns, p.colors, p.bits);
    default:
        return std::make_unique<GPNGPaethEncode>(source, p.columns, p.colors, p.bits);
    }
}

// Takes a callable so that a constructor can run, and throw, inside the try block. Returns 0 when
// no GException came.
int32_t PNGPredictorErrorIdOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

} // namespace

// In the average case the second row is 1 + (0 + 100) / 2 = 51, then 1 + (51 + 200) / 2 = 126,
// with the half dropped. In the Paeth tie to the left, 248 + 10 wraps to 2; then left 2, above 14
// and upper left 10 give the estimate 6, which is 4 away from both left and upper left, and left
// wins: 0 + 2 = 2.
TEST(GPNGPredictorTest, DecodesKnownRows) {
    // The left neighbour is one whole pixel back, and at least one byte: 3 bytes for three colours
    // of 8 bits, 2 for one colour of 16 bits, 1 for one-bit pixels. Ten one-bit columns fill 2
    // bytes, so 0x80, 0x01 under Sub becomes 0x80, 0x81.
    const struct {
        const char* name;
        PNGPredictorParams params;
        std::string encoded;
        std::string decoded;
        // The data ends inside a row: its bytes that came are kept, and the decoder says the
        // data is not whole.
        bool damaged;
    } cases[] = {
        {"sub then up",
         {3, 1, 8},
         PNGPredictorBytes({1, 10, 20, 30, 2, 5, 5, 5}),
         PNGPredictorBytes({10, 30, 60, 15, 35, 65}),
         false},
        {"sub over three colours",
         {2, 3, 8},
         PNGPredictorBytes({1, 1, 2, 3, 1, 1, 1}),
         PNGPredictorBytes({1, 2, 3, 2, 3, 4}),
         false},
        {"one bit, ten columns: R 2, P 1",
         {10, 1, 1},
         PNGPredictorBytes({1, 0x80, 0x01, 2, 0x01, 0x01}),
         PNGPredictorBytes({0x80, 0x81, 0x81, 0x82}),
         false},
        {"average", {2, 1, 8}, PNGPredictorBytes({0, 100, 200, 3, 1, 1}), PNGPredictorBytes({100, 200, 51, 126}), false},
        // Paeth ties: equal distances to left and upper left go to left; to above and upper
        // left, to above.
        {"paeth tie left", {2, 1, 8}, PNGPredictorBytes({0, 10, 14, 4, 248, 0}), PNGPredictorBytes({10, 14, 2, 2}), false},
        {"paeth tie above",
         {2, 1, 8},
         PNGPredictorBytes({0, 10, 22, 4, 250, 0}),
         PNGPredictorBytes({10, 22, 4, 22}),
         false},
        {"short last row", {3, 1, 8}, PNGPredictorBytes({0, 1, 2, 3, 1, 4}), PNGPredictorBytes({1, 2, 3, 4}), true},
        {"tag without row", {3, 1, 8}, PNGPredictorBytes({0, 1, 2, 3, 1}), PNGPredictorBytes({1, 2, 3}), true},
        {"sixteen bits: P 2", {2, 1, 16}, PNGPredictorBytes({1, 1, 2, 1, 1}), PNGPredictorBytes({1, 2, 2, 3}), false},
        {"sixteen bits, row cut inside a sample",
         {1, 3, 16},
         PNGPredictorBytes({1, 1, 2, 3, 4, 5, 6, 2, 1, 1, 1}),
         PNGPredictorBytes({1, 2, 3, 4, 5, 6, 2, 3, 4}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of 1 and 2 bytes are smaller than most rows, so the decoder has to hand out one
        // row over several reads; 4096 takes in all rows at once.
        for (int32_t request : {1, 2, 5, 4096}) {
            GPNGOptiDecode decoder(NewSource(c.encoded), c.params.columns, c.params.colors,
                                   c.params.bits);
            EXPECT_TRUE(SameBytes(ReadAll(decoder, request), c.decoded)) << request;
            EXPECT_EQ(decoder.IsDamaged(), c.damaged) << request;
            // The second pass must match the first. The damage lies at the end of the data, so the
            // mark has to be gone right after Rewind and come back once the end is read again.
            decoder.Rewind();
            EXPECT_FALSE(decoder.IsDamaged());
            EXPECT_TRUE(SameBytes(ReadAll(decoder, request), c.decoded)) << request;
            EXPECT_EQ(decoder.IsDamaged(), c.damaged) << request;
        }
    }
}

// A tag no PNG filter has leaves its row as it is, as qpdf reads it; the following rows use it as
// the row above.
TEST(GPNGPredictorTest, TagsAboveFourLeaveTheirRowAsItIs) {
    const struct {
        const char* name;
        PNGPredictorParams params;
        std::string encoded;
    } cases[] = {
        {"tags 7 and 9 among Up and Sub",
         {3, 1, 8},
         PNGPredictorBytes({7, 10, 20, 30, 2, 1, 1, 1, 9, 5, 6, 7, 1, 1, 1, 1})},
        {"tag 255 then Paeth", {2, 2, 8}, PNGPredictorBytes({255, 1, 2, 3, 4, 4, 1, 1, 1, 1})},
        {"tag 5 after a plain row", {4, 1, 8}, PNGPredictorBytes({0, 9, 8, 7, 6, 5, 40, 50, 60, 70})},
    };
    // The table gives no decoded bytes, because qpdf supplies them; without the tool just the
    // damage mark is checked.
    const bool haveQpdf = testtools::CanCompareWith({"qpdf"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GPNGOptiDecode decoder(NewSource(c.encoded), c.params.columns, c.params.colors,
                               c.params.bits);
        const std::string decoded = ReadAll(decoder, 3);
        EXPECT_FALSE(decoder.IsDamaged());
        if (!haveQpdf)
            continue;
        // The rows already carry their tags, so they are compressed as they are. In a PDF any
        // predictor from 10 up leaves the choice to the tags, so 15 suits every case. The bits are
        // left out because all cases use 8, which is the default.
        const filtertest::ScratchFile file(filtertest::PdfWithFlateStream(
            filtertest::ZlibCompress(c.encoded, 6),
            "/Predictor 15 /Columns " + std::to_string(c.params.columns) + " /Colors " +
                std::to_string(c.params.colors)));
        std::string expected;
        ASSERT_TRUE(filtertest::QpdfFilteredStream(file.Path(), 3, expected));
        EXPECT_TRUE(SameBytes(decoded, expected));
    }
}

// Row parameters promise rows far longer than the data: the decoders cost what the data holds,
// asking their source for no more than a block at a time (a Flate source reserves what it is
// asked for). The expected rows follow from the predictors' definitions: no byte of these short
// rows has a left neighbour, and the first row has none above.
TEST(GPNGPredictorTest, HugeRowParametersCostOnlyWhatTheDataHolds) {
    // Remembers the largest number of bytes that was asked for in one read and otherwise acts as a
    // plain memory stream.
    class RecordingSource : public GMemoryInStream {
    public:
        explicit RecordingSource(const std::string& bytes)
            : GMemoryInStream(new GBuffer(filtertest::ToBuffer(bytes))) {}
        int32_t Read(GBuffer& out, int32_t n) override {
            mLargest = n > mLargest ? n : mLargest;
            return GMemoryInStream::Read(out, n);
        }
        int32_t mLargest = 0;
    };
    // With 2^29 + 1 colours of 8 bits a pixel has 2^32 + 8 bits. In 32-bit arithmetic that wraps
    // to 8, a pixel of one byte, and the bytes 5, 6, 7, 8 would be added up or split into rows
    // wrongly.
    const struct {
        const char* name;
        bool png;
        PNGPredictorParams params;
        std::string encoded;
        // Left empty where the result is too long to write out; those cases are checked by a
        // formula below.
        std::string decoded;
    } cases[] = {
        {"PNG, colours 2^29 + 1",
         true,
         {1, 536870913, 8},
         PNGPredictorBytes({1, 5, 6, 7, 8}),
         PNGPredictorBytes({5, 6, 7, 8})},
        {"PNG, 10^8 columns, Up",
         true,
         {100000000, 3, 8},
         PNGPredictorBytes({2, 5, 6, 7, 8}),
         PNGPredictorBytes({5, 6, 7, 8})},
        {"PNG, Paeth over 300000 bytes of a longer row",
         true,
         {1000000, 1, 8},
         PNGPredictorBytes({4}) + std::string(300000, '\x01'),
         ""},
        {"TIFF, colours 2^29 + 1",
         false,
         {1, 536870913, 8},
         PNGPredictorBytes({1, 5, 6, 7, 8}),
         PNGPredictorBytes({1, 5, 6, 7, 8})},
        {"TIFF, 300000 bytes of a longer row",
         false,
         {1000000, 1, 8},
         std::string(300000, '\x01'),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoder owns the source, but the plain pointer is kept to read the record
        // afterwards. It stays valid until the decoder is destroyed at the end of this turn of the
        // loop.
        auto* source = new RecordingSource(c.encoded);
        std::unique_ptr<GInStream> decoder;
        if (c.png)
            decoder.reset(
                new GPNGOptiDecode(source, c.params.columns, c.params.colors, c.params.bits));
        else
            decoder.reset(
                new GTIFFPred2Decode(source, c.params.columns, c.params.colors, c.params.bits));
        // The request of 1048576 bytes is larger than any of the data, so a decoder that passed it
        // on unchanged would show up in the record.
        const std::string decoded = ReadAll(*decoder, 1 << 20);
        if (!c.decoded.empty()) {
            EXPECT_TRUE(SameBytes(decoded, c.decoded));
        } else {
            // Each byte is its left neighbour plus 1 (Paeth with no row above is Sub); a PNG
            // row loses its tag byte.
            ASSERT_EQ(decoded.size(), c.encoded.size() - (c.png ? 1 : 0));
            // Checks samples instead of all 300000 bytes. The step 4099 is 16 * 256 + 3, so each
            // sample expects a value 3 higher than the one before, modulo 256, and not the same
            // value again and again.
            for (size_t i = 0; i < decoded.size(); i += 4099)
                EXPECT_EQ(uint8_t(decoded[i]), uint8_t(i + 1)) << i;
        }
        EXPECT_LE(source->mLargest, GFilterStream::kBlockSize);
    }
}

// The parameters mix pixels smaller than a byte, samples of two bytes, and rows that end inside a
// byte, such as ten one-bit columns.
TEST(GPNGPredictorTest, EveryEncoderRoundTrips) {
    const PNGPredictorParams params[] = {{1, 1, 8}, {5, 1, 8},   {7, 3, 8},  {10, 1, 1}, {9, 1, 2},
                             {5, 3, 4}, {33, 4, 16}, {4, 3, 16}, {100, 1, 8}};
    for (const PNGPredictorParams& p : params) {
        // Rounds the bits of a row up to bytes: 10 bits give 9 / 8 + 1 = 2, and 8 bits give 7 / 8
        // + 1 = 1.
        const int32_t rowLength = (p.columns * p.colors * p.bits - 1) / 8 + 1;
        // Nine whole rows and a short one.
        const std::string image = SampleData(size_t(rowLength) * 9 + (rowLength + 1) / 2, 3);
        for (int tag = 0; tag <= 4; ++tag) {
            for (int32_t request : {1, 3, 100000}) {
                SCOPED_TRACE(testing::Message()
                             << "columns " << p.columns << " colors " << p.colors << " bits "
                             << p.bits << " tag " << tag << " request " << request);
                auto encoder = MakeEncoder(tag, NewSource(image), p);
                const std::string encoded = ReadAll(*encoder, request);
                // Ten rows add ten tags, the last row included. With rows of 5 bytes, 48 bytes
                // become 58 and the tags stand at 0, 6, 12 and so on up to 54.
                ASSERT_EQ(encoded.size(), image.size() + 10);
                for (size_t at = 0; at < encoded.size(); at += rowLength + 1)
                    EXPECT_EQ(encoded[at], tag);
                // The decoder is not told which encoder was used; it learns this from the tags
                // alone.
                GPNGOptiDecode decoder(NewSource(encoded), p.columns, p.colors, p.bits);
                EXPECT_TRUE(SameBytes(ReadAll(decoder, request), image));
            }
        }
    }
}

TEST(GPNGPredictorTest, EncodersCannotRestart) {
    const std::string image = SampleData(30);
    GPNGSubEncode encoder(NewSource(image), 10, 1, 8);
    GBuffer out;
    // Asking for nothing gives 0, not the end mark -1, and must not use up data: the full 33 bytes
    // still follow.
    EXPECT_EQ(encoder.Read(out, 0), 0);
    EXPECT_EQ(encoder.Clone(), nullptr);
    const std::string encoded = ReadAll(encoder);
    // Rows of 10 bytes split the 30 bytes into three rows, each with one tag.
    EXPECT_EQ(encoded.size(), 33u);
    encoder.Rewind();
    // After Rewind the encoder is still at its end, so code that has to read encoded data twice
    // must keep the output or build a new encoder.
    EXPECT_EQ(encoder.Read(out, 10), -1);
}

TEST(GPNGPredictorTest, CloneAndRewindOfTheDecoder) {
    const PNGPredictorParams p{16, 3, 8};
    // Rows have 16 * 3 = 48 bytes and there are 50 of them, 2400 bytes in all.
    const std::string image = SampleData(48 * 50, 5);
    GPNGOptiDecode decoder(
        new GFlateDecode(new GFlateEncode(
            new GPNGPaethEncode(NewSource(image), p.columns, p.colors, p.bits), 6)),
        p.columns, p.colors, p.bits);
    GBuffer out;
    ASSERT_EQ(decoder.Read(out, 1000), 1000);
    // The encoders below cannot be cloned, so neither can this chain.
    EXPECT_EQ(decoder.Clone(), nullptr);

    // Encoding into a string first takes the encoders out of the chain, so the decoder now stands
    // on a memory source and a Flate decoder, which can both be cloned and restarted.
    GFlateEncode encoder(new GPNGPaethEncode(NewSource(image), p.columns, p.colors, p.bits), 6);
    const std::string compressed = ReadAll(encoder);
    GPNGOptiDecode restartable(new GFlateDecode(NewSource(compressed)), p.columns, p.colors,
                               p.bits);
    // 1000 bytes are 20 whole rows and 40 bytes of the next one, so the clone has to carry over
    // the rest of a started row and the row above it, besides the position in the source.
    ASSERT_EQ(restartable.Read(out, 1000), 1000);
    std::unique_ptr<GInStream> clone(restartable.Clone());
    ASSERT_NE(clone, nullptr);
    // The clone is read first and in small pieces; the original must then continue from byte 1000
    // as if nothing had happened.
    EXPECT_TRUE(SameBytes(ReadAll(*clone, 77), image.substr(1000)));
    EXPECT_TRUE(SameBytes(ReadAll(restartable), image.substr(1000)));
    restartable.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(restartable, 999), image));
}

TEST(GPNGPredictorTest, HostileParametersAreRefusedBeforeAllocating) {
    // Zero and negative values are refused, and so are rows that are too long: 65536 * 65536 * 16
    // is 2^36 bits, which wraps to 0 in 32 bits. Long rows as such are allowed, as the test with
    // 536870913 colours shows; a row of 2147483647 bytes is not.
    const PNGPredictorParams cases[] = {{0, 1, 8},          {1, 0, 8},          {1, 1, 0},         {-5, 1, 8},
                            {2147483647, 1, 8}, {65536, 65536, 16}, {2, 2147483647, 8}};
    for (const PNGPredictorParams& p : cases) {
        SCOPED_TRACE(testing::Message() << p.columns << " " << p.colors << " " << p.bits);
        // The adopted source is deleted although construction fails (the leak checker sees it).
        EXPECT_EQ(PNGPredictorErrorIdOf([&] { GPNGOptiDecode(NewSource("x"), p.columns, p.colors, p.bits); }),
                  2452);
        // The encoders have to refuse the same parameters with the same error; Up stands for them
        // here.
        EXPECT_EQ(PNGPredictorErrorIdOf([&] { GPNGUpEncode(NewSource("x"), p.columns, p.colors, p.bits); }),
                  2452);
    }
}

TEST(GPNGPredictorTest, QpdfDecodesOurPredictedFlateData) {
    QZV_NEED_TOOLS("qpdf");
    const PNGPredictorParams params[] = {{7, 3, 8}, {10, 1, 1}, {5, 4, 16}, {13, 1, 4}};
    for (const PNGPredictorParams& p : params) {
        const int32_t rowLength = (p.columns * p.colors * p.bits - 1) / 8 + 1;
        // Twenty whole rows, with no short one at the end. For 13 columns of 4 bits a row has 52
        // bits in 7 bytes, and the 4 unused bits hold sample data too, which has to come back
        // unchanged.
        const std::string image = SampleData(size_t(rowLength) * 20, 9);
        for (int tag = 0; tag <= 4; ++tag) {
            SCOPED_TRACE(testing::Message() << "columns " << p.columns << " colors " << p.colors
                                            << " bits " << p.bits << " tag " << tag);
            // GFlateEncode takes over a plain pointer, so release hands the encoder to it;
            // otherwise it would be deleted twice.
            GFlateEncode encoder(MakeEncoder(tag, NewSource(image), p).release(), 6);
            // The predictor numbers 10 to 14 name the five filters in the order of the tags. The
            // bits are written out here, since these cases do not all use the default of 8.
            const filtertest::ScratchFile file(filtertest::PdfWithFlateStream(
                ReadAll(encoder), "/Predictor " + std::to_string(10 + tag) + " /Columns " +
                                      std::to_string(p.columns) + " /Colors " +
                                      std::to_string(p.colors) + " /BitsPerComponent " +
                                      std::to_string(p.bits)));
            std::string decoded;
            ASSERT_TRUE(filtertest::QpdfFilteredStream(file.Path(), 3, decoded));
            EXPECT_TRUE(SameBytes(decoded, image));
        }
    }
}
