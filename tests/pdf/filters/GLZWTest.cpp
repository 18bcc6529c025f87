/*
 * Checks the LZW stream decoder and encoder against hand-packed codes, against each other, against
 * a second encoder written out here, and against qpdf. Data is built as a string, wrapped in a
 * source stream that the decoder or encoder adopts, and read to the end in requests of a chosen
 * size, so that results compare as whole strings. The second encoder supplies the data for early
 * change 0, since GLZWEncode takes no such setting, and its own output is proved by qpdf. For qpdf
 * the encoded bytes are set into a small PDF in a scratch folder and the tool is run through the
 * shell.
 */
#include "pdf/filters/GLZWDecode.h"
#include "pdf/filters/GLZWEncode.h"
#include "tests/FileBytes.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "pdf/filters/GFilterStream.h"

#include "ByteFilterTestSupport.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
using bytefiltertest::RandomBytes;

// Codes with their widths, packed most significant bit first; the last byte is filled with 0.
std::string PackCodes(const std::vector<std::pair<int, int>>& codes) {
    std::string out;
    // Fewer than 8 bits are pending when a code of at most 12 bits joins them, so 32 bits are
    // enough. For {65, 9}, binary 001000001, the loop writes 0x20 and one set bit stays pending,
    // which the last step writes as 0x80.
    uint32_t bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        bits = (bits << width) | static_cast<uint32_t>(code);
        count += width;
        while (count >= 8) {
            count -= 8;
            // The cast keeps the low eight bits, which drops older bits that were written already
            // and still stand above them.
            out.push_back(static_cast<char>(bits >> count));
        }
    }
    // One to seven bits can be left over; codes that end on a byte boundary get no filler byte.
    if (count > 0)
        out.push_back(static_cast<char>(bits << (8 - count)));
    return out;
}

// A plain dictionary-based LZW encoder for either early-change setting, independent of
// GLZWEncode; qpdf confirms its output below. It starts with a clear code and starts over
// before the table fills.
std::string ReferenceEncode(const std::string& input, int earlyChange) {
    std::vector<std::pair<int, int>> codes;
    std::map<std::string, int> table;
    int nextCode = 258;
    // The width depends on the next free code, not on the code being written, because the decoder
    // can follow only its table size. With early change 1, next code 511 still gives 9 bits (511 +
    // 1 = 512) and 512 gives 10; with early change 0 the step comes at 513.
    auto width = [&](int next) {
        const int reach = next + earlyChange;
        return reach <= 512 ? 9 : reach <= 1024 ? 10 : reach <= 2048 ? 11 : 12;
    };
    // A single byte is its own code. Longer strings are in the table by then, because current
    // grows past one byte only when the longer string was found there.
    auto code = [&](const std::string& s) {
        return s.size() == 1 ? static_cast<uint8_t>(s[0]) : table.at(s);
    };
    codes.push_back({256, 9});
    std::string current;
    bool firstAfterClear = true;
    for (char c : input) {
        const std::string extended = current + c;
        if (current.empty() || extended.size() == 1 || table.count(extended) != 0) {
            current = extended;
            continue;
        }
        // The width is taken before the new entry raises nextCode; the other way round, the code
        // at each width boundary would be one bit too wide.
        codes.push_back({code(current), width(nextCode)});
        firstAfterClear = false;
        table[extended] = nextCode++;
        current = std::string(1, c);
        // Codes end at 4095 with 12 bits, so 4000 leaves room to spare. The clear code still goes
        // out at the old width of 12 bits; the codes after it start at 9 again.
        if (nextCode == 4000) {
            codes.push_back({256, width(nextCode)});
            table.clear();
            nextCode = 258;
            firstAfterClear = true;
        }
    }
    // The decoder adds an entry on reading the last string, though this encoder adds none, so the
    // end code is sized for nextCode + 1. At 511 with early change 1 the last string takes 9 bits
    // and the end code 10. A string right after a clear code makes no entry, so the width stays.
    int endWidth = width(nextCode);
    if (!current.empty()) {
        codes.push_back({code(current), width(nextCode)});
        if (!firstAfterClear)
            endWidth = width(nextCode + 1);
    }
    codes.push_back({257, endWidth});
    return PackCodes(codes);
}

// The request is the size asked for in each read; the result must not depend on it.
std::string LZWDecode(const std::string& data, int earlyChange, int32_t request = 1000) {
    GLZWDecode decoder(bytefiltertest::NewSource(data), earlyChange);
    return bytefiltertest::ReadAll(decoder, request);
}

