#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"

#include <lcms2.h>

#include <lcms2_plugin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Little CMS reads 16-bit Lab as the ICC version-4 encoding: L 0 to 100 and a, b -128 to 127
// spread over the whole word (a and b in steps of 1/257).
constexpr double kLScale = 100.0;
constexpr double kABStep = 257.0;
constexpr double kABOffset = 128.0;
constexpr double kUnitScale = 65535.0;
// XYZ and the spaces without a fixed range travel as 1.15 fixed-point numbers.
constexpr double kFixedScale = 32768.0;
constexpr size_t kBlockColours = 2048;
constexpr size_t kRunSpan = 256;

bool IsUnitSpace(int32_t colorSpace) {
    switch (colorSpace) {
    case kZCMSpaceRGB:
    case kZCMSpaceGray:
    case kZCMSpaceCMYK:
    case kZCMSpace3Colour:
    case kZCMSpace5Colour:
    case kZCMSpace6Colour:
    case kZCMSpace7Colour:
    case kZCMSpace8Colour:
        return true;
    default:
        return false;
    }
}

// Values beyond a channel's range become its nearest end rather than wrapping round the word
// into a colour at the other end; NaN becomes 0. Written as selects rather than branches so
// that the loops over a block vectorise.
inline uint16_t ToWord(double scaled) {
    double word = scaled + 0.5;
    word = word > 0.0 ? word : 0.0;
    word = word < kUnitScale ? word : kUnitScale;
    return uint16_t(int32_t(word));
}

void ToWords(int32_t colorSpace, const double* values, size_t count, uint16_t* words) {
    if (colorSpace == kZCMSpaceLab) {
        for (size_t i = 0; i + 2 < count; i += 3) {
            words[i] = ToWord(values[i] / kLScale * kUnitScale);
            words[i + 1] = ToWord((values[i + 1] + kABOffset) * kABStep);
            words[i + 2] = ToWord((values[i + 2] + kABOffset) * kABStep);
        }
        return;
    }
    const double scale = IsUnitSpace(colorSpace) ? kUnitScale : kFixedScale;
    for (size_t i = 0; i < count; ++i)
        words[i] = ToWord(values[i] * scale);
}

// The word over 65535, to the same bit as the division: w/65535 is (w/65536) times the series
// 1 + 2^-16 + 2^-32 + ..., and the terms kept give the correctly rounded quotient for every
// 16-bit word (checked over all of them), without a division per value.
inline double PerUnit(double word) {
    const double sixteenth = word * 0x1p-16;
    return sixteenth + sixteenth * (0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
}

void FromWords(int32_t colorSpace, const uint16_t* words, size_t count, double* values) {
    if (colorSpace == kZCMSpaceLab) {
        // w/257 is w*255/65535, with w*255 exact and within the range the series holds for.
        for (size_t i = 0; i + 2 < count; i += 3) {
            values[i] = PerUnit(words[i]) * kLScale;
            values[i + 1] = PerUnit(words[i + 1] * (kUnitScale / kABStep)) - kABOffset;
            values[i + 2] = PerUnit(words[i + 2] * (kUnitScale / kABStep)) - kABOffset;
        }
        return;
    }
    if (IsUnitSpace(colorSpace)) {
        for (size_t i = 0; i < count; ++i)
            values[i] = PerUnit(words[i]);
        return;
    }
    // A power of two: its reciprocal is exact.
    for (size_t i = 0; i < count; ++i)
        values[i] = words[i] * (1.0 / kFixedScale);
}

// The transforms that convert colours read and write the caller's doubles themselves, through
// formatters of their own: a colour goes from its doubles into the words of the 16-bit pipeline
// and back in the same step as Little CMS's own unrolling, with no word buffers in between.
// Their formats are the 16-bit formats with a mark no format of Little CMS's carries, so that
// Little CMS plans the same pipeline for them as for the word formats.
constexpr cmsUInt32Number kDoubleMark = cmsUInt32Number(1) << 28;

enum class ZCMLittleCMSLinkCoding { kUnit, kLab, kFixed };

ZCMLittleCMSLinkCoding CodingOf(cmsUInt32Number format) {
    switch (T_COLORSPACE(format)) {
    case PT_Lab:
        return ZCMLittleCMSLinkCoding::kLab;
    case PT_XYZ:
        return ZCMLittleCMSLinkCoding::kFixed;
    default:
        return ZCMLittleCMSLinkCoding::kUnit;
    }
}

// One double of a colour in the caller's buffer, read and written bytewise (the buffer is the
// formatter's bytes).
inline double LoadDouble(const cmsUInt8Number* buffer, int index) {
    double value;
    std::memcpy(&value, buffer + index * sizeof(double), sizeof(value));
    return value;
}

inline void StoreDouble(cmsUInt8Number* buffer, int index, double value) {
    std::memcpy(buffer + index * sizeof(double), &value, sizeof(value));
}

#if defined(__SSE2__)
// The three or four values of a colour, scaled, into its words, each as ToWord makes it (the
// maximum takes its second operand for NaN).
template <int Channels>
inline void StoreScaledWords(const cmsUInt8Number* buffer, double scale,
                             cmsUInt16Number values[]) {
    static_assert(Channels == 3 || Channels == 4, "three or four channels");
    const double* colour = reinterpret_cast<const double*>(buffer);
    const __m128d factor = _mm_set1_pd(scale);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(kUnitScale);
    __m128d low = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(colour), factor), half);
    __m128d high = Channels == 4 ? _mm_loadu_pd(colour + 2) : _mm_load_sd(colour + 2);
    high = _mm_add_pd(_mm_mul_pd(high, factor), half);
    low = _mm_min_pd(_mm_max_pd(low, zero), top);
    high = _mm_min_pd(_mm_max_pd(high, zero), top);
    const __m128i whole = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
    // Packing saturates signed: the words are centred on zero for it and moved back.
    const __m128i centred = _mm_sub_epi32(whole, _mm_set1_epi32(0x8000));
    const __m128i words =
        _mm_xor_si128(_mm_packs_epi32(centred, centred), _mm_set1_epi16(short(-0x8000)));
    if (Channels == 4) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(values), words);
    } else {
        const int32_t pair = _mm_cvtsi128_si32(words);
        std::memcpy(values, &pair, sizeof(pair));
        values[2] = cmsUInt16Number(_mm_extract_epi16(words, 2));
    }
}

