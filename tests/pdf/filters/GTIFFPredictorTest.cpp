/*
 * Checks the TIFF predictor 2 filters, which replace a sample by its difference from the same
 * colour in the pixel to its left, modulo the sample's range, and add the differences up again
 * when decoding. Rows are independent, so the first pixel of a row is stored as it is. Known
 * bytes, round trips and an outside decoder cover the arithmetic; the remaining tests cover stream
 * behaviour and refused parameters.
 */
#include "pdf/filters/GTIFFPred2Decode.h"
#include "pdf/filters/GTIFFPred2Encode.h"

#include "core/streams/GException.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::SameBytes;
using filtertest::SampleData;

namespace {

std::string TIFFPredictorBytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

struct TIFFPredictorParams {
    int32_t columns, colors, bits;
};

// Rounds the row's bits up to whole bytes: 9 columns of 1 bit give (9 - 1) / 8 + 1 = 2. The
// product must be positive and fit in int32_t.
int32_t RowLength(const TIFFPredictorParams& p) {
    return (p.columns * p.colors * p.bits - 1) / 8 + 1;
}

// Clears the padding bits at the end of every whole row: they hold no samples, and readers
// differ in what they leave there.
std::string WithoutPadding(std::string image, const TIFFPredictorParams& p) {
    const int64_t bits = int64_t(p.columns) * p.colors * p.bits;
    const int32_t rowLength = RowLength(p);
    // From 0 to 7 bits. Thirteen 4-bit samples use 52 of a row's 56 bits, so 4 are spare and the
    // mask's low byte is 0xF0.
    const int spare = static_cast<int>(int64_t(rowLength) * 8 - bits);
    // A last row that is cut short is left alone, since its final byte may hold samples.
    for (size_t end = size_t(rowLength); end <= image.size(); end += size_t(rowLength))
        image[end - 1] = static_cast<char>(image[end - 1] & (0xFF << spare));
    return image;
}

} // namespace

