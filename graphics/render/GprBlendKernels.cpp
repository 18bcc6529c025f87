/*
 * Chooses two channel kernels when a GprBlendKernels is constructed, one for the process channels
 * and one for the spot channels. An overprinting paint mask decides first, otherwise the blend
 * mode picks a row of a table. A kernel handles one pixel, combining backdrop b and source s into
 * o. The blend functions work on additive values, so ink channels pass through a complementing
 * wrapper. A kernel pointer stays null where nothing applies, as for Normal. The paint mask is
 * held by pointer and read at each overprint call, so it must outlive the kernels.
 */
#include "graphics/render/GprBlendKernels.h"

#include "core/memory/GAllocator.h"
#include "graphics/render/GprPaintMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Kernel = GprBlendKernels::Kernel;

// Additive separable blend functions B(b, s) on one channel (1 is white).
inline double BlendMultiply(double b, double s) {
    return b * s;
}
inline double BlendScreen(double b, double s) {
    return b + s - b * s;
}
inline double BlendHardLightOf(double b, double s) {
    // The halves meet at s = 0.5, where both give b. For b = 0.8, s = 0.25 multiplies to 0.4,
    // while s = 0.75 has t = 0.5 and screens to 0.9.
    if (s <= 0.5)
        return 2 * s * b;
    const double t = 2 * s - 1;
    return t + b - t * b;
}
inline double BlendOverlay(double b, double s) {
    // Hard light with the arguments swapped: the backdrop now chooses between multiplying and
    // screening.
    return BlendHardLightOf(s, b);
}
inline double BlendDarken(double b, double s) {
    return std::min(b, s);
}
inline double BlendLighten(double b, double s) {
    return std::max(b, s);
}
inline double BlendColorDodge(double b, double s) {
    // The order of the tests matters: a black backdrop stays black even at s = 1. The next test
    // then catches s = 1 before the division and caps the result: with s = 0.5, b = 0.3 gives 0.6
    // and b = 0.6 gives 1.
    if (b == 0)
        return 0;
    if (b >= 1 - s)
        return 1;
    return b / (1 - s);
}
inline double BlendColorBurn(double b, double s) {
    // A white backdrop stays white even at s = 0. For any darker one the next test takes s = 0, so
    // the division never sees it. Example: b = 0.8, s = 0.5 gives 1 - 0.2 / 0.5 = 0.6.
    if (b == 1)
        return 1;
    if (s <= 1 - b)
        return 0;
    return 1 - (1 - b) / s;
}
inline double BlendHardLight(double b, double s) {
    return BlendHardLightOf(b, s);
}
inline double BlendSoftLight(double b, double s) {
    if (s <= 0.5)
        return b - (1 - 2 * s) * b * (1 - b);
    // The polynomial and the square root both give 0.5 at b = 0.25, so the curve has no step
    // there.
    const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}
inline double BlendDifference(double b, double s) {
    return std::fabs(b - s);
}
inline double BlendExclusion(double b, double s) {
    return b + s - 2 * b * s;
}

using BlendFunction = double (*)(double, double);

// The same function on ink amounts: 1 - A(1 - b, 1 - s).
template <BlendFunction F>
inline double Subtractive(double b, double s) {
    // Multiply on inks 0.5 and 0.5 gives 1 - 0.25 = 0.75: more ink, hence darker, as multiplying
    // does on additive values.
    return 1 - F(1 - b, 1 - s);
}

// The channel count is fixed by N and the count argument is ignored.
template <BlendFunction F, int N>
void FixedKernel(const GprBlendKernels&, int32_t, const double* b, const double* s, double* o) {
    for (int i = 0; i < N; ++i)
        o[i] = F(b[i], s[i]);
}

