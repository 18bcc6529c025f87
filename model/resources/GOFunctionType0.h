#pragma once

#include "model/resources/GOFunction.h"

#include <memory>

class GADoc;
class GSampledFunction;

// A sampled function: the stream's samples over a grid of inputs, read on first use into the
// graphics tools' sampled-function engine, which does every evaluation. The class also writes
// new sampled functions from an engine.
//
// The stream decides how much is allocated and how much an evaluation walks, so loading
// refuses with GOSimpleException 1122001 a Size of 0 or less, a BitsPerSample outside 1 to 32,
// more than kMaxSamples samples, more than kMaxInputs inputs (kMaxCubicInputs at Order 3) and
// outputs whose interpolation corners would pass kMaxSamples.
class GOFunctionType0 : public GOFunction {
public:
    static constexpr int64_t kMaxSamples = int64_t(1) << 26;
    static constexpr int32_t kMaxInputs = 16;
    static constexpr int32_t kMaxCubicInputs = 7;

    explicit GOFunctionType0(const GAObject& stream);
    // A new Flate-compressed function stream in the document from a copy of the engine: Order,
    // Size, Decode, Encode (0 and Size - 1), indirect Range and Domain, BitsPerSample 8 with
    // each sample quantised to 255 steps of its output's sample range.
    GOFunctionType0(const GADoc& doc, GSampledFunction& engine);
    ~GOFunctionType0() override;

    int32_t GetFunctionKind() const override { return kSampled; }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    // The samples at whole grid coordinates (each truncated), decoded and clamped, without
    // interpolation.
    void EvaluateAtGridPoint(const GTable<double>& coordinates, GTable<double>& output);

    GSampledFunction& GetSampledFunction();
    const GTable<double>& GetSamples();
    const GTable<int32_t>& GetSize();
    // "BitsPerSample", read on every call; GAExWrongObjectType when it is missing.
    int32_t GetBitsPerSample() const;

private:
    static GAObject WriteStream(const GADoc& doc, GSampledFunction& engine);
    // Builds the engine once; a failure keeps none.
    void Load();

    std::unique_ptr<GSampledFunction> mEngine;
};
