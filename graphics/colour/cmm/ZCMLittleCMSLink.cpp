#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "core/platform/GProcessorFeatures.h"
#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"

#include <lcms2.h>

#include <lcms2_plugin.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define ZCM_WIDE_WORD_PASSES 1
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
constexpr size_t kRunSpan = 256;
// The colours of a span whose runs go on into the next: one batch of the batched evaluations.
constexpr size_t kCarriedSpan = 255;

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

// The values times the scale into words, each as ToWord makes it: eight at a time where the
// processor has the instructions for it (the maximum takes its second operand for NaN, and the
// words are centred on zero for the signed packing and moved back).
void ScaledToWords(const double* values, size_t count, double scale, uint16_t* words) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d factor = _mm_set1_pd(scale);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(kUnitScale);
    const __m128i centre = _mm_set1_epi32(0x8000);
    const __m128i flip = _mm_set1_epi16(short(-0x8000));
    const auto word = [&](const double* at) {
        const __m128d scaled = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(at), factor), half);
        return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(scaled, zero), top));
    };
    for (; i + 8 <= count; i += 8) {
        const __m128i low = _mm_unpacklo_epi64(word(values + i), word(values + i + 2));
        const __m128i high = _mm_unpacklo_epi64(word(values + i + 4), word(values + i + 6));
        const __m128i packed =
            _mm_packs_epi32(_mm_sub_epi32(low, centre), _mm_sub_epi32(high, centre));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), _mm_xor_si128(packed, flip));
    }
#endif
    for (; i < count; ++i)
        words[i] = ToWord(values[i] * scale);
}

// Whether the passes of a span's doubles into words and of its words into doubles take four
// doubles a register where the processor has AVX2 (see ZCMLittleCMSLink::SetWideWordPasses).
bool sWideWordPasses = true;

// Whether ScaledToWordsWide leaves the values below 0 (and NaN) to the packing of the integers
// into words (see ZCMLittleCMSLink::SetWordLowEndByPacking).
bool sWordLowEndByPacking = true;

#if defined(ZCM_WIDE_WORD_PASSES)
// Four values times the scale as ToWord makes them, as 32-bit integers. With the low end left to
// the packing, the maximum with 0 is not taken: the minimum with the value second keeps NaN and
// every value up to 65535; the truncation makes NaN and values below the integers' range the
// integer 0x80000000 and the other negative values negative integers (or 0), which the unsigned
// saturation of the packing makes 0 as the maximum would have.
template <bool LowEndByPacking>
__attribute__((target("avx2"))) inline __m128i FourScaledToIntegers(const double* at,
                                                                    __m256d factor) {
    const __m256d scaled =
        _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(at), factor), _mm256_set1_pd(0.5));
    if (LowEndByPacking)
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_set1_pd(kUnitScale), scaled));
    // The maximum takes its second operand for NaN, as ToWord's select does.
    const __m256d clipped =
        _mm256_min_pd(_mm256_max_pd(scaled, _mm256_setzero_pd()), _mm256_set1_pd(kUnitScale));
    return _mm256_cvttpd_epi32(clipped);
}

// ScaledToWords four doubles a register: the same steps on each value, and integers up to 65535
// packed into words exactly by the unsigned saturation (the negative ones into 0).
template <bool LowEndByPacking>
__attribute__((target("avx2"))) void ScaledToWordsWide(const double* values, size_t count,
                                                       double scale, uint16_t* words) {
    size_t i = 0;
    const __m256d factor = _mm256_set1_pd(scale);
    for (; i + 8 <= count; i += 8) {
        const __m128i packed =
            _mm_packus_epi32(FourScaledToIntegers<LowEndByPacking>(values + i, factor),
                             FourScaledToIntegers<LowEndByPacking>(values + i + 4, factor));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), packed);
    }
    for (; i < count; ++i)
        words[i] = ToWord(values[i] * scale);
}
#endif

bool WideWordPasses() {
#if defined(ZCM_WIDE_WORD_PASSES)
    return sWideWordPasses && GProcessorHasAvx2();
#else
    return false;
#endif
}

bool ProcessorTakesFourDoubles() {
#if defined(ZCM_WIDE_WORD_PASSES)
    return GProcessorHasAvx2();
#else
    return false;
#endif
}

void ToWords(int32_t colorSpace, const double* values, size_t count, uint16_t* words,
             bool wide = false) {
    if (colorSpace == kZCMSpaceLab) {
        for (size_t i = 0; i + 2 < count; i += 3) {
            words[i] = ToWord(values[i] / kLScale * kUnitScale);
            words[i + 1] = ToWord((values[i + 1] + kABOffset) * kABStep);
            words[i + 2] = ToWord((values[i + 2] + kABOffset) * kABStep);
        }
        return;
    }
    const double scale = IsUnitSpace(colorSpace) ? kUnitScale : kFixedScale;
#if defined(ZCM_WIDE_WORD_PASSES)
    if (wide) {
        if (sWordLowEndByPacking)
            ScaledToWordsWide<true>(values, count, scale, words);
        else
            ScaledToWordsWide<false>(values, count, scale, words);
        return;
    }
#else
    (void)wide;
#endif
    ScaledToWords(values, count, scale, words);
}

// The word over 65535, to the same bit as the division: w/65535 is (w/65536) times the series
// 1 + 2^-16 + 2^-32 + ..., and the terms kept give the correctly rounded quotient for every
// 16-bit word (checked over all of them), without a division per value.
inline double PerUnit(double word) {
    const double sixteenth = word * 0x1p-16;
    return sixteenth + sixteenth * (0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
}

// The words of a span of a unit space into doubles, PerUnit of four at a time in the same steps.
// Streamed, the doubles go to memory past the caches (the caller will not read them back before
// they would have left them), sparing the reads of the lines they fill.
template <bool Stream>
void UnitSpanFromWords(const uint16_t* words, size_t count, double* values) {
    size_t i = 0;
#if defined(__SSE2__)
    if (Stream)
        for (; i < count && reinterpret_cast<uintptr_t>(values + i) % 16 != 0; ++i)
            values[i] = PerUnit(words[i]);
    const __m128d sixteenth = _mm_set1_pd(0x1p-16);
    const __m128d series = _mm_set1_pd(0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(words + i));
        const __m128i whole = _mm_unpacklo_epi16(four, _mm_setzero_si128());
        const __m128d low = _mm_mul_pd(_mm_cvtepi32_pd(whole), sixteenth);
        const __m128d high = _mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(whole, 8)), sixteenth);
        const __m128d first = _mm_add_pd(low, _mm_mul_pd(low, series));
        const __m128d second = _mm_add_pd(high, _mm_mul_pd(high, series));
        if (Stream) {
            _mm_stream_pd(values + i, first);
            _mm_stream_pd(values + i + 2, second);
        } else {
            _mm_storeu_pd(values + i, first);
            _mm_storeu_pd(values + i + 2, second);
        }
    }
#endif
    for (; i < count; ++i)
        values[i] = PerUnit(words[i]);
}

