/*
 * Evaluates functions given as a table of samples on a grid, by linear or cubic interpolation.
 * ReadSamples unpacks bit-packed samples to values from 0 to 1; Init must then check the data and
 * build strides, scratch buffers and cubic tables before any evaluation. An evaluation turns each
 * input into a grid position, interpolates there, and lets Decode map the result to the output
 * range. The outputs of one grid point lie together in the table, and the first input varies
 * fastest.
 */
#include "graphics/functions/FunctionType0.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/functions/Exception.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace GraphicsTools {

FunctionType0::FunctionType0() = default;

FunctionType0::~FunctionType0() = default;

void FunctionType0::ReadSamples(const GAStream& stream, int32_t count, int32_t bitsPerSample,
                                std::vector<double>& samples) {
    samples.clear();
    if (count <= 0 || count > kMaxSampleValues || bitsPerSample < 1 || bitsPerSample > 32)
        return;
    const std::unique_ptr<GInStream> in(stream.OpenData(true));
    ReadSamples(in.get(), count, bitsPerSample, samples);
}

void FunctionType0::ReadSamples(GInStream* in, int32_t count, int32_t bitsPerSample,
                                std::vector<double>& samples) {
    samples.clear();
    if (count <= 0 || count > kMaxSampleValues || bitsPerSample < 1 || bitsPerSample > 32)
        return;
    // Rounded up to whole bytes: 10 samples of 12 bits are 120 bits, (120 + 7) / 8 = 15 bytes. The
    // buffer starts zeroed, so a short or null stream leaves the samples it lacks at 0.
    const int64_t byteCount = (int64_t(count) * bitsPerSample + 7) / 8;
    std::vector<uint8_t> bytes(size_t(byteCount), 0);
    {
        if (in) {
            GBuffer read;
            const int32_t got = in->Read(read, static_cast<int32_t>(byteCount));
            const int32_t usable =
                std::min<int32_t>(std::min(got, read.Length()), static_cast<int32_t>(byteCount));
            if (usable > 0)
                std::memcpy(bytes.data(), read.Data(), size_t(usable));
        }
    }
    const GBuffer buffer(bytes.data(), static_cast<int32_t>(byteCount));
    GMemoryInStream memory(buffer);
    GBitReader reader(memory);
    // The largest code maps to 1: 8 bits give a scale of 1/255, so 51 becomes 0.2. ldexp works in
    // doubles, so 32 bits need no integer shift by the full word.
    const double scale = 1.0 / (std::ldexp(1.0, bitsPerSample) - 1.0);
    samples.resize(size_t(count));
    for (double& sample : samples) {
        uint32_t value = 0;
        reader.ReadBits(bitsPerSample, value);
        sample = ClipToInterval(double(value) * scale, 0.0, 1.0);
    }
}

// Computes the curvature terms CubicValue needs for count samples lying stride apart. A forward
// pass keeps each row's factor in q, then a backward pass resolves the rows from the end; both end
// values are 0. q and result need count entries each, and result must not overlap values.
void FunctionType0::SecondDerivatives(const double* values, int64_t stride, int32_t count,
                                      double* q, double* result) {
    // result doubles as u until the back substitution turns it into the second derivatives.
    double* u = result;
    q[0] = 0.0;
    u[0] = 0.0;
    for (int32_t k = 1; k <= count - 2; ++k) {
        const double w = 2.0 / (q[k - 1] + 4.0);
        q[k] = -0.5 * w;
        const double previous = values[(k - 1) * stride];
        const double current = values[k * stride];
        const double next = values[(k + 1) * stride];
        u[k] = (6.0 * ((next - current) - (current - previous)) - 0.5 * u[k - 1]) * w;
    }
    result[count - 1] = 0.0;
    for (int32_t k = count - 2; k >= 0; --k)
        result[k] = q[k] * result[k + 1] + u[k];
}

