// Palette indexing of image samples: the palettes, depths and packed index rows that a NumPy
// model (palette_index_model.py: colours in order of first appearance, np.packbits per row)
// gives for the same samples; images left alone (too many colours, unusable geometry) with
// their source rewound; indices that grow with the data rather than with the claimed size.
#include "actiontool/GOImagePaletteIndexing.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/content/GOColorPalette.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagepaletteindexingtest {

namespace {

using Bytes = std::vector<uint8_t>;

std::string Hex(const std::string& bytes) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[uint8_t(c) >> 4];
        hex += kDigits[uint8_t(c) & 15];
    }
    return hex;
}

std::string Drain(GInStream& stream) {
    std::string all;
    GBuffer part;
    while (stream.Read(part, 1000) > 0)
        all += GBuffer::ToStdString(part);
    return all;
}

std::string PaletteHex(const GOColorPalette& palette) {
    std::string bytes;
    for (int32_t i = 0; i < palette.GetCount(); ++i)
        bytes.append(reinterpret_cast<const char*>(palette.GetEntry(i)),
                     size_t(palette.GetBytesPerEntry()));
    return Hex(bytes);
}

// An image of expanded samples: width x height pixels of components samples below 2^bits, each
// row followed by its padding samples. Pixel p takes colour colorOf(p) of a list of distinct
// colours; padding samples carry a value no pixel has, so that reading them would show.
struct SampleImage {
    int32_t width, height, components, bits;
    Bytes samples;
};

SampleImage MakeImage(int32_t width, int32_t height, int32_t components, int32_t bits,
                      int32_t colours, uint32_t seed) {
    SampleImage image{width, height, components, bits, {}};
    const int32_t rowBits = width * components * bits;
    const int32_t padding = rowBits % 8 ? (8 - rowBits % 8) / bits : 0;
    const uint32_t values = 1u << bits;
    uint32_t state = seed;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const uint32_t colour =
                (y * width + x) < colours ? uint32_t(y * width + x) : (state >> 8) % colours;
            // The colour's number in base 2^bits, one digit per component.
            uint32_t rest = colour;
            for (int32_t c = 0; c < components; ++c) {
                image.samples.push_back(uint8_t(rest % values));
                rest /= values;
            }
        }
        for (int32_t k = 0; k < padding; ++k)
            image.samples.push_back(uint8_t(values - 1));
    }
    return image;
}

std::unique_ptr<GInStream> StreamOf(const Bytes& bytes) {
    return std::make_unique<GMemoryInStream>(
        new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
}

struct ModelAnswer {
    bool unchanged = false;
    std::string palette;
    int32_t bits = 0;
    std::string packed;
};

class GOImagePaletteIndexingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import numpy' 2>&1") == 0,
                 "python3-numpy");
        mFolder = std::make_unique<scratch::ScratchFolder>();
    }

    ModelAnswer Model(const SampleImage& image) {
        const std::string file = mFolder->Path("samples.bin");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.samples.data()),
                   std::streamsize(image.samples.size()));
        std::string output;
        EXPECT_EQ(
            shellcommand::RunCommand(
                "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/actiontool/palette_index_model.py '" +
                    file + "' " + std::to_string(image.width) + " " + std::to_string(image.height) +
                    " " + std::to_string(image.components) + " " + std::to_string(image.bits),
                &output),
            0)
            << output;
        ModelAnswer answer;
        std::istringstream lines(output);
        std::string line;
        std::getline(lines, line);
        if (line == "unchanged") {
            answer.unchanged = true;
            return answer;
        }
        answer.palette = line;
        std::getline(lines, line);
        answer.bits = std::stoi(line);
        std::getline(lines, answer.packed);
        return answer;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

struct ModelCase {
    const char* name;
    int32_t width, height, components, bits, colours;
    int32_t expectedEntries;
    int32_t expectedBits;
};

