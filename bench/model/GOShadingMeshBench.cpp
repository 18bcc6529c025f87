// Mesh shadings in one run against poppler: GetColorAt on free-form triangle meshes of 1,000 and
// 10,000 triangles and on Coons patch meshes of 100 and 1,000 patches (each call decodes every
// record afresh), beside poppler parsing the same streams (GfxGouraudTriangleShading::parse and
// GfxPatchMeshShading::parse, which decode every record once). The aim: one call costs no more
// than poppler's parse. Then FindPatchParameters for 10^5 points (the pixel centres of the page at
// 72 dpi) over the patches of the 1,000-patch mesh, beside the time pdftoppm takes to render that
// page at 72 dpi.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/native/GOPatchGeometry.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace goshadingmeshbench {

// Points per GetColorAt iteration, spread over the mesh.
constexpr int32_t kPoints = 16;

// Writes bit fields of any width up to 32 into bytes, highest bit first, as mesh streams hold
// them. Between calls value keeps the bits not yet written and count says how many there are, 0 to
// 7.
struct Packer {
    std::string out;
    uint32_t value = 0;
    int32_t count = 0;
    void Put(uint32_t v, int32_t bits) {
        // Put(5, 3) shifts in 1, 0, 1; bits of v above the given width are dropped. A byte goes
        // out only once eight bits are gathered, so a field may cross byte borders.
        for (int32_t i = bits - 1; i >= 0; --i) {
            value = (value << 1) | ((v >> i) & 1u);
            if (++count == 8) {
                out.push_back(char(value));
                value = 0;
                count = 0;
            }
        }
    }
    // Fills the open byte with zero bits; Put sets count back to 0 when the byte is full, which
    // ends the loop. After Put(5, 3) the byte becomes 0xA0. On a byte border nothing is written.
    void Align() {
        while (count)
            Put(0, 1);
    }
};

// Flag-0 triangles, two per cell of a grid of cells, over [0, 1000] x [0, 1000]: 8-byte records.
std::string Triangles(int32_t count, int32_t& side) {
    // The smallest side whose 2 * side * side triangles reach count: 1000 gives 23 (1058 places,
    // where 22 has only 968), and 10000 gives 71.
    side = 1;
    while (2 * side * side < count)
        ++side;
    Packer p;
    int32_t made = 0;
    // i and j run from 0 to side inclusive, so the last grid line packs as 65535, which Decode
    // maps to exactly 1000. With side 23, i = 1 packs as 2849, about 43.5 units.
    const auto vertex = [&](int32_t i, int32_t j) {
        p.Put(0, 8);
        p.Put(uint32_t(i * 65535 / side), 16);
        p.Put(uint32_t(j * 65535 / side), 16);
        p.Put(uint32_t((i * 37 + j * 11) % 256), 8);
        p.Put(uint32_t((i * 5 + j * 101) % 256), 8);
        // i + j is at most 2 * side, so this component stays within 0 to 255 without the modulo
        // the other two need.
        p.Put(uint32_t((i + j) * 255 / (2 * side)), 8);
        p.Align();
    };
    // Filling stops at count, even between the two halves of a cell. For 1000 triangles that is 21
    // full rows of 23 cells and 17 cells of the next, so the top of the square stays bare.
    for (int32_t j = 0; j < side && made < count; ++j)
        for (int32_t i = 0; i < side && made < count; ++i) {
            // The cell is cut along the diagonal from (i + 1, j) to (i, j + 1). Both halves write
            // its two end points, since flag-0 triangles share no vertices.
            vertex(i, j), vertex(i + 1, j), vertex(i, j + 1);
            if (++made < count)
                vertex(i + 1, j), vertex(i + 1, j + 1), vertex(i, j + 1), ++made;
        }
    return p.out;
}

