// Single-input evaluation of the four PDF function types, 10^7 calls each, against the same
// mathematics written directly: pow per call for the exponential, a plain lerp in the same
// table for the sampled function, x * x * 0.5 for the calculator program.
#include "graphics/functions/FunctionType0.h"
#include "graphics/functions/FunctionType2.h"
#include "graphics/functions/FunctionType3.h"
#include "graphics/functions/FunctionType4.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Times one scalar evaluation per benchmark iteration, both for function objects whose fields are
// filled in before Init is called and for hand-written loops over the same formula. Both kinds
// take x from NextInput and hand the result to DoNotOptimize, so that overhead is common to a pair
// and the difference between them is the cost of the function object. The iteration count is fixed
// at kCalls, so paired loops also see the same sequence of inputs.
constexpr int64_t kCalls = 10000000;
constexpr int32_t kTableSize = 256;

// Inputs sweep the domain in steps that do not repeat with the table's period.
inline double NextInput(double& x) {
    x += 0.000123456789;
    // From a start at 0, x stays above 0 and at most 1: 0.99995 steps to about 1.00007 and wraps
    // to about 0.00007.
    if (x > 1.0)
        x -= 1.0;
    return x;
}

std::vector<double> Table() {
    std::vector<double> samples(kTableSize);
    // The samples stay within [0, 1], the range Sampled declares, so clipping to it would change
    // none of them. The sine's argument runs up to 12.75, about two full waves.
    for (int32_t i = 0; i < kTableSize; ++i)
        samples[size_t(i)] = 0.5 + 0.5 * std::sin(i * 0.05);
    return samples;
}

std::unique_ptr<GraphicsTools::FunctionType0> Sampled(int32_t order) {
    auto f = std::make_unique<GraphicsTools::FunctionType0>();
    f->domain = {{0, 1}};
    f->range = {0, 1};
    f->size = {kTableSize};
    f->samples = Table();
    f->order = order;
    f->Init();
    return f;
}

std::shared_ptr<GraphicsTools::FunctionType2> Exponential(double c0, double c1) {
    auto f = std::make_shared<GraphicsTools::FunctionType2>();
    f->domain = {{0, 1}};
    f->c0 = {c0};
    f->c1 = {c1};
    f->exponent = 2.2;
    f->Init();
    return f;
}

void BM_Type0Order1(benchmark::State& state) {
    auto f = Sampled(1);
    double x = 0, y = 0;
    for (auto _ : state) {
        f->EvaluateScalar(NextInput(x), &y);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Type0Order1)->Iterations(kCalls);

void BM_Type0Order3(benchmark::State& state) {
    auto f = Sampled(3);
    double x = 0, y = 0;
    for (auto _ : state) {
        f->EvaluateScalar(NextInput(x), &y);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Type0Order3)->Iterations(kCalls);

void BM_DirectLerp(benchmark::State& state) {
    const std::vector<double> table = Table();
    double x = 0, y = 0;
    for (auto _ : state) {
        // 256 samples bound 255 intervals: x = 0.5 gives e = 127.5, k = 127 and the midpoint of
        // samples 127 and 128.
        const double e = NextInput(x) * (kTableSize - 1);
        const int32_t k = static_cast<int32_t>(e);
        // At x = 1, k is 255 and there is no sample 256 to blend with, so the last sample is taken
        // as it is.
        y = k + 1 >= kTableSize
                ? table[size_t(k)]
                : table[size_t(k)] + (table[size_t(k + 1)] - table[size_t(k)]) * (e - k);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_DirectLerp)->Iterations(kCalls);

void BM_Type2(benchmark::State& state) {
    auto f = Exponential(0.1, 0.9);
    double x = 0, y = 0;
    for (auto _ : state) {
        f->EvaluateScalar(NextInput(x), &y);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Type2)->Iterations(kCalls);

void BM_DirectPow(benchmark::State& state) {
    double x = 0, y = 0;
    for (auto _ : state) {
        // The constants repeat those of BM_Type2 and must change with them: c0 = 0.1, c1 = 0.9,
        // exponent 2.2.
        y = 0.1 + std::pow(NextInput(x), 2.2) * (0.9 - 0.1);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_DirectPow)->Iterations(kCalls);

void BM_Type3(benchmark::State& state) {
    GraphicsTools::FunctionType3 f;
    f.domain = {{0, 1}};
    f.functions = {Exponential(0, 1), Exponential(1, 0)};
    // An x of 0.75 lies in the second piece, where encode maps [0.5, 1] onto [0, 1]:
    // Exponential(1, 0) gets 0.5 and gives 1 - 0.5^2.2, about 0.78.
    f.bounds = {0.5};
    f.encode = {0, 1, 0, 1};
    f.Init();
    double x = 0, y = 0;
    for (auto _ : state) {
        f.EvaluateScalar(NextInput(x), &y);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Type3)->Iterations(kCalls);

void BM_DirectStitchedPow(benchmark::State& state) {
    double x = 0, y = 0;
    for (auto _ : state) {
        const double in = NextInput(x);
        // The pieces meet at 0.5, where either formula gives 1, so the choice of < over <= does
        // not alter the result.
        y = in < 0.5 ? std::pow(in * 2, 2.2) : 1 - std::pow(in * 2 - 1, 2.2);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_DirectStitchedPow)->Iterations(kCalls);

void BM_Type4(benchmark::State& state) {
    GraphicsTools::FunctionType4 f;
    f.domain = {{0, 1}};
    f.range = {0, 1};
    // The program squares its input and halves it: 0.8 becomes 0.64, then 0.32. Results stay at or
    // below 0.5, inside the declared range.
    f.SetProgram("{ dup mul 0.5 mul }");
    f.Init();
    double x = 0, y = 0;
    for (auto _ : state) {
        f.EvaluateScalar(NextInput(x), &y);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Type4)->Iterations(kCalls);

void BM_DirectExpression(benchmark::State& state) {
    double x = 0, y = 0;
    for (auto _ : state) {
        const double in = NextInput(x);
        y = in * in * 0.5;
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_DirectExpression)->Iterations(kCalls);

} // namespace
