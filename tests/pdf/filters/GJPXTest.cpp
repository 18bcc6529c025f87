#include "pdf/filters/GJPXDecode.h"
#include "pdf/filters/GJPXEncode.h"
#include "pdf/filters/GJPXEncodeParams.h"
#include "pdf/filters/GJPXImageInfo.h"
#include "pdf/filters/GJPXParser.h"
#include "tests/FileBytes.h"

#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GANativeJPXDecodeStream.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"

#include "../objects/GATestDocFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

GBuffer JPXToBuffer(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string ToString(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// Reads to the end, which these filters announce with 0.
std::string JPXReadAll(GInStream& stream, int32_t request = 4096) {
    std::string all;
    GBuffer chunk;
    for (int guard = 0; guard < 1000000; ++guard) {
        const int32_t n = stream.Read(chunk, request);
        EXPECT_EQ(n, chunk.Length());
        EXPECT_LE(n, request);
        if (n <= 0) {
            EXPECT_EQ(n, 0);
            return all;
        }
        all += ToString(chunk);
    }
    ADD_FAILURE() << "no end";
    return all;
}

std::string JPXDecode(const std::string& file) {
    GJPXDecode decoder(new GMemoryInStream(new GBuffer(JPXToBuffer(file))));
    return JPXReadAll(decoder);
}

// Samples that exercise every bit of every depth and differ between components.
std::string Samples(int width, int height, int components, int bits) {
    const int rowBytes = (width * components * bits + 7) / 8;
    std::string samples(size_t(rowBytes) * height, '\0');
    uint32_t state = 12345u + uint32_t(width * 7 + bits);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < rowBytes; ++i) {
            state = state * 1103515245u + 12345u;
            // Smooth ramps with a little noise, like a photograph.
            samples[size_t(y) * rowBytes + i] = static_cast<char>((i * 3 + y * 5) ^ (state >> 28));
        }
        const int usedBits = width * components * bits;
        if (usedBits % 8)
            samples[size_t(y) * rowBytes + rowBytes - 1] &=
                static_cast<char>(0xFF << (8 - usedBits % 8));
    }
    return samples;
}

class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/tmp/jpxtest-XXXXXX";
        mPath = mkdtemp(name);
    }
    ~ScratchFolder() { fs::remove_all(mPath); }
    std::string operator/(const std::string& name) const { return (mPath / name).string(); }

private:
    fs::path mPath;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// A PGM or PPM file of 8- or 16-bit samples (16-bit ones big-endian, as in our rows).
std::string MakePNM(int width, int height, int components, int bits, const std::string& samples) {
    return std::string(components == 1 ? "P5\n" : "P6\n") + std::to_string(width) + " " +
           std::to_string(height) + "\n" + std::to_string((1 << bits) - 1) + "\n" + samples;
}

// The samples of a PGM/PPM written by opj_decompress.
std::string PNMSamples(const std::string& file) {
    size_t position = 0;
    for (int fields = 0; fields < 4; ++fields) {
        for (;;) {
            while (position < file.size() && (file[position] == ' ' || file[position] == '\n'))
                ++position;
            if (position >= file.size() || file[position] != '#')
                break;
            position = file.find('\n', position);
        }
        while (position < file.size() && file[position] != ' ' && file[position] != '\n')
            ++position;
    }
    return position < file.size() ? file.substr(position + 1) : std::string();
}

