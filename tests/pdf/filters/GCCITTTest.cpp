#include "pdf/filters/GCCITTDecode.h"
#include "pdf/filters/GCCITTEncode.h"
#include "pdf/filters/GCCITTFaxCodes.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/objects/GATestDocFactory.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::SameBytes;

namespace {

struct Params {
    int32_t k = 0;
    bool endOfLine = false;
    bool byteAlign = false;
    int32_t columns = 1728;
    int32_t rows = 0;
    bool endOfBlock = true;
    bool blackIs1 = false;
};

std::string CCITTDecode(const std::string& data, const Params& p, int32_t request = 65536) {
    GCCITTDecode decoder(NewSource(data), p.k, p.endOfLine, p.byteAlign, p.columns, p.rows,
                         p.endOfBlock, p.blackIs1);
    return ReadAll(decoder, request);
}

std::string CCITTEncode(const std::string& bitmap, const Params& p) {
    GCCITTEncode encoder(NewSource(bitmap), p.k, p.endOfLine, p.byteAlign, p.columns, p.rows,
                         p.endOfBlock, p.blackIs1);
    return ReadAll(encoder);
}

int32_t RowBytes(int32_t columns) {
    return (columns + 7) / 8;
}

// A drawing of rings with speckle, so that rows resemble their neighbours (the two-dimensional
// modes) but also hold isolated pixels and, on some rows, runs longer than any make-up code.
// Pixels are 1 = black; padding bits are 1, as the decoder gives them.
std::string MakeBitmap(int32_t columns, int32_t rows, bool blackIs1) {
    const int32_t rowBytes = RowBytes(columns);
    std::string bitmap(static_cast<size_t>(rowBytes * rows), '\0');
    uint32_t seed = 12345;
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int64_t dx = x - columns / 3, dy = 4 * (y - rows / 2);
            const auto radius =
                static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            bool black = (radius / 9) % 3 == 0;
            if (((seed >> 16) & 1023) == 0)
                black = !black;
            if (y % 7 == 3)
                black = x > 5 && x < columns - 2; // one long run
            const bool bit = black == blackIs1;
            if (bit)
                bitmap[static_cast<size_t>(y * rowBytes + x / 8)] |=
                    static_cast<char>(0x80 >> (x & 7));
        }
        if (columns & 7)
            bitmap[static_cast<size_t>(y * rowBytes + rowBytes - 1)] |=
                static_cast<char>(0xFF >> (columns & 7));
    }
    return bitmap;
}

