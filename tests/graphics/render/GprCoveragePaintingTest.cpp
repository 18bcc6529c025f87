#include "graphics/render/GprCoveragePainting.h"

#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "model/elements/GOCMYKValue.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/RasterPlanes.h"

#include <gtest/gtest.h>

#include <cstring>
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
        GprRaster::SetRowSpanClaims(true);
        objectcolourtest::ObjectColourTest::TearDown();
    }
    static GprChannelValues Channels(std::initializer_list<double> process) {
        GprChannelValues values;
        for (double v : process)
            values.mProcessValues.Append(v);
        return values;
    }
};

// One span of a coverage row: solid (cover the byte) or of individual covers from covers[at].
struct Piece {
    int32_t x;
    int32_t len;
    bool solid;
    int32_t at;
};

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
    const GOCMYKValue flatColour(0.1, 0.2, 0.3, 0.4);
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
                            if (kind == 1)
                                r = std::make_unique<GprRaster>(
                                    bounds, false,
                                    GprColorContext(nullptr, true, rgb, inks, nullptr));
                            else if (kind == 2)
                                r = std::make_unique<GprRaster>(bounds, false, flatColour, rgb,
                                                                inks, nullptr);
                            else
                                r = std::make_unique<GprRaster>(bounds, false, rgb, inks, nullptr);
                            // A written run in one row, left of its spans.
                            r->CompositeColorRow(-1, 1, 3, Channels({0.3, 0.3, 0.9}), partial,
                                                 nullptr, 255, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                            GprOpacityParameters parameters;
                            parameters.mOpacityFactor = 0.9;
                            if (masked) {
                                GprRaster* mask = new GprRaster(
                                    Bounds(0, 0, 20, int32_t(rows.size())), false,
                                    GprProcessSpace(DeviceSpace("DeviceGray")), inks, nullptr);
                                parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
                                for (int32_t y = 0; y < int32_t(rows.size()); ++y)
                                    mask->CompositeColorRow(
                                        0, 20, y, Channels({0.5}), partial, covers.data() + 2 * y,
                                        255, GprBlendKernels::kNormal, GprPaintMask());
                                parameters.mOutsideShape = 1;
                                parameters.mOutsideOpacity = 0.4;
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

} // namespace gprcoveragepaintingtest
