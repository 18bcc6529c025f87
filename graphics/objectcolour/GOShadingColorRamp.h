#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GADoc;
class GFunction;
class GOColorSpaceResource;
class GOColorSpec;
class GOFunction;
class GOFunctionType2;
class GOFunctionType3;
class GOShadingResource;

// The colour of an axial or radial shading along its parameter t as colour stops, each interval
// with a midpoint (the fraction of the interval at which the colour is half-way; 0.5 blends
// straight), sampled from the shading's function whatever its kind, and written back as a
// stitching function of exponential pieces. Shadings of other types give an empty ramp.
class GOShadingColorRamp {
public:
    // Stitching functions inside stitching functions are followed this deep; deeper pieces are
    // sampled, so that a function that names itself ends.
    static constexpr int32_t kMaxStitchingDepth = 16;
    // Dense samples of one sampled piece: 1024, or a sampled function's own first Size, at most
    // this many.
    static constexpr int32_t kDenseSamples = 1024;
    static constexpr int32_t kMaxDenseSamples = 65536;
    // The most values (samples times their components) a piece's dense samples may hold: far
    // above any real function, a hostile one of very many outputs makes a damaged shading
    // rather than allocating without bound.
    static constexpr int64_t kMaxDenseValues = int64_t(1) << 24;

    // A function that answers NaN or an infinite number for a sample is damaged data:
    // GOSimpleException 1117004, as the shading cannot be read.
    explicit GOShadingColorRamp(GOShadingResource& shading);
    ~GOShadingColorRamp();
    GOShadingColorRamp(const GOShadingColorRamp&) = delete;
    GOShadingColorRamp& operator=(const GOShadingColorRamp&) = delete;

    int32_t GetSampleCount() const { return mPositions.GetCount(); }
    double GetPosition(int32_t i) const { return mPositions[i]; }
    double GetMidpoint(int32_t i) const { return mMidpoints[i]; }
    const GTable<double>& GetComponents(int32_t i) const { return mColors[i]; }
    // (t0, t1), or empty for a shading that is neither axial nor radial.
    const GTable<double>& GetDomain() const { return mDomain; }

    // The colour at t in the shading's space; an empty colour outside the domain.
    std::unique_ptr<GOColorSpec> ColorAt(double t) const;
    // (1 - m) t_i + m t_(i+1) of the interval's midpoint m; std::out_of_range for an index
    // without an interval.
    double MidpointPosition(int32_t interval) const;
    // A stop at t with the colour, or the ramp's own colour there when the colour has no space;
    // false outside the domain (or without a sample to take a colour from).
    bool AddStop(double t, const GOColorSpec& color);
    // A new stitching function of exponential segments in the document; null unless the ramp
    // holds more than one sample and a domain.
    GOFunction* ToFunction(const GADoc& doc) const;

    // The building steps.
    void AddExponential(GOFunctionType2& function, double tStart, double tEnd, double inStart,
                        double inEnd);
    void AddStitching(GOFunctionType3& function, double tStart, double tEnd, int32_t depth);
    void AddSampled(const GTable<GFunction*>& functions, double tStart, double tEnd, double inStart,
                    double inEnd, int32_t count);
    void AddFunctionSample(const GTable<GFunction*>& functions, double input, double t);
    void Simplify();
    void SortByPosition();
    void InsertSample(int32_t index, const GTable<double>& color, double t, double midpoint);
    void RemoveSample(int32_t index);

    // The span of dense samples from s to e fits one exponential blend with midpoint m (set in
    // any case once e lies within the samples).
    static bool FitSpanMidpoint(const GTable<double>& positions,
                                const GTable<GTable<double>>& colors, int32_t s, int32_t e,
                                double& m);
    static double ColorDistanceL1(const GTable<double>& a, const GTable<double>& b);
    // Whether AddSampled keeps its dense samples side by side in flat arrays (on, the default)
    // or each colour in a table of its own (off); the same stops and midpoints either way.
    static void SetFlatSamples(bool on);

private:
    // Dense samples side by side: positions, and the colours' components one after the other,
    // sample j's from offsets[j] to offsets[j + 1].
    struct FlatSamples {
        std::vector<double> positions;
        std::vector<double> values;
        std::vector<int32_t> offsets;
        int32_t Count(int32_t j) const { return offsets[size_t(j) + 1] - offsets[size_t(j)]; }
    };
    // Throws the damaged shading's exception where that many values exceed kMaxDenseValues:
    // checked for the samples a piece will take at its first sample's count, and for those held
    // at each sample, as a stitching function's pieces may differ in their output counts.
    static void CheckDenseValues(int64_t values);
    static bool FitFlatSpanMidpoint(const FlatSamples& samples, int32_t s, int32_t e, double& m);
    static double FlatDistanceL1(const FlatSamples& samples, int32_t a, int32_t b);
    void AddSampledAsTables(const GTable<GFunction*>& functions, double tStart, double tEnd,
                            double inStart, double inEnd, int32_t count);
    void EvaluateColorInto(const GTable<GFunction*>& functions, double input, GTable<double>& color,
                           GTable<double>& in, GTable<double>& out) const;
    static bool sFlatSamples;

    void EvaluateColor(const GTable<GFunction*>& functions, double input,
                       GTable<double>& color) const;
    void AppendSample(const GTable<double>& color, double t, double midpoint);
    void AddPiece(GOFunction& function, double tStart, double tEnd, double inStart, double inEnd,
                  int32_t depth);

    GSharedObject<GOColorSpaceResource> mSpace;
    int32_t mComponents = 0;
    GTable<GTable<double>> mColors;
    GTable<double> mPositions;
    GTable<double> mMidpoints;
    GTable<double> mDomain;
};

// The ramp of a shading with its kind (2 axial, 3 radial); kind 0 and no ramp for other kinds.
struct GOShadingColorRampHolder {
    int32_t mKind = 0;
    std::unique_ptr<GOShadingColorRamp> mRamp;
};
void MakeShadingColorRamp(GOShadingColorRampHolder& out, GOShadingResource& shading);
