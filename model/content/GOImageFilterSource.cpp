/*
 * Turns the sample data of an image into rows of colour values, as the first stage of a filter
 * chain. Both public constructors run Initialise, which checks the image and fixes the pixel
 * layout, and then open a stream that delivers whole bytes per sample. ReadPixels and SkipPixels
 * both fetch through ReadRawPixels into mRaw and then lower mPixelsLeft, so the stream position
 * and that count must move together. Indexed samples are looked up in the palette, others go
 * through the decoder, and a colour key adds one value to each pixel.
 */
#include "model/content/GOImageFilterSource.h"

#include "core/streams/GInStream.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOImageSampleDecoder.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImageBitExpander.h"
#include "model/resources/GOIndexedSpace.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kSourceBadBits = 1116017;
constexpr int32_t kSourceNoColorSpace = 1116001;
constexpr int32_t kSourceNoData = 1116022;
// The most sample bytes read at once, whatever number of pixels is asked for.
constexpr int64_t kSourceMaxReadBytes = int64_t(1) << 22;

// The raw sample at the index: a byte up to 8 bits, big-endian unsigned 16, signed 32.
int64_t RawSampleOfSource(const uint8_t* pixel, int32_t index, int32_t bits) {
    // Samples below 8 bits have been widened to a byte each by GOImageBitExpander, so one index
    // step is one byte here.
    if (bits <= 8)
        return pixel[index];
    if (bits == 16)
        return (int64_t(pixel[2 * index]) << 8) | pixel[2 * index + 1];
    const uint8_t* s = pixel + 4 * index;
    const uint32_t u =
        (uint32_t(s[0]) << 24) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 8) | uint32_t(s[3]);
    // The sign matters for the comparison with the key ranges: bytes FF FF FF FE give -2.
    return static_cast<int32_t>(u);
}

} // namespace

GOImageFilterSource::GOImageFilterSource(GOImageInterface& image, bool readOption)
    : mImage(image), mReadOption(readOption) {
    // Must come first, because the choice of stream below depends on mBits.
    Initialise();
    if (mBits < 8)
        mStream = std::make_unique<GOImageBitExpander>(image, readOption);
    else
        mStream = image.OpenDecodedData(readOption);
    if (!mStream)
        throw GOSimpleException(kSourceNoData);
}

// Reads from data the caller has already opened and takes ownership of it. The checks are those of
// the other constructor.
GOImageFilterSource::GOImageFilterSource(GOImageInterface& image, std::unique_ptr<GInStream> data)
    : mImage(image), mReadOption(false) {
    Initialise();
    if (!data)
        throw GOSimpleException(kSourceNoData);
    if (mBits < 8)
        mStream = std::make_unique<GOImageBitExpander>(image, std::move(data));
    else
        mStream = std::move(data);
}

void GOImageFilterSource::Initialise() {
    GOImageInterface& image = mImage;
    mBits = image.GetBitsPerComponent();
    if (mBits != 1 && mBits != 2 && mBits != 4 && mBits != 8 && mBits != 16 && mBits != 32)
        throw GOSimpleException(kSourceBadBits);
    const bool mask = image.IsImageMask();
    if (!mask) {
        GOColorSpaceResource* space = image.GetColorSpace();
        if (!space)
            throw GOSimpleException(kSourceNoColorSpace);
        // The type is tested as a bit, and the cast then confirms the class, as mIndexed is used
        // for every palette lookup.
        if (space->GetType() & GOColorSpaceResource::kIndexed) {
            mIndexed = dynamic_cast<GOIndexedSpace*>(space);
            if (!mIndexed)
                throw GOSimpleException(kSourceNoColorSpace);
        }
    }
    // A mask has one sample per pixel and so has an indexed image, whatever the number of
    // components of its base space.
    mSamplesPerPixel = mask || mIndexed ? 1 : image.GetComponentCount();
    // Bits are rounded up to whole bytes: 1 to 8 bits take 1 byte, 16 take 2, 32 take 4. RGB at 16
    // bits gives 6 bytes per pixel.
    mBytesPerPixel = ((mBits - 1) / 8 + 1) * mSamplesPerPixel;
    // Also catches a component count of zero or less, and keeps the divisions in ReadRawPixels
    // away from zero.
    if (mBytesPerPixel < 1)
        throw GOSimpleException(kSourceNoColorSpace);
    // Palette colours need no decoder, so mDecoder stays null for indexed images and ReadPixels
    // must test mIndexed first.
    if (!mIndexed)
        mDecoder = std::make_unique<GOImageSampleDecoder>(image);
    mPixelsLeft = PixelCountOfImage();
}

