/*
 * Composites one source pixel onto one result pixel in place, in four variants for isolated or
 * non-isolated and knockout or plain groups. Each compositor reads shape and opacity into locals,
 * multiplies them into alphas, stores the new shape and opacity and then, where there is anything
 * to mix, mixes the colour with weights that add up to 1. Blend leaves a kernel's result in the
 * object's one scratch, so the mixer has to read it before the next Blend, and two threads cannot
 * share an object. The mixers go channel by channel, which lets the result colour be both operand
 * and output.
 */
#pragma once

// The compositors and channel mixers of GprBlendKernels, defined inline so that the raster's
// span loops inline them; included only by the rendering sources that run those loops.

#include "graphics/render/GprBlendKernels.h"

#include <algorithm>
#include <cstring>

namespace gprblendmix {

// NaN passes through unchanged, as both comparisons are false for it.
inline double ClampUnit(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// a / shape, 0 for shape 0; full shape (the usual case) spares the division, whose result it
// equals exactly.
inline double Quotient(double a, double shape) {
    if (shape == 1)
        return a;
    return shape == 0 ? 0 : a / shape;
}
// For operands in 0..1 the result stays in 0..1 and is 0 only when both are 0; 0.5 and 0.5 give
// 0.75. The compositors that divide by such a union rely on this.
inline double Union(double a, double b) {
    return a + b - a * b;
}

} // namespace gprblendmix

// The answer is either the caller's own source array or the scratch. The kernels get the colours
// without shape or opacity; the compositors weigh the result afterwards.
[[gnu::always_inline]] inline const double* GprBlendKernels::Blend(const double* backdrop,
                                                                   const double* source) {
    if (!mProcessKernel)
        return source;
    mProcessKernel(*this, mProcessCount, backdrop, source, mScratch);
    // Spot values follow the process values in each array, so both kernels write into one scratch
    // at different offsets. Without a spot kernel the source inks are copied, so that the mixers
    // find a complete pixel there.
    if (mSpotCount > 0) {
        if (mSpotKernel)
            mSpotKernel(*this, mSpotCount, backdrop + mProcessCount, source + mProcessCount,
                        mScratch + mProcessCount);
        else
            std::memmove(mScratch + mProcessCount, source + mProcessCount,
                         sizeof(double) * size_t(mSpotCount));
    }
    return mScratch;
}

[[gnu::always_inline]] inline void GprBlendKernels::CompositeIsolated(const GprPixelRef& source,
                                                                      const GprPixelRef& result) {
    // The backdrop's shape and opacity are read before the stores below overwrite them.
    const double fb = *result.mShape;
    const double ab = fb * *result.mOpacity;
    const double fs = *source.mShape;
    const double as = fs * *source.mOpacity;
    const double fr = gprblendmix::Union(fb, fs);
    // Alpha is kept as shape times opacity, so the stored opacity is the alpha divided by the
    // shape: a backdrop of shape 1 and opacity 0.5 under a source of the same values gives shape
    // 1, alpha 0.75 and opacity 0.75.
    const double ar = gprblendmix::Union(ab, as);
    *result.mShape = fr;
    *result.mOpacity = gprblendmix::Quotient(ar, fr);
    // A source without alpha leaves the colour alone, though its shape has been added. Past this
    // point as is above 0, hence ar too, and the division below is defined.
    if (as == 0)
        return;
    const double c = as / ar;
    if (mProcessKernel) {
        // The weights amount to (1 - c) * backdrop + c * ((1 - ab) * source + ab * B), so the
        // blend counts only as far as the backdrop has alpha. With ab and as both 0.5, c is 2/3
        // and d is 1/3, and the three weights are 1/3 each. Over an empty backdrop c is 1 and d is
        // 0, and Mix3 just copies the source.
        const double d = c * ab;
        const double* b = Blend(result.mColor, source.mColor);
        Mix3(1 - c, result.mColor, c - d, source.mColor, d, b, result.mColor);
    } else {
        Mix2(1 - c, result.mColor, c, source.mColor, result.mColor);
    }
}

// The result's colour includes the group's backdrop while its shape and opacity leave it out, so
// alpha0 enters the colour weights but not the stored opacity. With alpha0 = 0 the weights are
// those of CompositeIsolated.
[[gnu::always_inline]] inline void
GprBlendKernels::CompositeNonIsolated(double alpha0, const GprPixelRef& source,
                                      const GprPixelRef& result) {
    const double fb = *result.mShape;
    const double ab = fb * *result.mOpacity;
    const double fs = *source.mShape;
    const double as = fs * *source.mOpacity;
    const double fr = gprblendmix::Union(fb, fs);
    const double ar = gprblendmix::Union(ab, as);
    *result.mShape = fr;
    *result.mOpacity = gprblendmix::Quotient(ar, fr);
    if (as == 0)
        return;
    const double c = as / gprblendmix::Union(ar, alpha0);
    if (mProcessKernel) {
        // For an empty group (ab = 0) over a full backdrop (alpha0 = 1) and as = 0.5, c and d are
        // both 0.5: half the old colour is mixed with half the blend, and the plain source has
        // weight 0.
        const double d = c * gprblendmix::Union(ab, alpha0);
        const double* b = Blend(result.mColor, source.mColor);
        Mix3(1 - c, result.mColor, c - d, source.mColor, d, b, result.mColor);
    } else {
        Mix2(1 - c, result.mColor, c, source.mColor, result.mColor);
    }
}

// No kernel is called: in an isolated knockout group a source meets an empty backdrop, where a
// blend mode has no effect.
[[gnu::always_inline]] inline void
GprBlendKernels::CompositeIsolatedKnockout(const GprPixelRef& source, const GprPixelRef& result) {
    const double fb = *result.mShape;
    const double ab = fb * *result.mOpacity;
    const double fs = *source.mShape;
    const double as = fs * *source.mOpacity;
    const double fr = fb * (1 - fs) + fs;
    // Earlier alpha survives only outside the source's shape: over alpha 1, a source of shape 1
    // and opacity 0.5 leaves 0.5, where Union would give 1. A source with alpha 0 cannot return
    // early for the same reason, as its shape still removes earlier paint.
    const double ar = (1 - fs) * ab + as;
    *result.mShape = fr;
    *result.mOpacity = gprblendmix::Quotient(ar, fr);
    // Nothing is left when the source alpha is 0 and either its shape is 1 or the earlier alpha is
    // 0. The weights would be 0 / 0, so the colour is zeroed instead.
    if (ar == 0) {
        std::fill_n(result.mColor, size_t(mProcessCount) + size_t(mSpotCount), 0.0);
        return;
    }
    Mix2((1 - fs) * ab / ar, result.mColor, as / ar, source.mColor, result.mColor);
}

// The source blends with the group's initial backdrop, not with earlier elements, so Blend reads
// initial.mColor. The result's own colour counts only for the part 1 - fs outside the source's
// shape.
[[gnu::always_inline]] inline void
GprBlendKernels::CompositeNonIsolatedKnockout(const GprPixelRef& initial, const GprPixelRef& source,
                                              const GprPixelRef& result) {
    const double fb = *result.mShape;
    const double ab = fb * *result.mOpacity;
    const double fs = *source.mShape;
    const double qs = *source.mOpacity;
    const double as = fs * qs;
    const double a0 = *initial.mShape * *initial.mOpacity;
    const double fr = fb * (1 - fs) + fs;
    const double ag = (1 - fs) * ab + as;
    *result.mShape = fr;
    *result.mOpacity = gprblendmix::Quotient(ag, fr);
    const double m = gprblendmix::Union(ag, a0);
    if (m == 0) {
        std::fill_n(result.mColor, size_t(mProcessCount) + size_t(mSpotCount), 0.0);
        return;
    }
    const double* b = Blend(initial.mColor, source.mColor);
    // The four weights add up to 1. For fs = 1, qs = 0.5 and a0 = 1, as and ag are 0.5 and m is 1,
    // which gives 0, 0, 0.5 and 0.5: half initial backdrop, half blend. Without a process kernel b
    // is the source itself, and the second and fourth weights together make as / m.
    Mix4(gprblendmix::Union(ab, a0) * (1 - fs) / m, result.mColor, as * (1 - a0) / m, source.mColor,
         fs * (1 - qs) * a0 / m, initial.mColor, as * a0 / m, b, result.mColor);
}

namespace gprblendmix {

// out may be r, since index i is written only after it has been read. For n = 6 one group of four
// is followed by two single steps; n = 0 does nothing.
inline void MixTwo(int32_t n, double w1, const double* r, double w2, const double* s, double* out) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const double v0 = w1 * r[i] + w2 * s[i];
        const double v1 = w1 * r[i + 1] + w2 * s[i + 1];
        const double v2 = w1 * r[i + 2] + w2 * s[i + 2];
        const double v3 = w1 * r[i + 3] + w2 * s[i + 3];
        out[i] = gprblendmix::ClampUnit(v0);
        out[i + 1] = gprblendmix::ClampUnit(v1);
        out[i + 2] = gprblendmix::ClampUnit(v2);
        out[i + 3] = gprblendmix::ClampUnit(v3);
    }
    for (; i < n; ++i)
        out[i] = gprblendmix::ClampUnit(w1 * r[i] + w2 * s[i]);
}

