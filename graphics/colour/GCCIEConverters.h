#pragma once

#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCMultiStepConverter.h"

// The converters between the calibrated spaces and CIE XYZ. XYZ values are relative to D50;
// each converter adapts from or to its own space's white. None reads the transfer functions.
// All but GCCalGrayToXYZ need whole colours of three values.

class GCCalGrayToXYZ : public GCConverter {
public:
    explicit GCCalGrayToXYZ(const GCCalGray& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCCalGray& GetSpace() const { return mSpace; }

private:
    GCCalGray mSpace;
};

class GCCalRGBToXYZ : public GCConverter {
public:
    explicit GCCalRGBToXYZ(const GCCalRGB& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCCalRGB& GetSpace() const { return mSpace; }

private:
    GCCalRGB mSpace;
};

class GCLabToXYZ : public GCConverter {
public:
    explicit GCLabToXYZ(const GCLab& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCLab& GetSpace() const { return mSpace; }

private:
    GCLab mSpace;
};

// The luminance of the colour after clipping it into the built-in D50 RGB gamut.
class GCLabToGray : public GCConverter {
public:
    explicit GCLabToGray(const GCLab& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCLab& GetSpace() const { return mSpace; }

private:
    GCLab mSpace;
};

// Reads only Y.
class GCXYZToCalGray : public GCConverter {
public:
    explicit GCXYZToCalGray(const GCCalGray& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCCalGray& GetSpace() const { return mSpace; }

private:
    GCCalGray mSpace;
};

class GCXYZToCalRGB : public GCConverter {
public:
    explicit GCXYZToCalRGB(const GCCalRGB& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCCalRGB& GetSpace() const { return mSpace; }

private:
    GCCalRGB mSpace;
};

// Results are clamped to the space's L*, a* and b* ranges.
class GCXYZToLab : public GCConverter {
public:
    explicit GCXYZToLab(const GCLab& space) : mSpace(space) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    const GCLab& GetSpace() const { return mSpace; }

private:
    GCLab mSpace;
};

// Appends the converters that lead from XYZ to the target space; nothing for a space that
// cannot be reached.
void AppendStepsFromXYZ(const GCColorSpace& target, GCConverterSteps& steps);
