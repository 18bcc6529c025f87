#include "graphics/render/GprCoveragePainting.h"

#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/RasterPlanes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// This file's helpers keep to a namespace of their own, so the files built with it in one unit
// never meet its names.
namespace gprcoveragepaintingtest {

using Bounds = GRectBase<int32_t>;

class GprCoveragePaintingTest : public objectcolourtest::ObjectColourTest {
protected:
    void TearDown() override {
        GprRaster::SetRowHoles(true);
        GprRaster::SetRowSpanClaims(true);
        GprSetCoverageRowsTogether(true);
        GprSetCoverageRowSpansJoined(true);
        GprSetCoverageRowsInApartRuns(true);
        GprSetCoverageRowSpansLeftUnset(true);
        GprSetCoverageSpansWrittenInPlace(true);
        GprSetCoverageRowSpansRoomSoiled(false);
        GprSetCoverageDenseRows(true);
        GprSetCoverageRowRangeByEnds(true);
        GprSetCoverageRowGroupsInOnePass(true);
        GprSetCoverageDenseRowsPutDirectly(true);
        GprSetMovedRowsShared(true);
        GprSetMovedRowsAlikeBySource(true);
        GprSetMovedRowsClipped(true);
        GprSetMovedRowPieces(true);
        GprSetMovedRowsFinished(true);
        objectcolourtest::ObjectColourTest::TearDown();
    }
    static GprChannelValues Channels(std::initializer_list<double> process) {
        GprChannelValues values;
        for (double v : process)
            values.mProcessValues.Append(v);
        return values;
    }
    // A gray soft mask of width by height into parameters, its row y painted at 0.5 through
    // partial with the covers from covers[step * y]; outside it the shape is 1, the opacity 0.4.
    void MaskByCovers(GprOpacityParameters& parameters, int32_t width, int32_t height,
                      const uint8_t* covers, int32_t step,
                      const GSharedObject<GprInkChannelMap>& inks,
                      const GprOpacityParameters& partial) {
        GprRaster* mask = new GprRaster(Bounds(0, 0, width, height), false,
                                        GprProcessSpace(DeviceSpace("DeviceGray")), inks, nullptr);
        parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
        for (int32_t y = 0; y < height; ++y)
            mask->CompositeColorRow(0, width, y, Channels({0.5}), partial, covers + step * y, 255,
                                    GprBlendKernels::kNormal, GprPaintMask());
        parameters.mOutsideShape = 1;
        parameters.mOutsideOpacity = 0.4;
    }
};

// One span of a coverage row: solid (cover the byte) or of individual covers from covers[at].
struct Piece {
    int32_t x;
    int32_t len;
    bool solid;
    int32_t at;
};

// The rasters painted onto, by kind: blank, knockout and flat (of one CMYK colour).
constexpr int32_t kBlank = 0;
constexpr int32_t kKnockout = 1;
constexpr int32_t kFlat = 2;

std::unique_ptr<GprRaster> Target(int32_t kind, const Bounds& bounds,
                                  const GprProcessSpace& process,
                                  const GSharedObject<GprInkChannelMap>& inks) {
    if (kind == kKnockout)
        return std::make_unique<GprRaster>(bounds, false,
                                           GprColorContext(nullptr, true, process, inks, nullptr));
    if (kind == kFlat)
        return std::make_unique<GprRaster>(bounds, false, GOCMYKValue(0.1, 0.2, 0.3, 0.4), process,
                                           inks, nullptr);
    return std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
}

// Raster sources composited through a coverage whose rows hold spans side by side (covers,
// solid spans of full and partial cover, in every order), apart, alone and past the bounds give
// the same pixels with the side-by-side spans taken as one span as span by span, to the bit:
// sources read in place and converted, onto blank, flat and knockout rasters, under a soft mask
// and Multiply, with solid covers taken under a full clip or not.
TEST_F(GprCoveragePaintingTest, RasterSourcesThroughSpansSideBySideGiveThePixelsOfEachSpan) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 6 == 0 ? 255 : k % 13 == 0 ? 0 : uint8_t((k * 71 + 5) % 256);
    const std::vector<std::vector<Piece>> rows = {
        {{2, 3, false, 0}, {5, 6, true, 255}, {11, 4, false, 9}},
        {{0, 4, true, 200}, {4, 5, false, 20}, {9, 3, true, 255}, {12, 2, false, 3}},
        {{-3, 6, false, 30}, {3, 4, true, 255}},
        {{1, 2, false, 40}, {6, 3, true, 128}, {9, 5, false, 44}},
        {{4, 9, true, 255}},
        {{18, 3, false, 50}, {21, 9, true, 90}},
    };
    GprScanlines coverage(true);
    coverage.SetRowCount(int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        GprScanlineRow& row = coverage.GetRow(int32_t(r));
        row.y = int32_t(r);
        row.line->Reset(-4, 32);
        row.line->SetY(int32_t(r));
        auto* line = static_cast<GprScanlineAA*>(row.line);
        for (const Piece& p : rows[r]) {
            if (p.solid)
                line->AddSpan(p.x, p.len, p.at);
            else
                line->AddCovers(p.x, p.len, covers.data() + p.at);
        }
    }
    coverage.SetBounds(Bounds(-4, 0, 32, int32_t(rows.size())));
    coverage.UpdateBounds();