#if defined(ZCM_WIDE_WORD_PASSES)
// Four words in 32-bit lanes into PerUnit of each, in its steps.
__attribute__((target("avx2"))) inline __m256d FourLanesPerUnit(__m128i lanes) {
    const __m256d sixteenth = _mm256_mul_pd(_mm256_cvtepi32_pd(lanes), _mm256_set1_pd(0x1p-16));
    return _mm256_add_pd(
        sixteenth, _mm256_mul_pd(sixteenth, _mm256_set1_pd(0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64)));
}

// Four words, the low four of a register, into PerUnit of each.
__attribute__((target("avx2"))) inline __m256d FourPerUnit(__m128i fourWords) {
    return FourLanesPerUnit(_mm_cvtepu16_epi32(fourWords));
}

// UnitSpanFromWords four doubles a register, eight words a step; streamed from the first double
// on a 32-byte boundary.
template <bool Stream>
__attribute__((target("avx2"))) void UnitSpanFromWordsWide(const uint16_t* words, size_t count,
                                                           double* values) {
    size_t i = 0;
    if (Stream)
        for (; i < count && reinterpret_cast<uintptr_t>(values + i) % 32 != 0; ++i)
            values[i] = PerUnit(words[i]);
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        const __m256d first = FourPerUnit(eight);
        const __m256d second = FourPerUnit(_mm_srli_si128(eight, 8));
        if (Stream) {
            _mm256_stream_pd(values + i, first);
            _mm256_stream_pd(values + i + 4, second);
        } else {
            _mm256_storeu_pd(values + i, first);
            _mm256_storeu_pd(values + i + 4, second);
        }
    }
    for (; i < count; ++i)
        values[i] = PerUnit(words[i]);
}
#endif

// The words of a span into doubles; the doubles of a unit space streamed past the caches when
// asked.
void FromWords(int32_t colorSpace, const uint16_t* words, size_t count, double* values,
               bool stream = false, bool wide = false) {
#if !defined(ZCM_WIDE_WORD_PASSES)
    (void)stream;
    (void)wide;
#endif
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
        // The words of a single colour have just been stored one by one: a wider load of them
        // would wait for the stores to reach the cache instead of taking them from the store
        // buffer.
        if (count <= cmsMAXCHANNELS) {
            for (size_t i = 0; i < count; ++i)
                values[i] = PerUnit(words[i]);
#if defined(ZCM_WIDE_WORD_PASSES)
        } else if (wide && stream) {
            UnitSpanFromWordsWide<true>(words, count, values);
        } else if (wide) {
            UnitSpanFromWordsWide<false>(words, count, values);
#endif
        } else if (stream) {
            UnitSpanFromWords<true>(words, count, values);
        } else {
            UnitSpanFromWords<false>(words, count, values);
        }
        return;
    }
    // A power of two: its reciprocal is exact.
    for (size_t i = 0; i < count; ++i)
        values[i] = words[i] * (1.0 / kFixedScale);
}

// The doubles of one colour of a unit space into words, as ToWords makes them.
inline void UnitColourToWords(const double* values, size_t count, uint16_t* words) {
    for (size_t i = 0; i < count; ++i)
        words[i] = ToWord(values[i] * kUnitScale);
}

// The doubles of one colour into words, as ToWords makes them, without its pass over a span.
inline void OneColourToWords(int32_t colorSpace, const double* values, size_t count,
                             uint16_t* words) {
    if (!IsUnitSpace(colorSpace)) {
        ToWords(colorSpace, values, count, words);
        return;
    }
    UnitColourToWords(values, count, words);
}

// The words of one colour of a unit space into doubles, as FromWords makes them. The words are
// read one by one (they have just been stored so), and the doubles are stored two at a time: the
// caller mostly reads them back in pairs, and a pair read from two separate stores would wait
// for them to reach the cache.
inline void UnitColourFromWords(const uint16_t* words, size_t count, double* values) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d sixteenth = _mm_set1_pd(0x1p-16);
    const __m128d series = _mm_set1_pd(0x1p-16 + 0x1p-32 + 0x1p-48 + 0x1p-64);
    for (; i + 2 <= count; i += 2) {
        const __m128d pair = _mm_mul_pd(_mm_set_pd(words[i + 1], words[i]), sixteenth);
        _mm_storeu_pd(values + i, _mm_add_pd(pair, _mm_mul_pd(pair, series)));
    }
#endif
    for (; i < count; ++i)
        values[i] = PerUnit(words[i]);
}

// The words of one colour into doubles, as FromWords makes them, without its pass over a span.
inline void OneColourFromWords(int32_t colorSpace, const uint16_t* words, size_t count,
                               double* values) {
    if (!IsUnitSpace(colorSpace)) {
        FromWords(colorSpace, words, count, values);
        return;
    }
    UnitColourFromWords(words, count, values);
}

// Whether the colour of words at colour repeats the one before it.
template <size_t Channels>
inline bool Repeats(const uint16_t* colour) {
    return std::memcmp(colour, colour - Channels, Channels * sizeof(uint16_t)) == 0;
}