// Spot channels: four per iteration with a scalar tail.
template <BlendFunction F>
void SpotKernel(const GprBlendKernels&, int32_t count, const double* b, const double* s,
                double* o) {
    int32_t i = 0;
    // With count 6, one pass covers channels 0 to 3 and the tail covers 4 and 5.
    for (; i + 4 <= count; i += 4) {
        const double r0 = F(b[i], s[i]);
        const double r1 = F(b[i + 1], s[i + 1]);
        const double r2 = F(b[i + 2], s[i + 2]);
        const double r3 = F(b[i + 3], s[i + 3]);
        o[i] = r0;
        o[i + 1] = r1;
        o[i + 2] = r2;
        o[i + 3] = r3;
    }
    for (; i < count; ++i)
        o[i] = F(b[i], s[i]);
}

template <int N>
void CopySourceFixed(const GprBlendKernels&, int32_t, const double*, const double* s, double* o) {
    std::memmove(o, s, sizeof(double) * N);
}

// Stands in for the spot kernel where a mode is not applied to spots. Difference on two empty
// inks, for instance, would give 1 - |1 - 1| = 1, full ink where neither side has any. The count
// test keeps a negative count from becoming a huge size.
void CopySourceSpots(const GprBlendKernels&, int32_t count, const double*, const double* s,
                     double* o) {
    if (count > 0)
        std::memmove(o, s, sizeof(double) * size_t(count));
}

// Non-separable building blocks on additive triples.
inline double Lum(const double* c) {
    // The weights add up to 1, so adding d to all three channels raises the result by d. SetLum
    // relies on this.
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}
inline double Sat(const double* c) {
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

// Shifts the triple to luminosity l, then pulls out-of-range channels towards that grey, which
// keeps the luminosity. Red (1, 0, 0) at l = 0.59 shifts to (1.29, 0.29, 0.29) and is clipped to
// about (1, 0.414, 0.414). With inputs in 0..1 the spread is at most 1, so at most one of the two
// clips runs.
void SetLum(const double* in, double l, double* out) {
    const double d = l - Lum(in);
    double c[3] = {in[0] + d, in[1] + d, in[2] + d};
    const double lum = Lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    if (n < 0)
        for (double& v : c)
            v = lum + (v - lum) * lum / (lum - n);
    if (x > 1)
        for (double& v : c)
            v = lum + (v - lum) * (1 - lum) / (x - lum);
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
}

// r counts as the smaller of r and b when r <= b; g is the minimum below the smaller, the
// maximum above the larger, and the middle otherwise.
void SetSat(const double* in, double s, double* out) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    double* lo = &out[0];
    double* hi = &out[2];
    if (!(out[0] <= out[2]))
        std::swap(lo, hi);
    double* mn;
    double* md;
    double* mx;
    if (out[1] < *lo) {
        mn = &out[1];
        md = lo;
        mx = hi;
    } else if (out[1] > *hi) {
        mn = lo;
        md = hi;
        mx = &out[1];
    } else {
        mn = lo;
        md = &out[1];
        mx = hi;
    }
    // The middle value is scaled before the maximum and minimum it depends on are overwritten.
    // (0.2, 0.6, 0.4) with s = 0.8 becomes (0, 0.8, 0.4). A grey input has no spread to divide by
    // and becomes all zero.
    if (*mx > *mn) {
        *md = (*md - *mn) * s / (*mx - *mn);
        *mx = s;
    } else {
        *md = 0;
        *mx = 0;
    }
    *mn = 0;
}

void HueRGB(const double* cb, const double* cs, double* o) {
    double t[3];
    SetSat(cs, Sat(cb), t);
    SetLum(t, Lum(cb), o);
}
// A grey backdrop stays as it is under a grey or coloured source: SetSat zeroes it and SetLum
// restores its luminosity.
void SaturationRGB(const double* cb, const double* cs, double* o) {
    double t[3];
    SetSat(cb, Sat(cs), t);
    SetLum(t, Lum(cb), o);
}
void ColorRGB(const double* cb, const double* cs, double* o) {
    SetLum(cs, Lum(cb), o);
}
// ColorRGB with the roles of backdrop and source exchanged.
void LuminosityRGB(const double* cb, const double* cs, double* o) {
    SetLum(cb, Lum(cs), o);
}