inline void MixThree(int32_t n, double w1, const double* r, double w2, const double* s, double w3,
                     const double* b, double* out) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const double v0 = w1 * r[i] + w2 * s[i] + w3 * b[i];
        const double v1 = w1 * r[i + 1] + w2 * s[i + 1] + w3 * b[i + 1];
        const double v2 = w1 * r[i + 2] + w2 * s[i + 2] + w3 * b[i + 2];
        const double v3 = w1 * r[i + 3] + w2 * s[i + 3] + w3 * b[i + 3];
        out[i] = gprblendmix::ClampUnit(v0);
        out[i + 1] = gprblendmix::ClampUnit(v1);
        out[i + 2] = gprblendmix::ClampUnit(v2);
        out[i + 3] = gprblendmix::ClampUnit(v3);
    }
    for (; i < n; ++i)
        out[i] = gprblendmix::ClampUnit(w1 * r[i] + w2 * s[i] + w3 * b[i]);
}

// Values are copied without clamping. memmove allows the arrays to overlap, and a copy onto itself
// is skipped.
inline void CopyChannels(int32_t n, const double* s, double* out) {
    if (n > 0 && out != s)
        std::memmove(out, s, sizeof(double) * size_t(n));
}

} // namespace gprblendmix

[[gnu::always_inline]] inline void GprBlendKernels::Mix2(double w1, const double* r, double w2,
                                                         const double* s, double* out) const {
    const int32_t n = mProcessCount + mSpotCount;
    // These weights mean that the source replaces the backdrop, as when CompositeIsolated meets an
    // empty one.
    if (w1 == 0 && w2 == 1) {
        gprblendmix::CopyChannels(n, s, out);
        return;
    }
    // The widths 1, 3 and 4 are written out to spare the loop for each pixel; other process
    // counts, 0 included, go through MixTwo.
    switch (mProcessCount) {
    case 1:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0]);
        break;
    case 3:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0]);
        out[1] = gprblendmix::ClampUnit(w1 * r[1] + w2 * s[1]);
        out[2] = gprblendmix::ClampUnit(w1 * r[2] + w2 * s[2]);
        break;
    case 4:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0]);
        out[1] = gprblendmix::ClampUnit(w1 * r[1] + w2 * s[1]);
        out[2] = gprblendmix::ClampUnit(w1 * r[2] + w2 * s[2]);
        out[3] = gprblendmix::ClampUnit(w1 * r[3] + w2 * s[3]);
        break;
    default:
        gprblendmix::MixTwo(mProcessCount, w1, r, w2, s, out);
        break;
    }
    if (mSpotCount > 0)
        gprblendmix::MixTwo(mSpotCount, w1, r + mProcessCount, w2, s + mProcessCount,
                            out + mProcessCount);
}

