#include "model/resources/GOSampleEncoder.h"

#include "model/GOException.h"
#include "model/content/GOUniformColorSpace.h"

#include <algorithm>
#include <cmath>

GOSampleEncoder::GOSampleEncoder(GOColorSpaceResource& space, int32_t bitsPerComponent)
    : mBitsPerComponent(bitsPerComponent), mMaxSample(0) {
    if (bitsPerComponent < 1 || bitsPerComponent > 32)
        throw GOSimpleException(1116017);
    GTable<double> ranges;
    auto* uniform = space.IsUniform() ? dynamic_cast<GOUniformColorSpace*>(&space) : nullptr;
    if (uniform) {
        uniform->GetComponentRanges(ranges);
    } else {
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    SetRanges(ranges);
}

GOSampleEncoder::GOSampleEncoder(const GOSampleEncoder& other)
    : mMinima(other.mMinima), mBitsPerComponent(other.mBitsPerComponent),
      mMaxSample(other.mMaxSample), mScales(other.mScales) {
    mOutput.SetLength(other.mOutput.Length());
}

void GOSampleEncoder::SetRanges(const GTable<double>& ranges) {
    // 2^bits - 0.5 truncated: 1, 3, 15, 255, 65535, and 2^32 - 1 for 32 bits, which needs the
    // wider type.
    mMaxSample = static_cast<int64_t>(std::ldexp(1.0, mBitsPerComponent) - 0.5);
    const double maximum = static_cast<double>(mMaxSample);
    for (int32_t i = 0; i + 1 < ranges.GetCount(); i += 2) {
        const double width = ranges[i + 1] - ranges[i];
        mMinima.Append(ranges[i]);
        // A range of no width would scale by infinity; all its samples are the minimum.
        mScales.Append(width != 0 ? maximum / width : 0.0);
    }
    mOutput.SetLength(mMinima.GetCount() * BytesPerComponent());
}

const GBuffer& GOSampleEncoder::Encode(const GTable<double>& components) {
    const int32_t bytes = BytesPerComponent();
    const int32_t count =
        components.GetCount() < mMinima.GetCount() ? components.GetCount() : mMinima.GetCount();
    char* out = mOutput.WritableCStr();
    for (int32_t i = 0; i < count; ++i) {
        const double v = std::trunc((components[i] - mMinima[i]) * mScales[i] + 0.5);
        uint64_t sample;
        // Below 8 bits an overflowing sample is written as 255 and the caller's packing masks
        // it; from 9 bits on it is the maximum sample. NaN counts as below.
        if (!(v >= 0))
            sample = 0;
        else if (v > static_cast<double>(mMaxSample))
            sample = bytes == 1 ? 255 : static_cast<uint64_t>(mMaxSample);
        else
            sample = static_cast<uint64_t>(v);
        for (int32_t b = 0; b < bytes; ++b)
            out[i * bytes + b] = static_cast<char>((sample >> (8 * (bytes - 1 - b))) & 0xFF);
    }
    return mOutput;
}

namespace {

// The sample of one value as Encode writes it once packed: truncated to the nearest sample,
// 0 below (and for NaN, which the first comparison turns into 0), the maximum above. Clamping
// to the maximum before truncating gives what truncating and then clamping gives, and the
// conversion truncates as trunc does, without branches or a call per sample.
inline uint32_t PackedSampleOfEncoder(double value, double minimum, double scale, double maximum) {
    const double v = std::min(std::max(0.0, (value - minimum) * scale + 0.5), maximum);
    return static_cast<uint32_t>(static_cast<int64_t>(v));
}

// One or two bytes per sample for the common component counts, with the ranges copied where
// the output bytes cannot alias them, so that they stay in registers.
template <int32_t N>
unsigned char* EncodeWholeBytes(const double* values, int32_t pixels, int32_t stride,
                                const double* minima, const double* scales, double maximum,
                                int32_t bytes, unsigned char* to) {
    double minimum[N];
    double scale[N];
    for (int32_t c = 0; c < N; ++c) {
        minimum[c] = minima[c];
        scale[c] = scales[c];
    }
    if (bytes == 1) {
        for (int32_t p = 0; p < pixels; ++p, values += stride, to += N) {
            for (int32_t c = 0; c < N; ++c)
                to[c] = static_cast<unsigned char>(
                    PackedSampleOfEncoder(values[c], minimum[c], scale[c], maximum));
        }
        return to;
    }
    for (int32_t p = 0; p < pixels; ++p, values += stride, to += 2 * N) {
        for (int32_t c = 0; c < N; ++c) {
            const uint32_t sample = PackedSampleOfEncoder(values[c], minimum[c], scale[c], maximum);
            to[2 * c] = static_cast<unsigned char>(sample >> 8);
            to[2 * c + 1] = static_cast<unsigned char>(sample);
        }
    }
    return to;
}

// Samples gathered before packing below 8 bits.
constexpr int32_t kEncoderChunk = 256;

} // namespace

int64_t GOSampleEncoder::EncodePixels(const double* values, int32_t pixels, int32_t stride,
                                      unsigned char* out, int64_t position, int32_t width,
                                      int32_t& column) const {
    const int32_t count = stride < mMinima.GetCount() ? stride : mMinima.GetCount();
    if (pixels <= 0 || count <= 0)
        return position;
    const double* minima = mMinima.GetElements();
    const double* scales = mScales.GetElements();
    const double maximum = static_cast<double>(mMaxSample);
    const int32_t bits = mBitsPerComponent;
    if (bits >= 8) {
        const int32_t bytes = BytesPerComponent();
        unsigned char* to = out + position / 8;
        if (bytes <= 2 && (count == 1 || count == 3 || count == 4)) {
            to = count == 1   ? EncodeWholeBytes<1>(values, pixels, stride, minima, scales, maximum,
                                                  bytes, to)
                 : count == 3 ? EncodeWholeBytes<3>(values, pixels, stride, minima, scales, maximum,
                                                    bytes, to)
                              : EncodeWholeBytes<4>(values, pixels, stride, minima, scales, maximum,
                                                    bytes, to);
        } else if (bytes == 1) {
            for (int32_t p = 0; p < pixels; ++p, values += stride, to += count) {
                for (int32_t c = 0; c < count; ++c)
                    to[c] = static_cast<unsigned char>(
                        PackedSampleOfEncoder(values[c], minima[c], scales[c], maximum));
            }
        } else if (bytes == 2) {
            for (int32_t p = 0; p < pixels; ++p, values += stride, to += 2 * count) {
                for (int32_t c = 0; c < count; ++c) {
                    const uint32_t sample =
                        PackedSampleOfEncoder(values[c], minima[c], scales[c], maximum);
                    to[2 * c] = static_cast<unsigned char>(sample >> 8);
                    to[2 * c + 1] = static_cast<unsigned char>(sample);
                }
            }
        } else {
            for (int32_t p = 0; p < pixels; ++p, values += stride) {
                for (int32_t c = 0; c < count; ++c) {
                    const uint32_t sample =
                        PackedSampleOfEncoder(values[c], minima[c], scales[c], maximum);
                    for (int32_t b = bytes - 1; b >= 0; --b)
                        *to++ = static_cast<unsigned char>(sample >> (8 * b));
                }
            }
        }
        if (width > 0)
            column = static_cast<int32_t>((int64_t(column) + pixels) % width);
        return static_cast<int64_t>(to - out) * 8;
    }
    // Below 8 bits: whole bytes are written as they fill, starting with the bits already in
    // place before the position.
    unsigned char* to = out + position / 8;
    int32_t held = static_cast<int32_t>(position & 7);
    uint32_t acc = held ? static_cast<uint32_t>(*to >> (8 - held)) : 0;
    const auto put = [&](uint32_t sample) {
        acc = (acc << bits) | sample;
        held += bits;
        if (held >= 8) {
            held -= 8;
            *to++ = static_cast<unsigned char>(acc >> held);
            acc &= (1u << held) - 1;
        }
    };
    if (width > 0 && (column < 0 || column >= width))
        column = column < 0 ? 0 : column % width;
    uint8_t samples[kEncoderChunk];
    const int32_t chunkPixels = count <= kEncoderChunk ? kEncoderChunk / count : 1;
    int32_t p = 0;
    while (p < pixels) {
        // Up to the end of the row, in chunks of whole pixels gathered first.
        int32_t run = std::min(pixels - p, chunkPixels);
        if (width > 0)
            run = std::min(run, width - column);
        if (count > kEncoderChunk) {
            for (int32_t c = 0; c < count; ++c)
                put(PackedSampleOfEncoder(values[c], minima[c], scales[c], maximum));
            values += stride;
        } else {
            int32_t n = 0;
            if (count == 1) {
                // One component (masks, grey): a flat loop the compiler can widen; samples
                // below 8 bits fit the narrower conversion.
                const double minimum = minima[0];
                const double scale = scales[0];
                for (int32_t q = 0; q < run; ++q) {
                    const double v = std::min(
                        std::max(0.0, (values[int64_t(q) * stride] - minimum) * scale + 0.5),
                        maximum);
                    samples[q] = static_cast<uint8_t>(static_cast<int32_t>(v));
                }
                values += int64_t(run) * stride;
                n = run;
            } else {
                for (int32_t q = 0; q < run; ++q, values += stride) {
                    for (int32_t c = 0; c < count; ++c)
                        samples[n++] = static_cast<uint8_t>(
                            PackedSampleOfEncoder(values[c], minima[c], scales[c], maximum));
                }
            }
            int32_t i = 0;
            if (held == 0 && 8 % bits == 0) {
                // On a byte boundary with samples that fill bytes exactly: a byte at a time.
                const int32_t perByte = 8 / bits;
                for (; i + perByte <= n; i += perByte) {
                    uint32_t byte = 0;
                    for (int32_t k = 0; k < perByte; ++k)
                        byte = (byte << bits) | samples[i + k];
                    *to++ = static_cast<unsigned char>(byte);
                }
            }
            for (; i < n; ++i)
                put(samples[i]);
        }
        p += run;
        if (width > 0) {
            column += run;
            if (column == width) {
                column = 0;
                if (held) {
                    *to++ = static_cast<unsigned char>(acc << (8 - held));
                    acc = 0;
                    held = 0;
                }
            }
        }
    }
    if (held)
        *to = static_cast<unsigned char>(acc << (8 - held));
    return static_cast<int64_t>(to - out) * 8 + held;
}