// The decoder and key are copied, so the clone shares neither with its source; the image and the
// palette are shared. mRaw is left out because each read refills it.
GOImageFilterSource::GOImageFilterSource(const GOImageFilterSource& other,
                                         std::unique_ptr<GInStream> stream)
    : GOImageFilter(other), mImage(other.mImage), mReadOption(other.mReadOption),
      mStream(std::move(stream)),
      mDecoder(other.mDecoder ? std::make_unique<GOImageSampleDecoder>(*other.mDecoder) : nullptr),
      mIndexed(other.mIndexed), mBits(other.mBits), mSamplesPerPixel(other.mSamplesPerPixel),
      mBytesPerPixel(other.mBytesPerPixel), mPixelsLeft(other.mPixelsLeft),
      mColorKey(other.mColorKey ? std::make_unique<GTable<int32_t>>(*other.mColorKey) : nullptr),
      mReadCounter(other.mReadCounter) {}

GOImageFilterSource::~GOImageFilterSource() = default;

int64_t GOImageFilterSource::PixelCountOfImage() {
    std::pair<int32_t, int32_t> size(0, 0);
    mImage.GetSize(size);
    if (size.first <= 0 || size.second <= 0)
        return 0;
    // Widened before multiplying: 70000 by 70000 pixels would overflow 32 bits.
    return int64_t(size.first) * size.second;
}

std::unique_ptr<GOImageFilter> GOImageFilterSource::Clone() {
    std::unique_ptr<GInStream> stream(mStream->Clone());
    // A stream that cannot be cloned makes the whole filter uncloneable, which the caller sees as
    // null.
    if (!stream)
        return nullptr;
    return std::unique_ptr<GOImageFilter>(new GOImageFilterSource(*this, std::move(stream)));
}

void GOImageFilterSource::GetSize(std::pair<int32_t, int32_t>& size) {
    mImage.GetSize(size);
}

int32_t GOImageFilterSource::GetComponentCount() {
    if (mImage.IsImageMask())
        return 1;
    auto* space = dynamic_cast<GOUniformColorSpace*>(GetColorSpace());
    if (!space)
        throw GOSimpleException(kSourceNoColorSpace);
    // The extra component is the key value that ReadPixels appends to each pixel: RGB with a key
    // reports 4.
    return space->GetComponentCount() + (mColorKey ? 1 : 0);
}

int32_t GOImageFilterSource::GetBitsPerComponent() {
    return mIndexed ? 8 : mImage.GetBitsPerComponent();
}

GOColorSpaceResource* GOImageFilterSource::GetColorSpace() {
    if (mImage.IsImageMask())
        return GOObjectFactory::Instance()->GetDeviceGraySpace();
    // ReadPixels already replaces each index by its palette colour, so later stages must see the
    // base space and not the indexed one.
    if (mIndexed)
        return mIndexed->GetBaseSpace();
    return mImage.GetColorSpace();
}

bool GOImageFilterSource::IsStencilMask() {
    return mImage.IsImageMask();
}

void GOImageFilterSource::SetColorKeyMask(const GTable<int32_t>& ranges) {
    // The table is copied. It holds a low and a high bound for each component, compared with raw
    // samples before decoding.
    mColorKey = std::make_unique<GTable<int32_t>>(ranges);
}

void GOImageFilterSource::Rewind() {
    mStream->Rewind();
    // The count goes back with the samples: otherwise a second pass would lose the pixels the
    // first one had read.
    mPixelsLeft = PixelCountOfImage();
}

