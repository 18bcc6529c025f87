// Whole-page edits over the pages of the corpus files that both our reader and mutool open, each
// file read, every page changed as a run list changes it (everything selected, each action's
// run entries walked over the document and its pages) and the file written, against qpdf
// turning every page of the same files by a quarter (one process per file, the file written) in
// the same run: the page-box fixes (the page-box move, the crop-box removal and the box
// normalising with their defaults), the whole-page scaling with its defaults and the page
// rotation by 90 degrees. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "visitors/document/GOVChangeMovePageBox.h"
#include "visitors/document/GOVChangeNormalizeBox.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVChangeRemovePageBox.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVChangeScaleEntirePage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string PageTransformsScratch() {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/qzv-page-transforms-bench-" +
           std::to_string(::getpid()) + ".pdf";
}

using PageTransformsActions = std::vector<std::unique_ptr<GOVisitorBase>>;

// The actions' run entries behind a select-all, walked in turn over the document and its pages;
// the contents written back and the file saved.
void PageTransformsRun(const std::string& file, const PageTransformsActions& actions) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& action : actions)
        action->ExpandInto(list);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        std::unique_ptr<GOVisitorBase> entry(list[i]);
        list[i] = nullptr;
        entry->PrepareRun();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    const documentbench::DocumentScope scope(document);
    document.SetSavePath(documentbench::PathOf(PageTransformsScratch()));
    document.Save(nullptr);
}

void PageTransformsOver(benchmark::State& state, PageTransformsActions (*make)()) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    const PageTransformsActions actions = make();
    documentbench::RunOverCorpus(
        state, corpus, [&actions](const std::string& file) { PageTransformsRun(file, actions); });
    documentbench::CountPages(state, corpus);
    ::unlink(PageTransformsScratch().c_str());
}

PageTransformsActions PageBoxFixes() {
    PageTransformsActions actions;
    actions.push_back(std::make_unique<GOVChangeMovePageBox>());
    actions.push_back(std::make_unique<GOVChangeRemovePageBox>(GOVChangeRemovePageBox::kCropBoxID));
    actions.push_back(std::make_unique<GOVChangeNormalizeBox>());
    return actions;
}

PageTransformsActions ScaleEntirePage() {
    PageTransformsActions actions;
    actions.push_back(std::make_unique<GOVChangeScaleEntirePage>());
    return actions;
}

PageTransformsActions PageRotation() {
    PageTransformsActions actions;
    actions.push_back(std::make_unique<GOVChangePageRotation>(90));
    return actions;
}

void BM_PageBoxFixes_Corpus(benchmark::State& state) {
    PageTransformsOver(state, PageBoxFixes);
}

void BM_ScaleEntirePage_Corpus(benchmark::State& state) {
    PageTransformsOver(state, ScaleEntirePage);
}

void BM_PageRotation_Corpus(benchmark::State& state) {
    PageTransformsOver(state, PageRotation);
}

// The yardstick: qpdf turning every page by a quarter and writing the file.
void BM_QpdfRotate_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    const std::string out = PageTransformsScratch();
    int64_t refused = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            const std::string command =
                "qpdf --rotate=+90 '" + file + "' '" + out + "' >/dev/null 2>&1";
            // Exit status 3 is a file written with warnings; a file qpdf refuses counts, as a
            // file our run refuses does.
            const int status = std::system(command.c_str());
            if (status != 0 && WEXITSTATUS(status) != 3)
                ++refused;
        }
    }
    documentbench::CountPages(state, corpus);
    state.counters["refused"] = double(refused);
    ::unlink(out.c_str());
}

} // namespace

BENCHMARK(BM_PageBoxFixes_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ScaleEntirePage_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PageRotation_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_QpdfRotate_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
