#pragma once

#include "graphics/render/GprRenderedImageByteStream.h"

#include <cstdint>
#include <vector>

class GprRaster;

// The colour channels of a rendered image: every channel (kind 0), the process channels
// (kind 1), the spot channels (kind 2), or one channel of them.
class GprRenderedImageColorStream : public GprRenderedImageByteStream {
public:
    enum : int32_t { kAllChannels = 0, kProcessChannels = 1, kSpotChannels = 2 };

    // A negative index takes every channel of the kind; otherwise the index counts among all
    // channels (kinds 0 and 1) or among the spot channels (kind 2). Other kinds deliver nothing.
    GprRenderedImageColorStream(GprRenderedImage* image, int32_t kind, int32_t channel);
    ~GprRenderedImageColorStream() override;

    // Continues at this stream's position.
    GInStream* Clone() override;
    // A read of whole pixels, nothing left over from the read before, within the unwritten run
    // found last writes the paper's bytes at their place at once.
    int32_t Read(GBuffer& out, int32_t n) override;
    int32_t GetBytesPerPixel() const override { return mBytesPerPixel; }
    // Notes the pixels only: the conversion reads their values where the bands hold them.
    void FetchPixels(int64_t first, int64_t end) override;
    void ConvertPixels(GBuffer& out) override;

    // Whether a run that VisitColorValues names as the source of the run converted last takes
    // a copy of its bytes (on, the default) or is converted again (off); the same bytes either
    // way.
    static void SetKeptSharedRuns(bool on);
    // Whether the rows of every channel not flattened yet are flattened straight into bytes (on,
    // the default) or into a row of values converted after (off); the same bytes either way.
    static void SetFusedRowBytes(bool on);
    // Whether a read whose pixels are none of them written (GprRenderedImage::FindUnwrittenRun)
    // writes the initial pixel's bytes at once (on, the default) or visits the pixels' runs as
    // any other read does (off); the same bytes either way.
    static void SetUnwrittenRunsAtOnce(bool on);
    // Whether a read of whole pixels within the unwritten run found last, nothing left over from
    // the read before, sizes the buffer once and writes the paper's bytes there straight (on, the
    // default) or takes the steps of any other read (off); the same bytes either way.
    static void SetStraightPaperReads(bool on);

    int32_t GetKind() const { return mKind; }
    // The absolute channel index, or -1.
    int32_t GetChannel() const { return mChannel; }

private:
    GprRenderedImageColorStream(const GprRenderedImageColorStream& other) = default;

    // The bytes of a run of pixels' values (the stream's stride per pixel) at out; repeated:
    // values holds one pixel, which every pixel of the run has. A run of the source of the
    // run converted last (GprRenderedImage::VisitColorValues) takes a copy of its bytes.
    void ConvertRun(const double* values, int32_t pixels, bool repeated, int64_t source,
                    uint8_t* out);
    void ConvertValues(const double* values, int32_t pixels, bool repeated, uint8_t* out);
    // The bytes of the columns xFrom..xTo-1 of the band's row y flattened on the paper at out,
    // kept as ConvertRun keeps a run's.
    void ConvertRow(const GprRaster& band, int32_t y, int32_t xFrom, int32_t xTo,
                    const double* paper, int64_t source, uint8_t* out);
    void SetChannelRange();
    int32_t ComputeBytesPerPixel() const;

    int32_t mKind;
    int32_t mChannel;
    // Each pixel gives its channels mFrom..mFrom + mCount - 1, mBytesPerPixel bytes.
    int32_t mFrom = 0;
    int32_t mCount = 0;
    int32_t mBytesPerPixel = 0;
    int64_t mFirst = 0;
    int64_t mEnd = 0;
    GprRepeatedPixelBytes mRepeated;
    // The bytes of the last run converted of a source other than -1, and its source.
    int64_t mKeptSource = -1;
    std::vector<uint8_t> mKeptBytes;
    // The pixels [mUnwrittenFrom, mUnwrittenTo) that the image found unwritten last, and the
    // bytes of the one pixel they read as: the reads within them write those bytes without
    // asking the image again (its pixels are the same whenever they are rendered).
    int64_t mUnwrittenFrom = 0;
    int64_t mUnwrittenTo = 0;
    std::vector<uint8_t> mUnwrittenBytes;
    // The byte every one of mUnwrittenBytes is, or -1 when they differ.
    int32_t mUnwrittenFill = -1;
    // Writes the pixels asked for from the bytes of an unwritten run, when a run holds them.
    bool WriteUnwrittenRun(uint8_t* out);
};
