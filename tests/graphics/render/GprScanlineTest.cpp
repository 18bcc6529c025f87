// The coverage rows: span merging of both flavours, the reset rule of the packed row's arrays,
// and the row boolean operations against a per-pixel model of their coverage formulas.

#include "graphics/render/GprScanline.h"

#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprscanlinetest {

using coveragetest::PixelsOfLine;
using coveragetest::SpansOf;
using coveragetest::SpanView;

// An operation on a row: a span (len pixels sharing one coverage) or a single pixel.
struct Step {
    bool pixel;
    int32_t x;
    int32_t len;
    int32_t coverage;
};

void Apply(GprScanline& line, const std::vector<Step>& steps) {
    line.Reset(0, 100);
    for (const Step& s : steps) {
        if (s.pixel)
            line.AddPixel(s.x, s.coverage);
        else
            line.AddSpan(s.x, s.len, s.coverage);
    }
}

TEST(GprScanlineTest, AntiAliasedRowsMergeAsTheRulesSay) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<SpanView> expected;
    } kCases[] = {
        {"adjacent runs of one coverage make one solid span",
         {{false, 2, 3, 90}, {false, 5, 2, 90}},
         {{2, -5, {90}}}},
        {"adjacent runs of two coverages stay two spans",
         {{false, 2, 3, 90}, {false, 5, 2, 91}},
         {{2, -3, {90}}, {5, -2, {91}}}},
        {"a pixel after a solid span starts a span of its own",
         {{false, 2, 3, 90}, {true, 5, 1, 90}},
         {{2, -3, {90}}, {5, 1, {90}}}},
        {"adjacent pixels share a span of individual coverages",
         {{true, 4, 1, 10}, {true, 5, 1, 20}, {true, 6, 1, 30}},
         {{4, 3, {10, 20, 30}}}},
        {"a gap starts a new span",
         {{true, 4, 1, 10}, {true, 6, 1, 20}},
         {{4, 1, {10}}, {6, 1, {20}}}},
        {"a run after pixels is a solid span",
         {{true, 4, 1, 10}, {false, 5, 2, 10}},
         {{4, 1, {10}}, {5, -2, {10}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprScanlineAA line;
        Apply(line, c.steps);
        const std::vector<SpanView> spans = SpansOf(line);
        ASSERT_EQ(spans.size(), c.expected.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].x, c.expected[i].x) << i;
            EXPECT_EQ(spans[i].len, c.expected[i].len) << i;
            EXPECT_EQ(spans[i].covers, c.expected[i].covers) << i;
        }
    }
}

TEST(GprScanlineTest, ABinaryRowIgnoresCoverage) {
    GprScanlineBin line;
    line.Reset(0, 0);
    EXPECT_EQ(line.AddSpan(5, 3, 17), 7);
    line.AddPixel(8, 0);
    const std::vector<SpanView> spans = SpansOf(line);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].x, 5);
    EXPECT_EQ(spans[0].len, 4);
    EXPECT_EQ(line.MinX(), 5);
    EXPECT_EQ(line.MaxX(), 8);
    // A gap, and spans past the first block of 16.
    for (int32_t i = 0; i < 40; ++i)
        line.AddSpan(20 + 3 * i, 2, 0);
    EXPECT_EQ(line.SpanCount(), 41);
    EXPECT_EQ(line.MaxX(), 20 + 3 * 39 + 1);
    const int32_t blocks = line.BlockCount();
    EXPECT_EQ(blocks, 3);
    // Blocks survive the reset; only the count returns to 0.
    line.Reset(0, 0);
    EXPECT_EQ(line.SpanCount(), 0);
    EXPECT_EQ(line.BlockCount(), blocks);
}

