/*
 * Converts between device gray, RGB and CMYK with plain arithmetic on interleaved doubles. A
 * typical Convert checks that the input holds whole colours, lets Source supply the input or a
 * transferred copy, sizes the output and then runs one loop over the colours. Conversions within
 * one space need only Apply, which copies and then changes the values in place. The gray
 * converters also write straight into caller buffers through ConvertColors, using the same value
 * loops as Convert where the target is RGB or CMYK. Two static switches choose between equivalent
 * paths and do not alter the values.
 */
#include "graphics/colour/GCDeviceConverters.h"

#include "core/geometry/GFunction.h"
#include "core/platform/GProcessorFeatures.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
// The target attribute and the intrinsics below need one of these compilers on x86-64. Elsewhere
// only the loop of one gray at a time is built.
#define QZV_FOUR_LANE_GRAY_CMYK 1
#endif

namespace {

void CopyValues(const GTable<double>& input, GTable<double>& output) {
    if (&input != &output)
        output = input;
}

// The functions of the components of a colour of n components; false when the table applies
// nothing.
bool ComponentFunctions(const GCTransferTable& transfer, int32_t n, GFunction** functions) {
    // The caller's array needs room for n entries, and n may be at most 4. Entries can be null.
    // With 0, 2 or 3 functions the answer is false and the array is left unset, so it must not be
    // read.
    if (transfer.GetCount() == 1) {
        std::fill(functions, functions + n, transfer[0]);
        return true;
    }
    if (transfer.GetCount() == 4) {
        std::copy(transfer.GetElements(), transfer.GetElements() + n, functions);
        return true;
    }
    return false;
}

// Changes the values in place. With complement the function sees 1 - v and its result is turned
// back: for f(x) = x * x, a value of 0.2 becomes 1 - 0.8 * 0.8 = 0.36, where the plain form gives
// 0.04.
void ApplyToColours(GTable<double>& values, int32_t n, const GCTransferTable& transfer,
                    bool complement) {
    GFunction* functions[4];
    if (!ComponentFunctions(transfer, n, functions))
        return;
    // Values after the last whole colour stay as they are: with 10 values and n = 4, only the
    // first 8 are visited. Convert rules such input out beforehand, but Apply can be called
    // without that check.
    const int32_t whole = values.GetCount() - values.GetCount() % n;
    for (int32_t i = 0; i < whole; i += n) {
        for (int32_t k = 0; k < n; ++k) {
            if (!functions[k])
                continue;
            double& v = values[i + k];
            v = complement ? 1 - GCEvaluate(*functions[k], 1 - v) : GCEvaluate(*functions[k], v);
        }
    }
}

// The values to convert: the input itself, or a transferred copy of it. A copy is also made when
// the output is the input, so that sizing the output cannot destroy what is still to be read.
const GTable<double>& Source(GCTransferApplier& applier, const GTable<double>& input,
                             const GCTransferTable& transfer, const GTable<double>& output,
                             GTable<double>& scratch) {
    // The result refers to input or to scratch, so the caller keeps scratch alive while reading
    // it. It is never the output table, which the callers resize next.
    if (transfer.GetCount() == 0 && &input != &output)
        return input;
    applier.Apply(input, scratch, transfer);
    return scratch;
}

// 1 - min(1, v), written as a maximum so that the compiler emits a maximum instruction rather
// than a branch, which random colours would mispredict half of the time. NaN gives 0, as the
// minimum form does.
inline double OneMinusAtMostOne(double v) {
    // A v of 1.3 gives -0.3 and so 0, while 0.3 gives 0.7. Only the lower end is limited: a
    // negative v gives more than 1.
    const double d = 1.0 - v;
    return d > 0.0 ? d : 0.0;
}

double Clamp01(double v) {
    // The order of the arguments decides what NaN becomes: the inner minimum yields 1.0 for it,
    // and so does the whole.
    return std::max(0.0, std::min(1.0, v));
}

// Whether the gray converters offer ConvertColors (GCGrayConverter::SetDirectColors).
bool sDirectGrayColors = true;

// The values of count grays, Convert's and ConvertColors' alike: each gray in R, G and B.
void GrayToRGBValues(const double* in, int32_t count, double* out) {
    for (int32_t i = 0; i < count; ++i, out += 3)
        out[0] = out[1] = out[2] = in[i];
}

// Whether the CMYK of grays is written four grays a step where the processor has AVX2
// (GCGrayToCMYK::SetFourLaneValues).
bool sFourLaneGrayCMYK = true;

#if defined(QZV_FOUR_LANE_GRAY_CMYK)
// GrayToCMYKValues' values four grays a step: the four subtractions in one register, each
// difference moved to the last lane of its own and the lanes before it cleared.
__attribute__((target("avx2"))) int32_t GrayToCMYKValuesFourLanes(const double* in, int32_t count,
                                                                  double* out) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    int32_t i = 0;
    // Runs only while four whole grays remain: a count of 10 takes two steps and leaves the last 2
    // grays to the caller.
    for (; i + 4 <= count; i += 4, out += 16) {
        // Unaligned loads and stores, since the buffers are only known to hold doubles.
        const __m256d k = _mm256_sub_pd(one, _mm256_loadu_pd(in + i));
        // The permute copies one lane of k into all four, and the blend mask 0x8 keeps just the
        // last, which is K. Grays 0.2, 1, 0.5 and 0 give differences 0.8, 0, 0.5 and 1, so this
        // first store writes 0, 0, 0, 0.8. The next three stores pick lanes 1, 2 and 3 in the same
        // way.
        _mm256_storeu_pd(out, _mm256_blend_pd(zero, _mm256_permute4x64_pd(k, 0x00), 0x8));
        _mm256_storeu_pd(out + 4, _mm256_blend_pd(zero, _mm256_permute4x64_pd(k, 0x55), 0x8));
        _mm256_storeu_pd(out + 8, _mm256_blend_pd(zero, _mm256_permute4x64_pd(k, 0xAA), 0x8));
        _mm256_storeu_pd(out + 12, _mm256_blend_pd(zero, _mm256_permute4x64_pd(k, 0xFF), 0x8));
    }
    // The number of grays done, from which the caller continues.
    return i;
}
#endif

