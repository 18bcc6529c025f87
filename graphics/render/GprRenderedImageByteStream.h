#pragma once

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <vector>

class GprRenderedImage;

// Runs of one pixel's bytes. The copies written out for a run are kept (up to kKeptBytes) and
// serve the runs after it that repeat the same bytes, so such a run is one block copy per
// kKeptBytes rather than a chain of copies each reading what the one before it wrote.
class GprRepeatedPixelBytes {
public:
    // Blocks of 2 KiB copied one after another fill a row of margin sooner than longer ones:
    // 16 KiB (a whole row in one copy) took a tenth longer to read a blank page.
    static constexpr int64_t kKeptBytes = 2048;

    // pixels copies of the count bytes at pixel, written at out; pixel may be out itself.
    void Write(const uint8_t* pixel, int32_t count, int64_t pixels, uint8_t* out);
    // Whether a pixel whose bytes are all the same (white or unpainted paper) fills the run
    // with one memset rather than block copies (on by default; the same bytes either way).
    static void SetUniformFill(bool on);
    static bool IsUniformFill();
    // n bytes of the value at out: in 32-byte vector stores where the processor has them and n
    // is at least 32 (on, the default), else by the C library's fill (off); the same bytes.
    static void Fill(uint8_t* out, uint8_t value, int64_t n);
    static void SetWideFill(bool on);

private:
    std::vector<uint8_t> mCopies; // whole copies of the pixel's mCount bytes
    int32_t mCount = 0;
};

// A rendered image read as bytes, one or more per pixel, pixel after pixel in pixel-index
// order without padding between rows. Each read fetches exactly the pixels it needs with one
// image read; bytes made beyond the request wait for the next read. A value v becomes the byte
// 0 when 256 v <= 0 (NaN too), 255 when 256 v >= 255, else 256 v truncated.
// The image must outlive the stream.
class GprRenderedImageByteStream : public GInStream {
public:
    explicit GprRenderedImageByteStream(GprRenderedImage* image);
    ~GprRenderedImageByteStream() override;

    // Exactly n bytes while the image lasts, the rest at the end, -1 after it.
    int32_t Read(GBuffer& out, int32_t n) override;
    // Back to pixel 0 with nothing left over.
    void Rewind() override;

    virtual int32_t GetBytesPerPixel() const = 0;
    // The colour values of the pixels [first, end) replace the table's contents.
    virtual void FetchPixels(int64_t first, int64_t end);
    // Appends the bytes of the pixels in the table.
    virtual void ConvertPixels(GBuffer& out) = 0;

    static uint8_t ValueToByte(double value) {
        const double scaled = value * 256.0;
        // Written so that NaN fails the test and gives 0: truncating it would be undefined.
        if (!(scaled > 0.0))
            return 0;
        if (scaled >= 255.0)
            return 255;
        return static_cast<uint8_t>(scaled);
    }

    // The bytes of n values, each ValueToByte's, in one loop without branches.
    static void ValuesToBytes(const double* values, int64_t n, uint8_t* bytes);
    // Whether ValuesToBytes takes sixteen values at a time in vector registers (on) or each on
    // its own (off); the same bytes either way.
    static void SetWideByteConversion(bool on);
    // Whether ValuesToBytes takes four values a register where the processor has AVX2 (on) or
    // two (off, and wherever it lacks them or the wide conversion is off); the same bytes either
    // way. ConvertsFourLanes says which it takes.
    static void SetFourLaneByteConversion(bool on);
    static bool ConvertsFourLanes();
    // Whether the four-lane conversion leaves the values below 0 (and NaN) to the packing of the
    // integers into bytes (on) or takes their maximum with 0 first (off); the same bytes either
    // way.
    static void SetLowEndByPacking(bool on);

    int32_t GetProcessCount() const { return mProcessCount; }
    int32_t GetSpotCount() const { return mSpotCount; }
    int32_t GetStride() const { return mProcessCount + mSpotCount; }
    int64_t GetPosition() const { return mPosition; }

protected:
    // Copies every field of the other stream (the image stays shared).
    GprRenderedImageByteStream(const GprRenderedImageByteStream& other);

    GprRenderedImage* mImage;
    int32_t mProcessCount;
    int32_t mSpotCount;
    GTable<double> mValues;
    int64_t mPosition;
    GBuffer mLeftover;
};