TEST(GprScanlineTest, RowEndsAndTheResetRuleOfThePackedRow) {
    GprScanlineAA line;
    line.Reset(10, 20);
    EXPECT_EQ(line.SpanCapacity(), 13u);
    EXPECT_EQ(line.CoverCapacity(), 13u);
    EXPECT_EQ(line.AddSpan(10, 4, 200), 13);
    EXPECT_EQ(line.MinX(), 10);
    EXPECT_EQ(line.MaxX(), 13);
    // A smaller range keeps the arrays; a larger one grows them.
    line.Reset(0, 2);
    EXPECT_EQ(line.SpanCapacity(), 13u);
    EXPECT_EQ(line.SpanCount(), 0);
    line.Reset(0, 40);
    EXPECT_EQ(line.SpanCapacity(), 43u);
    EXPECT_EQ(line.CoverCapacity(), 43u);
    // More pixels than the range of the reset allows fail instead of writing past the arrays.
    GprScanlineAA small;
    small.Reset(0, 0);
    small.AddPixel(0, 1);
    small.AddPixel(2, 1);
    EXPECT_THROW(
        {
            for (int32_t x = 4; x < 40; x += 2)
                small.AddPixel(x, 1);
        },
        GException);
    GprScanlineAA never;
    EXPECT_THROW(never.AddPixel(0, 1), GException);
}

// A wide row starts with small arrays; appends of each kind grow them within the capacity of
// the reset, keep every span and cover written before (the spans follow their covers when those
// move) and still fail past the capacity. Each case fills a row of 4000 pixels in one pattern
// and compares it, pixel by pixel, with what was written.
TEST(GprScanlineTest, PackedRowArraysGrowWithinTheResetCapacity) {
    const struct {
        const char* name;
        int32_t pattern; // 0 single pixels apart, 1 solid spans apart, 2 cover runs apart,
                         // 3 one long run of single pixels, 4 one long run of cover runs
    } kCases[] = {
        {"separate single pixels", 0}, {"separate solid spans", 1},  {"separate cover runs", 2},
        {"one run pixel by pixel", 3}, {"one run of cover runs", 4},
    };
    constexpr int32_t kWidth = 4000;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprScanlineAA line;
        line.Reset(0, kWidth - 1);
        EXPECT_EQ(line.SpanCapacity(), uint32_t(kWidth + 2));
        EXPECT_EQ(line.AllocatedSpans(), GprScanlineAA::kFirstSpans);
        EXPECT_EQ(line.AllocatedCovers(), GprScanlineAA::kFirstCovers);
        std::map<int32_t, int32_t> expected;
        uint8_t run[3];
        for (int32_t x = 0; x + 3 <= kWidth; x += 4) {
            const int32_t cover = 1 + (x / 4) % 250;
            for (int32_t i = 0; i < 3; ++i)
                run[i] = uint8_t(cover + i);
            switch (c.pattern) {
            case 0:
                line.AddPixel(x, cover);
                expected[x] = cover;
                break;
            case 1:
                line.AddSpan(x, 3, cover);
                for (int32_t i = 0; i < 3; ++i)
                    expected[x + i] = cover;
                break;
            case 2:
                line.AddCovers(x, 3, run);
                for (int32_t i = 0; i < 3; ++i)
                    expected[x + i] = cover + i;
                break;
            case 3:
                for (int32_t i = 0; i < 4; ++i) {
                    line.AddPixel(x + i, cover);
                    expected[x + i] = cover;
                }
                break;
            default:
                line.AddCovers(x, 3, run);
                line.AddCovers(x + 3, 1, run);
                for (int32_t i = 0; i < 3; ++i)
                    expected[x + i] = cover + i;
                expected[x + 3] = cover;
                break;
            }
        }
        EXPECT_GT(line.AllocatedCovers(), GprScanlineAA::kFirstCovers);
        EXPECT_LE(line.AllocatedSpans(), line.SpanCapacity());
        EXPECT_LE(line.AllocatedCovers(), line.CoverCapacity());
        EXPECT_EQ(PixelsOfLine(line), expected);
        EXPECT_EQ(line.MinX(), 0);
        // A reset keeps the grown arrays and empties the row.
        const uint32_t spans = line.AllocatedSpans();
        line.Reset(0, 10);
        EXPECT_EQ(line.SpanCount(), 0);
        EXPECT_EQ(line.AllocatedSpans(), spans);
        EXPECT_EQ(line.SpanCapacity(), uint32_t(kWidth + 2));
    }
    // Past the capacity the arrays do not grow: the append fails and the row keeps its spans.
    GprScanlineAA small;
    small.Reset(0, 99);
    for (int32_t x = 0; x < 202; x += 2)
        small.AddPixel(x, 7);
    EXPECT_EQ(small.SpanCount(), 101);
    EXPECT_THROW(small.AddPixel(300, 7), GException);
    std::vector<uint8_t> many(200, 9);
    GprScanlineAA covers;
    covers.Reset(0, 99);
    covers.AddCovers(0, 100, many.data());
    EXPECT_THROW(covers.AddCovers(100, 3, many.data()), GException);
    EXPECT_EQ(covers.SpanCount(), 1);
    EXPECT_EQ(covers.MaxX(), 99);
}

