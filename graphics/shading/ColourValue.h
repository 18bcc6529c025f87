#pragma once

#include <cstdint>
#include <vector>

namespace GraphicsTools {

// A span cut into runs of one colour: n components per run, run after run from the span's left
// end, and each run's length in pixels.
class ColourValue {
public:
    virtual ~ColourValue();
    // Components a whole number of runs, lengths not negative, components in [0, 1].
    virtual bool IsValid() const;

    std::vector<float> components;
    std::vector<int32_t> runLengths;
    // Per run, the parameter whose colour (of the shading's one function) it has; empty when
    // the runs' colours are no function's of one parameter.
    std::vector<float> parameters;
    int32_t n = 0;
};

} // namespace GraphicsTools
