/*
 * Builds function evaluators from PDF function objects and remembers those that come from indirect
 * objects. A request passes from GetFunction to GetOrCreate, which consults the cache and guards
 * against runaway recursion, then to Create, which picks a reader by kind and initialises the
 * result. Type 3 functions re-enter GetOrCreate for their parts, so mCache, mBuilding and mDepth
 * are shared by the whole recursion. Failures travel as exceptions, and the bookkeeping is undone
 * while they unwind.
 */
#include "graphics/shading/FunctionFactory.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/FunctionType0.h"
#include "graphics/functions/FunctionType2.h"
#include "graphics/functions/FunctionType3.h"
#include "graphics/functions/FunctionType4.h"
#include "graphics/shading/DictionaryReaders.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <string>

namespace PDFTools {

using GraphicsTools::Function;

namespace {

const char kInconsistentSubFunctions[] = "Inconsistent sub function array in type 3 function";

// Object number and generation together identify an indirect object. Direct objects must not be
// looked up by this key, which is why GetOrCreate computes it for indirect ones alone.
std::pair<int32_t, int32_t> FunctionKey(const GAObject& object) {
    return {int32_t(object.GetObjNum()), int32_t(object.GetImp()->GetGenNum())};
}

// Domain is stored as pairs but Range as a flat list, so the number of outputs is range.size() /
// 2. An absent entry leaves the evaluator's own default.
void ReadDomainAndRange(const GADict& dict, Function& function) {
    GAArray array;
    if (GetOptionalArray(dict, "Domain", array))
        function.domain = ReadIntervalList(array);
    if (GetOptionalArray(dict, "Range", array))
        function.range = ReadNumberList(array);
}

} // namespace

FunctionFactory::FunctionFactory() : mImpl(std::make_shared<FunctionFactoryImpl>()) {}

// The method is const, yet it can fill the cache: constness covers the handle's pointer, not the
// implementation behind it.
std::shared_ptr<Function> FunctionFactory::GetFunction(const GOFunction* function) const {
    if (!function || function->GetFunctionKind() == GOFunction::kIdentity)
        return nullptr;
    return mImpl->GetOrCreate(*function);
}

std::shared_ptr<Function>
FunctionFactory::FunctionFactoryImpl::GetOrCreate(const GOFunction& function) {
    const GAObject& object = function.GetPDFObject();
    const bool direct = object.IsDirect();
    std::pair<int32_t, int32_t> key;
    if (!direct) {
        key = FunctionKey(object);
        const auto found = mCache.find(key);
        if (found != mCache.end())
            return found->second;
        // The object is still being built further up the call chain, so it contains itself. If A
        // lists B and B lists A, the second visit to A throws here instead of recursing without
        // end.
        if (mBuilding.count(key))
            throw GraphicsTools::Exception(kInconsistentSubFunctions);
    }
    // Direct objects have no entry in mBuilding, so this limit is what bounds recursion through
    // them. Up to 32 functions can be under construction at once and the 33rd throws; cache hits
    // return earlier and do not count. The test precedes the guard, so a refusal here leaves
    // mDepth untouched.
    if (mDepth >= kMaxNesting)
        throw GraphicsTools::Exception(kInconsistentSubFunctions);
    // Restores the depth and the building mark on every exit, including exceptions from Create.
    // Without it, one malformed function would leave its key marked, and a later request for it
    // would be reported as a cycle.
    struct Guard {
        FunctionFactoryImpl& factory;
        std::pair<int32_t, int32_t> key;
        bool tracked;
        ~Guard() {
            --factory.mDepth;
            if (tracked)
                factory.mBuilding.erase(key);
        }
    } guard{*this, key, !direct};
    ++mDepth;
    if (!direct)
        mBuilding[key] = true;
    std::shared_ptr<Function> built = Create(function);
    // Stored only after Create has returned, so a function whose reading or initialisation threw
    // is never cached and is tried again on the next request. Empty results are not cached either.
    if (built && !direct)
        mCache[key] = built;
    return built;
}

std::shared_ptr<Function> FunctionFactory::FunctionFactoryImpl::Create(const GOFunction& function) {
    const GAObject& object = function.GetPDFObject();
    std::shared_ptr<Function> built;
    switch (function.GetFunctionKind()) {
    case GOFunction::kSampled: {
        const auto* sampled = dynamic_cast<const GOFunctionType0*>(&function);
        // Samples held in memory take precedence over the object's stream; without them the object
        // itself is read as a stream.
        const GBuffer* held = sampled ? sampled->GetHeldSamples() : nullptr;
        built = held ? ReadHeldType0(object, *held) : ReadType0(object);
        break;
    }
    case GOFunction::kExponential:
        built = ReadType2(object);
        break;
    case GOFunction::kStitching:
        built = ReadType3(object);
        break;
    case GOFunction::kCalculator:
        built = ReadType4(object);
        break;
    default:
        return nullptr;
    }
    // Runs after the reader has filled in the entries. The parts of a type 3 function have already
    // passed through here themselves, because ReadType3 obtains them from GetOrCreate.
    built->Init();
    return built;
}

std::unique_ptr<GraphicsTools::FunctionType0>
FunctionFactory::FunctionFactoryImpl::ReadType0(const GAObject& object) {
    const GAStream stream(object);
    // The lambda refers to the local stream, which works because ReadType0Entries calls it before
    // returning and does not keep it.
    return ReadType0Entries(
        stream.GetDict(), [&stream](int32_t count, int32_t bits, std::vector<double>& samples) {
            GraphicsTools::FunctionType0::ReadSamples(stream, count, bits, samples);
        });
}

std::unique_ptr<GraphicsTools::FunctionType0>
FunctionFactory::FunctionFactoryImpl::ReadHeldType0(const GAObject& object, const GBuffer& held) {
    return ReadType0Entries(
        GADict(object), [&held](int32_t count, int32_t bits, std::vector<double>& samples) {
            GMemoryInStream data(held);
            GraphicsTools::FunctionType0::ReadSamples(&data, count, bits, samples);
        });
}

// Shared by both sources of samples. Range and Size have to be read before the samples, since the
// number of values to request is computed from them; without BitsPerSample no samples are read.
std::unique_ptr<GraphicsTools::FunctionType0>
FunctionFactory::FunctionFactoryImpl::ReadType0Entries(
    const GADict& dict,
    const std::function<void(int32_t, int32_t, std::vector<double>&)>& readSamples) {
    auto function = std::make_unique<GraphicsTools::FunctionType0>();
    ReadDomainAndRange(dict, *function);
    GAArray array;
    if (GetOptionalArray(dict, "Encode", array))
        function->encode = ReadIntervalList(array);
    if (GetOptionalArray(dict, "Decode", array))
        function->decode = ReadIntervalList(array);
    GetOptionalInt(dict, function->order, "Order");
    if (GetOptionalArray(dict, "Size", array))
        function->size = ReadIntegerList(array);
    int32_t bitsPerSample = 0;
    if (GetOptionalInt(dict, bitsPerSample, "BitsPerSample")) {
        // The table's values, stopped past the largest table so that no product overflows.
        int64_t count = int64_t(function->range.size() / 2);
        // The product of the output count and every dimension: a Range of 6 numbers gives 3
        // outputs, and with Size [4 5] the count is 3 * 4 * 5 = 60. A zero or negative dimension
        // makes it 0. A product over the limit is cut to the limit plus one, so it still shows as
        // too large.
        for (int32_t s : function->size) {
            count *= s > 0 ? s : 0;
            if (count > GraphicsTools::FunctionType0::kMaxSampleValues)
                count = GraphicsTools::FunctionType0::kMaxSampleValues + 1;
        }
        // With no dimensions the loop never runs, and count would otherwise still hold the number
        // of outputs.
        if (function->size.empty())
            count = 0;
        readSamples(int32_t(count), bitsPerSample, function->samples);
    }
    return function;
}

std::unique_ptr<GraphicsTools::FunctionType2>
FunctionFactory::FunctionFactoryImpl::ReadType2(const GAObject& object) {
    const GADict dict(object);
    auto function = std::make_unique<GraphicsTools::FunctionType2>();
    ReadDomainAndRange(dict, *function);
    GAArray array;
    if (GetOptionalArray(dict, "C0", array))
        function->c0 = ReadNumberList(array);
    if (GetOptionalArray(dict, "C1", array))
        function->c1 = ReadNumberList(array);
    GetOptionalReal(dict, function->exponent, "N");
    return function;
}

std::unique_ptr<GraphicsTools::FunctionType3>
FunctionFactory::FunctionFactoryImpl::ReadType3(const GAObject& object) {
    const GADict dict(object);
    auto function = std::make_unique<GraphicsTools::FunctionType3>();
    ReadDomainAndRange(dict, *function);
    GAArray array;
    // Kept as a flat list here, unlike the pairs used for a sampled function's Encode.
    if (GetOptionalArray(dict, "Encode", array))
        function->encode = ReadNumberList(array);
    if (GetOptionalArray(dict, "Bounds", array))
        function->bounds = ReadNumberList(array);
    const GAArray functions = dict.GetArray(GName("Functions"));
    const int32_t count = functions.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GOFunction* sub = GOObjectFactory::Instance()->GetFunction(functions.Get(i));
        // An empty slot is pushed for a part that yields no evaluator, so positions keep matching
        // the Functions array. GetOrCreate is called directly to stay within the same depth count
        // and cycle check.
        function->functions.push_back(sub ? GetOrCreate(*sub) : nullptr);
    }
    return function;
}

std::unique_ptr<GraphicsTools::FunctionType4>
FunctionFactory::FunctionFactoryImpl::ReadType4(const GAObject& object) {
    const GAStream stream(object);
    const GADict dict = stream.GetDict();
    auto function = std::make_unique<GraphicsTools::FunctionType4>();
    ReadDomainAndRange(dict, *function);
    std::string text;
    const std::unique_ptr<GInStream> in(stream.OpenData(true));
    if (in) {
        GBuffer piece;
        while (in->Read(piece, 4096) > 0) {
            // Checked before appending, so the text never grows past kMaxProgramLength (16777216
            // bytes), however much the stream delivers. A stream that does not open leaves the
            // program text empty.
            if (int64_t(text.size()) + piece.Length() > kMaxProgramLength)
                throw GraphicsTools::Exception("Type 4 function program too long");
            text.append(piece.Data(), size_t(piece.Length()));
        }
    }
    function->SetProgram(text);
    return function;
}

} // namespace PDFTools