double GOImageFilterSource::ColorKeyValue(const uint8_t* pixel) const {
    for (int32_t c = 0; c < mSamplesPerPixel; ++c) {
        // A component without its pair is never hidden.
        if (2 * c + 1 >= mColorKey->GetCount())
            return 1.0;
        const int64_t sample = RawSampleOfSource(pixel, c, mBits);
        if (sample < (*mColorKey)[2 * c] || sample > (*mColorKey)[2 * c + 1])
            return 1.0;
    }
    // Zero means hidden, and is reached only when every component lies in its range. With the
    // ranges 0 10 0 10 0 10 the pixel 5 5 5 gives 0.0, and 5 5 20 gives 1.0.
    return 0.0;
}

// Fills mRaw and returns the number of whole pixels in it. It does not subtract them from
// mPixelsLeft; both callers do that.
int32_t GOImageFilterSource::ReadRawPixels(int32_t count) {
    if (mPixelsLeft <= 0 || count <= 0)
        return 0;
    // The byte limit is turned into pixels, and at least one is always asked for, so that a very
    // wide pixel still makes progress. At 3 bytes per pixel one call reads at most 1398101 pixels,
    // so callers must expect fewer than they asked for.
    const int64_t wanted = std::min<int64_t>(
        {int64_t(count), mPixelsLeft, std::max<int64_t>(1, kSourceMaxReadBytes / mBytesPerPixel)});
    if (mReadCounter)
        mReadCounter(wanted);
    const int32_t got = mStream->Read(mRaw, static_cast<int32_t>(wanted * mBytesPerPixel));
    // The division leaves out an incomplete pixel: 10 bytes at 3 per pixel give 3. A failed or
    // empty read gives 0.
    const int32_t pixels = got > 0 ? got / mBytesPerPixel : 0;
    // Data that ends early ends the image: later calls return at once, until Rewind restores the
    // count.
    if (pixels == 0)
        mPixelsLeft = 0;
    return pixels;
}

// Moves on without decoding. The result may be smaller than count because of the limits in
// ReadRawPixels, and values is always left empty.
int32_t GOImageFilterSource::SkipPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    const int32_t pixels = ReadRawPixels(count);
    mPixelsLeft -= pixels;
    return pixels;
}

bool GOImageFilterSource::ReadPixels(GTable<double>& values, int32_t count) {
    const int32_t pixels = ReadRawPixels(count);
    if (pixels == 0) {
        // At the end the caller gets an empty table, not the values of the previous call.
        values.RemoveAll();
        return false;
    }
    const auto* raw = reinterpret_cast<const uint8_t*>(mRaw.Data());
    if (mIndexed) {
        values.RemoveAll();
        for (int32_t p = 0; p < pixels; ++p) {
            const uint8_t* pixel = raw + int64_t(p) * mBytesPerPixel;
            const int32_t index = static_cast<int32_t>(RawSampleOfSource(pixel, 0, mBits));
            const GTable<double>& color = mIndexed->LookupColor(index).GetComponentTable();
            values.AppendArray(color.GetElements(), color.GetCount());
            if (mColorKey) {
                // An index is the only component, so only the first pair counts. With the key 5 7,
                // index 6 gets 0.0 and index 8 gets 1.0; a key without a full pair hides nothing.
                const bool inside = mColorKey->GetCount() >= 2 && index >= (*mColorKey)[0] &&
                                    index <= (*mColorKey)[1];
                values.Append(inside ? 0.0 : 1.0);
            }
        }
    } else if (mColorKey) {
        values.RemoveAll();
        for (int32_t p = 0; p < pixels; ++p) {
            const uint8_t* pixel = raw + int64_t(p) * mBytesPerPixel;
            const GTable<double>& decoded = mDecoder->DecodePixel(pixel);
            values.AppendArray(decoded.GetElements(), decoded.GetCount());
            // The key is tested on the raw bytes, since its ranges are given in undecoded samples.
            values.Append(ColorKeyValue(pixel));
        }
    } else {
        // The length comes from the whole pixels and not from mRaw, so the bytes of an incomplete
        // pixel are not decoded.
        mDecoder->Decode(raw, pixels * mBytesPerPixel, values);
    }
    mPixelsLeft -= pixels;
    return true;
}
