// Hand-made embedded JBIG2 streams, small enough to follow bit by bit; jbig2dec decodes them
// alike, except the striped page that grows to a region below its first stripe (jbig2dec drops
// such a region). The corpus comparison is JBIG2CorpusTest.
#include "pdf/filters/GJBIG2Decode.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "pdf/filters/GFilterStream.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/objects/GATestDocFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using filtertest::NewSource;
using filtertest::ReadAll;

namespace {

std::string U32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string U16(uint32_t v) {
    return {char(v >> 8), char(v)};
}

// A segment header with short-form referred segments, then the data; the declared length is
// the data's unless given.
std::string Segment(uint32_t number, int type, const std::vector<uint32_t>& referred,
                    const std::string& data, uint32_t length = 0) {
    std::string s = U32(number) + char(type) + char(referred.size() << 5);
    for (uint32_t r : referred)
        s += number <= 256 ? std::string(1, char(r)) : number <= 65536 ? U16(r) : U32(r);
    return s + char(1) + U32(length ? length : static_cast<uint32_t>(data.size())) + data;
}

std::string PageInfo(uint32_t width, uint32_t height, int flags = 0, uint32_t striping = 0) {
    return Segment(0, 48, {},
                   U32(width) + U32(height) + U32(0) + U32(0) + char(flags) + U16(striping));
}

std::string RegionInfo(uint32_t width, uint32_t height, uint32_t x, uint32_t y, int op) {
    return U32(width) + U32(height) + U32(x) + U32(y) + char(op);
}

// An immediate MMR generic region of all-white rows: against an all-white reference row each
// row is one vertical-0 code, a single 1 bit.
std::string WhiteMMRRegion(uint32_t number, uint32_t width, uint32_t height, uint32_t y, int op) {
    std::string bits((height + 7) / 8, '\xFF');
    return Segment(number, 38, {}, RegionInfo(width, height, 0, y, op) + char(1) + bits);
}

// Globals: an MMR pattern dictionary of two 4 x 4 patterns, white and black. Main: an 8 x 4
// page and an MMR halftone region of a 2 x 1 grid with gray values 0 and 1, cells 4 pixels
// apart: the right half of the page is black.
const std::string kHalftoneGlobals =
    Segment(1, 16, {}, std::string("\x01\x04\x04", 3) + U32(1) + "\x36\xFF");
const std::string kHalftoneMain =
    PageInfo(8, 4) + Segment(3, 22, {1},
                             RegionInfo(8, 4, 0, 0, 0) + char(1) + U32(2) + U32(1) + U32(0) +
                                 U32(0) + U16(1024) + U16(0) + "\x50");

// Generic region flags for arithmetic coding with template 0 and typical prediction (TPGDON),
// the nominal adaptive pixels, and MQ data of all 1 bits.
const std::string kTypicalTemplate0 =
    std::string("\x08\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE", 9) + std::string(8, '\xFF');

std::string JBIG2DecodeDecode(const std::string& main, const std::string* globals = nullptr) {
    GJBIG2Decode decoder(NewSource(main), globals ? NewSource(*globals) : nullptr);
    return ReadAll(decoder, 7);
}

} // namespace

