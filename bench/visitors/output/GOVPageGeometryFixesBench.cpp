// The page geometry fixes over the corpus pages, each file opened afresh and run as an action
// list runs it, in pages per second, beside qpdf turning the same files' pages by 90 degrees
// (qpdf --rotate=+90, one process per file, writing the turned file) in the same run; the goal is
// at most twice qpdf's time. Turning every page by 90 and baking the rotation into its boxes and
// content; shrinking every crop box by 10 points a side; checking the media-box origin and moving
// every page so that its media box starts at (10, 10).
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"
#include "visitors/output/GOVCheckMediaBoxOrigin.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// qpdf takes a process per file: the corpus is cut to its first files.
constexpr size_t kPageGeometryBenchMaxFiles = 80;

const std::string& PageGeometryBenchOutput() {
    static const std::string path =
        "/tmp/qzv-page-geometry-bench-" + std::to_string(long(getpid())) + ".pdf";
    return path;
}

int QpdfRotate(const std::string& file) {
    return benchprocess::RunQuietly({"qpdf", "--rotate=+90", file, PageGeometryBenchOutput()});
}

const visitorcorpusrun::Corpus& PageGeometryFiles() {
    // Exit 3 is a file qpdf read and wrote with warnings.
    static const visitorcorpusrun::Corpus corpus = visitorcorpusrun::FirstFilesThePeerReads(
        kPageGeometryBenchMaxFiles, [](const std::string& file) {
            const int status = QpdfRotate(file);
            return status == 0 || status == 3;
        });
    return corpus;
}

template <class T>
void PageGeometryBenchSet(GOVisitorBase& visitor, const char* key, T value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

void BM_TurnAndApplyPageRotationCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = PageGeometryFiles();
    const GOVChangePageRotation turn(90);
    const GOVChangeApplyPageRotation apply;
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunListOverFile(file, {&turn, &apply});
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_PageBoxChangeCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = PageGeometryFiles();
    GOVChangePageBox change(GOPage::kCropBox, GRectBase<double>(0, 0, 0, 0),
                            GOVChangePageBox::kNoTransform, false, 0.1, false, false, false, false);
    PageGeometryBenchSet<int32_t>(change, "Type", GOVChangePageBox::kResize);
    for (const char* key : {"LeftResize", "RightResize", "TopResize", "BottomResize"})
        PageGeometryBenchSet(change, key, -10.0);
    change.LoadSettings();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunListOverFile(file, {&change});
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_MediaBoxOriginCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = PageGeometryFiles();
    const GOVCheckMediaBoxOrigin check;
    GOVChangeMoveBoxToOrigin move;
    PageGeometryBenchSet(move, "NewOrigin", GPointBase<double>(10, 10));
    move.LoadSettings();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunListOverFile(file, {&check, &move});
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_QpdfRotateCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = PageGeometryFiles();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(QpdfRotate(file));
    visitorcorpusrun::SetRates(state, corpus);
    std::remove(PageGeometryBenchOutput().c_str());
}

} // namespace

BENCHMARK(BM_TurnAndApplyPageRotationCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageBoxChangeCorpusPages)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MediaBoxOriginCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// qpdf works in processes of its own: its time is the wall time.
BENCHMARK(BM_QpdfRotateCorpusPages)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