using TripleFunction = void (*)(const double*, const double*, double*);

template <TripleFunction F>
void NonSeparableRGB(const GprBlendKernels&, int32_t, const double* b, const double* s, double* o) {
    double r[3];
    F(b, s, r);
    o[0] = r[0];
    o[1] = r[1];
    o[2] = r[2];
}

// C, M and Y complemented in and out; K from the backdrop, or from the source.
template <TripleFunction F, bool SourceK>
void NonSeparableCMYK(const GprBlendKernels&, int32_t, const double* b, const double* s,
                      double* o) {
    const double cb[3] = {1 - b[0], 1 - b[1], 1 - b[2]};
    const double cs[3] = {1 - s[0], 1 - s[1], 1 - s[2]};
    // K comes from the operand that supplies the luminosity: the source for LuminosityRGB, the
    // backdrop for the other three modes.
    const double k = SourceK ? s[3] : b[3];
    double r[3];
    F(cb, cs, r);
    o[0] = 1 - r[0];
    o[1] = 1 - r[1];
    o[2] = 1 - r[2];
    o[3] = k;
}

// Overprint: a channel takes the source where the mask paints it. Entries the mask lacks do
// not paint.
inline bool MaskPaints(const GTable<uint8_t>& mask, int32_t i) {
    return i < mask.GetCount() && mask[i] != 0;
}

template <int N>
void OverprintSelectProcess(const GprBlendKernels& k, int32_t, const double* b, const double* s,
                            double* o) {
    const GTable<uint8_t>& mask = k.GetPaintMask().mProcessMask;
    for (int i = 0; i < N; ++i)
        o[i] = MaskPaints(mask, i) ? s[i] : b[i];
}

// Does not consult the mask: a source amount of exactly 0 leaves the backdrop. Source (0, 0.4, 0,
// 0) over (0.2, 0.1, 0.3, 0) gives (0.2, 0.4, 0.3, 0).
void ZeroTestCMYK(const GprBlendKernels&, int32_t, const double* b, const double* s, double* o) {
    for (int i = 0; i < 4; ++i)
        o[i] = s[i] != 0 ? s[i] : b[i];
}

void OverprintSelectSpots(const GprBlendKernels& k, int32_t count, const double* b, const double* s,
                          double* o) {
    const GTable<uint8_t>& mask = k.GetPaintMask().mSpotMask;
    for (int32_t i = 0; i < count; ++i)
        o[i] = MaskPaints(mask, i) ? s[i] : b[i];
}

void KeepBackdropSpots(const GprBlendKernels&, int32_t count, const double* b, const double*,
                       double* o) {
    if (count > 0)
        std::memmove(o, b, sizeof(double) * size_t(count));
}

struct SeparableKernels {
    Kernel gray;
    Kernel rgb;
    Kernel cmyk;
    Kernel spots;
};

// Gray and RGB use F directly; CMYK and spots hold ink amounts and go through Subtractive.
template <BlendFunction F>
constexpr SeparableKernels MakeSeparable() {
    return {FixedKernel<F, 1>, FixedKernel<F, 3>, FixedKernel<Subtractive<F>, 4>,
            SpotKernel<Subtractive<F>>};
}