// Lines put back to the pool's arrays, the default, however a test ends.
struct PooledArraysRestored {
    ~PooledArraysRestored() { GprScanlineAA::SetArraysPooled(true); }
};

// Lines whose grown arrays come from the pool against lines whose arrays come from the heap,
// given the same appends row after row (a line reused from row to row, as a region's lines
// are, and one made for each row): the same spans and covers, the arrays grown alike, and
// lines of both kinds alive at once and destroyed after the source changed.
TEST(GprScanlineTest, PooledAndHeapArraysHoldTheSameRows) {
    const PooledArraysRestored restored;
    const struct {
        const char* name;
        int32_t width;
        int32_t rows;
        double present; // the share of pixels given a cover
    } kCases[] = {
        {"narrow rows within the first arrays", 24, 40, 0.5},
        {"rows just past the first arrays", 40, 60, 0.9},
        {"medium rows of scattered pixels", 700, 30, 0.3},
        {"wide rows past the pool's blocks", 9000, 8, 0.7},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(uint32_t(c.width));
        std::bernoulli_distribution present(c.present);
        std::uniform_int_distribution<int32_t> cover(1, 255);
        std::uniform_int_distribution<int32_t> kind(0, 2);
        GprScanlineAA::SetArraysPooled(true);
        auto pooledKept = std::make_unique<GprScanlineAA>();
        GprScanlineAA::SetArraysPooled(false);
        auto heapKept = std::make_unique<GprScanlineAA>();
        int32_t grown = 0;
        for (int32_t row = 0; row < c.rows; ++row) {
            SCOPED_TRACE(row);
            GprScanlineAA::SetArraysPooled(row % 2 == 0);
            auto pooledFresh = std::make_unique<GprScanlineAA>();
            GprScanlineAA::SetArraysPooled(row % 2 != 0);
            auto heapFresh = std::make_unique<GprScanlineAA>();
            GprScanlineAA* const lines[] = {pooledKept.get(), heapKept.get(), pooledFresh.get(),
                                            heapFresh.get()};
            for (GprScanlineAA* line : lines) {
                line->Reset(0, c.width - 1);
                line->SetY(row);
            }
            std::vector<uint8_t> run;
            for (int32_t x = 0; x < c.width;) {
                const int32_t n = std::min(c.width - x, 1 + int32_t(random() % 9));
                if (!present(random)) {
                    x += n;
                    continue;
                }
                const int32_t how = kind(random);
                run.resize(size_t(n));
                for (uint8_t& value : run)
                    value = uint8_t(cover(random));
                for (GprScanlineAA* line : lines) {
                    if (how == 0)
                        line->AddPixel(x, run[0]);
                    else if (how == 1)
                        line->AddSpan(x, n, run[0]);
                    else
                        line->AddCovers(x, n, run.data());
                }
                x += how == 0 ? 1 : n;
            }
            const std::vector<SpanView> expected = SpansOf(*heapFresh);
            for (GprScanlineAA* line : lines) {
                const std::vector<SpanView> got = SpansOf(*line);
                ASSERT_EQ(got.size(), expected.size());
                for (size_t s = 0; s < got.size(); ++s) {
                    EXPECT_EQ(got[s].x, expected[s].x);
                    EXPECT_EQ(got[s].len, expected[s].len);
                    EXPECT_EQ(got[s].covers, expected[s].covers);
                }
            }
            EXPECT_EQ(pooledFresh->AllocatedCovers(), heapFresh->AllocatedCovers());
            EXPECT_EQ(pooledFresh->AllocatedSpans(), heapFresh->AllocatedSpans());
            EXPECT_EQ(pooledKept->AllocatedCovers(), heapKept->AllocatedCovers());
            grown += pooledFresh->AllocatedCovers() > GprScanlineAA::kFirstCovers ? 1 : 0;
            // A boolean operation writes into a line of either source alike.
            GprScanlineAA::SetArraysPooled(true);
            GprScanlineAA pooledUnion;
            GprScanlineAA::SetArraysPooled(false);
            GprScanlineAA heapUnion;
            pooledUnion.Reset(0, c.width - 1);
            pooledUnion.Unite(*pooledFresh, *pooledKept);
            heapUnion.Reset(0, c.width - 1);
            heapUnion.Unite(*heapFresh, *heapKept);
            EXPECT_EQ(PixelsOfLine(pooledUnion), PixelsOfLine(heapUnion));
            EXPECT_EQ(pooledUnion.SpanCount(), heapUnion.SpanCount());
        }
        EXPECT_EQ(grown > 0, c.width > int32_t(GprScanlineAA::kFirstCovers))
            << "rows wider than the first arrays grow them";
    }
}

