#pragma once

#include "graphics/shading/ShadingResolver.h"

#include <memory>
#include <vector>

namespace GraphicsTools {

class Function;
class FunctionType0;

// A function-based shading: each cell centre mapped into the domain, clamped to the domain
// rectangle and evaluated. One function gives all components, several one each.
class ShadingType1Resolver : public ShadingResolver {
public:
    ShadingType1Resolver(const double matrix[6], const double domainMatrix[6],
                         const double domainRect[4],
                         std::vector<std::shared_ptr<Function>> functions);
    ~ShadingType1Resolver() override;

    // Writes at most valuesPerCell floats a cell whatever the functions deliver.
    void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                    float* outBegin, float* outEnd, int32_t valuesPerCell) override;
    bool ConvertColours(ColourConverter&) override { return false; }
    // ResolveRow for pieces of row y: piece i of counts[i] cells centred at firstCentres[i],
    // firstCentres[i] + cellSize, ..., the pieces' values one after another from out on,
    // valuesPerCell floats a cell; the same values as a ResolveRow of each piece, the functions'
    // set-up found once for them all.
    void ResolvePieces(int32_t y, const int32_t* firstCentres, const int32_t* counts,
                       int32_t pieces, int32_t cellSize, float* out, int32_t valuesPerCell);

    // The values a row's cell at the domain point (u, v) holds, valuesPerCell of them: the
    // functions' outputs as ResolveRow writes them.
    void ValuesAt(double u, double v, float* out, int32_t valuesPerCell);
    // ValuesAt for the n points (us[i], v), valuesPerCell floats a point from out on, the same
    // values; a sampled function that ResolvesOwnSamples takes is read by the resolver's own
    // interpolation (while the fast path is on).
    void ValuesAlong(double v, const double* us, int32_t n, float* out, int32_t valuesPerCell);
    // The domain rectangle (u0, v0, u1, v1); Inverse() maps the cells' centres into the domain.
    const double* DomainRect() const { return mDomainRect; }
    // Intervals of the sampled functions' tables along each input over the shading's domain,
    // within which their values lie on one patch of their interpolation. False when a function
    // has no such bound on its detail (a calculator function, a function of fewer than two
    // inputs): then nothing but its own evaluation gives its colours.
    bool SampleIntervals(int32_t& alongU, int32_t& alongV) const;
    // Appends to key what the values at a domain point depend on: every function's definition
    // and how rows are resolved, so that two resolvers of equal keys give equal values at every
    // domain point. False when a function is no sampled one or holds more than kMaxKeyedSamples
    // samples (the key would cost more than it spares).
    bool AppendValuesKey(std::vector<double>& key) const;
    static constexpr size_t kMaxKeyedSamples = size_t(1) << 16;

    // Whether rows over a sampled function of two inputs and order 1 are resolved by the
    // resolver's own interpolation (the default) or through the function's evaluation; both give
    // the same values bit for bit.
    void SetSampledFastPath(bool on) { mSampledFastPath = on; }
    // Whether that interpolation takes two cells at a time on rows along which the second input
    // stays put (the default) or one at a time; both give the same values bit for bit.
    void SetPairedCells(bool on) { mPairedCells = on; }
    // Whether the pieces of a row resolved together (ResolvePieces) keep the corner terms of the
    // table interval last met from one piece to the next (the default) or each piece finds its
    // own; the same values either way.
    static void SetPieceTermsKept(bool on) { sPieceTermsKept = on; }
    // Whether the pieces of a row along which the second input stays put are resolved in one
    // pass over them all (the default) or each through the row's own path; the same values
    // either way.
    static void SetRowPiecesJoined(bool on) { sRowPiecesJoined = on; }
    // Whether rows along which the second input stays put take four cells at a time where the
    // processor has the registers for it (the default) or two; the same values either way.
    static void SetFourCells(bool on) { sFourCells = on; }

    // The most outputs the resolver's own interpolation serves.
    static constexpr int32_t kMaxSampledOutputs = 32;
    // Whether the resolver interpolates in the function's table itself: order 1, two inputs,
    // at most kMaxSampledOutputs outputs and a complete table.
    static bool ResolvesOwnSamples(const FunctionType0& function);

private:
    // The inputs the functions read, all 0: two, or as many as a function declares.
    void PrepareInputs();
    // The functions' outputs at the inputs into the k values of out (those no function gives
    // are left as they are).
    void EvaluateInputs(float* out, size_t k);
    // The row through the sampled function's own table; false when the one function is not one
    // ResolvesOwnSamples takes.
    bool ResolveSampledRow(int32_t y, int32_t firstCentre, int32_t step, float* outBegin,
                           float* outEnd, size_t k);
    // Whether rows are resolved through the sampled function's own table: the fast path on and
    // the one function one ResolvesOwnSamples takes.
    bool ResolvesSampledRows() const;

    double mDomainMatrix[6];
    double mDomainRect[4];
    std::vector<std::shared_ptr<Function>> mFunctions;
    // The one function when it is a sampled one.
    const FunctionType0* mSampled = nullptr;
    std::vector<float> mScratch;
    std::vector<double> mInputs;
    std::vector<double> mOutputs;
    bool mSampledFastPath = true;
    bool mPairedCells = true;
    static bool sPieceTermsKept;
    static bool sRowPiecesJoined;
    static bool sFourCells;
    // The first centres of the pieces ResolvePieces takes in one pass.
    std::vector<double> mPieceFirsts;
    // Whether every sample of the function is finite (found once for the function last asked).
    bool HasFiniteSamples(const FunctionType0& f);
    // Whether every sample of the sampled function last resolved is finite.
    const FunctionType0* mFiniteSamplesOf = nullptr;
    bool mFiniteSamples = false;
};

} // namespace GraphicsTools
