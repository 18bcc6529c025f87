// Two page-content edits over the pages of the pdf.js and qpdf corpus files that both our
// reader and libqpdf open, each against a peer in the same run. Scale to fit: every page's content
// scaled into its media box and the file written, against libqpdf wrapping every page's content in
// a scaling cm through a token filter and writing the file. Stroke to fill: every stroked path
// replaced by its filled outline and the file written, against Clipper offsetting the same
// strokes (the paths' flattened sub-paths in page space, half the line width, the path's join)
// with no file read or written, against libqpdf rewriting every page's content and the file plus
// Clipper offsetting those strokes (the whole edit's peer), and against our stroke engine alone
// on those strokes. Counters give pages per second.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/framework/GOVSelectOperator.h"

#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/QpdfContentCm.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The scratch files this run wrote, removed when the benchmark program ends.
struct ScratchFiles {
    std::set<std::string> paths;
    ~ScratchFiles() {
        for (const std::string& path : paths)
            std::remove(path.c_str());
    }
};

std::string EditingScratch(const char* name) {
    static ScratchFiles written;
    const char* base = std::getenv("TMPDIR");
    std::string path = std::string(base && *base ? base : "/tmp") + "/qzv-editing-bench-" +
                       std::to_string(::getpid()) + "-" + name;
    written.paths.insert(path);
    return path;
}

// Every object selected, the edit run over each page with its page bracket, the contents
// written back and the file saved.
int32_t EditingOurs(const std::string& file, GOVisitorBase& edit, const char* scratch) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    const int32_t count = document.GetPageCount();
    for (int32_t i = 0; i < count; ++i) {
        GSharedObject<GOPage> page = document.GetPage(i);
        page->Process(all);
        edit.BeginPage(page.Get());
        page->Process(edit);
        edit.FinishPage(page.Get());
        page->CommitContent(true);
    }
    document.SetSavePath(documentbench::PathOf(EditingScratch(scratch)));
    document.Save(nullptr);
    GOContextStack::Pop(token);
    return count;
}

int32_t ScaleToFitOurs(const std::string& file) {
    GOVChangeTransformPage fit(GOVChangeTransformPage::kScaleToFit, 0,
                               GRectBase<double>(0, 0, 0, 0), GOPage::kMediaBox, true);
    return EditingOurs(file, fit, "fit.pdf");
}

int32_t StrokeToFillOurs(const std::string& file) {
    GOVChangeConvertStrokeToFill convert;
    return EditingOurs(file, convert, "outlines.pdf");
}

int32_t ScaleToFitQpdf(const std::string& file) {
    return qpdfcontentcm::WrapContents(file, "0.9 0 0 0.9 10 20", EditingScratch("qpdf.pdf"));
}

// Every page's content tokenised and written back unchanged (an identity cm around it), the file
// written.
int32_t RewriteQpdf(const std::string& file) {
    return qpdfcontentcm::WrapContents(file, "1 0 0 1 0 0", EditingScratch("qpdf-rewrite.pdf"));
}

// One stroke for Clipper: sub-paths in page space scaled by kClipperScale, the offset distance
// and Clipper's join and end types.
struct ClipperStroke {
    ClipperLib::Paths open;
    ClipperLib::Paths closed;
    double delta = 0;
    ClipperLib::JoinType join = ClipperLib::jtMiter;
};

constexpr double kClipperScale = 1000;
// Curves are flattened into this many chords, as a stroke engine would at print resolution.
constexpr int kCurveChords = 16;

// Receives a compound's geometry as Clipper paths.
class ClipperPathSink : public GpgCompound::Visitor {
public:
    explicit ClipperPathSink(ClipperStroke& stroke) : mStroke(stroke) {}
    void BeginCompound() override {}
    void EndCompound() override { Flush(false); }
    void BeginSubpath() override {}
    void EndSubpath() override { Flush(false); }
    void MoveTo(double x, double y) override {
        Flush(false);
        Add(x, y);
    }
    void LineTo(double x, double y) override { Add(x, y); }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
        for (int i = 1; i <= kCurveChords; ++i) {
            const double t = double(i) / kCurveChords, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            Add(a * mX + b * x1 + c * x2 + d * x3, a * mY + b * y1 + c * y2 + d * y3);
        }
    }
    void CurveToV(double x2, double y2, double x3, double y3) override {
        CurveTo(mX, mY, x2, y2, x3, y3);
    }
    void CurveToY(double x1, double y1, double x3, double y3) override {
        CurveTo(x1, y1, x3, y3, x3, y3);
    }
    void ClosePath() override { Flush(true); }

