/*
 * Turns the palette indexes of an Indexed image into bytes of the palette's base space, delivered
 * as a stream. The constructor checks the image and opens its samples; Read then asks the source
 * for just enough pixels, replaces each sample through a table of 256 colours and keeps surplus
 * bytes for the next call. The table is made once, on the first read that gets samples, by taking
 * each possible sample byte through the Decode mapping, the palette and the scaling to 0-255.
 * Rewind must drop the surplus bytes but may keep the table, which does not depend on the
 * position.
 */
#include "visitors/services/GOImageDeIndexer.h"

#include "core/streams/GStreamHelpers.h"
#include "model/GOException.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOImageSampleDecoder.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImageBitExpander.h"
#include "model/resources/GOIndexedSpace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kDeIndexerWrongColorSpace = 1112023;
constexpr int32_t kDeIndexerCouldNotGetBits = 1116017;
constexpr int32_t kDeIndexerSampleValues = 256;
// Palette colours are bytes scaled into the component's range; scaling them back may land a
// hair below the byte they came from, which truncation would then lose.
constexpr double kDeIndexerScalingSlack = 1e-6;

// The palette index of a decoded sample: its integer part, limited to the palette, as readers
// do with indexes that a sample or a Decode array carries beyond it.
int32_t PaletteIndexOfDecodedSample(double value, int32_t hival) {
    // The negated test also catches NaN, which must not reach the cast below.
    if (!(value >= 0.0))
        return 0;
    // Compared as doubles before the cast, so that a huge value cannot overflow int32_t. With
    // hival 15, 3.9 gives 3 and both 15.7 and 300 give 15.
    if (value >= double(hival))
        return hival;
    return static_cast<int32_t>(value);
}

} // namespace

GOImageDeIndexer::GOImageDeIndexer(GOImageInterface& image) {
    GOColorSpaceResource* space = image.GetColorSpace();
    auto* indexed = space && space->GetType() == GOColorSpaceResource::kIndexed
                        ? dynamic_cast<GOIndexedSpace*>(space)
                        : nullptr;
    if (!indexed)
        throw GOSimpleException(kDeIndexerWrongColorSpace);
    mSpace = indexed;
    const int32_t bits = image.GetBitsPerComponent();
    // Samples are later used as indexes into a table of 256 colours, so anything wider than a byte
    // is refused.
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        throw GOSimpleException(kDeIndexerCouldNotGetBits);
    auto* base = dynamic_cast<GOUniformColorSpace*>(indexed->GetBaseSpace());
    if (!base)
        throw GOSimpleException(kDeIndexerWrongColorSpace);
    mBaseComponents = base->GetComponentRanges(mRanges);
    // Read divides by the component count and ComponentByte reads mRanges[2 * j + 1] unchecked;
    // this test is what makes both possible.
    if (mBaseComponents < 1 || mRanges.GetCount() != 2 * mBaseComponents)
        throw GOSimpleException(kDeIndexerWrongColorSpace);
    mDecoder = std::make_unique<GOImageSampleDecoder>(image);
    mSource = std::make_unique<GOImageBitExpander>(image, false);
}

// Used by Clone. The decoder is copied and the palette space shared; mSamples stays empty because
// Read refills it before use.
GOImageDeIndexer::GOImageDeIndexer(const GOImageDeIndexer& source,
                                   std::unique_ptr<GInStream> sampleSource)
    : mSource(std::move(sampleSource)),
      mDecoder(std::make_unique<GOImageSampleDecoder>(*source.mDecoder)), mSpace(source.mSpace),
      mBaseComponents(source.mBaseComponents), mPending(source.mPending), mRanges(source.mRanges),
      mSampleColors(source.mSampleColors) {}

GOImageDeIndexer::~GOImageDeIndexer() = default;

GInStream* GOImageDeIndexer::Clone() {
    // The source is cloned first, so a failure returns null before a new stream is built. The
    // caller owns the result.
    std::unique_ptr<GInStream> source(mSource->Clone());
    if (!source)
        return nullptr;
    return new GOImageDeIndexer(*this, std::move(source));
}

void GOImageDeIndexer::Rewind() {
    mSource->Rewind();
    mPending.SetLength(0);
}

