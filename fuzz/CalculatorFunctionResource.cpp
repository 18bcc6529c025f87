// Compiles the input as the program of a document's calculator function and runs it. The first
// byte picks the input and output counts, the second the input values (NaN, infinities, huge
// and ordinary numbers); the rest is the program text. A program may be refused or fail while
// running, but only with the function error 1122000, and every output it gives lies in its
// Range.
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOFunctionType4.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

const double kInputs[] = {0.5,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          0.0,
                          -1e300,
                          2147483648.0,
                          -7.25};

const GADoc& Document() {
    static const GADoc doc = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

GAArray Pairs(const GADoc& doc, int32_t count, double low, double high) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i) {
        array.Append(GANumber(doc, low, GAObjectImp::kCreateDirect));
        array.Append(GANumber(doc, high, GAObjectImp::kCreateDirect));
    }
    return array;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 65536)
        return 0;
    const GADoc& doc = Document();
    const int32_t inputCount = data[0] % 4;
    const int32_t outputCount = (data[0] / 4) % 4;
    const bool wide = (data[0] & 0x10) != 0;
    GTable<double> inputs;
    for (int32_t j = 0; j < inputCount; ++j)
        inputs.Append(kInputs[(data[1] >> (2 * j)) % 8]);

    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("FunctionType", GANumber(doc, 4, GAObjectImp::kCreateDirect));
    dict.Put("Domain", wide ? Pairs(doc, inputCount, -1e300, 1e300) : Pairs(doc, inputCount, 0, 1));
    dict.Put("Range", Pairs(doc, outputCount, -1000, 1000));
    const GAStream stream(doc, dict, GBuffer(data + 2, int32_t(size - 2)), false,
                          GTable<GAFilter>());
    {
        GOFunctionType4 function(stream);
        for (int pass = 0; pass < 2; ++pass) {
            GTable<double> outputs;
            try {
                function.Evaluate(inputs, outputs);
            } catch (const GOSimpleException& e) {
                Check(e.GetErrorId() == 1122000);
                continue;
            }
            Check(outputs.GetCount() == outputCount);
            for (int32_t i = 0; i < outputs.GetCount(); ++i)
                Check(outputs[i] >= -1000 && outputs[i] <= 1000);
        }
    }
    return 0;
}