private:
    void Add(double x, double y) {
        mCurrent.push_back({ClipperLib::cInt(std::llround(x * kClipperScale)),
                            ClipperLib::cInt(std::llround(y * kClipperScale))});
        mX = x;
        mY = y;
    }
    void Flush(bool closed) {
        if (mCurrent.size() > 1)
            (closed ? mStroke.closed : mStroke.open).push_back(mCurrent);
        mCurrent.clear();
    }

    ClipperStroke& mStroke;
    ClipperLib::Path mCurrent;
    double mX = 0;
    double mY = 0;
};

// Gathers the stroked paths of a page walk as Clipper strokes.
class ClipperStrokeGatherer : public GOVDefaultChange {
public:
    ClipperStrokeGatherer(std::vector<ClipperStroke>& out,
                          std::vector<std::unique_ptr<GpgCompound>>& shapes)
        : mOut(out), mShapes(shapes) {}
    GOVisitorBase* Clone() const override { return new ClipperStrokeGatherer(mOut, mShapes); }
    void GetName(GString& out) const override { out = GString("strokes"); }
    void GetDescription(GString& out) const override { GetName(out); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void VisitPath(GOPath* path) override {
        if (path == nullptr || !path->IsStroked() || path->GetSubPathCount() == 0)
            return;
        GTable<GOSubPath*> subPaths;
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            subPaths.Append(path->GetSubPath(i));
        GOGraphicsState state;
        path->FillGraphicsState(state);
        GAutoPtr<GpgCompound> shape = GpgCompound::CreateFromSubPaths(subPaths, state);
        if (!shape.Get())
            return;
        ClipperStroke stroke;
        const GMatrix& m = state.GetMatrix();
        const double scale = std::sqrt(std::fabs(m.mA * m.mD - m.mB * m.mC));
        stroke.delta = std::max(state.GetLineWidth() * scale, 0.01) / 2 * kClipperScale;
        stroke.join = state.GetLineJoin() == 1   ? ClipperLib::jtRound
                      : state.GetLineJoin() == 2 ? ClipperLib::jtSquare
                                                 : ClipperLib::jtMiter;
        ClipperPathSink sink(stroke);
        shape->Accept(sink);
        if (!stroke.open.empty() || !stroke.closed.empty()) {
            mOut.push_back(std::move(stroke));
            mShapes.emplace_back(shape.Release());
        }
    }

private:
    std::vector<ClipperStroke>& mOut;
    std::vector<std::unique_ptr<GpgCompound>>& mShapes;
};

void GatherClipperStrokes(const std::string& file, std::vector<ClipperStroke>& out,
                          std::vector<std::unique_ptr<GpgCompound>>& shapes) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    ClipperStrokeGatherer gatherer(out, shapes);
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        document.GetPage(i)->Process(gatherer);
    GOContextStack::Pop(token);
}

size_t OffsetWithClipper(const std::vector<ClipperStroke>& strokes) {
    size_t pieces = 0;
    for (const ClipperStroke& stroke : strokes) {
        ClipperLib::ClipperOffset offset(4.0, 0.25 * kClipperScale / 100);
        offset.AddPaths(stroke.open, stroke.join, ClipperLib::etOpenButt);
        offset.AddPaths(stroke.closed, stroke.join, ClipperLib::etClosedLine);
        ClipperLib::Paths solution;
        offset.Execute(solution, stroke.delta);
        pieces += solution.size();
    }
    return pieces;
}

struct EditingCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
    std::vector<ClipperStroke> strokes;
    // The same strokes as our geometry takes them.
    std::vector<std::unique_ptr<GpgCompound>> shapes;
};

// Our stroke engine alone on the strokes Clipper offsets: the outline of each.
size_t OutlineOurs(const std::vector<std::unique_ptr<GpgCompound>>& shapes) {
    size_t pieces = 0;
    for (const std::unique_ptr<GpgCompound>& shape : shapes) {
        try {
            GAutoPtr<GpgCompound> outline = shape->StrokeOutline(true);
            if (outline.Get())
                pieces += size_t(outline->GetSubpathCount());
        } catch (const GException&) {
            // A stroke beyond the engine's coordinates is refused, as the edit refuses it.
        } catch (const std::exception&) {
        }
    }
    return pieces;
}

const EditingCorpus& Corpus() {
    static const EditingCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        EditingCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            try {
                const int32_t pages = ScaleToFitOurs(file);
                if (pages <= 0 || pages > 500 || StrokeToFillOurs(file) != pages ||
                    ScaleToFitQpdf(file) != pages)
                    continue;
                std::vector<ClipperStroke> strokes;
                std::vector<std::unique_ptr<GpgCompound>> shapes;
                GatherClipperStrokes(file, strokes, shapes);
                found.files.push_back(file);
                found.pages += pages;
                for (ClipperStroke& stroke : strokes)
                    found.strokes.push_back(std::move(stroke));
                for (std::unique_ptr<GpgCompound>& shape : shapes)
                    found.shapes.push_back(std::move(shape));
            } catch (const GException&) {
            } catch (const std::exception&) {
            }
        }
        return found;
    }();
    return corpus;
}

