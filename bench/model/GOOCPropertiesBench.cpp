// Layer lookups over 1,000 and 10,000 layers: the first lookup of a dictionary scans /OCGs (the
// listing test), so its time grows with the list; a cached lookup stays flat, and reading the
// whole list grows with its length only. poppler's lookup of
// a layer by reference in the same files is the yardstick. The files are written here as plain
// text, not by our writer.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <benchmark/benchmark.h>
#include <poppler/GlobalParams.h>
#include <poppler/OptionalContent.h>
#include <poppler/PDFDoc.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Objects 1 catalog, 2 pages, 3 page, then the layers from object 4 on.
std::string LayerFile(int32_t layers) {
    std::vector<std::string> objects;
    std::string refs;
    for (int32_t i = 0; i < layers; ++i)
        refs += std::to_string(4 + i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + refs +
                      "] /D << /Name (Default) >> >> >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
    for (int32_t i = 0; i < layers; ++i)
        objects.push_back("<< /Type /OCG /Name (L" + std::to_string(i) + ") >>");
    std::string out = "%PDF-1.5\n";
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

const std::string& LayerPath(int32_t layers) {
    static std::map<int32_t, std::string> paths;
    std::string& path = paths[layers];
    if (path.empty()) {
        if (!GOLibraryStartup())
            std::abort();
        path = "/tmp/qzv-oc-bench-" + std::to_string(::getpid()) + "-" + std::to_string(layers) +
               ".pdf";
        std::ofstream(path, std::ios::binary) << LayerFile(layers);
    }
    return path;
}

struct OurLayers {
    explicit OurLayers(int32_t layers) : mDoc(GPathName(LayerPath(layers).c_str())) {
        mOCGs = mDoc.GetPDFDoc().GetRoot().GetDict("OCProperties").GetArray("OCGs");
    }
    GODocument mDoc;
    GAArray mOCGs;
};

// The first lookup of the last layer: a fresh cache, so /OCGs is scanned to its end.
void BM_FindGroup_FirstLookup(benchmark::State& state) {
    const int32_t layers = static_cast<int32_t>(state.range(0));
    OurLayers ours(layers);
    const GADict last = ours.mOCGs.GetDict(layers - 1);
    const GADict props = ours.mDoc.GetPDFDoc().GetRoot().GetDict("OCProperties");
    for (auto _ : state) {
        state.PauseTiming();
        auto oc = std::make_unique<GOOCProperties>(&ours.mDoc, props);
        state.ResumeTiming();
        benchmark::DoNotOptimize(oc->FindGroup(last));
        state.PauseTiming();
        oc.reset();
        state.ResumeTiming();
    }
}

// The same lookup once cached.
void BM_FindGroup_Cached(benchmark::State& state) {
    const int32_t layers = static_cast<int32_t>(state.range(0));
    OurLayers ours(layers);
    GOOCProperties oc(&ours.mDoc, ours.mDoc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
    const GADict last = ours.mOCGs.GetDict(layers - 1);
    if (oc.FindGroup(last) == nullptr)
        state.SkipWithError("the last layer is not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(oc.FindGroup(last));
}

// Every layer once, from a fresh cache, as the visibility map and the layer list read them.
void BM_GetOCGroups_All(benchmark::State& state) {
    const int32_t layers = static_cast<int32_t>(state.range(0));
    OurLayers ours(layers);
    const GADict props = ours.mDoc.GetPDFDoc().GetRoot().GetDict("OCProperties");
    for (auto _ : state) {
        state.PauseTiming();
        auto oc = std::make_unique<GOOCProperties>(&ours.mDoc, props);
        GTable<GOOCGroup*> groups;
        state.ResumeTiming();
        oc->GetOCGroups(groups);
        benchmark::DoNotOptimize(groups.GetCount());
        state.PauseTiming();
        oc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * layers);
}

// poppler: the layer of the last reference, from the configuration it reads at opening.
void BM_FindGroup_Poppler(benchmark::State& state) {
    const int32_t layers = static_cast<int32_t>(state.range(0));
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    PDFDoc doc(std::make_unique<GooString>(LayerPath(layers).c_str()));
    OCGs* ocgs = doc.isOk() ? doc.getOptContentConfig() : nullptr;
    if (ocgs == nullptr) {
        state.SkipWithError("poppler did not read the layers");
        return;
    }
    const Ref last{4 + layers - 1, 0};
    if (ocgs->findOcgByRef(last) == nullptr)
        state.SkipWithError("poppler does not find the last layer");
    for (auto _ : state)
        benchmark::DoNotOptimize(ocgs->findOcgByRef(last));
}

} // namespace

BENCHMARK(BM_FindGroup_FirstLookup)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindGroup_Cached)->Arg(1000)->Arg(10000);
BENCHMARK(BM_GetOCGroups_All)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindGroup_Poppler)->Arg(1000)->Arg(10000);
