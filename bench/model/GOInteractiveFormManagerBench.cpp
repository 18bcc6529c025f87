// The field object of every field of a form of 1,000, 10,000 and 100,000 text fields: the
// listing test and the cache answer through indexes, so a whole pass, first or cached, grows
// linearly with the form. The files are written here as plain text, not by our writer.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Objects 1 catalog, 2 pages, 3 page, then the fields from object 4 on.
std::string FormFile(int32_t fields) {
    std::vector<std::string> objects;
    std::string refs;
    // Field i must be object 4 + i, because the objects vector is numbered from 1 and the catalog,
    // pages and page come first. The fields therefore have to be pushed last and in this order.
    for (int32_t i = 0; i < fields; ++i)
        refs += std::to_string(4 + i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs + "] >> >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
    for (int32_t i = 0; i < fields; ++i)
        objects.push_back("<< /FT /Tx /T (f" + std::to_string(i) + ") >>");
    std::string out = "%PDF-1.5\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number, as the
        // cross-reference table requires.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The count includes entry 0, the head of the free list: 1,000 fields make 1,003 objects and
    // 1,004 entries.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        // Every entry must be exactly 20 bytes, including the space before the newline, because
        // readers find entries by multiplying.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Writes each form size once per process and then reuses the file. The returned reference stays
// valid when other sizes are added, since a std::map does not move its elements.
const std::string& FormPath(int32_t fields) {
    static std::map<int32_t, std::string> paths;
    std::string& path = paths[fields];
    if (path.empty()) {
        // The library must be started before OurForm opens its document; that holds because the
        // path is computed first.
        if (!GOLibraryStartup())
            std::abort();
        path = "/tmp/qzv-form-bench-" + std::to_string(::getpid()) + "-" + std::to_string(fields) +
               ".pdf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anyone opens it.
        std::ofstream(path, std::ios::binary) << FormFile(fields);
    }
    return path;
}

struct OurForm {
    explicit OurForm(int32_t fields) : mDoc(GPathName(FormPath(fields).c_str())) {
        mFields = mDoc.GetPDFDoc().GetRoot().GetDict("AcroForm").GetArray("Fields");
        // Collects the dictionaries up front, which keeps the array lookups out of the timed
        // loops.
        for (int32_t i = 0; i < mFields.GetCount(); ++i)
            mDicts.push_back(mFields.GetDict(i));
    }
    // Declared first so that it is destroyed last, after the array and dictionaries taken from it.
    GODocument mDoc;
    GAArray mFields;
    std::vector<GADict> mDicts;
};

// Every field once from a fresh manager.
void BM_GetField_EveryFieldFirst(benchmark::State& state) {
    const int32_t fields = static_cast<int32_t>(state.range(0));
    OurForm form(fields);
    for (auto _ : state) {
        state.PauseTiming();
        // A new manager starts without cached fields; it is built, and destroyed below, while the
        // timer is paused.
        auto manager = std::make_unique<GOInteractiveFormManager>(form.mDoc.GetPDFDoc());
        state.ResumeTiming();
        for (const GADict& dict : form.mDicts)
            benchmark::DoNotOptimize(manager->GetField(dict).Get());
        state.PauseTiming();
        // Confirms that the pass left one cached field per dictionary; a smaller count would mean
        // that less work was timed.
        if (manager->GetCachedFieldCount() != fields)
            state.SkipWithError("not every field was made");
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * fields);
}

// Every field again once all are cached.
void BM_GetField_EveryFieldCached(benchmark::State& state) {
    const int32_t fields = static_cast<int32_t>(state.range(0));
    OurForm form(fields);
    GOInteractiveFormManager manager(form.mDoc.GetPDFDoc());
    // An untimed pass fills the cache, so the loop below measures only repeated lookups.
    for (const GADict& dict : form.mDicts)
        manager.GetField(dict);
    for (auto _ : state) {
        for (const GADict& dict : form.mDicts)
            benchmark::DoNotOptimize(manager.GetField(dict).Get());
    }
    state.SetItemsProcessed(state.iterations() * fields);
}

} // namespace

BENCHMARK(BM_GetField_EveryFieldFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetField_EveryFieldCached)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