void EditingCounters(benchmark::State& state, const EditingCorpus& corpus) {
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_ScaleToFitCorpus(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(ScaleToFitOurs(file));
    EditingCounters(state, corpus);
}
BENCHMARK(BM_ScaleToFitCorpus)->Unit(benchmark::kMillisecond);

void BM_QpdfScalingCmCorpus(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(ScaleToFitQpdf(file));
    EditingCounters(state, corpus);
}
BENCHMARK(BM_QpdfScalingCmCorpus)->Unit(benchmark::kMillisecond);

void BM_StrokeToFillCorpus(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(StrokeToFillOurs(file));
    EditingCounters(state, corpus);
    state.counters["strokes"] = double(corpus.strokes.size());
}
BENCHMARK(BM_StrokeToFillCorpus)->Unit(benchmark::kMillisecond);

void BM_ClipperOffsetStrokesCorpus(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(OffsetWithClipper(corpus.strokes));
    EditingCounters(state, corpus);
    state.counters["strokes"] = double(corpus.strokes.size());
}
BENCHMARK(BM_ClipperOffsetStrokesCorpus)->Unit(benchmark::kMillisecond);

// The whole edit's peer: libqpdf reading every file, passing every page's content through a token
// filter and writing the file, plus Clipper offsetting the strokes of those pages.
void BM_QpdfRewriteAndClipperOffsetCorpus(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(RewriteQpdf(file));
        benchmark::DoNotOptimize(OffsetWithClipper(corpus.strokes));
    }
    EditingCounters(state, corpus);
    state.counters["strokes"] = double(corpus.strokes.size());
}
BENCHMARK(BM_QpdfRewriteAndClipperOffsetCorpus)->Unit(benchmark::kMillisecond);

// A digest of every outline's geometry, bit for bit (FNV-1a over the coordinates and the
// structure), so that runs before and after a change of the engine show the same outlines.
class OutlineDigest : public GpgCompound::Visitor {
public:
    void BeginCompound() override { Mix(1); }
    void EndCompound() override { Mix(2); }
    void BeginSubpath() override { Mix(3); }
    void EndSubpath() override { Mix(4); }
    void MoveTo(double x, double y) override { Mix(5, {x, y}); }
    void LineTo(double x, double y) override { Mix(6, {x, y}); }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
        Mix(7, {x1, y1, x2, y2, x3, y3});
    }
    void CurveToV(double x2, double y2, double x3, double y3) override { Mix(8, {x2, y2, x3, y3}); }
    void CurveToY(double x1, double y1, double x3, double y3) override { Mix(9, {x1, y1, x3, y3}); }
    void ClosePath() override { Mix(10); }
    void Refused() { Mix(11); }
    void Matrix(const GMatrix& m) { Mix(12, {m.mA, m.mB, m.mC, m.mD, m.mE, m.mF}); }
    // 32 bits, which a benchmark counter holds exactly.
    uint32_t Value() const { return uint32_t(mHash ^ (mHash >> 32)); }

private:
    void Mix(uint64_t tag, std::initializer_list<double> values = {}) {
        MixBytes(&tag, sizeof tag);
        for (double v : values)
            MixBytes(&v, sizeof v);
    }
    void MixBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            mHash = (mHash ^ bytes[i]) * 1099511628211ull;
    }
    uint64_t mHash = 14695981039346656037ull;
};

uint32_t DigestOfOutlines(const std::vector<std::unique_ptr<GpgCompound>>& shapes) {
    OutlineDigest digest;
    for (const std::unique_ptr<GpgCompound>& shape : shapes) {
        try {
            GAutoPtr<GpgCompound> outline = shape->StrokeOutline(true);
            if (outline.Get()) {
                outline->Accept(digest);
                GOGraphicsState outlineState;
                outline->GetGraphicsState(outlineState);
                digest.Matrix(outlineState.GetMatrix());
            } else
                digest.Refused();
        } catch (const GException&) {
            digest.Refused();
        } catch (const std::exception&) {
            digest.Refused();
        }
    }
    return digest.Value();
}

void BM_StrokeOutlinesOfTheSameStrokes(benchmark::State& state) {
    const EditingCorpus& corpus = Corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(OutlineOurs(corpus.shapes));
    EditingCounters(state, corpus);
    state.counters["strokes"] = double(corpus.shapes.size());
    // Outside the timed loop.
    state.counters["outline digest"] = double(DigestOfOutlines(corpus.shapes));
}
BENCHMARK(BM_StrokeOutlinesOfTheSameStrokes)->Unit(benchmark::kMillisecond);

} // namespace
