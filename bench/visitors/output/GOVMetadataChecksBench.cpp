// The XMP metadata checks over the corpus files that carry XML metadata streams: the
// well-formedness, header-attribute, filter and PDF/A schema counts over every metadata stream
// of a file, and the Info-against-XMP consistency selection of the document, against exiftool
// reading all XMP tags of the same files (one process for all of them) in the same run.
// Counters give metadata streams per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAVisitor.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/services/PDFAExtensionSchemas.h"
#include "visitors/structure/GAVCheckDeprecatedXMPAttr.h"
#include "visitors/structure/GAVCheckMetadataFilter.h"
#include "visitors/structure/GAVCheckMetadataWellFormed.h"
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct MetadataCorpus {
    std::vector<std::string> files;
    int64_t streams = 0;
};

// Runs the checks over one file; the number of metadata streams met, or -1 when the file does
// not open.
int64_t CheckFile(const std::string& file) {
    try {
        GODocument document(documentbench::PathOf(file));
        GAVCheckMetadataWellFormed wellFormed;
        GAVCheckDeprecatedXMPAttr deprecated;
        GAVCheckMetadataFilter filter;
        GAVCheckPDFAXMPSchemas schemas(7);
        RunDeepWalk(wellFormed, document.GetPDFDoc());
        RunDeepWalk(deprecated, document.GetPDFDoc());
        RunDeepWalk(filter, document.GetPDFDoc());
        RunDeepWalk(schemas, document.GetPDFDoc());
        GOVSelectMetadataConsistent consistent(true, 2, true);
        benchmark::DoNotOptimize(consistent.SelectDocument(&document));
        benchmark::DoNotOptimize(wellFormed.GetCount() + deprecated.GetCount() + filter.GetCount() +
                                 schemas.GetErrorCount());
        // Every metadata stream is counted by the walk that counts them all.
        struct Counter : GAVisitor {
            int64_t count = 0;
            void VisitStream(const GAStream& stream) override {
                count += IsXMLMetadataStream(stream) ? 1 : 0;
            }
        } counter;
        RunDeepWalk(counter, document.GetPDFDoc());
        return counter.count;
    } catch (const GException&) {
        return -1;
    }
}

const MetadataCorpus& Corpus() {
    static const MetadataCorpus corpus = [] {
        MetadataCorpus found;
        if (!GrLibraryInit())
            return found;
        PDFAExtensionSchemas::StartExtensionSchemas();
        for (const std::string& file : documentbench::Candidates()) {
            const int64_t streams = CheckFile(file);
            if (streams > 0) {
                found.files.push_back(file);
                found.streams += streams;
            }
        }
        return found;
    }();
    return corpus;
}

void BM_XMPChecksAndConsistency_Corpus(benchmark::State& state) {
    const MetadataCorpus& corpus = Corpus();
    if (corpus.files.empty()) {
        state.SkipWithError("no corpus files with metadata streams");
        return;
    }
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(CheckFile(file));
    state.counters["streams/s"] =
        benchmark::Counter(double(corpus.streams), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_ExiftoolXMPAll_Corpus(benchmark::State& state) {
    const MetadataCorpus& corpus = Corpus();
    if (corpus.files.empty()) {
        state.SkipWithError("no corpus files with metadata streams");
        return;
    }
    const std::string list = "/tmp/qzv-bench-xmp-files.txt";
    {
        std::ofstream out(list);
        for (const std::string& file : corpus.files)
            out << file << '\n';
    }
    const std::string command = "exiftool -q -q -XMP:all -a -G1 -@ '" + list + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) < 0)
            state.SkipWithError("exiftool failed");
    state.counters["streams/s"] =
        benchmark::Counter(double(corpus.streams), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_XMPChecksAndConsistency_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_ExiftoolXMPAll_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