double FunctionType0::CubicValue(const double* values, int64_t stride, int32_t count,
                                 const double* m, double d) {
    // The last sample has no right neighbour, so h + 1 would read past the table; this also covers
    // a count of 1.
    if (d >= count - 1)
        return values[(count - 1) * stride];
    const int32_t h = static_cast<int32_t>(std::floor(d));
    const double a = h + 1 - d;
    const double b = d - h;
    // The weights a and b add up to 1. On a sample a is 1 and b is 0, so both cubic terms vanish
    // and the curve passes through the table value.
    return ((a * a * a - a) * m[h] + (b * b * b - b) * m[h + 1]) * (1.0 / 6.0) +
           (b * values[(h + 1) * stride] + a * values[h * stride]);
}

// Maps input j to a position from 0 to size - 1, whose whole part is the lower sample. With domain
// [0, 2], 5 samples and no encoding, 0.5 gives 4 / 2 * 0.5 = 1.
double FunctionType0::EncodedPosition(int32_t j, double x) const {
    const double d0 = domain[size_t(j)].first;
    const double d1 = domain[size_t(j)].second;
    const double last = size[size_t(j)] - 1;
    const double clipped = ClipToInterval(x, d0, d1);
    double e;
    if (encode.empty()) {
        if (d0 == 0.0 && d1 == 1.0)
            e = clipped * last;
        else
            e = last / (d1 - d0) * (clipped - d0);
        // A domain interval of zero width divides by 0 and then multiplies by 0, which gives NaN.
        if (std::isnan(e))
            e = 0.0;
    } else {
        const double e0 = encode[size_t(j)].first;
        const double e1 = encode[size_t(j)].second;
        e = (e1 - e0) / (d1 - d0) * (clipped - d0) + e0;
        if (std::isnan(e))
            e = e0;
    }
    // The clip keeps every table index in range, also for an inverted domain or encoding.
    e = ClipToInterval(e, 0.0, last);
    // A NaN passes the clip, and converting it to an integer index would be undefined.
    return std::isnan(e) ? 0.0 : e;
}

void FunctionType0::Decode(const double* interpolated, double* outputs) const {
    for (int32_t i = 0; i < outputCount; ++i) {
        const double low = range[size_t(2 * i)];
        const double high = range[size_t(2 * i + 1)];
        double d0 = low;
        double d1 = high;
        if (!decode.empty()) {
            d0 = decode[size_t(i)].first;
            d1 = decode[size_t(i)].second;
        }
        outputs[i] = ClipToInterval(interpolated[i] * (d1 - d0) + d0, low, high);
    }
}

void FunctionType0::EvaluateScalar(double input, double* outputs) {
    if (inputCount != 1) {
        // The other inputs stand at their domain starts; the one-input tables of order 3 do not
        // exist for a grid.
        mScalarInputs[0] = input;
        Evaluate(mScalarInputs.data(), outputs);
        return;
    }
    const int32_t s = size[0];
    const int32_t n = outputCount;
    const double e = EncodedPosition(0, input);
    double* values = mInterpolated.data();
    if (order == 3) {
        // Samples of output i start at i and lie n apart, while its second derivatives fill s
        // consecutive entries from i * s, as Init lays them out.
        for (int32_t i = 0; i < n; ++i)
            values[i] =
                CubicValue(samples.data() + i, n, s, secondDerivatives.data() + int64_t(i) * s, e);
    } else {
        const int32_t k = static_cast<int32_t>(e);
        const double* base = samples.data() + int64_t(n) * k;
        if (k + 1 >= s) {
            for (int32_t i = 0; i < n; ++i)
                values[i] = base[i];
        } else {
            const double fraction = e - k;
            for (int32_t i = 0; i < n; ++i)
                values[i] = (base[i + n] - base[i]) * fraction + base[i];
        }
    }
    Decode(values, outputs);
}

