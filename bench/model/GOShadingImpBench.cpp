// Colour lookups per second of the axial, radial and function-based shading implementations
// against poppler's lookup (its Splash shading patterns, which find the position and the colour
// of a device pixel) for the same dictionaries of the same file, in one run, over the same grid
// of points. Each pair's items per second give the ratio; the aim is within 1.5x of poppler.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"

#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/SplashOutputDev.h>
#include <poppler/XRef.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace goshadingimpbench {

// The grid of lookups of one iteration, in points of a page of that size.
constexpr int32_t kSide = 64;

std::string BenchFile() {
    const std::string calc = "{ 2 copy mul }";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /QzvBench 3 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 >>",
        "<< /Axial 4 0 R /Radial 5 0 R /FunctionBased 6 0 R >>",
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [4 4 60 50] /Extend [true true] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.5 1] /N 1 >> >>",
        "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [20 30 0 36 30 40] "
        "/Extend [true true] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.2 0.8] /N 2 >> >>",
        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [64 0 0 64 0 0] /Function 7 0 R >>",
        "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Length " +
            std::to_string(calc.size()) + " >>\nstream\n" + calc + "\nendstream",
    };
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

struct ShadingFiles {
    std::string mPath;
    GADoc mDoc;
    GADict mOurs;
    std::unique_ptr<PDFDoc> mPoppler;
    Object mTheirs;

    ShadingFiles() {
        if (!GAInitializePDFLayer())
            std::abort();
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        globalParams = std::make_unique<GlobalParams>();
        mPath = "/tmp/qzv-shading-bench-" + std::to_string(::getpid()) + ".pdf";
        const std::string bytes = BenchFile();
        FILE* file = std::fopen(mPath.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            std::abort();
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
    ~ShadingFiles() { std::remove(mPath.c_str()); }
};

ShadingFiles& SharedShadingFiles() {
    static ShadingFiles files;
    return files;
}

void Ours(benchmark::State& state, const char* name) {
    ShadingFiles& files = SharedShadingFiles();
    GName key;
    key.Assign(GBuffer(name));
    const GAObject object = files.mOurs.Get(key);
    std::unique_ptr<GOShadingImp> imp;
    switch (GADict(object).GetNumber("ShadingType").GetInt()) {
    case 1:
        imp = std::make_unique<GOShadingImpType1>(object);
        break;
    case 2:
        imp = std::make_unique<GOShadingImpType2>(object);
        break;
    default:
        imp = std::make_unique<GOShadingImpType3>(object);
        break;
    }
    GOColorNValue colour(3);
    imp->GetColorAt(0.5, 0.5, colour, false);
    for (auto _ : state) {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                // The pixel centres of a page of kSide points at one pixel per point.
                benchmark::DoNotOptimize(imp->GetColorAt(x + 0.5, kSide - y - 0.5, colour, false));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Poppler(benchmark::State& state, const char* name) {
    ShadingFiles& files = SharedShadingFiles();
    Object object = files.mTheirs.dictLookup(name);
    PDFRectangle page(0, 0, kSide, kSide);
    GfxState gfx(72, 72, &page, 0, true);
    std::unique_ptr<GfxShading> shading(GfxShading::parse(nullptr, &object, nullptr, &gfx));
    if (!shading)
        std::abort();
    std::unique_ptr<SplashPattern> pattern;
    switch (shading->getType()) {
    case 1:
        pattern = std::make_unique<SplashFunctionPattern>(
            splashModeRGB8, &gfx, static_cast<GfxFunctionShading*>(shading.get()));
        break;
    case 2:
        pattern = std::make_unique<SplashAxialPattern>(
            splashModeRGB8, &gfx, static_cast<GfxAxialShading*>(shading.get()));
        break;
    default:
        pattern = std::make_unique<SplashRadialPattern>(
            splashModeRGB8, &gfx, static_cast<GfxRadialShading*>(shading.get()));
        break;
    }
    SplashColor colour;
    for (auto _ : state) {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x)
                benchmark::DoNotOptimize(pattern->getColor(x, y, colour));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

BENCHMARK_CAPTURE(Ours, Axial, "Axial");
BENCHMARK_CAPTURE(Poppler, Axial, "Axial");
BENCHMARK_CAPTURE(Ours, Radial, "Radial");
BENCHMARK_CAPTURE(Poppler, Radial, "Radial");
BENCHMARK_CAPTURE(Ours, FunctionBased, "FunctionBased");
BENCHMARK_CAPTURE(Poppler, FunctionBased, "FunctionBased");

} // namespace goshadingimpbench
