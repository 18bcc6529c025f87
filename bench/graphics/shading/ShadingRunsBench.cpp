// Painting 4000 x 4000-pixel axial, radial and Coons shadings: our set-up (CreateShading) and the
// colour runs of every span of the coverage, against MuPDF's fz_paint_shade of the same shading
// (loaded by pdf_load_shading from the same entries) into an RGB pixmap.
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessSpan.h"
#include "graphics/shading/ColourValue.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/Shading.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShadingResource.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each benchmark builds a shading of a chosen Kind once, untimed, then sets it up and paints it in
// the timed loop. The entries are written twice, through OurShading for our library and inside
// BM_MuPDFPaint for MuPDF, so a change to one must be made in the other or the timings no longer
// compare like with like. CoonsData is the one part both sides share. kSize sets the painted
// square and the axial axis, but the radial circles and the Coons points are literals that do not
// follow it.
constexpr int32_t kSize = 4000;

// The one Coons patch: curved sides over the whole square, 16-bit coordinates over 0..4000.
std::string CoonsData() {
    // The points run round the edge of the patch, with the corners at indices 0, 3, 6 and 9 and
    // two control points between neighbours. Some lie outside the square, from -300 to 4200, which
    // is why the coded range is wider than the square.
    const double points[12][2] = {{0, 0},       {300, 1300},  {-200, 2700}, {0, 4000},
                                  {1300, 3700}, {2700, 4200}, {4000, 4000}, {3800, 2700},
                                  {4200, 1300}, {4000, 0},    {2700, 300},  {1300, -300}};
    // A single zero byte is the edge flag, which starts a new patch that borrows no side from an
    // earlier one and so needs all 12 points and 4 colours.
    std::string data(1, '\0');
    for (const auto& p : points) {
        for (double v : p) {
            // This inverts the Decode range -500..4500, so the two must change together. For 1300,
            // 1800 / 5000 * 65535 is 23592.6, rounded to 23593, and is read back as about 1300.03.
            const uint32_t raw = uint32_t(std::lround((v + 500) / 5000 * 65535));
            // The high byte goes first, as PDF sample data is big-endian: 23593 is 0x5C29, stored
            // as 5C then 29.
            data += char(raw >> 8);
            data += char(raw & 0xff);
        }
    }
    // One RGB triple for each corner, in the order of the corner points: (0,0), (0,4000),
    // (4000,4000), (4000,0).
    const uint8_t colours[12] = {230, 25, 25, 25, 230, 25, 25, 25, 230, 200, 200, 25};
    // The explicit length makes the total 1 + 48 + 12 = 61 bytes.
    data.append(reinterpret_cast<const char*>(colours), 12);
    return data;
}

enum class Kind { kAxial, kRadial, kCoons };

// Ours: the entries in one of our documents.
struct OurShading {
    GADoc doc;
    // Declared after doc, so it is destroyed first, while the document its entries were made in
    // still exists.
    GAObject object;
    explicit OurShading(Kind kind) {
        // A function-local static runs its initialiser once per process, however many OurShading
        // objects the benchmarks make.
        static const bool started = [] {
            GAInitializePDFLayer();
            GOObjectFactory::SetInstance(new GOObjectFactory);
            return true;
        }();
        (void)started;
        doc.CreateNew();
        auto num = [&](double v) { return GANumber(doc, v, GAObjectImp::kCreateDirect); };
        auto nums = [&](std::initializer_list<double> values) {
            GAArray a(doc, GAObjectImp::kCreateDirect);
            for (double v : values)
                a.Append(num(v));
            return a;
        };
        auto name = [&](const char* n) { return GAName(doc, GBuffer(n), GAObjectImp::kCreateDirect); };
        GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName("ColorSpace"), name("DeviceRGB"));
        if (kind == Kind::kCoons) {
            dict.Put(GName("ShadingType"), num(6));
            // With these widths every field ends on a byte boundary, so CoonsData can append whole
            // bytes with no padding: 8 + 24 * 16 + 3 * 4 * 8 = 488 bits, or 61 bytes.
            dict.Put(GName("BitsPerCoordinate"), num(16));
            dict.Put(GName("BitsPerComponent"), num(8));
            dict.Put(GName("BitsPerFlag"), num(8));
            dict.Put(GName("Decode"), nums({-500, 4500, -500, 4500, 0, 1, 0, 1, 0, 1}));
            const std::string data = CoonsData();
            // A Coons shading is a stream, its data following the dictionary entries. It takes its
            // colours from the corners, so this branch returns before the Function is built.
            object = GAStream(doc, dict, GBuffer(data.data(), int32_t(data.size())), false,
                              GTable<GAFilter>());
            return;
        }
        GADict function(doc, GAObjectImp::kCreateDirect);
        // An exponential function with N of 1 is a straight blend from C0 to C1: at 0.5 it gives
        // (0.5, 0.1, 0.5).
        function.Put(GName("FunctionType"), num(2));
        function.Put(GName("Domain"), nums({0, 1}));
        function.Put(GName("C0"), nums({0.9, 0.1, 0.1}));
        function.Put(GName("C1"), nums({0.1, 0.1, 0.9}));
        function.Put(GName("N"), num(1));
        dict.Put(GName("Function"), function);
        if (kind == Kind::kAxial) {
            dict.Put(GName("ShadingType"), num(2));
            // The axis is the diagonal of the square, so a point's parameter is (x + y) / 8000,
            // and the corner (4000,0) gets 0.5. Every point of the square falls within 0..1.
            dict.Put(GName("Coords"), nums({0, 0, kSize, kSize}));
            GAArray extend(doc, GAObjectImp::kCreateDirect);
            extend.Append(GABool(doc, true, GAObjectImp::kCreateDirect));
            extend.Append(GABool(doc, true, GAObjectImp::kCreateDirect));
            dict.Put(GName("Extend"), extend);
        } else {
            dict.Put(GName("ShadingType"), num(3));
            // The circles grow from a point at (2000,2000) to radius 2000 about (2400,2000), each
            // inside the next. With no Extend entry nothing outside the last circle is painted, so
            // the columns left of x = 400 stay empty and rows differ in their coverage.
            dict.Put(GName("Coords"), nums({2000, 2000, 0, 2400, 2000, 2000}));
        }
        object = dict;
    }
};

