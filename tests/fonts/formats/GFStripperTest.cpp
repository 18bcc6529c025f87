/*
 * Checks the stream filters that take the container or text encoding off a font program, and the
 * search for the three sections of a Type 1 program. Input is built as byte strings or read from
 * font files, pulled through a filter in small or large chunks, and compared with bytes written by
 * hand or produced by fontTools in a Python process. A filter takes over the stream it is given,
 * so any probing of that stream comes before the pointer is released to it. Scratch files carry
 * data between the Python scripts, FreeType and the tests, so the side that writes one has to run
 * first.
 */
#include "fonts/formats/GFStripperASCIIHex.h"
#include "fonts/formats/GFStripperOTFTable.h"
#include "fonts/formats/GFStripperPFA.h"
#include "fonts/formats/GFStripperPFB.h"
#include "fonts/formats/GFStripperTTC.h"

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCollection.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The length is passed explicitly, so zero bytes inside the string count as data. The result is a
// bare owning pointer: callers wrap it in a unique_ptr or hand it to a filter.
GInStream* Memory(const std::string& bytes) {
    return new GMemoryInStream(new GBuffer(bytes.data(), int32_t(bytes.size())));
}

// Reads until Read returns zero or a negative count. The default chunk of 7 bytes does not line up
// with the 6-byte segment headers, so reads begin and end in the middle of segments.
std::string FStripperReadAll(GInStream& stream, int32_t chunk = 7) {
    std::string out;
    GBuffer bytes;
    while (stream.Read(bytes, chunk) > 0)
        out += GBuffer::ToStdString(bytes);
    return out;
}

// Builds one PFB segment: the byte 128, the type, the data length in four bytes with the lowest
// first, then the data. 258 bytes of data give the length bytes 02 01 00 00. The end marker has
// type 3 and no length, so the tests spell it out themselves.
std::string Segment(int type, const std::string& data) {
    std::string header(6, '\0');
    header[0] = char(128);
    header[1] = char(type);
    const uint32_t n = uint32_t(data.size());
    for (int i = 0; i < 4; ++i)
        header[2 + i] = char((n >> (8 * i)) & 0xFF);
    return header + data;
}

TEST(GFStripperTest, PFBSegmentsLoseTheirHeaders) {
    // The data itself contains 80 03, the bytes of an end marker. They survive only if the
    // stripper goes by the segment length and does not search for markers.
    const std::string binary("\x01\x02\x80\x03", 4);
    // In the truncated case 9 bytes remain: 6 of header and 3 of the 6 announced, so "abc" comes
    // out. Input that does not start with 128 yields nothing at all.
    const struct {
        const char* name;
        std::string input;
        std::string output;
    } cases[] = {
        {"ASCII, binary, end",
         Segment(1, "%!FontType1 eexec\r") + Segment(2, binary) + std::string("\x80\x03", 2),
         "%!FontType1 eexec\r" + binary},
        {"not a PFB", "%!PS-AdobeFont", ""},
        {"segment longer than the file", Segment(1, "abcdef").substr(0, 9), "abc"},
        {"empty segments", Segment(1, "") + Segment(2, "xy") + Segment(1, ""), "xy"},
        {"damaged header after data keeps the data",
         Segment(1, "abcdefghij") + std::string("\x7F\x02\x05\0\0\0", 6), "abcdefghij"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GInStream> source(Memory(c.input));
        // The probe must run before release() and must not cost the stripper any input, since the
        // full output is expected right afterwards.
        EXPECT_EQ(GFStripperPFB::IsPFB(*source), !c.input.empty() && uint8_t(c.input[0]) == 128);
        GFStripperPFB stripper(source.release());
        EXPECT_EQ(FStripperReadAll(stripper), c.output);
        stripper.Rewind();
        std::unique_ptr<GInStream> clone(stripper.Clone());
        EXPECT_EQ(FStripperReadAll(*clone, 3), c.output);
        GBuffer none;
        // The stripper was rewound and only its clone was read, so in most cases it still has data
        // here; a request for zero bytes gives -1 all the same.
        EXPECT_EQ(stripper.Read(none, 0), -1);
    }
}

TEST(GFStripperTest, RealPFBAndItsSectionLengths) {
    // The segment lengths of the PFB headers, and the segments' contents as fontTools reads them.
    const std::string reference = fonttest::Python(R"(
import sys, struct
from fontTools.t1Lib import readPFB
raw = open(sys.argv[1], 'rb').read()
lengths, pos = [], 0
while raw[pos + 1] != 3:
    n = struct.unpack('<I', raw[pos + 2:pos + 6])[0]
    lengths.append(n)
    pos += 6 + n
open(sys.argv[2], 'wb').write(readPFB(sys.argv[1]))
print(*lengths)
)",
                                                   std::string(fonttest::kNimbusSansPFB) + " " +
                                                       fonttest::ScratchPath("nimbus.pfa"));
    std::unique_ptr<GInStream> file(Memory(fonttest::ReadWholeFile(fonttest::kNimbusSansPFB)));
    ASSERT_TRUE(GFStripperPFB::IsPFB(*file));
    GFStripperPFB stripper(file.release());
    const std::string stripped = FStripperReadAll(stripper, 4096);
    EXPECT_EQ(stripped, fonttest::ReadWholeFile(fonttest::ScratchPath("nimbus.pfa")));

    std::unique_ptr<GInStream> program(Memory(stripped));
    int64_t length1 = 0, length2 = 0, length3 = 0;
    ASSERT_TRUE(GetType1SectionLengths(*program, length1, length2, length3));
    // Python's print puts blanks between the lengths and a newline at the end. The comparison
    // therefore also requires that the file has exactly three segments before its end marker.
    EXPECT_EQ(std::to_string(length1) + " " + std::to_string(length2) + " " +
                  std::to_string(length3) + "\n",
              reference);
}