// Colours of words through a transform that keeps no cache, each run of equal colours once: a
// colour that repeats the one before it takes that one's words. The transform is deterministic,
// so this is what Little CMS's cache of one colour does, for the flat areas of images alike, at
// the cost of one comparison per colour.
template <size_t Channels>
void ConvertRuns(void* transform, size_t count, const uint16_t* input, uint16_t* output,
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

// Colours of words through the transform's pipeline one by one, each run of equal colours once
// as ConvertRuns does it: the words the transform gives (its formatters pass plain words through
// as they are), without its formatters' two calls per colour.
template <size_t Channels>
void EvaluateRuns(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                  uint16_t* output, size_t outChannels) {
    if (count == 0)
        return;
    cmsPipelineEval16(input, output, pipeline);
    for (size_t i = 1; i < count; ++i) {
        const uint16_t* colour = input + i * Channels;
        uint16_t* words = output + i * outChannels;
        if (Repeats<Channels>(colour))
            std::memcpy(words, words - outChannels, outChannels * sizeof(uint16_t));
        else
            cmsPipelineEval16(colour, words, pipeline);
    }
}

// Whether spans of one channel go through the link's table of words (EvaluateWords).
bool sOneChannelWordTables = true;
// Whether the colours of a span through the pipeline that repeat the colour before them copy its
// doubles (EvaluateRunsIntoDoubles).
bool sRepeatsCopiedAsDoubles = true;

// Colours of words of a unit space through the pipeline one by one into the doubles of a unit
// space, each run of equal colours once: a colour that repeats the one before it copies that
// one's doubles, any other is evaluated and its words become doubles at once (as FromWords makes
// them). The doubles EvaluateRuns and FromWords give, without a pass over every colour's words.
// Kept out of its caller: there the constants of the pass into words would be loaded again after
// every evaluation, which may overwrite the registers that hold them.
template <size_t Channels, size_t Outputs>
[[gnu::noinline]] void EvaluateRunsIntoDoubles(const cmsPipeline* pipeline, size_t count,
                                               const uint16_t* input, size_t outChannels,
                                               double* output) {
    const size_t out = Outputs ? Outputs : outChannels;
    uint16_t words[cmsMAXCHANNELS];
    for (size_t i = 0; i < count; ++i) {
        const uint16_t* colour = input + i * Channels;
        double* values = output + i * out;
        if (i > 0 && Repeats<Channels>(colour)) {
            std::memcpy(values, values - out, out * sizeof(double));
            continue;
        }
        cmsPipelineEval16(colour, words, pipeline);
        UnitColourFromWords(words, out, values);
    }
}

// Whether colours evaluated into four doubles take them in one register where the processor
// has AVX2 (see ZCMLittleCMSLink::SetWideFourDoubles).
bool sWideFourDoubles = true;

#if defined(ZCM_WIDE_WORD_PASSES)
// The four words of a colour just stored one by one, read one by one into four 32-bit lanes: a
// wider load of them would wait for the four stores to reach the cache instead of taking each
// from the store buffer. The empty statement keeps the compiler from joining the reads into one.
__attribute__((target("avx2"))) inline __m128i FourStoredWords(const uint16_t* words) {
    uint32_t w0 = words[0];
    uint32_t w1 = words[1];
    uint32_t w2 = words[2];
    uint32_t w3 = words[3];
    asm("" : "+r"(w0), "+r"(w1), "+r"(w2), "+r"(w3));
    return _mm_set_epi32(int32_t(w3), int32_t(w2), int32_t(w1), int32_t(w0));
}

// EvaluateRunsIntoDoubles into four doubles a colour, the four in one register: an evaluated
// colour's words, read one by one, become doubles through FourLanesPerUnit (in the steps of
// UnitColourFromWords), and the colours that repeat it store that register again instead of
// copying the doubles back out of memory.
template <size_t Channels>
[[gnu::noinline]] __attribute__((target("avx2"))) void
EvaluateRunsIntoFourDoubles(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                            double* output) {
    uint16_t words[cmsMAXCHANNELS] = {};
    __m256d doubles = _mm256_setzero_pd();
    for (size_t i = 0; i < count; ++i) {
        const uint16_t* colour = input + i * Channels;
        if (i == 0 || !Repeats<Channels>(colour)) {
            cmsPipelineEval16(colour, words, pipeline);
            doubles = FourLanesPerUnit(FourStoredWords(words));
        }
        _mm256_storeu_pd(output + i * 4, doubles);
    }
}
#endif

// Whether the colours of three channels that TransformColorsInBatches evaluates into four
// doubles a register through a single table are evaluated in batches grouped by tetrahedron (see
// ZCMLittleCMSLink::SetBatchedEvaluations).
bool sBatchedEvaluations = true;

// Whether the tetrahedra of a batch's first colours are found eight colours a register (see
// ZCMLittleCMSLink::SetBatchKeysEightLanes).
bool sBatchKeysEightLanes = true;

// Whether the batched colours of a call are evaluated a batch a span, a span's first colour that
// repeats the last of the span before it taking that colour's words (see
// ZCMLittleCMSLink::SetRunsCarriedAcrossSpans).
bool sRunsCarriedAcrossSpans = true;

// Whether the runs of a batch's colours are found four colours a register (see
// ZCMLittleCMSLink::SetRunsFoundFourLanes).
bool sRunsFoundFourLanes = true;

// Whether the words of a batch's runs, where they are long enough, become doubles once a run
// (see ZCMLittleCMSLink::SetRunDoublesOnce).
bool sRunDoublesOnce = true;

// Whether the batched colours are evaluated by their table's interpolation itself rather than
// through the pipeline (see ZCMLittleCMSLink::SetTableInterpolationCalled).
bool sTableInterpolationCalled = true;

// The last colour of the batch before and the words the pipeline gave it, while the batches of
// one call follow each other.
struct BatchCarry {
    bool held = false;
    uint16_t colour[3] = {};
    uint16_t words[4] = {};
};

#if defined(ZCM_WIDE_WORD_PASSES)
// The last node of each input of the grid of a pipeline that is a single table of words of
// three inputs, and its parameters where asked; false for any other pipeline.
bool TableDomains(const cmsPipeline* pipeline, uint32_t domains[3],
                  const cmsInterpParams** params = nullptr) {
    const cmsStage* stage = cmsPipelineGetPtrToFirstStage(pipeline);
    if (!stage || cmsStageNext(stage) || cmsStageType(stage) != cmsSigCLutElemType ||
        cmsStageInputChannels(stage) != 3)
        return false;
    const auto* table = static_cast<const _cmsStageCLutData*>(cmsStageData(stage));
    if (!table || table->HasFloatValues || !table->Params)
        return false;
    for (size_t c = 0; c < 3; ++c)
        domains[c] = table->Params->Domain[c];
    if (params)
        *params = table->Params;
    return true;
}

// The 16-bit interpolation of the table of a pipeline that is that table alone (TableDomains),
// into four outputs, or null. The words it gives a colour are those of cmsPipelineEval16: Little
// CMS evaluates such a pipeline, when it has optimised it into the table, by this very
// interpolation on these parameters (the curves of a pre- or post-linearisation would be stages
// of their own); and otherwise through floats, w / 65535 in single precision, which the table's
// stage makes w again (the error, below 65535 x 2^-24, rounds away) before this interpolation,
// and whose words come back from floats the same way.
_cmsInterpFn16 TableInterpolation(const cmsInterpParams* params) {
    if (!params || params->nInputs != 3 || params->nOutputs != 4 ||
        (params->dwFlags & CMS_LERP_FLAGS_FLOAT) != 0)
        return nullptr;
    return params->Interpolation.Lerp16;
}

// Which of its cell's six tetrahedra a colour of three words falls in, near enough: by the order
// of its places between the nodes of the grid (the low 16 bits of each word times its domain).
// Colours of one key take the same branches through the table's interpolation.
inline uint32_t TetrahedronKey(const uint16_t* colour, const uint32_t domains[3]) {
    const uint32_t rx = (uint32_t(colour[0]) * domains[0]) & 0xFFFFu;
    const uint32_t ry = (uint32_t(colour[1]) * domains[1]) & 0xFFFFu;
    const uint32_t rz = (uint32_t(colour[2]) * domains[2]) & 0xFFFFu;
    return uint32_t(rx >= ry) | uint32_t(ry >= rz) << 1 | uint32_t(rz >= rx) << 2;
}

// 1 where the colour of words at colour differs from the one before it, 0 where it repeats it,
// worked out without a branch (as Repeats compares the words, a branch may be taken on the first
// of them).
template <size_t Channels>
inline size_t DiffersBranchFree(const uint16_t* colour) {
    static_assert(Channels == 3 || Channels == 4, "colours of three or four words");
    uint32_t head = 0;
    uint32_t before = 0;
    std::memcpy(&head, colour, 4);
    std::memcpy(&before, colour - Channels, 4);
    uint32_t tail = 0;
    uint32_t tailBefore = 0;
    std::memcpy(&tail, colour + 2, 2 * (Channels - 2));
    std::memcpy(&tailBefore, colour + 2 - Channels, 2 * (Channels - 2));
    return size_t(((head ^ before) | (tail ^ tailBefore)) != 0);
}

// The most colours of a batch: the counts of its eight keys, each at most the batch, are bytes
// of one word.
constexpr size_t kBatch = 255;
static_assert(kBatch == kCarriedSpan, "a carried span is one batch");

// The order in which the colours `firsts` of a batch are evaluated: grouped by TetrahedronKey,
// in their order within a key. The counts of the keys are bytes of one word, and the sums of
// the counts before each key the bytes of their product with a row of ones.
void GroupByTetrahedron(const uint16_t* input, size_t channels, const uint8_t* firsts, size_t count,
                        const uint32_t domains[3], uint8_t* order) {
    uint8_t keys[kBatch];
    uint64_t counts = 0;
    for (size_t k = 0; k < count; ++k) {
        keys[k] = uint8_t(TetrahedronKey(input + size_t(firsts[k]) * channels, domains));
        counts += uint64_t(1) << (8 * keys[k]);
    }
    uint64_t places = (counts * 0x0101010101010101u) << 8;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t shift = 8u * keys[k];
        order[(places >> shift) & 0xFFu] = uint8_t(k);
        places += uint64_t(1) << shift;
    }
}