    const Bounds bounds(-1, 0, 26, int32_t(rows.size()));
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    for (const char* sourceFamily : {"DeviceRGB", "DeviceCMYK"}) {
        const GprProcessSpace sourceSpace(DeviceSpace(sourceFamily));
        GprRaster source(Bounds(-2, 0, 24, int32_t(rows.size())), false, sourceSpace, inks,
                         nullptr);
        GprOpacityParameters partial;
        partial.mOpacityFactor = 0.6;
        for (int32_t y = 0; y < int32_t(rows.size()); ++y) {
            source.CompositeColorRow(-2, 9 + y, y, Channels({0.7, 0.1, 0.4, 0.2}),
                                     GprOpacityParameters(), nullptr, 255, GprBlendKernels::kNormal,
                                     GprPaintMask());
            source.CompositeColorRow(12, 22, y, Channels({0.2, 0.8, 0.3, 0.0}), partial,
                                     covers.data() + y, 255, GprBlendKernels::kNormal,
                                     GprPaintMask());
        }
        for (const int32_t kind : {0, 1, 2}) {
            for (const bool masked : {false, true}) {
                for (const int32_t mode : {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
                    for (const bool underFullClip : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << sourceFamily << ", kind " << kind
                                     << (masked ? ", masked" : "") << ", mode " << mode
                                     << (underFullClip ? ", under a full clip" : ""));
                        std::unique_ptr<GprRaster> results[2];
                        for (const bool together : {false, true}) {
                            GprRaster::SetRowSpanClaims(together);
                            const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
                            std::unique_ptr<GprRaster>& r = results[together ? 1 : 0];
                            r = Target(kind, bounds, rgb, inks);
                            // A written run in one row, left of its spans.
                            r->CompositeColorRow(-1, 1, 3, Channels({0.3, 0.3, 0.9}), partial,
                                                 nullptr, 255, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                            GprOpacityParameters parameters;
                            parameters.mOpacityFactor = 0.9;
                            if (masked) {
                                MaskByCovers(parameters, 20, int32_t(rows.size()), covers.data(), 2,
                                             inks, partial);
                            }
                            GprScanlinesCompositeRaster(coverage, source, GprPaintAttributes(),
                                                        parameters, mode, GprPaintMask(), false, *r,
                                                        underFullClip);
                            r->WriteOutAll();
                        }
                        GprRaster::SetRowSpanClaims(true);
                        const GprRaster& a = *results[0];
                        const GprRaster& b = *results[1];
                        rasterplanes::ExpectPlanesBitEqual(a, b);
                    }
                }
            }
        }
    }
}

// A coverage of one row after another from row y0 on, each row's spans as pieces (covers from
// covers[at], or solid of the byte at).
void BuildCoverage(int32_t y0, const std::vector<std::vector<Piece>>& rows,
                   const std::vector<uint8_t>& covers, GprScanlines& coverage) {
    coverage.SetRowCount(int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        GprScanlineRow& row = coverage.GetRow(int32_t(r));
        row.y = y0 + int32_t(r);
        row.line->Reset(-8, 64);
        row.line->SetY(row.y);
        auto* line = static_cast<GprScanlineAA*>(row.line);
        for (const Piece& p : rows[r]) {
            if (p.solid)
                line->AddSpan(p.x, p.len, p.at);
            else
                line->AddCovers(p.x, p.len, covers.data() + p.at);
        }
    }
    coverage.UpdateBounds();
}

// A glyph-like coverage from row y0 on, painted moved by offset.
struct Glyph {
    int32_t y0;
    std::vector<std::vector<Piece>> rows;
    GprCoverageOffset offset;
};

// The coverages of glyphs, owned by owned; their offsets appended to offsets where given.
std::vector<const GprScanlines*> GlyphCoverages(const std::vector<Glyph>& glyphs,
                                                const std::vector<uint8_t>& covers,
                                                std::vector<std::unique_ptr<GprScanlines>>& owned,
                                                std::vector<GprCoverageOffset>* offsets = nullptr) {
    std::vector<const GprScanlines*> coverages;
    for (const Glyph& g : glyphs) {
        owned.push_back(std::make_unique<GprScanlines>(true));
        BuildCoverage(g.y0, g.rows, covers, *owned.back());
        coverages.push_back(owned.back().get());
        if (offsets)
            offsets->push_back(g.offset);
    }
    return coverages;
}

// The source clipped by clip composited through area once for each move in turn: what the moved
// rows must give.
void CompositeMoveAfterMove(const GprScanlines& area, GprRaster& source, const GprScanlines& clip,
                            const std::vector<GprCoverageOffset>& moves,
                            const GprOpacityParameters& parameters, int32_t mode, GprRaster& r) {
    for (const GprCoverageOffset& move : moves) {
        GprScanlines moved(true);
        GprTranslateCoverage(clip, move.mDx, move.mDy, moved);
        GprScanlines painted(true);
        GprScanlines::Intersect(moved, area, painted);
        source.Translate(move.mDx, move.mDy);
        GprScanlinesCompositeRaster(painted, source, GprPaintAttributes(), parameters, mode,
                                    GprPaintMask(), false, r);
        source.Translate(-move.mDx, -move.mDy);
    }
}

// Glyph-like coverages painted row by row give the pixels of coverage after coverage, to the
// bit: side by side apart, touching, overlapping one another in a row (whose spans then go
// coverage by coverage), moved by offsets onto one another, reaching past the bounds, over a
// row written left and one written right of their spans, with solid covers under a full clip
// or not, onto blank and flat rasters (a knockout raster takes its spans one by one either way),
// under a soft mask and Multiply; with the room of the rows' spans left unset as set to zero, and
// the spans written in place as made aside and copied in.
TEST_F(GprCoveragePaintingTest, CoveragesPaintedRowByRowGiveThePixelsOfCoverageAfterCoverage) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 5 == 0 ? 255 : k % 11 == 0 ? 0 : uint8_t((k * 53 + 17) % 256);
    const std::vector<Glyph> glyphs = {
        {0, {{{1, 3, false, 0}}, {{0, 2, false, 4}, {2, 3, true, 255}}, {{1, 4, true, 170}}}, {}},
        // Touching the first glyph's columns, one row lower and one higher.
        {1, {{{5, 3, false, 7}}, {{5, 2, true, 255}, {7, 2, false, 12}}, {{4, 1, false, 20}}}, {}},
        // Overlapping the second glyph in its first row.
        {1, {{{7, 4, false, 25}}, {{9, 3, false, 30}}}, {}},
        // Moved right onto rows of their own and past the bounds.
        {0, {{{0, 3, true, 255}}, {{1, 5, false, 33}}}, {15, 2}},
        {-1, {{{-6, 4, false, 40}}, {{-4, 3, true, 90}}}, {0, 1}},
        {0, {{{24, 6, false, 44}, {30, 2, true, 255}}, {{26, 4, false, 50}}}, {}},
        // Moved back onto the first glyph.
        {0, {{{20, 3, false, 55}}}, {-18, 3}},
    };
    std::vector<std::unique_ptr<GprScanlines>> sets;
    std::vector<GprCoverageOffset> offsets;
    const std::vector<const GprScanlines*> coverages =
        GlyphCoverages(glyphs, covers, sets, &offsets);
    const bool underFullClip[] = {true, false, true, true, false, true, false};
    const Bounds bounds(-2, 0, 28, 6);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    for (const int32_t kind : {0, 1, 2}) {
        for (const bool masked : {false, true}) {
            for (const int32_t mode : {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
                for (const bool solids : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "kind " << kind << (masked ? ", masked" : "") << ", mode "
                                 << mode << (solids ? ", under a full clip" : ""));
                    // Coverage after coverage, then row by row with the room of the rows'
                    // spans set to zero first and left unset; the spans copied in (the first
                    // three) and written in place.
                    std::unique_ptr<GprRaster> results[6];
                    for (const int32_t path : {0, 1, 2, 3, 4, 5}) {
                        GprSetCoverageRowsTogether(path % 3 != 0);
                        GprSetCoverageRowSpansLeftUnset(path % 3 == 2);
                        GprSetCoverageSpansWrittenInPlace(path >= 3);
                        std::unique_ptr<GprRaster>& r = results[path];
                        r = Target(kind, bounds, rgb, inks);
                        // A run written left of row 2's spans and one right of row 4's first.
                        r->CompositeColorRow(-2, 0, 2, Channels({0.3, 0.3, 0.9}), partial, nullptr,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                        r->CompositeColorRow(10, 13, 4, Channels({0.8, 0.1, 0.1}), partial, nullptr,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                        GprOpacityParameters parameters;
                        parameters.mOpacityFactor = 0.9;
                        if (masked) {
                            MaskByCovers(parameters, 24, 6, covers.data(), 3, inks, partial);
                        }
                        GprScanlinesFillColorEach(coverages.data(), int32_t(coverages.size()),
                                                  colour, GprPaintAttributes(), parameters, mode,
                                                  GprPaintMask(), false, *r,
                                                  solids ? underFullClip : nullptr, offsets.data());
                        r->WriteOutAll();
                    }
                    GprSetCoverageRowsTogether(true);
                    GprSetCoverageRowSpansLeftUnset(true);
                    GprSetCoverageSpansWrittenInPlace(true);
                    const char* const names[] = {"",
                                                 "room set to zero",
                                                 "room left unset",
                                                 "coverage after coverage, spans in place",
                                                 "room set to zero, spans in place",
                                                 "room left unset, spans in place"};
                    for (const int32_t path : {1, 2, 3, 4, 5}) {
                        SCOPED_TRACE(names[path]);
                        rasterplanes::ExpectPlanesBitEqual(*results[0], *results[path]);
                    }
                }
            }
        }
    }
}

// Glyph-like coverages given with their rows as runs of bytes give the pixels of their spans, to
// the bit: glyphs apart with gaps of covers 0 and wide gaps inside a row, solid spans of full and
// partial cover taken under a full clip or not, glyphs touching and overlapping one another in a
// row (whose runs then go back to spans), moved by offsets (one from rows above every band onto
// a row where it meets another), reaching past the bounds and cut to bands, over rows written
// left of and among their spans, and a glyph given the runs of another glyph (read as its
// spans); for opaque and partial opacity, a NaN opacity (whose byte 0 does not leave the initial
// pixel as it is), a soft mask and Multiply, onto blank, flat and knockout rasters. Rows of a
// blank raster take runs. The runs' spans put in their rows run by run, as every other span is,
// give the pixels of those put by the loop over a coverage's runs, to the bit.
TEST_F(GprCoveragePaintingTest, CoveragesGivenAsRunsOfBytesGiveThePixelsOfTheirSpans) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 0 : k % 5 == 0 ? 255 : uint8_t((k * 37 + 11) % 256);
    struct Glyph {
        int32_t y0;
        std::vector<std::vector<Piece>> rows;
        GprCoverageOffset offset;
        // The glyph whose runs it is given: itself, another one or none (-1).
        int32_t runsOf;
    };
    const std::vector<Glyph> glyphs = {
        // Past the bounds on the left, a partial solid span.
        {0, {{{-6, 5, false, 28}}, {{-5, 3, true, 90}}}, {}, 0},
        // A gap of ten columns inside a row, wide enough for a hole.
        {0, {{{1, 2, false, 0}, {13, 2, true, 255}}, {{0, 2, false, 4}, {4, 3, true, 170}}}, {}, 1},
        // Touching the glyph before in row 1, overlapping it in row 0.
        {0, {{{14, 3, false, 7}}, {{7, 2, true, 255}, {9, 2, false, 12}}}, {}, 2},
        // Given the runs of the glyph before: read as its own spans.
        {2, {{{16, 4, false, 14}}, {{17, 3, true, 60}}}, {}, 2},
        // Past the bounds on the right, without runs.
        {1, {{{24, 8, false, 35}}, {{25, 6, true, 128}}}, {}, -1},
        // Moved onto rows of their own, apart from the glyphs there.
        {0, {{{0, 2, false, 42}, {5, 2, true, 255}}, {{1, 3, false, 49}}}, {2, 4}, 5},
        // Moved back onto the first glyph's row 1.
        {0, {{{20, 3, false, 55}}}, {-21, 1}, 6},
        // From rows above every band moved down onto the fourth glyph's first row, meeting it.
        {-10, {{{14, 4, false, 60}, {19, 1, true, 200}}}, {1, 12}, 7},
    };
    std::vector<GSharedObject<GprScanlines>> sets;
    std::vector<GSharedObject<GprDenseCoverage>> runs;
    std::vector<const GprScanlines*> coverages;
    std::vector<GprCoverageOffset> offsets;
    for (const Glyph& g : glyphs) {
        sets.emplace_back(new GprScanlines(true));
        BuildCoverage(g.y0, g.rows, covers, *sets.back());
        runs.emplace_back(new GprDenseCoverage(sets.back()));
        coverages.push_back(sets.back().Get());
    }
    for (const Glyph& g : glyphs) {
        offsets.push_back(g.offset);
        offsets.back().mDense = g.runsOf < 0 ? nullptr : runs[size_t(g.runsOf)].Get();
    }
    const bool underFullClip[] = {true, true, true, true, true, false, true, true};
    struct Case {
        const char* name;
        double opacityFactor;
        bool masked;
        int32_t mode;
    };
    const Case cases[] = {
        {"opaque", 1, false, GprBlendKernels::kNormal},
        {"partial opacity", 0.7, false, GprBlendKernels::kNormal},
        {"NaN opacity", std::numeric_limits<double>::quiet_NaN(), false, GprBlendKernels::kNormal},
        {"masked", 0.8, true, GprBlendKernels::kNormal},
        {"Multiply", 0.9, false, GprBlendKernels::kMultiply},
    };
    const Bounds bands[] = {Bounds(-2, 0, 28, 7), Bounds(3, 1, 18, 3)};
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    for (const Case& c : cases) {
        for (const int32_t kind : {0, 1, 2}) {
            for (const Bounds& bounds : bands) {
                for (const bool written : {false, true}) {
                    for (const bool solids : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << c.name << ", kind " << kind << ", band from row "
                                     << bounds.mY0 << (written ? ", rows written" : "")
                                     << (solids ? ", under a full clip" : ""));
                        // Spans alone; runs put directly, then one by one, both copied in;
                        // spans, then runs put directly, written in place.
                        std::unique_ptr<GprRaster> results[5];
                        const int64_t before = GprCoverageDenseRowsPainted();
                        for (const int32_t way : {0, 1, 2, 3, 4}) {
                            const bool dense = way == 1 || way == 2 || way == 4;
                            GprSetCoverageDenseRows(dense);
                            GprSetCoverageDenseRowsPutDirectly(way != 2);
                            GprSetCoverageSpansWrittenInPlace(way >= 3);
                            std::unique_ptr<GprRaster>& r = results[way];
                            r = Target(kind, bounds, rgb, inks);
                            if (written) {
                                // A run left of row 1's spans and one among row 2's.
                                r->CompositeColorRow(-2, 0, 1, Channels({0.3, 0.3, 0.9}), partial,
                                                     nullptr, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                                r->CompositeColorRow(11, 14, 2, Channels({0.8, 0.1, 0.1}), partial,
                                                     nullptr, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                            }
                            GprOpacityParameters parameters;
                            parameters.mOpacityFactor = c.opacityFactor;
                            if (c.masked)
                                MaskByCovers(parameters, 24, 7, covers.data(), 3, inks, partial);
                            GprScanlinesFillColorEach(
                                coverages.data(), int32_t(coverages.size()), colour,
                                GprPaintAttributes(), parameters, c.mode, GprPaintMask(), false, *r,
                                solids ? underFullClip : nullptr, offsets.data());
                            r->WriteOutAll();
                        }
                        GprSetCoverageDenseRows(true);
                        GprSetCoverageDenseRowsPutDirectly(true);
                        GprSetCoverageSpansWrittenInPlace(true);
                        for (const int32_t way : {1, 2, 3, 4}) {
                            SCOPED_TRACE(way == 1   ? "runs put directly"
                                         : way == 2 ? "runs put one by one"
                                         : way == 3 ? "spans in place"
                                                    : "runs, spans in place");
                            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[way]);
                        }
                        if (kind == 0 && !c.masked && c.opacityFactor == 1)
                            EXPECT_GT(GprCoverageDenseRowsPainted(), before);
                    }
                }
            }
        }
    }
}

// Coverages painted row by row over the rows found from their first and last rows give the
// pixels of the rows found row by row, to the bit: first and last rows without spans, far above
// and below the bounds, a coverage whose rows all lie outside them, one without rows, one row
// alone, rows moved by offsets into and out of the bounds; onto blank and flat rasters, whole
// and in bands.
TEST_F(GprCoveragePaintingTest, RowsFoundFromTheirEndsGiveThePixelsOfRowsFoundOneByOne) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 0 : k % 5 == 0 ? 255 : uint8_t((k * 29 + 3) % 256);
    const std::vector<Glyph> glyphs = {
        // First and last rows without spans.
        {-1, {{}, {{1, 3, false, 0}}, {{0, 2, true, 255}}, {}}, {}},
        // All rows far above the bounds, then moved into them.
        {-40, {{{6, 3, false, 7}}, {{6, 2, true, 90}}}, {}},
        {-40, {{{10, 3, false, 12}}, {{9, 4, false, 20}}}, {0, 41}},
        // Without rows, and one row alone.
        {0, {}, {}},
        {3, {{{14, 5, false, 30}}}, {}},
        // Moved below the bounds.
        {2, {{{18, 3, true, 255}}, {{17, 4, false, 40}}}, {0, 30}},
        // Reaching from above the bounds to a last row without spans inside them, and a glyph
        // alone reaching the band's last row.
        {-3, {{{20, 2, false, 44}}, {}, {}, {{21, 3, true, 128}}, {}, {}, {}, {}}, {}},
        {4, {{{2, 3, false, 60}}, {{3, 2, false, 56}}}, {}},
    };
    std::vector<std::unique_ptr<GprScanlines>> sets;
    std::vector<GprCoverageOffset> offsets;
    const std::vector<const GprScanlines*> coverages =
        GlyphCoverages(glyphs, covers, sets, &offsets);
    const Bounds bands[] = {Bounds(-2, 0, 28, 6), Bounds(-2, 2, 28, 4)};
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    for (const bool flat : {false, true}) {
        for (const Bounds& bounds : bands) {
            SCOPED_TRACE(testing::Message()
                         << (flat ? "flat" : "blank") << ", band from row " << bounds.mY0);
            std::unique_ptr<GprRaster> results[2];
            for (const bool byEnds : {false, true}) {
                GprSetCoverageRowRangeByEnds(byEnds);
                std::unique_ptr<GprRaster>& r = results[byEnds ? 1 : 0];
                r = Target(flat ? kFlat : kBlank, bounds, rgb, inks);
                GprOpacityParameters parameters;
                parameters.mOpacityFactor = 0.8;
                GprScanlinesFillColorEach(coverages.data(), int32_t(coverages.size()), colour,
                                          GprPaintAttributes(), parameters,
                                          GprBlendKernels::kNormal, GprPaintMask(), false, *r,
                                          nullptr, offsets.data());
                r->WriteOutAll();
            }
            GprSetCoverageRowRangeByEnds(true);
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
        }
    }
}