[[gnu::always_inline]] inline void GprBlendKernels::Mix3(double w1, const double* r, double w2,
                                                         const double* s, double w3,
                                                         const double* b, double* out) const {
    const int32_t n = mProcessCount + mSpotCount;
    // The blend's weight has to be 0 as well before S may stand for the whole sum; S is then
    // copied unclamped, as in Mix2.
    if (w1 == 0 && w3 == 0 && w2 == 1) {
        gprblendmix::CopyChannels(n, s, out);
        return;
    }
    switch (mProcessCount) {
    case 1:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0] + w3 * b[0]);
        break;
    case 3:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0] + w3 * b[0]);
        out[1] = gprblendmix::ClampUnit(w1 * r[1] + w2 * s[1] + w3 * b[1]);
        out[2] = gprblendmix::ClampUnit(w1 * r[2] + w2 * s[2] + w3 * b[2]);
        break;
    case 4:
        out[0] = gprblendmix::ClampUnit(w1 * r[0] + w2 * s[0] + w3 * b[0]);
        out[1] = gprblendmix::ClampUnit(w1 * r[1] + w2 * s[1] + w3 * b[1]);
        out[2] = gprblendmix::ClampUnit(w1 * r[2] + w2 * s[2] + w3 * b[2]);
        out[3] = gprblendmix::ClampUnit(w1 * r[3] + w2 * s[3] + w3 * b[3]);
        break;
    default:
        gprblendmix::MixThree(mProcessCount, w1, r, w2, s, w3, b, out);
        break;
    }
    if (mSpotCount > 0)
        gprblendmix::MixThree(mSpotCount, w1, r + mProcessCount, w2, s + mProcessCount, w3,
                              b + mProcessCount, out + mProcessCount);
}

[[gnu::always_inline]] inline void GprBlendKernels::Mix4(double w1, const double* r, double w2,
                                                         const double* s, double w3,
                                                         const double* x, double w4,
                                                         const double* b, double* out) const {
    const int32_t n = mProcessCount + mSpotCount;
    // One loop covers process and spot channels alike, and reads index i of the four operands
    // before it writes out[i], so out may be r.
    for (int32_t i = 0; i < n; ++i)
        out[i] = gprblendmix::ClampUnit(w1 * r[i] + w2 * s[i] + w3 * x[i] + w4 * b[i]);
}
