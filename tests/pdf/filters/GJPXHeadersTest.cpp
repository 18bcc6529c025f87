// The JPEG 2000 header reader over hand-written codestreams and JP2 files: SIZ as ISO/IEC
// 15444-1 A.5.1 lays it out (Lsiz = 38 + 3 Csiz, Ssiz holding depth - 1 and the sign in bit 7),
// the JP2 boxes of Annex I.
#include "pdf/filters/GJPXHeaders.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gjpxheaderstest {

std::string Big(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// SOC and SIZ of an image of the size at offset (1, 2), one tile, components of the Ssiz bytes.
std::string Codestream(uint32_t width, uint32_t height, const std::vector<uint8_t>& ssiz) {
    std::string out("\xFF\x4F\xFF\x51", 4);
    out += Big(38 + 3 * uint32_t(ssiz.size()), 2) + Big(0, 2);
    out += Big(width + 1, 4) + Big(height + 2, 4) + Big(1, 4) + Big(2, 4);
    out += Big(width + 1, 4) + Big(height + 2, 4) + Big(0, 4) + Big(0, 4);
    out += Big(uint32_t(ssiz.size()), 2);
    for (uint8_t s : ssiz)
        out += std::string(1, char(s)) + "\x01\x01";
    // A COD marker follows; nothing after SIZ is read.
    return out + std::string("\xFF\x52\x00\x02", 4);
}

std::string Box(const std::string& type, const std::string& payload) {
    return Big(uint32_t(payload.size() + 8), 4) + type + payload;
}

GSmartPtr<GJPXImageInfo> Read(const std::string& bytes) {
    const GBuffer data(bytes.data(), int32_t(bytes.size()));
    GMemoryInStream in(data);
    return GJPXHeaders::Read(in);
}

TEST(GJPXHeadersTest, CodestreamSizeGivesComponentsSizeAndDepth) {
    struct Case {
        const char* name;
        std::string data;
        bool read;
        int components;
        int width;
        int height;
        int bits;
    };
    const std::string good = Codestream(300, 200, {7, 7, 7});
    std::string longer = good;
    longer[5] = char(longer[5] + 3);
    std::string none = Codestream(300, 200, {});
    const Case kCases[] = {
        {"three 8-bit components", good, true, 3, 300, 200, 8},
        {"60000 x 60000, one 12-bit component", Codestream(60000, 60000, {11}), true, 1, 60000,
         60000, 12},
        // A signed component's depth is its low seven bits plus one.
        {"signed 16 bits", Codestream(4, 4, {0x8F}), true, 1, 4, 4, 16},
        {"depths that differ", Codestream(4, 4, {7, 7, 15}), true, 3, 4, 4, 0},
        {"four 1-bit components", Codestream(4, 4, {0, 0, 0, 0}), true, 4, 4, 4, 1},
        {"no components", none, false, 0, 0, 0, 0},
        {"Lsiz not matching Csiz", longer, false, 0, 0, 0, 0},
        {"cut inside SIZ", good.substr(0, 45), false, 0, 0, 0, 0},
        {"cut before Csiz", good.substr(0, 30), false, 0, 0, 0, 0},
        {"no SOC", good.substr(2), false, 0, 0, 0, 0},
        {"empty image", Codestream(0, 5, {7}), false, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const GSmartPtr<GJPXImageInfo> info = Read(c.data);
        ASSERT_EQ(!info.IsNull(), c.read);
        if (info.IsNull())
            continue;
        EXPECT_EQ(info->mComponents, c.components);
        EXPECT_EQ(info->mWidth, c.width);
        EXPECT_EQ(info->mHeight, c.height);
        EXPECT_EQ(info->mBits, c.bits);
        EXPECT_TRUE(info->mColorSpecs.empty());
    }
}

TEST(GJPXHeadersTest, JP2BoxesHoldOverSizAndAreReadPastBpcc) {
    const std::string signature = Box("jP  ", std::string("\x0D\x0A\x87\x0A", 4));
    const std::string fileType = Box("ftyp", "jp2 " + Big(0, 4) + "jp2 ");
    // ihdr: height, width, components, depth (255: they vary), compression 7, two flags.
    const std::string ihdr =
        Box("ihdr", Big(20, 4) + Big(30, 4) + Big(3, 2) + std::string("\xFF\x07\x00\x00", 4));
    const std::string bpcc = Box("bpcc", std::string("\x07\x07\x0F", 3));
    // METH 1, precedence 0, APPROX 1, sRGB (16).
    const std::string colr = Box("colr", std::string("\x01\x00\x01", 3) + Big(16, 4));
    const std::string codestream = Box("jp2c", Codestream(30, 20, {7, 7, 15}));
    const GSmartPtr<GJPXImageInfo> info =
        Read(signature + fileType + Box("jp2h", ihdr + bpcc + colr) + codestream);
    ASSERT_FALSE(info.IsNull());
    EXPECT_EQ(info->mComponents, 3);
    EXPECT_EQ(info->mWidth, 30);
    EXPECT_EQ(info->mHeight, 20);
    EXPECT_EQ(info->mBits, 0);
    ASSERT_EQ(info->mColorSpecs.size(), 1u);
    EXPECT_EQ(info->mColorSpecs[0].mMethod, 1);
    EXPECT_EQ(info->mColorSpecs[0].mEnumCS, 16u);

    // Without ihdr the codestream's SIZ gives the components; the colr box still counts.
    const GSmartPtr<GJPXImageInfo> sized =
        Read(signature + fileType + Box("jp2h", colr) + codestream);
    ASSERT_FALSE(sized.IsNull());
    EXPECT_EQ(sized->mComponents, 3);
    EXPECT_EQ(sized->mBits, 0);
    EXPECT_EQ(sized->mColorSpecs.size(), 1u);

    // A codestream box longer than the file: the boxes are broken, and the data is no
    // codestream either.
    const std::string broken = signature + fileType + Box("jp2h", ihdr + colr) +
                               Big(0x7FFFFFF0, 4) + "jp2c" + Codestream(30, 20, {7});
    EXPECT_TRUE(Read(broken).IsNull());
}

} // namespace gjpxheaderstest