// Glyph-like coverages whose rows hold spans apart (covers with bytes 0 among them, solid
// spans, spans past the bounds, moved by offsets) give the same pixels with a row's spans joined
// into one span over the columns between them as span by span, to the bit, for every opacity
// set: partial and zero opacity, factors outside 0..1 and not finite (a NaN opacity or an
// infinite shape, whose byte 0 does not leave the initial pixel as it is), a soft mask, Multiply;
// onto blank, flat and knockout rasters and over rows written left and right of their spans.
TEST_F(GprCoveragePaintingTest, RowSpansJoinedGiveThePixelsOfSpanBySpan) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 0 : k % 5 == 0 ? 255 : uint8_t((k * 37 + 11) % 256);
    const std::vector<Glyph> glyphs = {
        // Past the bounds on the left, then apart from left to right.
        {0, {{{-6, 5, false, 28}}, {{-5, 3, true, 255}}}, {}},
        {0, {{{1, 3, false, 0}}, {{0, 2, false, 4}, {4, 3, true, 255}}, {{1, 4, true, 170}}}, {}},
        {0, {{{7, 3, false, 7}}, {{9, 2, true, 255}, {13, 2, false, 12}}, {{8, 1, false, 20}}}, {}},
        {0, {{{16, 4, false, 14}}, {{17, 3, true, 60}}, {{15, 6, false, 21}}}, {}},
        // Past the bounds on the right.
        {1, {{{24, 8, false, 35}}, {{25, 6, true, 90}}}, {}},
        // Moved onto rows of their own, apart from the glyphs there.
        {0, {{{0, 2, false, 42}, {5, 2, true, 255}}, {{1, 3, false, 49}}}, {2, 3}},
    };
    std::vector<std::unique_ptr<GprScanlines>> sets;
    std::vector<GprCoverageOffset> offsets;
    const std::vector<const GprScanlines*> coverages =
        GlyphCoverages(glyphs, covers, sets, &offsets);
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double shapeFactor;
        double opacityFactor;
        bool masked;
        int32_t mode;
    };
    const Case cases[] = {
        {"opaque", 1, 1, false, GprBlendKernels::kNormal},
        {"partial opacity", 1, 0.9, false, GprBlendKernels::kNormal},
        {"zero opacity", 1, 0, false, GprBlendKernels::kNormal},
        {"partial shape", 0.5, 1, false, GprBlendKernels::kMultiply},
        {"opacity above 1", 1, 1.5, false, GprBlendKernels::kNormal},
        {"negative opacity", 1, -0.5, false, GprBlendKernels::kNormal},
        {"NaN opacity", 1, std::numeric_limits<double>::quiet_NaN(), false,
         GprBlendKernels::kNormal},
        {"infinite shape", infinity, 0.7, false, GprBlendKernels::kNormal},
        {"negative shape", -1, 0.7, false, GprBlendKernels::kNormal},
        {"masked", 1, 0.8, true, GprBlendKernels::kNormal},
        {"Multiply", 1, 0.9, false, GprBlendKernels::kMultiply},
    };
    const Bounds bounds(-2, 0, 28, 6);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    for (const Case& c : cases) {
        for (const int32_t kind : {0, 1, 2}) {
            for (const bool written : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", kind " << kind << (written ? ", rows written" : ""));
                std::unique_ptr<GprRaster> results[2];
                for (const bool joined : {false, true}) {
                    GprSetCoverageRowSpansJoined(joined);
                    std::unique_ptr<GprRaster>& r = results[joined ? 1 : 0];
                    r = Target(kind, bounds, rgb, inks);
                    if (written) {
                        // A run left of row 1's spans and one between row 2's.
                        r->CompositeColorRow(-2, 0, 1, Channels({0.3, 0.3, 0.9}), partial, nullptr,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                        r->CompositeColorRow(11, 14, 2, Channels({0.8, 0.1, 0.1}), partial, nullptr,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                    }
                    GprOpacityParameters parameters;
                    parameters.mShapeFactor = c.shapeFactor;
                    parameters.mOpacityFactor = c.opacityFactor;
                    if (c.masked) {
                        MaskByCovers(parameters, 24, 6, covers.data(), 3, inks, partial);
                    }
                    GprScanlinesFillColorEach(coverages.data(), int32_t(coverages.size()), colour,
                                              GprPaintAttributes(), parameters, c.mode,
                                              GprPaintMask(), false, *r, nullptr, offsets.data());
                    r->WriteOutAll();
                }
                GprSetCoverageRowSpansJoined(true);
                rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
            }
        }
    }
}

