/*
 * Turns a sampled function's dictionary and stream data into a GSampledFunction engine, and turns
 * an engine back into a dictionary with 8-bit samples. A function made from a PDF stream starts
 * without an engine; Load builds it on the first evaluation or sample access, and later calls go
 * straight to it. A function made from an engine keeps a copy at construction, so Load returns at
 * once and does not read back what was written. Load checks sizes and counts before it reserves
 * the sample table, because those numbers come from the document.
 */
#include "model/resources/GOFunctionType0.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GBitWriter.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/functions/GSampledFunction.h"
#include "model/GOException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cmath>

namespace {

// The numbers of an entry that is present and not null; false when it is absent or null.
bool ReadOptionalNumbers(const GADict& dict, const char* key, GTable<double>& out) {
    const GAObject value = dict.Get(GName(key));
    if (value.IsNull())
        return false;
    GOFunction::ReadNumbers(value, out);
    return true;
}

int32_t ReadInt(const GAObject& value) {
    return GANumber(value).GetInt();
}

// creationKind applies to the array alone; the numbers inside are direct in either case.
GAArray GOFunctionType0NumberArray(const GADoc& doc, const GTable<double>& values,
                                   uint32_t creationKind) {
    const GAArray array(doc, creationKind);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

// The sample's place among 256 steps of its range, halves away from zero; samples outside
// the range keep to its ends.
uint32_t QuantiseSample(double sample, double low, double high) {
    const double scaled = (sample - low) / (high - low) * 255.0;
    // Written as a negated test so that NaN also ends here: a range with equal ends and a sample
    // on them divides 0 by 0. In a range of 0 to 1, a sample of 0.5 scales to 127.5 and rounds to
    // 128.
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= 255.0)
        return 255;
    return static_cast<uint32_t>(std::round(scaled));
}

} // namespace

GOFunctionType0::GOFunctionType0(const GAObject& stream) : GOFunction(stream) {}

// WriteStream runs while the base is still being constructed, so it and its helpers are static and
// take all they need as arguments. The kept engine has the original samples, so evaluation here is
// not reduced to the 8-bit values in the stream.
GOFunctionType0::GOFunctionType0(const GADoc& doc, GSampledFunction& engine)
    : GOFunction(WriteStream(doc, engine)) {
    KeepEngineCopy(engine);
}

// The base receives a dictionary without stream data, from which Load could not read samples.
// Keeping the engine copy is therefore essential: it makes Load return before it looks for a
// stream.
GOFunctionType0::GOFunctionType0(const GADoc& doc, GSampledFunction& engine, HeldInMemory)
    : GOFunction(WriteDict(doc, engine)), mHeldSamples(std::make_unique<GBuffer>()) {
    *mHeldSamples = QuantisedSamples(engine);
    KeepEngineCopy(engine);
}

void GOFunctionType0::KeepEngineCopy(GSampledFunction& engine) {
    auto copy = std::make_unique<GSampledFunction>();
    copy->SetOrder(engine.GetOrder());
    copy->SetEncode(engine.GetEncode());
    copy->SetDecode(engine.GetDecode());
    copy->SetSamples(engine.GetSamples(), engine.GetSizes(), engine.GetSampleRange());
    copy->SetRange(engine.GetRange());
    copy->SetDomain(engine.GetDomain());
    mEngine = std::move(copy);
}

GOFunctionType0::~GOFunctionType0() = default;

GADict GOFunctionType0::WriteDict(const GADoc& doc, GSampledFunction& engine) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(GName("Order"), GANumber(doc, engine.GetOrder(), GAObjectImp::kCreateDirect));
    const GTable<int32_t>& sizes = engine.GetSizes();
    const GAArray size(doc, GAObjectImp::kCreateDirect);
    GTable<double> encode;
    // Sizes of 4 and 3 give the Encode array [0 3 0 2], which maps each input onto its whole grid.
    for (int32_t i = 0; i < sizes.GetCount(); ++i) {
        size.Append(GANumber(doc, sizes[i], GAObjectImp::kCreateDirect));
        encode.Append(0.0);
        encode.Append(sizes[i] - 1.0);
    }
    dict.Put(GName("Size"), size);
    dict.Put(GName("Decode"),
             GOFunctionType0NumberArray(doc, engine.GetDecode(), GAObjectImp::kCreateDirect));
    dict.Put(GName("Encode"), GOFunctionType0NumberArray(doc, encode, GAObjectImp::kCreateDirect));
    dict.Put(GName("Range"),
             GOFunctionType0NumberArray(doc, engine.GetRange(), GAObjectImp::kCreateIndirect));
    dict.Put(GName("Domain"),
             GOFunctionType0NumberArray(doc, engine.GetDomain(), GAObjectImp::kCreateIndirect));
    // Must stay equal to the width that QuantisedSamples writes, or readers would split the bytes
    // wrongly.
    dict.Put(GName("BitsPerSample"), GANumber(doc, 8, GAObjectImp::kCreateDirect));
    dict.Put(GName("FunctionType"), GANumber(doc, 0, GAObjectImp::kCreateDirect));
    return dict;
}

GBuffer GOFunctionType0::QuantisedSamples(GSampledFunction& engine) {
    const GTable<double>& samples = engine.GetSamples();
    const GTable<double>& sampleRange = engine.GetSampleRange();
    const int32_t outputs = engine.GetOutputCount();
    GBuffer bytes;
    {
        // The inner scope ends the writer and the stream before the buffer is returned, so neither
        // still refers to it then.
        GMemoryOutStream out(&bytes);
        GBitWriter writer(out);
        for (int32_t j = 0; j < samples.GetCount(); ++j) {
            // The output index runs fastest: with three outputs, sample 7 belongs to output 1 and
            // is scaled by sample range entries 2 and 3. An output without a pair is scaled from 0
            // to 1.
            const int32_t output = outputs > 0 ? j % outputs : 0;
            const bool known = 2 * output + 1 < sampleRange.GetCount();
            const double low = known ? sampleRange[2 * output] : 0.0;
            const double high = known ? sampleRange[2 * output + 1] : 1.0;
            writer.WriteBits(QuantiseSample(samples[j], low, high), 8);
        }
        writer.Flush();
    }
    return bytes;
}