// No C, M and Y and the rest of each gray in K.
void GrayToCMYKValues(const double* in, int32_t count, double* out) {
    int32_t i = 0;
#if defined(QZV_FOUR_LANE_GRAY_CMYK)
    // Four grays are read before their values are written: where the values overlap the grays,
    // they are left to the loop of one gray at a time, whose writes go before the later reads.
    const auto inAt = reinterpret_cast<uintptr_t>(in);
    // Compared as integers, because ordering pointers into different buffers has no specified
    // result. For 10 grays the input spans 80 bytes and the output 320; ranges that merely touch
    // count as apart.
    const auto outAt = reinterpret_cast<uintptr_t>(out);
    const bool apart = outAt + 4 * sizeof(double) * size_t(count) <= inAt ||
                       inAt + sizeof(double) * size_t(count) <= outAt;
    // The processor test must guard the call, as AVX2 instructions fault on a processor without
    // them.
    if (sFourLaneGrayCMYK && apart && GProcessorHasAvx2()) {
        i = GrayToCMYKValuesFourLanes(in, count, out);
        // Widened before multiplying, since four times a large gray count can exceed 32 bits.
        out += 4 * int64_t(i);
    }
#endif
    // Finishes the up to three grays left by the four-lane steps, or does them all when those did
    // not run. The subtraction is the same, so a gray's values do not depend on which path it
    // took.
    for (; i < count; ++i, out += 4) {
        out[0] = out[1] = out[2] = 0;
        out[3] = 1 - in[i];
    }
}

} // namespace

GCTransferApplier::~GCTransferApplier() = default;