// Rows 1 to 15 of the choice by blend mode; row 0 (Normal) installs nothing.
const SeparableKernels kBlendTable[16] = {
    {nullptr, nullptr, nullptr, nullptr},
    MakeSeparable<BlendMultiply>(),
    MakeSeparable<BlendScreen>(),
    MakeSeparable<BlendOverlay>(),
    MakeSeparable<BlendDarken>(),
    MakeSeparable<BlendLighten>(),
    MakeSeparable<BlendColorDodge>(),
    MakeSeparable<BlendColorBurn>(),
    MakeSeparable<BlendHardLight>(),
    MakeSeparable<BlendSoftLight>(),
    {FixedKernel<BlendDifference, 1>, FixedKernel<BlendDifference, 3>,
     FixedKernel<Subtractive<BlendDifference>, 4>, CopySourceSpots},
    {FixedKernel<BlendExclusion, 1>, FixedKernel<BlendExclusion, 3>,
     FixedKernel<Subtractive<BlendExclusion>, 4>, CopySourceSpots},
    {CopySourceFixed<1>, NonSeparableRGB<HueRGB>, NonSeparableCMYK<HueRGB, false>, CopySourceSpots},
    {CopySourceFixed<1>, NonSeparableRGB<SaturationRGB>, NonSeparableCMYK<SaturationRGB, false>,
     CopySourceSpots},
    {CopySourceFixed<1>, NonSeparableRGB<ColorRGB>, NonSeparableCMYK<ColorRGB, false>,
     CopySourceSpots},
    {CopySourceFixed<1>, NonSeparableRGB<LuminosityRGB>, NonSeparableCMYK<LuminosityRGB, true>,
     CopySourceSpots},
};

} // namespace

GprBlendKernels::GprBlendKernels(int32_t blendMode, const GprPaintMask& paintMask,
                                 int32_t processCount, int32_t spotCount)
    : mPaintMask(&paintMask), mProcessKernel(nullptr), mSpotKernel(nullptr),
      mProcessCount(std::max(processCount, 0)), mSpotCount(std::max(spotCount, 0)),
      mHasScratch(false), mScratch(nullptr) {
    // The counts were clamped to 0 above, so a negative one cannot wrap round in this sum.
    const size_t channels = size_t(mProcessCount) + size_t(mSpotCount);
    // The pixel scratch of the usual channel counts lives in the kernels themselves: kernels are
    // made for every span painted, and a pool block for each would cost more than the span.
    if (channels <= size_t(kInlineScratch)) {
        mScratch = mInlineScratch;
    } else {
        mScratch = static_cast<double*>(GPoolNew(sizeof(double) * channels));
        mHasScratch = true;
    }

    const int32_t mode = paintMask.mOverprintMode;
    // Overprint replaces blending altogether: this branch returns before blendMode is looked at.
    if (mode == GprPaintMask::kOverprint || mode == GprPaintMask::kOverprintMode1) {
        switch (mProcessCount) {
        case 1:
            mProcessKernel = OverprintSelectProcess<1>;
            break;
        case 3:
            mProcessKernel = OverprintSelectProcess<3>;
            break;
        case 4:
            mProcessKernel =
                mode == GprPaintMask::kOverprintMode1 ? ZeroTestCMYK : OverprintSelectProcess<4>;
            break;
        // Other process counts leave the process kernel null, yet the spot kernel is still set.
        default:
            break;
        }
        mSpotKernel =
            mode == GprPaintMask::kOverprintMode1 ? KeepBackdropSpots : OverprintSelectSpots;
        return;
    }
    // An unknown mode leaves both kernels null, the same outcome as row 0.
    if (blendMode < 0 || blendMode > 15)
        return;
    const SeparableKernels& row = kBlendTable[blendMode];
    switch (mProcessCount) {
    case 1:
        mProcessKernel = row.gray;
        break;
    case 3:
        mProcessKernel = row.rgb;
        break;
    case 4:
        mProcessKernel = row.cmyk;
        break;
    default:
        break;
    }
    mSpotKernel = row.spots;
}

GprBlendKernels::~GprBlendKernels() {
    if (mHasScratch) {
        // The pool takes the block's size back, so this must match the constructor's sum; the
        // counts must not change in between.
        const size_t channels = size_t(mProcessCount) + size_t(mSpotCount);
        GPoolDelete(mScratch, sizeof(double) * channels);
    }
}