// Characters that are not hex digits are skipped, '>' included: "4g8>65" gives 48 and 65, "He". A
// lone last digit is the high half of its byte, so "A" gives A0.
TEST(GFStripperTest, HexTextBecomesBytes) {
    const struct {
        const char* input;
        std::string output;
    } cases[] = {
        {"48 65 6C\n6C 6F", "Hello"}, {"4A", "J"}, {"A", "\xA0"}, {"4g8>65", "He"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        GFStripperASCIIHex hex(Memory(c.input));
        // One-byte reads make the filter collect two digits per call; the later read of 100 takes
        // the whole text at once.
        EXPECT_EQ(FStripperReadAll(hex, 1), c.output);
        hex.Rewind();
        EXPECT_EQ(FStripperReadAll(hex, 100), c.output);
    }
}

// Each line is 64 zeros and a newline, so 8 lines hold the 512 zeros that end a Type 1 program.
std::string Zeros(int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i)
        out += std::string(64, '0') + "\n";
    return out;
}

TEST(GFStripperTest, Type1SectionsAndThePFAStripper) {
    const std::string clear = "%!PS-AdobeFont-1.0: Test\n/FontName /Test def\ncurrentfile eexec\n";
    const std::string data = "D9D66F633B846A98\nC1B2A3F40011\n";
    const std::string trailer = Zeros(8) + "cleartomark\n";
    const std::string program = clear + data + trailer;

    int64_t length1 = 0, length2 = 0, length3 = 0;
    std::unique_ptr<GInStream> source(Memory(program));
    ASSERT_TRUE(GetType1SectionLengths(*source, length1, length2, length3));
    // The clear part includes the newline after eexec. The other lengths count text as it stands,
    // line breaks included: 16 + 1 + 12 + 1 = 30 for the data and 8 * 65 + 12 = 532 for the
    // trailer.
    EXPECT_EQ(length1, int64_t(clear.size()));
    EXPECT_EQ(length2, int64_t(data.size()));
    EXPECT_EQ(length3, int64_t(trailer.size()));

    GFStripperPFA stripped(source.release());
    const std::string bytes = FStripperReadAll(stripped, 5);
    // Only the middle section changes: its 28 digits become 14 bytes and its line breaks vanish,
    // while the clear part and the trailer stay text.
    const std::string expected =
        clear.substr(0, clear.size() - 1) + "\n" +
        std::string("\xD9\xD6\x6F\x63\x3B\x84\x6A\x98\xC1\xB2\xA3\xF4\x00\x11", 14) + trailer;
    EXPECT_EQ(bytes, expected);

    // 399 zeros inside the data are data; zeros broken by a blank start counting again, so the
    // zeros after the blank already belong to the trailer.
    const std::string zeros399 = clear + "AB" + std::string(399, '0') + "CD\n" + trailer;
    std::unique_ptr<GInStream> second(Memory(zeros399));
    ASSERT_TRUE(GetType1SectionLengths(*second, length1, length2, length3));
    EXPECT_EQ(length2, int64_t(2 + 399 + 3));
    const std::string broken =
        clear + "AB" + std::string(300, '0') + " " + std::string(300, '0') + "\n" + trailer;
    std::unique_ptr<GInStream> third(Memory(broken));
    ASSERT_TRUE(GetType1SectionLengths(*third, length1, length2, length3));
    // "AB", 300 zeros and the blank make 303. Line breaks do not interrupt a run of zeros, as no
    // trailer line holds more than 64, so the second 300 run on into the trailer.
    EXPECT_EQ(length2, int64_t(2 + 300 + 1));

    // A binary encrypted section and a program without eexec pass unchanged.
    const std::string binaryProgram = clear + std::string("\x8F\x02\xA1\x33rest", 8);
    GFStripperPFA binary(Memory(binaryProgram));
    EXPECT_EQ(FStripperReadAll(binary), binaryProgram);
    std::unique_ptr<GInStream> plain(Memory("no keyword here"));
    EXPECT_FALSE(GetType1SectionLengths(*plain, length1, length2, length3));
}