void BM_OursPaint(benchmark::State& state, Kind kind) {
    OurShading source(kind);
    auto* resource = dynamic_cast<GOShadingResource*>(
        GOObjectFactory::Instance()->GetShadingResource(source.object));
    // Flips y, since PDF's y axis points up and rows count downwards: the shading's (0,0) lands at
    // (0,4000), the bottom left. BM_MuPDFPaint uses the same matrix.
    const double matrix[6] = {1, 0, 0, -1, 0, kSize};
    int64_t runs = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so nothing the factory holds carries over from one timed
        // set-up to the next.
        PDFTools::FunctionFactory factory;
        const GraphicsTools::ShadingAndCoverage s = GraphicsTools::CreateShading(
            *resource, factory, matrix, GraphicsTools::PixelRect{0, 0, kSize, kSize}, 1,
            1.0f / 255);
        GraphicsTools::ColourValue out;
        std::vector<GraphicsTools::RessSpan> spans;
        for (int32_t y = 0; y < kSize; ++y) {
            // AppendRowSpans adds to the vector, so without this the spans of earlier rows would
            // be coloured and counted again. Clearing keeps the capacity for the next row.
            spans.clear();
            s.coverage.AppendRowSpans(y, spans);
            for (const GraphicsTools::RessSpan& span : spans) {
                // Clips the span to the half-open range 0..kSize. A span of -3..5 becomes 0..5,
                // and one of 4000..4010 becomes empty and is skipped below.
                const int32_t x0 = std::max(0, span.x0), x1 = std::min(kSize, span.x1);
                if (x0 < x1) {
                    s.shading->GetColourRuns(out, y, x0, x1);
                    // The colour runs are the end product here: they are counted, not written out
                    // to pixels.
                    runs += int64_t(out.runLengths.size());
                }
            }
        }
        benchmark::DoNotOptimize(runs);
    }
    // The total covers all iterations, so dividing gives the runs of one painting: 500,000 over 10
    // iterations is reported as 50,000.
    state.counters["runs"] = double(runs) / double(state.iterations());
}

// The Coons mesh with each patch's grid made as its points are counted, the path before grids
// were counted first.
void BM_OursPaintGridsAsCounted(benchmark::State& state, Kind kind) {
    // The switch is static and so outlives this call. It is set back to true afterwards, so that
    // the other benchmarks, and later calls made by the library, run with grids counted first.
    GraphicsTools::PatchMesh::SetGridCountedFirst(false);
    BM_OursPaint(state, kind);
    GraphicsTools::PatchMesh::SetGridCountedFirst(true);
}

