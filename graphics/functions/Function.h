#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace GraphicsTools {

// x clipped to [low, high]: low when low > x, otherwise the smaller of high and x. Written so
// that a NaN passes through; an inverted interval gives low below it and high otherwise.
inline double ClipToInterval(double x, double low, double high) {
    if (low > x)
        return low;
    return high < x ? high : x;
}

// A PDF function as a fast evaluator of doubles. The factory fills the public data, calls Init
// once, and the shading code then evaluates it many times. Evaluation writes per-object scratch
// buffers, so one object is evaluated by one thread at a time.
class Function {
public:
    Function();
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    // Reads inputCount inputs and writes outputCount outputs.
    virtual void Evaluate(const double* inputs, double* outputs) = 0;
    virtual void EvaluateScalar(double input, double* outputs) = 0;
    virtual ~Function();
    // Checks the data and prepares evaluation; throws GraphicsTools::Exception when it is
    // unusable. This base version only (re)allocates the output buffer of outputCount doubles.
    virtual void Init();
    virtual bool IsLinear() = 0;

    int32_t inputCount = 0;
    int32_t outputCount = 0;
    std::vector<std::pair<double, double>> domain;
    // Low and high per output, or empty when the function has no Range.
    std::vector<double> range;
    std::unique_ptr<double[]> outputBuffer;

protected:
    void AllocateOutputBuffer();
    // Clips each output to its Range pair, when there is a Range. Inline: every evaluation ends
    // here.
    void ClipToRange(double* outputs) const {
        const size_t pairs = std::min(size_t(outputCount > 0 ? outputCount : 0), range.size() / 2);
        const double* bounds = range.data();
        for (size_t i = 0; i < pairs; ++i)
            outputs[i] = ClipToInterval(outputs[i], bounds[2 * i], bounds[2 * i + 1]);
    }
};

} // namespace GraphicsTools
