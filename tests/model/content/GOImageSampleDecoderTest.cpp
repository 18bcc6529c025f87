// The image sample decoder's byte samples worked out in vector registers against the same
// samples through its tables: every byte of every component under a table of decode arrays
// (plain, inverted, narrowed, past the colour space's range and so clamped, of huge and of
// not-a-number values, with and without a colour space's ranges), for one to five components,
// at lengths that end inside a run of twelve and inside a pixel; the two must give the same
// doubles to the bit.
#include "model/content/GOImageSampleDecoder.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/platform/GProcessorFeatures.h"
#include "core/streams/GInStream.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObject.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagesampledecodertest {

namespace {

// Whether the decoder can work byte samples out in registers here: AVX2, asked on x86-64 alone.
bool HasAvx2() {
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
    return GProcessorHasAvx2();
#else
    return false;
#endif
}

// An image that answers only what the decoder asks: its depth, decode array and colour space.
class DecodedImage : public GOImageInterface {
public:
    DecodedImage(int32_t bits, std::vector<double> decode, GOColorSpaceResource* space)
        : mBits(bits), mDecode(std::move(decode)), mSpace(space) {}

    using GOImageInterface::GetSize;

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    void GetBBox(GRectBase<double>&, int32_t) override {}
    std::unique_ptr<GInStream> OpenDecodedData(bool) override { return nullptr; }
    std::unique_ptr<GInStream> OpenRawData() override { return nullptr; }
    void SetDataAndColorSpace(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&,
                              int32_t, int32_t, GOColorSpaceResource*, bool, bool) override {}
    void SetData(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&, int32_t,
                 int32_t, bool, bool) override {}
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {1, 1}; }
    int32_t GetBitsPerComponent() override { return mBits; }
    GOColorSpaceResource* GetColorSpace() override { return mSpace; }
    const GOColorSpec& GetStencilColor() override { return mStencil; }
    void SetColorSpace(GOColorSpaceResource* space) override { mSpace = space; }
    void SetStencilColor(const GOColorSpec&) override {}
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool IsImageMask() override { return false; }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return false; }
    bool GetDecode(GTable<double>& values) override {
        // Without a decode array of its own, the default one, as images answer.
        if (mDecode.empty()) {
            GetDefaultDecode(values);
            return false;
        }
        values.RemoveAll();
        for (const double v : mDecode)
            values.Append(v);
        return true;
    }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return false; }
    void SetInterpolate(bool) override {}
    void SetMatrix(const GMatrix&) override {}
    GMatrix GetMatrix() const override { return GMatrix(); }
    void GetFilters(GTable<GAFilter>&) override {}
    int64_t GetEncodedLength() override { return 0; }
    GOElement* GetElement() override { return nullptr; }

private:
    int32_t mBits;
    std::vector<double> mDecode;
    GOColorSpaceResource* mSpace;
    GOColorSpec mStencil;
};

enum class Space { kNone, kGray, kRGB, kCMYK };

struct DecodeCase {
    const char* name;
    Space space;
    int32_t bits;
    // One pair per component; none for the space's default.
    std::vector<double> decode;
    // Whether the vector registers work the samples out (else the tables answer throughout).
    bool computed;
};

GOColorSpaceResource* SpaceOf(Space space) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (space) {
    case Space::kGray:
        return factory->GetDeviceGraySpace();
    case Space::kRGB:
        return factory->GetDeviceRGBSpace();
    case Space::kCMYK:
        return factory->GetDeviceCMYKSpace();
    default:
        return nullptr;
    }
}

// The samples of bytes decoded by the decoder, worked out or through the tables.
std::vector<double> Decoded(const GOImageSampleDecoder& decoder, const std::vector<uint8_t>& bytes,
                            int32_t length, bool computed) {
    GOImageSampleDecoder::SetComputedByteSamples(computed);
    GTable<double> values;
    decoder.Decode(bytes.data(), length, values);
    GOImageSampleDecoder::SetComputedByteSamples(true);
    return std::vector<double>(values.GetElements(), values.GetElements() + values.GetCount());
}

class GOImageSampleDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    // Every start is ended, or a later fixture's start finds the model up with objects another
    // fixture has taken down.
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOImageSampleDecoderTest, ComputedByteSamplesAreTheTablesEntries) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const bool avx2 = HasAvx2();
    const std::vector<DecodeCase> cases = {
        {"gray default", Space::kGray, 8, {}, avx2},
        {"gray inverted", Space::kGray, 8, {1, 0}, avx2},
        {"gray past its range, clamped", Space::kGray, 8, {-0.5, 1.5}, avx2},
        // Byte 0 gives -0, which the low end of 0 keeps as the tables' std::max keeps it: the
        // registers' comparison must not take the end in its place.
        {"gray of negative zero at its low end", Space::kGray, 8, {-0.0, -1}, avx2},
        // Every sample not a number, which the range keeps as it stands.
        {"gray of a not-a-number end, clamped", Space::kGray, 8, {nan, 1}, avx2},
        {"gray of 4 bits", Space::kGray, 4, {0, 1}, avx2},
        {"rgb default", Space::kRGB, 8, {}, avx2},
        {"rgb mixed pairs", Space::kRGB, 8, {0, 1, 1, 0, 0.25, 0.75}, avx2},
        {"rgb clamped at both ends", Space::kRGB, 8, {-1, 2, 2, -1, 0.5, 3}, avx2},
        {"rgb of 1 bit", Space::kRGB, 1, {0, 1, 1, 0, 0, 1}, avx2},
        {"cmyk default", Space::kCMYK, 8, {}, avx2},
        {"cmyk inverted and narrowed", Space::kCMYK, 8, {1, 0, 0.2, 0.8, 0, 1, 0.9, 0.1}, avx2},
        {"no space, one pair, unclamped", Space::kNone, 8, {-3, 7}, avx2},
        {"no space, three pairs of huge values",
         Space::kNone,
         8,
         {-1e308, 1e308, 1e300, -1e300, 0, 1e-300},
         avx2},
        {"no space, four pairs", Space::kNone, 8, {0, 255, 255, 0, -1, 1, 10, 20}, avx2},
        {"no space, two pairs: tables", Space::kNone, 8, {0, 1, 1, 0}, false},
        {"no space, five pairs: tables", Space::kNone, 8, {0, 1, 1, 0, 0, 1, 1, 0, 0, 2}, false},
        {"16 bits: computed apart", Space::kRGB, 16, {}, false},
        // An infinite scale makes 0 x inf not a number: the tables keep whatever the decode
        // formula gives, and the registers must give the same or stand aside.
        {"no space, infinite ends", Space::kNone, 8, {-inf, inf, 0, 1, nan, 1}, avx2},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image(c.bits, c.decode, SpaceOf(c.space));
        const GOImageSampleDecoder decoder(image);
        // The registers checked with every byte in all twelve lanes give the same verdict.
        GOImageSampleDecoder::SetOneLanePerComponentChecked(false);
        const GOImageSampleDecoder allLanes(image);
        GOImageSampleDecoder::SetOneLanePerComponentChecked(true);
        EXPECT_EQ(allLanes.ComputesByteSamples(), decoder.ComputesByteSamples());
        const int32_t n = decoder.GetComponentCount();
        const int32_t sampleBytes = c.bits <= 8 ? 1 : c.bits / 8;
        // Every byte in every component, then a stretch of varied bytes.
        std::vector<uint8_t> bytes;
        for (int32_t b = 0; b < 256; ++b)
            for (int32_t k = 0; k < n * sampleBytes; ++k)
                bytes.push_back(uint8_t(c.bits < 8 ? b & ((1 << c.bits) - 1) : b));
        for (int32_t k = 0; k < 997; ++k)
            bytes.push_back(uint8_t((k * 37 + 11) % 256));
        const int32_t all = int32_t(bytes.size());
        // Whole, ending inside a run of twelve, inside a pixel, shorter than one run and empty.
        for (const int32_t length : {all, all - 5, all - 12 * n - 1, 11, 1, 0}) {
            SCOPED_TRACE("length " + std::to_string(length));
            const std::vector<double> tables = Decoded(decoder, bytes, length, false);
            const std::vector<double> computed = Decoded(decoder, bytes, length, true);
            ASSERT_EQ(tables.size(), computed.size());
            ASSERT_EQ(int64_t(tables.size()), int64_t(length / sampleBytes));
            for (size_t k = 0; k < tables.size(); ++k)
                ASSERT_EQ(0, std::memcmp(&tables[k], &computed[k], sizeof(double)))
                    << "sample " << k << ": " << tables[k] << " against " << computed[k];
        }
        // The cases the registers are meant for do work the samples out; where a not-a-number
        // value may take another payload they may stand aside.
        if (c.name != std::string("no space, infinite ends"))
            EXPECT_EQ(c.computed, decoder.ComputesByteSamples());
    }
}

