// The invalid-character, glyph-set, CMap and CIDToGIDMap checks chained over the corpus files
// that both our reader and pdffonts open, against pdffonts listing the fonts of the same files
// (one process per file) in the same run; files that pdffonts cannot list in 20 s are left out.
// Counters give fonts per second, the fonts being those pdffonts lists.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FontCorpus {
    std::vector<std::string> files;
    int64_t fonts = 0;
};

// pdffonts does not end on some files of the corpus: those are left out.
std::string FontListCommand(const std::string& file) {
    return "timeout 20 pdffonts '" + file + "' 2>/dev/null";
}

// The fonts pdffonts lists for the file (its two heading lines left out); -1 when it fails.
int64_t ListedFonts(const std::string& file) {
    FILE* pipe = popen(FontListCommand(file).c_str(), "r");
    if (pipe == nullptr)
        return -1;
    int64_t lines = 0;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        lines += c == '\n';
    if (pclose(pipe) != 0)
        return -1;
    return lines >= 2 ? lines - 2 : 0;
}

const FontCorpus& ListedCorpus() {
    static const FontCorpus corpus = [] {
        const documentbench::ChainCorpus& traced = documentbench::TracedCorpus();
        FontCorpus found;
        for (const std::string& file : traced.files) {
            const int64_t fonts = ListedFonts(file);
            if (fonts <= 0)
                continue;
            found.files.push_back(file);
            found.fonts += fonts;
        }
        return found;
    }();
    return corpus;
}

void FillFontChain(std::vector<std::unique_ptr<GOVisitorBase>>& entries) {
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    checks.emplace_back(new GOVCheckInvalidCharacters(true, true, true, true));
    checks.emplace_back(new GOVCheckGlyphSet);
    checks.emplace_back(new GOVCheckType0CMap(1));
    checks.emplace_back(new GOVCheckType2CIDToGIDMap);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
}

void RunFontChain(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    FillFontChain(entries);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void CountFonts(benchmark::State& state, const FontCorpus& corpus) {
    state.counters["fonts/s"] = benchmark::Counter(
        double(corpus.fonts) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["fonts"] = double(corpus.fonts);
}

void BM_FontGlyphChecks_Corpus(benchmark::State& state) {
    const FontCorpus& corpus = ListedCorpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        // A file that throws ends its own run only.
        for (const std::string& file : corpus.files) {
            try {
                RunFontChain(file);
            } catch (const GException&) {
            }
        }
    }
    scope.End();
    CountFonts(state, corpus);
}

void BM_Pdffonts_Corpus(benchmark::State& state) {
    const FontCorpus& corpus = ListedCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            if (std::system((FontListCommand(file) + " >/dev/null").c_str()) != 0)
                state.SkipWithError("pdffonts failed");
    CountFonts(state, corpus);
}

} // namespace

BENCHMARK(BM_FontGlyphChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Pdffonts_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