int JPXRunTool(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

int32_t JPXErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

std::string JPXEncode(int width, int height, int components, int bits, int colorSpace,
                      const std::string& samples, bool lossy = false) {
    GSmartPtr<GJPXImageInfo> info(new GJPXImageInfo);
    info->mWidth = width;
    info->mHeight = height;
    info->mComponents = static_cast<uint16_t>(components);
    info->mBits = static_cast<uint8_t>(bits);
    info->SetColorSpec(colorSpace, GBuffer());
    GJPXEncodeParams params;
    params.mLossy = lossy ? 1 : 0;
    params.mQuality = 0.8;
    GJPXEncode encoder(new GMemoryInStream(new GBuffer(JPXToBuffer(samples))), info, params);
    return JPXReadAll(encoder, 1000);
}

struct ImageCase {
    const char* mName;
    int mWidth, mHeight, mComponents, mBits;
    const char* mExtension;
    const char* mOptions;
};

TEST(GJPXTest, DecodesWhatOpenJPEGToolsMakeAsTheToolsDo) {
    QZV_NEED_TOOLS("opj_compress", "opj_decompress");
    const ImageCase cases[] = {
        {"grey jp2", 37, 23, 1, 8, "jp2", "-n 4"},
        {"grey raw codestream", 64, 48, 1, 8, "j2k", ""},
        {"rgb jp2", 64, 64, 3, 8, "jp2", ""},
        {"rgb codestream in tile rows and columns", 300, 520, 3, 8, "j2k", "-t 256,256"},
        {"rgb jp2 in small tiles", 100, 90, 3, 8, "jp2", "-t 32,32 -b 16,16"},
        {"16-bit grey jp2", 50, 40, 1, 16, "jp2", "-n 5"},
    };
    ScratchFolder folder;
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string samples = Samples(c.mWidth, c.mHeight, c.mComponents, c.mBits);
        const std::string pnm = c.mComponents == 1 ? "pgm" : "ppm";
        const std::string input = folder / ("in." + pnm);
        const std::string coded = folder / (std::string("coded.") + c.mExtension);
        const std::string output = folder / ("out." + pnm);
        WriteFile(input, MakePNM(c.mWidth, c.mHeight, c.mComponents, c.mBits, samples));
        ASSERT_EQ(JPXRunTool("opj_compress -i " + input + " -o " + coded + " " + c.mOptions), 0);
        ASSERT_EQ(JPXRunTool("opj_decompress -i " + coded + " -o " + output), 0);
        const std::string reference = PNMSamples(ReadFile(output));
        ASSERT_EQ(reference, samples);

        GJPXDecode decoder(new GMemoryInStream(new GBuffer(JPXToBuffer(ReadFile(coded)))));
        EXPECT_EQ(JPXReadAll(decoder, 777), reference);
        EXPECT_EQ(decoder.GetImageInfo()->mComponents, c.mComponents);
        EXPECT_EQ(decoder.GetImageInfo()->mBits, c.mBits);
        EXPECT_EQ(decoder.GetImageInfo()->mWidth, c.mWidth);
        GBuffer after;
        EXPECT_EQ(decoder.Read(after, 10), 0);
        decoder.Rewind();
        EXPECT_EQ(JPXReadAll(decoder, 100000), reference);
    }
}

struct RoundTripCase {
    const char* mName;
    int mWidth, mHeight, mComponents, mBits, mColorSpace;
    // The 8- and 16-bit files are also decoded by opj_decompress.
    bool mCheckWithTool;
};

TEST(GJPXTest, LosslessEncodingDecodesToTheSamples) {
    const RoundTripCase cases[] = {
        {"grey", 40, 30, 1, 8, GJPXImageInfo::kGreyscale, true},
        {"sRGB, with the component transform", 300, 300, 3, 8, GJPXImageInfo::kSRGB, true},
        {"rgb without a colour specification", 260, 20, 3, 8, -1, true},
        {"16-bit grey", 33, 17, 1, 16, -1, true},
        {"1 bit, width 10", 10, 12, 1, 1, -1, false},
        {"2-bit cmyk", 9, 5, 4, 2, GJPXImageInfo::kCMYK, false},
        {"4-bit, two components", 7, 3, 2, 4, -1, false},
    };
    ScratchFolder folder;
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string samples = Samples(c.mWidth, c.mHeight, c.mComponents, c.mBits);
        const std::string file =
            JPXEncode(c.mWidth, c.mHeight, c.mComponents, c.mBits, c.mColorSpace, samples);
        ASSERT_EQ(file.compare(4, 4, "jP  "), 0);
        EXPECT_EQ(JPXDecode(file), samples);
        if (c.mCheckWithTool && testtools::CanCompareWith({"opj_decompress"})) {
            const std::string coded = folder / "ours.jp2";
            const std::string output = folder / (c.mComponents == 1 ? "out.pgm" : "out.ppm");
            WriteFile(coded, file);
            ASSERT_EQ(JPXRunTool("opj_decompress -i " + coded + " -o " + output), 0);
            EXPECT_EQ(PNMSamples(ReadFile(output)), samples);
        }
    }
}

TEST(GJPXTest, LossyEncodingIsSmallerAndKeepsTheLayout) {
    const std::string samples = Samples(256, 256, 3, 8);
    const std::string lossless = JPXEncode(256, 256, 3, 8, GJPXImageInfo::kSRGB, samples);
    const std::string lossy = JPXEncode(256, 256, 3, 8, GJPXImageInfo::kSRGB, samples, true);
    EXPECT_LT(lossy.size(), lossless.size() / 2);
    EXPECT_EQ(JPXDecode(lossy).size(), samples.size());
}