// The palette sizes around each depth's limit, the depths of the samples, padded and unpadded
// rows, and pixels wider than the hash key of the lookup.
const ModelCase kModelCases[] = {
    {"one-bit gray", 11, 3, 1, 1, 2, 2, 1},
    {"256 colours", 16, 16, 3, 8, 256, 256, 8},
    {"three colours", 5, 4, 3, 8, 3, 3, 2},
    {"four colours", 9, 3, 1, 2, 4, 4, 2},
    {"five colours", 5, 4, 1, 8, 5, 5, 4},
    {"sixteen colours", 13, 5, 2, 4, 16, 16, 4},
    {"seventeen colours", 13, 5, 2, 4, 17, 17, 8},
    {"two-bit RGB rows padded", 7, 9, 3, 2, 40, 40, 8},
    {"CMYK 200 colours", 31, 17, 4, 8, 200, 200, 8},
    {"ten components", 6, 5, 10, 8, 9, 9, 4},
    {"three pixels of one 4-bit component", 3, 4, 1, 4, 3, 3, 2},
};

TEST_F(GOImagePaletteIndexingTest, IndicesPaletteAndPackedRowsEqualTheModel) {
    for (const ModelCase& c : kModelCases) {
        SCOPED_TRACE(c.name);
        const SampleImage image = MakeImage(c.width, c.height, c.components, c.bits, c.colours, 7);
        const ModelAnswer expected = Model(image);
        ASSERT_FALSE(expected.unchanged);

        GOColorPalette palette;
        std::unique_ptr<GInStream> indices = BuildPaletteIndices(
            StreamOf(image.samples), c.width, c.height, c.components, c.bits, palette);
        ASSERT_NE(indices, nullptr);
        EXPECT_EQ(palette.GetCount(), c.expectedEntries);
        EXPECT_EQ(palette.GetBytesPerEntry(), c.components);
        EXPECT_EQ(PaletteHex(palette), expected.palette);

        int32_t bits = 0;
        std::unique_ptr<GInStream> packed =
            PackPaletteIndices(std::move(indices), palette, c.width, bits);
        EXPECT_EQ(bits, c.expectedBits);
        EXPECT_EQ(bits, expected.bits);
        EXPECT_EQ(Hex(Drain(*packed)), expected.packed);
    }
}

TEST_F(GOImagePaletteIndexingTest, OneBitGrayGivesBlackAndWhiteEntries) {
    // Samples 0 1 1 0 1 and padding in a row of 5 pixels: 3 padding samples each.
    const Bytes samples = {0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1};
    GOColorPalette palette;
    std::unique_ptr<GInStream> indices =
        BuildPaletteIndices(StreamOf(samples), 5, 2, 1, 1, palette);
    ASSERT_EQ(palette.GetCount(), 2);
    EXPECT_EQ(palette.GetEntryComponent(0, 0), 0);
    EXPECT_EQ(palette.GetEntryComponent(1, 0), 255);
    EXPECT_EQ(Hex(Drain(*indices)), "00010100010100000100");
}

TEST_F(GOImagePaletteIndexingTest, PaddingSamplesAfterEachRowAreSkipped) {
    // Three pixels of one 4-bit component make 12 bits a row: one padding sample (value 9 here,
    // which would be a third colour if it were read).
    const Bytes samples = {1, 2, 1, 9, 2, 1, 2, 9};
    GOColorPalette palette;
    std::unique_ptr<GInStream> indices =
        BuildPaletteIndices(StreamOf(samples), 3, 2, 1, 4, palette);
    ASSERT_EQ(palette.GetCount(), 2);
    // 1 and 2 at 4 bits, rescaled by 255 / 15.
    EXPECT_EQ(palette.GetEntryComponent(0, 0), 17);
    EXPECT_EQ(palette.GetEntryComponent(1, 0), 34);
    EXPECT_EQ(Hex(Drain(*indices)), "000100010001");
}

