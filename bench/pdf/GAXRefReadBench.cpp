// Cross-reference reading and the object syntax check over a file of 100000 objects, with
// `qpdf --show-xref` on the same files as the yardstick (its time includes starting the process
// and printing the table).
#include "core/files/GPathName.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAPDFObjectChecker.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/objects/GATestDocFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 100000;

// Uses TMPDIR when it is set and falls back to the usual temporary folder.
std::string Folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr ? folder : "/tmp";
}

// A classic file of kObjects small dictionaries with one table; written once per run.
const std::string& ClassicFile() {
    // The static is set up on the first call, which writes the file. Later calls only return the
    // path.
    static const std::string path = [] {
        const std::string name = Folder() + "/xref-bench-classic.pdf";
        std::string text = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (int i = 1; i <= kObjects; ++i) {
            offsets.push_back(text.size());
            // The references form a ring: object 1 points to 2, and object 100000 points back to
            // 1, so none leads to a missing object.
            text += std::to_string(i) + " 0 obj\n<< /Type /Test /N " + std::to_string(i) +
                    " /Next " + std::to_string(i % kObjects + 1) + " 0 R /S (text) >>\nendobj\n";
        }
        const size_t xref = text.size();
        // One more than kObjects, for the free entry 0 at the head of the table.
        text += "xref\n0 " + std::to_string(kObjects + 1) + "\n0000000000 65535 f\r\n";
        char row[32];
        for (const size_t offset : offsets) {
            // Carriage return and line feed end the row without a space before them, which keeps
            // it at the fixed 20 bytes of a table entry.
            std::snprintf(row, sizeof row, "%010zu 00000 n\r\n", offset);
            text += row;
        }
        text += "trailer\n<< /Size " + std::to_string(kObjects + 1) +
                " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its name is handed out and qpdf opens it.
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }();
    return path;
}

// The same objects in object streams, listed by a Flate-compressed cross-reference stream
// (made by qpdf); empty when qpdf is missing.
const std::string& StreamFile() {
    static const std::string path = [] {
        const std::string name = Folder() + "/xref-bench-stream.pdf";
        // Calling ClassicFile here makes sure the input exists. The quotes keep a folder name with
        // spaces in one piece.
        const std::string command =
            "qpdf --object-streams=generate '" + ClassicFile() + "' '" + name + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // system returns a wait status with the exit code in the second byte, so 3 * 256 is exit
        // code 3, by which qpdf reports warnings although it wrote the output.
        return status == 0 || status == 3 * 256 ? name : std::string();
    }();
    return path;
}

// Held as a function-local static by both ReadXRef and BM_CheckEveryObject, so either can run
// alone. The null test leaves a default factory that is already set in place.
struct Layer {
    Layer() {
        GAInitializePDFLayer();
        if (GADocFactory::GetDefault() == nullptr)
            GADocFactory::SetDefault(new GATestDocFactory);
    }
};

void ReadXRef(benchmark::State& state, const std::string& path) {
    static const Layer layer;
    if (path.empty()) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    int64_t entries = 0;
    for (auto _ : state) {
        // File, table and parser are new in each iteration, so each pass reads the sections from
        // the start. Opening the file and freeing the table are included in the time.
        GANativePDFFile file(path.c_str());
        GAXRefOriginal xref(&file, -1);
        GANativeXRefParser parser(nullptr, xref);
        parser.ReadAllSections();
        // Summed over all iterations, so the total goes to SetItemsProcessed without multiplying.
        entries += xref.GetEntries().Count();
    }
    state.SetItemsProcessed(entries);
}

void Qpdf(benchmark::State& state, const std::string& path) {
    // An empty path means the stream file could not be made. The classic file is written without
    // qpdf, so the command is looked up separately.
    if (path.empty() || std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    const std::string command = "qpdf --show-xref '" + path + "' >/dev/null 2>&1";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    // The extra one is the free entry 0, which the classic table lists too.
    state.SetItemsProcessed(state.iterations() * (kObjects + 1));
}

void BM_ReadClassicXRef(benchmark::State& state) {
    ReadXRef(state, ClassicFile());
}

void BM_QpdfShowXRefClassic(benchmark::State& state) {
    Qpdf(state, ClassicFile());
}

void BM_ReadXRefStream(benchmark::State& state) {
    // The argument is evaluated before ReadXRef starts its loop, so writing and converting the
    // files is not timed.
    ReadXRef(state, StreamFile());
}

void BM_QpdfShowXRefStream(benchmark::State& state) {
    Qpdf(state, StreamFile());
}

// The syntax check of every object of the classic file, at the offsets its table gives.
void BM_CheckEveryObject(benchmark::State& state) {
    static const Layer layer;
    GANativePDFFile file(ClassicFile().c_str());
    GAXRefOriginal xref(&file, -1);
    // Reading the table is preparation here, done once before the timed loop.
    GANativeXRefParser(nullptr, xref).ReadAllSections();
    GTable<GAObjectId> objects;
    // Only entries in use are collected, which leaves out entry 0, as it has no object to check.
    xref.GetInUseReferences(objects);
    int64_t findings = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < objects.GetCount(); ++i) {
            // A checker serves one object, starting at the offset the table gives for it.
            GAPDFObjectChecker checker(file, xref.GetObjectOffset(objects[i]));
            checker.CheckObject();
            findings += checker.GetFindings().GetCount();
        }
    }
    // Using the sum after the loop keeps the checks from being removed as work without a result.
    benchmark::DoNotOptimize(findings);
    state.SetItemsProcessed(state.iterations() * objects.GetCount());
}

} // namespace

// Wall-clock time is needed for the qpdf runs, whose work happens in a child process and does not
// appear in this process's CPU time. The other benchmarks use it too, so the rates can be
// compared.
BENCHMARK(BM_ReadClassicXRef)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfShowXRefClassic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadXRefStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfShowXRefStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckEveryObject)->Unit(benchmark::kMillisecond)->UseRealTime();
