#pragma once

#include <cstdint>

// The inheritable graphics-state parameters as bits of a 32-bit mask: what a state copies into
// another, what an operator or a parameter dictionary set while content is read, and what an
// object depends on when it is painted. The values are stored in forms: never renumber them.
struct GOGraphicsStateParameters {
    enum Bits : uint32_t {
        FillColor = 0x1,
        FillColorSpace = 0x2,
        StrokeColor = 0x4,
        StrokeColorSpace = 0x8,
        Font = 0x10,
        FontSize = 0x20,
        TextKnockout = 0x40,
        StrokeAdjustment = 0x80,
        BlendMode = 0x100,
        SoftMask = 0x200,
        FillAlpha = 0x400,
        StrokeAlpha = 0x800,
        AlphaIsShape = 0x1000,
        BlackPointCompensation = 0x2000,
        FillOverprint = 0x4000,
        StrokeOverprint = 0x8000,
        OverprintMode = 0x10000,
        BlackGeneration = 0x20000,
        UndercolorRemoval = 0x40000,
        Transfer = 0x80000,
        Halftone = 0x100000,
        HalftonePhase = 0x200000,
        HalftoneOrigin = 0x400000,
        Smoothness = 0x800000,
    };
    // Every bit in use.
    static constexpr uint32_t kAll = 0xFFFFFF;
};