// The three or four words of a colour as doubles: PerUnit of each, or each times the fixed
// scale's reciprocal.
template <int Channels, bool Unit>
inline void StoreWordDoubles(const cmsUInt16Number values[], cmsUInt8Number* buffer) {
    static_assert(Channels == 3 || Channels == 4, "three or four channels");
    // Word by word: the pipeline has just stored them so, and a wider load would wait for the
    // stores to reach the cache instead of taking them from the store buffer.
    __m128i words = _mm_insert_epi16(_mm_cvtsi32_si128(values[0]), values[1], 1);
    words = _mm_insert_epi16(words, values[2], 2);
    if (Channels == 4)
        words = _mm_insert_epi16(words, values[3], 3);
    const __m128i whole = _mm_unpacklo_epi16(words, _mm_setzero_si128());
    __m128d low = _mm_cvtepi32_pd(whole);
    __m128d high = _mm_cvtepi32_pd(_mm_srli_si128(whole, 8));
    if (Unit) {
        const __m128d sixteenth = _mm_set1_pd(0x1p-16);
        const __m128d series = _mm_set1_pd(0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
        low = _mm_mul_pd(low, sixteenth);
        high = _mm_mul_pd(high, sixteenth);
        low = _mm_add_pd(low, _mm_mul_pd(low, series));
        high = _mm_add_pd(high, _mm_mul_pd(high, series));
    } else {
        const __m128d reciprocal = _mm_set1_pd(1.0 / kFixedScale);
        low = _mm_mul_pd(low, reciprocal);
        high = _mm_mul_pd(high, reciprocal);
    }
    double* colour = reinterpret_cast<double*>(buffer);
    _mm_storeu_pd(colour, low);
    if (Channels == 4)
        _mm_storeu_pd(colour + 2, high);
    else
        _mm_store_sd(colour + 2, high);
}
#endif

template <int Channels>
inline cmsUInt8Number* UnrollScaled(cmsUInt16Number values[], cmsUInt8Number* buffer,
                                    double scale) {
#if defined(__SSE2__)
    if (Channels == 3 || Channels == 4) {
        StoreScaledWords<Channels == 4 ? 4 : 3>(buffer, scale, values);
        return buffer + Channels * sizeof(double);
    }
#endif
    for (int c = 0; c < Channels; ++c)
        values[c] = ToWord(LoadDouble(buffer, c) * scale);
    return buffer + Channels * sizeof(double);
}

template <int Channels, bool Unit>
inline cmsUInt8Number* PackScaled(const cmsUInt16Number values[], cmsUInt8Number* buffer) {
#if defined(__SSE2__)
    if (Channels == 3 || Channels == 4) {
        StoreWordDoubles<Channels == 4 ? 4 : 3, Unit>(values, buffer);
        return buffer + Channels * sizeof(double);
    }
#endif
    for (int c = 0; c < Channels; ++c)
        StoreDouble(buffer, c, Unit ? PerUnit(values[c]) : values[c] * (1.0 / kFixedScale));
    return buffer + Channels * sizeof(double);
}

template <int Channels>
cmsUInt8Number* UnrollUnitDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                                  cmsUInt8Number* buffer, cmsUInt32Number) {
    return UnrollScaled<Channels>(values, buffer, kUnitScale);
}