TEST(GFStripperTest, OneTableOfAnOpenTypeFont) {
    const GSharedObject<GFFontImp> font =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::Fixture("cff1000.otf").c_str()), 0);
    // The number is the table tag as four ASCII bytes, "CFF " with its trailing blank.
    GFStripperOTFTable table(font->GetFace(), 0x43464620);
    EXPECT_EQ(FStripperReadAll(table, 1000),
              fonttest::ReadWholeFile(fonttest::Fixture("cff1000.cff")));
    const GSharedObject<GFFontImp> bare =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::Fixture("cff1000.cff").c_str()), 0);
    // The constructor itself has to throw; the ADD_FAILURE line is reached only if it does not.
    try {
        GFStripperOTFTable none(bare->GetFace(), 0x43464620);
        ADD_FAILURE() << "a bare CFF font has no sfnt tables";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), 700030);
    }
}

TEST(GFStripperTest, CollectionMembersBecomeFontsOfTheirOwn) {
    const struct {
        const char* name;
        std::string collection;
        int32_t face;
    } cases[] = {
        {"TrueType member", fonttest::Fixture("three.ttc"), 1},
        {"OpenType-CFF member", fonttest::kNotoCJK, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFFontCollection collection(GPathName(c.collection.c_str()));
        GFFont face;
        collection.GetFont(face, c.face);
        GName kind;
        std::unique_ptr<GInStream> data(face.NewProgramStream(kind));
        const std::string out = fonttest::ScratchPath("member.otf");
        // The rebuilt font has to be on disk before the next steps, because both the Python script
        // and FreeType open it by path.
        fonttest::WriteWholeFile(out, FStripperReadAll(*data, 65536));

        // fontTools: same tables as the member, and a checksum adjustment that makes the whole
        // file sum to 0xB1B0AFBA.
        const std::string verdict =
            fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont, TTCollection
from fontTools.ttLib.sfnt import calcChecksum
member = TTCollection(sys.argv[1]).fonts[int(sys.argv[2])]
rebuilt = TTFont(sys.argv[3])
same = sorted(member.reader.keys()) == sorted(rebuilt.reader.keys())
for tag in member.reader.keys():
    a, b = member.reader[tag], rebuilt.reader[tag]
    if tag == 'head':
        a, b = a[:8] + a[12:], b[:8] + b[12:]
    same = same and a == b
data = open(sys.argv[3], 'rb').read()
head = rebuilt.reader.tables['head'].offset
zeroed = data[:head + 8] + b'\0\0\0\0' + data[head + 12:]
adjust = int.from_bytes(data[head + 8:head + 12], 'big')
print(same, (0xB1B0AFBA - calcChecksum(zeroed)) & 0xFFFFFFFF == adjust)
)",
                             "'" + c.collection + "' " + std::to_string(c.face) + " '" + out + "'");
        EXPECT_EQ(verdict, "True True\n");

        FT_Face reopened;
        ASSERT_EQ(FT_New_Face(GFGetFontLoader().GetLibrary(), out.c_str(), 0, &reopened), 0);
        // A single face shows that the member left its collection; the glyph count shows that it
        // is complete.
        EXPECT_EQ(reopened->num_faces, 1);
        EXPECT_EQ(reopened->num_glyphs, face.GetGlyphCount());
        FT_Done_Face(reopened);
    }

    const GFFont single{GFParsedStream(GPathName(fonttest::kDejaVuSans))};
    GName kind;
    std::unique_ptr<GInStream> whole(single.NewProgramStream(kind));
    EXPECT_EQ(GBuffer::ToStdString(kind.Text()), "FontTrueType");
    // A font that is not in a collection needs no rebuilding: its program is the file, byte for
    // byte.
    EXPECT_EQ(FStripperReadAll(*whole, 65536), fonttest::ReadWholeFile(fonttest::kDejaVuSans));
}

} // namespace
