// The text items and lines of the corpus pages (pages per second): every text of a page gathered
// into items and cut into lines in reading order, beside poppler's page::text_list (its words
// with their boxes) of the same pages, each side opening the documents itself; and the merge
// into text lines over the same pages.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <benchmark/benchmark.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFiles = 60;
// Long files would weigh more than many short ones.
constexpr int32_t kMaxPagesPerFile = 10;

struct TextCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

int32_t PagesOf(int32_t count) {
    return std::min(count, kMaxPagesPerFile);
}

// The first files poppler opens unlocked and our reader opens with pages, both counting the same
// pages.
const TextCorpus& Corpus() {
    static const TextCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        TextCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (found.files.size() == kMaxFiles)
                break;
            std::unique_ptr<poppler::document> peer(poppler::document::load_from_file(file));
            if (!peer || peer->is_locked() || peer->pages() <= 0)
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
                if (document.GetPageCount() != peer->pages())
                    continue;
                found.files.push_back(file);
                found.pages += PagesOf(document.GetPageCount());
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

void BM_TextItemsAndLinesCorpusPages(benchmark::State& state) {
    const TextCorpus& corpus = Corpus();
    int64_t lines = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                GODocument document(documentbench::PathOf(file));
                for (int32_t i = 0; i < PagesOf(document.GetPageCount()); ++i) {
                    try {
                        const GSharedObject<GOPage> page = document.GetPage(i);
                        GtxTextLineBuilder builder(*page, 0);
                        builder.Run();
                        GtxTextLineBuilder::RecordTable records;
                        builder.ExtractRecords(records);
                        lines += records.GetCount();
                    } catch (const GException&) {
                    }
                }
            } catch (const GException&) {
            }
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
    state.counters["files"] = double(corpus.files.size());
}

void BM_PopplerTextListCorpusPages(benchmark::State& state) {
    const TextCorpus& corpus = Corpus();
    size_t words = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file));
            if (!document)
                continue;
            for (int i = 0; i < PagesOf(document->pages()); ++i) {
                std::unique_ptr<poppler::page> page(document->create_page(i));
                if (page)
                    words += page->text_list().size();
            }
        }
    }
    benchmark::DoNotOptimize(words);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
}

// Merge into text lines over the same pages, all text selected (pages per second). No other
// program rewrites text lines, so the figure is compared run to run; the documents are opened
// inside the timing, as above.
void BM_MergeIntoTextLinesCorpusPages(benchmark::State& state) {
    const TextCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                GODocument document(documentbench::PathOf(file));
                for (int32_t i = 0; i < PagesOf(document.GetPageCount()); ++i) {
                    try {
                        const GSharedObject<GOPage> page = document.GetPage(i);
                        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
                        page->Process(selectAll);
                        GtxMergeIntoTextLinesVisitor merge;
                        merge.VisitPage(page.Get());
                        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
                        page->Process(removeTop);
                    } catch (const GException&) {
                    }
                }
            } catch (const GException&) {
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * corpus.pages);
    state.counters["files"] = double(corpus.files.size());
}

BENCHMARK(BM_TextItemsAndLinesCorpusPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeIntoTextLinesCorpusPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopplerTextListCorpusPages)->Unit(benchmark::kMillisecond);

} // namespace