void BM_MuPDFPaint(benchmark::State& state, Kind kind) {
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    pdf_document* doc = pdf_create_document(ctx);
    pdf_obj* dict = pdf_new_dict(ctx, doc, 8);
    pdf_dict_put(ctx, dict, PDF_NAME(ColorSpace), PDF_NAME(DeviceRGB));
    // Returns a new reference owned by the caller. The pdf_dict_put_drop calls below hand it over
    // to the dictionary, so the arrays need no drop of their own.
    auto array = [&](std::initializer_list<double> values) {
        pdf_obj* a = pdf_new_array(ctx, doc, int(values.size()));
        for (double v : values)
            pdf_array_push_real(ctx, a, v);
        return a;
    };
    pdf_obj* object = dict;
    if (kind == Kind::kCoons) {
        pdf_dict_put_int(ctx, dict, PDF_NAME(ShadingType), 6);
        pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerCoordinate), 16);
        pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerComponent), 8);
        pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerFlag), 8);
        pdf_dict_put_drop(ctx, dict, PDF_NAME(Decode),
                          array({-500, 4500, -500, 4500, 0, 1, 0, 1, 0, 1}));
        const std::string data = CoonsData();
        fz_buffer* buffer = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        // The result is a separate reference to the new stream object, while dict remains owned
        // here. The final 0 says the data is not compressed.
        object = pdf_add_stream(ctx, doc, buffer, dict, 0);
        fz_drop_buffer(ctx, buffer);
    } else {
        pdf_obj* function = pdf_new_dict(ctx, doc, 5);
        pdf_dict_put_int(ctx, function, PDF_NAME(FunctionType), 2);
        pdf_dict_put_drop(ctx, function, PDF_NAME(Domain), array({0, 1}));
        pdf_dict_put_drop(ctx, function, PDF_NAME(C0), array({0.9, 0.1, 0.1}));
        pdf_dict_put_drop(ctx, function, PDF_NAME(C1), array({0.1, 0.1, 0.9}));
        pdf_dict_put_real(ctx, function, PDF_NAME(N), 1);
        pdf_dict_put_drop(ctx, dict, PDF_NAME(Function), function);
        if (kind == Kind::kAxial) {
            pdf_dict_put_int(ctx, dict, PDF_NAME(ShadingType), 2);
            pdf_dict_put_drop(ctx, dict, PDF_NAME(Coords), array({0, 0, kSize, kSize}));
            pdf_obj* extend = pdf_new_array(ctx, doc, 2);
            pdf_array_push_bool(ctx, extend, 1);
            pdf_array_push_bool(ctx, extend, 1);
            pdf_dict_put_drop(ctx, dict, PDF_NAME(Extend), extend);
        } else {
            pdf_dict_put_int(ctx, dict, PDF_NAME(ShadingType), 3);
            pdf_dict_put_drop(ctx, dict, PDF_NAME(Coords), array({2000, 2000, 0, 2400, 2000, 2000}));
        }
    }
    // Allocated once, outside the timing, with no alpha: 4000 * 4000 * 3 bytes, or 48 MB. Each
    // iteration paints over the same samples.
    fz_pixmap* pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), kSize, kSize, nullptr, 0);
    const fz_matrix ctm = fz_make_matrix(1, 0, 0, -1, 0, kSize);
    const fz_irect bbox = fz_make_irect(0, 0, kSize, kSize);
    for (auto _ : state) {
        // Loading is part of the set-up, as ours reads the entries each time.
        fz_shade* shade = pdf_load_shading(ctx, doc, object);
        fz_paint_shade(ctx, shade, nullptr, ctm, pixmap, fz_default_color_params, bbox, nullptr,
                       nullptr);
        // Balances the reference that pdf_load_shading returns in each iteration.
        fz_drop_shade(ctx, shade);
        benchmark::DoNotOptimize(fz_pixmap_samples(ctx, pixmap));
    }
    fz_drop_pixmap(ctx, pixmap);
    // For axial and radial shadings object is just another name for dict, and dropping both would
    // release one reference twice. The context goes last, as every other drop needs it.
    if (object != dict)
        pdf_drop_obj(ctx, object);
    pdf_drop_obj(ctx, dict);
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
}

// Ours and MuPDF's are registered in turn for each kind, so that their results are listed side by
// side.
BENCHMARK_CAPTURE(BM_OursPaint, Axial, Kind::kAxial)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MuPDFPaint, Axial, Kind::kAxial)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OursPaint, Radial, Kind::kRadial)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MuPDFPaint, Radial, Kind::kRadial)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OursPaint, Coons, Kind::kCoons)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MuPDFPaint, Coons, Kind::kCoons)->Unit(benchmark::kMillisecond);
// Registered for Coons alone, since the switch it flips belongs to PatchMesh.
BENCHMARK_CAPTURE(BM_OursPaintGridsAsCounted, Coons, Kind::kCoons)
    ->Unit(benchmark::kMillisecond);

} // namespace