int32_t Product(int32_t p) {
    return p == 255 * 255 ? 255 : p >> 8;
}

TEST(GprScanlineTest, BooleanOperationsOfSinglePixels) {
    const struct {
        const char* name;
        int32_t a;
        int32_t b;
        int32_t intersection; // -1: no pixel
        int32_t subtraction;
        int32_t unionCoverage;
    } kCases[] = {
        {"half minus half keeps 63", 128, 128, 64, 63, 191},
        {"full minus full leaves nothing", 255, 255, 255, -1, 255},
        {"zero times anything is kept by the intersection", 0, 200, 0, -1, 199},
        {"anything minus full leaves nothing", 77, 255, 76, -1, 255},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprScanlineAA a;
        GprScanlineAA b;
        a.Reset(0, 10);
        b.Reset(0, 10);
        a.AddPixel(5, c.a);
        b.AddPixel(5, c.b);
        GprScanlineAA out;
        out.Reset(0, 10);
        out.SetY(9);
        out.Intersect(a, b);
        EXPECT_EQ(out.GetY(), 9);
        std::map<int32_t, int32_t> pixels = PixelsOfLine(out);
        ASSERT_EQ(pixels.size(), 1u);
        EXPECT_EQ(pixels[5], c.intersection);
        out.Subtract(a, b);
        pixels = PixelsOfLine(out);
        if (c.subtraction < 0) {
            EXPECT_TRUE(pixels.empty());
        } else {
            ASSERT_EQ(pixels.size(), 1u);
            EXPECT_EQ(pixels[5], c.subtraction);
        }
        out.Unite(a, b);
        pixels = PixelsOfLine(out);
        ASSERT_EQ(pixels.size(), 1u);
        EXPECT_EQ(pixels[5], c.unionCoverage);
    }
}

TEST(GprScanlineTest, RowsMinusThemselvesAreEmpty) {
    GprScanlineAA full;
    full.Reset(0, 50);
    full.AddSpan(3, 20, 255);
    GprScanlineBin bin;
    bin.Reset(0, 50);
    bin.AddSpan(3, 20, 0);
    bin.AddSpan(30, 2, 0);
    GprScanlineAA outAA;
    outAA.Reset(0, 50);
    outAA.Subtract(full, full);
    EXPECT_EQ(outAA.SpanCount(), 0);
    GprScanlineBin outBin;
    outBin.Reset(0, 50);
    outBin.Subtract(bin, bin);
    EXPECT_EQ(outBin.SpanCount(), 0);
}