// Glyph-like coverages whose joined rows go to the raster in groups give the same pixels with
// the groups and their bytes made in one pass as found first and written after, to the bit,
// and leave each row the same written columns and holes (a gap as wide as a hole is one):
// rows whose spans lie 7, 8 (as wide as a hole) and 9 columns apart, solid spans and covers with
// bytes 0 among them, a row as wide as the bounds before narrower rows (whose room is then
// reused) and one of five groups, a row without spans; with and without holes, onto blank and
// flat rasters of RGB and CMYK, opaque and with partial opacity.
TEST_F(GprCoveragePaintingTest, RowGroupsMadeInOnePassGiveThePixelsOfGroupsFoundFirst) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 6 == 0 ? 0 : uint8_t((k * 53 + 7) % 256);
    const std::vector<Glyph> glyphs = {
        {0, {{{0, 3, false, 1}}, {{-1, 4, false, 2}}, {{0, 2, true, 255}}, {{0, 2, false, 5}}}, {}},
        {0,
         {{{10, 2, true, 200}}, {{5, 3, false, 9}}, {{4, 2, false, 3}}, {{10, 2, true, 90}}},
         {}},
        {0,
         {{{20, 3, false, 13}}, {{10, 4, true, 255}}, {{14, 1, false, 20}}, {{21, 2, false, 30}}},
         {}},
        {0, {{{32, 2, false, 40}}, {{20, 5, false, 22}}, {}, {{32, 3, true, 60}}}, {}},
        {0, {{{41, 4, false, 44}}, {{40, 18, false, 0}}, {}, {{44, 2, false, 50}}}, {}},
    };
    std::vector<std::unique_ptr<GprScanlines>> sets;
    std::vector<GprCoverageOffset> offsets;
    const std::vector<const GprScanlines*> coverages =
        GlyphCoverages(glyphs, covers, sets, &offsets);
    const Bounds bounds(-2, 0, 60, 4);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GprProcessSpace cmyk(DeviceSpace("DeviceCMYK"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    for (const bool holes : {true, false}) {
        for (const int32_t kind : {kBlank, kFlat}) {
            for (const double opacity : {1.0, 0.6}) {
                for (const GprProcessSpace* process : {&rgb, &cmyk}) {
                    SCOPED_TRACE(testing::Message() << (holes ? "holes" : "no holes") << ", kind "
                                                    << kind << ", opacity " << opacity
                                                    << (process == &cmyk ? ", CMYK" : ", RGB"));
                    GprRaster::SetRowHoles(holes);
                    // Groups found first, then made in one pass, copied in (the first two) and
                    // written in place.
                    std::unique_ptr<GprRaster> results[4];
                    // Each row's written columns and holes: the groups the raster was given.
                    std::vector<int32_t> claims[4];
                    for (const int32_t way : {0, 1, 2, 3}) {
                        const bool onePass = way % 2 == 1;
                        GprSetCoverageRowGroupsInOnePass(onePass);
                        GprSetCoverageSpansWrittenInPlace(way >= 2);
                        std::unique_ptr<GprRaster>& r = results[way];
                        r = Target(kind, bounds, *process, inks);
                        GprOpacityParameters parameters;
                        parameters.mOpacityFactor = opacity;
                        GprScanlinesFillColorEach(coverages.data(), int32_t(coverages.size()),
                                                  colour, GprPaintAttributes(), parameters,
                                                  GprBlendKernels::kNormal, GprPaintMask(), false,
                                                  *r, nullptr, offsets.data());
                        std::vector<int32_t>& claim = claims[way];
                        for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                            int32_t from = 0;
                            int32_t to = 0;
                            r->GetWrittenColumns(y, from, to);
                            const int32_t* holeColumns = nullptr;
                            int32_t holeCount = 0;
                            r->GetRowHoles(y, holeColumns, holeCount);
                            claim.insert(claim.end(), {y, from, to, holeCount});
                            claim.insert(claim.end(), holeColumns, holeColumns + 2 * holeCount);
                        }
                        r->WriteOutAll();
                    }
                    GprSetCoverageRowGroupsInOnePass(true);
                    GprSetCoverageSpansWrittenInPlace(true);
                    GprRaster::SetRowHoles(true);
                    for (const int32_t way : {1, 2, 3}) {
                        SCOPED_TRACE(way == 1   ? "one pass"
                                     : way == 2 ? "groups found first, in place"
                                                : "one pass, in place");
                        EXPECT_EQ(claims[way], claims[0]);
                        rasterplanes::ExpectPlanesBitEqual(*results[0], *results[way]);
                    }
                }
            }
        }
    }
}

// Glyph-like coverages painted row by row into room left unset, which holds spans over whole
// rows before (as memory used before may), read only the spans they put in place: the pixels of
// coverage after coverage, to the bit, where a row's room keeps slots unwritten (a span cut away
// on the left, a last span cut away on the right in the last row), where a row's spans all lie
// outside the bounds, a row holds no span, a coverage holds one row, rows reach above and below
// the bounds, a row's spans from several glyphs are joined and where they meet (in runs apart
// or coverage by coverage). Two texts, the second over the first's columns, with the way rows
// meeting go switched between them; onto blank and flat rasters, whole and in bands.
TEST_F(GprCoveragePaintingTest, RowSpansLeftUnsetReadOnlyTheSpansPutInPlace) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 6 == 0 ? 255 : k % 10 == 0 ? 0 : uint8_t((k * 29 + 7) % 256);
    const std::vector<Glyph> firstText = {
        // One row.
        {0, {{{1, 3, false, 0}}}, {}},
        // A span cut away on the left in row 0; row 2 meets the next glyph.
        {0, {{{-9, 4, false, 2}, {5, 3, false, 5}}, {{0, 3, true, 255}}, {{2, 4, false, 9}}}, {}},
        {1, {{{6, 2, false, 12}}, {{4, 3, true, 180}}}, {}},
        // Row 3's spans all outside the bounds, row 4 without a span.
        {1,
         {{{12, 3, false, 15}},
          {{8, 2, false, 18}},
          {{-12, 5, true, 255}, {30, 4, false, 20}},
          {},
          {{10, 2, false, 24}}},
         {}},
        // From a row above the bounds.
        {-1, {{{3, 2, false, 26}}, {{20, 3, false, 28}}}, {}},
    };
    const std::vector<Glyph> secondText = {
        // Over the first text's columns of rows 0 and 1.
        {0, {{{0, 4, false, 30}}, {{16, 3, true, 255}}}, {2, 0}},
        // A row without a span over the first text's written columns, then a row whose span
        // lies outside the bounds.
        {2, {{}, {{-10, 3, true, 255}}}, {}},
        // Into a row below the bounds.
        {4, {{{0, 3, false, 34}}, {{5, 2, false, 38}}, {{1, 1, true, 255}}}, {}},
        // The last span of the last row cut away on the right.
        {5, {{{20, 3, false, 40}, {29, 3, true, 200}}}, {}},
    };
    std::vector<std::unique_ptr<GprScanlines>> owned;
    std::vector<GprCoverageOffset> firstOffsets;
    std::vector<GprCoverageOffset> secondOffsets;
    const std::vector<const GprScanlines*> first =
        GlyphCoverages(firstText, covers, owned, &firstOffsets);
    const std::vector<const GprScanlines*> second =
        GlyphCoverages(secondText, covers, owned, &secondOffsets);
    // The ways rows whose spans meet go, for the first text and the second.
    struct Path {
        const char* name;
        bool firstInRuns;
        bool secondInRuns;
        bool joined;
    };
    const Path paths[] = {
        {"in runs", true, true, true},
        {"coverage by coverage", false, false, true},
        {"in runs, then coverage by coverage", true, false, false},
        {"coverage by coverage, then in runs", false, true, false},
    };
    struct Case {
        const char* name;
        double opacityFactor;
        bool masked;
    };
    const Case cases[] = {
        {"opaque", 1, false}, {"partial opacity", 0.7, false}, {"masked", 0.8, true}};
    const Bounds bands[] = {Bounds(-2, 0, 28, 6), Bounds(-2, 0, 28, 3), Bounds(-2, 2, 28, 5)};
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    const GOColorSpec other(DeviceSpace("DeviceRGB"),
                            std::make_unique<GOColorNValue>(GTable<double>({0.9, 0.1, 0.3})));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    const auto paint = [&](const Bounds& band, bool flat, const Case& c) {
        auto r = Target(flat ? kFlat : kBlank, band, rgb, inks);
        GprOpacityParameters parameters;
        parameters.mOpacityFactor = c.opacityFactor;
        if (c.masked)
            MaskByCovers(parameters, 26, 6, covers.data(), 4, inks, partial);
        return std::make_pair(std::move(r), parameters);
    };
    for (const Bounds& band : bands) {
        for (const bool flat : {false, true}) {
            for (const Case& c : cases) {
                auto expected = paint(band, flat, c);
                GprSetCoverageRowsTogether(false);
                GprScanlinesFillColorEach(first.data(), int32_t(first.size()), colour,
                                          GprPaintAttributes(), expected.second, 0, GprPaintMask(),
                                          false, *expected.first, nullptr, firstOffsets.data());
                GprScanlinesFillColorEach(second.data(), int32_t(second.size()), other,
                                          GprPaintAttributes(), expected.second, 0, GprPaintMask(),
                                          false, *expected.first, nullptr, secondOffsets.data());
                expected.first->WriteOutAll();
                GprSetCoverageRowsTogether(true);
                for (const Path& path : paths) {
                    SCOPED_TRACE(testing::Message()
                                 << "rows " << band.mY0 << ".." << band.mY1
                                 << (flat ? ", flat, " : ", blank, ") << c.name << ", " << path.name
                                 << (path.joined ? ", joined" : ""));
                    GprSetCoverageRowSpansRoomSoiled(true);
                    GprSetCoverageRowSpansJoined(path.joined);
                    auto r = paint(band, flat, c);
                    GprSetCoverageRowsInApartRuns(path.firstInRuns);
                    GprScanlinesFillColorEach(first.data(), int32_t(first.size()), colour,
                                              GprPaintAttributes(), r.second, 0, GprPaintMask(),
                                              false, *r.first, nullptr, firstOffsets.data());
                    GprSetCoverageRowsInApartRuns(path.secondInRuns);
                    GprScanlinesFillColorEach(second.data(), int32_t(second.size()), other,
                                              GprPaintAttributes(), r.second, 0, GprPaintMask(),
                                              false, *r.first, nullptr, secondOffsets.data());
                    r.first->WriteOutAll();
                    GprSetCoverageRowsInApartRuns(true);
                    GprSetCoverageRowSpansJoined(true);
                    GprSetCoverageRowSpansRoomSoiled(false);
                    rasterplanes::ExpectPlanesBitEqual(*expected.first, *r.first);
                }
            }
        }
    }
}

