#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GADict;
class GAObject;
class GBuffer;
class GOFunction;

namespace GraphicsTools {
class Function;
class FunctionType0;
class FunctionType2;
class FunctionType3;
class FunctionType4;
} // namespace GraphicsTools

namespace PDFTools {

// Turns the model's functions into validated evaluators, cached per indirect PDF object.
// Copies of the handle share one cache.
class FunctionFactory {
public:
    class FunctionFactoryImpl;

    FunctionFactory();

    // Empty for null and for the identity.
    std::shared_ptr<GraphicsTools::Function> GetFunction(const GOFunction* function) const;

    FunctionFactoryImpl& Impl() const { return *mImpl; }

private:
    std::shared_ptr<FunctionFactoryImpl> mImpl;
};

class FunctionFactory::FunctionFactoryImpl {
public:
    // How deeply type 3 functions may nest.
    static constexpr int32_t kMaxNesting = 32;
    // The most program text a type 4 stream may deliver.
    static constexpr int64_t kMaxProgramLength = int64_t(1) << 24;

    // Indirect objects come from the cache when built before; a function reached again through
    // its own "Functions", or nested deeper than kMaxNesting, raises GraphicsTools::Exception
    // "Inconsistent sub function array in type 3 function".
    std::shared_ptr<GraphicsTools::Function> GetOrCreate(const GOFunction& function);
    // Built by kind and initialised; empty for kinds outside 1 to 4. Init failures pass.
    std::shared_ptr<GraphicsTools::Function> Create(const GOFunction& function);

    std::unique_ptr<GraphicsTools::FunctionType0> ReadType0(const GAObject& object);
    // A sampled function held in memory: its dictionary's entries and the held sample bytes.
    std::unique_ptr<GraphicsTools::FunctionType0> ReadHeldType0(const GAObject& object,
                                                                const GBuffer& held);
    std::unique_ptr<GraphicsTools::FunctionType2> ReadType2(const GAObject& object);
    std::unique_ptr<GraphicsTools::FunctionType3> ReadType3(const GAObject& object);
    std::unique_ptr<GraphicsTools::FunctionType4> ReadType4(const GAObject& object);

    size_t CachedCount() const { return mCache.size(); }

private:
    // The entries of a sampled function's dictionary, its samples read through readSamples
    // (count, bits per sample, out).
    std::unique_ptr<GraphicsTools::FunctionType0> ReadType0Entries(
        const GADict& dict,
        const std::function<void(int32_t, int32_t, std::vector<double>&)>& readSamples);

    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<GraphicsTools::Function>> mCache;
    std::map<std::pair<int32_t, int32_t>, bool> mBuilding;
    int32_t mDepth = 0;
};

} // namespace PDFTools
