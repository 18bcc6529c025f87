// Placement of a linearized save: page gathering (with inherited attributes moved into the
// pages), per-page object gathering, use counting and section placement, over generated files of
// 100 and 1000 pages that share a font and an inherited resource dictionary and carry thumbnails.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADoc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The global object starts the layer during static initialization, before main runs a benchmark,
// and ends it at program exit.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// Objects: 1 catalog, 2 page tree, 3 font, 4 resources, then per page: page, contents, thumb.
std::string MakeFile(int pages) {
    std::vector<std::string> objects;
    std::string kids;
    // The page objects are every third number from 5 on: page 0 is object 5, page 1 is object 8.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(5 + 3 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    // MediaBox and Resources stand only on the tree node, so each page has to inherit them.
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " /MediaBox [0 0 612 792] /Resources 4 0 R >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    objects.push_back("<< /Font << /F1 3 0 R >> >>");
    for (int i = 0; i < pages; ++i) {
        // For i = 1 the page is object 8, its contents 9 and its thumbnail 10. The three push_back
        // calls must keep this order, since an object's number comes from its position in the
        // vector.
        const int page = 5 + 3 * i;
        objects.push_back("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(page + 1) +
                          " 0 R /Thumb " + std::to_string(page + 2) + " 0 R >>");
        const std::string data = "BT /F1 12 Tf 72 720 Td (Page " + std::to_string(i) + ") Tj ET";
        // Length counts the data alone, not the line feed before endstream.
        objects.push_back("<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                          "\nendstream");
        objects.push_back("<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                          "/Length 1 >>\nstream\nx\nendstream");
    }
    std::string text = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Recorded before the object is appended, so the offset points at the first digit of its
        // number.
        offsets.push_back(text.size());
        text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = text.size();
    // One more than the objects, for the free entry 0: 100 pages make 304 objects and a table of
    // 305 entries.
    text += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[32];
        // Each entry must be exactly 20 bytes, as readers find entries by multiplying. The space
        // before the line feed fills it up.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        text += entry;
    }
    return text + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

std::string WriteFile(int pages) {
    // Process id and page count in the name keep parallel runs and the two page counts from
    // overwriting each other's file.
    const std::string path = "/tmp/qzv-linearizer-bench-" + std::to_string(getpid()) + "-" +
                             std::to_string(pages) + ".pdf";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    const std::string text = MakeFile(pages);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

void BM_PlaceObjects(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string path = WriteFile(pages);
    auto* docs = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    for (auto _ : state) {
        // Opening the file and gathering the save information are setup. The clock covers only the
        // linearizer's construction, PlaceObjects and the section count.
        state.PauseTiming();
        {
            // Document and table are new in each iteration, because placement moves attributes
            // into the pages and a second pass would start from changed objects.
            const GADoc doc = docs->OpenDocument(GPathName(path.c_str()), GBuffer(), false);
            GANativeObjectFactory* factory =
                static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
            GASaveInfoTable table;
            factory->GatherSaveInfo(table, false, false, true, 0);
            state.ResumeTiming();
            GALinearizer linearizer(factory, doc);
            linearizer.PlaceObjects(table, 0);
            benchmark::DoNotOptimize(linearizer.GetSection(9).GetCount());
            state.PauseTiming();
        }
        // Comes after the inner block, when the handle, the table and the linearizer are gone and
        // the document is no longer held here.
        docs->ReleaseUnusedDocuments();
        state.ResumeTiming();
    }
    // Counted in pages, so the results for 100 and 1000 pages show directly whether the cost per
    // page grows.
    state.SetItemsProcessed(state.iterations() * pages);
    std::remove(path.c_str());
}
BENCHMARK(BM_PlaceObjects)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