TEST(GJPXTest, StreamsRestartAndCloneWithTheSameBytes) {
    const std::string samples = Samples(300, 270, 3, 8);
    GSmartPtr<GJPXImageInfo> info(new GJPXImageInfo);
    info->mWidth = 300;
    info->mHeight = 270;
    info->mComponents = 3;
    info->mBits = 8;
    const GBuffer sampleBytes = JPXToBuffer(samples);
    GMemoryInStream source(sampleBytes);
    GJPXEncode encoder(source, info, GJPXEncodeParams());
    const std::string whole = JPXReadAll(encoder, 5000);
    encoder.Rewind();
    GBuffer start;
    ASSERT_EQ(encoder.Read(start, 3000), 3000);
    std::unique_ptr<GInStream> encoderCopy(encoder.Clone());
    EXPECT_EQ(ToString(start) + JPXReadAll(*encoderCopy), whole);
    EXPECT_EQ(ToString(start) + JPXReadAll(encoder), whole);

    const GBuffer wholeBytes = JPXToBuffer(whole);
    GMemoryInStream coded(wholeBytes);
    GJPXDecode decoder(coded);
    ASSERT_EQ(decoder.Read(start, 300 * 3 * 200), 300 * 3 * 200);
    std::unique_ptr<GInStream> decoderCopy(decoder.Clone());
    EXPECT_EQ(ToString(start) + JPXReadAll(*decoderCopy), samples);
    EXPECT_EQ(ToString(start) + JPXReadAll(decoder), samples);
}

TEST(GJPXTest, HeaderBoxesReadBackAndColourSpecificationsAreRanked) {
    GJPXImageInfo info;
    info.mWidth = 5;
    info.mHeight = 4;
    info.mComponents = 1;
    info.mBits = 8;
    auto spec = [](int precedence, int approximation, uint32_t enumCS, const char* icc) {
        GJPXColorSpec s;
        s.mMethod = icc ? 2 : 1;
        s.mPrecedence = static_cast<int8_t>(precedence);
        s.mApproximation = static_cast<uint8_t>(approximation);
        s.mEnumCS = icc ? 0 : enumCS;
        s.mICCProfile = icc ? GBuffer(icc) : GBuffer();
        return s;
    };
    info.mColorSpecs = {spec(0, 1, 17, nullptr), spec(2, 2, 16, nullptr), spec(2, 1, 0, "icc!")};
    info.mPaletteEntries = 2;
    info.mPaletteColumns = 3;
    info.mPaletteData = GBuffer("abcdef");
    info.mComponentMapping = {0x00010000u, 0x01010000u, 0x02010000u};
    info.mChannelDefinitions = {{0, 0, 1}, {1, 0, 2}};

    const GBuffer header = GJPXEncode::MakeHeader(info);
    GMemoryInStream file(header);
    GBuffer codestream;
    bool found = false;
    GJPXParser parser(file, codestream, found);
    ASSERT_TRUE(parser.IsValid());
    EXPECT_TRUE(found);
    const GJPXImageInfo& read = *parser.GetImageInfo();
    EXPECT_EQ(read.mWidth, 5);
    EXPECT_EQ(read.mHeight, 4);
    EXPECT_EQ(read.mBits, 8);
    ASSERT_EQ(read.mColorSpecs.size(), 3u);
    EXPECT_EQ(ToString(read.mColorSpecs[0].mICCProfile), "icc!");
    EXPECT_EQ(read.mColorSpecs[1].mEnumCS, 16u);
    EXPECT_EQ(read.mColorSpecs[2].mEnumCS, 17u);
    EXPECT_EQ(read.GetEnumeratedColorSpace(), 0);
    EXPECT_EQ(read.mPaletteEntries, 2);
    EXPECT_EQ(read.mPaletteColumns, 3);
    EXPECT_EQ(ToString(read.mPaletteData), "abcdef");
    EXPECT_EQ(read.mComponentMapping, info.mComponentMapping);
    ASSERT_EQ(read.mChannelDefinitions.size(), 2u);
    EXPECT_EQ(read.mChannelDefinitions[1].mAssociation, 2);
}