// Byte samples whose values all lie inside their ranges are worked out without the clamps, and
// give the same doubles to the bit as the clamping registers and the tables; a decode array
// reaching past a range keeps its clamps.
TEST_F(GOImageSampleDecoderTest, UnclampedByteSamplesKeepTheClampedValues) {
    if (!HasAvx2())
        GTEST_SKIP() << "the registers work byte samples out with AVX2 only";
    struct ClampCase {
        const char* name;
        Space space;
        int32_t bits;
        std::vector<double> decode;
        // Whether, with the clamps skipped where they change nothing, the registers clamp.
        bool clamps;
    };
    const std::vector<ClampCase> cases = {
        {"gray default", Space::kGray, 8, {}, false},
        {"gray inverted", Space::kGray, 8, {1, 0}, false},
        // The tables of fewer bits hold every byte too, those past the depth's largest sample
        // beyond the range.
        {"gray of 2 bits", Space::kGray, 2, {0, 1}, true},
        {"gray past its high end", Space::kGray, 8, {0, 1.0000001}, true},
        {"gray below its low end", Space::kGray, 8, {-1e-9, 1}, true},
        // -0 at byte 0 lies inside [0, 1]: kept as -0 with or without the clamps.
        {"gray of negative zero", Space::kGray, 8, {-0.0, 1}, false},
        {"rgb default", Space::kRGB, 8, {}, false},
        {"rgb mixed pairs", Space::kRGB, 8, {0, 1, 1, 0, 0.25, 0.75}, false},
        {"rgb one pair past", Space::kRGB, 8, {0, 1, 1, 0, 0.5, 3}, true},
        {"cmyk default", Space::kCMYK, 8, {}, false},
        {"cmyk of 4 bits", Space::kCMYK, 4, {1, 0, 0.2, 0.8, 0, 1, 0.9, 0.1}, true},
        {"cmyk last pair past", Space::kCMYK, 8, {0, 1, 0, 1, 0, 1, -2, 1}, true},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image(c.bits, c.decode, SpaceOf(c.space));
        GOImageSampleDecoder::SetUnclampedInRange(false);
        const GOImageSampleDecoder clamping(image);
        GOImageSampleDecoder::SetUnclampedInRange(true);
        const GOImageSampleDecoder decoder(image);
        ASSERT_TRUE(clamping.ComputesByteSamples());
        ASSERT_TRUE(decoder.ComputesByteSamples());
        EXPECT_TRUE(clamping.ClampsComputedByteSamples());
        EXPECT_EQ(c.clamps, decoder.ClampsComputedByteSamples());
        const int32_t n = decoder.GetComponentCount();
        std::vector<uint8_t> bytes;
        for (int32_t b = 0; b < 256; ++b)
            for (int32_t k = 0; k < n; ++k)
                bytes.push_back(uint8_t(c.bits < 8 ? (b + k) & ((1 << c.bits) - 1) : b + k));
        const int32_t all = int32_t(bytes.size());
        for (const int32_t length : {all, all - 7, 13}) {
            SCOPED_TRACE("length " + std::to_string(length));
            const std::vector<double> tables = Decoded(decoder, bytes, length, false);
            const std::vector<double> before = Decoded(clamping, bytes, length, true);
            const std::vector<double> after = Decoded(decoder, bytes, length, true);
            ASSERT_EQ(tables.size(), after.size());
            ASSERT_EQ(before.size(), after.size());
            for (size_t k = 0; k < after.size(); ++k) {
                ASSERT_EQ(0, std::memcmp(&before[k], &after[k], sizeof(double))) << "sample " << k;
                ASSERT_EQ(0, std::memcmp(&tables[k], &after[k], sizeof(double))) << "sample " << k;
            }
        }
    }
}

} // namespace

} // namespace goimagesampledecodertest