void GCGrayConverter::Apply(const GTable<double>& input, GTable<double>& output,
                            const GCTransferTable& transfer) {
    // The copy comes first because the function then works on output in place; without a function
    // the copy is the whole result.
    CopyValues(input, output);
    GFunction* f = nullptr;
    if (transfer.GetCount() == 1)
        f = transfer[0];
    else if (transfer.GetCount() == 4)
        f = transfer[3];
    if (!f)
        return;
    // Gray has one component, so every value is a colour and no partial colour can be left over.
    // The function takes the gray itself, with no complement.
    for (int32_t i = 0; i < output.GetCount(); ++i)
        output[i] = GCEvaluate(*f, output[i]);
}

// One setting for all gray converters, read at each ConvertColors call through ServesDirectly.
void GCGrayConverter::SetDirectColors(bool on) {
    sDirectGrayColors = on;
}

void GCGrayToCMYK::SetFourLaneValues(bool on) {
    sFourLaneGrayCMYK = on;
}

bool GCGrayConverter::ServesDirectly(int32_t inComponents, const GCTransferTable& transfer,
                                     int32_t outComponents, int32_t ownOutputs) {
    // The table must be empty, not merely without effect: four null entries are refused as well,
    // and the caller then goes through Convert.
    return sDirectGrayColors && transfer.GetCount() == 0 && inComponents == 1 &&
           outComponents == ownOutputs;
}

void GCRGBConverter::Apply(const GTable<double>& input, GTable<double>& output,
                           const GCTransferTable& transfer) {
    CopyValues(input, output);
    ApplyToColours(output, 3, transfer, false);
}

void GCCMYKConverter::Apply(const GTable<double>& input, GTable<double>& output,
                            const GCTransferTable& transfer) {
    CopyValues(input, output);
    // True selects the complemented form, so functions written for additive light can act on ink
    // amounts.
    ApplyToColours(output, 4, transfer, true);
}

void GCGrayToGray::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                           GFunction*, GTable<double>& output) {
    // Apply also copes with input and output being the same table, so no scratch copy is needed.
    Apply(input, output, transfer);
}

bool GCGrayToGray::ConvertColors(const double* input, int32_t inComponents, int32_t count,
                                 const GCTransferTable& transfer, double* output,
                                 int32_t outComponents) {
    if (!ServesDirectly(inComponents, transfer, outComponents, 1))
        return false;
    // A negative count is raised to 0, as it would otherwise put the end of the range before its
    // start.
    std::copy(input, input + std::max(count, 0), output);
    return true;
}

void GCGrayToRGB::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                          GFunction*, GTable<double>& output) {
    GTable<double> scratch;
    // Source has to run before the output is sized: when both are one table, sizing would lose the
    // grays still to be read.
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount();
    GCSizeValues(output, 3 * count);
    GrayToRGBValues(source.GetElements(), count, output.GetElements());
}

bool GCGrayToRGB::ConvertColors(const double* input, int32_t inComponents, int32_t count,
                                const GCTransferTable& transfer, double* output,
                                int32_t outComponents) {
    if (!ServesDirectly(inComponents, transfer, outComponents, 3))
        return false;
    GrayToRGBValues(input, count, output);
    return true;
}

void GCGrayToCMYK::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                           GFunction*, GTable<double>& output) {
    GTable<double> scratch;
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount();
    GCSizeValues(output, 4 * count);
    // The source is not the output table here, so the overlap test in GrayToCMYKValues matters
    // mainly for buffers passed to ConvertColors.
    GrayToCMYKValues(source.GetElements(), count, output.GetElements());
}

bool GCGrayToCMYK::ConvertColors(const double* input, int32_t inComponents, int32_t count,
                                 const GCTransferTable& transfer, double* output,
                                 int32_t outComponents) {
    if (!ServesDirectly(inComponents, transfer, outComponents, 4))
        return false;
    GrayToCMYKValues(input, count, output);
    return true;
}