// Glyph-like coverages whose row spans meet one another at several places of a row (touching
// glyphs' fringes overlapping, a glyph moved back onto an earlier one), with spans apart before,
// between and after those places, close and wide apart, give the same pixels composited in runs
// of the spans apart as coverage by coverage, to the bit: onto blank and flat rasters, over rows
// written left of, among and right of their spans, with row holes and spans joined or not, at
// full and partial opacity, under a soft mask and Multiply.
TEST_F(GprCoveragePaintingTest, RowsInApartRunsGiveThePixelsOfCoverageByCoverage) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 6 == 0 ? 255 : k % 9 == 0 ? 0 : uint8_t((k * 41 + 13) % 256);
    const std::vector<Glyph> glyphs = {
        {0, {{{0, 3, false, 0}}, {{0, 2, true, 255}, {2, 2, false, 3}}, {{1, 2, false, 6}}}, {}},
        {0, {{{4, 3, false, 9}}, {{4, 4, false, 12}}, {{5, 2, true, 200}}}, {}},
        // Over the second glyph's last columns in rows 0 and 1.
        {0, {{{6, 3, false, 16}}, {{7, 3, true, 255}}, {{8, 2, false, 20}}}, {}},
        {0, {{{10, 2, false, 22}}, {{10, 3, false, 25}}, {{11, 1, true, 255}}}, {}},
        {0, {{{13, 2, true, 255}}, {{14, 3, false, 28}}, {{13, 3, false, 31}}}, {}},
        // Over the glyph before in every row.
        {0, {{{14, 3, false, 34}}, {{15, 4, false, 37}}, {{14, 2, true, 90}}}, {}},
        // Close apart, then wide apart (a hole's width) after the overlaps.
        {0, {{{20, 3, false, 41}}, {{21, 2, true, 255}}, {{20, 4, false, 44}}}, {}},
        {0, {{{33, 4, false, 48}}, {{33, 3, true, 160}}, {{34, 2, false, 52}}}, {}},
        {0, {{{38, 2, false, 54}}, {{39, 2, false, 57}}, {{38, 3, true, 255}}}, {}},
        // Moved back onto the first glyphs, and onto a row of its own.
        {0, {{{10, 4, false, 40}}, {{11, 2, true, 255}}}, {-9, 1}},
        {0, {{{2, 3, false, 50}}}, {30, 4}},
    };
    std::vector<std::unique_ptr<GprScanlines>> sets;
    std::vector<GprCoverageOffset> offsets;
    const std::vector<const GprScanlines*> coverages =
        GlyphCoverages(glyphs, covers, sets, &offsets);
    struct Case {
        const char* name;
        double opacityFactor;
        bool masked;
        int32_t mode;
    };
    const Case cases[] = {
        {"opaque", 1, false, GprBlendKernels::kNormal},
        {"partial opacity", 0.7, false, GprBlendKernels::kNormal},
        {"masked", 0.8, true, GprBlendKernels::kNormal},
        {"Multiply", 0.9, false, GprBlendKernels::kMultiply},
    };
    const Bounds bounds(-2, 0, 44, 6);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    for (const Case& c : cases) {
        for (const bool flat : {false, true}) {
            for (const bool written : {false, true}) {
                for (const bool holes : {false, true}) {
                    for (const bool joined : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << c.name << (flat ? ", flat" : ", blank")
                                     << (written ? ", rows written" : "")
                                     << (holes ? ", holes" : "") << (joined ? ", joined" : ""));
                        GprRaster::SetRowHoles(holes);
                        GprSetCoverageRowSpansJoined(joined);
                        std::unique_ptr<GprRaster> results[2];
                        for (const bool inRuns : {false, true}) {
                            GprSetCoverageRowsInApartRuns(inRuns);
                            std::unique_ptr<GprRaster>& r = results[inRuns ? 1 : 0];
                            r = Target(flat ? kFlat : kBlank, bounds, rgb, inks);
                            if (written) {
                                // Runs left of row 0's spans, among row 1's and right of row
                                // 2's first ones.
                                r->CompositeColorRow(-2, 0, 0, Channels({0.3, 0.3, 0.9}), partial,
                                                     nullptr, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                                r->CompositeColorRow(24, 27, 1, Channels({0.8, 0.1, 0.1}), partial,
                                                     nullptr, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                                r->CompositeColorRow(9, 12, 2, Channels({0.1, 0.8, 0.1}), partial,
                                                     nullptr, 200, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                            }
                            GprOpacityParameters parameters;
                            parameters.mOpacityFactor = c.opacityFactor;
                            if (c.masked) {
                                MaskByCovers(parameters, 40, 6, covers.data(), 4, inks, partial);
                            }
                            GprScanlinesFillColorEach(coverages.data(), int32_t(coverages.size()),
                                                      colour, GprPaintAttributes(), parameters,
                                                      c.mode, GprPaintMask(), false, *r, nullptr,
                                                      offsets.data());
                            r->WriteOutAll();
                        }
                        GprSetCoverageRowsInApartRuns(true);
                        rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
                    }
                }
            }
        }
    }
}

// Glyphs of two texts painted row by row, wide columns between them, and what comes after:
// the columns left as holes give the pixels of the columns written out, to the bit, whatever
// reads or writes the row next (a fill over a hole, a glyph painted alone into one, a mask, a
// move, a row of source values, the flattening onto paper, a group over the rows taking them as
// its backdrop, nothing), at full and partial
// opacity. Holes are made: between the glyphs of a row and between a row's written columns and
// the glyphs of the next text.
TEST_F(GprCoveragePaintingTest, RowHolesGiveThePixelsOfTheirColumnsWrittenOut) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 255 : k % 11 == 0 ? 0 : uint8_t((k * 53 + 9) % 256);
    // The first text: glyphs 10 and 18 columns apart and two 1 column apart, a row of its own.
    const std::vector<Glyph> first = {
        {0, {{{0, 4, false, 0}}, {{1, 3, true, 255}}, {{0, 2, false, 5}}}, {}},
        {0,
         {{{14, 4, false, 8}}, {{14, 2, false, 13}, {16, 2, true, 120}}, {{15, 3, false, 17}}},
         {}},
        {0, {{{19, 3, true, 255}}, {{19, 2, false, 21}}}, {}},
        {0, {{{40, 5, false, 24}}, {{41, 3, false, 30}}, {{40, 4, true, 255}}}, {}},
        {3, {{{50, 4, false, 34}}}, {}},
    };
    // The second text: right of the first one's columns in row 0.
    const std::vector<Glyph> second = {{0, {{{56, 3, false, 40}}}, {}}};
    // Into the hole between the first two glyphs of row 0.
    const std::vector<Glyph> alone = {{0, {{{7, 3, false, 44}}}, {}}};
    std::vector<std::unique_ptr<GprScanlines>> owned;
    const std::vector<const GprScanlines*> firstSets = GlyphCoverages(first, covers, owned);
    const std::vector<const GprScanlines*> secondSets = GlyphCoverages(second, covers, owned);
    const std::vector<const GprScanlines*> aloneSets = GlyphCoverages(alone, covers, owned);
    const Bounds bounds(-4, 0, 60, 5);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GOColorSpec colour(DeviceSpace("DeviceRGB"),
                             std::make_unique<GOColorNValue>(GTable<double>({0.2, 0.7, 0.4})));
    const GOColorSpec other(DeviceSpace("DeviceRGB"),
                            std::make_unique<GOColorNValue>(GTable<double>({0.9, 0.1, 0.3})));
    enum After {
        kNothing,
        kFillOverHole,
        kGlyphAlone,
        kMask,
        kMove,
        kValuesRow,
        kFlattened,
        kGroupOver
    };
    const std::pair<After, const char*> afters[] = {
        {kNothing, "nothing"},
        {kFillOverHole, "a fill over a hole"},
        {kGlyphAlone, "a glyph alone"},
        {kMask, "a mask"},
        {kMove, "a move"},
        {kValuesRow, "a row of source values"},
        {kFlattened, "flattened"},
        {kGroupOver, "a group over the rows"},
    };
    const std::vector<double> values = {0.1, 0.5, 0.9, 0.3, 0.3, 0.3, 0.7, 0.2, 0.0};
    const std::vector<double> shapes = {1.0, 0.5, 0.25};
    const std::vector<double> opacities = {1.0, 1.0, 0.5};
    for (const double opacity : {1.0, 0.6}) {
        for (const auto& after : afters) {
            SCOPED_TRACE(testing::Message() << after.second << ", opacity " << opacity);
            std::unique_ptr<GprRaster> results[2];
            for (const bool holes : {false, true}) {
                GprRaster::SetRowHoles(holes);
                std::unique_ptr<GprRaster>& r = results[holes ? 1 : 0];
                r = std::make_unique<GprRaster>(bounds, false, rgb, inks, nullptr);
                GprOpacityParameters parameters;
                parameters.mOpacityFactor = opacity;
                GprScanlinesFillColorEach(firstSets.data(), int32_t(firstSets.size()), colour,
                                          GprPaintAttributes(), parameters, 0, GprPaintMask(),
                                          false, *r);
                GprScanlinesFillColorEach(secondSets.data(), int32_t(secondSets.size()), other,
                                          GprPaintAttributes(), parameters, 0, GprPaintMask(),
                                          false, *r);
                const int32_t* at = nullptr;
                int32_t count = 0;
                r->GetRowHoles(0, at, count);
                // Columns 4..14 and 22..40, between the glyphs, and 45..56, before the second
                // text.
                EXPECT_EQ(count, holes ? 3 : 0);
                if (count == 3)
                    EXPECT_EQ(std::vector<int32_t>(at, at + 6),
                              std::vector<int32_t>({4, 14, 22, 40, 45, 56}));
                switch (after.first) {
                case kNothing:
                    break;
                case kFillOverHole:
                    r->CompositeColorRow(2, 30, 0, Channels({0.3, 0.3, 0.9}), parameters, nullptr,
                                         200, GprBlendKernels::kNormal, GprPaintMask());
                    break;
                case kGlyphAlone:
                    GprScanlinesFillColor(*aloneSets[0], other, GprPaintAttributes(), parameters, 0,
                                          GprPaintMask(), false, *r);
                    break;
                case kMask:
                    r->AttenuateShape(-4, 60, 1, nullptr, 100);
                    break;
                case kMove:
                    r->Translate(3, 1);
                    break;
                case kValuesRow:
                    r->CompositeValuesRow(46, 49, 0, values.data(), shapes.data(), opacities.data(),
                                          parameters, GprBlendKernels::kNormal, GprPaintMask());
                    break;
                case kFlattened: {
                    const std::vector<double> paper = {0.9, 1.0, 0.8};
                    r->FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                    r->FlattenInitialPixel(paper.data());
                    break;
                }
                case kGroupOver: {
                    // A group over the first rows takes their pixels as its backdrop, row by row,
                    // a fill into it blends with them, and the group goes back onto the rows.
                    GprRaster group(
                        Bounds(-4, 0, 60, 2), false,
                        GprColorContext(r.get(), false, rgb, inks, &r->GetColorContext()));
                    group.CompositeColorRow(-4, 60, 0, Channels({0.3, 0.3, 0.9}), parameters,
                                            nullptr, 120, GprBlendKernels::kNormal, GprPaintMask());
                    r->CompositeRaster(group, GprPaintAttributes(), GprOpacityParameters(),
                                       GprBlendKernels::kNormal, GprPaintMask());
                    break;
                }
                }
                r->WriteOutAll();
            }
            GprRaster::SetRowHoles(true);
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
        }
    }
}