// A bit string ("0" and "1") packed into bytes, zero-filled.
std::string Bits(const std::string& bits) {
    std::string bytes((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            bytes[i / 8] |= static_cast<char>(0x80 >> (i % 8));
    return bytes;
}

std::string White(int32_t run) {
    return GCCITTFaxCodes::kWhiteTerminating[run].bits;
}
std::string Black(int32_t run) {
    return GCCITTFaxCodes::kBlackTerminating[run].bits;
}
const std::string kEol = "000000000001";

int32_t ErrorOf(const std::string& data, const Params& p) {
    try {
        CCITTDecode(data, p);
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

} // namespace

// The code tables are checked as a code: within one colour no code word is a prefix of another,
// the runs are in order, and the lookup tables give back every run.
TEST(GCCITTFaxCodesTest, TablesFormPrefixCodesAndDecode) {
    for (int color = 0; color < 2; ++color) {
        SCOPED_TRACE(color);
        std::vector<GCCITTFaxCodes::Code> codes;
        const auto* term =
            color ? GCCITTFaxCodes::kBlackTerminating : GCCITTFaxCodes::kWhiteTerminating;
        const auto* make = color ? GCCITTFaxCodes::kBlackMakeUp : GCCITTFaxCodes::kWhiteMakeUp;
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(term[i].run, i);
            codes.push_back(term[i]);
        }
        for (int i = 0; i < 27; ++i) {
            EXPECT_EQ(make[i].run, 64 * (i + 1));
            codes.push_back(make[i]);
        }
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(GCCITTFaxCodes::kExtendedMakeUp[i].run, 1792 + 64 * i);
            codes.push_back(GCCITTFaxCodes::kExtendedMakeUp[i]);
        }
        codes.push_back({-1, "000000000001"}); // end of line
        for (const auto& a : codes) {
            const std::string bits = a.bits;
            ASSERT_LE(bits.size(), size_t(GCCITTFaxCodes::kRunPeekBits)) << a.run;
            for (const auto& b : codes) {
                if (&a != &b) {
                    EXPECT_NE(std::string(b.bits).rfind(bits, 0), 0u) << a.run << " / " << b.run;
                }
            }
            if (a.run < 0)
                continue;
            uint32_t index = 0;
            for (char c : bits)
                index = (index << 1) | (c == '1');
            index <<= GCCITTFaxCodes::kRunPeekBits - bits.size();
            const auto entry = GCCITTFaxCodes::RunTable(color)[index];
            EXPECT_EQ(entry.run, a.run);
            EXPECT_EQ(entry.length, bits.size());
        }
    }
}

TEST(GCCITTTest, RoundTripsEveryCoding) {
    const struct {
        const char* name;
        Params params;
    } cases[] = {
        {"group 4", {-1, false, false, 1728, 0, true, false}},
        {"group 4 aligned, BlackIs1", {-1, false, true, 1728, 0, true, true}},
        {"group 4 aligned, EndOfLine has no say", {-1, true, true, 1728, 0, true, false}},
        {"group 4 rows known, no end of block", {-1, false, false, 1728, 40, false, false}},
        {"group 4 narrow", {-1, false, false, 10, 0, true, false}},
        {"group 4 wider than the longest make-up", {-1, false, false, 5301, 0, true, true}},
        {"group 3 1-D", {0, false, false, 1728, 0, true, false}},
        {"group 3 1-D end of line", {0, true, false, 1728, 0, true, false}},
        {"group 3 1-D end of line aligned", {0, true, true, 1728, 0, true, true}},
        {"group 3 1-D aligned", {0, false, true, 999, 0, true, false}},
        {"group 3 1-D no end of block", {0, true, false, 1728, 0, false, false}},
        {"group 3 1-D wide", {0, false, false, 5301, 0, true, false}},
        {"group 3 2-D K 4", {4, true, false, 1728, 0, true, false}},
        {"group 3 2-D K 2 aligned BlackIs1", {2, true, true, 1728, 0, true, true}},
        {"group 3 2-D without end of line", {3, false, false, 77, 0, true, false}},
        {"group 3 2-D without end of line aligned", {3, false, true, 1728, 0, false, false}},
        {"group 3 2-D rows known", {5, true, false, 1728, 40, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bitmap = MakeBitmap(c.params.columns, 40, c.params.blackIs1);
        const std::string encoded = CCITTEncode(bitmap, c.params);
        EXPECT_LT(encoded.size(), bitmap.size());
        EXPECT_TRUE(SameBytes(CCITTDecode(encoded, c.params), bitmap));
        // Small requests cut rows; the pending bytes must carry over.
        EXPECT_TRUE(SameBytes(CCITTDecode(encoded, c.params, 7), bitmap));
    }
}

namespace {

// Writes the bitmap (1 = black) as a one-strip TIFF with libtiff's own fax coder and answers
// the raw strip.
std::string LibtiffStrip(const std::string& bitmap, int32_t columns, int32_t rows,
                         uint16_t compression, uint32_t group3Options) {
    const std::string path = ::testing::TempDir() + "ccitt_reference.tif";
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(columns));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rows));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(rows));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    if (compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, group3Options);
    std::string row;
    for (int32_t y = 0; y < rows; ++y) {
        row = bitmap.substr(static_cast<size_t>(y * RowBytes(columns)),
                            static_cast<size_t>(RowBytes(columns)));
        EXPECT_EQ(TIFFWriteScanline(tif, &row[0], uint32_t(y), 0), 1);
    }
    TIFFClose(tif);
    tif = TIFFOpen(path.c_str(), "r");
    std::string strip;
    if (tif) {
        const tmsize_t size = static_cast<tmsize_t>(TIFFRawStripSize(tif, 0));
        strip.resize(static_cast<size_t>(size));
        EXPECT_EQ(TIFFReadRawStrip(tif, 0, &strip[0], size), size);
        TIFFClose(tif);
    }
    std::remove(path.c_str());
    return strip;
}

// Decodes our encoding with libtiff: a TIFF whose strip is the raw data.
std::string LibtiffDecode(const std::string& data, int32_t columns, int32_t rows,
                          uint16_t compression, uint32_t group3Options) {
    const std::string path = ::testing::TempDir() + "ccitt_ours.tif";
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(columns));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rows));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(rows));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    if (compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, group3Options);
    std::string raw = data;
    TIFFWriteRawStrip(tif, 0, &raw[0], static_cast<tmsize_t>(raw.size()));
    TIFFClose(tif);
    tif = TIFFOpen(path.c_str(), "r");
    std::string image(static_cast<size_t>(RowBytes(columns) * rows), '\0');
    if (tif) {
        EXPECT_EQ(TIFFReadEncodedStrip(tif, 0, &image[0], static_cast<tmsize_t>(image.size())),
                  static_cast<tmsize_t>(image.size()));
        TIFFClose(tif);
    }
    std::remove(path.c_str());
    return image;
}