// The sum of the eight 32-bit lanes.
__attribute__((target("avx2"))) inline uint64_t LaneSum(__m256i lanes) {
    __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    return uint64_t(uint32_t(_mm_cvtsi128_si32(sum)));
}

// GroupByTetrahedron of colours of three words, the keys and their counts worked out eight
// colours a register: each colour's first two words and its last two gathered as 32-bit lanes,
// the lanes past the count taking the batch's first colour and left out of the counts. The keys
// are TetrahedronKey's (the products' low 32 bits compared as signed lanes, each at most 0xFFFF),
// so the order is GroupByTetrahedron's.
__attribute__((target("avx2"))) void
GroupByTetrahedronEightLanes(const uint16_t* input, const uint8_t* firsts, size_t count,
                             const uint32_t domains[3], uint8_t* order) {
    // Whole registers of keys: the last may reach past the count.
    uint8_t keys[kBatch + 8];
    const __m256i d0 = _mm256_set1_epi32(int32_t(domains[0]));
    const __m256i d1 = _mm256_set1_epi32(int32_t(domains[1]));
    const __m256i d2 = _mm256_set1_epi32(int32_t(domains[2]));
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Byte 0 of each 32-bit lane to the low four bytes of its half.
    const __m256i firstBytes =
        _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // The counts of keys 0 to 3 (bytes of the low lanes) and of keys 4 to 7: at most a batch
    // each, so the lanes' sums carry no byte into the next.
    __m256i countsLow = _mm256_setzero_si256();
    __m256i countsHigh = _mm256_setzero_si256();
    const auto* words = reinterpret_cast<const int*>(input);
    const auto* fromSecond = reinterpret_cast<const int*>(input + 1);
    for (size_t k = 0; k < count; k += 8) {
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(count - k)), lanes);
        const __m256i at = _mm256_and_si256(
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(firsts + k))),
            valid);
        const __m256i bytesAt =
            _mm256_slli_epi32(_mm256_add_epi32(at, _mm256_add_epi32(at, at)), 1);
        const __m256i head = _mm256_i32gather_epi32(words, bytesAt, 1);
        const __m256i tail = _mm256_i32gather_epi32(fromSecond, bytesAt, 1);
        const __m256i rx =
            _mm256_and_si256(_mm256_mullo_epi32(_mm256_and_si256(head, low), d0), low);
        const __m256i ry =
            _mm256_and_si256(_mm256_mullo_epi32(_mm256_srli_epi32(head, 16), d1), low);
        const __m256i rz =
            _mm256_and_si256(_mm256_mullo_epi32(_mm256_srli_epi32(tail, 16), d2), low);
        const __m256i key = _mm256_or_si256(
            _mm256_andnot_si256(_mm256_cmpgt_epi32(ry, rx), one),
            _mm256_or_si256(_mm256_andnot_si256(_mm256_cmpgt_epi32(rz, ry), _mm256_set1_epi32(2)),
                            _mm256_andnot_si256(_mm256_cmpgt_epi32(rx, rz), _mm256_set1_epi32(4))));
        // 1 << 8 key in the lanes of keys 0 to 3 and 1 << (8 key - 32) in those of 4 to 7: a
        // shift past 31 bits, or a negative one, gives 0.
        const __m256i shift = _mm256_slli_epi32(key, 3);
        countsLow =
            _mm256_add_epi32(countsLow, _mm256_and_si256(_mm256_sllv_epi32(one, shift), valid));
        countsHigh = _mm256_add_epi32(
            countsHigh,
            _mm256_and_si256(_mm256_sllv_epi32(one, _mm256_sub_epi32(shift, _mm256_set1_epi32(32))),
                             valid));
        const __m256i packed = _mm256_shuffle_epi8(key, firstBytes);
        const uint32_t lowKeys = uint32_t(_mm_cvtsi128_si32(_mm256_castsi256_si128(packed)));
        const uint32_t highKeys = uint32_t(_mm_cvtsi128_si32(_mm256_extracti128_si256(packed, 1)));
        std::memcpy(keys + k, &lowKeys, 4);
        std::memcpy(keys + k + 4, &highKeys, 4);
    }
    const uint64_t counts = LaneSum(countsLow) | LaneSum(countsHigh) << 32;
    uint64_t places = (counts * 0x0101010101010101u) << 8;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t shift = 8u * keys[k];
        order[(places >> shift) & 0xFFu] = uint8_t(k);
        places += uint64_t(1) << shift;
    }
}

// The places of the set bits of four, from the lowest, one a byte (the bytes past them 0).
constexpr uint32_t SetBitPlaces(uint32_t four) {
    uint32_t places = 0;
    uint32_t byte = 0;
    for (uint32_t bit = 0; bit < 4; ++bit)
        if (four >> bit & 1u)
            places |= bit << (8 * byte++);
    return places;
}

// Byte j the count of the set bits of four up to bit j.
constexpr uint32_t SetBitCounts(uint32_t four) {
    uint32_t counts = 0;
    uint32_t count = 0;
    for (uint32_t bit = 0; bit < 4; ++bit) {
        count += four >> bit & 1u;
        counts |= count << (8 * bit);
    }
    return counts;
}

template <uint32_t... Fours>
struct FourBitTables {
    static constexpr uint32_t kPlaces[] = {SetBitPlaces(Fours)...};
    static constexpr uint32_t kCounts[] = {SetBitCounts(Fours)...};
};
using FourBits = FourBitTables<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>;