// Coons patches with straight sides, one per cell of a columns x rows grid of 10-unit cells.
std::string Patches(int32_t columns, int32_t rows) {
    // The twelve boundary points in stream order, as {y third, x third}: along the bottom, up the
    // right side, back along the top and down the left. The four inner points are left out because
    // a Coons patch derives them from its boundary.
    static const int32_t kOrder[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                          {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    Packer p;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // Flag 0 makes each patch stand alone with all twelve points and four colours. A
            // record is 1 + 48 + 12 = 61 bytes.
            p.Put(0, 8);
            for (const auto& at : kOrder) {
                // Column index i along x, row index j along y, in thirds of a unit.
                p.Put(uint32_t(c * 30 + 10 * at[1]), 16);
                // Neighbouring cells meet exactly: at[0] = 3 in row r and at[0] = 0 in row r + 1
                // both give r * 30 + 30.
                p.Put(uint32_t(r * 30 + 10 * at[0]), 16);
            }
            // Four corner colours of three components. For c = 1, r = 2, k = 3, n = 1 the sum is
            // 297, stored as 41.
            for (int32_t k = 0; k < 4; ++k)
                for (int32_t n = 0; n < 3; ++n)
                    p.Put(uint32_t((c * 13 + r * 7 + k * 60 + n * 90) % 256), 8);
            p.Align();
        }
    return p.out;
}

// One temporary file read by both libraries and by pdftoppm, so it must stay on disk until the
// last benchmark is done. mTheirs is declared after mPoppler and is therefore destroyed before the
// document it came from.
struct MeshFiles {
    std::string mPath;
    GADoc mDoc;
    GADict mOurs;
    std::unique_ptr<PDFDoc> mPoppler;
    Object mTheirs;

    MeshFiles() {
        if (!GAInitializePDFLayer())
            std::abort();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        // poppler reads this global while it opens and parses documents, so it is set before the
        // PDFDoc is made.
        globalParams = std::make_unique<GlobalParams>();
        int32_t side1k = 0;
        int32_t side10k = 0;
        const std::string free1k = Triangles(1000, side1k);
        const std::string free10k = Triangles(10000, side10k);
        const std::string patch100 = Patches(10, 10);
        const std::string patch1000 = Patches(40, 25);
        const std::string triangleEntries =
            "/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerFlag 8 /BitsPerCoordinate 16 "
            "/BitsPerComponent 8 /Decode [0 1000 0 1000 0 1 0 1 0 1] ";
        // 21845 is 65535 / 3, so one coordinate step is exactly a third of a unit: a packed 40
        // decodes to 13.33, and the 1200 at the right edge of 40 columns to 400.
        const std::string patchEntries =
            "/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerFlag 8 /BitsPerCoordinate 16 "
            "/BitsPerComponent 8 /Decode [0 21845 0 21845 0 1 0 1 0 1] ";
        // The data is binary and holds zero bytes, such as the flags; std::string keeps them, and
        // Length is taken from its size.
        const auto stream = [](const std::string& entries, const std::string& data) {
            return "<< " + entries + "/Length " + std::to_string(data.size()) + " >>\nstream\n" +
                   data + "\nendstream";
        };
        const std::string content = "/Sh sh";
        // An object's number is its position here plus one, and the references inside the strings
        // rely on that. Inserting or moving an entry means renumbering them.
        const std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R /QzvBench 3 0 R >>",
            "<< /Type /Pages /Kids [8 0 R] /Count 1 >>",
            "<< /Free1k 4 0 R /Free10k 5 0 R /Patch100 6 0 R /Patch1000 7 0 R >>",
            stream(triangleEntries, free1k),
            stream(triangleEntries, free10k),
            stream(patchEntries, patch100),
            stream(patchEntries, patch1000),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 250] "
            "/Resources << /Shading << /Sh 7 0 R >> >> /Contents 9 0 R >>",
            stream("", content),
        };
        std::string out = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            // Taken before the object is appended, so it points at the first digit of its "N 0
            // obj" line.
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (const size_t offset : offsets) {
            char line[32];
            // A cross-reference entry must be exactly 20 bytes, which is why a space stands before
            // the newline.
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        mPath = "/tmp/qzv-mesh-bench-" + std::to_string(::getpid()) + ".pdf";
        FILE* file = std::fopen(mPath.c_str(), "wb");
        if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size())
            std::abort();
        // Closing flushes the bytes, which has to happen before either library opens the path.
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
    ~MeshFiles() { std::remove(mPath.c_str()); }
};

// The first benchmark to ask builds the files; the callers do so ahead of their timed loops.
MeshFiles& SharedMeshFiles() {
    static MeshFiles files;
    return files;
}

GAObject OurMesh(const char* name) {
    GName key;
    key.Assign(GBuffer(name));
    return SharedMeshFiles().mOurs.Get(key);
}

