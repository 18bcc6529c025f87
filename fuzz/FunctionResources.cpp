// Opens a document from the input bytes and hands every object to the object factory as a
// function and as a halftone: each function is asked for its kind, domain and range and
// evaluated on a small grid over its domain (sampled functions also at grid points); each
// halftone for its type, name, transfer function and components. Hostile bytes may only end in
// the object layer's or the model's exceptions: never a crash, a hang (stitching functions that
// hold themselves included) or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOHalftone.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kMaxObjects = 64;
// Grid points per input, and the inputs a grid walks at most (the rest stay at their minimum).
constexpr int32_t kGridSteps = 3;
constexpr int32_t kGridInputs = 4;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

void Evaluate(GOFunction& function, const GTable<double>& domain, int32_t point) {
    GTable<double> input;
    const int32_t inputs = domain.GetCount() / 2;
    for (int32_t j = 0; j < inputs; ++j) {
        int32_t step = 0;
        if (j < kGridInputs) {
            step = point % kGridSteps;
            point /= kGridSteps;
        }
        const double low = domain[2 * j];
        const double high = domain[2 * j + 1];
        input.Append(low + (high - low) * step / (kGridSteps - 1));
    }
    GTable<double> output;
    try {
        function.Evaluate(input, output);
    } catch (const GException&) {
        return;
    }
    // Values inside the file's Range or not numbers at all (a computed range does not bound a
    // power whose base crosses 0).
    const GTable<double>* range = function.GetPDFRange();
    for (int32_t i = 0; range && i < output.GetCount() && 2 * i + 1 < range->GetCount(); ++i) {
        const double low = (*range)[2 * i];
        const double high = (*range)[2 * i + 1];
        Check(std::isnan(output[i]) || low > high || (output[i] >= low && output[i] <= high));
    }
    if (auto* sampled = dynamic_cast<GOFunctionType0*>(&function)) {
        try {
            sampled->EvaluateAtGridPoint(input, output);
        } catch (const GException&) {
        }
    }
}

void AsFunction(const GAObject& object) {
    GOFunction* function = nullptr;
    try {
        function = Factory().GetFunction(object);
        if (!function)
            return;
        Check(function->GetFunctionKind() >= 1 && function->GetFunctionKind() <= 5);
        const GTable<double> domain = function->GetDomain();
        function->GetRange();
        function->GetOutputCount();
        int32_t points = 1;
        for (int32_t j = 0; j < domain.GetCount() / 2 && j < kGridInputs; ++j)
            points *= kGridSteps;
        for (int32_t point = 0; point < points; ++point)
            Evaluate(*function, domain, point);
    } catch (const GException&) {
    }
}

void AsHalftone(const GAObject& object) {
    try {
        GOHalftone* halftone = Factory().GetHalftone(object);
        Check(halftone != nullptr);
        try {
            halftone->GetHalftoneType();
        } catch (const GException&) {
        }
        halftone->GetHalftoneName();
        try {
            halftone->GetTransferFunction();
        } catch (const GException&) {
        }
        GTable<GBuffer> keys;
        halftone->GetComponentKeys(keys);
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            Check(halftone->GetComponent(keys[i]) != nullptr);
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-functions");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                AsFunction(object);
                AsHalftone(object);
            }
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        Factory().ForgetDocument(doc);
        Check(Factory().GetFunctionCount() == 0 && Factory().GetHalftoneCount() == 0);
    });
    return 0;
}
