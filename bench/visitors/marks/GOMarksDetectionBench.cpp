// The crop-mark and registration-mark detection (the paths of each page collected, candidate
// marks filed, boxes and sets searched in every style) over the pages of the corpus files that
// both our reader and mutool open, and over the marks test fixtures when their folder is given
// in QZV_MARKS_FIXTURES, against mutool tracing the same files (one process per file) in the
// same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/marks/GOCenterRegistrationMarksSupport.h"
#include "visitors/marks/GOCropMarksSupport.h"
#include "visitors/marks/GOIllustratorRegistrationMarksSupport.h"
#include "visitors/marks/GOTomboRegistrationMarksSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

// Runs one registration-mark style over the paths of a page and returns how many mark sets it
// found. The support objects outlive a page and are searched again, so a search begins with Reset;
// the areas and the candidates are then given anew before FindMarks fills sets.
template <class Support>
size_t SearchStyle(Support& support, const GTable<GOVCollectedPath>& paths,
                   const GRectBase<double>& trim, const GRectBase<double>& media) {
    support.Reset();
    support.SetSearchAreas(trim, media);
    support.CollectCandidates(paths);
    std::vector<GORegistrationMarkSet> sets;
    support.FindMarks(sets);
    return sets.size();
}

// Both detections on every page of the file, as the crop-mark and registration-mark visitors
// run them.
void DetectMarks(const std::string& file) {
    // Opened outside the try below, so a file that fails to open throws to the caller, while a
    // GException inside the loop costs just the rest of that page.
    GODocument document(documentbench::PathOf(file));
    const documentbench::DocumentScope scope(document);
    GOCropMarksSupport crop;
    GOCenterRegistrationMarksSupport center;
    GOIllustratorRegistrationMarksSupport illustrator;
    GOTomboRegistrationMarksSupport tombo;
    GTable<GOVCollectedPath> paths;
    for (const GSharedObject<GOPage>& page : documentbench::PagesOf(document)) {
        try {
            GOCropMarkBox inner, outer;
            // Detect comes first because it receives paths to work with; nothing else here writes
            // that table, so the registration searches below read what this call left in it.
            benchmark::DoNotOptimize(crop.Detect(*page, paths, inner, outer));
            const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, true, 0);
            const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
            size_t sets = SearchStyle(center, paths, trim, media);
            sets += SearchStyle(illustrator, paths, trim, media);
            // The tombo style is searched once for each paint mode, so a page goes through four
            // searches in all: center, illustrator and tombo twice. Each tombo pass collects its
            // candidates again.
            for (int32_t mode : {0, 1}) {
                tombo.SetPaintMode(mode);
                sets += SearchStyle(tombo, paths, trim, media);
            }
            // Keeps the sum observable, so that the compiler cannot drop the searches as unused
            // work.
            benchmark::DoNotOptimize(sets);
        } catch (const GException&) {
        }
    }
}

// The fixtures' PDF files that mutool traces, with their pages.
const documentbench::ChainCorpus& FixtureCorpus() {
    // Built on the first call and kept for the process. The benchmarks call this before their
    // timed part, so the trial traces are not measured.
    static const documentbench::ChainCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        documentbench::ChainCorpus found;
        // An unset or empty variable gives an empty corpus, which the fixture benchmarks report as
        // an error.
        const char* folder = std::getenv("QZV_MARKS_FIXTURES");
        if (folder == nullptr || *folder == 0)
            return found;
        if (DIR* dir = opendir(folder)) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // The length test must come first: for a name of three characters, size() - 4
                // would wrap to a huge position and compare would throw. It also drops the entries
                // "." and "..". The match is case-sensitive, so "A.PDF" is passed over.
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".pdf") != 0)
                    continue;
                const std::string file = std::string(folder) + "/" + name;
                // A file whose trace command fails is left out for both sides, so the two
                // benchmarks work on the same list.
                if (std::system(documentbench::TraceCommand(file).c_str()) != 0)
                    continue;
                try {
                    GODocument document(documentbench::PathOf(file));
                    // If opening or counting throws, neither pages nor files has changed, so the
                    // two stay in step.
                    found.pages += document.GetPageCount();
                    found.files.push_back(file);
                } catch (const GException&) {
                }
            }
            closedir(dir);
        }
        return found;
    }();
    return corpus;
}

void BM_MarksDetection_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, DetectMarks);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTraceMarks_Corpus(benchmark::State& state) {
    documentbench::TraceCorpus(state, documentbench::TracedCorpus());
}

void BM_MarksDetection_Fixtures(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = FixtureCorpus();
    if (corpus.files.empty()) {
        // The return must follow, since SkipWithError does not leave the function by itself.
        state.SkipWithError("QZV_MARKS_FIXTURES names no folder of fixtures");
        return;
    }
    documentbench::RunOverCorpus(state, corpus, DetectMarks);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTraceMarks_Fixtures(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = FixtureCorpus();
    if (corpus.files.empty()) {
        state.SkipWithError("QZV_MARKS_FIXTURES names no folder of fixtures");
        return;
    }
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

// Wall-clock time is used because mutool works in child processes, whose CPU time would not show
// up in this process's own.
BENCHMARK(BM_MarksDetection_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTraceMarks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MarksDetection_Fixtures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MutoolTraceMarks_Fixtures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