std::string LZWEncode(const std::string& data, int32_t request = 1000) {
    GLZWEncode encoder(bytefiltertest::NewSource(data));
    return bytefiltertest::ReadAll(encoder, request);
}

// Returns 0 when decoding ends without a GException, so a test that expects an error id also fails
// on data that decodes.
int LZWErrorOfDecoding(const std::string& data) {
    try {
        LZWDecode(data, 1);
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// A run of one byte of m(m+1)/2 + 1 bytes makes the encoder write m codes of lengths 1 to m
// and then the last one-byte string while its next code is 258 + m.
std::string RunEndingAtNextCode(int nextCode) {
    // The code lengths 1 to m add up to m(m+1)/2. For next code 510, m is 252 and the run has
    // 31878 + 1 = 31879 bytes.
    const size_t m = static_cast<size_t>(nextCode - 258);
    return std::string(m * (m + 1) / 2 + 1, 'a');
}

// A minimal PDF file holding data as the stream of object 1 under /LZWDecode.
std::string PdfWithStream(const std::string& data, int earlyChange) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    // Each offset is taken just before its object is appended, since the cross-reference table
    // must give the byte where the object starts.
    offsets.push_back(pdf.size());
    pdf += "1 0 obj\n<< /Length " + std::to_string(data.size()) +
           " /Filter /LZWDecode /DecodeParms << /EarlyChange " + std::to_string(earlyChange) +
           " >> >>\nstream\n" + data + "\nendstream\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "2 0 obj\n<< /Type /Catalog /Pages 3 0 R >>\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "3 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const size_t xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[24];
        // A cross-reference entry is exactly 20 bytes long, so the space before the line break is
        // needed; the buffer has room for these and the closing null.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size 4 /Root 2 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// What qpdf decodes from the LZW data; the scratch folder is removed again.
std::string DecodeWithQpdf(const std::string& data, int earlyChange) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("qzv-lzw-" + std::to_string(reinterpret_cast<uintptr_t>(&data)) + "-" +
                             std::to_string(std::rand()));
    fs::create_directories(folder);
    const fs::path pdfPath = folder / "in.pdf";
    const fs::path outPath = folder / "out.bin";
    {
        // The inner block closes the file, and so flushes it, before qpdf opens it.
        std::ofstream pdf(pdfPath, std::ios::binary);
        pdf << PdfWithStream(data, earlyChange);
    }
    const std::string command = "qpdf --show-object=1 --filtered-stream-data '" + pdfPath.string() +
                                "' > '" + outPath.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(outPath, std::ios::binary);
    std::string decoded = filebytes::ReadStream(in);
    fs::remove_all(folder);
    // The marker equals none of the inputs used here, so a failed run cannot pass as an empty
    // result.
    return status == 0 ? decoded : "<qpdf failed>";
}

// In the second case code 258 arrives while the table still ends at 257: it stands for the last
// string plus its own first byte, so A is followed by AA. In the cut-off case three codes fill 27
// bits of four bytes, and the 5 filler bits are too few to be a code.
TEST(GLZWTest, DecodesTheStringsTheCodesStandFor) {
    struct Case {
        const char* name;
        std::string data;
        std::string expected;
    };
    const Case cases[] = {
        {"a code made from the two before",
         PackCodes({{256, 9}, {65, 9}, {66, 9}, {258, 9}, {257, 9}}), "ABAB"},
        {"a code the decoder is just making", PackCodes({{65, 9}, {258, 9}, {257, 9}}), "AAA"},
        {"clear codes anywhere",
         PackCodes({{256, 9}, {256, 9}, {65, 9}, {256, 9}, {66, 9}, {258, 9}, {257, 9}}), "ABBB"},
        {"data cut off before the end code", PackCodes({{65, 9}, {66, 9}, {67, 9}}), "ABC"},
        {"the end code as the first code", PackCodes({{257, 9}}), ""},
        {"empty source", "", ""},
        {"what follows the end code is never decoded", PackCodes({{65, 9}, {257, 9}, {999, 12}}),
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With requests of 1 and 2 bytes a decoded string such as AB does not always fit into one
        // read, so the decoder has to keep the rest for the next one.
        for (int32_t request : {1, 2, 1000}) {
            SCOPED_TRACE(request);
            EXPECT_EQ(LZWDecode(c.data, 1, request), c.expected);
        }
    }
}

// After code 65 the next free code is 258, so 258 would be allowed but 259 has no meaning yet. A
// single byte holds 8 bits, less than one code; unlike an empty source, it is an error.
TEST(GLZWTest, ImpossibleCodesAndASingleByteThrow2452) {
    struct Case {
        const char* name;
        std::string data;
    };
    const Case cases[] = {
        {"a code beyond the next code", PackCodes({{65, 9}, {259, 9}, {257, 9}})},
        {"a first code above 257", PackCodes({{256, 9}, {300, 9}, {257, 9}})},
        {"a single byte", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LZWErrorOfDecoding(c.data), GFilterStream::kInvalidDataToDecode);
    }
}

TEST(GLZWTest, CodesGrowOneCodeEarlierWithEarlyChange) {
    // 253 codes after the first fill the table up to 510; with early change 1 the next code
    // is read with 10 bits, with early change 0 only the one after it.
    for (int earlyChange : {0, 1}) {
        SCOPED_TRACE(earlyChange);
        // The first code makes no entry, as there is no string before it. Each B after it adds
        // one, even when the table holds the same string already, so sending plain bytes fills the
        // table at a known pace.
        std::vector<std::pair<int, int>> codes{{65, 9}};
        std::string expected = "A";
        // 253 entries take the codes 258 to 510, which makes 511 the next one; early change 1
        // switches there. Early change 0 waits for one more entry, code 511.
        const int nineBitCodes = earlyChange ? 253 : 254;
        for (int i = 0; i < nineBitCodes; ++i) {
            codes.push_back({66, 9});
            expected += "B";
        }
        codes.push_back({67, 10});
        codes.push_back({257, 10});
        expected += "C";
        EXPECT_EQ(LZWDecode(PackCodes(codes), earlyChange), expected);
    }
}

// The inputs cover empty and tiny data, random bytes that fill the table, repetitive text, and a
// long run of zero bytes that would break any handling of the data as a null-terminated string.
TEST(GLZWTest, RoundTripsAcrossTableResets) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "stream filter " + std::to_string(i % 97) + " ";
    const std::string inputs[] = {
        "",
        "a",
        "ab",
        RandomBytes(10000, 6),
        RandomBytes(300000, 7, 4),
        text,
        std::string(100000, '\0'),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        for (int32_t request : {1, 1000, 100000}) {
            // Reading byte by byte takes one call for each byte, so the large inputs skip it.
            if (request == 1 && input.size() > 20000)
                continue;
            SCOPED_TRACE(request);
            // The encoder is the decoder's own source here, so the encoder is read in whatever
            // pieces the decoder asks for.
            GLZWDecode decoder(new GLZWEncode(bytefiltertest::NewSource(input)), 1);
            EXPECT_EQ(bytefiltertest::ReadAll(decoder, request), input);
        }
        for (int earlyChange : {0, 1}) {
            SCOPED_TRACE(earlyChange);
            EXPECT_EQ(LZWDecode(ReferenceEncode(input, earlyChange), earlyChange), input);
        }
    }
}

TEST(GLZWTest, RandomDataMakesTheEncoderStartOverInsteadOfGrowing) {
    // At 9 bits each, 10000 bytes become 11250, which fits under the limit of 12000; at 12 bits
    // each they would become 15000.
    const std::string input = RandomBytes(10000, 8);
    const std::string encoded = LZWEncode(input);
    // Starting over whenever the output outgrows the input keeps random bytes near 9 bits each;
    // without clear codes most of them would cost 12 bits.
    EXPECT_LE(encoded.size(), input.size() * 6 / 5);
    EXPECT_EQ(LZWDecode(encoded, 1), input);
}

// Both directions run through the same steps behind the base class. The stream is first read to
// its end, so Rewind has to undo a finished state and not just a partial one.
TEST(GLZWTest, CloneContinuesAndRewindRestarts) {
    const std::string input = RandomBytes(50000, 9, 8);
    for (bool decoding : {true, false}) {
        SCOPED_TRACE(decoding);
        std::unique_ptr<GInStream> stream;
        if (decoding)
            stream = std::make_unique<GLZWDecode>(bytefiltertest::NewSource(LZWEncode(input)), 1);
        else
            stream = std::make_unique<GLZWEncode>(bytefiltertest::NewSource(input));
        const std::string all = bytefiltertest::ReadAll(*stream, 777);
        stream->Rewind();
        GBuffer head;
        stream->Read(head, 12345);
        std::unique_ptr<GInStream> clone(stream->Clone());
        ASSERT_NE(clone, nullptr);
        // The clone is read to its end before the original goes on, so a position shared between
        // the two would leave the original with nothing to deliver.
        const std::string rest = bytefiltertest::ReadAll(*clone, 1000);
        EXPECT_EQ(GBuffer::ToStdString(head) + rest, all);
        EXPECT_EQ(bytefiltertest::ReadAll(*stream, 333), rest);
    }
}

TEST(GLZWTest, AdoptingConstructorsDeleteTheSource) {
    // The flags are declared outside the blocks below, so they outlive the streams and are looked
    // at after the destructors have run. Nothing is read, so adopting alone must be enough.
    bool decoderSourceGone = false;
    bool encoderSourceGone = false;
    { GLZWDecode decoder(new bytefiltertest::WatchedInStream("", &decoderSourceGone), 1); }
    { GLZWEncode encoder(new bytefiltertest::WatchedInStream("a", &encoderSourceGone)); }
    EXPECT_TRUE(decoderSourceGone);
    EXPECT_TRUE(encoderSourceGone);
}

TEST(GLZWTest, DecodedSizeLimitStopsABomb) {
    bytefiltertest::DecodedSizeLimit limit(100000);
    // For next code 1023 the run has 765 * 766 / 2 + 1 = 292996 bytes, almost three times the
    // limit, while its encoded form stays below 2000 bytes.
    const std::string bomb = LZWEncode(RunEndingAtNextCode(1023));
    ASSERT_LT(bomb.size(), 2000u);
    GLZWDecode decoder(bytefiltertest::NewSource(bomb), 1);
    try {
        bytefiltertest::ReadAll(decoder, 4096);
        // Reached only if the whole run was decoded without an exception.
        FAIL() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GFilterStream::kInvalidDataToDecode);
    }
}