TEST_F(GOImagePaletteIndexingTest, MoreThan256ColoursLeaveTheSourceRewound) {
    const SampleImage image = MakeImage(17, 17, 3, 8, 257, 3);
    ASSERT_TRUE(Model(image).unchanged);
    std::unique_ptr<GInStream> source = StreamOf(image.samples);
    GInStream* given = source.get();
    GOColorPalette palette;
    std::unique_ptr<GInStream> result =
        BuildPaletteIndices(std::move(source), 17, 17, 3, 8, palette);
    ASSERT_EQ(result.get(), given);
    EXPECT_EQ(palette.GetCount(), 0);
    const std::string all = Drain(*result);
    EXPECT_EQ(all, std::string(image.samples.begin(), image.samples.end()));
}

TEST_F(GOImagePaletteIndexingTest, UnusableGeometryLeavesTheImageAlone) {
    struct Geometry {
        const char* name;
        int32_t width, height, components, bits;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const Geometry kGeometries[] = {
        {"no bits", 4, 2, 1, 0},
        {"three bits", 4, 2, 1, 3},
        {"sixteen bits", 4, 2, 1, 16},
        {"negative bits", 4, 2, 1, -8},
        {"no width", 0, 2, 1, 8},
        {"negative height", 4, -2, 1, 8},
        {"no components", 4, 2, 0, 8},
        {"row bits beyond 32 bits", kMax / 2, 1, 3, 8},
        {"pixels beyond one buffer", 65536, 65536, 1, 8},
        {"palette beyond the working memory", 1, 1, kMax / 8, 1},
    };
    const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Geometry& g : kGeometries) {
        SCOPED_TRACE(g.name);
        std::unique_ptr<GInStream> source = StreamOf(samples);
        GBuffer first;
        source->Read(first, 3);
        GInStream* given = source.get();
        GOColorPalette palette;
        palette.Reset(1);
        palette.Add(samples.data());
        std::unique_ptr<GInStream> result = BuildPaletteIndices(
            std::move(source), g.width, g.height, g.components, g.bits, palette);
        ASSERT_EQ(result.get(), given);
        EXPECT_EQ(palette.GetCount(), 0);
        EXPECT_EQ(Drain(*result), std::string(samples.begin(), samples.end()));
    }
}

TEST_F(GOImagePaletteIndexingTest, IndicesGrowWithTheSamplesRead) {
    // Two thousand million pixels claimed, seven and a half given: seven indices, nothing
    // sized from the claim.
    const Bytes samples = {0, 0, 9, 9, 0, 0, 5, 5, 9, 9, 0, 0, 5, 5, 7};
    GOColorPalette palette;
    std::unique_ptr<GInStream> indices =
        BuildPaletteIndices(StreamOf(samples), 40000, 50000, 2, 8, palette);
    EXPECT_EQ(palette.GetCount(), 3);
    EXPECT_EQ(Hex(Drain(*indices)), "00010002010002");
}

TEST_F(GOImagePaletteIndexingTest, EightBitIndicesPassThroughAndSmallerOnesArePacked) {
    GOColorPalette palette;
    palette.Reset(1);
    for (int32_t i = 0; i < 17; ++i) {
        const uint8_t colour = uint8_t(i);
        palette.Add(&colour);
    }
    std::unique_ptr<GInStream> indices = StreamOf(Bytes{0, 16, 3});
    GInStream* given = indices.get();
    int32_t bits = 0;
    std::unique_ptr<GInStream> result = PackPaletteIndices(std::move(indices), palette, 3, bits);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(result.get(), given);

    // An empty palette (an image of no pixels) takes one bit.
    GOColorPalette empty;
    result = PackPaletteIndices(StreamOf(Bytes{}), empty, 3, bits);
    EXPECT_EQ(bits, 1);
    EXPECT_EQ(Drain(*result), "");
}

} // namespace

} // namespace goimagepaletteindexingtest