// The four colours of three words from `colour` on, each in the low 48 bits of a 64-bit lane,
// read as two 16-byte loads within their 24 bytes.
__attribute__((target("avx2"))) inline __m256i FourColoursOfThreeWords(const uint16_t* colour) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + 4));
    // Bytes 0 to 15 in the low half, 8 to 23 in the high one.
    const __m256i colours = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1, 4,
                                            5, 6, 7, 8, 9, -1, -1, 10, 11, 12, 13, 14, 15, -1, -1);
    return _mm256_shuffle_epi8(colours, spread);
}

// The runs of a batch of n colours of three words, as the batch's loop notes them colour by
// colour: firsts[k] the first colour of run k, runs[i] the run of colour i, the colour 0 the
// first of run 0; the count of runs. Four colours a step, each compared with the one before it
// as a 64-bit lane, and the four answers' bits give the runs' places and the colours' runs from
// small tables: bytes, to all four of which the step's first colour or the runs before it are
// added in one word (none passes 254, so no byte carries into the next). Bytes of firsts past the
// count are written (as colour by colour writes the one at the count).
__attribute__((target("avx2"))) size_t FindRunsFourLanes(const uint16_t* colours, size_t n,
                                                         uint8_t* firsts, uint8_t* runs) {
    constexpr size_t kChannels = 3;
    firsts[0] = 0;
    runs[0] = 0;
    size_t evaluated = 1;
    size_t i = 1;
    for (; i + 4 <= n; i += 4) {
        const __m256i current = FourColoursOfThreeWords(colours + i * kChannels);
        const __m256i before = FourColoursOfThreeWords(colours + (i - 1) * kChannels);
        const uint32_t repeats =
            uint32_t(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(current, before))));
        const uint32_t differs = ~repeats & 0xFu;
        const uint32_t counts = FourBits::kCounts[differs];
        const uint32_t runBytes = counts + uint32_t(evaluated - 1) * 0x01010101u;
        const uint32_t firstBytes = FourBits::kPlaces[differs] + uint32_t(i) * 0x01010101u;
        std::memcpy(runs + i, &runBytes, 4);
        std::memcpy(firsts + evaluated, &firstBytes, 4);
        evaluated += counts >> 24;
    }
    for (; i < n; ++i) {
        firsts[evaluated] = uint8_t(i);
        evaluated += DiffersBranchFree<kChannels>(colours + i * kChannels);
        runs[i] = uint8_t(evaluated - 1);
    }
    return evaluated;
}

// EvaluateRunsIntoFourDoubles of colours of three words through a pipeline that is a single
// table (of the domains given), in batches of three passes, none of them branching on the
// colours: the first colour of each run of a batch is noted (the batch's first colour always, as
// if it began a run), those colours are evaluated into a buffer of words, grouped by the
// tetrahedron of the table they fall in so that the interpolation takes the same branches colour
// after colour, and then every colour takes the doubles of its run's words. Each colour is
// evaluated by the pipeline itself, and a colour evaluated again gives the same words, so the
// words and the doubles are those of the single pass. Batches without the grouping measured
// slower than the single pass: the grouping is what pays for the passes.
// With the table's parameters given, each colour is evaluated by the table's interpolation
// itself (TableInterpolation), the very words of the pipeline without its call around it.
[[gnu::noinline]] __attribute__((target("avx2"))) void
EvaluateBatchIntoFourDoubles(const cmsPipeline* pipeline, const uint32_t domains[3], size_t count,
                             const uint16_t* input, double* output, BatchCarry* carry,
                             const cmsInterpParams* params) {
    const _cmsInterpFn16 interpolate = TableInterpolation(params);
    constexpr size_t kChannels = 3;
    uint16_t words[kBatch * 4];
    // Read eight a register by the grouping: the last may reach past the batch.
    uint8_t firsts[kBatch + 8];
    uint8_t runs[kBatch];
    uint8_t order[kBatch];
    // The doubles of each run's words, with the doubles made once a run.
    alignas(32) double runDoubles[kBatch * 4];
    for (size_t begin = 0; begin < count; begin += kBatch) {
        const size_t n = std::min(kBatch, count - begin);
        const uint16_t* colours = input + begin * kChannels;
        size_t evaluated = 1;
        if (sRunsFoundFourLanes) {
            evaluated = FindRunsFourLanes(colours, n, firsts, runs);
        } else {
            firsts[0] = 0;
            runs[0] = 0;
            for (size_t i = 1; i < n; ++i) {
                firsts[evaluated] = uint8_t(i);
                evaluated += DiffersBranchFree<kChannels>(colours + i * kChannels);
                runs[i] = uint8_t(evaluated - 1);
            }
        }
        // A first run that goes on from the batch before takes its words: the pipeline gave
        // them for this very colour.
        size_t carried = 0;
        if (carry && carry->held &&
            std::memcmp(colours, carry->colour, sizeof carry->colour) == 0) {
            std::memcpy(words, carry->words, sizeof carry->words);
            carried = 1;
        }
        if (sBatchKeysEightLanes)
            GroupByTetrahedronEightLanes(colours, firsts + carried, evaluated - carried, domains,
                                         order);
        else
            GroupByTetrahedron(colours, kChannels, firsts + carried, evaluated - carried, domains,
                               order);
        if (interpolate) {
            for (size_t j = 0; j < evaluated - carried; ++j) {
                const size_t k = order[j] + carried;
                interpolate(colours + size_t(firsts[k]) * kChannels, words + 4 * k, params);
            }
        } else {
            for (size_t j = 0; j < evaluated - carried; ++j) {
                const size_t k = order[j] + carried;
                cmsPipelineEval16(colours + size_t(firsts[k]) * kChannels, words + 4 * k, pipeline);
            }
        }
        double* values = output + begin * 4;
        // Runs of two colours or more on average pay for the table's pass; shorter ones take
        // their doubles as they come.
        if (sRunDoublesOnce && 2 * evaluated <= n) {
            for (size_t k = 0; k < evaluated; ++k) {
                const auto* run = reinterpret_cast<const __m128i*>(words + 4 * k);
                _mm256_store_pd(runDoubles + 4 * k, FourPerUnit(_mm_loadl_epi64(run)));
            }
            // Four colours' runs read as one word.
            size_t i = 0;
            for (; i + 4 <= n; i += 4) {
                uint32_t four = 0;
                std::memcpy(&four, runs + i, 4);
                for (size_t j = 0; j < 4; ++j, four >>= 8)
                    _mm256_storeu_pd(values + (i + j) * 4,
                                     _mm256_load_pd(runDoubles + 4 * size_t(four & 0xFFu)));
            }
            for (; i < n; ++i)
                _mm256_storeu_pd(values + i * 4, _mm256_load_pd(runDoubles + 4 * size_t(runs[i])));
        } else {
            for (size_t i = 0; i < n; ++i) {
                const auto* run = reinterpret_cast<const __m128i*>(words + 4 * size_t(runs[i]));
                _mm256_storeu_pd(values + i * 4, FourPerUnit(_mm_loadl_epi64(run)));
            }
        }
        if (carry) {
            carry->held = true;
            std::memcpy(carry->colour, colours + (n - 1) * kChannels, sizeof carry->colour);
            std::memcpy(carry->words, words + 4 * size_t(runs[n - 1]), sizeof carry->words);
        }
    }
}
#endif

