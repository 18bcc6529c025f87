#pragma once

#include "graphics/colour/GCConverter.h"

// Applies transfer functions to the colours of one device kind. Apply copies input to output
// (nothing to copy when they are the same table) and then lets the functions change the output.
class GCTransferApplier {
public:
    virtual ~GCTransferApplier();
    virtual void Apply(const GTable<double>& input, GTable<double>& output,
                       const GCTransferTable& transfer) = 0;

protected:
    GCTransferApplier() = default;
    GCTransferApplier(const GCTransferApplier&) = default;
    GCTransferApplier& operator=(const GCTransferApplier&) = default;
};

// The gray function is the only entry of a one-entry table, or the fourth of a four-entry one.
class GCGrayConverter : public GCTransferApplier {
public:
    void Apply(const GTable<double>& input, GTable<double>& output,
               const GCTransferTable& transfer) override;

    // Whether the gray converters offer ConvertColors for colours without transfer functions,
    // writing the values Convert writes straight into the caller's buffer (on by default; off,
    // they answer false and the caller goes through Convert's tables).
    static void SetDirectColors(bool on);

protected:
    // Whether ConvertColors serves these counts and functions: no transfer functions, one
    // input component and the converter's own output count.
    static bool ServesDirectly(int32_t inComponents, const GCTransferTable& transfer,
                               int32_t outComponents, int32_t ownOutputs);
};

// R, G and B use the first three entries of a four-entry table, or all the one entry.
class GCRGBConverter : public GCTransferApplier {
public:
    void Apply(const GTable<double>& input, GTable<double>& output,
               const GCTransferTable& transfer) override;
};

// Like RGB with four components; the functions work on the complements (1 - f(1 - x)), as
// they are written for additive values.
class GCCMYKConverter : public GCTransferApplier {
public:
    void Apply(const GTable<double>& input, GTable<double>& output,
               const GCTransferTable& transfer) override;
};

// The conversions between the device spaces by the simple formulas (no colour management).
// Results are not clamped: inputs inside [0, 1] give outputs inside [0, 1].
class GCGrayToGray : public GCGrayConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable& transfer) override { return transfer.GetCount() > 0; }
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override;
};

class GCGrayToRGB : public GCGrayConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override;
};

class GCGrayToCMYK : public GCGrayConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override;

    // Whether the values of grays (Convert's and ConvertColors' alike) are written four grays a
    // step where the processor has AVX2 and the grays and the values do not overlap (on by
    // default), or gray by gray. The same values either way.
    static void SetFourLaneValues(bool on);
};

class GCRGBToGray : public GCRGBConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
};

class GCRGBToRGB : public GCRGBConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable& transfer) override { return transfer.GetCount() > 0; }
};

// Full black generation and undercolour removal unless the two functions say otherwise.
class GCRGBToCMYK : public GCRGBConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
};

class GCCMYKToGray : public GCCMYKConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
};

class GCCMYKToRGB : public GCCMYKConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
};

class GCCMYKToCMYK : public GCCMYKConverter, public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable& transfer) override { return transfer.GetCount() > 0; }
};

// Source and target need no conversion: the values are copied.
class GCIdentityConverter : public GCConverter {
public:
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable&) override { return false; }
};

class GCCalGrayIdentity : public GCIdentityConverter {};
class GCCalRGBIdentity : public GCIdentityConverter {};
class GCLabIdentity : public GCIdentityConverter {};