// Random rows of individual coverages against the per-pixel formulas: intersection a*b,
// subtraction a*(255-b) with zeros left out, union 65025-(255-a)(255-b), 65025 giving 255 and
// any other product shifted right by 8; a pixel of one operand alone is copied (union and
// subtraction) or dropped (intersection).
TEST(GprScanlineTest, RandomRowsFollowThePixelFormulas) {
    std::mt19937 random(168);
    std::uniform_int_distribution<int32_t> cover(0, 255);
    std::bernoulli_distribution present(0.45);
    std::bernoulli_distribution full(0.2);
    for (int32_t round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        GprScanlineAA a;
        GprScanlineAA b;
        a.Reset(0, 80);
        b.Reset(0, 80);
        std::map<int32_t, int32_t> pa;
        std::map<int32_t, int32_t> pb;
        for (int32_t x = 0; x <= 80; ++x) {
            if (present(random)) {
                pa[x] = full(random) ? 255 : cover(random);
                a.AddPixel(x, pa[x]);
            }
            if (present(random)) {
                pb[x] = full(random) ? 255 : cover(random);
                b.AddPixel(x, pb[x]);
            }
        }
        std::map<int32_t, int32_t> intersection;
        std::map<int32_t, int32_t> subtraction;
        std::map<int32_t, int32_t> unionPixels;
        for (int32_t x = 0; x <= 80; ++x) {
            const bool inA = pa.count(x) != 0;
            const bool inB = pb.count(x) != 0;
            if (inA && inB) {
                intersection[x] = Product(pa[x] * pb[x]);
                const int32_t s = pa[x] * (255 - pb[x]);
                if (s != 0)
                    subtraction[x] = Product(s);
                unionPixels[x] = Product(65025 - (255 - pa[x]) * (255 - pb[x]));
            } else if (inA) {
                subtraction[x] = pa[x];
                unionPixels[x] = pa[x];
            } else if (inB) {
                unionPixels[x] = pb[x];
            }
        }
        GprScanlineAA out;
        out.Reset(0, 80);
        out.Intersect(a, b);
        EXPECT_EQ(PixelsOfLine(out), intersection);
        out.Subtract(a, b);
        EXPECT_EQ(PixelsOfLine(out), subtraction);
        out.Unite(a, b);
        EXPECT_EQ(PixelsOfLine(out), unionPixels);
        // Assign copies spans, merging adjacent ones.
        GprScanlineAA copy;
        copy.Reset(0, 80);
        copy.Assign(a);
        EXPECT_EQ(PixelsOfLine(copy), pa);
    }
}

