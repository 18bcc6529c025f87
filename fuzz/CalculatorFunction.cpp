// Compiles the input as a calculator-function program and runs it on awkward inputs. The first
// byte picks the input and output counts and the domain, the second and third the input values
// (NaN, infinities, huge and ordinary numbers); the rest is the program text. A program may be
// refused or fail while running, but only with the function error; every output it gives lies in
// its Range or is a NaN passed through.
#include "graphics/functions/Exception.h"
#include "graphics/functions/FunctionType4.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

const double kInputs[] = {0.5,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          0.0,
                          -1e300,
                          2147483648.0,
                          -7.25};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 65536)
        return 0;
    const size_t inputCount = 1 + data[0] % 4;
    const size_t outputCount = 1 + (data[0] / 4) % 4;
    const bool wide = (data[0] & 0x10) != 0;
    const uint32_t picks = uint32_t(data[1]) | uint32_t(data[2]) << 8;
    std::vector<double> inputs;
    for (size_t j = 0; j < inputCount; ++j)
        inputs.push_back(kInputs[(picks >> (3 * j)) % 8]);
    const std::string program(reinterpret_cast<const char*>(data + 3), size - 3);

    GraphicsTools::FunctionType4 f;
    f.domain.assign(inputCount, wide ? std::make_pair(-1e300, 1e300) : std::make_pair(0.0, 1.0));
    for (size_t i = 0; i < outputCount; ++i)
        f.range.insert(f.range.end(), {-1000.0, 1000.0});
    try {
        f.SetProgram(program);
    } catch (const GraphicsTools::Exception& e) {
        Check(e.Message() == "syntax error");
        return 0;
    }
    f.Init();
    std::vector<double> outputs(outputCount);
    for (int pass = 0; pass < 2; ++pass) {
        try {
            if (pass == 0)
                f.Evaluate(inputs.data(), outputs.data());
            else
                f.EvaluateScalar(inputs[0], outputs.data());
        } catch (const GraphicsTools::Exception& e) {
            Check(!e.Message().empty());
            continue;
        }
        for (double y : outputs)
            Check(y != y || (y >= -1000.0 && y <= 1000.0));
    }
    return 0;
}
