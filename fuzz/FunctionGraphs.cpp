// Builds a graph of up to six function objects from the input and evaluates what the function
// factory makes of each. Byte 0: the number of objects (1 + byte % 6). Then per object one
// header byte: the type (0, 2, 3 or 4 by byte & 3), whether "Domain" has one or two pairs
// (bit 2), whether "Range" is given (bit 3); then four bytes: the number of sub-functions or
// samples, an exponent, and two bytes naming sub-functions (a type 3 function's "Functions" point
// at any object, itself included, so cycles are common). The rest is shared: the program text of
// calculator functions and the samples of sampled ones. Each function is evaluated at the ends
// of its domain, outside them, at extremes of doubles and at NaN. Failures may only be
// GraphicsTools::Exception, a calculator ProcError and the object layer's and model's exceptions.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/Function.h"
#include "graphics/functions/ProcError.h"
#include "graphics/shading/FunctionFactory.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr size_t kMaxGraphData = 512;

void StartFunctionGraphFuzzing() {
    static const bool started = [] {
        StartDocumentFuzzing("fuzz-function-graphs");
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)started;
}

void EvaluateAtExtremes(GraphicsTools::Function& f) {
    const size_t inputs = size_t(std::max(f.inputCount, 1));
    const size_t outputs = size_t(std::max(f.outputCount, 1));
    std::vector<double> in(inputs, 0.0);
    std::vector<double> out(outputs + 1, 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> probes = {0.0, -1e308, 1e308, nan, -0.5, 2.0};
    for (const auto& d : f.domain) {
        probes.push_back(d.first);
        probes.push_back(d.second);
    }
    for (const double probe : probes) {
        std::fill(in.begin(), in.end(), probe);
        f.Evaluate(in.data(), out.data());
        f.EvaluateScalar(probe, out.data());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFunctionGraphFuzzing();
    if (size < 1)
        return 0;
    const size_t count = 1 + data[0] % 6;
    if (size < 1 + 5 * count)
        return 0;
    const uint8_t* tail = data + 1 + 5 * count;
    const size_t tailLength = std::min(size - 1 - 5 * count, kMaxGraphData);
    GADoc doc;
    doc.CreateNew();
    {
        const auto number = [&](double value) {
            return GANumber(doc, value, GAObjectImp::kCreateDirect);
        };
        const auto numbers = [&](std::initializer_list<double> values) {
            GAArray array(doc, GAObjectImp::kCreateDirect);
            for (double v : values)
                array.Append(number(v));
            return array;
        };
        // Type 3 objects first without their "Functions", so that any may name any other.
        std::vector<GAObject> objects(count);
        std::vector<GADict> stitching(count);
        std::vector<bool> isStitching(count, false);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* h = data + 1 + 5 * i;
            const int32_t type = (h[0] & 3) == 0   ? 0
                                 : (h[0] & 3) == 1 ? 2
                                 : (h[0] & 3) == 2 ? 3
                                                   : 4;
            // Dictionaries of types 2 and 3 are indirect, so that any number of "Functions"
            // arrays may name them; the streams of types 0 and 4 are indirect by themselves and
            // take a direct dictionary.
            const bool isStream = type == 0 || type == 4;
            GADict dict(doc, isStream ? GAObjectImp::kCreateDirect : GAObjectImp::kCreateIndirect);
            dict.Put(GName("FunctionType"), number(type));
            dict.Put(GName("Domain"), (h[0] & 4) ? numbers({0, 1, -1, 1}) : numbers({0, 1}));
            if (h[0] & 8)
                dict.Put(GName("Range"), numbers({0, 1, 0, 1, 0, 1}));
            if (type == 2) {
                dict.Put(GName("C0"), numbers({0, 0.5}));
                dict.Put(GName("C1"), numbers({1, 0.25}));
                dict.Put(GName("N"), number((int32_t(h[2]) - 128) / 16.0));
                objects[i] = dict;
            } else if (type == 3) {
                stitching[i] = dict;
                isStitching[i] = true;
                objects[i] = dict;
            } else if (type == 0) {
                if (!(h[0] & 8))
                    dict.Put(GName("Range"), numbers({0, 1}));
                dict.Put(GName("Size"),
                         (h[0] & 4) ? numbers({double(h[1] % 5), 2}) : numbers({double(h[1] % 9)}));
                dict.Put(GName("BitsPerSample"), number(double((h[2] % 33))));
                dict.Put(GName("Order"), number((h[3] & 1) ? 3 : 1));
                objects[i] = GAStream(doc, dict, GBuffer(tail, int32_t(tailLength)), false,
                                      GTable<GAFilter>());
            } else {
                const size_t start = std::min(size_t(h[1]), tailLength);
                objects[i] = GAStream(doc, dict, GBuffer(tail + start, int32_t(tailLength - start)),
                                      false, GTable<GAFilter>());
            }
        }
        for (size_t i = 0; i < count; ++i) {
            if (!isStitching[i])
                continue;
            const uint8_t* h = data + 1 + 5 * i;
            const size_t subs = 1 + h[1] % 3;
            GAArray functions(doc, GAObjectImp::kCreateDirect);
            std::vector<double> bounds;
            GAArray encode(doc, GAObjectImp::kCreateDirect);
            for (size_t k = 0; k < subs; ++k) {
                functions.Append(objects[size_t(h[3 + k % 2] + k) % count]);
                encode.Append(number(0));
                encode.Append(number(1));
                if (k > 0)
                    bounds.push_back(double(k) / double(subs));
            }
            GAArray boundArray(doc, GAObjectImp::kCreateDirect);
            for (double b : bounds)
                boundArray.Append(number(b));
            stitching[i].Put(GName("Functions"), functions);
            stitching[i].Put(GName("Bounds"), boundArray);
            stitching[i].Put(GName("Encode"), encode);
        }
        PDFTools::FunctionFactory factory;
        for (const GAObject& object : objects) {
            try {
                const auto f =
                    factory.GetFunction(GOObjectFactory::Instance()->GetFunction(object));
                if (f)
                    EvaluateAtExtremes(*f);
            } catch (const GraphicsTools::Exception&) {
            } catch (const GraphicsTools::ProcError&) {
            } catch (const GException&) {
            }
        }
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