// Rows of solid spans and of runs of covers, long stretches of full covers among them, each
// starting and ending anywhere against the other row's: Subtract passing over the pixels under
// the second row's full covers gives the spans, to the cover, that weighing them one by one gives,
// and both the pixels of the formula c1 (255 - c2) / 256 (255 where both are full, none at 0).
TEST(GprScanlineTest, SubtractPassingFullCoversGivesTheSpansOfPixelByPixel) {
    struct Restore {
        ~Restore() { GprScanlineAA::SetSubtractPassingFullCovers(true); }
    } restore;
    std::mt19937 random(4711);
    std::uniform_int_distribution<int32_t> cover(0, 255);
    std::uniform_int_distribution<int32_t> length(1, 40);
    std::uniform_int_distribution<int32_t> kind(0, 4);
    // A row of pieces from x 0 to 300: gaps, solid spans of one cover, and runs of covers that are
    // full but for a few (kind 2), all full (3) or all partial (4).
    auto makeRow = [&](GprScanlineAA& line, std::map<int32_t, int32_t>& pixels) {
        line.Reset(0, 300);
        int32_t x = length(random) - 1;
        while (x < 300) {
            const int32_t n = std::min(length(random), 300 - x);
            const int32_t k = kind(random);
            if (k == 1) {
                const int32_t c = cover(random) % 2 == 0 ? 255 : 1 + cover(random) % 255;
                line.AddSpan(x, n, c);
                for (int32_t i = 0; i < n; ++i)
                    pixels[x + i] = c;
            } else if (k >= 2) {
                std::vector<uint8_t> covers(static_cast<size_t>(n));
                for (uint8_t& c : covers)
                    c = uint8_t(k == 3 || (k == 2 && cover(random) > 40) ? 255 : cover(random));
                line.AddCovers(x, n, covers.data());
                for (int32_t i = 0; i < n; ++i)
                    pixels[x + i] = covers[size_t(i)];
            }
            x += n;
        }
    };
    size_t passed = 0;
    for (int32_t round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        GprScanlineAA a, b;
        std::map<int32_t, int32_t> pa, pb;
        makeRow(a, pa);
        makeRow(b, pb);
        std::map<int32_t, int32_t> expected;
        for (const auto& [x, c1] : pa) {
            const auto inB = pb.find(x);
            if (inB == pb.end()) {
                expected[x] = c1;
                continue;
            }
            const int32_t s = c1 * (255 - inB->second);
            if (s != 0)
                expected[x] = s == 255 * 255 ? 255 : s >> 8;
            passed += inB->second == 255 ? 1 : 0;
        }
        GprScanlineAA byPixel, passing;
        byPixel.Reset(0, 300);
        passing.Reset(0, 300);
        GprScanlineAA::SetSubtractPassingFullCovers(false);
        byPixel.Subtract(a, b);
        GprScanlineAA::SetSubtractPassingFullCovers(true);
        passing.Subtract(a, b);
        const std::vector<SpanView> want = SpansOf(byPixel);
        const std::vector<SpanView> got = SpansOf(passing);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << i;
            EXPECT_EQ(got[i].len, want[i].len) << i;
            EXPECT_EQ(got[i].covers, want[i].covers) << i;
        }
        EXPECT_EQ(PixelsOfLine(passing), expected);
    }
    // The rows put many pixels under full covers, in stretches longer than sixteen.
    EXPECT_GT(passed, size_t(300 * 40));
}

// Binary rows against interval arithmetic on pixel sets.
TEST(GprScanlineTest, RandomBinaryRowsFollowTheirPixelSets) {
    std::mt19937 random(1168);
    std::bernoulli_distribution present(0.5);
    for (int32_t round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        GprScanlineBin a;
        GprScanlineBin b;
        a.Reset(0, 0);
        b.Reset(0, 0);
        std::map<int32_t, int32_t> pa;
        std::map<int32_t, int32_t> pb;
        for (int32_t x = -20; x < 60; ++x) {
            if (present(random)) {
                pa[x] = 255;
                a.AddPixel(x, 0);
            }
            if (present(random)) {
                pb[x] = 255;
                b.AddPixel(x, 0);
            }
        }
        std::map<int32_t, int32_t> intersection;
        std::map<int32_t, int32_t> subtraction;
        std::map<int32_t, int32_t> unionPixels = pa;
        for (const auto& p : pb)
            unionPixels[p.first] = 255;
        for (const auto& p : pa) {
            if (pb.count(p.first))
                intersection[p.first] = 255;
            else
                subtraction[p.first] = 255;
        }
        GprScanlineBin out;
        out.Reset(0, 0);
        out.Intersect(a, b);
        EXPECT_EQ(PixelsOfLine(out), intersection);
        out.Subtract(a, b);
        EXPECT_EQ(PixelsOfLine(out), subtraction);
        out.Unite(a, b);
        EXPECT_EQ(PixelsOfLine(out), unionPixels);
        // Spans never touch: merging made every run one span.
        const std::vector<SpanView> spans = SpansOf(out);
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_GT(spans[i].x, spans[i - 1].x + spans[i - 1].len);
    }
}

TEST(GprScanlineTest, OperandsOfTheOtherFlavourAreRefused) {
    GprScanlineAA aa;
    GprScanlineBin bin;
    aa.Reset(0, 5);
    bin.Reset(0, 5);
    EXPECT_THROW(aa.Assign(bin), GException);
    EXPECT_THROW(bin.Unite(aa, aa), GException);
}

} // namespace gprscanlinetest
