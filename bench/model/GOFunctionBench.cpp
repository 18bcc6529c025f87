// Evaluations per second of the model's PDF functions against poppler's Function classes on the
// same objects of the same file, in one run: an exponential function of one input and four
// outputs, a stitching of three of them, sampled functions 1 -> 4 and 2 -> 3 at orders 1 and 3,
// and a calculator tint transform of twenty operators. Each pair's items per second give the
// ratio; the aim is types 2 to 4 at least as fast as poppler and sampled ones within 1.2x.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOFunction.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"

#include <poppler/Function.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A small PDF holding all the functions is composed as a string, written to a temporary file and
// opened by both libraries. Each benchmark looks its function up by key in the dictionary its own
// library read, then evaluates it at the same 1024 points, a 32 by 32 grid. Parsing and preparing
// the points come before the timed loop, so the item rates compare evaluation alone. A function is
// added in three places: its object, its key in the dictionary, and a pair of registrations with
// its number of inputs.
constexpr int32_t kPoints = 1024;

// The count must be the product of the Size entries times the number of outputs, as each 8-bit
// sample is one byte: 256 * 4 = 1024, or 32 * 32 * 3 = 3072. Byte i follows a fixed formula, so
// every run has the same samples: i = 10 gives 370 + 1 = 371, kept as 115. Zero bytes survive
// because the string carries its own length.
std::string SampledStream(const char* keys, int32_t count) {
    std::string data;
    for (int32_t i = 0; i < count; ++i)
        data.push_back(static_cast<char>((i * 37 + i / 7) & 0xff));
    return "<< /FunctionType 0 " + std::string(keys) + " /BitsPerSample 8 /Length " +
           std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The benchmark file: the catalog names every function under /QzvBench.
std::string BenchFile() {
    // Input 0.25 gives 0.25^1.5 = 0.125, hence the outputs 0.125, 0.0625, 0.03125 and 0.125.
    const char* ramp = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0.25 1] "
                       "/N 1.5 >>";
    // An object's number is its position here plus one, and the references in the strings rely on
    // it: inserting an entry shifts all later numbers. The stitching at 5 uses 6, 7 and 8. Its
    // middle piece is encoded backwards, so input 0.4, a third of the way from 0.3 to 0.6, reaches
    // object 7 as 2/3.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /QzvBench 3 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 >>",
        "<< /E2 4 0 R /T3 5 0 R /S14a 9 0 R /S14c 10 0 R /S23a 11 0 R /S23c 12 0 R /C4 13 0 R "
        ">>",
        ramp,
        "<< /FunctionType 3 /Domain [0 1] /Bounds [0.3 0.6] /Encode [0 1 1 0 0 1] "
        "/Functions [6 0 R 7 0 R 8 0 R] >>",
        ramp,
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 0 0] /C1 [0 0.5 1 0] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0.2 0 1 0] /C1 [0.4 1 0 1] /N 2 >>",
        SampledStream("/Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [256] /Order 1", 256 * 4),
        SampledStream("/Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [256] /Order 3", 256 * 4),
        SampledStream("/Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [32 32] /Order 1", 32 * 32 * 3),
        SampledStream("/Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [32 32] /Order 3", 32 * 32 * 3),
    };
    // Leaves 0.9x, 0.6x, 0.3x and 0.9 - 0.2x^2. Before the test the last value is 1 - 0.2x^2, at
    // least 0.8 on the domain, so the branch is taken for every input. For x = 0.5 the results are
    // 0.45, 0.3, 0.15 and 0.85.
    const std::string program = "{ dup 0.9 mul exch dup 0.6 mul exch dup 0.3 mul exch dup mul "
                                "1 exch sub 0.2 mul 0.8 add dup 0.5 gt { 0.1 sub } if }";
    // Appended last, this becomes object 13, the number that C4 refers to.
    objects.push_back("<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
                      std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream");
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is written, so it points at the object's number;
        // the first is 9, the length of the header.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The table has one entry more than there are objects, for the free entry of object 0: 14 for
    // 13 objects. Size in the trailer is the same number.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        // Each entry must be exactly 20 bytes, including the space before the line feed, since
        // readers find entries by multiplying.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Members are destroyed in reverse order, so each dictionary goes before the document it came
// from.
struct Files {
    std::string mPath;
    GADoc mDoc;
    GADict mOurs;
    std::unique_ptr<PDFDoc> mPoppler;
    Object mTheirs;

    Files() {
        if (!GAInitializePDFLayer())
            std::abort();
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        // Poppler reads its settings through this global, so it is set before a PDFDoc is made.
        globalParams = std::make_unique<GlobalParams>();
        // The process id keeps runs at the same time from writing to one file.
        mPath = "/tmp/qzv-function-bench-" + std::to_string(::getpid()) + ".pdf";
        const std::string bytes = BenchFile();
        FILE* file = std::fopen(mPath.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            std::abort();
        // Closing flushes the buffered bytes, so both libraries then open a complete file.
        std::fclose(file);
        GPathName path;
        path.SetNativePath(GString::FromStdString(mPath, GUtf8EncodingGet()));
        mDoc = GADocFactory::GetDefault()->OpenDocument(path, GBuffer(), true);
        mOurs = mDoc.GetRoot().GetDict("QzvBench");
        mPoppler = std::make_unique<PDFDoc>(std::make_unique<GooString>(mPath.c_str()));
        if (!mPoppler->isOk())
            std::abort();
        Object catalog = mPoppler->getXRef()->getCatalog();
        mTheirs = catalog.dictLookup("QzvBench");
    }
};

Files& Shared() {
    static Files files;
    return files;
}

// Inputs spread over the unit square, first input fastest.
double InputAt(int32_t point, int32_t input) {
    // The inner division is on integers and picks the grid row: point 33 gives 1/31 for both
    // inputs, and point 1023 gives 1 for both. A function of one input sees only 32 different
    // values, each 32 times.
    return input == 0 ? (point % 32) / 31.0 : (point / 32) / 31.0;
}

void Ours(benchmark::State& state, const char* name, int32_t inputs) {
    Files& files = Shared();
    GName key;
    key.Assign(GBuffer(name));
    GOFunction* function = GOObjectFactory::Instance()->GetFunction(files.mOurs.Get(key));
    // Each table gets exactly as many values as the function has inputs.
    std::vector<GTable<double>> points(kPoints);
    for (int32_t p = 0; p < kPoints; ++p)
        for (int32_t j = 0; j < inputs; ++j)
            points[p].Append(InputAt(p, j));
    GTable<double> output;
    // One evaluation before the clock keeps first-call work, such as sizing the output table, out
    // of the figure.
    function->Evaluate(points[0], output);
    for (auto _ : state) {
        for (int32_t p = 0; p < kPoints; ++p) {
            function->Evaluate(points[p], output);
            benchmark::DoNotOptimize(output.GetElements());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void Poppler(benchmark::State& state, const char* name, int32_t inputs) {
    Files& files = Shared();
    Object object = files.mTheirs.dictLookup(name);
    std::unique_ptr<Function> function(Function::parse(&object));
    if (!function)
        std::abort();
    // The stride is two for every function; with one input the second slot stays 0 and is not
    // read.
    std::vector<double> points(kPoints * 2);
    for (int32_t p = 0; p < kPoints; ++p)
        for (int32_t j = 0; j < inputs; ++j)
            points[2 * p + j] = InputAt(p, j);
    // Sized by Poppler's own limit, so it holds the outputs of any function it parses.
    double output[funcMaxOutputs];
    for (auto _ : state) {
        for (int32_t p = 0; p < kPoints; ++p) {
            function->transform(&points[2 * p], output);
            benchmark::DoNotOptimize(output);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The last argument must equal the number of Domain pairs of the named function, as it decides how
// many values each point gets. Both halves of a pair name the same key, so they evaluate the same
// object.
BENCHMARK_CAPTURE(Ours, Exponential1to4, "E2", 1);
BENCHMARK_CAPTURE(Poppler, Exponential1to4, "E2", 1);
BENCHMARK_CAPTURE(Ours, StitchingOfThree, "T3", 1);
BENCHMARK_CAPTURE(Poppler, StitchingOfThree, "T3", 1);
BENCHMARK_CAPTURE(Ours, Sampled1to4Order1, "S14a", 1);
BENCHMARK_CAPTURE(Poppler, Sampled1to4Order1, "S14a", 1);
BENCHMARK_CAPTURE(Ours, Sampled1to4Order3, "S14c", 1);
BENCHMARK_CAPTURE(Poppler, Sampled1to4Order3, "S14c", 1);
BENCHMARK_CAPTURE(Ours, Sampled2to3Order1, "S23a", 2);
BENCHMARK_CAPTURE(Poppler, Sampled2to3Order1, "S23a", 2);
BENCHMARK_CAPTURE(Ours, Sampled2to3Order3, "S23c", 2);
BENCHMARK_CAPTURE(Poppler, Sampled2to3Order3, "S23c", 2);
BENCHMARK_CAPTURE(Ours, CalculatorTint, "C4", 1);
BENCHMARK_CAPTURE(Poppler, CalculatorTint, "C4", 1);

} // namespace