template <size_t Channels>
void EvaluateRunsIntoDoubles(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                             size_t outChannels, double* output, bool wideFour, bool inBatches,
                             BatchCarry* carry) {
#if defined(ZCM_WIDE_WORD_PASSES)
    if (wideFour && outChannels == 4) {
        uint32_t domains[3] = {};
        const cmsInterpParams* params = nullptr;
        if (inBatches && Channels == 3 && TableDomains(pipeline, domains, &params))
            EvaluateBatchIntoFourDoubles(pipeline, domains, count, input, output, carry,
                                         sTableInterpolationCalled ? params : nullptr);
        else
            EvaluateRunsIntoFourDoubles<Channels>(pipeline, count, input, output);
        return;
    }
#else
    (void)wideFour;
    (void)inBatches;
    (void)carry;
#endif
    // The device counts spelt out, so that the copies take straight steps.
    switch (outChannels) {
    case 1:
        EvaluateRunsIntoDoubles<Channels, 1>(pipeline, count, input, 1, output);
        return;
    case 3:
        EvaluateRunsIntoDoubles<Channels, 3>(pipeline, count, input, 3, output);
        return;
    case 4:
        EvaluateRunsIntoDoubles<Channels, 4>(pipeline, count, input, 4, output);
        return;
    default:
        EvaluateRunsIntoDoubles<Channels, 0>(pipeline, count, input, outChannels, output);
        return;
    }
}

// The tables of one-channel words alive, of all links, and the most there may be (16 MiB).
std::atomic<int32_t> sLiveWordTables{0};
constexpr int32_t kMostWordTables = 32;
// The fewest colours of a span that make a link's table.
constexpr size_t kWordTableSpan = 64;

// An entry of a table of one-channel words: the output words, 16 bits each from the lowest (the
// bits past them clear), or this value while the entry is unknown. Four outputs of 65535 each
// look unknown: such a word is evaluated each time, with the same words.
constexpr uint64_t kWordUnknown = ~uint64_t(0);

// Colours of one channel through the pipeline, each distinct word evaluated once for the table's
// lifetime: a word met before takes its table entry, a new one is evaluated and entered. The
// pipeline is deterministic, so an entry is the very words it gives; threads sharing the table
// enter the same entries.
template <size_t Outputs>
void EvaluateWords(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                   uint16_t* output, std::atomic<uint64_t>* table) {
    for (size_t i = 0; i < count; ++i) {
        const uint16_t word = input[i];
        uint64_t entry = table[word].load(std::memory_order_relaxed);
        if (entry == kWordUnknown) {
            uint16_t words[cmsMAXCHANNELS] = {};
            cmsPipelineEval16(&word, words, pipeline);
            entry = 0;
            for (size_t k = 0; k < Outputs; ++k)
                entry |= uint64_t(words[k]) << (16 * k);
            table[word].store(entry, std::memory_order_relaxed);
        }
        uint16_t* out = output + i * Outputs;
        for (size_t k = 0; k < Outputs; ++k)
            out[k] = uint16_t(entry >> (16 * k));
    }
}

void EvaluateWords(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                   uint16_t* output, size_t outChannels, std::atomic<uint64_t>* table) {
    switch (outChannels) {
    case 1:
        EvaluateWords<1>(pipeline, count, input, output, table);
        return;
    case 2:
        EvaluateWords<2>(pipeline, count, input, output, table);
        return;
    case 3:
        EvaluateWords<3>(pipeline, count, input, output, table);
        return;
    default:
        EvaluateWords<4>(pipeline, count, input, output, table);
        return;
    }
}

// Whether the one-channel colours of a span of unit spaces into three or four channels take
// their doubles straight from the table of words (EvaluateWordsIntoDoubles).
bool sOneChannelWordsIntoDoubles = true;

// A table entry and the doubles it stands for, as EvaluateWords and FromWords make them.
template <size_t Outputs>
void EntryIntoDoubles(uint64_t entry, double* output) {
    for (size_t k = 0; k < Outputs; ++k)
        output[k] = PerUnit(double(uint16_t(entry >> (16 * k))));
}

#if defined(ZCM_WIDE_WORD_PASSES)
// A word unknown to the table evaluated and entered. Kept out of the pass over known words,
// which would otherwise keep each word in memory for the evaluation to read.
template <size_t Outputs>
[[gnu::noinline]] uint64_t EnterWord(const cmsPipeline* pipeline, uint16_t word,
                                     std::atomic<uint64_t>* table) {
    uint16_t words[cmsMAXCHANNELS] = {};
    cmsPipelineEval16(&word, words, pipeline);
    uint64_t entry = 0;
    for (size_t k = 0; k < Outputs; ++k)
        entry |= uint64_t(words[k]) << (16 * k);
    table[word].store(entry, std::memory_order_relaxed);
    return entry;
}

// The table's entry of a word, the word evaluated and entered while it is unknown.
template <size_t Outputs>
inline uint64_t KnownEntry(const cmsPipeline* pipeline, uint16_t word,
                           std::atomic<uint64_t>* table) {
    const uint64_t entry = table[word].load(std::memory_order_relaxed);
    return entry != kWordUnknown ? entry : EnterWord<Outputs>(pipeline, word, table);
}

// EvaluateWords and FromWords of a unit space in one pass, four doubles a register: each entry's
// four words become PerUnit of each at once and are stored whole. Three outputs store a fourth
// double that the next colour overwrites; the last colour stores its three alone.
template <size_t Outputs>
__attribute__((target("avx2"))) void
EvaluateWordsIntoDoubles(const cmsPipeline* pipeline, size_t count, const uint16_t* input,
                         double* output, std::atomic<uint64_t>* table) {
    static_assert(Outputs == 3 || Outputs == 4, "four doubles a register hold the outputs");
    if (count == 0)
        return;
    const size_t whole = Outputs == 4 ? count : count - 1;
    for (size_t i = 0; i < whole; ++i) {
        const uint64_t entry = KnownEntry<Outputs>(pipeline, input[i], table);
        _mm256_storeu_pd(output + i * Outputs,
                         FourPerUnit(_mm_set_epi64x(0, static_cast<long long>(entry))));
    }
    if (whole < count)
        EntryIntoDoubles<Outputs>(KnownEntry<Outputs>(pipeline, input[whole], table),
                                  output + whole * Outputs);
}
#endif

// The capture of the place of a transform's pipeline on this thread: armed while a
// PipelineCapture lives, and the place the plug-in saw last.
thread_local bool tPipelineCaptureArmed = false;
thread_local cmsPipeline** tCapturedPipelinePlace = nullptr;