template <int Channels>
cmsUInt8Number* UnrollFixedDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                                   cmsUInt8Number* buffer, cmsUInt32Number) {
    return UnrollScaled<Channels>(values, buffer, kFixedScale);
}

cmsUInt8Number* UnrollLabDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                                 cmsUInt8Number* buffer, cmsUInt32Number) {
    values[0] = ToWord(LoadDouble(buffer, 0) / kLScale * kUnitScale);
    values[1] = ToWord((LoadDouble(buffer, 1) + kABOffset) * kABStep);
    values[2] = ToWord((LoadDouble(buffer, 2) + kABOffset) * kABStep);
    return buffer + 3 * sizeof(double);
}

template <int Channels>
cmsUInt8Number* PackUnitDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                                cmsUInt8Number* buffer, cmsUInt32Number) {
    return PackScaled<Channels, true>(values, buffer);
}

template <int Channels>
cmsUInt8Number* PackFixedDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                                 cmsUInt8Number* buffer, cmsUInt32Number) {
    return PackScaled<Channels, false>(values, buffer);
}

cmsUInt8Number* PackLabDoubles(_cmstransform_struct*, cmsUInt16Number values[],
                               cmsUInt8Number* buffer, cmsUInt32Number) {
    StoreDouble(buffer, 0, PerUnit(values[0]) * kLScale);
    StoreDouble(buffer, 1, PerUnit(values[1] * (kUnitScale / kABStep)) - kABOffset);
    StoreDouble(buffer, 2, PerUnit(values[2] * (kUnitScale / kABStep)) - kABOffset);
    return buffer + 3 * sizeof(double);
}

inline uint64_t BitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

template <template <int> class Pick>
cmsFormatter16 ByChannels(cmsUInt32Number channels) {
    switch (channels) {
    case 1:
        return Pick<1>::kFormatter;
    case 3:
        return Pick<3>::kFormatter;
    case 4:
        return Pick<4>::kFormatter;
    default:
        return nullptr;
    }
}

template <int Channels> struct UnitUnroller {
    static constexpr cmsFormatter16 kFormatter = UnrollUnitDoubles<Channels>;
};
template <int Channels> struct FixedUnroller {
    static constexpr cmsFormatter16 kFormatter = UnrollFixedDoubles<Channels>;
};
template <int Channels> struct UnitPacker {
    static constexpr cmsFormatter16 kFormatter = PackUnitDoubles<Channels>;
};
template <int Channels> struct FixedPacker {
    static constexpr cmsFormatter16 kFormatter = PackFixedDoubles<Channels>;
};

cmsFormatter DoubleFormatterFor(cmsUInt32Number type, cmsFormatterDirection direction,
                                cmsUInt32Number flags) {
    cmsFormatter formatter;
    formatter.Fmt16 = nullptr;
    if ((type & kDoubleMark) == 0 || (flags & CMS_PACK_FLAGS_FLOAT) != 0)
        return formatter;
    const cmsUInt32Number channels = T_CHANNELS(type);
    const bool input = direction == cmsFormatterInput;
    switch (CodingOf(type)) {
    case ZCMLittleCMSLinkCoding::kLab:
        if (channels == 3)
            formatter.Fmt16 = input ? UnrollLabDoubles : PackLabDoubles;
        break;
    case ZCMLittleCMSLinkCoding::kFixed:
        formatter.Fmt16 = input ? ByChannels<FixedUnroller>(channels)
                                : ByChannels<FixedPacker>(channels);
        break;
    case ZCMLittleCMSLinkCoding::kUnit:
        formatter.Fmt16 =
            input ? ByChannels<UnitUnroller>(channels) : ByChannels<UnitPacker>(channels);
        break;
    }
    return formatter;
}

