#pragma once

#include "model/resources/GOFunction.h"

#include <memory>

class GADict;
class GADoc;
class GBuffer;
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
    // The same function held in memory: its object is the new stream's dictionary alone (a
    // direct dictionary, no stream data, nothing written to the document's storage) and the
    // bytes the stream would hold are kept with it (GetHeldSamples). Such a function serves
    // evaluation and rendering; it cannot be stored as a PDF function.
    struct HeldInMemory {};
    GOFunctionType0(const GADoc& doc, GSampledFunction& engine, HeldInMemory);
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
    // The undecoded sample bytes of a function held in memory; null for one read from or
    // written to a stream.
    const GBuffer* GetHeldSamples() const { return mHeldSamples.get(); }

private:
    static GAObject WriteStream(const GADoc& doc, GSampledFunction& engine);
    static GADict WriteDict(const GADoc& doc, GSampledFunction& engine);
    // The samples at 8 bits each, quantised to 255 steps of their output's sample range.
    static GBuffer QuantisedSamples(GSampledFunction& engine);
    void KeepEngineCopy(GSampledFunction& engine);
    // Builds the engine once; a failure keeps none.
    void Load();

    std::unique_ptr<GSampledFunction> mEngine;
    std::unique_ptr<GBuffer> mHeldSamples;
};
