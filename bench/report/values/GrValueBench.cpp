// Values are hashed once or more per finding: a record keeps its values in a table keyed by
// value, and groupings count equal values. Measured per finding of six typical values (a page
// number, a measure, a font name, a message id, a colour-space family, a flag) against hashing
// the same fields with the standard library's hashes; and the lookup of equal values in a GDict
// keyed by value against std::unordered_map with the same hash and equality.
#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueWithUnit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kFindings = 1000;

struct Finding {
    std::vector<GrValueRef> mValues;
    // The same information as plain fields, for the standard hashes.
    double mPage;
    double mWidth;
    std::u16string mFont;
    int32_t mMessage;
    std::string mFamily;
    bool mFlag;
};

std::vector<Finding> MakeFindings() {
    std::vector<Finding> findings;
    const char* const families[] = {"DeviceCMYK", "DeviceRGB", "ICCBased", "Separation"};
    for (int32_t i = 0; i < kFindings; ++i) {
        Finding f;
        f.mPage = i % 50;
        f.mWidth = 0.25 + i * 0.125;
        const std::string font = "Helvetica-Bold-" + std::to_string(i % 40);
        f.mFont.assign(font.begin(), font.end());
        f.mMessage = 5201000 + i % 30;
        f.mFamily = families[i % 4];
        f.mFlag = (i % 3) == 0;
        f.mValues.emplace_back(new GrValueNumber(f.mPage));
        f.mValues.emplace_back(new GrValueWithUnit(new GrValueNumber(f.mWidth)));
        f.mValues.emplace_back(new GrValueString(GString(font.c_str())));
        f.mValues.emplace_back(new GrValueStringID(f.mMessage));
        f.mValues.emplace_back(new GrValueBuffer(GBuffer(f.mFamily.c_str())));
        f.mValues.emplace_back(GrValueBool::Get(f.mFlag));
        findings.push_back(std::move(f));
    }
    return findings;
}

void BM_HashFindingValues(benchmark::State& state) {
    const std::vector<Finding> findings = MakeFindings();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const Finding& f : findings) {
            for (const GrValueRef& value : f.mValues)
                sum += value->Hash();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFindings);
}
BENCHMARK(BM_HashFindingValues);

void BM_HashFindingFieldsStd(benchmark::State& state) {
    const std::vector<Finding> findings = MakeFindings();
    for (auto _ : state) {
        size_t sum = 0;
        for (const Finding& f : findings) {
            sum += std::hash<double>()(f.mPage);
            sum += ~std::hash<double>()(f.mWidth);
            sum += std::hash<std::u16string>()(f.mFont);
            sum += std::hash<int32_t>()(f.mMessage);
            sum += std::hash<std::string>()(f.mFamily);
            sum += std::hash<bool>()(f.mFlag);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFindings);
}
BENCHMARK(BM_HashFindingFieldsStd);

struct ValueHash {
    size_t operator()(const GrValueRef& value) const { return value->Hash(); }
};
struct ValueEqual {
    bool operator()(const GrValueRef& a, const GrValueRef& b) const { return a->Equals(*b); }
};

// Distinct keys, asked for with equal values made apart from the keys.
std::vector<GrValueRef> MakeKeys(int32_t count, int32_t salt) {
    std::vector<GrValueRef> keys;
    for (int32_t i = 0; i < count; ++i) {
        if (i % 2 == 0)
            keys.emplace_back(new GrValueNumber(i * 0.5 + salt * 0.0));
        else
            keys.emplace_back(new GrValueString(GString(("Font " + std::to_string(i)).c_str())));
    }
    return keys;
}

void BM_LookupValuesGDict(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const std::vector<GrValueRef> keys = MakeKeys(count, 0);
    const std::vector<GrValueRef> probes = MakeKeys(count, 1);
    GDict<GrValueRef, int32_t> dict;
    for (int32_t i = 0; i < count; ++i)
        dict.Set(keys[i], i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const GrValueRef& probe : probes)
            sum += *dict.Find(probe);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LookupValuesGDict)->Arg(100)->Arg(10000);

void BM_LookupValuesStdUnorderedMap(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const std::vector<GrValueRef> keys = MakeKeys(count, 0);
    const std::vector<GrValueRef> probes = MakeKeys(count, 1);
    std::unordered_map<GrValueRef, int32_t, ValueHash, ValueEqual> map;
    for (int32_t i = 0; i < count; ++i)
        map.emplace(keys[i], i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const GrValueRef& probe : probes)
            sum += map.find(probe)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LookupValuesStdUnorderedMap)->Arg(100)->Arg(10000);

} // namespace