cmsPluginFormatters gZCMLittleCMSLinkFormatters = {
    {cmsPluginMagicNumber, 2060, cmsPluginFormattersSig, nullptr}, DoubleFormatterFor};

// Whether the colour at input repeats the one before it, bit for bit.
template <size_t Channels>
inline bool Repeats(const double* colour) {
    const double* previous = colour - Channels;
    uint64_t differ = 0;
    for (size_t c = 0; c < Channels; ++c)
        differ |= BitsOf(colour[c]) ^ BitsOf(previous[c]);
    return differ == 0;
}

// Colours of doubles through a transform that reads them and writes words, keeping no cache,
// each run of equal colours once: a colour that repeats the one before it takes that one's
// words. The transform is deterministic, so this is what Little CMS's cache of one colour does,
// for the flat areas of images alike, at the cost of one comparison per colour.
template <size_t Channels>
void ConvertRuns(void* transform, size_t count, const double* input, uint16_t* output,
                 size_t outChannels) {
    size_t start = 0;
    while (start < count) {
        size_t end = start + 1;
        while (end < count && !Repeats<Channels>(input + end * Channels))
            ++end;
        cmsDoTransform(transform, input + start * Channels, output + start * outChannels,
                       cmsUInt32Number(end - start));
        for (; end < count && Repeats<Channels>(input + end * Channels); ++end)
            std::memcpy(output + end * outChannels, output + (end - 1) * outChannels,
                        outChannels * sizeof(uint16_t));
        start = end;
    }
}

// The capture of the place of a transform's pipeline on this thread: armed while a
// PipelineCapture lives, and the place the plug-in saw last.
thread_local bool tPipelineCaptureArmed = false;
thread_local cmsPipeline** tCapturedPipelinePlace = nullptr;

// Shown every transform before Little CMS optimises its pipeline in the place given: keeps that
// place for the transforms that read the colours' doubles, and declines each transform.
cmsBool CapturePipelinePlace(_cmsTransform2Fn*, void**, _cmsFreeUserDataFn*, cmsPipeline** lut,
                             cmsUInt32Number* inputFormat, cmsUInt32Number*, cmsUInt32Number*) {
    if (tPipelineCaptureArmed && inputFormat && (*inputFormat & kDoubleMark) != 0)
        tCapturedPipelinePlace = lut;
    return FALSE;
}

bool RegisterPipelineCapture() {
    static cmsPluginTransform plugin = [] {
        cmsPluginTransform made{};
        made.base.Magic = cmsPluginMagicNumber;
        made.base.ExpectedVersion = 2080;
        made.base.Type = cmsPluginTransformSig;
        made.base.Next = nullptr;
        made.factories.xform = CapturePipelinePlace;
        return made;
    }();
    static const bool registered = cmsPlugin(&plugin) != 0;
    return registered;
}

// Output words that the transform's formatter writes as the pipeline gives them: chunky words
// with no extra channels, swaps, flavour or byte order of their own.
bool IsPlainWordFormat(cmsUInt32Number format) {
    return T_BYTES(format) == 2 && T_PLANAR(format) == 0 && T_EXTRA(format) == 0 &&
           T_DOSWAP(format) == 0 && T_SWAPFIRST(format) == 0 && T_FLAVOR(format) == 0 &&
           T_ENDIAN16(format) == 0 && T_FLOAT(format) == 0 && T_COLORSPACE(format) != PT_LabV2 &&
           T_CHANNELS(format) > 0 && T_CHANNELS(format) <= cmsMAXCHANNELS;
}

} // namespace

ZCMLittleCMSLink::PipelineCapture::PipelineCapture()
    : mOuterPlace(tCapturedPipelinePlace), mOuterArmed(tPipelineCaptureArmed) {
    tCapturedPipelinePlace = nullptr;
    tPipelineCaptureArmed = RegisterPipelineCapture();
}