TEST(GJPXTest, DefaultColourSpecificationFollowsTheComponentCount) {
    const struct {
        int mComponents;
        std::string mBox;
    } cases[] = {
        {1, std::string("\0\0\0\x0F"
                        "colr\x01\0\x01\0\0\0\x11",
                        15)},
        {3, std::string("\0\0\0\x0F"
                        "colr\x01\0\x01\0\0\0\x10",
                        15)},
        {4, std::string("\0\0\0\x0F"
                        "colr\x01\0\x01\0\0\0\x0C",
                        15)},
        {2, std::string("\0\0\0\x1F"
                        "colr\x04\0\x01",
                        11) +
                std::string(16, '\0') + std::string("\0\0\0\x02", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mComponents);
        GJPXImageInfo info;
        info.mWidth = info.mHeight = 1;
        info.mComponents = static_cast<uint16_t>(c.mComponents);
        info.mBits = 8;
        info.SetColorSpec(-1, GBuffer());
        EXPECT_NE(ToString(GJPXEncode::MakeHeader(info)).find(c.mBox), std::string::npos);
    }
}

std::string Patched(std::string file, const std::string& find, const std::string& replace) {
    const size_t at = file.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    if (at != std::string::npos)
        file.replace(at, find.size(), replace);
    return file;
}

TEST(GJPXTest, HostileFilesFailWithInvalidData) {
    const std::string good = JPXEncode(20, 20, 1, 8, -1, Samples(20, 20, 1, 8));
    ASSERT_EQ(JPXDecode(good).size(), 400u);
    const std::string ihdr = std::string("ihdr\0\0\0\x14\0\0\0\x14\0\x01\x07\x07", 16);
    const std::string codestreamBox = std::string("\0\0\0\0jp2c", 8);
    const size_t codestreamAt = good.find(codestreamBox) + 8;
    std::string sizeSpoofed = good;
    // Xsiz and Ysiz of the codestream's SIZ marker.
    sizeSpoofed.replace(codestreamAt + 8, 8, std::string("\x40\0\0\0\x40\0\0\0", 8));
    const struct {
        const char* mName;
        std::string mFile;
    } cases[] = {
        {"empty", ""},
        {"garbage", "not a jpeg 2000 file at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, codestreamAt)},
        {"component count unlike the codestream",
         Patched(good, ihdr, std::string("ihdr\0\0\0\x14\0\0\0\x14\0\x03\x07\x07", 16))},
        {"bit depth unlike the codestream",
         Patched(good, ihdr, std::string("ihdr\0\0\0\x14\0\0\0\x14\0\x01\x0F\x07", 16))},
        {"varying bit depths",
         Patched(good, ihdr, std::string("ihdr\0\0\0\x14\0\0\0\x14\0\x01\xFF\x07", 16))},
        {"compression type 6",
         Patched(good, ihdr, std::string("ihdr\0\0\0\x14\0\0\0\x14\0\x01\x07\x06", 16))},
        {"per-component depths", Patched(good, "colr", "bpcc")},
        {"codestream box longer than the file",
         Patched(good, codestreamBox, std::string("\xFF\xFF\xFF\x00jp2c", 8))},
        {"extended box length of 2^63",
         Patched(good, codestreamBox, std::string("\0\0\0\x01jp2c\x80\0\0\0\0\0\0\0", 16))},
        {"header superbox longer than the file", Patched(good, "\0\0\0\x2Djp2h", "\x7F\0\0\0jp2h")},
        {"sub-box longer than its superbox",
         Patched(good, std::string("\0\0\0\x16ihdr", 8), std::string("\x7F\0\0\0ihdr", 8))},
        {"image of 2^30 x 2^30 samples", sizeSpoofed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(JPXErrorOf([&] { JPXDecode(c.mFile); }), GFilterStream::kInvalidDataToDecode);
    }
}

TEST(GJPXTest, EncoderRefusesWhatItCannotWrite) {
    const struct {
        const char* mName;
        int mWidth, mHeight, mComponents, mBits;
        size_t mSampleBytes;
    } cases[] = {
        {"no width", 0, 4, 1, 8, 0},
        {"24 bits", 4, 4, 1, 24, 48},
        {"samples missing", 4, 4, 3, 8, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(JPXErrorOf([&] {
                      JPXEncode(c.mWidth, c.mHeight, c.mComponents, c.mBits, -1,
                                std::string(c.mSampleBytes, 'x'));
                  }),
                  GFilterStream::kInvalidDataToEncode);
    }
}

TEST(GJPXTest, DocumentFactoryMakesJPXStreams) {
    GATestDocFactory factory;
    const std::string samples = Samples(30, 20, 3, 8);
    const GBuffer sampleBytes = JPXToBuffer(samples);
    GMemoryInStream raw(sampleBytes);
    std::unique_ptr<GInStream> encoder(
        factory.CreateJPXEncoder(raw, {30, 20}, 3, 8, GJPXImageInfo::kSRGB, GBuffer(), 1, true));
    const std::string file = JPXReadAll(*encoder);
    std::unique_ptr<GInStream> decoder(
        factory.CreateJPXDecoder(new GMemoryInStream(new GBuffer(JPXToBuffer(file)))));
    EXPECT_EQ(JPXReadAll(*decoder), samples);
    auto* native = dynamic_cast<GANativeJPXDecodeStream*>(decoder.get());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetImageInfo()->GetEnumeratedColorSpace(), GJPXImageInfo::kSRGB);
}

} // namespace