std::string ClearPadding(std::string bitmap, int32_t columns) {
    if (columns & 7)
        for (size_t i = static_cast<size_t>(RowBytes(columns)) - 1; i < bitmap.size();
             i += static_cast<size_t>(RowBytes(columns)))
            bitmap[i] &= static_cast<char>(0xFF << (8 - (columns & 7)));
    return bitmap;
}

} // namespace

// libtiff's own fax coder is the independent reference, in both directions.
TEST(GCCITTTest, AgreesWithLibtiff) {
    TIFFSetWarningHandler(nullptr);
    const struct {
        const char* name;
        uint16_t compression;
        uint32_t options;
        Params params;
    } cases[] = {
        {"group 4", COMPRESSION_CCITTFAX4, 0, {-1, false, false, 1728, 60, true, true}},
        {"group 4 odd width", COMPRESSION_CCITTFAX4, 0, {-1, false, false, 1001, 60, true, true}},
        {"group 3 1-D", COMPRESSION_CCITTFAX3, 0, {0, true, false, 1728, 60, true, true}},
        {"group 3 2-D",
         COMPRESSION_CCITTFAX3,
         GROUP3OPT_2DENCODING,
         {4, true, false, 1728, 60, true, true}},
        {"group 3 1-D fill bits",
         COMPRESSION_CCITTFAX3,
         GROUP3OPT_FILLBITS,
         {0, true, true, 1728, 60, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t columns = c.params.columns, rows = c.params.rows;
        const std::string bitmap = MakeBitmap(columns, rows, true);
        const std::string strip = LibtiffStrip(bitmap, columns, rows, c.compression, c.options);
        ASSERT_FALSE(strip.empty());
        EXPECT_TRUE(SameBytes(CCITTDecode(strip, c.params), bitmap));
        // Our encoding as libtiff reads it (libtiff clears the padding bits).
        Params ours = c.params;
        ours.endOfBlock = false;
        const std::string encoded = CCITTEncode(bitmap, ours);
        EXPECT_TRUE(SameBytes(LibtiffDecode(encoded, columns, rows, c.compression, c.options),
                              ClearPadding(bitmap, columns)));
    }
}

TEST(GCCITTTest, RowCountAndEndOfBlock) {
    Params p;
    p.columns = 16;
    p.endOfLine = true;
    const std::string whiteRow = kEol + White(16);
    const std::string blackRow = kEol + White(0) + Black(16);
    const std::string rtc = kEol + kEol + kEol + kEol + kEol + kEol;
    const std::string white(2, '\xFF'), black(2, '\0');
    const struct {
        const char* name;
        std::string bits;
        int32_t rows;
        bool endOfBlock;
        std::string expected;
    } cases[] = {
        {"rows limit what comes out", whiteRow + blackRow + whiteRow + blackRow, 3, true,
         white + black + white},
        {"the end of block stops before data that follows", whiteRow + blackRow + rtc + whiteRow, 0,
         true, white + black},
        {"without end of block, the end of the data", whiteRow + blackRow + whiteRow, 0, false,
         white + black + white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.rows = c.rows;
        p.endOfBlock = c.endOfBlock;
        EXPECT_EQ(CCITTDecode(Bits(c.bits), p), c.expected);
    }
}

TEST(GCCITTTest, NarrowRowsArePaddedWithOnes) {
    for (bool blackIs1 : {false, true}) {
        SCOPED_TRACE(blackIs1);
        Params p;
        p.columns = 10;
        p.blackIs1 = blackIs1;
        // White 3, black 7: the padding bits of the second byte are 1 either way.
        const std::string out = CCITTDecode(Bits(White(3) + Black(7) + White(10)), p);
        const std::string expected =
            blackIs1 ? std::string("\x1F\xFF\x00\x3F", 4) : std::string("\xE0\x3F\xFF\xFF", 4);
        EXPECT_EQ(out, expected);
    }
}

// A row cut short by an end of line is replaced by the row before it; decoding goes on.
TEST(GCCITTTest, DamagedRowsRepeatTheLastGoodRow) {
    Params p;
    p.columns = 16;
    p.endOfLine = true;
    const std::string rowA = kEol + White(3) + Black(13);
    const std::string damaged = kEol + White(4);
    const std::string rowC = kEol + White(8) + Black(8);
    const std::string a("\xE0\x00", 2), c("\xFF\x00", 2), white(2, '\xFF');
    EXPECT_EQ(CCITTDecode(Bits(rowA + damaged + rowC), p), a + a + c);
    // Before any good row, the repeated row is white.
    EXPECT_EQ(CCITTDecode(Bits(damaged + rowC), p), white + c);
    // Data cut inside the last row repeats it once, then ends.
    EXPECT_EQ(CCITTDecode(Bits(rowA + rowC + kEol + White(8)), p), a + c + c);
}

TEST(GCCITTTest, BrokenDataFailsClearly) {
    Params g3;
    g3.columns = 16;
    Params g4 = g3;
    g4.k = -1;
    const struct {
        const char* name;
        std::string data;
        Params params;
        int32_t error;
    } cases[] = {
        {"a code in no table", Bits(White(3) + "000000001" + std::string(16, '1')), g3,
         GCCITTDecode::kCodecFailure},
        {"uncompressed mode", Bits("0000001111" + std::string(30, '1')), g4,
         GCCITTDecode::kCodecFailure},
        {"zero columns", Bits(White(3)), Params{0, false, false, 0, 0, true, false},
         GFilterStream::kInvalidDataToDecode},
        {"negative columns", Bits(White(3)), Params{0, false, false, -5, 0, true, false},
         GFilterStream::kInvalidDataToDecode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.data, c.params), c.error);
    }
}

// Hostile data must end: a pass-through of random bytes under every parameter set, and a
// stream of one-bit rows whose output would be far larger than the decoded-size limit.
TEST(GCCITTTest, HostileDataEnds) {
    std::string noise(4000, '\0');
    uint32_t seed = 99;
    for (char& ch : noise) {
        seed = seed * 1103515245u + 12345u;
        ch = static_cast<char>(seed >> 24);
    }
    for (int32_t k : {-1, 0, 1, 4})
        for (bool eol : {false, true})
            for (bool align : {false, true}) {
                SCOPED_TRACE(testing::Message() << k << eol << align);
                const int32_t error = ErrorOf(noise, Params{k, eol, align, 64, 0, false, false});
                EXPECT_TRUE(error == 0 || error == GCCITTDecode::kCodecFailure) << error;
            }
    const int64_t saved = GFilterStream::GetMaxDecodedSize();
    GFilterStream::SetMaxDecodedSize(1 << 20);
    // Each 0xFF byte holds eight vertical-mode rows of 100000 white pixels.
    EXPECT_EQ(
        ErrorOf(std::string(100000, '\xFF'), Params{-1, false, false, 100000, 0, true, false}),
        GFilterStream::kInvalidDataToDecode);
    GFilterStream::SetMaxDecodedSize(saved);
}

TEST(GCCITTTest, RewindGivesTheSameRows) {
    Params p;
    p.k = -1;
    const std::string bitmap = MakeBitmap(p.columns, 30, false);
    GCCITTDecode decoder(NewSource(CCITTEncode(bitmap, p)), p.k, false, false, p.columns, 0, true,
                         false);
    GBuffer part;
    ASSERT_EQ(decoder.Read(part, 1000), 1000);
    decoder.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(decoder), bitmap));
    EXPECT_EQ(decoder.Clone(), nullptr);
}

TEST(GCCITTTest, EncoderRowsAndShortSource) {
    Params p;
    p.columns = 16;
    const std::string twoAndAHalf("\x0F\xF0\xFF\x00\xAA", 5);
    p.rows = 3;
    try {
        CCITTEncode(twoAndAHalf, p);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GFilterStream::kUnexpectedEndOfData);
    }
    p.rows = 0;
    EXPECT_EQ(CCITTDecode(CCITTEncode(twoAndAHalf, p), p), twoAndAHalf.substr(0, 4));
}

TEST(GCCITTTest, DocumentFactoryMakesTheFilters) {
    GATestDocFactory factory;
    const std::string bitmap = MakeBitmap(1728, 20, false);
    std::unique_ptr<GInStream> encoder(factory.CreateCCITTStream(NewSource(bitmap), true, -1, false,
                                                                 false, 1728, 20, true, false, 0));
    const std::string encoded = ReadAll(*encoder);
    std::unique_ptr<GInStream> decoder(factory.CreateCCITTStream(
        NewSource(encoded), false, -1, false, false, 1728, 20, true, false, 0));
    EXPECT_TRUE(SameBytes(ReadAll(*decoder), bitmap));
}