ZCMLittleCMSLink::PipelineCapture::~PipelineCapture() {
    tCapturedPipelinePlace = static_cast<cmsPipeline**>(mOuterPlace);
    tPipelineCaptureArmed = mOuterArmed;
}

void* ZCMLittleCMSLink::PipelineCapture::Place() const {
    return tCapturedPipelinePlace;
}

uint32_t ZCMLittleCMSLink::DoubleFormatOf(uint32_t wordFormat) {
    static const bool registered = cmsPlugin(&gZCMLittleCMSLinkFormatters) != 0;
    if (!registered || wordFormat == 0 || T_BYTES(wordFormat) != 2)
        return 0;
    const cmsUInt32Number format = wordFormat | kDoubleMark;
    cmsFormatter probe = DoubleFormatterFor(format, cmsFormatterInput, CMS_PACK_FLAGS_16BITS);
    return probe.Fmt16 ? format : 0;
}

ZCMLittleCMSLink::ZCMLittleCMSLink(void* transform, int32_t bitsPerSample, void* pipelinePlace)
    : mTransform(transform), mBitsPerSample(bitsPerSample),
      mReadsDoubles(bitsPerSample == 16 &&
                    (cmsGetTransformInputFormat(transform) & kDoubleMark) != 0) {
    if (!mReadsDoubles || !pipelinePlace || !*static_cast<cmsPipeline**>(pipelinePlace) ||
        !IsPlainWordFormat(cmsGetTransformOutputFormat(transform)))
        return;
    const cmsUInt32Number inputFormat = cmsGetTransformInputFormat(transform);
    const cmsFormatter unroll =
        DoubleFormatterFor(inputFormat, cmsFormatterInput, CMS_PACK_FLAGS_16BITS);
    const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(pipelinePlace);
    if (!unroll.Fmt16 || cmsPipelineInputChannels(pipeline) != T_CHANNELS(inputFormat) ||
        cmsPipelineOutputChannels(pipeline) != T_CHANNELS(cmsGetTransformOutputFormat(transform)))
        return;
    mUnroll = unroll.Fmt16;
    if (PipelineAgrees(pipelinePlace))
        mPipelinePlace = pipelinePlace;
}

bool ZCMLittleCMSLink::PipelineAgrees(void* place) const {
    const cmsUInt32Number inputFormat = cmsGetTransformInputFormat(mTransform);
    const size_t inChannels = T_CHANNELS(inputFormat);
    const size_t outChannels = T_CHANNELS(cmsGetTransformOutputFormat(mTransform));
    const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(place);
    const bool lab = CodingOf(inputFormat) == ZCMLittleCMSLinkCoding::kLab;
    // Black, a middle colour, white and an uneven one, as the input's coding reads them.
    const double probes[][cmsMAXCHANNELS] = {{0, 0, 0, 0, 0, 0, 0, 0},
                                             {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
                                             {1, 1, 1, 1, 1, 1, 1, 1},
                                             {0.2, 0.7, 0.4, 0.9, 0.3, 0.6, 0.1, 0.8}};
    for (const auto& probe : probes) {
        double colour[cmsMAXCHANNELS] = {};
        for (size_t c = 0; c < inChannels && c < cmsMAXCHANNELS; ++c)
            colour[c] = lab ? (c == 0 ? probe[c] * kLScale : probe[c] * 200 - 100) : probe[c];
        cmsUInt16Number viaTransform[cmsMAXCHANNELS] = {};
        cmsUInt16Number words[cmsMAXCHANNELS] = {};
        cmsUInt16Number viaPipeline[cmsMAXCHANNELS] = {};
        cmsDoTransform(mTransform, colour, viaTransform, 1);
        mUnroll(nullptr, words, reinterpret_cast<cmsUInt8Number*>(colour), 0);
        cmsPipelineEval16(words, viaPipeline, pipeline);
        if (std::memcmp(viaTransform, viaPipeline, outChannels * sizeof(cmsUInt16Number)) != 0)
            return false;
    }
    return true;
}

void ZCMLittleCMSLink::TransformOne(const double* input, uint16_t* output) const {
    if (!mPipelinePlace) {
        cmsDoTransform(mTransform, input, output, 1);
        return;
    }
    // The transform's own steps for one colour without its cache: its input formatter into
    // the words of the pipeline, the pipeline, and words out as its output formatter writes
    // them.
    cmsUInt16Number words[cmsMAXCHANNELS] = {};
    mUnroll(nullptr, words, reinterpret_cast<cmsUInt8Number*>(const_cast<double*>(input)), 0);
    cmsPipelineEval16(words, output, *static_cast<cmsPipeline**>(mPipelinePlace));
}

ZCMLittleCMSLink::~ZCMLittleCMSLink() {
    cmsDeleteTransform(mTransform);
}

bool ZCMLittleCMSLink::Transform(int32_t count, const void* input, void* output) {
    if (count <= 0)
        return true;
    if (!mReadsDoubles) {
        cmsDoTransform(mTransform, input, output, cmsUInt32Number(count));
        return true;
    }
    // Packed words through the transform of doubles: every word becomes its double exactly, in
    // spans that stay in the cache, and the transform writes the words of the output.
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(GetColorSpaceCount() - 1));
    const int32_t inSpace = GetColorSpace(0);
    std::vector<double> inValues(std::min(size_t(count), kRunSpan) * inChannels);
    const uint16_t* inWords = static_cast<const uint16_t*>(input);
    uint16_t* outWords = static_cast<uint16_t*>(output);
    for (size_t done = 0; done < size_t(count); done += kRunSpan) {
        const size_t n = std::min(kRunSpan, size_t(count) - done);
        FromWords(inSpace, inWords + done * inChannels, n * inChannels, inValues.data());
        TransformRuns(n, inValues.data(), outWords + done * outChannels);
    }
    return true;
}