uint8_t GOImageDeIndexer::ComponentByte(int32_t j, double value) const {
    const double minimum = mRanges[2 * j];
    const double maximum = mRanges[2 * j + 1];
    // A range without extent has no scale: its one value gives 0.
    if (!(maximum != minimum))
        return 0;
    // For a range of -100 to 100 the value 0 scales to 127.5, which the final cast truncates to
    // 127.
    const double scaled = (value - minimum) / (maximum - minimum) * 255.0 + kDeIndexerScalingSlack;
    if (!(scaled >= 0.0))
        return 0;
    // The slack lifts the maximum itself to just above 255, so the limit is needed before the cast
    // to a byte.
    if (scaled >= 255.0)
        return 255;
    return static_cast<uint8_t>(scaled);
}

void GOImageDeIndexer::MakeSampleColors() {
    const int32_t hival = mSpace->GetHival();
    // Filled locally and swapped in at the end: if a palette lookup throws, mSampleColors is still
    // empty and the next read tries again.
    GBuffer colors;
    colors.Reserve(kDeIndexerSampleValues * mBaseComponents);
    // All 256 values are covered even for a 1-bit image, so Read can index the table with any byte
    // unchecked.
    for (int32_t sample = 0; sample < kDeIndexerSampleValues; ++sample) {
        const uint8_t byte = static_cast<uint8_t>(sample);
        const double decoded = mDecoder->DecodePixel(&byte)[0];
        const GOColorNValue& color =
            mSpace->LookupColor(PaletteIndexOfDecodedSample(decoded, hival));
        const GTable<double>& components = color.GetComponentTable();
        // A palette colour with too few components is filled up with 0.0, so that each entry has
        // exactly mBaseComponents bytes, the stride Read relies on.
        for (int32_t j = 0; j < mBaseComponents; ++j)
            colors.AppendByte(ComponentByte(j, j < components.GetCount() ? components[j] : 0.0));
    }
    mSampleColors.Swap(colors);
}

int32_t GOImageDeIndexer::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.Swap(mPending);
    mPending.SetLength(0);
    if (out.Length() < n) {
        const int32_t present = out.Length();
        // Rounded up to whole pixels: with n = 10, 2 bytes present and 3 components, 3 pixels are
        // read, giving 11 bytes, one of which stays pending.
        int64_t wanted = (int64_t(n) - present + mBaseComponents - 1) / mBaseComponents;
        // What the samples give must fit one buffer with the bytes already present.
        const int64_t room =
            (int64_t(std::numeric_limits<int32_t>::max()) - 2 - present) / mBaseComponents;
        wanted = std::min(wanted, room);
        const int32_t got = wanted > 0 ? mSource->Read(mSamples, static_cast<int32_t>(wanted)) : -1;
        if (got > 0) {
            if (mSampleColors.IsEmpty())
                MakeSampleColors();
            const int32_t c = mBaseComponents;
            // Cannot overflow, because the pixel count was limited by room above.
            const int32_t length = present + got * c;
            out.Reserve(length);
            out.SetLength(length);
            auto* target = reinterpret_cast<uint8_t*>(out.WritableCStr()) + present;
            const auto* samples = reinterpret_cast<const uint8_t*>(mSamples.Data());
            const auto* colors = reinterpret_cast<const uint8_t*>(mSampleColors.Data());
            // The cases for 1, 3 and 4 components give the same bytes as the general case, with a
            // copy size fixed in the code.
            switch (c) {
            case 1:
                for (int32_t k = 0; k < got; ++k)
                    target[k] = colors[samples[k]];
                break;
            case 3:
                for (int32_t k = 0; k < got; ++k, target += 3) {
                    const uint8_t* color = colors + 3 * size_t(samples[k]);
                    target[0] = color[0];
                    target[1] = color[1];
                    target[2] = color[2];
                }
                break;
            case 4:
                for (int32_t k = 0; k < got; ++k, target += 4)
                    std::memcpy(target, colors + 4 * size_t(samples[k]), 4);
                break;
            default:
                for (int32_t k = 0; k < got; ++k, target += c)
                    std::memcpy(target, colors + size_t(c) * samples[k], size_t(c));
                break;
            }
        }
    }
    // Also reached when the pending bytes alone exceed n: with 4 components and n = 1, one pixel
    // serves four reads.
    if (out.Length() > n) {
        mPending.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