void FunctionType0::Evaluate(const double* inputs, double* outputs) {
    if (inputCount == 1) {
        EvaluateScalar(inputs[0], outputs);
        return;
    }
    for (int32_t j = 0; j < inputCount; ++j)
        mPosition[size_t(j)] = EncodedPosition(j, inputs[j]);
    if (order == 3)
        EvaluateTensorCubic(mInterpolated.data());
    else
        EvaluateMultilinear(mInterpolated.data());
    Decode(mInterpolated.data(), outputs);
}

void FunctionType0::EvaluateMultilinear(double* outputs) {
    for (int32_t j = 0; j < inputCount; ++j) {
        const double e = mPosition[size_t(j)];
        const int32_t k = static_cast<int32_t>(e);
        mLower[size_t(j)] = k;
        if (k + 1 >= size[size_t(j)]) {
            mUpper[size_t(j)] = k;
            mFraction[size_t(j)] = 0.0;
        } else {
            mUpper[size_t(j)] = k + 1;
            mFraction[size_t(j)] = e - k;
        }
    }
    std::fill(outputs, outputs + outputCount, 0.0);
    AddCorners(0, 1.0, 0, outputs);
}

void FunctionType0::AddCorners(int32_t j, double weight, int64_t offset, double* outputs) const {
    // A corner of weight 0 adds nothing: skipping it keeps the work within the table's size
    // when inputs sit on grid lines or have one sample.
    if (weight == 0.0)
        return;
    if (j == inputCount) {
        const double* base = samples.data() + offset;
        for (int32_t i = 0; i < outputCount; ++i)
            outputs[i] += weight * base[i];
        return;
    }
    const double f = mFraction[size_t(j)];
    const int64_t stride = mStrides[size_t(j)];
    AddCorners(j + 1, weight * (1.0 - f), offset + stride * mLower[size_t(j)], outputs);
    AddCorners(j + 1, weight * f, offset + stride * mUpper[size_t(j)], outputs);
}

// Reduces the grid one input at a time, last input first, until one value is left for each output.
// A 4 by 5 grid goes from 20 values to 4, then to 1. Here secondDerivatives is scratch for one
// column, whereas with one input it keeps the tables made by Init.
void FunctionType0::EvaluateTensorCubic(double* outputs) {
    const int32_t n = outputCount;
    for (int32_t i = 0; i < n; ++i) {
        double* a = workA.data();
        double* b = workB.data();
        for (int64_t g = 0; g < sampleCount; ++g)
            a[g] = samples[size_t(i + n * g)];
        int64_t points = sampleCount;
        for (int32_t j = inputCount - 1; j >= 0; --j) {
            const int32_t s = size[size_t(j)];
            // Input j is the slowest varying one left, so its samples lie points apart and each p
            // below is one column along it.
            points /= s;
            const double e = mPosition[size_t(j)];
            const int32_t c = static_cast<int32_t>(e);
            if (c >= s - 1) {
                std::copy(a + points * c, a + points * c + points, b);
            } else if (s > 3) {
                for (int64_t p = 0; p < points; ++p) {
                    SecondDerivatives(a + p, points, s, mSplineScratch.data(),
                                      secondDerivatives.data());
                    b[p] = CubicValue(a + p, points, s, secondDerivatives.data(), e);
                }
            } else {
                const double f = e - c;
                for (int64_t p = 0; p < points; ++p)
                    b[p] = (1.0 - f) * a[p + points * c] + f * a[p + points * (c + 1)];
            }
            std::swap(a, b);
        }
        outputs[i] = a[0];
    }
}