TEST(GJBIG2DecodeTest, DecodesPagesOfHandMadeStreams) {
    // A segment with seven referred segments, in the long form: one byte of retention bits
    // (one bit for the segment and one per referred segment) before the numbers.
    const std::string longForm = U32(10) + char(50) + U32(0xE0000007) + char(0) +
                                 std::string("\x01\x02\x03\x04\x05\x06\x07", 7) + char(1) + U32(4) +
                                 U32(0);
    const std::string page = PageInfo(10, 2);
    const struct {
        const char* name;
        std::string main;
        const std::string* globals;
        std::string expected;
    } cases[] = {
        {"empty page, white padding included", page, nullptr, std::string(4, '\xFF')},
        {"black default pixel", PageInfo(10, 2, 4), nullptr, std::string(4, '\0')},
        {"pattern dictionary in the globals, halftone in the page", kHalftoneMain,
         &kHalftoneGlobals, std::string(4, '\xF0')},
        {"striped page grows to a region's bottom in the default pixel",
         PageInfo(8, 0xFFFFFFFF, 4, 0x8000 | 64) + WhiteMMRRegion(1, 8, 20, 100, 4), nullptr,
         std::string(100, '\0') + std::string(20, '\xFF')},
        {"segment 300 refers by 2-byte numbers", Segment(300, 50, {1, 2}, U32(0)) + page, nullptr,
         std::string(4, '\xFF')},
        {"segment 70000 refers by 4-byte numbers", Segment(70000, 50, {1, 2}, U32(0)) + page,
         nullptr, std::string(4, '\xFF')},
        {"long form of the referred segments", longForm + page, nullptr, std::string(4, '\xFF')},
        {"profiles and extension data skipped whole",
         Segment(5, 52, {}, std::string(10, '\x30')) + Segment(6, 62, {}, std::string(10, '\0')) +
             page,
         nullptr, std::string(4, '\xFF')},
        {"stream cut inside a header keeps the page", page + U32(7) + char(38), nullptr,
         std::string(4, '\xFF')},
        {"region before the page is dropped", WhiteMMRRegion(1, 8, 2, 0, 0) + page, nullptr,
         std::string(4, '\xFF')},
        {"generic region of unknown length ends at its marker with its row count",
         PageInfo(8, 4, 4) +
             Segment(1, 38, {},
                     RegionInfo(8, 4, 0, 0, 4) + char(1) + std::string("\xC0\0\0", 3) + U32(2),
                     0xFFFFFFFF) +
             WhiteMMRRegion(2, 8, 1, 3, 4),
         nullptr, std::string("\xFF\xFF\0\xFF", 4)},
        {"no page at all", Segment(5, 62, {}, "x"), nullptr, ""},
        {"halftone without its dictionary is abandoned", kHalftoneMain, nullptr,
         std::string(4, '\xFF')},
        // Typical prediction would copy each row of nothing from the one above.
        {"generic region 0 pixels wide with typical prediction is empty",
         PageInfo(8, 2) + Segment(1, 38, {}, RegionInfo(0, 5, 0, 0, 0) + kTypicalTemplate0),
         nullptr, std::string(2, '\xFF')},
        {"generic region 0 rows high with typical prediction is empty",
         PageInfo(8, 2) + Segment(1, 38, {}, RegionInfo(8, 0, 0, 0, 0) + kTypicalTemplate0),
         nullptr, std::string(2, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JBIG2DecodeDecode(c.main, c.globals), c.expected);
    }
}

TEST(GJBIG2DecodeTest, RewindDecodesAgainAndCloneIsRefused) {
    const GBuffer mainBytes = filtertest::ToBuffer(kHalftoneMain);
    const GBuffer globalBytes = filtertest::ToBuffer(kHalftoneGlobals);
    GMemoryInStream main(mainBytes);
    GMemoryInStream globals(globalBytes);
    GJBIG2Decode decoder(main, &globals);
    EXPECT_EQ(decoder.Clone(), nullptr);
    GBuffer out;
    EXPECT_EQ(decoder.Read(out, 0), -1);
    const std::string first = ReadAll(decoder, 3);
    decoder.Rewind();
    EXPECT_EQ(ReadAll(decoder), first);
    EXPECT_EQ(first, std::string(4, '\xF0'));
}

TEST(GJBIG2DecodeTest, PagesBeyondTheSizeLimitFail) {
    const std::string pages[] = {PageInfo(100000, 100000), PageInfo(0x7FFFFFFF, 0x7FFFFFFF),
                                 PageInfo(8, 0xFFFFFFFF, 0, 0x8000 | 8) +
                                     WhiteMMRRegion(1, 8, 8, 0x7FFFFFF0, 0)};
    for (const std::string& page : pages) {
        try {
            JBIG2DecodeDecode(page);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), GFilterStream::kInvalidDataToDecode);
        }
    }
}

// PDF streams hold JBIG2 data in the embedded form; a whole JBIG2 file (its file header, then
// the page) would read as segments of garbage and give no page at all, which must not pass for
// an empty image. Data that only starts like the header is still read as segments.
TEST(GJBIG2DecodeTest, AWholeJBIG2FileIsRefused) {
    const std::string fileHeader("\x97JB2\r\n\x1A\n", 8);
    const std::string page = PageInfo(10, 2) + WhiteMMRRegion(1, 8, 2, 0, 0);
    // Sequential organisation with one page, and an unknown page count.
    for (const std::string& file :
         {fileHeader + char(1) + U32(1) + page, fileHeader + char(3) + page}) {
        try {
            JBIG2DecodeDecode(file);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), GFilterStream::kInvalidDataToDecode);
        }
    }
    // Segment 0x974A4232 (a reserved kind, skipped whole) before the page.
    const std::string lookalike = fileHeader.substr(0, 4) + char(62) + char(0) + char(1) + U32(0);
    EXPECT_EQ(JBIG2DecodeDecode(lookalike + page), std::string(4, '\xFF'));
}

TEST(GJBIG2DecodeTest, DocumentFactoryMakesTheDecoderWithGlobals) {
    GATestDocFactory factory;
    std::unique_ptr<GInStream> adopted(
        factory.CreateJBIG2Stream(NewSource(kHalftoneMain), false, NewSource(kHalftoneGlobals)));
    EXPECT_EQ(ReadAll(*adopted), std::string(4, '\xF0'));
    const GBuffer mainBytes = filtertest::ToBuffer(kHalftoneMain);
    const GBuffer globalBytes = filtertest::ToBuffer(kHalftoneGlobals);
    GMemoryInStream main(mainBytes);
    GMemoryInStream globals(globalBytes);
    std::unique_ptr<GInStream> borrowing(factory.CreateJBIG2Stream(main, false, &globals));
    EXPECT_EQ(ReadAll(*borrowing), std::string(4, '\xF0'));
    std::unique_ptr<GInStream> withoutGlobals(factory.CreateJBIG2Stream(main, false));
    EXPECT_EQ(ReadAll(*withoutGlobals), std::string(4, '\xFF'));
}
