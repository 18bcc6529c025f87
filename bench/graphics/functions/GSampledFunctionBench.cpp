// Evaluations per second of a sampled function on the colour-conversion grids (17 points per
// input, 4 outputs, multilinear), beside a Little CMS float CLUT stage of the same grid and
// samples evaluated through cmsPipelineEvalFloat. Each iteration evaluates ten million inputs.
#include "graphics/functions/GSampledFunction.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Evaluates the same random grid and the same random inputs through two interpolators, once for
// three inputs and once for four. Fixed seeds in RandomSamples and RandomInputs give both benches
// identical numbers, and only the order of the table differs between them. The tables, the
// function and the pipeline are built before the timed loop, which then cycles through a batch of
// 4,096 inputs.
constexpr int32_t kPoints = 17;
constexpr int32_t kOutputs = 4;
constexpr int32_t kInputBatch = 4096;
constexpr int64_t kEvaluations = 10000000;

// Grid nodes, not table entries: 17^3 = 4,913 for three inputs and 17^4 = 83,521 for four. An
// int32_t holds the result up to seven inputs; 17^8 would overflow it.
int32_t GridSize(int32_t inputs) {
    int32_t size = 1;
    for (int32_t i = 0; i < inputs; ++i)
        size *= kPoints;
    return size;
}

// Samples in [0, 1], with the first input fastest (our order); Little CMS wants the last input
// fastest, so its table is the same samples re-indexed.
std::vector<float> RandomSamples(int32_t inputs) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> pick(0, 1);
    std::vector<float> samples(size_t(GridSize(inputs)) * kOutputs);
    for (float& s : samples)
        s = pick(random);
    return samples;
}

std::vector<float> RandomInputs(int32_t inputs) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> pick(0, 1);
    // One flat array, with the coordinates of a point side by side: with three inputs, point 2
    // starts at index 6.
    std::vector<float> values(size_t(kInputBatch) * inputs);
    for (float& v : values)
        v = pick(random);
    return values;
}

void BM_GSampledFunction(benchmark::State& state) {
    const int32_t inputs = int32_t(state.range(0));
    const std::vector<float> samples = RandomSamples(inputs);
    GSampledFunction function;
    GTable<double> domain;
    GTable<double> range;
    GTable<int32_t> sizes;
    for (int32_t i = 0; i < inputs; ++i) {
        domain.Append(0);
        domain.Append(1);
        sizes.Append(kPoints);
    }
    for (int32_t i = 0; i < kOutputs; ++i) {
        range.Append(0);
        range.Append(1);
    }
    GTable<double> table;
    table.Reserve(int32_t(samples.size()));
    for (float s : samples)
        table.Append(s);
    function.SetDomain(domain);
    function.SetRange(range);
    // The [0, 1] pairs in range serve twice, as the function's range and as the last argument
    // here.
    function.SetSamples(table, sizes, range);
    const std::vector<float> values = RandomInputs(inputs);
    GTable<double> input;
    input.Resize(inputs);
    GTable<double> output;
    for (auto _ : state) {
        for (int64_t n = 0; n < kEvaluations; ++n) {
            // The batch comes round about 2,441 times in ten million evaluations. The copy below
            // from float to double is part of the measured time.
            const float* v = values.data() + (n % kInputBatch) * inputs;
            for (int32_t j = 0; j < inputs; ++j)
                input[j] = v[j];
            function.Evaluate(input, output);
            benchmark::DoNotOptimize(output.GetElements());
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

void BM_LittleCMSFloatCLUT(benchmark::State& state) {
    const int32_t inputs = int32_t(state.range(0));
    const std::vector<float> samples = RandomSamples(inputs);
    const int32_t points = GridSize(inputs);
    // Re-indexed: our flat number k0 + 17 k1 + ... becomes Little CMS's k(m-1) + 17 k(m-2) + ...
    std::vector<cmsFloat32Number> table(samples.size());
    for (int32_t flat = 0; flat < points; ++flat) {
        int32_t rest = flat;
        int32_t reversed = 0;
        for (int32_t j = 0; j < inputs; ++j) {
            // Takes the base-17 digits of flat from the lowest up and pushes them into reversed
            // from the highest down. With three inputs, flat 902 = 1 + 2 * 17 + 3 * 289 becomes (1
            // * 17 + 2) * 17 + 3 = 326. The four outputs of a node keep their order and move
            // together.
            reversed = reversed * kPoints + rest % kPoints;
            rest /= kPoints;
        }
        for (int32_t i = 0; i < kOutputs; ++i)
            table[size_t(reversed) * kOutputs + i] = samples[size_t(flat) * kOutputs + i];
    }
    cmsStage* stage =
        cmsStageAllocCLutFloat(nullptr, kPoints, cmsUInt32Number(inputs), kOutputs, table.data());
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), kOutputs);
    // The pipeline owns the stage from here on, so cmsPipelineFree releases both and the stage
    // must not be freed separately.
    cmsPipelineInsertStage(pipeline, cmsAT_END, stage);
    const std::vector<float> values = RandomInputs(inputs);
    cmsFloat32Number out[kOutputs];
    for (auto _ : state) {
        for (int64_t n = 0; n < kEvaluations; ++n) {
            cmsPipelineEvalFloat(values.data() + (n % kInputBatch) * inputs, out, pipeline);
            benchmark::DoNotOptimize(out);
        }
    }
    cmsPipelineFree(pipeline);
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

// A single iteration is enough, as it already holds kEvaluations calls. The argument is the number
// of inputs.
BENCHMARK(BM_GSampledFunction)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSFloatCLUT)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