void GCRGBToGray::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                          GFunction*, GTable<double>& output) {
    // Checked before anything touches output, which is what keeps it unchanged when this throws.
    // The other RGB and CMYK conversions follow the same order.
    GCCheckInputCount(input, 3);
    GTable<double> scratch;
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount() / 3;
    GCSizeValues(output, count);
    const double* in = source.GetElements();
    double* out = output.GetElements();
    // The weights add up to 1, so equal components keep their value as gray. RGB of 1, 0.5, 0
    // gives 0.3 + 0.295 = 0.595.
    for (int32_t i = 0; i < count; ++i, in += 3)
        out[i] = 0.3 * in[0] + 0.59 * in[1] + 0.11 * in[2];
}

void GCRGBToRGB::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                         GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    Apply(input, output, transfer);
}

void GCRGBToCMYK::Convert(const GTable<double>& input, const GCTransferTable& transfer,
                          GFunction* undercolorRemoval, GFunction* blackGeneration,
                          GTable<double>& output) {
    GCCheckInputCount(input, 3);
    GTable<double> scratch;
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount() / 3;
    GCSizeValues(output, 4 * count);
    const double* in = source.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, in += 3, out += 4) {
        const double c = 1 - in[0];
        const double m = 1 - in[1];
        const double y = 1 - in[2];
        // The black shared by the three inks is the smallest of them. RGB 0.2, 0.5, 0.6 gives inks
        // 0.8, 0.5, 0.4 and k = 0.4; without functions the result is C 0.4, M 0.1, Y 0, K 0.4.
        const double k = std::min(c, std::min(m, y));
        // Both functions are given k, not each other's result. If this one returns 0.1 for the
        // colour above, the inks become 0.7, 0.4 and 0.3.
        const double u = undercolorRemoval ? GCEvaluate(*undercolorRemoval, k) : k;
        // A removal function may return more than an ink holds, or a negative amount, so each
        // difference is brought back into [0, 1].
        out[0] = Clamp01(c - u);
        out[1] = Clamp01(m - u);
        out[2] = Clamp01(y - u);
        out[3] = blackGeneration ? Clamp01(GCEvaluate(*blackGeneration, k)) : k;
    }
}

void GCCMYKToGray::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                           GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 4);
    GTable<double> scratch;
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount() / 4;
    GCSizeValues(output, count);
    const double* in = source.GetElements();
    double* out = output.GetElements();
    // K darkens in full while the inks count by their weights: 0.2, 0.4, 0.1 with K 0.3 sum to
    // 0.607 and give gray 0.393. Sums above 1 end at 0.
    for (int32_t i = 0; i < count; ++i, in += 4)
        out[i] = OneMinusAtMostOne(0.3 * in[0] + 0.59 * in[1] + 0.11 * in[2] + in[3]);
}

void GCCMYKToRGB::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                          GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 4);
    GTable<double> scratch;
    const GTable<double>& source = Source(*this, input, transfer, output, scratch);
    const int32_t count = source.GetCount() / 4;
    GCSizeValues(output, 3 * count);
    const double* in = source.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, in += 4, out += 3) {
        // K is added to each ink before the complement is taken. With K 0.7, a C of 0.5 makes 1.2
        // and red becomes 0, while an M of 0.1 makes 0.8 and green about 0.2.
        const double k = in[3];
        out[0] = OneMinusAtMostOne(in[0] + k);
        out[1] = OneMinusAtMostOne(in[1] + k);
        out[2] = OneMinusAtMostOne(in[2] + k);
    }
}

void GCCMYKToCMYK::Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                           GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 4);
    // Without transfer functions this is a plain copy; with them, each ink goes through the
    // complemented form.
    Apply(input, output, transfer);
}

void GCIdentityConverter::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                                  GFunction*, GTable<double>& output) {
    // Transfer functions are ignored, in line with HasEffect answering false. The number of
    // components is not known here, so input of any length is copied without a check for whole
    // colours.
    CopyValues(input, output);
}