// A source raster clipped by a coverage of its own and moved by whole pixels, composited
// through a painted area a row at a time, gives the pixels of the source composited through
// the intersection of its moved coverage with the area once for each move in turn, to the bit:
// moves that overlap one another (twice the same move among them, so that a pixel takes three
// layers), moves reaching past the bounds, a source of opaque, translucent and blank pixels
// under solid spans of full and partial cover and spans of covers on both coverages, onto blank
// and flat rasters and over a written run, under partial opacity, a soft mask and Multiply, in
// RGB and in CMYK with two spot inks; the same with the pieces copied and the stretches found
// value by value (GprSetMovedRowBlocks). A source in another process space and a knockout
// raster are refused, nothing painted.
TEST_F(GprCoveragePaintingTest, MovedRasterRowsGiveThePixelsOfMoveAfterMove) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 255 : k % 9 == 0 ? 0 : uint8_t((k * 37 + 11) % 256);
    // The source's own coverage (a cell's) and the painted area.
    GprScanlines clip(true);
    BuildCoverage(0,
                  {{{0, 3, false, 0}, {3, 4, true, 255}},
                   {{0, 2, true, 255}, {2, 5, false, 5}},
                   {{1, 6, true, 180}},
                   {{0, 7, false, 12}},
                   {{2, 3, true, 255}}},
                  covers, clip);
    GprScanlines area(true);
    BuildCoverage(-1,
                  {{{-4, 30, true, 255}},
                   {{-4, 6, true, 255}, {2, 6, false, 20}, {8, 14, true, 255}},
                   {{-2, 10, true, 120}, {8, 5, false, 30}, {13, 10, true, 255}},
                   {{0, 24, true, 255}},
                   {{-4, 4, false, 40}, {0, 22, true, 255}},
                   {{3, 6, false, 48}, {9, 13, true, 200}},
                   {{-4, 30, true, 255}},
                   {{0, 20, false, 3}}},
                  covers, area);
    const std::vector<GprCoverageOffset> moves = {{0, 0},  {4, 1},  {5, 1},  {4, 1},
                                                  {11, 2}, {-3, 0}, {19, 3}, {8, -1}};
    const Bounds bounds(-2, 0, 24, 7);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    // RGB, and CMYK with two spot inks whose channels the moved pixels carry.
    GTable<GOColorSpaceResource*> spotSpaces;
    spotSpaces.Append(CMYKSpot("Gold", 0, 0.2, 0.8, 0));
    spotSpaces.Append(CMYKSpot("Teal", 0.8, 0, 0.3, 0));
    const GSharedObject<GprInkChannelMap> spotInks(new GprInkChannelMap(spotSpaces));
    const GprProcessSpace cmykSpace(DeviceSpace("DeviceCMYK"));
    // Opaque, translucent and blank pixels.
    std::unique_ptr<GprRaster> sources[2];
    for (const bool spots : {false, true}) {
        GprChannelValues opaque = Channels({0.7, 0.1, 0.4});
        GprChannelValues translucent = Channels({0.2, 0.8, 0.3});
        if (spots) {
            opaque = Channels({0.7, 0.1, 0.4, 0.2});
            opaque.mSpotValues.Append(0.6);
            opaque.mSpotValues.Append(0.3);
            translucent = Channels({0.2, 0.8, 0.3, 0.1});
            translucent.mSpotValues.Append(0.1);
            translucent.mSpotValues.Append(0.9);
        }
        sources[spots ? 1 : 0] = std::make_unique<GprRaster>(
            Bounds(0, 0, 8, 5), false, spots ? cmykSpace : rgb, spots ? spotInks : inks, nullptr);
        GprRaster& source = *sources[spots ? 1 : 0];
        for (int32_t y = 0; y < 5; ++y) {
            source.CompositeColorRow(0, 4 + y % 3, y, opaque, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(5, 8, y, translucent, partial, covers.data() + 3 * y, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
        }
    }
    for (const bool spots : {false, true}) {
        const GprProcessSpace& process = spots ? cmykSpace : rgb;
        const GSharedObject<GprInkChannelMap>& channels = spots ? spotInks : inks;
        GprRaster& source = *sources[spots ? 1 : 0];
        for (const int32_t kind : {0, 1, 2}) {
            for (const bool masked : {false, true}) {
                for (const int32_t mode : {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
                    SCOPED_TRACE(testing::Message()
                                 << (spots ? "CMYK with spots, " : "RGB, ") << "kind " << kind
                                 << (masked ? ", masked" : "") << ", mode " << mode);
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = 0.9;
                    if (masked) {
                        MaskByCovers(parameters, 20, 7, covers.data(), 2, inks, partial);
                    }
                    // Move after move, then the rows with their pieces and stretches taken
                    // value by value and as blocks.
                    std::unique_ptr<GprRaster> results[3];
                    for (const int32_t way : {0, 1, 2}) {
                        const bool rows = way > 0;
                        GprSetMovedRowBlocks(way == 2);
                        std::unique_ptr<GprRaster>& r = results[way];
                        r = Target(kind == kFlat ? kFlat : kBlank, bounds, process, channels);
                        // A run written in row 2, left of and among the moved pixels.
                        r->CompositeColorRow(-2, 6, 2, Channels({0.3, 0.3, 0.9}), partial, nullptr,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                        if (rows) {
                            EXPECT_TRUE(GprScanlinesCompositeMovedRaster(
                                area, source, clip, moves.data(), int32_t(moves.size()), parameters,
                                mode, false, *r));
                        } else {
                            CompositeMoveAfterMove(area, source, clip, moves, parameters, mode, *r);
                        }
                        r->WriteOutAll();
                    }
                    GprSetMovedRowBlocks(true);
                    rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
                    rasterplanes::ExpectPlanesBitEqual(*results[1], *results[2]);
                }
            }
        }
    }
    // A CMYK source onto an RGB raster needs its colours converted; a knockout raster takes
    // the moves one by one.
    GprRaster cmyk(Bounds(0, 0, 8, 5), false, GprProcessSpace(DeviceSpace("DeviceCMYK")), inks,
                   nullptr);
    cmyk.CompositeColorRow(0, 8, 1, Channels({0.1, 0.2, 0.3, 0.4}), GprOpacityParameters(), nullptr,
                           255, GprBlendKernels::kNormal, GprPaintMask());
    for (const bool knockout : {false, true}) {
        SCOPED_TRACE(knockout ? "knockout" : "CMYK source");
        const GprColorContext context(nullptr, knockout, rgb, inks, nullptr);
        GprRaster painted(bounds, false, context);
        GprRaster untouched(bounds, false, context);
        EXPECT_FALSE(GprScanlinesCompositeMovedRaster(
            area, knockout ? *sources[0] : cmyk, clip, moves.data(), int32_t(moves.size()),
            GprOpacityParameters(), GprBlendKernels::kNormal, false, painted));
        painted.WriteOutAll();
        untouched.WriteOutAll();
        rasterplanes::ExpectPlanesBitEqual(painted, untouched);
    }
}

// Moved rows alike (the same source rows at the same columns under the same painted covers)
// take the pixels of the first of them, and rows are made over their painted covers' columns
// alone, with the pixels of each move composited in turn, to the bit: a grid of cells whose
// rows repeat from one row of cells to the next (cells side by side meeting in a column, a row
// of the area that two rows of cells reach), rows of the area alike but for one cover or their
// ends, a row written before the moves, rows narrower than the moved sources, cells that meet
// in a column and cells apart, under Normal and Multiply, a soft mask, onto blank and flat
// rasters, in RGB and in CMYK with a spot ink; each way with rows alike shared or composited
// again, rows clipped or not and the runs of cells apart taken straight from the source or
// through the layers. The rows shared are those alike onto a blank raster: none under a soft
// mask, none written before.
TEST_F(GprCoveragePaintingTest, MovedRowsAlikeTakeThePixelsOfTheFirst) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 6 == 0 ? 255 : k % 13 == 0 ? 0 : uint8_t((k * 41 + 7) % 256);
    // The cell's own coverage: four rows of six columns.
    GprScanlines clip(true);
    BuildCoverage(0,
                  {{{0, 6, true, 255}},
                   {{0, 2, false, 4}, {2, 4, true, 255}},
                   {{0, 6, true, 200}},
                   {{1, 5, false, 20}}},
                  covers, clip);
    // The painted area: rows of full cover but for row 2 and row 9 (of the same source row, one
    // cover apart), rows 8 and 11 (alike, narrower than the sources) and row 12 (its span ends
    // earlier).
    const std::vector<Piece> full = {{-2, 32, true, 255}};
    GprScanlines area(true);
    BuildCoverage(0,
                  {full,
                   full,
                   {{-2, 4, true, 255}, {2, 6, false, 40}, {8, 22, true, 255}},
                   full,
                   full,
                   full,
                   full,
                   full,
                   {{3, 4, false, 30}, {7, 5, true, 255}},
                   {{-2, 4, true, 255}, {2, 6, false, 41}, {8, 22, true, 255}},
                   full,
                   {{3, 4, false, 30}, {7, 5, true, 255}},
                   {{1, 16, true, 255}},
                   full},
                  covers, area);
    // Rows of cells 3, 4 and 3 apart: the source rows of rows 0 to 3 come again from row 3 on,
    // row 3 and row 10 take two rows of cells.
    // Cells side by side 5 columns apart meet in a column; 7 apart, a column lies between them.
    std::vector<GprCoverageOffset> grids[2];
    for (int32_t g = 0; g < 2; ++g)
        for (const int32_t dy : {0, 3, 7, 10})
            for (int32_t i = 0; i < 5; ++i)
                grids[g].push_back({(g == 0 ? 5 : 7) * i - 1, dy});
    const Bounds bounds(-2, 0, 22, 14);
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    GTable<GOColorSpaceResource*> spotSpaces;
    spotSpaces.Append(CMYKSpot("Gold", 0, 0.2, 0.8, 0));
    const GSharedObject<GprInkChannelMap> spotInks(new GprInkChannelMap(spotSpaces));
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GprProcessSpace cmyk(DeviceSpace("DeviceCMYK"));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.5;
    for (const bool spots : {false, true}) {
        const GprProcessSpace& process = spots ? cmyk : rgb;
        const GSharedObject<GprInkChannelMap>& channels = spots ? spotInks : inks;
        // Opaque, translucent and blank pixels.
        GprRaster source(Bounds(0, 0, 6, 4), false, process, channels, nullptr);
        GprChannelValues opaque =
            spots ? Channels({0.6, 0.1, 0.3, 0.2}) : Channels({0.6, 0.1, 0.3});
        GprChannelValues translucent =
            spots ? Channels({0.1, 0.7, 0.2, 0.0}) : Channels({0.1, 0.7, 0.2});
        if (spots) {
            opaque.mSpotValues.Append(0.4);
            translucent.mSpotValues.Append(0.8);
        }
        for (int32_t y = 0; y < 4; ++y) {
            source.CompositeColorRow(0, 3 + y % 2, y, opaque, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(4, 6, y, translucent, partial, covers.data() + 5 * y, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
        }
        for (const std::vector<GprCoverageOffset>& moves : grids) {
            for (const bool flat : {false, true}) {
                for (const bool masked : {false, true}) {
                    for (const int32_t mode :
                         {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
                        for (const double factor : {0.8, 1.0}) {
                            SCOPED_TRACE(testing::Message()
                                         << (spots ? "CMYK with a spot, " : "RGB, ") << "cells "
                                         << moves[1].mDx - moves[0].mDx << " apart, "
                                         << (flat ? "flat" : "blank") << (masked ? ", masked" : "")
                                         << ", mode " << mode << ", opacity " << factor);
                            GprOpacityParameters parameters;
                            parameters.mOpacityFactor = factor;
                            if (masked)
                                MaskByCovers(parameters, 22, 14, covers.data(), 3, inks, partial);
                            // Move after move, then the rows each way of sharing and clipping.
                            struct Way {
                                bool rows;
                                bool shared;
                                bool clipped;
                                bool pieces;
                                bool finished;
                            };
                            const Way ways[] = {{false, false, false, false, false},
                                                {true, false, false, false, false},
                                                {true, true, false, false, false},
                                                {true, false, true, false, false},
                                                {true, false, false, true, false},
                                                {true, true, true, true, false},
                                                {true, false, false, true, true},
                                                {true, true, true, true, true}};
                            constexpr int32_t kWays = int32_t(sizeof ways / sizeof ways[0]);
                            std::unique_ptr<GprRaster> results[kWays];
                            for (int32_t w = 0; w < kWays; ++w) {
                                const Way& way = ways[w];
                                SCOPED_TRACE(testing::Message() << "way " << w);
                                GprSetMovedRowsShared(way.shared);
                                GprSetMovedRowsClipped(way.clipped);
                                GprSetMovedRowPieces(way.pieces);
                                GprSetMovedRowsFinished(way.finished);
                                std::unique_ptr<GprRaster>& r = results[w];
                                r = Target(flat ? kFlat : kBlank, bounds, process, channels);
                                // Row 5 (source row 2, as rows 2, 9 and 12) written before the
                                // moves.
                                r->CompositeColorRow(4, 9, 5, Channels({0.3, 0.3, 0.9}), partial,
                                                     nullptr, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                                if (way.rows) {
                                    EXPECT_TRUE(GprScanlinesCompositeMovedRaster(
                                        area, source, clip, moves.data(), int32_t(moves.size()),
                                        parameters, mode, false, *r));
                                } else {
                                    CompositeMoveAfterMove(area, source, clip, moves, parameters,
                                                           mode, *r);
                                }
                                // Rows 4, 7, 10, 11 and 13 take the pixels of rows 1, 0, 3, 8 and
                                // 6; rows 2, 5 (written before), 9 (a cover apart from row 2) and
                                // 12 are alike with none made before.
                                const bool sharing = way.shared && !masked && !flat;
                                for (const int32_t y : {0, 1, 3, 4, 6, 7, 8, 10, 11, 13})
                                    EXPECT_EQ(r->IsRowShared(y), sharing) << "row " << y;
                                for (const int32_t y : {2, 5, 9, 12})
                                    EXPECT_FALSE(r->IsRowShared(y)) << "row " << y;
                                r->WriteOutAll();
                                if (w > 0)
                                    rasterplanes::ExpectPlanesBitEqual(*results[0], *r);
                            }
                            GprSetMovedRowsShared(true);
                            GprSetMovedRowsClipped(true);
                            GprSetMovedRowPieces(true);
                            GprSetMovedRowsFinished(true);
                        }
                    }
                }
            }
        }
    }
}

// A moved row brought from a source row alike to the bit with the one before it (colours, shapes,
// opacities, the source coverage's covers and whether they are solid) takes the pixels of the
// row brought from that one, and only then: a source of two rows, the second like the first or
// apart from it in one of those alone, moved onto rows 0 and 1 twice side by side and once onto
// rows 2 and 3, paints the pixels of move after move, to the bit, the rows alike counted as one
// and each as itself. A cover apart is taken both with the solidity apart too and between two
// rows of covers that are not solid, so that the covers alone tell those rows apart.
TEST_F(GprCoveragePaintingTest, MovedRowsFromAlikeSourceRowsTakeThePixelsOfTheFirst) {
    std::vector<uint8_t> covers(16, 255);
    covers[3] = 90;
    enum Apart { kNone, kColour, kShape, kOpacity, kCover, kCoverAlone, kSolid };
    const struct {
        Apart apart;
        const char* name;
    } cases[] = {{kNone, "alike"},
                 {kColour, "a colour apart"},
                 {kShape, "a shape apart"},
                 {kOpacity, "an opacity apart"},
                 {kCover, "a cover of its coverage apart"},
                 {kCoverAlone, "a cover of its coverage apart, both rows' covers not solid"},
                 {kSolid, "its coverage's covers not solid"}};
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    // The painted area: full covers, but for a span of covers where the source's are not solid
    // would give others.
    GprScanlines area(true);
    const std::vector<Piece> areaRow = {{-2, 5, true, 255}, {3, 3, false, 2}, {6, 10, true, 255}};
    BuildCoverage(0, {areaRow, areaRow, areaRow, areaRow}, covers, area);
    const std::vector<GprCoverageOffset> moves = {{0, 0}, {8, 0}, {0, 2}};
    const Bounds bounds(-2, 0, 16, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprRaster source(Bounds(0, 0, 8, 2), false, rgb, inks, nullptr);
        GprOpacityParameters partial;
        partial.mOpacityFactor = 0.5;
        for (int32_t y = 0; y < 2; ++y) {
            const bool apart = y == 1;
            GprOpacityParameters opaque;
            if (apart && c.apart == kShape)
                opaque.mShapeFactor = 0.75;
            if (apart && c.apart == kOpacity)
                opaque.mOpacityFactor = 0.75;
            source.CompositeColorRow(
                0, 5, y, Channels({0.6, apart && c.apart == kColour ? 0.2 : 0.1, 0.3}), opaque,
                nullptr, 255, GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(5, 8, y, Channels({0.1, 0.7, 0.2}), partial, covers.data(),
                                     255, GprBlendKernels::kNormal, GprPaintMask());
        }
        GprScanlines clip(true);
        const std::vector<Piece> solid = {{0, 8, true, 255}};
        // Covers of 255 that are not solid, apart from the second row's only in its cover of 90.
        const std::vector<Piece> unsolid = {{0, 8, false, 4}};
        BuildCoverage(0,
                      {c.apart == kCoverAlone ? unsolid : solid,
                       c.apart == kCover || c.apart == kCoverAlone
                           ? std::vector<Piece>{{0, 8, false, 0}}
                       : c.apart == kSolid ? std::vector<Piece>{{0, 3, false, 4}, {3, 5, true, 255}}
                                           : solid},
                      covers, clip);
        std::unique_ptr<GprRaster> results[3];
        for (int32_t w = 0; w < 3; ++w) {
            SCOPED_TRACE(w == 0 ? "move after move" : w == 1 ? "rows as themselves" : "rows alike");
            GprSetMovedRowsAlikeBySource(w == 2);
            std::unique_ptr<GprRaster>& r = results[w];
            r = Target(kBlank, bounds, rgb, inks);
            GprOpacityParameters parameters;
            if (w == 0) {
                CompositeMoveAfterMove(area, source, clip, moves, parameters,
                                       GprBlendKernels::kNormal, *r);
            } else {
                EXPECT_TRUE(GprScanlinesCompositeMovedRaster(area, source, clip, moves.data(),
                                                             int32_t(moves.size()), parameters,
                                                             GprBlendKernels::kNormal, false, *r));
                // Rows 0 and 1 bring source rows 0 and 1 at columns 0 and 8, rows 2 and 3 at
                // column 0 alone: no two rows bring the same source row at the same columns, and
                // rows 1 and 3 take the pixels of rows 0 and 2 where the source rows are alike.
                const bool alike = w == 2 && c.apart == kNone;
                for (int32_t y = 0; y < 4; ++y)
                    EXPECT_EQ(r->IsRowShared(y), alike) << "row " << y;
            }
            r->WriteOutAll();
            if (w > 0)
                rasterplanes::ExpectPlanesBitEqual(*results[0], *r);
        }
        GprSetMovedRowsAlikeBySource(true);
    }
}

// Moved rows of more cells than a row's first room for pieces holds (sixty cells apart on a
// row, the room growing twice) give the pixels of move after move, to the bit, the pieces taken
// straight from the source, copied as finished pixels where they lie under full coverage, and
// through the layers: moves listed left to right (the pieces in order), right to left and evens
// before odds (sorted), and left to right with one move twice (two pieces of one first column,
// which the layers take), onto a raster holding every cell and one cutting the first and the
// last, under an opacity that leaves no source pixel opaque and one that keeps them.
TEST_F(GprCoveragePaintingTest, MovedRowsOfManyCellsGiveThePixelsOfMoveAfterMove) {
    std::vector<uint8_t> covers(64);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = uint8_t((k * 53 + 19) % 256);
    GprScanlines clip(true);
    BuildCoverage(0, {{{0, 3, true, 255}}, {{0, 3, false, 5}}}, covers, clip);
    constexpr int32_t kCells = 60;
    constexpr int32_t kApart = 4;
    const int32_t width = kCells * kApart;
    GprScanlines area(true);
    area.SetRowCount(2);
    for (int32_t y = 0; y < 2; ++y) {
        GprScanlineRow& row = area.GetRow(y);
        row.y = y;
        row.line->Reset(-2, width);
        row.line->SetY(y);
        row.line->AddSpan(-2, width + 2, y == 0 ? 255 : 160);
    }
    area.UpdateBounds();
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.6;
    GprRaster source(Bounds(0, 0, 3, 2), false, rgb, inks, nullptr);
    source.CompositeColorRow(0, 2, 0, Channels({0.7, 0.1, 0.4}), GprOpacityParameters(), nullptr,
                             255, GprBlendKernels::kNormal, GprPaintMask());
    source.CompositeColorRow(2, 3, 0, Channels({0.2, 0.8, 0.3}), partial, nullptr, 200,
                             GprBlendKernels::kNormal, GprPaintMask());
    source.CompositeColorRow(0, 3, 1, Channels({0.5, 0.6, 0.1}), partial, covers.data(), 255,
                             GprBlendKernels::kNormal, GprPaintMask());
    struct Order {
        const char* name;
        std::vector<int32_t> cells;
    };
    std::vector<int32_t> leftToRight;
    std::vector<int32_t> evensFirst;
    for (int32_t i = 0; i < kCells; ++i)
        leftToRight.push_back(i);
    for (int32_t i = 0; i < kCells; i += 2)
        evensFirst.push_back(i);
    for (int32_t i = 1; i < kCells; i += 2)
        evensFirst.push_back(i);
    std::vector<int32_t> twice = leftToRight;
    twice.insert(twice.begin() + kCells / 2, kCells / 2);
    const Order orders[] = {{"left to right", leftToRight},
                            {"right to left", {leftToRight.rbegin(), leftToRight.rend()}},
                            {"evens before odds", evensFirst},
                            {"one move twice", twice}};
    // The raster's bounds hold every cell or cut the first and the last.
    const Bounds boundsOf[] = {Bounds(-2, 0, width, 2), Bounds(1, 0, width - 1, 2)};
    for (const Bounds& bounds : boundsOf) {
        for (const double factor : {0.9, 1.0}) {
            for (const Order& order : orders) {
                std::vector<GprCoverageOffset> moves;
                for (const int32_t cell : order.cells)
                    moves.push_back({kApart * cell, 0});
                for (const int32_t way : {0, 1, 2}) {
                    const bool pieces = way > 0;
                    SCOPED_TRACE(testing::Message()
                                 << order.name << ", bounds from " << bounds.mX0 << ", opacity "
                                 << factor
                                 << (way == 2 ? ", pieces copied as finished"
                                     : pieces ? ", pieces straight from the source"
                                              : ", pieces through the layers"));
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = factor;
                    std::unique_ptr<GprRaster> results[2];
                    for (const bool rows : {false, true}) {
                        GprSetMovedRowPieces(pieces);
                        GprSetMovedRowsFinished(way == 2);
                        std::unique_ptr<GprRaster>& r = results[rows ? 1 : 0];
                        r = Target(kBlank, bounds, rgb, inks);
                        if (rows) {
                            EXPECT_TRUE(GprScanlinesCompositeMovedRaster(
                                area, source, clip, moves.data(), int32_t(moves.size()), parameters,
                                GprBlendKernels::kNormal, false, *r));
                        } else {
                            CompositeMoveAfterMove(area, source, clip, moves, parameters,
                                                   GprBlendKernels::kNormal, *r);
                        }
                        r->WriteOutAll();
                    }
                    GprSetMovedRowPieces(true);
                    GprSetMovedRowsFinished(true);
                    rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
                }
            }
        }
    }
}

} // namespace gprcoveragepaintingtest