GAObject GOFunctionType0::WriteStream(const GADoc& doc, GSampledFunction& engine) {
    const GADict dict = WriteDict(doc, engine);
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    return GAStream(doc, dict, QuantisedSamples(engine), false, filters);
}

int32_t GOFunctionType0::GetBitsPerSample() const {
    GADict dict;
    if (!GetDict(dict))
        throw GAExWrongObjectType();
    return dict.GetNumber(GName("BitsPerSample")).GetInt();
}

// Everything is gathered in a local engine that becomes mEngine in the last step. After an
// exception mEngine is still null, so the next call tries again from the start.
void GOFunctionType0::Load() {
    if (mEngine)
        return;
    GADict dict;
    if (!GetDict(dict))
        throw GAExWrongObjectType();
    auto engine = std::make_unique<GSampledFunction>();

    const GAObject orderObject = dict.Get(GName("Order"));
    int32_t order = orderObject.GetType() == GAObjectImp::kNumber ? ReadInt(orderObject) : 1;

    GTable<int32_t> sizes;
    const GAObject sizeObject = dict.Get(GName("Size"));
    if (sizeObject.GetType() == GAObjectImp::kArray) {
        const GAArray array(sizeObject);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            sizes.Append(array.GetNumber(i).GetInt());
    } else if (sizeObject.GetType() == GAObjectImp::kNumber) {
        sizes.Append(ReadInt(sizeObject));
    }
    // The product is checked after each factor. It is at most kMaxSamples before a multiplication
    // and a size fits 32 bits, so the 64-bit product cannot overflow.
    int64_t points = 1;
    for (int32_t i = 0; i < sizes.GetCount(); ++i) {
        // An axis with fewer than four samples has too few points for cubic interpolation, so the
        // whole function falls back to linear.
        if (sizes[i] < 4)
            order = 1;
        if (sizes[i] <= 0)
            throw GOSimpleException(1122001);
        points *= sizes[i];
        if (points > kMaxSamples)
            throw GOSimpleException(1122001);
    }

    GTable<double> decode;
    if (ReadOptionalNumbers(dict, "Decode", decode))
        engine->SetDecode(decode);
    GTable<double> encode;
    if (ReadOptionalNumbers(dict, "Encode", encode))
        engine->SetEncode(encode);

    const int32_t bits = GetBitsPerSample();
    if (bits < 1 || bits > 32)
        throw GOSimpleException(1122001);
    const GTable<double> range = GetRange();
    const GTable<double>& domain = GetDomain();
    const int32_t outputs = range.GetCount() / 2;
    const int32_t inputs = domain.GetCount() / 2;
    const int64_t count = points * outputs;
    // The order of the tests matters: inputs is limited before it is used as a shift count. The
    // last test bounds the grid corners of one evaluation, 2^inputs for each output: 16 inputs
    // allow at most 1024 outputs. Passing the first test also makes the cast of count to 32 bits
    // below lossless.
    if (count > kMaxSamples || inputs > kMaxInputs || (order == 3 && inputs > kMaxCubicInputs) ||
        (int64_t(outputs) << inputs) > kMaxSamples)
        throw GOSimpleException(1122001);

    GTable<double> samples;
    samples.Reserve(static_cast<int32_t>(count));
    {
        std::unique_ptr<GInStream> data(GAStream(GetPDFObject()).OpenData(true));
        if (!data)
            throw GOSimpleException(1122001);
        GBitReader reader(*data);
        bool more = true;
        // Stream data that ends early is accepted: once ReadBits reports the end, the remaining
        // samples are 0 and the table still gets its full count.
        for (int64_t i = 0; i < count; ++i) {
            uint32_t value = 0;
            if (more)
                more = reader.ReadBits(bits, value);
            samples.Append(static_cast<double>(value));
        }
    }
    // Samples are stored as raw integers, so each output's sample range is [0 top]: 255 at 8 bits,
    // 1 at 1 bit.
    const double top = bits >= 32 ? 4294967295.0 : std::ldexp(1.0, bits) - 1.0;
    GTable<double> sampleRange;
    sampleRange.Reserve(2 * outputs);
    for (int32_t j = 0; j < outputs; ++j) {
        sampleRange.Append(0.0);
        sampleRange.Append(top);
    }

    engine->SetOrder(order);
    engine->SetSamples(samples, sizes, sampleRange);
    engine->SetRange(range);
    engine->SetDomain(domain);
    mEngine = std::move(engine);
}

void GOFunctionType0::Evaluate(const GTable<double>& input, GTable<double>& output) {
    Load();
    mEngine->Evaluate(input, output);
}

void GOFunctionType0::EvaluateAtGridPoint(const GTable<double>& coordinates,
                                          GTable<double>& output) {
    Load();
    mEngine->EvaluateAtIndex(coordinates, output);
}

// The engine stays owned by this function and is handed out changeable, so what a caller sets on
// it affects later evaluations.
GSampledFunction& GOFunctionType0::GetSampledFunction() {
    Load();
    return *mEngine;
}

const GTable<double>& GOFunctionType0::GetSamples() {
    Load();
    return mEngine->GetSamples();
}

const GTable<int32_t>& GOFunctionType0::GetSize() {
    Load();
    return mEngine->GetSizes();
}
