// Colour lookups per second of the axial, radial and function-based shading implementations
// against poppler's lookup for the same dictionaries of the same file, in one run, over the same
// grid of points. poppler's per-pixel pattern classes are not exported by the library, so its
// side is the shading's own colour lookup (GfxUnivariateShading::getColor at t, with its cache,
// and GfxFunctionShading::getColor at the mapped point) after the position arithmetic a pattern
// does first: the projection on the axis, the circle through the point (the larger root, both
// ends extended as in the benchmark's dictionaries) or the inverse matrix. Each pair's items per
// second give the ratio; the aim is within 1.5x of poppler.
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
#include "pdf/objects/GANumber.h"

#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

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

// The position t of the point on the axis or among the circles, clamped to the domain (both
// ends extend in the benchmark's dictionaries); false where no circle passes through it.
bool PopplerSideParameter(GfxShading& shading, double x, double y, double& t) {
    double t0 = 0;
    double t1 = 1;
    double s = 0;
    if (shading.getType() == 2) {
        auto& axial = static_cast<GfxAxialShading&>(shading);
        double x0, y0, x1, y1;
        axial.getCoords(&x0, &y0, &x1, &y1);
        t0 = axial.getDomain0();
        t1 = axial.getDomain1();
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        s = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
    } else {
        auto& radial = static_cast<GfxRadialShading&>(shading);
        double x0, y0, r0, x1, y1, r1;
        radial.getCoords(&x0, &y0, &r0, &x1, &y1, &r1);
        t0 = radial.getDomain0();
        t1 = radial.getDomain1();
        const double cx = x1 - x0;
        const double cy = y1 - y0;
        const double dr = r1 - r0;
        const double px = x - x0;
        const double py = y - y0;
        const double a = cx * cx + cy * cy - dr * dr;
        const double b = px * cx + py * cy + r0 * dr;
        const double c = px * px + py * py - r0 * r0;
        const double disc = b * b - a * c;
        if (disc < 0)
            return false;
        s = (b + std::sqrt(disc)) / a;
        if (r0 + s * dr < 0)
            s = (b - std::sqrt(disc)) / a;
    }
    t = std::min(std::max(t0 + (t1 - t0) * s, t0), t1);
    return true;
}

void Poppler(benchmark::State& state, const char* name) {
    ShadingFiles& files = SharedShadingFiles();
    Object object = files.mTheirs.dictLookup(name);
    PDFRectangle page(0, 0, kSide, kSide);
    GfxState gfx(72, 72, &page, 0, true);
    std::unique_ptr<GfxShading> shading(GfxShading::parse(nullptr, &object, nullptr, &gfx));
    if (!shading)
        std::abort();
    GfxColor colour;
    if (shading->getType() == 1) {
        auto& functionBased = static_cast<GfxFunctionShading&>(*shading);
        const double* m = functionBased.getMatrix();
        const double det = m[0] * m[3] - m[1] * m[2];
        for (auto _ : state) {
            for (int32_t y = 0; y < kSide; ++y) {
                for (int32_t x = 0; x < kSide; ++x) {
                    const double px = x + 0.5 - m[4];
                    const double py = kSide - y - 0.5 - m[5];
                    functionBased.getColor((m[3] * px - m[2] * py) / det,
                                           (m[0] * py - m[1] * px) / det, &colour);
                    benchmark::DoNotOptimize(colour);
                }
            }
        }
    } else {
        auto& univariate = static_cast<GfxUnivariateShading&>(*shading);
        for (auto _ : state) {
            for (int32_t y = 0; y < kSide; ++y) {
                for (int32_t x = 0; x < kSide; ++x) {
                    double t = 0;
                    if (PopplerSideParameter(*shading, x + 0.5, kSide - y - 0.5, t))
                        benchmark::DoNotOptimize(univariate.getColor(t, &colour));
                }
            }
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