// width and height are the extent of the mesh, over which the look-up points are spread.
void Ours(benchmark::State& state, const char* name, double width, double height) {
    const GAObject object = OurMesh(name);
    std::unique_ptr<GOShadingImp> imp;
    if (GAStream(object).GetDict().GetNumber("ShadingType").GetInt() == 4)
        imp = std::make_unique<GOShadingImpType4>(object);
    else
        imp = std::make_unique<GOShadingImpType6_7>(object);
    GOColorNValue colour(3);
    // An untimed call, so that anything set up by the first look-up is not measured.
    imp->GetColorAt(1, 1, colour, false);
    for (auto _ : state) {
        // A 4 x 4 grid of points: on the 1000-unit mesh k = 6 gives x = 592.5 and y = 402.5. The
        // uneven fractions keep the points off the borders between patches, and the highest row,
        // 902.5, still lies on the part of the triangle meshes that is filled.
        for (int32_t k = 0; k < kPoints; ++k) {
            const double x = width * (k % 4 + 0.37) / 4;
            const double y = height * (k / 4 + 0.61) / 4;
            benchmark::DoNotOptimize(imp->GetColorAt(x, y, colour, false));
        }
    }
    // One item is one GetColorAt call, and in PopplerParse one item is one whole parse, so the two
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void PopplerParse(benchmark::State& state, const char* name) {
    MeshFiles& files = SharedMeshFiles();
    PDFRectangle page(0, 0, 1000, 1000);
    GfxState gfx(72, 72, &page, 0, true);
    for (auto _ : state) {
        // Looked up afresh for each parse, so the look-up and the freeing of the shading count
        // towards its time.
        Object object = files.mTheirs.dictLookup(name);
        std::unique_ptr<GfxShading> shading(GfxShading::parse(nullptr, &object, nullptr, &gfx));
        if (!shading)
            std::abort();
        benchmark::DoNotOptimize(shading.get());
    }
    state.SetItemsProcessed(state.iterations());
}

// The grids of the 1,000-patch mesh as the Coons reading makes them (inner points from the
// surface), searched for every pixel centre of the page at 72 dpi.
void SearchPatches(benchmark::State& state) {
    std::vector<std::vector<double>> grids;
    for (int32_t r = 0; r < 25; ++r)
        for (int32_t c = 0; c < 40; ++c) {
            // Sixteen control points with two coordinates each, placed through XIndex and YIndex.
            std::vector<double> g(32);
            for (int32_t j = 0; j < 4; ++j)
                for (int32_t i = 0; i < 4; ++i) {
                    // The sides are straight and evenly divided, so the inner points fall on the
                    // same even lattice. For r = 2, c = 3, j = 1, i = 2 the point is (36.67,
                    // 23.33).
                    g[GOPatchGeometry::XIndex(j, i)] = 10.0 * c + 10.0 * i / 3;
                    g[GOPatchGeometry::YIndex(j, i)] = 10.0 * r + 10.0 * j / 3;
                }
            grids.push_back(g);
        }
    int64_t found = 0;
    for (auto _ : state) {
        // Every point is tried against all 1,000 grids, with no stop at a hit: 10^8 calls per
        // iteration, most of them misses.
        for (int32_t py = 0; py < 250; ++py)
            for (int32_t px = 0; px < 400; ++px)
                for (const auto& g : grids) {
                    // Set anew for each patch, so no result of one search reaches the next.
                    double u = 0;
                    double v = 0;
                    found += GOPatchGeometry::FindPatchParameters(g.data(), u, v, 1, px + 0.5,
                                                                  py + 0.5, 0.0625, 0.0625);
                }
    }
    // Using the sum keeps the compiler from dropping the searches.
    benchmark::DoNotOptimize(found);
    // An item is a page pixel, not a patch tried, the same unit as in PdftoppmRender.
    state.SetItemsProcessed(state.iterations() * 400 * 250);
}

void PdftoppmRender(benchmark::State& state) {
    // With -singlefile the output is the given prefix plus ".ppm", without a page number, and the
    // removal below relies on that name. The time covers process start, parsing and writing the
    // image as well as rendering.
    const std::string command = "pdftoppm -r 72 -singlefile '" + SharedMeshFiles().mPath +
                                "' /tmp/qzv-mesh-bench-render-" + std::to_string(::getpid());
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("pdftoppm failed");
            break;
        }
    }
    std::remove(("/tmp/qzv-mesh-bench-render-" + std::to_string(::getpid()) + ".ppm").c_str());
    state.SetItemsProcessed(state.iterations() * 400 * 250);
}

// The sizes must match the generated meshes: 1000 x 1000 for the triangles, and 10 units per cell
// for the patches, so 10 x 10 cells give 100 x 100 and 40 x 25 give 400 x 250.
BENCHMARK_CAPTURE(Ours, Free1k, "Free1k", 1000.0, 1000.0);
BENCHMARK_CAPTURE(PopplerParse, Free1k, "Free1k");
BENCHMARK_CAPTURE(Ours, Free10k, "Free10k", 1000.0, 1000.0);
BENCHMARK_CAPTURE(PopplerParse, Free10k, "Free10k");
BENCHMARK_CAPTURE(Ours, Patch100, "Patch100", 100.0, 100.0);
BENCHMARK_CAPTURE(PopplerParse, Patch100, "Patch100");
BENCHMARK_CAPTURE(Ours, Patch1000, "Patch1000", 400.0, 250.0);
BENCHMARK_CAPTURE(PopplerParse, Patch1000, "Patch1000");
BENCHMARK(SearchPatches)->Unit(benchmark::kMillisecond)->Iterations(1);
// The work is done in a child process, whose processor time is not charged to this one, so the
// rate has to come from wall-clock time.
BENCHMARK(PdftoppmRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace goshadingmeshbench