bool ZCMLittleCMSLink::TransformColors(int32_t count, const double* input, double* output) {
    // The transform's formats are fixed: samples of 8 bits would be read from the words as
    // pairs of unrelated bytes.
    if (mBitsPerSample != 16)
        throw ZCMException("MbitsPerSample should be 16 if 8 try other match color function");
    if (count <= 0)
        return true;
    const int32_t last = GetColorSpaceCount() - 1;
    const int32_t outSpace = GetColorSpace(last);
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(last));
    if (mReadsDoubles && count == 1) {
        // One colour, as a run of one: into words of its own and back.
        uint16_t words[cmsMAXCHANNELS];
        if (outChannels > cmsMAXCHANNELS)
            throw ZCMException("Too many output channels");
        TransformOne(input, words);
        FromWords(outSpace, words, outChannels, output);
        return true;
    }
    if (mReadsDoubles) {
        // The transform reads the doubles and writes the words of a span at a time, which
        // become doubles in one pass over the span while it is in the nearest cache.
        uint16_t words[kRunSpan * cmsMAXCHANNELS];
        if (outChannels > cmsMAXCHANNELS)
            throw ZCMException("Too many output channels");
        for (size_t done = 0; done < size_t(count); done += kRunSpan) {
            const size_t n = std::min(kRunSpan, size_t(count) - done);
            TransformRuns(n, input + done * inChannels, words);
            FromWords(outSpace, words, n * outChannels, output + done * outChannels);
        }
        return true;
    }
    // A transform of words: the colours go through word buffers in blocks that stay in the
    // cache between the three passes.
    const int32_t inSpace = GetColorSpace(0);
    const size_t block = std::min(size_t(count), kBlockColours);
    std::vector<uint16_t> inWords(block * inChannels);
    std::vector<uint16_t> outWords(block * outChannels);
    for (size_t done = 0; done < size_t(count); done += block) {
        const size_t n = std::min(block, size_t(count) - done);
        ToWords(inSpace, input + done * inChannels, n * inChannels, inWords.data());
        cmsDoTransform(mTransform, inWords.data(), outWords.data(), cmsUInt32Number(n));
        FromWords(outSpace, outWords.data(), n * outChannels, output + done * outChannels);
    }
    return true;
}

void ZCMLittleCMSLink::TransformRuns(size_t count, const double* input, uint16_t* output) {
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(GetColorSpaceCount() - 1));
    switch (inChannels) {
    case 1:
        ConvertRuns<1>(mTransform, count, input, output, outChannels);
        return;
    case 3:
        ConvertRuns<3>(mTransform, count, input, output, outChannels);
        return;
    case 4:
        ConvertRuns<4>(mTransform, count, input, output, outChannels);
        return;
    default:
        cmsDoTransform(mTransform, input, output, cmsUInt32Number(count));
        return;
    }
}
