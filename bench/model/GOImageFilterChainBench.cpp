// Image filter chains in one run: source → sink over a 4000 × 4000 8-bit RGB image and a
// 4000 × 4000 1-bit mask against zlib inflating the same samples (the aim: no slower), and the
// source's ReadPixels over 4000 × 4000 RGB images of 8 and 16 bits against a plain loop turning
// the same decoded bytes into doubles (the aim: within 2×). Bytes per second give the ratios.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImageFilterSink.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The images are square, so the 8-bit RGB one holds 4000 × 4000 × 3 = 48,000,000 bytes, the 16-bit
// one 96,000,000 and the mask 2,000,000. The buffers count their length in an int32_t, so a larger
// side must keep the 16-bit size below 2^31.
constexpr int32_t kSide = 4000;
// Shared by SourceReadPixels and PlainLoop so that both work in equal batches. 16,000,000 pixels
// make 3,906 full batches and a last one of 1,024.
constexpr int32_t kPixelsPerRead = 4096;

GBuffer SampleBytes(int64_t length) {
    GBuffer bytes;
    bytes.SetLength(static_cast<int32_t>(length));
    char* out = bytes.WritableCStr();
    // A fixed seed gives the same bytes in every run, so timings of different runs compare the
    // same data.
    uint32_t state = 12345;
    for (int64_t i = 0; i < length; ++i) {
        // Smooth runs with some noise, as photographs compress.
        state = state * 1103515245u + 12345u;
        // Each value lasts seven bytes and the pattern wraps after 7 × 256 = 1,792 bytes. The
        // noise touches only the two lowest bits: at i = 700 the base is 100 (0x64), and noise 3
        // turns it into 103 (0x67).
        out[i] = static_cast<char>(((i / 7) & 0xFF) ^ ((state >> 28) & 3));
    }
    return bytes;
}

// An image whose decoded samples are a buffer in memory.
class MemoryImage : public GOImageInterface {
public:
    MemoryImage(int32_t bits, bool mask) : mBits(bits), mMask(mask) {
        // Rows are rounded up to whole bytes: a mask row takes (4000 + 7) / 8 = 500 bytes, an
        // 8-bit RGB row 12,000 and a 16-bit one 24,000.
        const int64_t rowBytes = (int64_t(kSide) * (mask ? 1 : 3) * bits + 7) / 8;
        mData = SampleBytes(rowBytes * kSide);
    }

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    void GetBBox(GRectBase<double>&, int32_t) override {}
    // Every call makes a new stream, so each benchmark iteration can read the samples again from
    // the first byte.
    std::unique_ptr<GInStream> OpenDecodedData(bool) override {
        return std::make_unique<GMemoryInStream>(mData);
    }
    std::unique_ptr<GInStream> OpenRawData() override { return OpenDecodedData(false); }
    void SetDataAndColorSpace(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&,
                              int32_t, int32_t, GOColorSpaceResource*, bool, bool) override {}
    void SetData(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&, int32_t,
                 int32_t, bool, bool) override {}
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {kSide, kSide}; }
    using GOImageInterface::GetSize;
    int32_t GetBitsPerComponent() override { return mBits; }
    // Reads the factory singleton, which Image() makes sure exists before it hands out an image.
    GOColorSpaceResource* GetColorSpace() override {
        return mMask ? GOObjectFactory::Instance()->GetDeviceGraySpace()
                     : GOObjectFactory::Instance()->GetDeviceRGBSpace();
    }
    const GOColorSpec& GetStencilColor() override { return mStencil; }
    void SetColorSpace(GOColorSpaceResource*) override {}
    void SetStencilColor(const GOColorSpec&) override {}
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return mMask; }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return false; }
    bool GetDecode(GTable<double>& values) override {
        GetDefaultDecode(values);
        return false;
    }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return false; }
    void SetInterpolate(bool) override {}
    void SetMatrix(const GMatrix&) override {}
    GMatrix GetMatrix() const override;
    void GetFilters(GTable<GAFilter>&) override {}
    int64_t GetEncodedLength() override { return mData.Length(); }
    GOElement* GetElement() override { return nullptr; }

    const GBuffer& Data() const { return mData; }

private:
    int32_t mBits;
    bool mMask;
    GBuffer mData;
    GOColorSpec mStencil;
};

GMatrix MemoryImage::GetMatrix() const {
    return GMatrix();
}