// A source that never delivers and never ends.
class StuckInStream : public GInStream {
public:
    GInStream* Clone() override { return new StuckInStream; }
    int32_t Read(GBuffer& out, int32_t) override {
        // The buffer is emptied as well, so bytes of an earlier read cannot be taken for new data.
        out = GBuffer();
        return 0;
    }
    void Rewind() override {}
};

TEST(GLZWTest, ASourceThatKeepsAnsweringNothingEndsTheData) {
    GLZWDecode decoder(new StuckInStream, 1);
    GBuffer out;
    // The result -1 means the end of the data. A decoder that kept asking until it got a byte
    // would never return from this call.
    EXPECT_EQ(decoder.Read(out, 100), -1);
}

TEST(GLZWTest, QpdfDecodesOurOutputAtEveryEndCodeWidthBoundary) {
    QZV_NEED_TOOLS("qpdf");
    // Three next codes lie around each change of width. Around the first, by the reckoning in
    // ReferenceEncode, 510 puts both the last string and the end code at 9 bits, 511 puts 9 before
    // 10, and 512 puts both at 10.
    for (int nextCode : {510, 511, 512, 1022, 1023, 1024, 2046, 2047, 2048}) {
        SCOPED_TRACE(nextCode);
        const std::string input = RunEndingAtNextCode(nextCode);
        const std::string encoded = LZWEncode(input);
        // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both on
        // failure, and the longest run here has about 1.6 million bytes.
        EXPECT_TRUE(DecodeWithQpdf(encoded, 1) == input);
        EXPECT_TRUE(LZWDecode(encoded, 1) == input);
    }
}

TEST(GLZWTest, QpdfAgreesOnMixedDataAndBothEarlyChangeSettings) {
    QZV_NEED_TOOLS("qpdf");
    std::string text;
    // The numbers jump about (0, 919, 838, ...) and repeat after 1000 steps, so the text mixes
    // short new strings with longer known ones.
    for (int i = 0; i < 2000; ++i)
        text += "obj " + std::to_string(i * 7919 % 1000) + " ";
    const std::string inputs[] = {"", "x", RandomBytes(10000, 10), RandomBytes(200000, 11, 3),
                                  text};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        EXPECT_TRUE(DecodeWithQpdf(LZWEncode(input), 1) == input);
        for (int earlyChange : {0, 1}) {
            SCOPED_TRACE(earlyChange);
            // This grounds the round-trip test above, which relies on ReferenceEncode for both
            // settings.
            EXPECT_TRUE(DecodeWithQpdf(ReferenceEncode(input, earlyChange), earlyChange) == input);
        }
    }
}

} // namespace