void FunctionType0::Init() {
    if (domain.empty() || range.empty() || size.empty() || samples.empty())
        throw Exception("Type 0 function data missing");
    inputCount = static_cast<int32_t>(domain.size());
    outputCount = static_cast<int32_t>(range.size() / 2);
    const size_t m = domain.size();
    bool consistent = (encode.empty() || encode.size() == m) &&
                      (decode.empty() || 2 * decode.size() == range.size()) &&
                      range.size() % 2 == 0 && size.size() >= m;
    for (int32_t s : size)
        consistent = consistent && s >= 1;
    if (!consistent)
        throw Exception("Inconsistent type 0 function data");
    if (order != 1 && order != 3)
        throw Exception("Invalid type 0 function order");
    // The table size in 64 bits, stopped at the limit before it can overflow.
    int64_t points = 1;
    // size may have more entries than domain: all of them count towards the samples required,
    // though only the first m get strides.
    for (int32_t s : size) {
        points *= s;
        if (points * outputCount > kMaxSampleValues)
            throw Exception("Type 0 function data missing");
    }
    if (int64_t(samples.size()) < points * outputCount)
        throw Exception("Type 0 function data missing");
    if (m > size_t(order == 3 ? kMaxCubicInputs : kMaxLinearInputs))
        throw Exception("Inconsistent type 0 function data");
    AllocateOutputBuffer();
    mInterpolated.assign(size_t(outputCount), 0.0);
    mPosition.assign(m, 0.0);
    mScalarInputs.clear();
    for (const auto& interval : domain)
        mScalarInputs.push_back(interval.first);
    mLower.assign(m, 0);
    mUpper.assign(m, 0);
    mFraction.assign(m, 0.0);
    mStrides.assign(m, 0);
    // Strides count doubles, not grid points: with 3 outputs and sizes 4 and 5 they are 3 and 12.
    int64_t stride = outputCount;
    for (size_t j = 0; j < m; ++j) {
        mStrides[j] = stride;
        stride *= size[j];
    }
    if (order != 3)
        return;
    if (m == 1) {
        const int32_t s = size[0];
        // Fewer than 4 samples fall back to linear, so EvaluateScalar, which tests order, does not
        // read the cubic table left unbuilt here.
        if (s < 4) {
            order = 1;
            return;
        }
        secondDerivatives.assign(size_t(s) * size_t(outputCount), 0.0);
        mSplineScratch.assign(size_t(s), 0.0);
        for (int32_t i = 0; i < outputCount; ++i)
            SecondDerivatives(samples.data() + i, outputCount, s, mSplineScratch.data(),
                              secondDerivatives.data() + int64_t(i) * s);
        return;
    }
    const int32_t largest = *std::max_element(size.begin(), size.begin() + int64_t(m));
    sampleCount = static_cast<int32_t>(points);
    // With at most 3 samples per input the tensor reduction would blend linearly along each one
    // anyway, so the multilinear path interpolates the same way without the work buffers.
    if (largest <= 3) {
        order = 1;
        return;
    }
    // The tensor reduction walks the grid of the first m inputs.
    int64_t grid = 1;
    for (size_t j = 0; j < m; ++j)
        grid *= size[j];
    sampleCount = static_cast<int32_t>(grid);
    workA.assign(size_t(grid), 0.0);
    // Shorter than workA because the first pass already writes a grid reduced by the last input;
    // later passes need less still.
    workB.assign(size_t(grid / size[m - 1]), 0.0);
    secondDerivatives.assign(size_t(largest), 0.0);
    mSplineScratch.assign(size_t(largest), 0.0);
}

// Grids are judged by their sizes alone. With one input each step is compared with the first, not
// the previous, so slow drift is caught too: 0, 0.25, 1 has steps 0.25 and 0.75 and is not linear.
// Encoding, decoding and range clipping are not considered.
bool FunctionType0::IsLinear() {
    if (inputCount != 1) {
        for (int32_t s : size) {
            if (s > 2)
                return false;
        }
        return true;
    }
    const int32_t n = outputCount;
    const int32_t s = size[0];
    for (int32_t i = 0; i < n; ++i) {
        if (s < 2)
            continue;
        const double first = samples[size_t(n + i)] - samples[size_t(i)];
        for (int32_t k = 2; k < s; ++k) {
            const double step = samples[size_t(k * n + i)] - samples[size_t((k - 1) * n + i)];
            if (std::fabs(step - first) > 0.0001)
                return false;
        }
    }
    return true;
}

} // namespace GraphicsTools
