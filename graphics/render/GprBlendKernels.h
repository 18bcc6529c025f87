#pragma once

#include <cstdint>

class GprPaintMask;

// One pixel as the compositors see it: its channel values (process values, then spot values),
// its shape and its opacity.
struct GprPixelRef {
    double* mColor;
    double* mShape;
    double* mOpacity;
};

// The blend kernels of one object over one span of pixels, chosen from the blend-mode code, the
// overprint mode of the object's paint mask and the raster's channel counts, and the four
// compositors of the transparency model that call them. Values are doubles in 0..1 in the
// raster's convention: process channels of gray and RGB rasters are additive (1 is white),
// those of CMYK rasters and every spot channel are ink amounts.
class GprBlendKernels {
public:
    enum : int32_t {
        kNormal = 0,
        kMultiply = 1,
        kScreen = 2,
        kOverlay = 3,
        kDarken = 4,
        kLighten = 5,
        kColorDodge = 6,
        kColorBurn = 7,
        kHardLight = 8,
        kSoftLight = 9,
        kDifference = 10,
        kExclusion = 11,
        kHue = 12,
        kSaturation = 13,
        kColor = 14,
        kLuminosity = 15,
    };

    // B(backdrop, source) on count channels (process kernels have a fixed width and ignore it).
    using Kernel = void (*)(const GprBlendKernels& kernels, int32_t count, const double* backdrop,
                            const double* source, double* out);

    GprBlendKernels(int32_t blendMode, const GprPaintMask& paintMask, int32_t processCount,
                    int32_t spotCount);
    ~GprBlendKernels();
    GprBlendKernels(const GprBlendKernels&) = delete;
    GprBlendKernels& operator=(const GprBlendKernels&) = delete;

    Kernel GetProcessKernel() const { return mProcessKernel; }
    Kernel GetSpotKernel() const { return mSpotKernel; }
    const GprPaintMask& GetPaintMask() const { return *mPaintMask; }
    int32_t GetProcessCount() const { return mProcessCount; }
    int32_t GetSpotCount() const { return mSpotCount; }

    // The blend result of the pixel into the scratch: process kernel on the process channels and
    // spot kernel on the spot channels, or the source on every channel without a process kernel.
    const double* Blend(const double* backdrop, const double* source);

    // The compositors: source onto result, which is read as the backdrop and overwritten.
    void CompositeIsolated(const GprPixelRef& source, const GprPixelRef& result);
    // alpha0: the group's backdrop shape times its backdrop opacity at the pixel.
    void CompositeNonIsolated(double alpha0, const GprPixelRef& source, const GprPixelRef& result);
    void CompositeIsolatedKnockout(const GprPixelRef& source, const GprPixelRef& result);
    // initial: the colour of the group's backdrop raster and the group's backdrop shape and
    // opacity at the pixel.
    void CompositeNonIsolatedKnockout(const GprPixelRef& initial, const GprPixelRef& source,
                                      const GprPixelRef& result);

    // The channel mixers, on process channels then spot channels; every output is clamped to
    // 0..1 except where Mix2 copies S (w1 = 0, w2 = 1).
    void Mix2(double w1, const double* r, double w2, const double* s, double* out) const;
    void Mix3(double w1, const double* r, double w2, const double* s, double w3, const double* b,
              double* out) const;
    void Mix4(double w1, const double* r, double w2, const double* s, double w3, const double* x,
              double w4, const double* b, double* out) const;

private:
    const GprPaintMask* mPaintMask;
    Kernel mProcessKernel;
    Kernel mSpotKernel;
    int32_t mProcessCount;
    int32_t mSpotCount;
    static constexpr int32_t kInlineScratch = 16;
    // mScratch is a pool block when mHasScratch, else mInlineScratch.
    bool mHasScratch;
    double* mScratch;
    double mInlineScratch[kInlineScratch];
};

#include "graphics/render/GprBlendKernelsInline.h"