// Shown every transform before Little CMS optimises its pipeline in the place given: keeps that
// place while a capture is armed, and declines each transform.
cmsBool CapturePipelinePlace(_cmsTransform2Fn*, void**, _cmsFreeUserDataFn*, cmsPipeline** lut,
                             cmsUInt32Number*, cmsUInt32Number*, cmsUInt32Number*) {
    if (tPipelineCaptureArmed)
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

// Words that the transform's formatters read and write as the pipeline takes and gives them:
// chunky words with no extra channels, swaps, flavour or byte order of their own.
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

ZCMLittleCMSLink::ZCMLittleCMSLink(void* transform, int32_t bitsPerSample, void* pipelinePlace)
    : mTransform(transform), mBitsPerSample(bitsPerSample) {
    if (bitsPerSample != 16 || !pipelinePlace || !*static_cast<cmsPipeline**>(pipelinePlace))
        return;
    const cmsUInt32Number inputFormat = cmsGetTransformInputFormat(transform);
    const cmsUInt32Number outputFormat = cmsGetTransformOutputFormat(transform);
    if (!IsPlainWordFormat(inputFormat) || !IsPlainWordFormat(outputFormat))
        return;
    const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(pipelinePlace);
    if (cmsPipelineInputChannels(pipeline) != T_CHANNELS(inputFormat) ||
        cmsPipelineOutputChannels(pipeline) != T_CHANNELS(outputFormat))
        return;
    if (PipelineAgrees(pipelinePlace))
        mPipelinePlace = pipelinePlace;
}

bool ZCMLittleCMSLink::PipelineAgrees(void* place) const {
    const size_t inChannels = T_CHANNELS(cmsGetTransformInputFormat(mTransform));
    const size_t outChannels = T_CHANNELS(cmsGetTransformOutputFormat(mTransform));
    const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(place);
    // Black, a middle colour, white and an uneven one, as words of any coding.
    const uint16_t probes[][cmsMAXCHANNELS] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0x3333, 0xB333, 0x6666, 0xE666, 0x4CCC, 0x9999, 0x1999, 0xCCCC}};
    for (const auto& probe : probes) {
        cmsUInt16Number words[cmsMAXCHANNELS] = {};
        for (size_t c = 0; c < inChannels && c < cmsMAXCHANNELS; ++c)
            words[c] = probe[c % 8];
        cmsUInt16Number viaTransform[cmsMAXCHANNELS] = {};
        cmsUInt16Number viaPipeline[cmsMAXCHANNELS] = {};
        cmsDoTransform(mTransform, words, viaTransform, 1);
        cmsPipelineEval16(words, viaPipeline, pipeline);
        if (std::memcmp(viaTransform, viaPipeline, outChannels * sizeof(cmsUInt16Number)) != 0)
            return false;
    }
    return true;
}

void ZCMLittleCMSLink::TransformOne(const uint16_t* input, uint16_t* output) const {
    if (!mPipelinePlace) {
        cmsDoTransform(mTransform, input, output, 1);
        return;
    }
    // The transform's own step for one colour without its dispatch: its formatters pass plain
    // words through as they are.
    cmsPipelineEval16(input, output, *static_cast<cmsPipeline**>(mPipelinePlace));
}

ZCMLittleCMSLink::~ZCMLittleCMSLink() {
    if (std::atomic<uint64_t>* table = mOneChannelWords.load(std::memory_order_acquire)) {
        delete[] table;
        sLiveWordTables.fetch_sub(1, std::memory_order_relaxed);
    }
    cmsDeleteTransform(mTransform);
}

bool ZCMLittleCMSLink::Transform(int32_t count, const void* input, void* output) {
    if (count <= 0)
        return true;
    if (mBitsPerSample != 16) {
        cmsDoTransform(mTransform, input, output, cmsUInt32Number(count));
        return true;
    }
    TransformRuns(size_t(count), static_cast<const uint16_t*>(input),
                  static_cast<uint16_t*>(output));
    return true;
}

void ZCMLittleCMSLink::SetOneChannelWordTables(bool on) {
    sOneChannelWordTables = on;
}

void ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(bool on) {
    sOneChannelWordsIntoDoubles = on;
}

void ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(bool on) {
    sRepeatsCopiedAsDoubles = on;
}

void ZCMLittleCMSLink::SetWideWordPasses(bool on) {
    sWideWordPasses = on;
}

void ZCMLittleCMSLink::SetWideFourDoubles(bool on) {
    sWideFourDoubles = on;
}

void ZCMLittleCMSLink::SetBatchedEvaluations(bool on) {
    sBatchedEvaluations = on;
}

void ZCMLittleCMSLink::SetBatchKeysEightLanes(bool on) {
    sBatchKeysEightLanes = on;
}

void ZCMLittleCMSLink::SetRunsCarriedAcrossSpans(bool on) {
    sRunsCarriedAcrossSpans = on;
}

void ZCMLittleCMSLink::SetRunsFoundFourLanes(bool on) {
    sRunsFoundFourLanes = on;
}

void ZCMLittleCMSLink::SetRunDoublesOnce(bool on) {
    sRunDoublesOnce = on;
}

void ZCMLittleCMSLink::SetTableInterpolationCalled(bool on) {
    sTableInterpolationCalled = on;
}

void ZCMLittleCMSLink::SetWordLowEndByPacking(bool on) {
    sWordLowEndByPacking = on;
}

std::atomic<uint64_t>* ZCMLittleCMSLink::OneChannelWords() {
    std::atomic<uint64_t>* table = mOneChannelWords.load(std::memory_order_acquire);
    if (table)
        return table;
    // At most kMostWordTables tables live at once; links past them evaluate runs.
    if (sLiveWordTables.fetch_add(1, std::memory_order_relaxed) >= kMostWordTables) {
        sLiveWordTables.fetch_sub(1, std::memory_order_relaxed);
        return nullptr;
    }
    constexpr size_t kWords = size_t(1) << 16;
    auto* made = new std::atomic<uint64_t>[kWords];
    for (size_t i = 0; i < kWords; ++i)
        made[i].store(kWordUnknown, std::memory_order_relaxed);
    if (mOneChannelWords.compare_exchange_strong(table, made, std::memory_order_acq_rel))
        return made;
    delete[] made;
    sLiveWordTables.fetch_sub(1, std::memory_order_relaxed);
    return table;
}

bool ZCMLittleCMSLink::TakesUnitColours() const {
    const int32_t last = GetColorSpaceCount() - 1;
    if (mBitsPerSample != 16 || last < 0)
        return false;
    const int32_t inChannels = GetChannelCount(0);
    const int32_t outChannels = GetChannelCount(last);
    return IsUnitSpace(GetColorSpace(0)) && IsUnitSpace(GetColorSpace(last)) && inChannels > 0 &&
           outChannels > 0 && inChannels <= int32_t(cmsMAXCHANNELS) &&
           outChannels <= int32_t(cmsMAXCHANNELS);
}