TEST(GTIFFPredictorTest, KnownRowsEncodeAndDecode) {
    // Sixteen-bit samples are big-endian: 0x0002 - 0xFFFF wraps to 0x0003. In the two-bit case
    // 0x1B reads 0, 1, 2, 3; the fourth value is padding, yet it is differenced like a sample,
    // which gives 0, 1, 1, 1, or 0x15. In the short row, 11 is compared with the 10 three bytes
    // back and becomes 1.
    const struct {
        const char* name;
        TIFFPredictorParams params;
        std::string plain;
        std::string predicted;
    } cases[] = {
        {"eight bits, three colours",
         {2, 3, 8},
         TIFFPredictorBytes({0x10, 0x20, 0x30, 0x15, 0x25, 0x35}),
         TIFFPredictorBytes({0x10, 0x20, 0x30, 0x05, 0x05, 0x05})},
        {"sixteen bits wrap",
         {2, 1, 16},
         TIFFPredictorBytes({0xFF, 0xFF, 0x00, 0x02}),
         TIFFPredictorBytes({0xFF, 0xFF, 0x00, 0x03})},
        // Plain modulo-16 differences, as TIFF readers (and qpdf) undo them.
        {"four bits 8, 8", {2, 1, 4}, TIFFPredictorBytes({0x88}), TIFFPredictorBytes({0x80})},
        {"four bits 1, 0", {2, 1, 4}, TIFFPredictorBytes({0x10}), TIFFPredictorBytes({0x1F})},
        {"one bit: exclusive or",
         {8, 1, 1},
         TIFFPredictorBytes({0xB4}),
         TIFFPredictorBytes({0xEE})},
        {"two bits, padding transformed too",
         {3, 1, 2},
         TIFFPredictorBytes({0x1B}),
         TIFFPredictorBytes({0x15})},
        {"short last row",
         {2, 3, 8},
         TIFFPredictorBytes({1, 2, 3, 4, 5, 6, 10, 20, 30, 11}),
         TIFFPredictorBytes({1, 2, 3, 3, 3, 3, 10, 20, 30, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TIFFPredictorParams& p = c.params;
        GTIFFPred2Encode encoder(NewSource(c.plain), p.columns, p.colors, p.bits);
        EXPECT_TRUE(SameBytes(ReadAll(encoder, 5), c.predicted));
        GTIFFPred2Decode decoder(NewSource(c.predicted), p.columns, p.colors, p.bits);
        EXPECT_TRUE(SameBytes(ReadAll(decoder, 4), c.plain));
    }
}

TEST(GTIFFPredictorTest, RoundTripsEveryBitDepth) {
    const TIFFPredictorParams params[] = {{1, 1, 8},  {9, 1, 1},  {7, 2, 2},  {5, 3, 4},
                                          {3, 3, 16}, {64, 4, 8}, {13, 1, 16}};
    for (const TIFFPredictorParams& p : params) {
        // Eleven rows and one byte more, which is a cut-off row wherever rows are longer than a
        // byte. The comparison needs no masking, as padding bits are transformed and restored
        // along with the samples.
        const std::string image = SampleData(size_t(RowLength(p)) * 11 + 1, 4);
        for (int32_t request : {1, 7, 100000}) {
            SCOPED_TRACE(testing::Message() << "columns " << p.columns << " colors " << p.colors
                                            << " bits " << p.bits << " request " << request);
            GTIFFPred2Encode encoder(NewSource(image), p.columns, p.colors, p.bits);
            const std::string predicted = ReadAll(encoder, request);
            GTIFFPred2Decode decoder(NewSource(predicted), p.columns, p.colors, p.bits);
            EXPECT_TRUE(SameBytes(ReadAll(decoder, request), image));
        }
    }
}

TEST(GTIFFPredictorTest, EndRewindAndClone) {
    const TIFFPredictorParams p{10, 3, 8};
    const std::string image = SampleData(30 * 40, 6);
    GTIFFPred2Encode encoder(NewSource(image), p.columns, p.colors, p.bits);
    EXPECT_EQ(encoder.Clone(), nullptr);
    GBuffer out;
    EXPECT_EQ(encoder.Read(out, 0), 0);
    const std::string predicted = ReadAll(encoder);
    encoder.Rewind();
    // Rewind does not restart the encoder: the read still returns -1, so its output has to be
    // collected in one pass.
    EXPECT_EQ(encoder.Read(out, 1), -1);

    GTIFFPred2Decode decoder(NewSource(predicted), p.columns, p.colors, p.bits);
    // 45 bytes are one and a half of the 30-byte rows, so the clone has to take over a partly
    // delivered row as well as the position in the source.
    ASSERT_EQ(decoder.Read(out, 45), 45);
    std::unique_ptr<GInStream> clone(decoder.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(SameBytes(ReadAll(*clone, 13), image.substr(45)));
    EXPECT_TRUE(SameBytes(ReadAll(decoder), image.substr(45)));
    EXPECT_EQ(decoder.Read(out, 10), -1);
    decoder.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(decoder, 31), image));
}

TEST(GTIFFPredictorTest, HostileParametersAreRefused) {
    const TIFFPredictorParams cases[] = {{0, 1, 8},  {1, 0, 8}, {1, 1, 3},
                                         {1, 1, 32}, {1, 1, 0}, {65536, 65536, 16}};
    for (const TIFFPredictorParams& p : cases) {
        SCOPED_TRACE(testing::Message() << p.columns << " " << p.colors << " " << p.bits);
        // Stays 0 when nothing is thrown, which fails the comparison below. In the last case each
        // value is acceptable by itself except that together they ask for a row of 2^36 bits, more
        // than an int32_t can count.
        int32_t id = 0;
        try {
            GTIFFPred2Decode decoder(NewSource("x"), p.columns, p.colors, p.bits);
        } catch (const GException& e) {
            id = e.GetErrorId();
        }
        EXPECT_EQ(id, 2452);
    }
}

// A round trip would still pass if encoder and decoder shared a mistake, so an independent program
// undoes the prediction here. The dictionary must state the same columns, colours and bits as the
// encoder was given.
TEST(GTIFFPredictorTest, QpdfDecodesOurPredictedFlateData) {
    QZV_NEED_TOOLS("qpdf");
    const TIFFPredictorParams params[] = {{7, 3, 8}, {10, 1, 1}, {5, 2, 16}, {13, 1, 4}, {6, 3, 2}};
    for (const TIFFPredictorParams& p : params) {
        SCOPED_TRACE(testing::Message()
                     << "columns " << p.columns << " colors " << p.colors << " bits " << p.bits);
        const std::string image = SampleData(size_t(RowLength(p)) * 20, 10);
        GFlateEncode encoder(new GTIFFPred2Encode(NewSource(image), p.columns, p.colors, p.bits),
                             6);
        const filtertest::ScratchFile file(filtertest::PdfWithFlateStream(
            ReadAll(encoder), "/Predictor 2 /Columns " + std::to_string(p.columns) + " /Colors " +
                                  std::to_string(p.colors) + " /BitsPerComponent " +
                                  std::to_string(p.bits)));
        std::string decoded;
        ASSERT_TRUE(filtertest::QpdfFilteredStream(file.Path(), 3, decoded));
        EXPECT_TRUE(SameBytes(WithoutPadding(decoded, p), WithoutPadding(image, p)));
    }
}