// The first call builds all three images, whichever one is asked for, and they live until the
// process ends. Callers therefore fetch their image before the timed loop. For a mask the bit
// count is ignored.
MemoryImage& Image(int32_t bits, bool mask) {
    static const bool installed = [] {
        if (!GOObjectFactory::Instance())
            GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    static MemoryImage rgb8(8, false);
    static MemoryImage rgb16(16, false);
    static MemoryImage mask1(1, true);
    return mask ? mask1 : bits == 16 ? rgb16 : rgb8;
}

void ChainThroughSink(benchmark::State& state, int32_t bits, bool mask) {
    MemoryImage& image = Image(bits, mask);
    GBuffer part;
    for (auto _ : state) {
        // Reading uses up the chain, so each iteration builds a new source and a sink that owns
        // it; their construction is part of the measured time.
        GOImageFilterSink sink(std::make_unique<GOImageFilterSource>(image, false));
        int64_t total = 0;
        int32_t got;
        while ((got = sink.Read(part, 1 << 16)) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    // Counts the image's sample bytes, as ZlibInflate does for the same image, so the two rates
    // divide directly into a ratio.
    state.SetBytesProcessed(int64_t(state.iterations()) * image.Data().Length());
}

void ZlibInflate(benchmark::State& state, int32_t bits, bool mask) {
    const GBuffer& raw = Image(bits, mask).Data();
    // Goes into compress2 as the capacity of the output and comes back as the size actually
    // written, which is what inflate is given below. The compression happens once, outside the
    // timed loop.
    uLongf compressedLength = compressBound(uLong(raw.Length()));
    std::vector<Bytef> compressed(compressedLength);
    compress2(compressed.data(), &compressedLength, reinterpret_cast<const Bytef*>(raw.Data()),
              uLong(raw.Length()), 6);
    std::vector<Bytef> out(size_t(1) << 16);
    for (auto _ : state) {
        // Zeroing matters: inflateInit reads the allocator fields, where null selects zlib's own
        // allocator, and the input fields.
        z_stream z{};
        inflateInit(&z);
        z.next_in = compressed.data();
        z.avail_in = uInt(compressedLength);
        int rc = Z_OK;
        int64_t total = 0;
        // The whole input is supplied at once, so each round only renews the output space. The
        // loop runs while inflate reports Z_OK and normally ends with Z_STREAM_END.
        while (rc == Z_OK) {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
            // The part of the buffer that was filled. For the 8-bit image that is 732 full buffers
            // of 65,536 bytes, then 27,648.
            total += int64_t(out.size() - z.avail_out);
        }
        inflateEnd(&z);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * raw.Length());
}

void SourceReadPixels(benchmark::State& state, int32_t bits) {
    MemoryImage& image = Image(bits, false);
    GTable<double> values;
    for (auto _ : state) {
        GOImageFilterSource source(image, false);
        double sum = 0;
        // One value of each batch goes into the sum, which gives the loop a result to keep;
        // PlainLoop does the same.
        while (source.ReadPixels(values, kPixelsPerRead))
            sum += values[0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * image.Data().Length());
}

// The same decoded bytes read in the same batches and turned into doubles by a plain loop.
void PlainLoop(benchmark::State& state, int32_t bits) {
    MemoryImage& image = Image(bits, false);
    // 12,288 bytes at 8 bits and 24,576 at 16 bits. Both hold 12,288 samples, which is exactly the
    // size of the values vector.
    const int32_t bytesPerRead = kPixelsPerRead * 3 * (bits / 8);
    std::vector<double> values(size_t(kPixelsPerRead) * 3);
    // Maps the largest sample to 1.0: the divisor is 255 for 8 bits and 65,535 for 16.
    const double scale = 1.0 / double((1 << bits) - 1);
    GBuffer part;
    for (auto _ : state) {
        GMemoryInStream stream(image.Data());
        double sum = 0;
        int32_t got;
        while ((got = stream.Read(part, bytesPerRead)) > 0) {
            const auto* b = reinterpret_cast<const uint8_t*>(part.Data());
            if (bits == 8) {
                for (int32_t i = 0; i < got; ++i)
                    values[size_t(i)] = b[i] * scale;
            } else {
                // Two bytes make one sample, high byte first: 0x12 0x34 becomes 0x1234 = 4660,
                // which scales to about 0.071.
                for (int32_t i = 0; i < got / 2; ++i)
                    values[size_t(i)] = ((b[2 * i] << 8) | b[2 * i + 1]) * scale;
            }
            sum += values[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * image.Data().Length());
}

// The benchmarks are registered in pairs over the same image, the library's code first and its
// yardstick second.
BENCHMARK_CAPTURE(ChainThroughSink, rgb8, 8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZlibInflate, rgb8, 8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChainThroughSink, mask1, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZlibInflate, mask1, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SourceReadPixels, rgb8, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainLoop, rgb8, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SourceReadPixels, rgb16, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainLoop, rgb16, 16)->Unit(benchmark::kMillisecond);

} // namespace