void ZCMLittleCMSLink::TransformUnitColour(const double* input, double* output) const {
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(GetColorSpaceCount() - 1));
    uint16_t inWords[cmsMAXCHANNELS];
    uint16_t outWords[cmsMAXCHANNELS];
    // The device counts spelt out, so that each takes straight steps of its own.
    switch (inChannels) {
    case 1:
        UnitColourToWords(input, 1, inWords);
        break;
    case 3:
        UnitColourToWords(input, 3, inWords);
        break;
    case 4:
        UnitColourToWords(input, 4, inWords);
        break;
    default:
        UnitColourToWords(input, inChannels, inWords);
        break;
    }
    TransformOne(inWords, outWords);
    switch (outChannels) {
    case 1:
        UnitColourFromWords(outWords, 1, output);
        return;
    case 3:
        UnitColourFromWords(outWords, 3, output);
        return;
    case 4:
        UnitColourFromWords(outWords, 4, output);
        return;
    default:
        UnitColourFromWords(outWords, outChannels, output);
        return;
    }
}

bool ZCMLittleCMSLink::TransformColors(int32_t count, const double* input, double* output) {
    return TransformColorsInto(count, input, output, false, false);
}

bool ZCMLittleCMSLink::TransformColorsPastCaches(int32_t count, const double* input,
                                                 double* output) {
    return TransformColorsInto(count, input, output, true, false);
}

bool ZCMLittleCMSLink::TransformColorsInBatches(int32_t count, const double* input,
                                                double* output) {
    return TransformColorsInto(count, input, output, false, sBatchedEvaluations);
}

bool ZCMLittleCMSLink::TransformColorsInto(int32_t count, const double* input, double* output,
                                           bool pastCaches, bool inBatches) {
    // The transform's formats are fixed: samples of 8 bits would be read from the words as
    // pairs of unrelated bytes.
    if (mBitsPerSample != 16)
        throw ZCMException("MbitsPerSample should be 16 if 8 try other match color function");
    if (count <= 0)
        return true;
    const int32_t last = GetColorSpaceCount() - 1;
    const int32_t inSpace = GetColorSpace(0);
    const int32_t outSpace = GetColorSpace(last);
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(last));
    if (inChannels > cmsMAXCHANNELS || outChannels > cmsMAXCHANNELS)
        throw ZCMException("Too many channels");
    if (count == 1) {
        // One colour, as a run of one: into words of its own and back.
        uint16_t inWords[cmsMAXCHANNELS];
        uint16_t outWords[cmsMAXCHANNELS];
        OneColourToWords(inSpace, input, inChannels, inWords);
        TransformOne(inWords, outWords);
        OneColourFromWords(outSpace, outWords, outChannels, output);
        return true;
    }
    // The doubles of a span become words in one pass, the pipeline or the transform takes the
    // span's words as packed words are taken, and its words become doubles in one pass while
    // they are in the nearest cache.
    uint16_t inWords[kRunSpan * cmsMAXCHANNELS];
    uint16_t outWords[kRunSpan * cmsMAXCHANNELS];
    // Colours of three or four channels of unit spaces through the pipeline go straight into
    // doubles; those streamed past the caches keep to the two passes, which stream them.
    const bool intoDoubles = sRepeatsCopiedAsDoubles && !pastCaches && mPipelinePlace &&
                             (inChannels == 3 || inChannels == 4) && IsUnitSpace(inSpace) &&
                             IsUnitSpace(outSpace);
    const bool wide = WideWordPasses();
    const bool wideFour = sWideFourDoubles && ProcessorTakesFourDoubles();
    // Colours of one channel of a unit space through the table of words go straight into the
    // doubles of three or four channels of a unit space; those streamed past the caches keep
    // to the two passes.
    const bool wordsIntoDoubles = sOneChannelWordsIntoDoubles && sOneChannelWordTables && wide &&
                                  !pastCaches && mPipelinePlace && inChannels == 1 &&
                                  (outChannels == 3 || outChannels == 4) && IsUnitSpace(inSpace) &&
                                  IsUnitSpace(outSpace);
#if !defined(ZCM_WIDE_WORD_PASSES)
    (void)wordsIntoDoubles;
#endif
    // Colours of three channels evaluated into four a batch at a time go a batch a span, each
    // span's first run able to go on from the span before.
    BatchCarry carry;
    BatchCarry* const carrying = sRunsCarriedAcrossSpans && intoDoubles && wideFour && inBatches &&
                                         inChannels == 3 && outChannels == 4
                                     ? &carry
                                     : nullptr;
    const size_t span = carrying ? kCarriedSpan : kRunSpan;
    for (size_t done = 0; done < size_t(count); done += span) {
        const size_t n = std::min(span, size_t(count) - done);
        ToWords(inSpace, input + done * inChannels, n * inChannels, inWords, wide);
#if defined(ZCM_WIDE_WORD_PASSES)
        if (wordsIntoDoubles) {
            // A table is made for a span of many colours, as TransformRuns makes it.
            std::atomic<uint64_t>* table = mOneChannelWords.load(std::memory_order_acquire);
            if (!table && n >= kWordTableSpan)
                table = OneChannelWords();
            if (table) {
                const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(mPipelinePlace);
                if (outChannels == 3)
                    EvaluateWordsIntoDoubles<3>(pipeline, n, inWords, output + done * 3, table);
                else
                    EvaluateWordsIntoDoubles<4>(pipeline, n, inWords, output + done * 4, table);
                continue;
            }
        }
#endif
        if (intoDoubles) {
            const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(mPipelinePlace);
            if (inChannels == 3)
                EvaluateRunsIntoDoubles<3>(pipeline, n, inWords, outChannels,
                                           output + done * outChannels, wideFour, inBatches,
                                           carrying);
            else
                EvaluateRunsIntoDoubles<4>(pipeline, n, inWords, outChannels,
                                           output + done * outChannels, wideFour, inBatches,
                                           nullptr);
            continue;
        }
        TransformRuns(n, inWords, outWords);
        FromWords(outSpace, outWords, n * outChannels, output + done * outChannels, pastCaches,
                  wide);
    }
#if defined(__SSE2__)
    // The streamed doubles are in memory, in order with every store after them, for any thread.
    if (pastCaches)
        _mm_sfence();
#endif
    return true;
}

void ZCMLittleCMSLink::TransformRuns(size_t count, const uint16_t* input, uint16_t* output) {
    const size_t inChannels = size_t(GetChannelCount(0));
    const size_t outChannels = size_t(GetChannelCount(GetColorSpaceCount() - 1));
    if (mPipelinePlace) {
        const cmsPipeline* pipeline = *static_cast<cmsPipeline**>(mPipelinePlace);
        switch (inChannels) {
        case 1:
            if (sOneChannelWordTables && outChannels >= 1 && outChannels <= kWordTableOutputs) {
                // A table is made for a span of many colours, not for single ones.
                std::atomic<uint64_t>* table = mOneChannelWords.load(std::memory_order_acquire);
                if (!table && count >= kWordTableSpan)
                    table = OneChannelWords();
                if (table) {
                    EvaluateWords(pipeline, count, input, output, outChannels, table);
                    return;
                }
            }
            EvaluateRuns<1>(pipeline, count, input, output, outChannels);
            return;
        case 3:
            EvaluateRuns<3>(pipeline, count, input, output, outChannels);
            return;
        case 4:
            EvaluateRuns<4>(pipeline, count, input, output, outChannels);
            return;
        default:
            break;
        }
    }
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
