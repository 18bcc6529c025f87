// The paragraph and line layouts over long texts (glyphs per second): a paragraph of words of
// four to nine characters, each 5 wide with spaces of 3, set up on one line and laid out again
// into a frame 400 wide (about 75 glyphs a line) after its right edge moved. No other program
// lays out editable text lines, so the figures are compared run to run.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// One glyph of the paragraph: a space or a character, at x along one baseline.
struct BenchGlyph {
    bool space;
    double from;
    double to;
};

std::vector<BenchGlyph> Paragraph(int64_t glyphs) {
    std::vector<BenchGlyph> out;
    double x = 0;
    int32_t word = 0;
    while (static_cast<int64_t>(out.size()) < glyphs) {
        const int32_t letters = 4 + word++ % 6;
        for (int32_t i = 0; i < letters && static_cast<int64_t>(out.size()) < glyphs; ++i) {
            out.push_back({false, x, x + 5});
            x += 5;
        }
        if (static_cast<int64_t>(out.size()) < glyphs) {
            out.push_back({true, x, x + 3});
            x += 3;
        }
    }
    return out;
}

std::unique_ptr<GtxEditText> MakeText(GtxTextInfoReport& report,
                                      const std::vector<BenchGlyph>& glyphs,
                                      const GtxLayoutType& type) {
    for (const BenchGlyph& g : glyphs)
        report.Append(new GtxTextInfo(nullptr, GMatrix(), GPointBase<double>(g.from, 700),
                                      GPointBase<double>(g.to, 700), GPointBase<double>(g.to, 700),
                                      10, 7, 10, -2, 0, 0, 0, 1));
    auto text = std::make_unique<GtxEditText>(report, 0, GMatrix(), GtxLayoutType{9, 9});
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i].space)
            continue;
        const int32_t at = static_cast<int32_t>(i) + 1;
        delete text->GetGlyph(at);
        text->GetGlyphs()[at] =
            new GtxEditTextSpaceGlyph(nullptr, GPointBase<double>(glyphs[i].from, 700),
                                      GPointBase<double>(glyphs[i].to, 700), 10, 7, 10, -2);
    }
    text->SetLayoutType(type);
    return text;
}

void LayOutParagraph(benchmark::State& state, const GtxLayoutType& type) {
    const std::vector<BenchGlyph> glyphs = Paragraph(state.range(0));
    constexpr double kFrameWidth = 400;
    for (auto _ : state) {
        state.PauseTiming();
        GtxTextInfoReport report(0);
        std::unique_ptr<GtxEditText> text = MakeText(report, glyphs, type);
        GtxEditTextLayout& layout = *text->GetLayout();
        layout.MoveFrameEdge(*text, GtxEditTextLayout::kRightEdge,
                             GPointBase<double>(kFrameWidth - layout.GetFrame(0).mPoints[1].mX, 0));
        state.ResumeTiming();
        GtxReflowRecord record;
        layout.Layout(*text, record);
        benchmark::DoNotOptimize(record.GetGlyphCount());
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_JustifiedParagraphLayout(benchmark::State& state) {
    LayOutParagraph(state, GtxLayoutType{1, 3});
}

void BM_LeftAlignedParagraphLayout(benchmark::State& state) {
    LayOutParagraph(state, GtxLayoutType{1, 0});
}

// A line laid out again after its first glyph moved: every glyph moves back into place.
void BM_LeftAlignedLineLayout(benchmark::State& state) {
    const std::vector<BenchGlyph> glyphs = Paragraph(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        GtxTextInfoReport report(0);
        std::unique_ptr<GtxEditText> text = MakeText(report, glyphs, GtxLayoutType{0, 0});
        for (int32_t i = 1; i + 1 < text->GetGlyphCount(); ++i)
            text->GetGlyph(i)->Translate(1, 0);
        state.ResumeTiming();
        GtxReflowRecord record;
        text->GetLayout()->Layout(*text, record);
        benchmark::DoNotOptimize(record.GetGlyphCount());
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_JustifiedParagraphLayout)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeftAlignedParagraphLayout)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeftAlignedLineLayout)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
