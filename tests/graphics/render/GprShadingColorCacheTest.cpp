#include "graphics/render/GprShadingColorCache.h"

#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPaintAttributes.h"
#include "model/GOObjectFactory.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gprshadingcolorcachetest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using namespace objectcolourtest;

// The colour of device point (x, y) mapped into the domain and held inside it.
void ClampedDomainColour(const double* domain, const double* toDomain,
                         const std::function<void(double, double, float*)>& colour, double x,
                         double y, float* out) {
    const double* m = toDomain;
    const double u = std::min(std::max(m[0] * x + m[2] * y + m[4], domain[0]), domain[2]);
    const double v = std::min(std::max(m[1] * x + m[3] * y + m[5], domain[1]), domain[3]);
    colour(u, v, out);
}

// The domain colours of a cache of channels channels (four unless told): the colour of each
// device point mapped into the domain and held inside it, and of each domain point as it is.
void SetClampedDomainColours(GprShadingColorCache& cache, const double* domain,
                             const double* toDomain, int32_t cellsU, int32_t cellsV,
                             const std::function<void(double, double, float*)>& colour,
                             int32_t channels = 4) {
    cache.SetDomainColours(
        domain, toDomain, cellsU, cellsV,
        [domain, toDomain, &colour, channels](double y, double x, double step, int32_t n,
                                              float* out, int32_t count) {
            for (int32_t i = 0; i < n; ++i)
                ClampedDomainColour(domain, toDomain, colour, x + step * i, y,
                                    out + int64_t(i) * count);
            return count == channels;
        },
        [&colour, channels](double v, const double* us, int32_t n, float* out, int32_t count) {
            for (int32_t i = 0; i < n; ++i)
                colour(us[i], v, out + int64_t(i) * count);
            return count == channels;
        });
}

// Domain colours of four components: bilinear in both inputs; the corners of a two by two
// sampled function; and a ramp in the first input too steep near its middle for a table cell to
// hold, whose cells there convert.
void BilinearDomainColour(double u, double v, float* out) {
    out[0] = float(0.9 * (1 - u) * (1 - v) + 0.1 * u);
    out[1] = float(0.2 + 0.7 * u * v);
    out[2] = float(0.8 * v);
    out[3] = float(0.05 + 0.3 * u * (1 - v));
}

void TwoByTwoDomainColour(double u, double v, float* out) {
    out[0] = float(u * (1 - v));
    out[1] = float((1 - u) * v);
    out[2] = float(u * v);
    out[3] = float(0.25 * u * v);
}

void BentDomainColour(double u, double v, float* out) {
    out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.503))));
    out[1] = float(0.5 * v);
    out[2] = 0.3f;
    out[3] = 0.1f;
}

// A smooth ramp but for a bend near the middle, whose cells convert their runs; shift moves the
// colours.
void BentRampColour(double t, float* out, int32_t count, double shift) {
    const double u = std::min(std::max(t, 0.0), 1.0);
    const float values[4] = {float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.5003)))),
                             float(0.1 + 0.6 * u * u + shift), float(0.3 * u),
                             float(0.05 + 0.2 * (1 - u))};
    std::copy(values, values + count, out);
}

// The bent ramp's colours of count components as the cache's parameter colours over [0, 1],
// given for parameters within [-0.5, 1.5], with runs of them expected.
void SetBentRampColours(GprShadingColorCache& cache, int32_t count, double shift = 0.0) {
    cache.SetParameterColours(0, 1, [count, shift](double t, float* out, int32_t n) {
        if (!(t >= -0.5 && t <= 1.5) || n != count)
            return false;
        BentRampColour(t, out, n, shift);
        return true;
    });
    cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, count);
}

// The parameters of runs apart: the interval's ends and the bend now and then among parameters
// scattered over the interval and a little beyond it.
std::vector<float> ScatteredRunParameters(int32_t runs) {
    std::vector<float> parameters;
    for (int32_t r = 0; r < runs; ++r)
        parameters.push_back(r % 53 == 4    ? 1.0f
                             : r % 47 == 5  ? 0.0f
                             : r % 101 == 6 ? 0.50031f
                                            : float(-0.1 + 1.2 * double((r * 613) % runs) / runs));
    return parameters;
}

// The channels of the old path (got[0]) and the new (got[1]) the same to the bit.
void ExpectSameBits(const std::vector<double> (&got)[2], const char* what) {
    ASSERT_EQ(got[0].size(), got[1].size()) << what;
    if (!got[0].empty())
        EXPECT_EQ(0, std::memcmp(got[0].data(), got[1].data(), got[0].size() * sizeof(double)))
            << what;
}

// A cache of channels channels (four unless told) converting from space for context, its domain
// colours set clamped (SetClampedDomainColours) and interpolated within tolerance. The cache
// keeps attributes by reference.
std::unique_ptr<GprShadingColorCache>
ClampedDomainCache(GOColorSpaceResource* space, const GprPaintAttributes& attributes,
                   const GprColorContext& context, double tolerance, const double* domain,
                   const double* toDomain, int32_t cellsU, int32_t cellsV,
                   const std::function<void(double, double, float*)>& colour,
                   int32_t channels = 4) {
    auto cache = std::make_unique<GprShadingColorCache>(space, attributes, context);
    cache->SetInterpolationTolerance(tolerance);
    SetClampedDomainColours(*cache, domain, toDomain, cellsU, cellsV, colour, channels);
    return cache;
}

// The domain cells of rows y = 3 * row + 1 (row < rows), columns cells a row a step of 3 from 1
// and count channels a cell, painted row after row from cache, whose domain colours are set
// clamped (SetClampedDomainColours); every checkedRow-th row's cells compared with alone's
// conversion of their own colours: largest takes how far apart they lie, channels the checked
// cells' channels in order.
void CompareDomainRowsWithTheirOwnConversion(
    GprShadingColorCache& cache, GprShadingColorCache& alone, const double* domain,
    const double* toDomain, const std::function<void(double, double, float*)>& colour,
    int32_t count, int32_t rows, int32_t columns, int32_t checkedRow, double& largest,
    std::vector<double>& channels) {
    for (int32_t row = 0; row < rows; ++row) {
        const double y = 3.0 * row + 1;
        int32_t width = 0;
        const double* packed = cache.PackedChannelsOfDomainCells(y, 1, 3, columns, count, width);
        ASSERT_TRUE(packed) << row;
        if (row % checkedRow != 0)
            continue;
        for (int32_t i = 0; i < columns; ++i) {
            float own[4];
            ClampedDomainColour(domain, toDomain, colour, 1 + 3.0 * i, y, own);
            const GTable<double>& expected = alone.ChannelsOf(own, count).mProcessValues;
            ASSERT_EQ(expected.GetCount(), width);
            for (int32_t k = 0; k < width; ++k) {
                const double value = packed[int64_t(i) * width + k];
                largest = std::max(largest, std::abs(value - expected.GetElements()[k]));
                channels.push_back(value);
            }
        }
    }
}

// How far apart the channels of two caches' domain cells lie.
struct ChannelDifference {
    double largest = 0;
    int64_t compared = 0;
};

// The domain cells of spans of rows y = 3 * row + 1 (row < rows), a cell every 3 from
// 1 + 3 * from, of colours of components components (four unless told), from one cache with a
// path switched on by path(true) and
// from the other with it switched off: both serve them in as many channels a cell, the same to
// the bit where exact, and difference takes how far apart they lie.
void CompareSpansWithPathSwitched(GprShadingColorCache& on, GprShadingColorCache& off,
                                  const std::function<void(bool)>& path, int32_t rows,
                                  const std::vector<std::pair<int32_t, int32_t>>& spans, bool exact,
                                  ChannelDifference& difference, int32_t components = 4) {
    for (int32_t row = 0; row < rows; ++row) {
        const double y = 3.0 * row + 1;
        for (const auto& [from, to] : spans) {
            SCOPED_TRACE(std::to_string(row) + " " + std::to_string(from));
            int32_t widthOn = 0, widthOff = 0;
            path(true);
            const double* a = on.PackedChannelsOfDomainCells(y, 1 + 3.0 * from, 3, to - from,
                                                             components, widthOn);
            const std::vector<double> onChannels(a, a ? a + int64_t(to - from) * widthOn : a);
            path(false);
            const double* b = off.PackedChannelsOfDomainCells(y, 1 + 3.0 * from, 3, to - from,
                                                              components, widthOff);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(widthOn, widthOff);
            for (int64_t i = 0; i < int64_t(to - from) * widthOff; ++i, ++difference.compared) {
                if (exact)
                    ASSERT_EQ(onChannels[size_t(i)], b[i]) << i;
                difference.largest =
                    std::max(difference.largest, std::abs(onChannels[size_t(i)] - b[i]));
            }
        }
    }
}

class GprShadingColorCacheTest : public ObjectColourTest {
protected:
    GSharedObject<GprInkChannelMap> InkMap(std::initializer_list<GOColorSpaceResource*> spaces) {
        GTable<GOColorSpaceResource*> table;
        for (GOColorSpaceResource* s : spaces)
            table.Append(s);
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap(table));
    }
    static GprPaintAttributes Attributes(bool managed, bool kOnly = false) {
        GprPaintAttributes attributes;
        attributes.SetColorManaged(managed);
        attributes.SetKOnly(kOnly);
        attributes.SetRenderingIntent(1);
        return attributes;
    }
    static std::vector<double> Values(const GTable<double>& table) {
        return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
    }
    // count components a colour, runs colours spread over 0 ... 1 with both ends and a few
    // values beyond them (a function's outputs are clamped to its range, not to the space's).
    static std::vector<float> Colours(int32_t runs, int32_t count) {
        std::vector<float> out;
        for (int32_t r = 0; r < runs; ++r)
            for (int32_t k = 0; k < count; ++k)
                out.push_back(float(((r * 7 + k * 13) % 41) / 40.0 * 1.1 - 0.05));
        return out;
    }
    // The cache's colours one tint each, the parameter itself, for a paint of many runs.
    static void TintsOfTheParameter(GprShadingColorCache& cache) {
        cache.SetParameterColours(0.0, 1.0, [](double t, float* out, int32_t count) {
            if (count != 1)
                return false;
            out[0] = float(t);
            return true;
        });
        cache.ExpectParameterRuns(int64_t(1) << 20, 1);
    }
};

// The channels a row of colours gets at once are, to the bit, those of each colour converted
// alone: process spaces copied onto their own raster or converted with and without colour
// management, K-only gray, Separation and DeviceN tints of process and spot inks (one through a
// tint transform whose values leave the ranges of its alternate space, which clamps them), and
// palette indices.
TEST_F(GprShadingColorCacheTest, RunsGetTheChannelsOfEachColourAlone) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* black = CMYKSpot("Black", 0, 0, 0, 1);
    GOColorSpaceResource* lab = LabSpot("Lilac", 70, 20, -30);
    GOColorSpaceResource* deviceN = DeviceN({"Orange", "Cyan"}, {{"Orange", orange}});
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        mPdf, *rgb, 2, GBuffer("\x00\x80\xff\x10\x20\x30\xff\x00\x00", 9));
    // A tint transform whose values leave the ranges of DeviceCMYK, which clamps them.
    GTable<GOObjectFactory::Range> beyondPairs;
    for (const GOObjectFactory::Range& r :
         {GOObjectFactory::Range{0.2, -0.3}, {-0.5, 1.5}, {0, 0}, {1.4, 0.1}})
        beyondPairs.Append(r);
    GOFunction* beyondTint = GOObjectFactory::CreateInterpolationFunction(mPdf, beyondPairs);
    ASSERT_NE(nullptr, beyondTint);
    GOColorSpaceResource* beyond =
        GOObjectFactory::CreateSeparationSpaceWithTint(mPdf, GBuffer("Beyond"), *beyondTint, *cmyk);
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        GOColorSpaceResource* raster;
        bool managed;
        bool kOnly;
    };
    const Case cases[] = {
        {"RGB on RGB", rgb, 3, rgb, true, false},
        {"CMYK on RGB, managed", cmyk, 4, rgb, true, false},
        {"CMYK on RGB, unmanaged", cmyk, 4, rgb, false, false},
        {"RGB on CMYK, managed", rgb, 3, cmyk, true, false},
        {"gray K-only on CMYK", gray, 1, cmyk, true, true},
        {"CMYK on CMYK", cmyk, 4, cmyk, true, false},
        {"spot on RGB", orange, 1, rgb, true, false},
        {"spot on CMYK", orange, 1, cmyk, true, false},
        {"Black on RGB", black, 1, rgb, true, false},
        {"Lab spot not in the map on CMYK", lab, 1, cmyk, true, false},
        {"spot beyond the ranges of its ink on RGB, managed", beyond, 1, rgb, true, false},
        {"spot beyond the ranges of its ink on RGB, unmanaged", beyond, 1, rgb, false, false},
        {"spot beyond the ranges of its ink on CMYK", beyond, 1, cmyk, true, false},
        {"DeviceN on RGB", deviceN, 2, rgb, true, false},
        {"palette on CMYK", indexed, 1, cmyk, true, false},
    };
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({orange}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({orange}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprPaintAttributes attributes = Attributes(c.managed, c.kOnly);
        const GprColorContext& context = c.raster == rgb ? onRGB : onCMYK;
        std::vector<float> colours = Colours(37, c.count);
        if (c.space == indexed)
            for (float& v : colours)
                v *= 2.5f;
        GprShadingColorCache together(c.space, attributes, context);
        GprShadingColorCache alone(c.space, attributes, context);
        std::vector<const GprChannelValues*> channels;
        // Twice: the second row meets what the first left.
        for (int32_t pass = 0; pass < 2; ++pass) {
            together.ChannelsOfRuns(colours.data(), 37, c.count, channels);
            ASSERT_EQ(37u, channels.size());
            for (int32_t r = 0; r < 37; ++r) {
                SCOPED_TRACE(r);
                const GprChannelValues& expected =
                    alone.ChannelsOf(colours.data() + r * c.count, c.count);
                EXPECT_EQ(Values(expected.mProcessValues), Values(channels[r]->mProcessValues));
                EXPECT_EQ(Values(expected.mSpotValues), Values(channels[r]->mSpotValues));
            }
        }
        EXPECT_EQ(context.GetProcessSpace().GetComponentCount(),
                  channels[0]->mProcessValues.GetCount());
    }
}

// The channels of runs side by side are, to the bit, those ChannelsOfRuns gives each run, for the
// colours of process spaces on a raster without spot inks; the others (tints, palettes, spot
// channels, a component outside 0 ... 1 or NaN, among the first values or the last) are not given
// side by side.
TEST_F(GprShadingColorCacheTest, PackedRunsHoldTheChannelsOfEachRun) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        mPdf, *rgb, 2, GBuffer("\x00\x80\xff\x10\x20\x30\xff\x00\x00", 9));
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        GOColorSpaceResource* raster;
        bool spots;
        bool managed;
        bool kOnly;
        bool packed;
    };
    const Case cases[] = {
        {"RGB on RGB", rgb, 3, rgb, false, true, false, true},
        {"CMYK on RGB, managed", cmyk, 4, rgb, false, true, false, true},
        {"CMYK on RGB, unmanaged", cmyk, 4, rgb, false, false, false, true},
        {"RGB on CMYK, managed", rgb, 3, cmyk, false, true, false, true},
        {"gray on RGB", gray, 1, rgb, false, true, false, true},
        {"gray K-only on CMYK", gray, 1, cmyk, false, true, true, true},
        {"CMYK on CMYK", cmyk, 4, cmyk, false, true, false, true},
        {"RGB on RGB with a spot ink", rgb, 3, rgb, true, true, false, false},
        {"CMYK on CMYK with a spot ink", cmyk, 4, cmyk, true, true, false, false},
        {"spot on RGB", orange, 1, rgb, false, true, false, false},
        {"palette on CMYK", indexed, 1, cmyk, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprPaintAttributes attributes = Attributes(c.managed, c.kOnly);
        const GprColorContext context(nullptr, false, c.raster,
                                      c.spots ? InkMap({orange}) : InkMap({}), nullptr);
        const int32_t p = context.GetProcessSpace().GetComponentCount();
        // Inside 0 ... 1, and the same with a component beyond it (among the first values, the
        // last, or NaN).
        std::vector<float> inside = Colours(37, c.count);
        for (float& v : inside)
            v = std::min(std::max(v, 0.0f), 1.0f);
        std::vector<std::vector<float>> beyond(3, inside);
        beyond[0][5] = 1.0625f;
        beyond[1].back() = -0.0625f;
        beyond[2][8] = std::numeric_limits<float>::quiet_NaN();
        GprShadingColorCache packed(c.space, attributes, context);
        GprShadingColorCache objects(c.space, attributes, context);
        std::vector<const GprChannelValues*> channels;
        for (int32_t pass = 0; pass < 2; ++pass) {
            int32_t width = -1;
            const double* values = packed.PackedChannelsOfRuns(inside.data(), 37, c.count, width);
            ASSERT_EQ(c.packed, values != nullptr);
            objects.ChannelsOfRuns(inside.data(), 37, c.count, channels);
            ASSERT_EQ(37u, channels.size());
            if (values) {
                ASSERT_EQ(p, width);
                for (int32_t r = 0; r < 37; ++r) {
                    SCOPED_TRACE(r);
                    EXPECT_EQ(Values(channels[r]->mProcessValues),
                              std::vector<double>(values + r * width, values + (r + 1) * width));
                    EXPECT_EQ(0, channels[r]->mSpotValues.GetCount());
                }
            }
            for (const std::vector<float>& colours : beyond)
                EXPECT_EQ(nullptr, packed.PackedChannelsOfRuns(colours.data(), 37, c.count, width));
        }
        int32_t width = -1;
        EXPECT_EQ(nullptr, packed.PackedChannelsOfRuns(inside.data(), 0, c.count, width));
    }
}

// Runs copied as they are come widened to the bit, with the answer whether every component lies
// within 0 ... 1, eight components a register as four: every length of a few registers and their
// tails of four and fewer, with a component beyond 0 ... 1, NaN, -0, 1 or a denormal put at each
// place (a run of one through the tails alone).
TEST_F(GprShadingColorCacheTest, RunsWidenedByEightsMatchTheirComponents) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* spaces[] = {rgb, cmyk};
    const float put[] = {1.0625f, -0.0625f, std::numeric_limits<float>::quiet_NaN(),
                         -0.0f,   1.0f,     std::numeric_limits<float>::denorm_min()};
    auto bits = [](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof(b));
        return b;
    };
    for (GOColorSpaceResource* space : spaces) {
        const GprColorContext context(nullptr, false, space, InkMap({}), nullptr);
        const GprPaintAttributes attributes = Attributes(true);
        GprShadingColorCache cache(space, attributes, context);
        const int32_t count = space == rgb ? 3 : 4;
        for (int32_t runs = 1; runs <= 12; ++runs) {
            const int32_t values = runs * count;
            for (int32_t at = -1; at < values; ++at) {
                for (const float v : put) {
                    std::vector<float> colours = Colours(runs, count);
                    for (float& c : colours)
                        c = std::min(std::max(c, 0.0f), 1.0f);
                    if (at >= 0)
                        colours[size_t(at)] = v;
                    bool inside = true;
                    for (const float c : colours)
                        inside = inside && c >= 0.0f && c <= 1.0f;
                    for (const bool eights : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << count << " components, " << runs << " runs, " << v << " at "
                                     << at << (eights ? ", by eights" : ", by fours"));
                        GprShadingColorCache::SetRunsWidenedByEights(eights);
                        std::vector<double> out(size_t(values) + 1, -2.0);
                        EXPECT_EQ(inside, cache.CopiedChannelsOfRunsInto(colours.data(), runs,
                                                                         count, count, out.data()));
                        for (int32_t i = 0; i < values; ++i)
                            ASSERT_EQ(bits(double(colours[size_t(i)])), bits(out[size_t(i)]))
                                << "component " << i;
                        EXPECT_EQ(-2.0, out.back());
                    }
                    if (at < 0)
                        break;
                }
            }
        }
    }
    GprShadingColorCache::SetRunsWidenedByEights(true);
}

// A colour met again is converted once, by the bits of its components: 0 and -0 are two
// colours, and colours that share a slot take it from one another.
TEST_F(GprShadingColorCacheTest, EachColourIsConvertedOnce) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    GprShadingColorCache cache(cmyk, attributes, onRGB);
    const float first[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float negativeZero[4] = {-0.0f, 0.0f, 0.0f, 0.0f};
    const std::vector<double> once = Values(cache.ChannelsOf(first, 4).mProcessValues);
    EXPECT_EQ(once, Values(cache.ChannelsOf(first, 4).mProcessValues));
    EXPECT_EQ(1, cache.GetConversionCount());
    const std::vector<double> white = Values(cache.ChannelsOf(zero, 4).mProcessValues);
    cache.ChannelsOf(negativeZero, 4);
    cache.ChannelsOf(zero, 4);
    EXPECT_LE(3, cache.GetConversionCount());
    EXPECT_EQ(white, Values(cache.ChannelsOf(zero, 4).mProcessValues));
    EXPECT_EQ(once, Values(cache.ChannelsOf(first, 4).mProcessValues));

    // Many colours in few slots: each still gets its own channels.
    GprShadingColorCache fresh(cmyk, attributes, onRGB);
    const int32_t colours = 3 << GprShadingColorCache::kSlotBits;
    std::vector<float> c(4);
    for (int32_t i = 0; i < colours; ++i) {
        c = {float(i) / float(colours), 0.5f, 0.25f, 0.0f};
        fresh.ChannelsOf(c.data(), 4);
    }
    EXPECT_EQ(colours, fresh.GetConversionCount());
    EXPECT_EQ(once, Values(fresh.ChannelsOf(first, 4).mProcessValues));
}

// With a tolerance, colours on a line between two converted colours of a span take channels
// interpolated between theirs: each channel stays within the tolerance of the colour's own
// conversion (give or take that conversion's rounding to 16 bits), far fewer colours are
// converted, and a colour on no line or one outside 0 ... 1 gets its own channels to the bit.
// A transfer function that bends between a segment's ends and middle (here x + 0.1 sin 720x
// degrees, on the line at 0, 1/4 and 1/2): every colour is converted as it is, never taken from
// the line between converted ones.
TEST_F(GprShadingColorCacheTest, RunsUnderATransferFunctionAreEachConverted) {
    ManageColours();
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    GprPaintAttributes attributes = Attributes(true);
    GTable<GSharedObject<GOFunction>> transfer;
    transfer.Append(GSharedObject<GOFunction>(GOObjectFactory::CreateCalculatorFunction(
        mPdf, 1, 1, GBuffer("{ dup 720 mul sin 0.1 mul add }"))));
    attributes.SetTransferFunctions(transfer);
    constexpr int32_t kRuns = 1201;
    std::vector<float> ramp;
    for (int32_t r = 0; r < kRuns; ++r)
        ramp.push_back(0.5f * float(r) / float(kRuns - 1));
    GprShadingColorCache interpolated(gray, attributes, onRGB);
    interpolated.SetInterpolationTolerance(1.0 / 4096);
    GprShadingColorCache alone(gray, attributes, onRGB);
    std::vector<const GprChannelValues*> channels;
    interpolated.ChannelsOfRuns(ramp.data(), kRuns, 1, channels);
    ASSERT_EQ(size_t(kRuns), channels.size());
    for (int32_t r = 0; r < kRuns; ++r)
        ASSERT_EQ(Values(alone.ChannelsOf(&ramp[size_t(r)], 1).mProcessValues),
                  Values(channels[size_t(r)]->mProcessValues))
            << "run " << r;
    int32_t width = 0;
    GprShadingColorCache packed(gray, attributes, onRGB);
    packed.SetInterpolationTolerance(1.0 / 4096);
    const double* values = packed.PackedChannelsOfRuns(ramp.data(), kRuns, 1, width);
    if (values)
        for (int32_t r = 0; r < kRuns; ++r)
            ASSERT_EQ(Values(channels[size_t(r)]->mProcessValues),
                      std::vector<double>(values + r * width, values + (r + 1) * width))
                << "run " << r;
}

TEST_F(GprShadingColorCacheTest, InterpolatedRunsStayWithinTheTolerance) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    // The colour engine's conversions come in steps of 1 / 65535: three that lie on a line to
    // the bit may stand for channels a step off it.
    constexpr double kConversionSteps = 2.0 / 65535;
    // As many runs as a span of a page-wide gradient has.
    constexpr int32_t kRuns = 1201;
    // Runs from one colour to another, straight or bent at the middle run towards a third.
    auto gradient = [](std::vector<float> from, std::vector<float> to,
                       std::vector<float> bend = {}) {
        std::vector<float> out;
        for (int32_t r = 0; r < kRuns; ++r) {
            const bool second = !bend.empty() && r > kRuns / 2;
            const float s = second ? float(r - kRuns / 2) / float(kRuns / 2)
                                   : float(r) / float(bend.empty() ? kRuns - 1 : kRuns / 2);
            const std::vector<float>& a = second ? to : from;
            const std::vector<float>& b = second ? bend : to;
            for (size_t k = 0; k < a.size(); ++k)
                out.push_back(a[k] + s * (b[k] - a[k]));
        }
        return out;
    };
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        bool onRGB;
        std::vector<float> colours;
        double tolerance;
        // Whether every colour gets its own channels to the bit, and the most colours converted
        // (how many segments pass the check is the conversion's business where it bends).
        bool exact;
        int32_t mostConverted;
    };
    std::vector<float> beyond = gradient({-0.2f, 0.1f, 0.3f, 0.0f}, {0.5f, 0.6f, 1.3f, 0.2f});
    // Along one line (white to black through equal inks): every eighth colour, where the
    // segments have their ends and middles, a little past the one before, the others far
    // beyond them both ways.
    std::vector<float> toAndFro;
    for (int32_t r = 0; r < kRuns; ++r) {
        const float w = r % 8 == 0 ? 0.25f + float(r / 8) / 4096 : (r % 2 ? 0.875f : 0.125f);
        toAndFro.insert(toAndFro.end(), {w, w, w, 0.0f});
    }
    const Case cases[] = {
        {"CMYK on RGB", cmyk, 4, true, gradient({0.1f, 0.9f, 0.2f, 0.0f}, {0.8f, 0.1f, 0.6f, 0.3f}),
         kTolerance, false, kRuns / 2},
        {"CMYK on RGB, bent", cmyk, 4, true,
         gradient({0.0f, 0.2f, 0.9f, 0.1f}, {0.7f, 0.5f, 0.1f, 0.1f}, {0.1f, 1.0f, 0.4f, 0.6f}),
         kTolerance, false, kRuns / 2},
        {"RGB on CMYK", rgb, 3, false, gradient({0.0f, 0.3f, 1.0f}, {1.0f, 0.8f, 0.2f}), kTolerance,
         false, kRuns / 2},
        {"CMYK on RGB, no colour on a line", cmyk, 4, true, Colours(kRuns, 4), kTolerance, true,
         kRuns},
        {"CMYK on RGB, partly outside 0 ... 1", cmyk, 4, true, beyond, kTolerance, false, kRuns},
        {"CMYK on RGB, to and fro along a line", cmyk, 4, true, toAndFro, kTolerance, false, kRuns},
        {"CMYK on RGB, a tolerance only the rounding keeps to", cmyk, 4, true,
         gradient({0.1f, 0.9f, 0.2f, 0.0f}, {0.8f, 0.1f, 0.6f, 0.3f}), 1e-12, false, kRuns},
    };
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprColorContext& context = c.onRGB ? onRGB : onCMYK;
        GprShadingColorCache interpolated(c.space, attributes, context);
        interpolated.SetInterpolationTolerance(c.tolerance);
        GprShadingColorCache alone(c.space, attributes, context);
        std::vector<const GprChannelValues*> channels;
        interpolated.ChannelsOfRuns(c.colours.data(), kRuns, c.count, channels);
        ASSERT_EQ(size_t(kRuns), channels.size());
        EXPECT_LE(interpolated.GetRunConversionCount(), c.mostConverted);
        // The packed channels of the runs are the same interpolated values, where every
        // colour lies inside 0 ... 1.
        GprShadingColorCache packed(c.space, attributes, context);
        packed.SetInterpolationTolerance(c.tolerance);
        int32_t width = 0;
        const double* values = packed.PackedChannelsOfRuns(c.colours.data(), kRuns, c.count, width);
        const bool allInside = std::all_of(c.colours.begin(), c.colours.end(),
                                           [](float v) { return v >= 0.0f && v <= 1.0f; });
        ASSERT_EQ(allInside, values != nullptr);
        if (values) {
            EXPECT_EQ(interpolated.GetRunConversionCount(), packed.GetRunConversionCount());
            for (int32_t r = 0; r < kRuns; ++r)
                ASSERT_EQ(Values(channels[size_t(r)]->mProcessValues),
                          std::vector<double>(values + r * width, values + (r + 1) * width))
                    << "run " << r;
        }
        double largest = 0;
        int32_t own = 0;
        for (int32_t r = 0; r < kRuns; ++r) {
            SCOPED_TRACE(r);
            const float* colour = c.colours.data() + r * c.count;
            const std::vector<double> expected =
                Values(alone.ChannelsOf(colour, c.count).mProcessValues);
            const std::vector<double> got = Values(channels[size_t(r)]->mProcessValues);
            ASSERT_EQ(expected.size(), got.size());
            bool inside = true;
            for (int32_t k = 0; k < c.count; ++k)
                inside = inside && colour[k] >= 0.0f && colour[k] <= 1.0f;
            if (c.exact || !inside) {
                EXPECT_EQ(expected, got);
                continue;
            }
            own += expected == got ? 1 : 0;
            for (size_t k = 0; k < got.size(); ++k)
                largest = std::max(largest, std::abs(got[k] - expected[k]));
        }
        EXPECT_LE(largest, c.tolerance + kConversionSteps);
        // Interpolated channels are no copies of the colours' own.
        if (!c.exact && c.mostConverted < kRuns)
            EXPECT_LT(own, kRuns / 2);
    }
}

// Runs of a shading's one function of a parameter take channels from a table of the
// function's converted colours, within half the tolerance of each colour's own conversion:
// along straight and curved colour lines, over a bend steeper than a table cell can follow
// (whose cells convert their runs' colours), for parameters outside the interval (converted)
// and for a colour outside 0 ... 1 (no packed channels), whether the runs come with their
// colours or by their parameters alone; colours copied as they are have a table of their own
// for the latter. Before enough runs have come, and under a transfer function, every colour is
// converted as PackedChannelsOfRuns converts it.
TEST_F(GprShadingColorCacheTest, ParameterRunsStayWithinTheToleranceOfTheirOwnConversion) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    // The colour engine's conversions come in steps of 1 / 65535.
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kRuns = 3001;
    using Colour = std::function<void(double, float*)>;
    auto line = [](std::vector<float> from, std::vector<float> to, double exponent) -> Colour {
        return [=](double t, float* out) {
            const double u = std::pow(std::min(std::max(t, 0.0), 1.0), exponent);
            for (size_t k = 0; k < from.size(); ++k)
                out[k] = float(from[k] + u * (to[k] - from[k]));
        };
    };
    // Cyan rising forty times as fast as a ramp from a parameter inside a table cell on.
    const Colour bend = [](double t, float* out) {
        const double kink = 0.5 + 0.3 / GprShadingColorCache::kParameterCells;
        out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (t - kink))));
        out[1] = float(0.5 * t);
        out[2] = 0.3f;
        out[3] = 0.1f;
    };
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        bool onRGB;
        Colour colour;
        double low, high;
        // Parameters of the runs spread over first ... last.
        double first, last;
        GprPaintAttributes attributes;
        // Whether the table is made, and whether every run has packed channels.
        bool table;
        bool packed;
    };
    GprPaintAttributes transfer = Attributes(true);
    GTable<GSharedObject<GOFunction>> functions;
    functions.Append(GSharedObject<GOFunction>(GOObjectFactory::CreateCalculatorFunction(
        mPdf, 1, 1, GBuffer("{ dup 720 mul sin 0.1 mul add }"))));
    transfer.SetTransferFunctions(functions);
    const Colour outside = [](double t, float* out) {
        for (int32_t k = 0; k < 4; ++k)
            out[k] = float(t > 0.9 ? 1.2 : 0.5 * t);
    };
    const Case cases[] = {
        {"CMYK on RGB", cmyk, 4, true, line({1, 0, 0, 0}, {0, 0.8f, 0, 0.4f}, 1), 0, 1, 0, 1,
         Attributes(true), true, true},
        {"CMYK on RGB, curved, an interval of its own", cmyk, 4, true,
         line({0.1f, 0.9f, 0.2f, 0}, {0.8f, 0.1f, 0.6f, 0.3f}, 2.2), 0.25, 1, 0.25, 1,
         Attributes(true), true, true},
        {"RGB on CMYK", rgb, 3, false, line({0, 0.3f, 1}, {1, 0.8f, 0.2f}, 1), 0, 1, 0, 1,
         Attributes(true), true, true},
        {"gray on RGB", gray, 1, true, line({0.1f}, {0.9f}, 0.5), 0, 1, 0, 1, Attributes(true),
         true, true},
        {"RGB on RGB, copied as they are", rgb, 3, true,
         line({0.9f, 0.1f, 0.1f}, {0.1f, 0.2f, 0.9f}, 0.5), 0, 1, 0, 1, Attributes(true), true,
         true},
        {"CMYK on RGB, a steep bend", cmyk, 4, true, bend, 0, 1, 0.45, 0.55, Attributes(true), true,
         true},
        {"CMYK on RGB, parameters beyond the interval", cmyk, 4, true,
         line({0, 0.2f, 1, 0}, {1, 0.7f, 0, 0.3f}, 1), 0.2, 0.8, 0, 1, Attributes(true), true,
         true},
        {"CMYK on RGB, colours outside 0 ... 1", cmyk, 4, true, outside, 0, 0.8, 0, 1,
         Attributes(true), true, false},
        {"gray on RGB, a transfer function", gray, 1, true, line({0}, {0.5f}, 1), 0, 1, 0, 1,
         transfer, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprColorContext& context = c.onRGB ? onRGB : onCMYK;
        std::vector<float> parameters;
        std::vector<float> colours(size_t(kRuns) * size_t(c.count));
        for (int32_t r = 0; r < kRuns; ++r) {
            const float t = float(c.first + (c.last - c.first) * r / (kRuns - 1));
            parameters.push_back(t);
            c.colour(double(t), colours.data() + r * c.count);
        }
        GprShadingColorCache cache(c.space, c.attributes, context);
        cache.SetInterpolationTolerance(kTolerance);
        int64_t calls = 0;
        cache.SetParameterColours(c.low, c.high, [&](double t, float* out, int32_t count) {
            ++calls;
            if (count != c.count)
                return false;
            c.colour(t, out);
            return true;
        });
        // A shading of many pixels makes the table before its first run, one of fewer leaves it
        // to the runs.
        GprShadingColorCache atOnce(c.space, c.attributes, context);
        atOnce.SetInterpolationTolerance(kTolerance);
        atOnce.SetParameterColours(c.low, c.high, [&](double t, float* out, int32_t count) {
            if (count != c.count)
                return false;
            c.colour(t, out);
            return true;
        });
        atOnce.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce - 1, c.count);
        EXPECT_FALSE(atOnce.HasParameterTable());
        atOnce.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, c.count);
        EXPECT_EQ(c.table, atOnce.HasParameterTable());
        // Every run converted until kParameterRunsBeforeTable runs have come.
        GprShadingColorCache plain(c.space, c.attributes, context);
        plain.SetInterpolationTolerance(kTolerance);
        int32_t width = 0;
        const int32_t early = 64;
        const double* first = cache.PackedChannelsOfParameters(parameters.data(), colours.data(),
                                                               early, c.count, width);
        int32_t plainWidth = 0;
        const double* expectedFirst =
            plain.PackedChannelsOfRuns(colours.data(), early, c.count, plainWidth);
        ASSERT_EQ(expectedFirst != nullptr, first != nullptr);
        EXPECT_FALSE(cache.HasParameterTable());
        EXPECT_EQ(0, calls);
        if (first) {
            ASSERT_EQ(plainWidth, width);
            EXPECT_EQ(std::vector<double>(expectedFirst, expectedFirst + early * width),
                      std::vector<double>(first, first + early * width));
        }
        // Enough runs: the table is made from the first of them on.
        const int64_t before = cache.GetRunConversionCount();
        const double* values = cache.PackedChannelsOfParameters(parameters.data(), colours.data(),
                                                                kRuns, c.count, width);
        EXPECT_EQ(c.table, cache.HasParameterTable());
        ASSERT_EQ(c.packed, values != nullptr);
        if (!values) {
            EXPECT_EQ(nullptr, cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns,
                                                                   c.count, width));
            continue;
        }
        const std::vector<double> got(values, values + int64_t(kRuns) * width);
        const int64_t converted = cache.GetRunConversionCount() - before;
        if (c.table)
            EXPECT_EQ(2 * GprShadingColorCache::kParameterCells + 1, calls);
        // The runs given by their parameters alone, their colours found by the function where
        // they are converted.
        const int32_t colourWidth = width;
        const double* byParameter =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, c.count, width);
        ASSERT_EQ(c.table, byParameter != nullptr);
        if (byParameter) {
            // The table made at once is the one the runs make.
            const std::vector<double> fromRuns(byParameter, byParameter + int64_t(kRuns) * width);
            int32_t atOnceWidth = 0;
            const double* early = atOnce.PackedChannelsOfParameterRuns(parameters.data(), kRuns,
                                                                       c.count, atOnceWidth);
            ASSERT_NE(nullptr, early);
            ASSERT_EQ(width, atOnceWidth);
            EXPECT_EQ(fromRuns, std::vector<double>(early, early + int64_t(kRuns) * width));
        }
        GprShadingColorCache alone(c.space, c.attributes, context);
        // Each run's channels against those of its colour converted alone: those of parameters
        // beyond the interval (and all without the table) to the bit, the others within half
        // the tolerance; how many are the colour's own to the bit, and how many lay beyond.
        auto check = [&](const double* channelsOfRuns, bool table, int32_t& own,
                         int32_t& beyondCount) {
            double largest = 0;
            own = 0;
            beyondCount = 0;
            for (int32_t r = 0; r < kRuns; ++r) {
                SCOPED_TRACE(r);
                const std::vector<double> expected =
                    Values(alone.ChannelsOf(colours.data() + r * c.count, c.count).mProcessValues);
                ASSERT_EQ(expected.size(), size_t(width));
                const std::vector<double> channels(channelsOfRuns + int64_t(r) * width,
                                                   channelsOfRuns + int64_t(r + 1) * width);
                const bool beyond = parameters[size_t(r)] < c.low || parameters[size_t(r)] > c.high;
                if (beyond || !table) {
                    EXPECT_EQ(expected, channels);
                    beyondCount += beyond ? 1 : 0;
                    continue;
                }
                own += expected == channels ? 1 : 0;
                for (int32_t k = 0; k < width; ++k)
                    largest =
                        std::max(largest, std::abs(channels[size_t(k)] - expected[size_t(k)]));
            }
            EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
        };
        if (byParameter)
            ASSERT_EQ(colourWidth, width);
        width = colourWidth;
        // Colours copied as they are keep their own channels when the runs come with them.
        const bool copied = c.space == rgb && c.onRGB;
        int32_t own = 0;
        int32_t convertedBeyond = 0;
        check(got.data(), c.table && !copied, own, convertedBeyond);
        if (c.table && !copied) {
            // The table's channels, no copies of the colours' own: few runs are converted.
            EXPECT_LT(own, kRuns / 2);
            EXPECT_LT(converted,
                      convertedBeyond + 2 * GprShadingColorCache::kParameterCells + 1 + kRuns / 3);
        } else if (!copied) {
            EXPECT_GE(converted, kRuns);
        }
        if (byParameter) {
            check(byParameter, true, own, convertedBeyond);
            EXPECT_LT(own, kRuns / 2);
        }
    }
}

// A cache restarted for the next coverage of the same shading keeps the table of its parameter
// colours, and the runs counted towards it, once the same colours are set again: the table
// serves at once, as before the restart, and runs counted over two paints make it. Colours of
// another interval or under another tolerance start anew, and without colours set again the
// table serves nothing (the function of the paint before is never called).
TEST_F(GprShadingColorCacheTest, RestartedCacheKeepsTheTableOfTheSameColours) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kRuns = 300;
    static_assert(kRuns < GprShadingColorCache::kParameterRunsBeforeTable &&
                      2 * kRuns > GprShadingColorCache::kParameterRunsBeforeTable,
                  "two paints of runs make the table, one does not");
    auto colourAt = [](double t, float* out) {
        out[0] = float(t);
        out[1] = 0.2f;
        out[2] = float(1 - t);
        out[3] = float(0.3 * t);
    };
    std::vector<float> parameters;
    std::vector<float> colours;
    for (int32_t r = 0; r < kRuns; ++r) {
        const float t = float(r) / (kRuns - 1);
        parameters.push_back(t);
        colours.resize(colours.size() + 4);
        colourAt(t, colours.data() + colours.size() - 4);
    }
    const struct {
        const char* name;
        double low, high, tolerance;
        // Whether the colours are set again after the restart, and whether the table stays.
        bool setAgain;
        bool kept;
    } cases[] = {
        {"the same colours", 0, 1, kTolerance, true, true},
        {"another interval", 0, 0.5, kTolerance, true, false},
        {"another tolerance", 0, 1, 2 * kTolerance, true, false},
        {"no colours set again", 0, 1, kTolerance, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprShadingColorCache cache(cmyk, attributes, onRGB);
        bool firstAlive = true;
        int64_t firstCalls = 0;
        auto paint = [&](double low, double high, double tolerance, bool* alive, int64_t* calls) {
            cache.SetInterpolationTolerance(tolerance);
            cache.SetParameterColours(low, high, [=](double t, float* out, int32_t count) {
                EXPECT_TRUE(*alive) << "the function of a finished paint was called";
                ++*calls;
                if (count != 4)
                    return false;
                colourAt(t, out);
                return true;
            });
        };
        auto packRuns = [&](GprShadingColorCache& into) {
            int32_t width = 0;
            return into.PackedChannelsOfParameters(parameters.data(), colours.data(), kRuns, 4,
                                                   width);
        };
        // Two paints of a few runs each: the table is made during the second.
        paint(0, 1, kTolerance, &firstAlive, &firstCalls);
        ASSERT_NE(nullptr, packRuns(cache));
        EXPECT_FALSE(cache.HasParameterTable());
        firstAlive = false;
        cache.Restart();
        bool secondAlive = true;
        int64_t secondCalls = 0;
        paint(0, 1, kTolerance, &secondAlive, &secondCalls);
        ASSERT_NE(nullptr, packRuns(cache));
        EXPECT_TRUE(cache.HasParameterTable()) << "the runs of both paints count";
        EXPECT_EQ(0, firstCalls);
        EXPECT_EQ(2 * GprShadingColorCache::kParameterCells + 1, secondCalls);
        int32_t width = 0;
        const double* before =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        ASSERT_NE(nullptr, before);
        ASSERT_EQ(3, width);
        const std::vector<double> tableChannels(before, before + kRuns * width);
        // A third paint.
        secondAlive = false;
        cache.Restart();
        EXPECT_FALSE(cache.HasParameterTable()) << "until the colours are set again";
        bool thirdAlive = true;
        int64_t thirdCalls = 0;
        if (c.setAgain)
            paint(c.low, c.high, c.tolerance, &thirdAlive, &thirdCalls);
        EXPECT_EQ(c.kept, cache.HasParameterTable());
        const double* after =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        if (!c.kept) {
            EXPECT_EQ(nullptr, after);
            if (c.setAgain) {
                // Counted anew: a paint of fewer runs than the table waits for makes none.
                ASSERT_NE(nullptr, packRuns(cache));
                EXPECT_FALSE(cache.HasParameterTable());
            }
            EXPECT_EQ(0, thirdCalls);
            continue;
        }
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(tableChannels, std::vector<double>(after, after + kRuns * width));
        // The channels of runs with their colours are those the table gave before the restart.
        const double* packed = packRuns(cache);
        ASSERT_NE(nullptr, packed);
        EXPECT_EQ(tableChannels, std::vector<double>(packed, packed + kRuns * width));
        // Only the runs in the table's converting cells ask the function.
        EXPECT_LE(thirdCalls, 2 * kRuns) << "the table is not made again";
    }
}

// The most table cells that follow a function's pieces are a multiple of them within the most
// cells; and RGB colours copied onto RGB, linear between 255 pieces (a sampled function of 256
// samples, as a de-indexed palette gives), whose table of fewer cells cuts the pieces give way
// to cells that follow them: their runs then take the table's channels, within the tolerance
// of the colours themselves, rather than each asking the function, as they do where the cells
// keep to the most of their own.
TEST_F(GprShadingColorCacheTest, TableCellsFollowTheFunctionsPieces) {
    struct Most {
        int32_t pieces;
        int32_t cells;
    };
    const int32_t most = GprShadingColorCache::kParameterCells;
    for (const Most& m : {Most{0, most}, Most{255, 1020}, Most{256, 1024}, Most{1, most},
                          Most{600, 600}, Most{most + 1, most}, Most{-3, most}})
        EXPECT_EQ(m.cells, GprShadingColorCache::MostCellsAlong(m.pieces)) << m.pieces;

    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kPieces = 255;
    constexpr int32_t kRuns = 3001;
    // Samples that swing from one to the next, as palette entries do.
    std::vector<float> samples;
    for (int32_t j = 0; j <= kPieces; ++j)
        for (int32_t k = 0; k < 3; ++k)
            samples.push_back(float(((j * 37 + k * 91) % 101) / 100.0 * 0.8));
    auto colour = [&](double t, float* out) {
        const double e = std::min(std::max(t, 0.0), 1.0) * kPieces;
        const int32_t j = std::min(int32_t(e), kPieces - 1);
        const double f = e - j;
        for (int32_t k = 0; k < 3; ++k)
            out[k] = float(samples[size_t(3 * j + k)] +
                           f * (samples[size_t(3 * (j + 1) + k)] - samples[size_t(3 * j + k)]));
    };
    std::vector<float> parameters;
    std::vector<float> colours(size_t(kRuns) * 3);
    for (int32_t r = 0; r < kRuns; ++r) {
        parameters.push_back(float(r) / (kRuns - 1));
        colour(double(parameters.back()), colours.data() + r * 3);
    }
    GprShadingColorCache plain(rgb, attributes, onRGB);
    int32_t ownWidth = 0;
    const double* own = plain.PackedChannelsOfRuns(colours.data(), kRuns, 3, ownWidth);
    ASSERT_NE(nullptr, own);
    const std::vector<double> expected(own, own + int64_t(kRuns) * ownWidth);
    struct Restored {
        ~Restored() { GprShadingColorCache::SetCellsAlongPieces(true); }
    } restored;
    // A count of pieces beyond the most cells (as a hostile Size may give) puts several corners
    // in every cell: no table is made, and the runs convert their own colours.
    const struct {
        const char* name;
        bool along;
        int32_t pieces;
        bool followed;
    } cases[] = {
        {"cells along the pieces", true, kPieces, true},
        {"cells of their own", false, kPieces, false},
        {"more pieces than cells", true, std::numeric_limits<int32_t>::max(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprShadingColorCache::SetCellsAlongPieces(c.along);
        GprShadingColorCache cache(rgb, attributes, onRGB);
        cache.SetInterpolationTolerance(kTolerance);
        int64_t calls = 0;
        cache.SetParameterColours(
            0, 1,
            [&](double t, float* out, int32_t count) {
                ++calls;
                if (count != 3)
                    return false;
                colour(t, out);
                return true;
            },
            GprShadingColorCache::kFewestParameterCells, c.pieces);
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, 3);
        if (c.pieces > GprShadingColorCache::kParameterCells) {
            EXPECT_FALSE(cache.HasParameterTable());
            int32_t width = 0;
            EXPECT_EQ(nullptr,
                      cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 3, width));
            continue;
        }
        ASSERT_TRUE(cache.HasParameterTable());
        calls = 0;
        int32_t width = 0;
        const double* values =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 3, width);
        ASSERT_NE(nullptr, values);
        ASSERT_EQ(ownWidth, width);
        double largest = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            largest = std::max(largest, std::abs(values[i] - expected[i]));
        EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
        if (c.followed)
            EXPECT_LT(calls, kRuns / 50) << "runs in cells that hold a corner";
        else
            EXPECT_GT(calls, kRuns / 10);
    }
}

// The table of a function's colours, linear between pieces that swing from one to the next,
// takes as many cells as the pieces call for: asked for the most, the most that are a multiple
// of them; asked for fewer that cut them, the fewest multiple above, or the most where no
// multiple lies within them; asked for a multiple, as many (no cell then holds a corner). Cells
// of several pieces each give way even where their middles lie on the lines between their ends,
// as those of four or three pieces up and down do; the runs' channels stay within the tolerance.
// More pieces than the most cells make no table.
TEST_F(GprShadingColorCacheTest, TableCellsTakeTheCountThePiecesCallFor) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    const int32_t most = GprShadingColorCache::kParameterCells;
    const int32_t fewest = GprShadingColorCache::kFewestParameterCells;
    const struct {
        const char* name;
        int32_t asked;
        int32_t pieces;
        bool along;
        int32_t cells;
    } cases[] = {
        {"the most along 255 pieces", most, 255, true, 1020},
        {"fewer cutting 255 pieces", fewest, 255, true, 510},
        {"fewer along 128 pieces", fewest, 128, true, 256},
        {"fewer cutting 600 pieces", 512, 600, true, 600},
        {"the most along 1024 pieces", most, 1024, true, 1024},
        {"fewer cutting 1024 pieces", fewest, 1024, true, 1024},
        {"fewer cutting 768 pieces", fewest, 768, true, 768},
        {"fewer cutting 700 pieces", 512, 700, true, 700},
        {"fewer cutting 1500 pieces", fewest, 1500, true, 0},
        {"the most cutting 4096 pieces", most, 4096, true, 0},
        {"fewer of their own", fewest, 255, false, most},
        {"the most of their own", most, 255, false, most},
    };
    struct Restored {
        ~Restored() { GprShadingColorCache::SetCellsAlongPieces(true); }
    } restored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprShadingColorCache::SetCellsAlongPieces(c.along);
        GprShadingColorCache cache(rgb, attributes, onRGB);
        cache.SetInterpolationTolerance(1.0 / 4096);
        // Samples of 0.1 and 0.9 by turns: every piece rises or falls the whole way.
        const int32_t pieces = c.pieces;
        auto colour = [pieces](double t, float* out) {
            const double e = std::min(std::max(t, 0.0), 1.0) * pieces;
            const int32_t j = std::min(int32_t(e), pieces - 1);
            const double f = j % 2 == 0 ? e - j : 1 - (e - j);
            for (int32_t k = 0; k < 3; ++k)
                out[k] = float(0.1 + 0.8 * f);
        };
        cache.SetParameterColours(
            0, 1,
            [&colour](double t, float* out, int32_t count) {
                if (count != 3)
                    return false;
                colour(t, out);
                return true;
            },
            c.asked, c.pieces);
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, 3);
        EXPECT_EQ(c.cells, cache.GetParameterTableCells());
        if (c.cells == 0) {
            EXPECT_FALSE(cache.HasParameterTable());
            continue;
        }
        ASSERT_TRUE(cache.HasParameterTable());
        // The runs' channels from the table lie within the tolerance of their own colours'.
        constexpr int32_t kRuns = 9001;
        std::vector<float> parameters;
        std::vector<float> colours(size_t(kRuns) * 3);
        for (int32_t r = 0; r < kRuns; ++r) {
            parameters.push_back(float(r) / (kRuns - 1));
            colour(double(parameters.back()), colours.data() + r * 3);
        }
        GprShadingColorCache plain(rgb, attributes, onRGB);
        int32_t ownWidth = 0;
        const double* own = plain.PackedChannelsOfRuns(colours.data(), kRuns, 3, ownWidth);
        ASSERT_NE(nullptr, own);
        int32_t width = 0;
        const double* values =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 3, width);
        ASSERT_NE(nullptr, values);
        ASSERT_EQ(ownWidth, width);
        double largest = 0;
        for (int64_t i = 0; i < int64_t(kRuns) * width; ++i)
            largest = std::max(largest, std::abs(values[i] - own[i]));
        EXPECT_LE(largest, 1.0 / 8192 + 2.0 / 65535);
    }
}

// Spot channels beside the process ones are not carried by packed channels, so no table of
// parameter colours is made for runs that cannot take it (each span would be resolved twice).
TEST_F(GprShadingColorCacheTest, NoParameterTableWhereSpotChannelsStandBeside) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({orange}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    GprShadingColorCache cache(cmyk, attributes, onRGB);
    cache.SetInterpolationTolerance(1.0 / 4096);
    cache.SetParameterColours(0, 1, [](double t, float* out, int32_t count) {
        if (count != 4)
            return false;
        out[0] = float(t);
        out[1] = 0.2f;
        out[2] = float(1 - t);
        out[3] = 0.1f;
        return true;
    });
    constexpr int32_t kRuns = 1000;
    std::vector<float> parameters;
    std::vector<float> colours;
    for (int32_t r = 0; r < kRuns; ++r) {
        const float t = float(r) / (kRuns - 1);
        parameters.push_back(t);
        colours.insert(colours.end(), {t, 0.2f, 1 - t, 0.1f});
    }
    int32_t width = 0;
    EXPECT_EQ(nullptr,
              cache.PackedChannelsOfParameters(parameters.data(), colours.data(), kRuns, 4, width));
    EXPECT_FALSE(cache.HasParameterTable());
    EXPECT_EQ(0, cache.GetRunConversionCount());
    EXPECT_EQ(nullptr, cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width));
}

// The table of the parameters' colours over the tints of one component: Separation tints of an
// exponential tint transform take it where tints are let in (AllowParameterTints) and not
// otherwise, gray converted in one pass takes it either way; each tint's channels lie within
// half the tolerance of its own colour's conversion, and the table converts fewer colours than
// there are tints. A calculator tint transform, which may bend anywhere, tints under a transfer
// function, which may too, and tints copied onto the process channels as they are have none.
TEST_F(GprShadingColorCacheTest, TintTablesOfOneComponentStayWithinTheTolerance) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, DeviceSpace("DeviceCMYK"), InkMap({}), nullptr);
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    // One tint onto black through a calculator function.
    GOColorSpaceResource* calculated = DeviceN({"Calculated"}, {}, false);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kTints = 5000;
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        bool tintsLetIn;
        bool table;
        bool transfer = false;
    } cases[] = {
        {"Separation onto RGB, tints let in", orange, &onRGB, true, true},
        {"Separation onto RGB", orange, &onRGB, false, false},
        {"gray onto RGB", DeviceSpace("DeviceGray"), &onRGB, false, true},
        {"gray onto RGB, tints let in", DeviceSpace("DeviceGray"), &onRGB, true, true},
        {"a calculator tint transform", calculated, &onRGB, true, false},
        // A transfer function may bend anywhere between a cell's points.
        {"Separation under a transfer function", orange, &onRGB, true, false, true},
        {"gray under a transfer function", DeviceSpace("DeviceGray"), &onRGB, true, false, true},
    };
    std::vector<float> tints;
    for (int32_t r = 0; r < kTints; ++r)
        tints.push_back(float(std::fmod(r * 0.618034, 1.0)));
    tints.back() = 1.0f;
    const GprPaintAttributes plain = Attributes(true);
    GprPaintAttributes underTransfer = Attributes(true);
    GTable<GSharedObject<GOFunction>> transfer;
    transfer.Append(GSharedObject<GOFunction>(GOObjectFactory::CreateCalculatorFunction(
        mPdf, 1, 1, GBuffer("{ dup 720 mul sin 0.1 mul add }"))));
    underTransfer.SetTransferFunctions(transfer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.space);
        const GprPaintAttributes& attributes = c.transfer ? underTransfer : plain;
        GprShadingColorCache cache(c.space, attributes, *c.context);
        cache.SetInterpolationTolerance(kTolerance);
        if (c.tintsLetIn)
            cache.AllowParameterTints();
        TintsOfTheParameter(cache);
        EXPECT_EQ(c.table, cache.HasParameterTable());
        int32_t width = 0;
        const double* packed = cache.PackedChannelsOfParameterRuns(tints.data(), kTints, 1, width);
        if (!c.table) {
            EXPECT_EQ(nullptr, packed);
            continue;
        }
        ASSERT_NE(nullptr, packed);
        ASSERT_EQ(3, width);
        EXPECT_LT(cache.GetRunConversionCount(), kTints);
        GprShadingColorCache alone(c.space, attributes, *c.context);
        double largest = 0;
        for (int32_t r = 0; r < kTints; ++r) {
            const std::vector<double> expected =
                Values(alone.ChannelsOf(&tints[size_t(r)], 1).mProcessValues);
            ASSERT_EQ(3u, expected.size());
            for (int32_t k = 0; k < width; ++k)
                largest = std::max(largest,
                                   std::abs(packed[int64_t(r) * width + k] - expected[size_t(k)]));
        }
        EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
        EXPECT_GT(largest, 0) << "the channels are interpolated";
    }
    // Tints that land on CMYK as they are need no table of their own.
    GprShadingColorCache onto(orange, plain, onCMYK);
    EXPECT_FALSE(onto.ConvertsColours(1));
    GprShadingColorCache converted(orange, plain, onRGB);
    EXPECT_TRUE(converted.ConvertsColours(1));
}

// Tints through an exponential tint transform whose values leave the ranges of the ink's space
// are clamped by their conversion: a ramp clamped at both ends inside one cell of the table over
// the tints (a table cell 1 / 1024 wide) rises between two flat stretches, and the middle of the
// cell lies on the line between its ends. Where the table serves, every tint in and around that
// cell lies within half the tolerance of its own colour's conversion; tint transforms whose
// values keep inside the ranges of DeviceCMYK and Lab take the table, as does a curve of exponent
// 0.3, whose first cells by the tint 0 bend most.
TEST_F(GprShadingColorCacheTest, TintTablesKeepToTintsClampedInsideOneCell) {
    ManageColours();
    const GprColorContext onRGB(nullptr, false, DeviceSpace("DeviceRGB"), InkMap({}), nullptr);
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    auto spot = [&](const char* name, GTable<GOObjectFactory::Range> pairs) {
        GOFunction* tint = GOObjectFactory::CreateInterpolationFunction(mPdf, pairs);
        return tint ? GOObjectFactory::CreateSeparationSpaceWithTint(mPdf, GBuffer(name), *tint,
                                                                     *cmyk)
                    : nullptr;
    };
    auto pairs = [](std::initializer_list<GOObjectFactory::Range> list) {
        GTable<GOObjectFactory::Range> table;
        for (const GOObjectFactory::Range& r : list)
            table.Append(r);
        return table;
    };
    GOFunction* root = GOObjectFactory::CreateInterpolationFunction(
        mPdf, pairs({{0, 0}, {0.1, 0.9}, {0, 0.6}, {0, 0}}));
    ASSERT_NE(nullptr, root);
    GADict(root->GetPDFObject()).Put("N", Number(0.3));
    GOColorSpaceResource* rooted =
        GOObjectFactory::CreateSeparationSpaceWithTint(mPdf, GBuffer("Rooted"), *root, *cmyk);
    // Magenta from -0.5 at the tint 0.5 to 1.5 at 0.5 + 1 / 1024: it reaches 0 and 1 a quarter
    // of the cell inside either end.
    constexpr double kLow = -1024.5, kHigh = 1023.5;
    // The same falling: 1.5 at the tint 0.5 to -0.5 at 0.5 + 1 / 1024.
    constexpr double kFallingLow = 1025.5, kFallingHigh = -1022.5;
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        bool managed;
        bool table;
    } cases[] = {
        {"a ramp clamped at both ends inside one cell",
         spot("Steep", pairs({{0, 0}, {kLow, kHigh}, {0, 0}, {0, 0}})), false, false},
        {"a ramp clamped at both ends inside one cell, colour managed",
         spot("Steep", pairs({{0, 0}, {kLow, kHigh}, {0, 0}, {0, 0}})), true, false},
        {"a falling ramp clamped at both ends inside one cell",
         spot("Falling", pairs({{0.2, 0.2}, {kFallingLow, kFallingHigh}, {0, 0}, {0, 0}})), false,
         false},
        {"a ramp inside the ranges of DeviceCMYK",
         spot("Gentle", pairs({{0, 0.3}, {0.1, 0.9}, {0, 0}, {0, 0.2}})), false, true},
        {"a ramp inside the ranges of DeviceCMYK, colour managed",
         spot("Gentle", pairs({{0, 0.3}, {0.1, 0.9}, {0, 0}, {0, 0.2}})), true, true},
        {"a ramp inside the ranges of Lab", LabSpot("Violet", 40, 60, -70), true, true},
        {"a curve of exponent 0.3, steepest at the tint 0", rooted, false, true},
    };
    std::vector<float> tints;
    for (int32_t k = -64; k <= 128; ++k)
        tints.push_back(float(0.5 + k / (1024.0 * 64)));
    // And the first cells, where a curve of an exponent below 1 bends most.
    for (int32_t k = 0; k <= 1024; ++k)
        tints.push_back(float(k / (1024.0 * 64)));
    const int32_t runs = int32_t(tints.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.space);
        const GprPaintAttributes attributes = Attributes(c.managed);
        GprShadingColorCache cache(c.space, attributes, onRGB);
        cache.SetInterpolationTolerance(kTolerance);
        cache.AllowParameterTints();
        TintsOfTheParameter(cache);
        EXPECT_EQ(c.table, cache.HasParameterTable());
        int32_t width = 0;
        const double* packed = cache.PackedChannelsOfParameterRuns(tints.data(), runs, 1, width);
        if (!packed)
            continue;
        ASSERT_EQ(3, width);
        GprShadingColorCache alone(c.space, attributes, onRGB);
        if (c.space == rooted) {
            // The curve bends: green at the tint 0.25 lies well below the middle of 0 and 0.5.
            const float at[] = {0.0f, 0.25f, 0.5f};
            double green[3];
            for (int32_t i = 0; i < 3; ++i)
                green[i] = alone.ChannelsOf(&at[i], 1).mProcessValues[1];
            EXPECT_LT(green[1], (green[0] + green[2]) / 2 - 0.1);
        }
        // The tint whose channel lies farthest from its own colour's.
        double largest = 0;
        float worstTint = 0;
        for (int32_t r = 0; r < runs; ++r) {
            const std::vector<double> expected =
                Values(alone.ChannelsOf(&tints[size_t(r)], 1).mProcessValues);
            ASSERT_EQ(3u, expected.size());
            for (int32_t k = 0; k < width; ++k) {
                const double off = std::abs(packed[int64_t(r) * width + k] - expected[size_t(k)]);
                if (off > largest) {
                    largest = off;
                    worstTint = tints[size_t(r)];
                }
            }
        }
        EXPECT_LE(largest, kTolerance / 2 + kConversionSteps) << "at the tint " << worstTint;
    }
}

// Cells of a function-based shading read from the table over its domain lie within half the
// tolerance of their own colours' conversions, whatever maps the cells into the domain (turned,
// sheared, a domain of its own, clamped at its sides); a bend inside a table cell converts that
// cell's colours; colours copied as they are have a table of their own, judged alike, and so do
// Separation tints of an exponential tint transform onto the process channels; colours outside
// 0 ... 1, spot channels beside the process ones, a calculator tint transform and a transfer
// function leave the cells to the colour runs.
TEST_F(GprShadingColorCacheTest, DomainCellsStayWithinTheToleranceOfTheirOwnConversion) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* deviceN = DeviceN({"Orange", "Cyan"}, {{"Orange", orange}});
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprColorContext withSpot(nullptr, false, rgb, InkMap({orange}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    // A shading of 600 x 450 cells, centres 3 apart from 1 on, as the blender gives them; every
    // fifth row is checked.
    constexpr int32_t kColumns = 600, kRows = 450, kCheckedRow = 5;
    // Table cells of about 8 x 8 cells.
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    const Colour bilinear = BilinearDomainColour;
    const Colour curved = [](double u, double v, float* out) {
        out[0] = float(std::pow(std::min(std::max(u, 0.0), 1.0), 2.2));
        out[1] = float(0.5 + 0.4 * std::sin(3 * v));
        out[2] = float(0.3 * std::min(std::max(u, 0.0), 1.0) + 0.6 * (v - 1) * (v - 1));
    };
    const Colour grayRamp = [](double u, double v, float* out) {
        out[0] = float(std::sqrt(std::min(std::max(0.5 * (u + v), 0.0), 1.0)));
    };
    // Cyan rising forty times as fast from a line across the domain on.
    const Colour bend = BentDomainColour;
    const Colour outside = [](double u, double v, float* out) {
        for (int32_t k = 0; k < 4; ++k)
            out[k] = float(u > 0.9 ? 1.2 : 0.5 * v);
    };
    const Colour tintRamp = [](double u, double v, float* out) {
        out[0] = float(std::min(std::max(0.1 + 0.5 * u + 0.35 * v * v, 0.0), 1.0));
    };
    const Colour twoTints = [](double u, double v, float* out) {
        out[0] = float(0.6 * u);
        out[1] = float(0.3 + 0.5 * v);
    };
    // Tints rising along u from 0 to 1 over two table cells (1/75 of the domain each): 0 ... 0.5
    // in the first, 0.5 ... 1 in the second.
    const Colour steepTint = [](double u, double, float* out) {
        out[0] = float(std::min(std::max(0.25 + 37.5 * (u - 0.5), 0.0), 1.0));
    };
    // Separation spaces onto CMYK of exponential tint transforms.
    auto exponentialSpot = [&](const char* name, std::initializer_list<double> domain,
                               std::initializer_list<double> c0, std::initializer_list<double> c1,
                               double n, std::initializer_list<double> range) {
        const GADict tint(mPdf, GAObjectImp::kCreateDirect);
        tint.Put("FunctionType", Number(2));
        tint.Put("Domain", Numbers(domain));
        tint.Put("C0", Numbers(c0));
        tint.Put("C1", Numbers(c1));
        tint.Put("N", Number(n));
        if (range.size() > 0)
            tint.Put("Range", Numbers(range));
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("Separation"));
        array.Append(Name(name));
        array.Append(Name("DeviceCMYK"));
        array.Append(tint);
        return Space(array);
    };
    GOColorSpaceResource* narrowDomain =
        exponentialSpot("Narrow", {0.2, 0.3}, {0, 0, 0, 0}, {0, 0.5, 1, 0}, 1, {});
    GOColorSpaceResource* rangeClipped = exponentialSpot(
        "Clipped", {0, 1}, {0, -0.5, -2, 0}, {0, 4.5, 8, 0}, 1, {0, 1, 0.5, 1, 0, 1, 0, 1});
    GOColorSpaceResource* squared =
        exponentialSpot("Squared", {0, 1}, {0, 0, 0, 0}, {0.1, 0.5, 1, 0}, 2, {});
    const Colour curvedInks = [](double u, double v, float* out) {
        out[0] = float(std::pow(std::min(std::max(u, 0.0), 1.0), 2.2));
        out[1] = float(0.5 + 0.4 * std::sin(3 * v));
        out[2] = float(0.3 * std::min(std::max(u, 0.0), 1.0) + 0.6 * (v - 1) * (v - 1));
        out[3] = float(0.2 + 0.1 * std::cos(5 * u * v));
    };
    GprPaintAttributes transfer = Attributes(true);
    GTable<GSharedObject<GOFunction>> functions;
    functions.Append(GSharedObject<GOFunction>(GOObjectFactory::CreateCalculatorFunction(
        mPdf, 1, 1, GBuffer("{ dup 720 mul sin 0.1 mul add }"))));
    transfer.SetTransferFunctions(functions);
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        const GprColorContext* context;
        Colour colour;
        // The domain rectangle (u0, v0, u1, v1).
        double domain[4];
        // Device cells to the domain, before the clamp.
        double toDomain[6];
        GprPaintAttributes attributes;
        // Whether the cells are served, whether some table cells convert their cells, and
        // whether few table cells do (the colours bend little under the conversion).
        bool served;
        bool exact;
        bool few;
    };
    const Case cases[] = {
        {"CMYK on RGB",
         cmyk,
         4,
         &onRGB,
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         false,
         false},
        {"RGB on CMYK, a domain of its own, turned",
         rgb,
         3,
         &onCMYK,
         curved,
         {-0.5, 1, 2, 1.5},
         {0.001, 0.00083, -0.0003, 0.00067, -0.4, 1.05},
         Attributes(true),
         true,
         false,
         false},
        {"gray on RGB, sheared and clamped at the sides",
         gray,
         1,
         &onRGB,
         grayRamp,
         {0.2, 0.1, 0.8, 0.7},
         {1.0 / 1500, 0, 1.0 / 2700, 1.0 / 1200, 0, 0},
         Attributes(true),
         true,
         false,
         true},
        {"CMYK on RGB, a steep bend",
         cmyk,
         4,
         &onRGB,
         bend,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         true,
         true},
        {"CMYK on CMYK, copied as they are",
         cmyk,
         4,
         &onCMYK,
         curvedInks,
         {-0.5, 1, 2, 1.5},
         {0.001, 0.00083, -0.0003, 0.00067, -0.4, 1.05},
         Attributes(true),
         true,
         false,
         true},
        {"CMYK on CMYK, copied as they are, a steep bend",
         cmyk,
         4,
         &onCMYK,
         bend,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         true,
         true},
        // Tints through an exponential tint transform onto the process channels alone, and
        // those a calculator tint transform or a spot channel beside keep from the table.
        {"Separation on RGB",
         orange,
         1,
         &onRGB,
         tintRamp,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         false,
         true},
        {"Separation on CMYK",
         orange,
         1,
         &onCMYK,
         tintRamp,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         false,
         true},
        {"Separation on RGB, its spot channel beside",
         orange,
         1,
         &withSpot,
         tintRamp,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        {"DeviceN of a calculator tint transform on RGB",
         deviceN,
         2,
         &onRGB,
         twoTints,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        // Tints crossing both ends of the part of the domain an exponential tint transform
        // clamps to, or of the values its Range clips on both sides, within one table cell: a
        // straight rise between two flat stretches, whose middle lies on the line between the
        // cell's corners, leave the cells to the colour runs.
        {"Separation on CMYK, a tint transform of a narrow domain",
         narrowDomain,
         1,
         &onCMYK,
         steepTint,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        {"Separation on CMYK, a tint transform clipped by its Range",
         rangeClipped,
         1,
         &onCMYK,
         steepTint,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        // A tint transform of exponent 2 over the whole of 0 ... 1 bends one way.
        {"Separation on RGB, a tint transform of exponent 2",
         squared,
         1,
         &onRGB,
         tintRamp,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         true,
         false,
         false},
        {"CMYK on RGB, colours outside 0 ... 1",
         cmyk,
         4,
         &onRGB,
         outside,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        {"CMYK on RGB, a spot channel beside",
         cmyk,
         4,
         &withSpot,
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         Attributes(true),
         false,
         false,
         false},
        {"gray on RGB, a transfer function",
         gray,
         1,
         &onRGB,
         grayRamp,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0},
         transfer,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double* d = c.domain;
        const double* m = c.toDomain;
        auto clampedPoint = [&](double x, double y, double& u, double& v) {
            u = std::min(std::max(m[0] * x + m[2] * y + m[4], d[0]), d[2]);
            v = std::min(std::max(m[1] * x + m[3] * y + m[5], d[1]), d[3]);
        };
        GprShadingColorCache cache(c.space, c.attributes, *c.context);
        cache.SetInterpolationTolerance(kTolerance);
        int64_t cellCalls = 0;
        cache.SetDomainColours(
            c.domain, c.toDomain, kCellsU, kCellsV,
            [&](double y, double x, double step, int32_t n, float* out, int32_t count) {
                if (count != c.count)
                    return false;
                for (int32_t i = 0; i < n; ++i, ++cellCalls) {
                    double u = 0, v = 0;
                    clampedPoint(x + step * i, y, u, v);
                    c.colour(u, v, out + int64_t(i) * count);
                }
                return true;
            },
            [&](double v, const double* us, int32_t n, float* out, int32_t count) {
                if (count != c.count)
                    return false;
                for (int32_t i = 0; i < n; ++i)
                    c.colour(us[i], v, out + int64_t(i) * count);
                return true;
            });
        ASSERT_TRUE(cache.HasDomainColours());
        GprShadingColorCache alone(c.space, c.attributes, *c.context);
        double largest = 0;
        bool served = true;
        for (int32_t row = 0; row < kRows && served; ++row) {
            const double y = 3.0 * row + 1;
            int32_t width = 0;
            const double* channels =
                cache.PackedChannelsOfDomainCells(y, 1, 3, kColumns, c.count, width);
            if (!channels) {
                served = false;
                break;
            }
            for (int32_t i = 0; row % kCheckedRow == 0 && i < kColumns; ++i) {
                double u = 0, v = 0;
                clampedPoint(1 + 3.0 * i, y, u, v);
                float colour[4];
                c.colour(u, v, colour);
                const std::vector<double> expected =
                    Values(alone.ChannelsOf(colour, c.count).mProcessValues);
                ASSERT_EQ(expected.size(), size_t(width)) << row << " " << i;
                for (int32_t k = 0; k < width; ++k)
                    largest = std::max(
                        largest, std::abs(channels[int64_t(i) * width + k] - expected[size_t(k)]));
            }
        }
        ASSERT_EQ(c.served, served);
        if (!served)
            continue;
        EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
        EXPECT_GT(largest, 0) << "the channels are interpolated";
        EXPECT_GT(cache.GetDomainCellsMade(), 0);
        EXPECT_LE(cache.GetDomainCellsMade(), kCellsU * kCellsV);
        if (c.exact) {
            EXPECT_GT(cache.GetDomainCellsExact(), 0);
            EXPECT_GT(cellCalls, 0);
        }
        // The table's points and the converting table cells' cells; far fewer than the cells
        // where the colours bend little.
        EXPECT_LE(cache.GetRunConversionCount(),
                  int64_t(kColumns) * kRows + int64_t(2 * kCellsU + 1) * (2 * kCellsV + 1));
        if (c.few)
            EXPECT_LT(cache.GetRunConversionCount(), int64_t(kColumns) * kRows / 4);
    }
}

// Rows along which the domain's second input stays put take, a run of cells in one table cell
// at a time, channels stepped evenly along the run: the same table cells, the same cells
// converted and channels within rounding of those found cell by cell, whether the first input
// rises or falls along the row, is clamped at its ends or bends so that table cells convert
// their cells; a row whose second input moves takes its cells one by one either way.
TEST_F(GprShadingColorCacheTest, DomainRowStepsMatchCellByCell) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kColumns = 600, kRows = 90;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    const Colour bilinear = BilinearDomainColour;
    const Colour bend = BentDomainColour;
    struct Case {
        const char* name;
        const GprColorContext* context;
        Colour colour;
        double domain[4];
        double toDomain[6];
    };
    const Case cases[] = {
        {"rising", &onRGB, bilinear, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}},
        {"falling", &onRGB, bilinear, {0, 0, 1, 1}, {-1.0 / 1800, 0, 0, 1.0 / 270, 1, 0}},
        {"clamped at both ends",
         &onRGB,
         bilinear,
         {0.2, 0, 0.8, 1},
         {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}},
        {"a bend, table cells converting",
         &onRGB,
         bend,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}},
        {"copied as they are",
         &onCMYK,
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}},
        {"second input moving along the row",
         &onRGB,
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 1.0 / 9000, 0, 1.0 / 270, 0, 0}},
        // Every 32nd cell lies exactly on the border between two table cells (64 a unit).
        {"table cell borders met exactly",
         &onRGB,
         bilinear,
         {0, 0, 75.0 / 64, 1},
         {1.0 / 2048, 0, 0, 1.0 / 270, -1.0 / 2048, 0}},
        {"table cell borders met exactly, table cells converting",
         &onRGB,
         bend,
         {0, 0, 75.0 / 64, 1},
         {1.0 / 2048, 0, 0, 1.0 / 270, -1.0 / 2048, 0}},
    };
    // Spans of a row as the blender asks for them: the whole row, and pieces of it.
    const std::vector<std::pair<int32_t, int32_t>> spans = {
        {0, kColumns}, {37, 411}, {411, 412}, {590, 600}};
    struct StepsScope {
        ~StepsScope() { GprShadingColorCache::SetDomainRowSteps(true); }
    } restore;
    // The caches keep the attributes by reference.
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprShadingColorCache> stepped =
            ClampedDomainCache(cmyk, attributes, *c.context, kTolerance, c.domain, c.toDomain,
                               kCellsU, kCellsV, c.colour);
        std::unique_ptr<GprShadingColorCache> single =
            ClampedDomainCache(cmyk, attributes, *c.context, kTolerance, c.domain, c.toDomain,
                               kCellsU, kCellsV, c.colour);
        ChannelDifference difference;
        CompareSpansWithPathSwitched(
            *stepped, *single, [](bool on) { GprShadingColorCache::SetDomainRowSteps(on); }, kRows,
            spans, false, difference);
        if (HasFatalFailure())
            return;
        EXPECT_GT(difference.compared, 0);
        EXPECT_LE(difference.largest, 1e-12);
        EXPECT_EQ(single->GetDomainCellsMade(), stepped->GetDomainCellsMade());
        EXPECT_EQ(single->GetDomainCellsExact(), stepped->GetDomainCellsExact());
        EXPECT_EQ(single->GetRunConversionCount(), stepped->GetRunConversionCount());
    }
}

// Rows of one second input through halved and converting table cells, taken a run at a time in
// each quarter of a halved cell and in each converting cell, give the channels of the cells
// taken one by one within rounding, from as many conversions of the same table cells: a run that
// reached into the next quarter or cell, or left one of its cells out, would give another
// quarter's channels or convert other colours. Rising and falling rows, rows clamped at both
// ends, and cells met exactly on the borders of quarters and table cells.
TEST_F(GprShadingColorCacheTest, DomainPartRunsMatchCellByCell) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kColumns = 600, kRows = 120;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    // Two by two samples of CMYK: the conversion's bends halve table cells.
    const Colour samples = [](double u, double v, float* out) {
        out[0] = float((1 - u) * (1 - v));
        out[1] = float(u * (1 - v));
        out[2] = float((1 - u) * v);
        out[3] = float(0.25 * u * v);
    };
    const Colour bend = BentDomainColour;
    struct Case {
        const char* name;
        Colour colour;
        double domain[4];
        double toDomain[6];
    };
    const Case cases[] = {
        {"rising", samples, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}},
        {"falling", samples, {0, 0, 1, 1}, {-1.0 / 1800, 0, 0, 1.0 / 360, 1, 0}},
        {"clamped at both ends", samples, {0.2, 0, 0.8, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}},
        {"a steep bend", bend, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}},
        // Every 16th cell lies exactly on the border between two quarters (128 a unit).
        {"quarter borders met exactly",
         samples,
         {0, 0, 75.0 / 64, 1},
         {1.0 / 2048, 0, 0, 1.0 / 360, -1.0 / 2048, 0}},
    };
    const std::vector<std::pair<int32_t, int32_t>> spans = {
        {0, kColumns}, {37, 411}, {411, 412}, {590, 600}};
    struct RunsScope {
        ~RunsScope() { GprShadingColorCache::SetDomainPartRuns(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    int64_t halved = 0, converting = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprShadingColorCache> runs = ClampedDomainCache(
            cmyk, attributes, onRGB, kTolerance, c.domain, c.toDomain, kCellsU, kCellsV, c.colour);
        std::unique_ptr<GprShadingColorCache> single = ClampedDomainCache(
            cmyk, attributes, onRGB, kTolerance, c.domain, c.toDomain, kCellsU, kCellsV, c.colour);
        ChannelDifference difference;
        CompareSpansWithPathSwitched(
            *runs, *single, [](bool on) { GprShadingColorCache::SetDomainPartRuns(on); }, kRows,
            spans, false, difference);
        if (HasFatalFailure())
            return;
        double& largest = difference.largest;
        const int64_t compared = difference.compared;
        // Rows of a position or step that is not finite, whose last cells' positions overflow, or
        // whose cells beyond the first are clamped: served alike (or neither), from the same
        // conversions.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double odd[][3] = {{nan, 1, 3},   {7, nan, 3},   {7, 1, inf},    {7, 1, nan},
                                 {7, 1, 1e306}, {7, 1, 1e305}, {7, 1, -1e305}, {7, -inf, 3}};
        int32_t oddServed = 0;
        for (const auto& [y, x, step] : odd) {
            SCOPED_TRACE(std::to_string(y) + " " + std::to_string(x) + " " + std::to_string(step));
            int32_t widthRuns = 0, widthSingle = 0;
            GprShadingColorCache::SetDomainPartRuns(true);
            const double* a = runs->PackedChannelsOfDomainCells(y, x, step, 300, 4, widthRuns);
            const std::vector<double> runChannels(a, a ? a + int64_t(300) * widthRuns : a);
            GprShadingColorCache::SetDomainPartRuns(false);
            const double* b = single->PackedChannelsOfDomainCells(y, x, step, 300, 4, widthSingle);
            ASSERT_EQ(a == nullptr, b == nullptr);
            ASSERT_EQ(widthSingle, widthRuns);
            oddServed += b ? 1 : 0;
            for (int64_t i = 0; b && i < int64_t(300) * widthSingle; ++i)
                largest = std::max(largest, std::abs(runChannels[size_t(i)] - b[i]));
        }
        // The clamped ones are served, those of a NaN position or step not.
        EXPECT_GT(oddServed, 0);
        EXPECT_LT(oddServed, int32_t(std::size(odd)) - 3);
        EXPECT_GT(compared, 0);
        EXPECT_LE(largest, 1e-12);
        EXPECT_EQ(single->GetDomainCellsMade(), runs->GetDomainCellsMade());
        EXPECT_EQ(single->GetDomainCellsExact(), runs->GetDomainCellsExact());
        EXPECT_EQ(single->GetDomainCellsHalved(), runs->GetDomainCellsHalved());
        EXPECT_EQ(single->GetRunConversionCount(), runs->GetRunConversionCount());
        halved += runs->GetDomainCellsHalved();
        converting += runs->GetDomainCellsExact() - runs->GetDomainCellsHalved();
    }
    // Both kinds of parts met.
    EXPECT_GT(halved, 20);
    EXPECT_GT(converting, 20);
}

// The cells of converting table cells that one call asks for, found together through the cells
// function, take to the bit the channels of those found a stretch of neighbouring ones at a time,
// the cells handed over rising within the call's, for spans of a row through a bend in the
// colours; domain colours set anew leave the function behind: their cells take the new colours,
// as in a cache of their own.
TEST_F(GprShadingColorCacheTest, DomainCellsFoundTogetherGiveTheChannelsOfTheirStretches) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr int32_t kColumns = 600, kRows = 30;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    auto bendAt = [](double at) -> Colour {
        return [at](double u, double v, float* out) {
            out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - at))));
            out[1] = float(0.5 * v);
            out[2] = 0.3f;
            out[3] = 0.1f;
        };
    };
    const Colour bend = bendAt(0.503), otherBend = bendAt(0.251);
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0};
    // The stretch-at-a-time function SetClampedDomainColours sets, called for each stretch of
    // the cells handed over.
    auto cellsAt = [&](const Colour& colour, int64_t& calls, bool& ordered) {
        return [&colour, &calls, &ordered, domain = &domain[0],
                toDomain = &toDomain[0]](double y, double x, double step, const int32_t* cells,
                                         int32_t n, float* out, int32_t count) {
            ++calls;
            for (int32_t a = 0; a < n;) {
                if (cells[a] < 0 || (a > 0 && cells[a] <= cells[a - 1]))
                    ordered = false;
                int32_t b = a + 1;
                while (b < n && cells[b] == cells[b - 1] + 1)
                    ++b;
                for (int32_t i = 0; i < b - a; ++i) {
                    const double* m = toDomain;
                    const double px = (x + step * cells[a]) + step * i;
                    const double u =
                        std::min(std::max(m[0] * px + m[2] * y + m[4], domain[0]), domain[2]);
                    const double v =
                        std::min(std::max(m[1] * px + m[3] * y + m[5], domain[1]), domain[3]);
                    colour(u, v, out + int64_t(a + i) * count);
                }
                a = b;
            }
            return count == 4;
        };
    };
    // The caches keep the attributes by reference.
    const GprPaintAttributes attributes = Attributes(true);
    auto makeCache = [&](const Colour& colour) {
        return ClampedDomainCache(cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, kCellsU,
                                  kCellsV, colour);
    };
    const std::pair<int32_t, int32_t> spans[] = {{0, kColumns}, {37, 411}, {411, 412}, {590, 600}};
    // Each span's channels from both caches, bit for bit; false where either serves none.
    auto sameChannels = [&](GprShadingColorCache& a, GprShadingColorCache& b) {
        for (int32_t row = 0; row < kRows; ++row) {
            const double y = 9.0 * row + 1;
            for (const auto& [from, to] : spans) {
                SCOPED_TRACE(std::to_string(row) + " " + std::to_string(from));
                int32_t widthA = 0, widthB = 0;
                const double* pa =
                    a.PackedChannelsOfDomainCells(y, 1 + 3.0 * from, 3, to - from, 4, widthA);
                const std::vector<double> channels(pa, pa ? pa + int64_t(to - from) * widthA : pa);
                const double* pb =
                    b.PackedChannelsOfDomainCells(y, 1 + 3.0 * from, 3, to - from, 4, widthB);
                if (!pa || !pb || widthA != widthB) {
                    ADD_FAILURE() << "no channels";
                    return false;
                }
                if (std::memcmp(channels.data(), pb, channels.size() * sizeof(double)) != 0) {
                    ADD_FAILURE() << "other channels";
                    return false;
                }
            }
        }
        return true;
    };
    int64_t calls = 0;
    bool ordered = true;
    std::unique_ptr<GprShadingColorCache> together = makeCache(bend);
    together->SetDomainCellsAtColours(cellsAt(bend, calls, ordered));
    std::unique_ptr<GprShadingColorCache> stretches = makeCache(bend);
    EXPECT_TRUE(sameChannels(*together, *stretches));
    EXPECT_GT(calls, 0) << "no cells found together";
    EXPECT_TRUE(ordered);
    SetClampedDomainColours(*together, domain, toDomain, kCellsU, kCellsV, otherBend);
    std::unique_ptr<GprShadingColorCache> own = makeCache(otherBend);
    const int64_t callsBefore = calls;
    EXPECT_TRUE(sameChannels(*together, *own));
    EXPECT_EQ(calls, callsBefore) << "the function of the colours before was called";
}

// The channels of converting table cells put in their places by stores of three or four values a
// cell are, to the bit, those copied cell by cell: colours converted onto RGB and onto CMYK,
// copied as they are onto CMYK and converted onto gray (one channel), through a bend in the
// colours that leaves table cells converting, for spans of a row that start and end inside it;
// the table cells made and converting are the same either way.
TEST_F(GprShadingColorCacheTest, FixedWidthPlacesGiveTheChannelsCopiedCellByCell) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprColorContext onGray(nullptr, false, gray, InkMap({}), nullptr);
    constexpr int32_t kColumns = 600, kRows = 30;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0};
    const struct {
        const char* what;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t components;
    } cases[] = {{"CMYK onto RGB", cmyk, &onRGB, 4},
                 {"RGB onto CMYK", rgb, &onCMYK, 3},
                 {"CMYK onto CMYK", cmyk, &onCMYK, 4},
                 {"RGB onto gray", rgb, &onGray, 3}};
    const std::pair<int32_t, int32_t> spans[] = {{0, kColumns}, {37, 411}, {411, 412}, {590, 600}};
    struct PlacesScope {
        ~PlacesScope() { GprShadingColorCache::SetFixedWidthPlaces(true); }
    } restore;
    // The caches keep the attributes by reference.
    const GprPaintAttributes attributes = Attributes(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t components = c.components;
        // A bend along the first input, the other components moving with the second.
        const std::function<void(double, double, float*)> bend = [components](double u, double v,
                                                                              float* out) {
            out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.503))));
            for (int32_t k = 1; k < components; ++k)
                out[k] = float(0.1 * k + 0.5 * v * (k % 2));
        };
        std::vector<double> channels[2];
        int64_t made[2] = {0, 0}, exact[2] = {0, 0};
        for (const bool fixed : {true, false}) {
            GprShadingColorCache::SetFixedWidthPlaces(fixed);
            std::unique_ptr<GprShadingColorCache> cache =
                ClampedDomainCache(c.space, attributes, *c.context, 1.0 / 4096, domain, toDomain,
                                   kCellsU, kCellsV, bend, components);
            for (int32_t row = 0; row < kRows; ++row) {
                const double y = 9.0 * row + 1;
                for (const auto& [from, to] : spans) {
                    int32_t width = 0;
                    const double* packed = cache->PackedChannelsOfDomainCells(
                        y, 1 + 3.0 * from, 3, to - from, components, width);
                    ASSERT_NE(packed, nullptr) << row << " " << from;
                    channels[fixed].insert(channels[fixed].end(), packed,
                                           packed + int64_t(to - from) * width);
                }
            }
            made[fixed] = cache->GetDomainCellsMade();
            exact[fixed] = cache->GetDomainCellsExact();
        }
        EXPECT_GT(exact[1], 0) << "no table cell converts";
        EXPECT_EQ(made[1], made[0]);
        EXPECT_EQ(exact[1], exact[0]);
        ASSERT_EQ(channels[1].size(), channels[0].size());
        ASSERT_FALSE(channels[1].empty());
        EXPECT_EQ(0, std::memcmp(channels[1].data(), channels[0].data(),
                                 channels[1].size() * sizeof(double)));
    }
}

// Caches that set the same domain colours under the same key take one table from the store:
// a cache under another mapping into the domain makes no table cell where the one before made
// them and gives, to the bit, the channels of a cache of its own; a key that differs in one
// value, another tolerance, other cells along either side, another domain rectangle, rendering
// intent, black point compensation, colour management or K-only paint, a context of other
// process channels or the halving of failing cells switched off takes a table of its own.
TEST_F(GprShadingColorCacheTest, CachesOfOneKeyShareTheirDomainTable) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr int32_t kColumns = 240, kRows = 40;
    const double domain[4] = {0, 0, 1, 1};
    const double lowerHalf[4] = {0, 0, 1, 0.5};
    const double rising[6] = {1.0 / 720, 0, 0, 1.0 / 120, 0, 0};
    const double mirrored[6] = {-1.0 / 720, 0, 0, -1.0 / 120, 1, 1};
    const auto colour = BilinearDomainColour;
    const GprPaintAttributes attributes = Attributes(true);
    GprPaintAttributes intent = Attributes(true);
    intent.SetRenderingIntent(3);
    GprPaintAttributes compensated = Attributes(true);
    compensated.SetBlackPointCompensation(true);
    const GprPaintAttributes unmanaged = Attributes(false);
    GprPaintAttributes kOnly = Attributes(true);
    kOnly.SetKOnly(true);
    struct Setting {
        GOColorSpaceResource* space;
        double tolerance;
        int32_t cellsU;
        std::vector<double> key;
        const GprPaintAttributes* attributes;
        int32_t cellsV = 20;
        const double* rect = nullptr;
        const GprColorContext* context = nullptr;
        bool halving = true;
    };
    auto makeCache = [&](const Setting& s, const double* toDomain, GprShadingDomainTables* tables) {
        auto cache = std::make_unique<GprShadingColorCache>(s.space, *s.attributes,
                                                            s.context ? *s.context : onRGB);
        cache->SetInterpolationTolerance(s.tolerance);
        GprShadingColorCache::SetDomainCellHalving(s.halving);
        cache->SetDomainColours(
            s.rect ? s.rect : domain, toDomain, s.cellsU, s.cellsV,
            [toDomain, colour](double y, double x, double step, int32_t n, float* out,
                               int32_t count) {
                for (int32_t i = 0; i < n; ++i) {
                    const double px = x + step * i;
                    const double u = std::min(std::max(toDomain[0] * px + toDomain[4], 0.0), 1.0);
                    const double v = std::min(std::max(toDomain[3] * y + toDomain[5], 0.0), 1.0);
                    colour(u, v, out + int64_t(i) * count);
                }
                return count == 4;
            },
            [colour](double v, const double* us, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colour(us[i], v, out + int64_t(i) * count);
                return count == 4;
            },
            tables, s.key);
        return cache;
    };
    // Every row's channels, in one vector.
    auto paint = [&](GprShadingColorCache& cache) {
        std::vector<double> all;
        for (int32_t row = 0; row < kRows; ++row) {
            int32_t width = 0;
            const double* channels =
                cache.PackedChannelsOfDomainCells(3.0 * row + 1, 1, 3, kColumns, 4, width);
            EXPECT_TRUE(channels != nullptr);
            if (!channels)
                return all;
            all.insert(all.end(), channels, channels + int64_t(kColumns) * width);
        }
        return all;
    };
    const Setting first{cmyk, 1.0 / 4096, 30, {1, 2, 3}, &attributes};
    GprShadingDomainTables tables;
    std::unique_ptr<GprShadingColorCache> builder = makeCache(first, rising, &tables);
    paint(*builder);
    ASSERT_GT(builder->GetDomainCellsMade(), 0);
    std::unique_ptr<GprShadingColorCache> taker = makeCache(first, mirrored, &tables);
    std::unique_ptr<GprShadingColorCache> alone = makeCache(first, mirrored, nullptr);
    const std::vector<double> taken = paint(*taker), own = paint(*alone);
    EXPECT_EQ(taker->GetDomainCellsMade(), 0);
    EXPECT_GT(alone->GetDomainCellsMade(), 0);
    ASSERT_EQ(taken.size(), own.size());
    EXPECT_EQ(0, std::memcmp(taken.data(), own.data(), own.size() * sizeof(double)));
    EXPECT_EQ(tables.GetCount(), 1);
    const Setting others[] = {
        {cmyk, 1.0 / 4096, 30, {1, 2, 4}, &attributes},
        {cmyk, 1.0 / 4096, 30, {1, 2}, &attributes},
        {cmyk, 1.0 / 2048, 30, {1, 2, 3}, &attributes},
        {cmyk, 1.0 / 4096, 31, {1, 2, 3}, &attributes},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &intent},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &compensated},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &unmanaged},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &kOnly},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &attributes, 21},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &attributes, 20, lowerHalf},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &attributes, 20, nullptr, &onCMYK},
        {cmyk, 1.0 / 4096, 30, {1, 2, 3}, &attributes, 20, nullptr, nullptr, false},
    };
    for (const Setting& other : others) {
        SCOPED_TRACE(&other - others);
        GprShadingDomainTables store;
        paint(*makeCache(first, rising, &store));
        std::unique_ptr<GprShadingColorCache> cache = makeCache(other, rising, &store);
        paint(*cache);
        EXPECT_GT(cache->GetDomainCellsMade(), 0);
        EXPECT_EQ(store.GetCount(), 2);
    }
    GprShadingColorCache::SetDomainCellHalving(true);
}

// The runs of stepped cells kept from row to row give the very channels found anew for every
// row, whatever spans of the rows are asked for in turn, and are taken up only where the rows'
// first input follows x alone.
TEST_F(GprShadingColorCacheTest, KeptDomainRowRunsGiveTheChannelsFoundAnew) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kColumns = 600, kRows = 60;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    const Colour bilinear = BilinearDomainColour;
    const Colour bend = BentDomainColour;
    struct Case {
        const char* name;
        Colour colour;
        double domain[4];
        double toDomain[6];
        // Whether the runs of a row serve the rows after it.
        bool reused;
    };
    const Case cases[] = {
        {"rising", bilinear, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}, true},
        {"falling", bilinear, {0, 0, 1, 1}, {-1.0 / 1800, 0, 0, 1.0 / 270, 1, 0}, true},
        {"clamped at both ends",
         bilinear,
         {0.2, 0, 0.8, 1},
         {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0},
         true},
        {"table cells converting", bend, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 270, 0, 0}, true},
        {"table cell borders met exactly",
         bend,
         {0, 0, 75.0 / 64, 1},
         {1.0 / 2048, 0, 0, 1.0 / 270, -1.0 / 2048, 0},
         true},
        {"first input following y too",
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 1.0 / 9000, 1.0 / 270, 0, 0},
         false},
        {"second input moving along the row",
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 1.0 / 9000, 0, 1.0 / 270, 0, 0},
         false},
    };
    // Spans of the rows as the blender asks for them: the whole row, pieces of it, and the
    // pieces of one row in turn.
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> spanSets = {
        {{0, kColumns}}, {{37, 411}}, {{411, 412}}, {{0, 37}, {37, 590}, {590, 600}}};
    // The rows fill from the terms they note within rounding of the runs: stepped run by run,
    // the kept runs give the very channels (NotedDomainRowTermsGiveTheSteppedChannels compares
    // the terms).
    struct KeptScope {
        KeptScope() { GprShadingColorCache::SetDomainRowTerms(false); }
        ~KeptScope() {
            GprShadingColorCache::SetDomainRowRunsKept(true);
            GprShadingColorCache::SetDomainRowTerms(true);
        }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprShadingColorCache> kept = ClampedDomainCache(
            cmyk, attributes, onRGB, kTolerance, c.domain, c.toDomain, kCellsU, kCellsV, c.colour);
        std::unique_ptr<GprShadingColorCache> anew = ClampedDomainCache(
            cmyk, attributes, onRGB, kTolerance, c.domain, c.toDomain, kCellsU, kCellsV, c.colour);
        ChannelDifference difference;
        for (const auto& spans : spanSets) {
            CompareSpansWithPathSwitched(
                *kept, *anew, [](bool on) { GprShadingColorCache::SetDomainRowRunsKept(on); },
                kRows, spans, true, difference);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(difference.compared, 0);
        EXPECT_EQ(anew->GetDomainRowRunsReused(), 0);
        if (c.reused)
            EXPECT_GT(kept->GetDomainRowRunsReused(), 0);
        else
            EXPECT_EQ(kept->GetDomainRowRunsReused(), 0);
        EXPECT_EQ(kept->GetRunConversionCount(), anew->GetRunConversionCount());
    }
}

// The terms a row of kept runs notes for its passing table cells fill the rows after it in the
// same row of table cells (and the row itself, once it is done) with the channels stepped run by
// run, within rounding, whatever spans of the rows are asked for in turn, around table cells that
// convert or are halved and at the domain's clamped ends; rows whose second input moves along
// them note none.
TEST_F(GprShadingColorCacheTest, NotedDomainRowTermsGiveTheSteppedChannels) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onGray(nullptr, false, gray, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kColumns = 600, kRows = 120;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    const Colour bilinear = BilinearDomainColour;
    const Colour twoByTwo = TwoByTwoDomainColour;
    const Colour bend = BentDomainColour;
    // Three components bending along both inputs.
    const Colour curvedRGB = [](double u, double v, float* out) {
        out[0] = float(std::pow(u, 2.2));
        out[1] = float(0.5 + 0.4 * std::sin(3 * v));
        out[2] = float(0.3 * u + 0.5 * v * v);
    };
    struct Case {
        const char* name;
        Colour colour;
        double domain[4];
        double toDomain[6];
        // Whether the rows note terms.
        bool noted;
        // CMYK onto RGB unless told.
        const GprColorContext* context = nullptr;
        GOColorSpaceResource* space = nullptr;
        int32_t components = 4;
    };
    const Case cases[] = {
        {"rising", bilinear, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}, true},
        {"falling", bilinear, {0, 0, 1, 1}, {-1.0 / 1800, 0, 0, 1.0 / 360, 1, 0}, true},
        {"clamped at both ends",
         bilinear,
         {0.2, 0, 0.8, 1},
         {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0},
         true},
        {"halved table cells", twoByTwo, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}, true},
        // Rows of a table row's halves after the row that noted the terms of their quarters.
        {"halved table cells, rows many to a table row",
         twoByTwo,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4},
         true},
        // A channel a cell: the loops for any channel count.
        {"halved table cells onto gray, rows many to a table row",
         twoByTwo,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4},
         true,
         &onGray},
        {"halved table cells, RGB onto CMYK, rows many to a table row",
         curvedRGB,
         {0, 0, 1, 1},
         {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4},
         true,
         &onCMYK,
         rgb,
         3},
        // Rows falling from one half of a table row into the other, a row on the border between
        // them (the positions exact: 64 table rows to the unit of the second input): the border's
        // row belongs to the upper half, as its cells' quarters do.
        {"halved table cells, rows falling through the halves' border",
         twoByTwo,
         {0, 0, 1, 57.0 / 64},
         {1.0 / 1800, 0, 0, -1.0 / 1024, 0, 57.0 / 64},
         true},
        {"table cells converting", bend, {0, 0, 1, 1}, {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}, true},
        {"second input moving along the row",
         bilinear,
         {0, 0, 1, 1},
         {1.0 / 1800, 1.0 / 9000, 0, 1.0 / 360, 0, 0},
         false},
    };
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> spanSets = {
        {{0, kColumns}}, {{37, 411}}, {{0, 37}, {37, 590}, {590, 600}}};
    struct TermsScope {
        ~TermsScope() {
            GprShadingColorCache::SetDomainRowTerms(true);
            GprShadingColorCache::SetNotingRowsFromTerms(true);
            GprShadingColorCache::SetHalvedCellRowTerms(true);
            GprShadingColorCache::SetNotedStretchesSearched(true);
        }
    } restore;
    // The terms against the rows stepped run by run, and the rows that note them filled from
    // them against those stepping as they note (the rows after them filled from the terms
    // either way), the quarters of halved table cells noted for the rows of their halves
    // against those rows stepping through them, and the stretches of noted cells searched for
    // against those found cell by cell (the same stretches: the very channels, as many filled).
    struct Path {
        const char* name;
        void (*set)(bool);
        bool offFills;
        bool same = false;
    };
    const Path paths[] = {
        {"row terms", &GprShadingColorCache::SetDomainRowTerms, false},
        {"noting rows from the terms", &GprShadingColorCache::SetNotingRowsFromTerms, true},
        {"halved cells' terms", &GprShadingColorCache::SetHalvedCellRowTerms, true},
        {"noted stretches searched", &GprShadingColorCache::SetNotedStretchesSearched, true, true},
    };
    const GprPaintAttributes attributes = Attributes(true);
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The comparisons leave their path off.
        GprShadingColorCache::SetDomainRowTerms(true);
        GprShadingColorCache::SetNotingRowsFromTerms(true);
        GprShadingColorCache::SetHalvedCellRowTerms(true);
        GprShadingColorCache::SetNotedStretchesSearched(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const GprColorContext& context = c.context ? *c.context : onRGB;
            GOColorSpaceResource* space = c.space ? c.space : cmyk;
            std::unique_ptr<GprShadingColorCache> terms =
                ClampedDomainCache(space, attributes, context, kTolerance, c.domain, c.toDomain,
                                   kCellsU, kCellsV, c.colour, c.components);
            std::unique_ptr<GprShadingColorCache> stepped =
                ClampedDomainCache(space, attributes, context, kTolerance, c.domain, c.toDomain,
                                   kCellsU, kCellsV, c.colour, c.components);
            ChannelDifference difference;
            for (const auto& spans : spanSets) {
                CompareSpansWithPathSwitched(*terms, *stepped, path.set, kRows, spans, path.same,
                                             difference, c.components);
                if (HasFatalFailure())
                    return;
            }
            EXPECT_GT(difference.compared, 0);
            EXPECT_LE(difference.largest, 1e-12);
            if (!path.offFills)
                EXPECT_EQ(stepped->GetDomainRowTermsFilled(), 0);
            if (c.noted) {
                EXPECT_GT(terms->GetDomainRowTermsFilled(), difference.compared / 32);
                if (path.same)
                    EXPECT_EQ(terms->GetDomainRowTermsFilled(), stepped->GetDomainRowTermsFilled());
                else
                    EXPECT_GT(terms->GetDomainRowTermsFilled(), stepped->GetDomainRowTermsFilled());
            } else {
                EXPECT_EQ(terms->GetDomainRowTermsFilled(), 0);
            }
            EXPECT_EQ(terms->GetRunConversionCount(), stepped->GetRunConversionCount());
        }
    }
}

// The quarters of halved table cells noted for the rows of one half of a table row serve no row
// of the other once a cache's rows stop noting them: rows many to a table row, the cache's
// noting of the quarters switched off and on again every so many rows, take the channels of rows
// stepping through the quarters all along (the rows switched at a time as many as half a table
// row's and fewer, so that some rows stop noting the quarters in one half and go on into the
// other).
TEST_F(GprShadingColorCacheTest, HalvedCellRowTermsSwitchedBetweenRowsKeepTheSteppedChannels) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr int32_t kColumns = 600, kRows = 160;
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4};
    // A function the caches keep by reference.
    const std::function<void(double, double, float*)> twoByTwo = TwoByTwoDomainColour;
    struct TermsScope {
        ~TermsScope() { GprShadingColorCache::SetHalvedCellRowTerms(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const int32_t rowsASwitch : {5, 13, 31}) {
        SCOPED_TRACE(rowsASwitch);
        std::unique_ptr<GprShadingColorCache> switched = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, twoByTwo);
        std::unique_ptr<GprShadingColorCache> stepped = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, twoByTwo);
        double apart = 0;
        for (int32_t row = 0; row < kRows; ++row) {
            const double y = 3.0 * row + 1;
            int32_t widthSwitched = 0, widthStepped = 0;
            GprShadingColorCache::SetHalvedCellRowTerms(row / rowsASwitch % 2 == 0);
            const double* a =
                switched->PackedChannelsOfDomainCells(y, 1, 3, kColumns, 4, widthSwitched);
            ASSERT_TRUE(a) << row;
            const std::vector<double> got(a, a + int64_t(kColumns) * widthSwitched);
            GprShadingColorCache::SetHalvedCellRowTerms(false);
            const double* b =
                stepped->PackedChannelsOfDomainCells(y, 1, 3, kColumns, 4, widthStepped);
            ASSERT_TRUE(b) << row;
            ASSERT_EQ(widthSwitched, widthStepped);
            for (size_t i = 0; i < got.size(); ++i)
                apart = std::max(apart, std::abs(got[i] - b[i]));
        }
        EXPECT_LE(apart, 1e-12);
        EXPECT_GT(switched->GetDomainRowTermsFilled(), stepped->GetDomainRowTermsFilled());
        EXPECT_EQ(switched->GetRunConversionCount(), stepped->GetRunConversionCount());
    }
}

// Rows in the other half of a row of table cells keeping the terms noted for the cells of whole
// table cells give, to the bit, the channels of rows noting them all again, and note fewer: rows
// many to a table row rising and falling through the halves' border, halved table cells among
// whole and converting ones, CMYK onto RGB, RGB onto CMYK and CMYK onto gray, spans of the rows
// whole, inside them and side by side (which note their terms at every span either way); the
// cells filled from terms and the runs converted are the same either way.
TEST_F(GprShadingColorCacheTest, WholeCellTermsKeptGiveTheChannelsOfTermsNotedAgain) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprColorContext onGray(nullptr, false, gray, InkMap({}), nullptr);
    constexpr int32_t kRows = 90;
    using Colour = std::function<void(double, double, float*)>;
    // The caches keep the functions by reference.
    const Colour twoByTwo = TwoByTwoDomainColour;
    // Halved table cells near the middle of the first input, whole ones around them, converting
    // ones at its bend.
    const Colour bentTwoByTwo = [](double u, double v, float* out) {
        TwoByTwoDomainColour(u, v, out);
        out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.703))));
    };
    const Colour curvedRGB = [](double u, double v, float* out) {
        out[0] = float(std::pow(u, 2.2));
        out[1] = float(0.5 + 0.4 * std::sin(3 * v));
        out[2] = float(0.3 * u + 0.5 * v * v);
    };
    struct Case {
        const char* name;
        const Colour* colour;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t components;
        double toDomain[6];
    };
    const Case cases[] = {
        {"CMYK onto RGB, rising",
         &twoByTwo,
         cmyk,
         &onRGB,
         4,
         {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4}},
        {"CMYK onto RGB, falling",
         &twoByTwo,
         cmyk,
         &onRGB,
         4,
         {1.0 / 1800, 0, 0, -1.0 / 1024, 0, 57.0 / 64}},
        {"CMYK onto RGB, converting cells",
         &bentTwoByTwo,
         cmyk,
         &onRGB,
         4,
         {1.0 / 1800, 0, 0, 1.0 / 5000, 0, 0.2}},
        {"RGB onto CMYK", &curvedRGB, rgb, &onCMYK, 3, {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4}},
        {"CMYK onto gray", &twoByTwo, cmyk, &onGray, 4, {1.0 / 1800, 0, 0, 1.0 / 7200, 0, 0.4}},
    };
    const double domain[4] = {0, 0, 1, 1};
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> spanSets = {
        {{0, 600}}, {{37, 411}}, {{0, 37}, {37, 590}, {590, 600}}};
    struct KeptScope {
        ~KeptScope() { GprShadingColorCache::SetWholeCellTermsKept(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& spans : spanSets) {
            std::unique_ptr<GprShadingColorCache> kept =
                ClampedDomainCache(c.space, attributes, *c.context, 1.0 / 4096, domain, c.toDomain,
                                   75, 57, *c.colour, c.components);
            std::unique_ptr<GprShadingColorCache> again =
                ClampedDomainCache(c.space, attributes, *c.context, 1.0 / 4096, domain, c.toDomain,
                                   75, 57, *c.colour, c.components);
            ChannelDifference difference;
            CompareSpansWithPathSwitched(*kept, *again,
                                         &GprShadingColorCache::SetWholeCellTermsKept, kRows, spans,
                                         true, difference, c.components);
            if (HasFatalFailure())
                return;
            EXPECT_GT(difference.compared, 0);
            EXPECT_GT(kept->GetDomainRowTermsFilled(), difference.compared / 32);
            EXPECT_EQ(kept->GetDomainRowTermsFilled(), again->GetDomainRowTermsFilled());
            // Rows of several spans note their terms anew at every span.
            if (spans.size() == 1)
                EXPECT_LT(kept->GetDomainRowTermsNoted(), again->GetDomainRowTermsNoted());
            else
                EXPECT_EQ(kept->GetDomainRowTermsNoted(), again->GetDomainRowTermsNoted());
            EXPECT_EQ(kept->GetRunConversionCount(), again->GetRunConversionCount());
            EXPECT_EQ(kept->GetDomainCellsMade(), again->GetDomainCellsMade());
        }
    }
}

// Domain colours set again (another paint through the cache, or a restart) leave none of the
// terms noted for the colours before: the rows of the new colours, over the very cells and rows
// (the first of them in the row of table cells the paint before ended in), take the channels a
// cache of their own gives them.
TEST_F(GprShadingColorCacheTest, DomainColoursSetAgainTakeNoTermsNotedBefore) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr int32_t kColumns = 600, kRows = 40;
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 900, 0, 0};
    // Functions the caches keep by reference.
    const std::function<void(double, double, float*)> before = BilinearDomainColour;
    const std::function<void(double, double, float*)> after = [](double u, double v, float* out) {
        out[0] = float(0.1 + 0.6 * u * v);
        out[1] = float(0.7 * (1 - u));
        out[2] = float(0.3 + 0.5 * u * (1 - v));
        out[3] = float(0.2 * v);
    };
    const GprPaintAttributes attributes = Attributes(true);
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "set again");
        std::unique_ptr<GprShadingColorCache> cache = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, before);
        std::unique_ptr<GprShadingColorCache> own = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, after);
        // The rows from the last up: the first of them in the row of table cells the paint
        // before ended in.
        auto paintRows = [&](GprShadingColorCache& painted, bool up) {
            std::vector<double> channels;
            for (int32_t r = 0; r < kRows; ++r) {
                const int32_t row = up ? kRows - 1 - r : r;
                int32_t width = 0;
                const double* packed =
                    painted.PackedChannelsOfDomainCells(3.0 * row + 1, 1, 3, kColumns, 4, width);
                EXPECT_TRUE(packed);
                if (packed)
                    channels.insert(channels.end(), packed, packed + int64_t(kColumns) * width);
            }
            return channels;
        };
        paintRows(*cache, false);
        EXPECT_GT(cache->GetDomainRowTermsFilled(), 0);
        if (restart) {
            cache->Restart();
            cache->SetInterpolationTolerance(1.0 / 4096);
        }
        SetClampedDomainColours(*cache, domain, toDomain, 75, 57, after);
        const std::vector<double> again = paintRows(*cache, true);
        const std::vector<double> expected = paintRows(*own, true);
        ASSERT_EQ(expected.size(), again.size());
        double apart = 0;
        for (size_t i = 0; i < again.size(); ++i)
            apart = std::max(apart, std::abs(again[i] - expected[i]));
        EXPECT_LE(apart, 1e-12);
    }
}

// Stretches filled from the noted terms into planes larger than the caches give the very values
// whether their whole cache lines are streamed past the caches or stored as any other, from
// whatever column the spans start and wherever in a line they are written.
TEST_F(GprShadingColorCacheTest, StreamedDomainRowTermsGiveTheStoredValues) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr int32_t kColumns = 600, kRows = 60;
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 900, 0, 0};
    // A function the caches keep by reference.
    const std::function<void(double, double, float*)> twoByTwo = TwoByTwoDomainColour;
    struct StreamedScope {
        ~StreamedScope() { GprShadingColorCache::SetDomainRowTermsStreamed(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    std::unique_ptr<GprShadingColorCache> streamed =
        ClampedDomainCache(cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, twoByTwo);
    std::unique_ptr<GprShadingColorCache> stored =
        ClampedDomainCache(cmyk, attributes, onRGB, 1.0 / 4096, domain, toDomain, 75, 57, twoByTwo);
    int64_t compared = 0;
    // Room for a row three values a cell, written from each of the first eight doubles of a
    // line (the buffers' own alignment aside).
    std::vector<double> streamedRow(3 * kColumns + 8), storedRow(3 * kColumns + 8);
    const std::vector<std::pair<int32_t, int32_t>> spans = {
        {0, kColumns}, {1, kColumns}, {3, 411}, {0, 37}, {37, 590}, {590, 600}};
    // Rows after rows of the same span: the terms noted serve the rows after them.
    for (int32_t offset = 0; offset < 8; offset += 3) {
        for (const auto& [from, to] : spans) {
            for (int32_t row = 0; row < kRows; ++row) {
                const double y = 3.0 * row + 1;
                SCOPED_TRACE(std::to_string(offset) + " " + std::to_string(row) + " " +
                             std::to_string(from));
                GprShadingColorCache::SetDomainRowTermsStreamed(true);
                ASSERT_TRUE(streamed->ChannelsOfDomainCellsInto(y, 1 + 3.0 * from, 3, to - from, 4,
                                                                streamedRow.data() + offset, true));
                GprShadingColorCache::SetDomainRowTermsStreamed(false);
                ASSERT_TRUE(stored->ChannelsOfDomainCellsInto(y, 1 + 3.0 * from, 3, to - from, 4,
                                                              storedRow.data() + offset, true));
                for (int64_t v = 0; v < int64_t(to - from) * 3; ++v, ++compared)
                    ASSERT_EQ(storedRow[size_t(offset + v)], streamedRow[size_t(offset + v)]) << v;
            }
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(streamed->GetDomainRowTermsFilled(), compared / 3 / 8);
    EXPECT_EQ(streamed->GetDomainRowTermsFilled(), stored->GetDomainRowTermsFilled());
}

// Rows held at the domain's edges (all of a row clamped to its first or last table row), rows of
// one cell, a first input standing still along the rows and table cells narrower than a cell:
// the rows after the one that noted the terms take the channels of rows stepped run by run.
TEST_F(GprShadingColorCacheTest, NotedDomainRowTermsHoldAtTheDomainsEdges) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr int32_t kRows = 120;
    // A function the caches keep by reference: bilinear, so that every table cell passes.
    const std::function<void(double, double, float*)> bilinear = [](double u, double v,
                                                                    float* out) {
        out[0] = float(0.9 * (1 - u) * (1 - v) + 0.1 * u);
        out[1] = float(0.2 + 0.7 * u * v);
        out[2] = float(0.8 * v);
        out[3] = float(0.05 + 0.3 * u * (1 - v));
    };
    struct Case {
        const char* name;
        double toDomain[6];
        std::vector<std::pair<int32_t, int32_t>> spans;
    };
    const Case cases[] = {
        {"rows past the domain's far side", {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0.6}, {{0, 600}}},
        {"rows before the domain's near side", {1.0 / 1800, 0, 0, 1.0 / 360, 0, -0.6}, {{0, 600}}},
        {"rows on the far side itself", {1.0 / 1800, 0, 0, 0, 0, 1}, {{0, 600}, {37, 411}}},
        {"rows of one cell", {1.0 / 1800, 0, 0, 1.0 / 360, 0, 0}, {{5, 6}, {599, 600}}},
        {"first input standing still", {0, 0, 0, 1.0 / 360, 0.4037, 0}, {{0, 600}}},
        {"table cells narrower than a cell", {1.0 / 300, 0, 0, 1.0 / 360, 0, 0}, {{0, 600}}},
        {"falling from the far side",
         {-1.0 / 1800, 0, 0, 1.0 / 360, 1.0 + 1.0 / 1800, 0},
         {{0, 600}}},
    };
    struct TermsScope {
        ~TermsScope() { GprShadingColorCache::SetDomainRowTerms(true); }
    } restore;
    const double domain[4] = {0, 0, 1, 1};
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprShadingColorCache> terms = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, c.toDomain, 75, 57, bilinear);
        std::unique_ptr<GprShadingColorCache> stepped = ClampedDomainCache(
            cmyk, attributes, onRGB, 1.0 / 4096, domain, c.toDomain, 75, 57, bilinear);
        ChannelDifference difference;
        CompareSpansWithPathSwitched(*terms, *stepped, &GprShadingColorCache::SetDomainRowTerms,
                                     kRows, c.spans, false, difference);
        if (HasFatalFailure())
            return;
        EXPECT_GT(difference.compared, 0);
        EXPECT_LE(difference.largest, 1e-12);
        EXPECT_GT(terms->GetDomainRowTermsFilled(), 0);
        EXPECT_EQ(stepped->GetDomainRowTermsFilled(), 0);
    }
}

// A table cell that fails its check is halved: its quarters that pass take channels between
// their own corners, so that fewer colours are converted than where the cell converts all of its
// cells, and every cell still lies within half the tolerance of its own conversion, as it does
// without halving. Cells of cells that pass keep the very same channels; halving off, no cell is
// halved.
TEST_F(GprShadingColorCacheTest, HalvedDomainCellsStayWithinTheToleranceAndConvertLess) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kColumns = 600, kRows = 450, kCheckedRow = 3;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        const GprColorContext* context;
        Colour colour;
        double toDomain[6];
    };
    const Case cases[] = {
        {"CMYK on RGB, two by two samples",
         cmyk,
         4,
         &onRGB,
         [](double u, double v, float* out) {
             out[0] = float((1 - u) * (1 - v));
             out[1] = float(u * (1 - v));
             out[2] = float((1 - u) * v);
             out[3] = float(0.25 * u * v);
         },
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0}},
        {"CMYK on RGB, a steep bend",
         cmyk,
         4,
         &onRGB,
         BentDomainColour,
         {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0}},
        {"RGB on CMYK, turned",
         rgb,
         3,
         &onCMYK,
         [](double u, double v, float* out) {
             out[0] = float(std::pow(std::min(std::max(u, 0.0), 1.0), 2.2));
             out[1] = float(0.5 + 0.4 * std::sin(3 * v));
             out[2] = float(0.3 * std::min(std::max(u, 0.0), 1.0));
         },
         {0.0004, 0.0003, -0.0003, 0.0005, 0.1, 0.05}},
    };
    const double domain[4] = {0, 0, 1, 1};
    struct HalvingScope {
        ~HalvingScope() { GprShadingColorCache::SetDomainCellHalving(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The channels of every checked row, halving on (0) and off (1).
        std::vector<double> channels[2];
        int64_t conversions[2] = {0, 0};
        int64_t exact[2] = {0, 0};
        for (int32_t off = 0; off < 2; ++off) {
            SCOPED_TRACE(off ? "halving off" : "halving on");
            GprShadingColorCache::SetDomainCellHalving(off == 0);
            const auto cache =
                ClampedDomainCache(c.space, attributes, *c.context, kTolerance, domain, c.toDomain,
                                   kCellsU, kCellsV, c.colour, c.count);
            GprShadingColorCache alone(c.space, attributes, *c.context);
            double largest = 0;
            ASSERT_NO_FATAL_FAILURE(CompareDomainRowsWithTheirOwnConversion(
                *cache, alone, domain, c.toDomain, c.colour, c.count, kRows, kColumns, kCheckedRow,
                largest, channels[off]));
            EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
            conversions[off] = cache->GetRunConversionCount();
            exact[off] = cache->GetDomainCellsExact();
            if (off)
                EXPECT_EQ(cache->GetDomainCellsHalved(), 0);
            else
                EXPECT_GT(cache->GetDomainCellsHalved(), 0);
        }
        // The same table cells fail either way; halved, they convert fewer colours.
        EXPECT_GT(exact[1], 0);
        EXPECT_EQ(exact[0], exact[1]);
        EXPECT_LT(conversions[0], conversions[1]);
        ASSERT_EQ(channels[0].size(), channels[1].size());
        int64_t same = 0;
        for (size_t i = 0; i < channels[0].size(); ++i)
            same += channels[0][i] == channels[1][i] ? 1 : 0;
        EXPECT_GT(same, int64_t(channels[0].size()) / 2);
        EXPECT_LT(same, int64_t(channels[0].size()));
    }
}

// Quarters of a halved table cell checked against the cell's own allowance, and cells bent up to
// kHalvedBend times as much halved, against the path before (quarters against half of it, cells
// bent up to twice as much): across a kink of the colours (their own, or the grid lines of the
// link's table a two by two CMYK function crosses) most quarters then pass, so that fewer colours
// are converted, and every cell stays within half the tolerance of its own conversion either
// way; cells of table cells that pass keep the very same channels.
TEST_F(GprShadingColorCacheTest, QuartersAtTheCellAllowanceStayWithinTheToleranceAndConvertLess) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kColumns = 600, kRows = 450, kCheckedRow = 3;
    constexpr int32_t kCellsU = 75, kCellsV = 57;
    using Colour = std::function<void(double, double, float*)>;
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t count;
        const GprColorContext* context;
        Colour colour;
    };
    // The kink: a slope change of 0.112 over a table cell's side of 1 / 75 bends the cell it
    // crosses between two and four times its allowance, the quarter it crosses near its middle
    // more than the allowance, and strays there from the quarter's corners by more than half
    // the tolerance.
    const Case cases[] = {
        {"CMYK on RGB, two by two samples", cmyk, 4, &onRGB, TwoByTwoDomainColour},
        {"RGB on CMYK, a kink along u", rgb, 3, &onCMYK,
         [](double u, double v, float* out) {
             out[0] = float(0.3 + 0.056 * std::abs(u - 0.4037));
             out[1] = float(0.2 + 0.5 * v);
             out[2] = 0.6f;
         }},
    };
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 1800, 0, 0, 1.0 / 1350, 0, 0};
    struct QuartersScope {
        ~QuartersScope() { GprShadingColorCache::SetQuartersAtCellAllowance(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The channels of every checked row at the cell's allowance (0) and at half of it (1).
        std::vector<double> channels[2];
        int64_t conversions[2] = {0, 0};
        int64_t halved[2] = {0, 0};
        for (int32_t before = 0; before < 2; ++before) {
            SCOPED_TRACE(before ? "quarters at half the allowance" : "quarters at the allowance");
            GprShadingColorCache::SetQuartersAtCellAllowance(before == 0);
            const auto cache =
                ClampedDomainCache(c.space, attributes, *c.context, kTolerance, domain, toDomain,
                                   kCellsU, kCellsV, c.colour, c.count);
            GprShadingColorCache alone(c.space, attributes, *c.context);
            double largest = 0;
            ASSERT_NO_FATAL_FAILURE(CompareDomainRowsWithTheirOwnConversion(
                *cache, alone, domain, toDomain, c.colour, c.count, kRows, kColumns, kCheckedRow,
                largest, channels[before]));
            EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
            conversions[before] = cache->GetRunConversionCount();
            halved[before] = cache->GetDomainCellsHalved();
        }
        EXPECT_GE(halved[0], halved[1]);
        EXPECT_LT(conversions[0], conversions[1]);
        ASSERT_EQ(channels[0].size(), channels[1].size());
        int64_t same = 0;
        double apart = 0;
        for (size_t i = 0; i < channels[0].size(); ++i) {
            same += channels[0][i] == channels[1][i] ? 1 : 0;
            apart = std::max(apart, std::abs(channels[0][i] - channels[1][i]));
        }
        EXPECT_GT(same, int64_t(channels[0].size()) / 2);
        EXPECT_LT(same, int64_t(channels[0].size()));
        EXPECT_LE(apart, kTolerance + 2 * kConversionSteps);
    }
}

// The halved table cells hold no more channel values than kMaxHalvedValues: a table of the most
// cells, most of them bent a little (more than a cell allows, less than twice as much), halves
// as many of them as the store holds (5 x 5 points of 3 channels each) and leaves the others
// converting; every cell still takes channels within half the tolerance of its own colour.
TEST_F(GprShadingColorCacheTest, HalvedDomainCellsStopAtTheirStore) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kCells = GprShadingColorCache::kMaxDomainCells;
    constexpr int32_t kSide = 4 * kCells;
    constexpr double kPi = 3.14159265358979323846;
    // A wave along u whose bend at a cell's side middle, B (2 pi k)^2 h^2 / 8 for cells of side
    // h, is at most 0.45 of the tolerance: above a cell's allowance (a quarter of it) where the
    // sine passes 0.56, within twice the allowance everywhere.
    constexpr double kWaves = 4;
    const double h = 1.0 / kCells;
    const double amplitude =
        0.45 * kTolerance * 8 / ((2 * kPi * kWaves) * (2 * kPi * kWaves) * h * h);
    ASSERT_LT(amplitude, 0.4);
    auto colour = [&](double u, double v, float* out) {
        out[0] = float(0.5 + amplitude * std::sin(2 * kPi * kWaves * u));
        out[1] = float(0.25 + 0.5 * v);
        out[2] = 0.5f;
    };
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / kSide, 0, 0, 1.0 / kSide, 0, 0};
    struct HalvingScope {
        ~HalvingScope() { GprShadingColorCache::SetDomainCellHalving(true); }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    for (const bool halving : {true, false}) {
        SCOPED_TRACE(halving ? "halving on" : "halving off");
        GprShadingColorCache::SetDomainCellHalving(halving);
        GprShadingColorCache cache(rgb, attributes, onRGB);
        cache.SetInterpolationTolerance(kTolerance);
        cache.SetDomainColours(
            domain, toDomain, kCells, kCells,
            [&](double y, double x, double step, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colour((x + step * i) / kSide, y / kSide, out + int64_t(i) * count);
                return count == 3;
            },
            [&](double v, const double* us, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colour(us[i], v, out + int64_t(i) * count);
                return count == 3;
            });
        double largest = 0;
        for (int32_t row = 0; row < kSide; ++row) {
            const double y = row + 0.5;
            int32_t width = 0;
            const double* packed = cache.PackedChannelsOfDomainCells(y, 0.5, 1, kSide, 3, width);
            ASSERT_TRUE(packed) << row;
            ASSERT_EQ(3, width);
            if (row % 7 != 0)
                continue;
            for (int32_t i = 0; i < kSide; ++i) {
                float expected[3];
                colour((i + 0.5) / kSide, y / kSide, expected);
                for (int32_t k = 0; k < 3; ++k)
                    largest = std::max(largest,
                                       std::abs(packed[int64_t(i) * 3 + k] - double(expected[k])));
            }
        }
        EXPECT_LE(largest, kTolerance / 2);
        EXPECT_EQ(int64_t(kCells) * kCells, cache.GetDomainCellsMade());
        const int64_t stored = GprShadingColorCache::kMaxHalvedValues / (25 * 3);
        EXPECT_GT(cache.GetDomainCellsExact(), 2 * stored) << "most cells fail their check";
        EXPECT_EQ(halving ? stored : 0, cache.GetDomainCellsHalved());
    }
}

// Halving keeps its lists from cell row to cell row and from shading to shading in pool storage:
// cells bent enough to halve whose new points (the odd places of the 5 x 5 grid, a quarter of
// a cell's side from its own points) are out of 0 ... 1 in the lower rows of a first shading
// are left converting, and the rows above them, then a second shading of the same wave with no
// such points, halve the cells and give the channels, to the bit, of lists made at each call,
// with the values of the tables in pool storage NaN until written.
TEST_F(GprShadingColorCacheTest, CellsHalvedAfterCellsLeftConvertingMatchListsMadeAtEachCall) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kCells = 32;
    constexpr int32_t kSide = 4 * kCells;
    constexpr double kPi = 3.14159265358979323846;
    // The wave of the store's test: bent above a cell's allowance, within twice of it.
    constexpr double kWaves = 4;
    const double h = 1.0 / kCells;
    const double amplitude =
        0.45 * kTolerance * 8 / ((2 * kPi * kWaves) * (2 * kPi * kWaves) * h * h);
    // Points between a cell's own points, below v = 1/2, out of 0 ... 1 in the first shading.
    auto colour = [&](bool outOfUnit, double u, double v, float* out) {
        const bool between = std::lround(u * 4 * kCells) % 2 == 1;
        out[0] = float(0.5 + amplitude * std::sin(2 * kPi * kWaves * u));
        out[1] = float(0.25 + 0.5 * v);
        out[2] = outOfUnit && between && v < 0.5 ? 1.5f : 0.5f;
    };
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / kSide, 0, 0, 1.0 / kSide, 0, 0};
    struct Scope {
        Scope() { GprShadingDomainTables::SetUnwrittenValuesPoisoned(true); }
        ~Scope() {
            GprShadingDomainTables::SetUnwrittenValuesPoisoned(false);
            GprShadingColorCache::SetDomainTablesInPool(true);
        }
    } restore;
    const GprPaintAttributes attributes = Attributes(true);
    std::vector<double> channels[2];
    int64_t halved[2][2] = {};
    for (const bool inPool : {true, false}) {
        SCOPED_TRACE(inPool ? "in pool" : "zeroed vectors");
        GprShadingColorCache::SetDomainTablesInPool(inPool);
        GprShadingColorCache cache(rgb, attributes, onRGB);
        cache.SetInterpolationTolerance(kTolerance);
        for (const bool outOfUnit : {true, false}) {
            cache.SetDomainColours(
                domain, toDomain, kCells, kCells,
                [&](double y, double x, double step, int32_t n, float* out, int32_t count) {
                    for (int32_t i = 0; i < n; ++i)
                        colour(outOfUnit, (x + step * i) / kSide, y / kSide,
                               out + int64_t(i) * count);
                    return count == 3;
                },
                [&](double v, const double* us, int32_t n, float* out, int32_t count) {
                    for (int32_t i = 0; i < n; ++i)
                        colour(outOfUnit, us[i], v, out + int64_t(i) * count);
                    return count == 3;
                });
            for (int32_t row = 0; row < kSide; ++row) {
                int32_t width = 0;
                const double* packed =
                    cache.PackedChannelsOfDomainCells(row + 0.5, 0.5, 1, kSide, 3, width);
                if (!packed) {
                    channels[inPool ? 0 : 1].push_back(-1);
                    continue;
                }
                ASSERT_EQ(3, width);
                channels[inPool ? 0 : 1].insert(channels[inPool ? 0 : 1].end(), packed,
                                                packed + 3 * kSide);
            }
            halved[inPool ? 0 : 1][outOfUnit ? 0 : 1] = cache.GetDomainCellsHalved();
        }
    }
    // Both shadings halve cells: the first in its upper rows alone.
    EXPECT_GT(halved[1][0], 0);
    EXPECT_GT(halved[1][1] - halved[1][0], halved[1][0]);
    EXPECT_EQ(halved[1][0], halved[0][0]);
    EXPECT_EQ(halved[1][1], halved[0][1]);
    ASSERT_EQ(channels[0].size(), channels[1].size());
    EXPECT_EQ(0, std::memcmp(channels[0].data(), channels[1].data(),
                             channels[0].size() * sizeof(double)));
}

// Which failing cells are halved once the halved cells' store is full depends on the order the
// cells were made in: a cache that takes the table of one that halved cells elsewhere first
// (the lower rows of the same wave) gives, to the bit, the channels of a cache of its own
// painting its rows from the top, which fills the store on its own.
TEST_F(GprShadingColorCacheTest, TablesWhoseHalvingMayFillTheStoreMatchTablesOfTheirOwn) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kCells = GprShadingColorCache::kMaxDomainCells;
    constexpr int32_t kSide = 4 * kCells;
    constexpr double kPi = 3.14159265358979323846;
    // The wave of HalvedDomainCellsStopAtTheirStore: most cells fail and may be halved.
    constexpr double kWaves = 4;
    const double h = 1.0 / kCells;
    const double amplitude =
        0.45 * kTolerance * 8 / ((2 * kPi * kWaves) * (2 * kPi * kWaves) * h * h);
    double wave = amplitude;
    auto colour = [&](double u, double v, float* out) {
        out[0] = float(0.5 + wave * std::sin(2 * kPi * kWaves * u));
        out[1] = float(0.25 + 0.5 * v);
        out[2] = 0.5f;
    };
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / kSide, 0, 0, 1.0 / kSide, 0, 0};
    const GprPaintAttributes attributes = Attributes(true);
    auto makeCache = [&](GprShadingDomainTables* tables) {
        auto cache = std::make_unique<GprShadingColorCache>(rgb, attributes, onRGB);
        cache->SetInterpolationTolerance(kTolerance);
        cache->SetDomainColours(
            domain, toDomain, kCells, kCells,
            [&](double y, double x, double step, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colour((x + step * i) / kSide, y / kSide, out + int64_t(i) * count);
                return count == 3;
            },
            [&](double v, const double* us, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colour(us[i], v, out + int64_t(i) * count);
                return count == 3;
            },
            tables, {1.0});
        return cache;
    };
    // The channels of rows first ... last - 1, in one vector.
    auto paint = [&](GprShadingColorCache& cache, int32_t first, int32_t last) {
        std::vector<double> all;
        for (int32_t row = first; row < last; ++row) {
            int32_t width = 0;
            const double* packed =
                cache.PackedChannelsOfDomainCells(row + 0.5, 0.5, 1, kSide, 3, width);
            EXPECT_TRUE(packed != nullptr) << row;
            if (!packed)
                return all;
            all.insert(all.end(), packed, packed + int64_t(kSide) * width);
        }
        return all;
    };
    GprShadingDomainTables tables;
    std::unique_ptr<GprShadingColorCache> builder = makeCache(&tables);
    paint(*builder, kSide - kSide / 8, kSide);
    const int64_t stored = GprShadingColorCache::kMaxHalvedValues / (25 * 3);
    EXPECT_GT(builder->GetDomainCellsHalved(), 0);
    EXPECT_LT(builder->GetDomainCellsHalved(), stored);
    std::unique_ptr<GprShadingColorCache> taker = makeCache(&tables);
    std::unique_ptr<GprShadingColorCache> alone = makeCache(nullptr);
    const std::vector<double> taken = paint(*taker, 0, kSide), own = paint(*alone, 0, kSide);
    EXPECT_EQ(stored, alone->GetDomainCellsHalved()) << "the store fills";
    ASSERT_EQ(taken.size(), own.size());
    EXPECT_EQ(0, std::memcmp(taken.data(), own.data(), own.size() * sizeof(double)));

    // Without the wave no cell is halved: a table of every cell made is taken, however many
    // cells it has.
    wave = 0;
    GprShadingDomainTables flat;
    paint(*makeCache(&flat), 0, kSide);
    std::unique_ptr<GprShadingColorCache> flatTaker = makeCache(&flat);
    std::unique_ptr<GprShadingColorCache> flatAlone = makeCache(nullptr);
    const std::vector<double> flatTaken = paint(*flatTaker, 0, kSide);
    const std::vector<double> flatOwn = paint(*flatAlone, 0, kSide);
    EXPECT_EQ(0, flatTaker->GetDomainCellsMade()) << "the table is taken";
    EXPECT_EQ(0, flatAlone->GetDomainCellsHalved());
    ASSERT_EQ(flatTaken.size(), flatOwn.size());
    EXPECT_EQ(0, std::memcmp(flatTaken.data(), flatOwn.data(), flatOwn.size() * sizeof(double)));
}

// A table of fewer parameter cells converts its points and middles alone, and its runs stay
// within half the tolerance of their own conversion, as those of the most cells do; the cells
// asked for are held within their bounds. The cells for an axis follow its pixels.
TEST_F(GprShadingColorCacheTest, ParameterTablesOfFewerCells) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr double kConversionSteps = 2.0 / 65535;
    constexpr int32_t kRuns = 3001;
    const GprPaintAttributes attributes = Attributes(true);
    auto colourOf = [](double t, float* out) {
        const double u = std::pow(std::min(std::max(t, 0.0), 1.0), 1.7);
        out[0] = float(0.9 - 0.8 * u);
        out[1] = float(0.1 + 0.6 * u);
        out[2] = float(0.3 * u);
        out[3] = float(0.05 + 0.2 * (1 - u));
    };
    std::vector<float> parameters, colours;
    for (int32_t r = 0; r < kRuns; ++r) {
        parameters.push_back(float(double(r) / (kRuns - 1)));
        colours.resize(colours.size() + 4);
        colourOf(parameters.back(), colours.data() + int64_t(r) * 4);
    }
    const struct {
        int32_t asked;
        int32_t cells;
    } cases[] = {{GprShadingColorCache::kFewestParameterCells, 256},
                 {512, 512},
                 {1, GprShadingColorCache::kFewestParameterCells},
                 {1 << 20, GprShadingColorCache::kParameterCells}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        GprShadingColorCache cache(cmyk, attributes, onRGB);
        cache.SetInterpolationTolerance(kTolerance);
        int32_t calls = 0;
        cache.SetParameterColours(
            0, 1,
            [&](double t, float* out, int32_t count) {
                ++calls;
                colourOf(t, out);
                return count == 4;
            },
            c.asked);
        int32_t width = 0;
        ASSERT_TRUE(
            cache.PackedChannelsOfParameters(parameters.data(), colours.data(), kRuns, 4, width));
        ASSERT_TRUE(cache.HasParameterTable());
        EXPECT_EQ(2 * c.cells + 1, calls);
        const double* channels =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        ASSERT_TRUE(channels);
        GprShadingColorCache alone(cmyk, attributes, onRGB);
        double largest = 0;
        for (int32_t r = 0; r < kRuns; ++r) {
            const std::vector<double> expected =
                Values(alone.ChannelsOf(colours.data() + int64_t(r) * 4, 4).mProcessValues);
            ASSERT_EQ(expected.size(), size_t(width));
            for (int32_t k = 0; k < width; ++k)
                largest = std::max(
                    largest, std::abs(channels[int64_t(r) * width + k] - expected[size_t(k)]));
        }
        EXPECT_LE(largest, kTolerance / 2 + kConversionSteps);
        EXPECT_GT(largest, 0) << "the channels are interpolated";
    }
    const struct {
        double pixels;
        int32_t cells;
    } axes[] = {{0, 256},    {1, 256},    {256, 256}, {256.5, 512},
                {700, 1024}, {1e9, 1024}, {-5, 256},  {std::nan(""), 1024}};
    for (const auto& a : axes) {
        SCOPED_TRACE(a.pixels);
        EXPECT_EQ(a.cells, GprShadingColorCache::ParameterCellsFor(a.pixels));
    }
}

// A table of fewer cells that gave way to one of the most, like one that kept its cells, still
// serves after a restart for the next coverage of the same shading once the same colours (of the
// same cells asked for) are set again: the same channels, the table not made again.
TEST_F(GprShadingColorCacheTest, RestartedCacheKeepsATableThatGaveWay) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    constexpr int32_t kRuns = 3001;
    constexpr int32_t kAsked = GprShadingColorCache::kFewestParameterCells;
    const GprPaintAttributes attributes = Attributes(true);
    using Colour = std::function<void(double, float*)>;
    const struct {
        const char* name;
        Colour colour;
        int32_t cells;
    } cases[] = {
        // Steps 1/200 apart: most of the fewer cells hold one and convert their runs.
        {"steps, given way",
         [](double t, float* out) {
             const double s = std::floor(std::min(std::max(t, 0.0), 1.0) * 200) / 200;
             out[0] = float(s);
             out[1] = float(1 - s);
             out[2] = 0.2f;
             out[3] = float(0.5 * s);
         },
         GprShadingColorCache::kParameterCells},
        {"smooth, kept",
         [](double t, float* out) {
             const double u = std::min(std::max(t, 0.0), 1.0);
             out[0] = float(0.9 - 0.8 * u);
             out[1] = float(0.1 + 0.6 * u);
             out[2] = float(0.3 * u);
             out[3] = 0.1f;
         },
         kAsked},
    };
    std::vector<float> parameters;
    for (int32_t r = 0; r < kRuns; ++r)
        parameters.push_back(float(double(r) / (kRuns - 1)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprShadingColorCache cache(cmyk, attributes, onRGB);
        int32_t calls = 0;
        auto paint = [&] {
            cache.SetInterpolationTolerance(kTolerance);
            cache.SetParameterColours(
                0, 1,
                [&](double t, float* out, int32_t count) {
                    ++calls;
                    c.colour(t, out);
                    return count == 4;
                },
                kAsked);
        };
        paint();
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, 4);
        ASSERT_TRUE(cache.HasParameterTable());
        const int32_t made = 2 * c.cells + 1 + (c.cells == kAsked ? 0 : 2 * kAsked + 1);
        EXPECT_EQ(made, calls);
        int32_t width = 0;
        const double* before =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        ASSERT_NE(nullptr, before);
        const std::vector<double> channels(before, before + int64_t(kRuns) * width);
        const int32_t painted = calls;
        cache.Restart();
        paint();
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, 4);
        ASSERT_TRUE(cache.HasParameterTable());
        EXPECT_EQ(painted, calls) << "the table is not made again";
        const double* after =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        ASSERT_NE(nullptr, after) << "the table serves after the restart";
        EXPECT_EQ(channels, std::vector<double>(after, after + int64_t(kRuns) * width));
        EXPECT_EQ(calls - painted, painted - made) << "the runs of converting cells, as before";
    }
}

// A table of colours copied as they are, made under a key, is kept for the next cache of that key
// (another render of the shading): it takes the table without evaluating a colour, and its
// channels are, to the bit, those of a table of its own (parameters inside the interval, beyond
// it and in cells that convert their runs). A key that differs in the colours' key, the
// tolerance, the cells asked for or the interval makes its own table; so does a cache without a
// key, and one whose colours are converted keeps none.
TEST_F(GprShadingColorCacheTest, KeptParameterTablesGiveTheChannelsOfTheirOwn) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprPaintAttributes copied = Attributes(false);
    const GprPaintAttributes managed = Attributes(true);
    // A ramp bent near the middle, or one of 300 steps, which bend in most cells of the fewest.
    auto colourOf = [](double t, float* out, bool steps) {
        const double u = std::min(std::max(t, 0.0), 1.0);
        out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.5003))));
        out[1] = float(steps ? std::floor(u * 300) / 300 : 0.1 + 0.6 * u * u);
        out[2] = float(0.3 * u);
        out[3] = float(0.05 + 0.2 * (1 - u));
    };
    constexpr int32_t kRuns = 1500;
    std::vector<float> parameters;
    for (int32_t r = 0; r < kRuns; ++r)
        parameters.push_back(float(-0.1 + 1.2 * double((r * 613) % kRuns) / (kRuns - 1)));
    const std::vector<double> key = {4, 0.25, -1, 7.5};
    struct Paint {
        std::vector<double> key;
        double tolerance;
        int32_t cells;
        double high;
        bool steps;
    };
    const Paint first{key, 1.0 / 4096, GprShadingColorCache::kParameterCells, 1.0, false};
    struct KeptScope {
        ~KeptScope() {
            GprShadingColorCache::SetParameterTablesKept(true);
            GprShadingColorCache::ReleaseKeptParameterTables();
        }
    } restore;
    // The colours evaluated for the table (calls) and the channels of the runs.
    auto paint = [&](const Paint& with, const GprColorContext& context,
                     const GprPaintAttributes& attributes, int32_t& calls) {
        GprShadingColorCache cache(cmyk, attributes, context);
        cache.SetInterpolationTolerance(with.tolerance);
        int32_t evaluated = 0;
        cache.SetParameterColours(
            0, with.high,
            [&](double t, float* out, int32_t count) {
                ++evaluated;
                colourOf(t, out, with.steps);
                return count == 4;
            },
            with.cells, 0, with.key);
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, 4);
        calls = evaluated;
        EXPECT_TRUE(cache.HasParameterTable());
        int32_t width = 0;
        const double* channels =
            cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
        EXPECT_NE(nullptr, channels);
        return channels ? std::vector<double>(channels, channels + int64_t(kRuns) * width)
                        : std::vector<double>();
    };
    GprShadingColorCache::ReleaseKeptParameterTables();
    GprShadingColorCache::SetParameterTablesKept(false);
    int32_t calls = 0;
    const std::vector<double> own = paint(first, onCMYK, copied, calls);
    EXPECT_EQ(0, GprShadingColorCache::GetKeptParameterTableCount()) << "none kept while off";
    GprShadingColorCache::SetParameterTablesKept(true);
    const std::vector<double> made = paint(first, onCMYK, copied, calls);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(1, GprShadingColorCache::GetKeptParameterTableCount());
    const std::vector<double> taken = paint(first, onCMYK, copied, calls);
    EXPECT_EQ(0, calls) << "the kept table is taken";
    for (const std::vector<double>* got : {&made, &taken}) {
        ASSERT_EQ(own.size(), got->size());
        EXPECT_EQ(0, std::memcmp(own.data(), got->data(), own.size() * sizeof(double)));
    }
    const Paint others[] = {
        {{4, 0.25, -1, 7.25}, first.tolerance, first.cells, first.high, false},
        {key, 1.0 / 2048, first.cells, first.high, false},
        {key, first.tolerance, GprShadingColorCache::kFewestParameterCells, first.high, false},
        {key, first.tolerance, first.cells, 0.75, false},
        {{}, first.tolerance, first.cells, first.high, false},
        {{4, 0.25, -1, 9},
         first.tolerance,
         GprShadingColorCache::kFewestParameterCells,
         first.high,
         true},
    };
    for (const Paint& other : others) {
        SCOPED_TRACE(testing::Message()
                     << "key of " << other.key.size() << " values, tolerance " << other.tolerance
                     << ", " << other.cells << " cells, up to " << other.high
                     << (other.steps ? ", steps" : ""));
        const std::vector<double> otherMade = paint(other, onCMYK, copied, calls);
        EXPECT_GT(calls, 0) << "a table of its own";
        // Taken again (a table of fewer cells that gave way to the most among them), it gives
        // the channels of a table of its own.
        const std::vector<double> otherTaken = paint(other, onCMYK, copied, calls);
        EXPECT_EQ(other.key.empty(), calls > 0) << "taken where keyed";
        GprShadingColorCache::SetParameterTablesKept(false);
        const std::vector<double> otherOwn = paint(other, onCMYK, copied, calls);
        GprShadingColorCache::SetParameterTablesKept(true);
        for (const std::vector<double>* got : {&otherMade, &otherTaken}) {
            ASSERT_EQ(otherOwn.size(), got->size());
            EXPECT_EQ(0,
                      std::memcmp(otherOwn.data(), got->data(), otherOwn.size() * sizeof(double)))
                << (got == &otherMade ? "made" : "taken");
        }
    }
    const int32_t kept = GprShadingColorCache::GetKeptParameterTableCount();
    paint(first, onRGB, managed, calls);
    EXPECT_GT(calls, 0) << "converted colours make their own table";
    EXPECT_EQ(kept, GprShadingColorCache::GetKeptParameterTableCount()) << "and keep none";
    GprShadingColorCache::ReleaseKeptParameterTables();
    EXPECT_EQ(0, GprShadingColorCache::GetKeptParameterTableCount());
}

// The parameter table's lookup through each cell's first point and step gives, to the bit, the
// channels of its lookup through the cell's two points: parameters inside the interval, beyond
// it and in cells that convert their runs (a bend), converted on RGB and copied on CMYK.
TEST_F(GprShadingColorCacheTest, ParameterCellTermsGiveTheChannelsOfTheTwoPoints) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    constexpr int32_t kRuns = 2500;
    const GprPaintAttributes attributes = Attributes(true);
    auto colourOf = [](double t, float* out) {
        const double u = std::min(std::max(t, 0.0), 1.0);
        out[0] = float(std::min(1.0, std::max(0.0, 0.2 + 40 * (u - 0.5003))));
        out[1] = float(0.1 + 0.6 * u * u);
        out[2] = float(0.3 * u);
        out[3] = float(0.05 + 0.2 * (1 - u));
    };
    std::vector<float> parameters;
    for (int32_t r = 0; r < kRuns; ++r)
        parameters.push_back(float(-0.1 + 1.2 * double((r * 613) % kRuns) / (kRuns - 1)));
    struct TermsScope {
        ~TermsScope() { GprShadingColorCache::SetParameterCellTerms(true); }
    } restore;
    for (const GprColorContext* context : {&onRGB, &onCMYK}) {
        SCOPED_TRACE(context == &onRGB ? "on RGB" : "on CMYK");
        std::vector<double> got[2];
        for (const bool terms : {false, true}) {
            GprShadingColorCache::SetParameterCellTerms(terms);
            GprShadingColorCache cache(cmyk, attributes, *context);
            cache.SetInterpolationTolerance(1.0 / 4096);
            cache.SetParameterColours(0, 1, [&](double t, float* out, int32_t count) {
                colourOf(t, out);
                return count == 4;
            });
            std::vector<float> colours(size_t(kRuns) * 4);
            for (int32_t r = 0; r < kRuns; ++r)
                colourOf(parameters[size_t(r)], colours.data() + int64_t(r) * 4);
            int32_t width = 0;
            ASSERT_TRUE(cache.PackedChannelsOfParameters(parameters.data(), colours.data(), kRuns,
                                                         4, width));
            ASSERT_TRUE(cache.HasParameterTable());
            const double* channels =
                cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, 4, width);
            ASSERT_TRUE(channels);
            got[terms ? 1 : 0].assign(channels, channels + int64_t(kRuns) * width);
        }
        EXPECT_EQ(got[0], got[1]);
    }
}

// The parameter table's lookup of two runs at a time gives, to the bit, the channels of its
// lookup of one run at a time, packed and written over the runs' pixels: 3 channels converted
// onto RGB, 4 copied onto CMYK, over cells that convert their runs (a bend) and cells that do
// not; parameters inside the interval, beyond it, at its ends and NaN, next to one another and
// apart, in runs of one pixel, of several, of none and below none, an odd number of runs.
TEST_F(GprShadingColorCacheTest, ParameterRunPairsGiveTheChannelsOfOneRunAtATime) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t count;
    } cases[] = {
        {"RGB converted onto RGB", rgb, &onRGB, 3},
        {"CMYK converted onto RGB", cmyk, &onRGB, 4},
        {"CMYK copied onto CMYK", cmyk, &onCMYK, 4},
    };
    constexpr int32_t kRuns = 701;
    std::vector<float> parameters = ScatteredRunParameters(kRuns);
    std::vector<int32_t> lengths;
    for (int32_t r = 0; r < kRuns; ++r)
        lengths.push_back(r % 13 == 0 ? -1 : r % 9 == 0 ? 0 : r % 5 == 0 ? 3 : r % 3 == 0 ? 2 : 1);
    // Runs outside the interval and in the bend side by side, and beside runs inside it.
    std::vector<float> adjacent = parameters;
    for (int32_t r = 100; r < 160; ++r)
        adjacent[size_t(r)] = r % 4 == 0   ? 1.05f
                              : r % 4 == 1 ? -0.2f
                              : r % 4 == 2 ? 0.50031f
                                           : 0.3f;
    // A NaN fails both lookups alike.
    std::vector<float> notANumber = parameters;
    notANumber[352] = std::numeric_limits<float>::quiet_NaN();
    struct PairsScope {
        ~PairsScope() { GprShadingColorCache::SetParameterRunPairs(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t p = c.context->GetProcessSpace().GetComponentCount();
        for (const std::vector<float>* runs : {&parameters, &adjacent, &notANumber}) {
            SCOPED_TRACE(runs == &parameters ? "runs apart"
                         : runs == &adjacent ? "runs side by side"
                                             : "a NaN");
            std::vector<double> packed[2];
            std::vector<double> spread[2];
            for (const bool pairs : {false, true}) {
                GprShadingColorCache::SetParameterRunPairs(pairs);
                GprShadingColorCache cache(c.space, attributes, *c.context);
                cache.SetInterpolationTolerance(1.0 / 4096);
                const int32_t count = c.count;
                SetBentRampColours(cache, count);
                ASSERT_TRUE(cache.HasParameterTable());
                int32_t width = 0;
                const double* channels =
                    cache.PackedChannelsOfParameterRuns(runs->data(), kRuns, count, width);
                if (channels)
                    packed[pairs].assign(channels, channels + int64_t(kRuns) * width);
                int64_t pixels = 0;
                for (const int32_t length : lengths)
                    pixels += std::max(length, 0);
                spread[pairs].assign(size_t(pixels) * size_t(p), -7.0);
                if (!cache.ChannelsOfParameterRunsInto(runs->data(), lengths.data(), kRuns, count,
                                                       spread[pairs].data()))
                    spread[pairs].clear();
            }
            EXPECT_EQ(runs != &notANumber, !packed[0].empty());
            EXPECT_EQ(runs != &notANumber, !spread[0].empty());
            ExpectSameBits(packed, "packed");
            ExpectSameBits(spread, "over the pixels");
        }
    }
}

// The parameter table's lookup of runs of a pixel each four at a time gives, to the bit, the
// channels of its lookup two and one at a time, packed and written into a plane: 3 channels
// converted onto RGB (RGB and CMYK colours), 4 copied onto CMYK, over cells that convert their
// runs (a bend) and cells that do not; parameters inside the interval, beyond it, at its ends and
// NaN, in every lane of a quad, next to one another and apart, a count of runs that leaves a
// quad's remainder, and spans of fewer runs than a quad.
TEST_F(GprShadingColorCacheTest, ParameterRunQuadsGiveTheChannelsOfPairs) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t count;
    } cases[] = {
        {"RGB converted onto RGB", rgb, &onRGB, 3},
        {"CMYK converted onto RGB", cmyk, &onRGB, 4},
        {"CMYK copied onto CMYK", cmyk, &onCMYK, 4},
    };
    constexpr int32_t kRuns = 703;
    std::vector<float> apart = ScatteredRunParameters(kRuns);
    // A ramp of neighbours as an axis gives them, one lane of a quad after another beyond the
    // interval, in the bend and NaN.
    std::vector<float> ramp;
    for (int32_t r = 0; r < kRuns; ++r)
        ramp.push_back(float(0.05 + 0.9 * double(r) / kRuns));
    for (int32_t lane = 0; lane < 4; ++lane) {
        ramp[size_t(40 + 8 * lane + lane)] = 1.25f;
        ramp[size_t(120 + 8 * lane + lane)] = -0.25f;
        ramp[size_t(200 + 8 * lane + lane)] = 0.50031f;
    }
    ramp[size_t(301)] = std::numeric_limits<float>::quiet_NaN();
    struct QuadsScope {
        ~QuadsScope() { GprShadingColorCache::SetParameterRunQuads(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t p = c.context->GetProcessSpace().GetComponentCount();
        for (const std::vector<float>* runs : {&apart, &ramp}) {
            for (const int32_t count : {kRuns, 3, 7}) {
                SCOPED_TRACE(testing::Message() << (runs == &apart ? "runs apart" : "a ramp")
                                                << ", " << count << " runs");
                std::vector<double> packed[2];
                std::vector<double> plane[2];
                for (const bool quads : {false, true}) {
                    GprShadingColorCache::SetParameterRunQuads(quads);
                    GprShadingColorCache cache(c.space, attributes, *c.context);
                    cache.SetInterpolationTolerance(1.0 / 4096);
                    const int32_t components = c.count;
                    SetBentRampColours(cache, components);
                    ASSERT_TRUE(cache.HasParameterTable());
                    int32_t width = 0;
                    const double* channels =
                        cache.PackedChannelsOfParameterRuns(runs->data(), count, components, width);
                    if (channels)
                        packed[quads].assign(channels, channels + int64_t(count) * width);
                    // A plane row of one value more than the runs take, which stays as it was.
                    plane[quads].assign(size_t(count) * size_t(p) + 1, -7.0);
                    if (!cache.ChannelsOfParameterRunsInto(runs->data(), nullptr, count, components,
                                                           plane[quads].data()))
                        plane[quads].clear();
                    else
                        EXPECT_EQ(-7.0, plane[quads].back());
                }
                const bool served = runs == &apart || count < 301;
                EXPECT_EQ(served, !packed[0].empty());
                EXPECT_EQ(served, !plane[0].empty());
                ExpectSameBits(packed, "packed");
                ExpectSameBits(plane, "into the plane");
            }
        }
    }
}

// The channels of runs that the parameter table leaves to their own colours (in its bending cells,
// beyond its interval) kept by their parameters give, to the bit, those of every such run
// converted, each parameter converted once over spans one after another, packed and written into
// a plane: CMYK colours converted onto RGB and RGB ones onto CMYK; and a cache whose parameter
// colours change gives the new colours' channels, as a new cache does.
TEST_F(GprShadingColorCacheTest, KeptSelectedParametersGiveTheChannelsOfTheirConversions) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprPaintAttributes attributes = Attributes(true);
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t count;
    } cases[] = {
        {"CMYK converted onto RGB", cmyk, &onRGB, 4},
        {"RGB converted onto CMYK", rgb, &onCMYK, 3},
    };
    constexpr int32_t kRuns = 257;
    // Parameters in the bend and beyond the interval, each several times, among ramped ones.
    std::vector<float> parameters;
    for (int32_t r = 0; r < kRuns; ++r)
        parameters.push_back(r % 5 == 0    ? 0.5001f + float(r % 7) * 0.00001f
                             : r % 11 == 0 ? 1.25f
                                           : float(0.05 + 0.9 * double(r) / kRuns));
    struct KeptScope {
        ~KeptScope() { GprShadingColorCache::SetSelectedParametersKept(true); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t p = c.context->GetProcessSpace().GetComponentCount();
        const int32_t count = c.count;
        auto setColours = [&](GprShadingColorCache& cache, double shift) {
            SetBentRampColours(cache, count, shift);
        };
        std::vector<double> got[2];
        int64_t conversions[2] = {0, 0};
        for (const bool kept : {false, true}) {
            GprShadingColorCache::SetSelectedParametersKept(kept);
            GprShadingColorCache cache(c.space, attributes, *c.context);
            cache.SetInterpolationTolerance(1.0 / 4096);
            setColours(cache, 0.0);
            ASSERT_TRUE(cache.HasParameterTable());
            const int64_t before = cache.GetRunConversionCount();
            // Three spans of the same parameters, packed, then into a plane.
            for (int32_t span = 0; span < 3; ++span) {
                int32_t width = 0;
                const double* channels =
                    cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, count, width);
                ASSERT_TRUE(channels);
                ASSERT_EQ(p, width);
                got[kept].insert(got[kept].end(), channels, channels + int64_t(kRuns) * p);
            }
            std::vector<double> plane(size_t(kRuns) * p);
            ASSERT_TRUE(cache.ChannelsOfParameterRunsInto(parameters.data(), nullptr, kRuns, count,
                                                          plane.data()));
            got[kept].insert(got[kept].end(), plane.begin(), plane.end());
            conversions[kept] = cache.GetRunConversionCount() - before;
            // The colours changed: the channels of the new colours, as a new cache gives them.
            setColours(cache, 0.2);
            int32_t width = 0;
            const double* changed =
                cache.PackedChannelsOfParameterRuns(parameters.data(), kRuns, count, width);
            ASSERT_TRUE(changed);
            GprShadingColorCache fresh(c.space, attributes, *c.context);
            fresh.SetInterpolationTolerance(1.0 / 4096);
            setColours(fresh, 0.2);
            const double* expected =
                fresh.PackedChannelsOfParameterRuns(parameters.data(), kRuns, count, width);
            ASSERT_TRUE(expected);
            EXPECT_EQ(0, std::memcmp(changed, expected, size_t(kRuns) * p * sizeof(double)))
                << "after the colours changed";
        }
        ASSERT_EQ(got[0].size(), got[1].size());
        EXPECT_EQ(0, std::memcmp(got[0].data(), got[1].data(), got[0].size() * sizeof(double)));
        EXPECT_GT(conversions[1], 10) << "the runs convert";
        EXPECT_EQ(4 * conversions[1], conversions[0]) << "each parameter converted once";
    }
}

// The channels of parameter runs written over their pixels (ChannelsOfParameterRunsInto) are, to
// the bit, those PackedChannelsOfParameterRuns gives each run, and fail where it fails (but for
// colours of runs of no pixel, which they do not look at): runs of
// one pixel each and of mixed lengths (none and below none among them), converted onto RGB, CMYK
// and gray, copied, over a table whose cells follow a function's pieces, one of fewer cells that
// gave way to the most, and tints of one component through the ink map; parameters outside the
// table's interval and exactly at its end, NaN, and colours beyond 0 ... 1 outside it.
TEST_F(GprShadingColorCacheTest, ParameterRunsWrittenOverTheirPixelsGiveThePackedChannels) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    const GprColorContext onGray(nullptr, false, gray, InkMap({}), nullptr);
    constexpr int32_t kPieces = 255;
    // Colours of count components along t: a broken line of kPieces pieces, or a wave that bends
    // in most cells of a table of few; beyond 1.25 outside 0 ... 1, beyond -0.5 ... 1.5 (and NaN)
    // none.
    auto colourOf = [](bool wave, double t, float* out, int32_t count) {
        if (!(t >= -0.5 && t <= 1.5))
            return false;
        const double c = std::min(std::max(t, 0.0), 1.0);
        for (int32_t k = 0; k < count; ++k) {
            const double e = c * kPieces;
            const double j = std::min(std::floor(e), double(kPieces - 1));
            const double broken = (int32_t(j) * 37 + k * 91) % 101 / 100.0 * 0.4 +
                                  (e - j) * ((int32_t(j + 1) * 37 + k * 91) % 101 / 100.0 * 0.4 -
                                             (int32_t(j) * 37 + k * 91) % 101 / 100.0 * 0.4);
            out[k] = float(wave ? 0.5 + 0.45 * std::sin(c * 600.0 + k) : 0.1 + broken);
        }
        if (t > 1.25)
            out[0] = 1.1f;
        return true;
    };
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        bool managed;
        int32_t count;
        int32_t cells;
        int32_t pieces;
        bool wave;
        bool tints;
    } cases[] = {
        {"RGB onto RGB", rgb, &onRGB, true, 3, GprShadingColorCache::kParameterCells, 0, false,
         false},
        {"RGB onto CMYK", rgb, &onCMYK, true, 3, GprShadingColorCache::kParameterCells, 0, false,
         false},
        {"RGB onto gray", rgb, &onGray, true, 3, GprShadingColorCache::kParameterCells, 0, false,
         false},
        {"CMYK copied onto CMYK", cmyk, &onCMYK, false, 4, GprShadingColorCache::kParameterCells, 0,
         false, false},
        {"cells along the pieces", rgb, &onRGB, true, 3,
         GprShadingColorCache::kFewestParameterCells, kPieces, false, false},
        {"fewer cells giving way", rgb, &onRGB, true, 3,
         GprShadingColorCache::kFewestParameterCells, 0, true, false},
        {"tints through the ink map", orange, &onRGB, true, 1,
         GprShadingColorCache::kParameterCells, 0, false, true},
    };
    constexpr int32_t kRuns = 700;
    // Lengths from 3 down to below none; the runs' parameters across the interval, a few outside
    // it and at its end.
    std::vector<int32_t> lengths;
    std::vector<float> within;
    for (int32_t r = 0; r < kRuns; ++r) {
        lengths.push_back(r % 11 == 0 ? -1 : r % 7 == 0 ? 0 : r % 5 == 0 ? 3 : r % 3 == 0 ? 2 : 1);
        within.push_back(r % 97 == 5   ? -0.3f
                         : r % 89 == 6 ? 1.2f
                         : r % 83 == 7 ? 1.0f
                                       : float(std::fmod(r * 0.618034, 1.0)));
    }
    std::vector<float> notANumber = within;
    notANumber[302] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> beyondUnit = within;
    beyondUnit[452] = 1.3f;
    // Runs of no pixel are not looked at: a NaN there fails the packed runs alone.
    std::vector<float> unseen = within;
    unseen[301] = std::numeric_limits<float>::quiet_NaN();
    unseen[407] = 1.3f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GprPaintAttributes attributes = Attributes(c.managed);
        GprShadingColorCache cache(c.space, attributes, *c.context);
        cache.SetInterpolationTolerance(1.0 / 4096);
        if (c.tints)
            cache.AllowParameterTints();
        const bool wave = c.wave;
        cache.SetParameterColours(
            0, 1,
            [&colourOf, wave](double t, float* out, int32_t count) {
                return colourOf(wave, t, out, count);
            },
            c.cells, c.pieces);
        cache.ExpectParameterRuns(GprShadingColorCache::kPixelsForTableAtOnce, c.count);
        ASSERT_TRUE(cache.HasParameterTable());
        const int32_t p = c.context->GetProcessSpace().GetComponentCount();
        for (const bool unit : {false, true}) {
            for (const std::vector<float>* parameters :
                 {&within, &notANumber, &beyondUnit, &unseen}) {
                SCOPED_TRACE(testing::Message()
                             << (unit ? "runs of a pixel each" : "runs of mixed lengths")
                             << (parameters == &within       ? ""
                                 : parameters == &notANumber ? ", a NaN"
                                 : parameters == &beyondUnit ? ", a colour beyond 1"
                                                             : ", both in runs of no pixel"));
                int32_t width = 0;
                const double* packed =
                    cache.PackedChannelsOfParameterRuns(parameters->data(), kRuns, c.count, width);
                std::vector<double> expected =
                    packed ? std::vector<double>(packed, packed + int64_t(kRuns) * width)
                           : std::vector<double>();
                int64_t pixels = 0;
                for (const int32_t length : lengths)
                    pixels += unit ? 1 : std::max(length, 0);
                std::vector<double> out(size_t(pixels) * size_t(p), -7.0);
                const bool written = cache.ChannelsOfParameterRunsInto(
                    parameters->data(), unit ? nullptr : lengths.data(), kRuns, c.count,
                    out.data());
                if (unit || parameters != &unseen)
                    ASSERT_EQ(packed != nullptr, written);
                ASSERT_EQ(parameters == &within || (parameters == &unseen && !unit), written);
                if (!written)
                    continue;
                // Where the packed runs fail over runs of no pixel, the others are theirs still.
                const std::vector<float>& own = packed ? *parameters : within;
                if (!packed) {
                    packed =
                        cache.PackedChannelsOfParameterRuns(within.data(), kRuns, c.count, width);
                    ASSERT_NE(nullptr, packed);
                    expected.assign(packed, packed + int64_t(kRuns) * width);
                }
                ASSERT_EQ(p, width);
                int64_t pixel = 0;
                for (int32_t r = 0; r < kRuns; ++r) {
                    const int32_t n = unit ? 1 : std::max(lengths[size_t(r)], 0);
                    for (int32_t i = 0; i < n; ++i, ++pixel)
                        ASSERT_EQ(0, std::memcmp(out.data() + pixel * p,
                                                 expected.data() + int64_t(r) * p,
                                                 sizeof(double) * size_t(p)))
                            << "run " << r << " (parameter " << own[size_t(r)] << "), its pixel "
                            << i;
                }
            }
        }
    }
}

// The buffer of the channels handed out only grows: spans of many widths one after another,
// looked up in the table of parameter colours, in the domain table or converted and
// interpolated as colour runs, get the very channels that a buffer of each call's size gives.
TEST_F(GprShadingColorCacheTest, KeptChannelBufferGivesTheChannelsOfEachCall) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    constexpr double kTolerance = 1.0 / 4096;
    const GprPaintAttributes attributes = Attributes(true);
    auto colourOf = [](double t, float* out) {
        out[0] = float(0.9 - 0.8 * t);
        out[1] = float(0.1 + 0.6 * t * t);
        out[2] = float(0.3 * t);
        out[3] = float(0.05 + 0.2 * (1 - t));
    };
    constexpr int32_t kMost = 1500;
    std::vector<float> parameters, colours;
    for (int32_t r = 0; r < kMost; ++r) {
        parameters.push_back(float(double((r * 37) % kMost) / (kMost - 1)));
        colours.resize(colours.size() + 4);
        colourOf(parameters.back(), colours.data() + int64_t(r) * 4);
    }
    const double domain[4] = {0, 0, 1, 1};
    const double toDomain[6] = {1.0 / 4500, 0, 0, 1.0 / 900, 0, 0};
    auto makeCache = [&] {
        auto cache = std::make_unique<GprShadingColorCache>(cmyk, attributes, onRGB);
        cache->SetInterpolationTolerance(kTolerance);
        cache->SetParameterColours(0, 1, [&](double t, float* out, int32_t count) {
            colourOf(t, out);
            return count == 4;
        });
        cache->SetDomainColours(
            domain, toDomain, 40, 40,
            [&](double y, double x, double step, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colourOf(std::min(std::max((x + step * i) / 4500, 0.0), 1.0) * (y / 900),
                             out + int64_t(i) * count);
                return count == 4;
            },
            [&](double v, const double* us, int32_t n, float* out, int32_t count) {
                for (int32_t i = 0; i < n; ++i)
                    colourOf(us[i] * v, out + int64_t(i) * count);
                return count == 4;
            });
        return cache;
    };
    struct KeptScope {
        ~KeptScope() { GprShadingColorCache::SetInterpolatedKept(true); }
    } restore;
    // Widths falling and rising again, so that the kept buffer holds more than a call fills.
    const int32_t widths[] = {kMost, 3, 700, 1, kMost, 40, 999, 2, 1200};
    std::vector<std::vector<double>> byKept[2];
    for (const bool kept : {false, true}) {
        GprShadingColorCache::SetInterpolatedKept(kept);
        std::unique_ptr<GprShadingColorCache> cache = makeCache();
        std::vector<std::vector<double>>& got = byKept[kept ? 1 : 0];
        int32_t width = 0;
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (const int32_t n : widths) {
                const double* runs = cache->PackedChannelsOfParameters(parameters.data(),
                                                                       colours.data(), n, 4, width);
                ASSERT_TRUE(runs);
                got.emplace_back(runs, runs + int64_t(n) * width);
                const double* table =
                    cache->PackedChannelsOfParameterRuns(parameters.data(), n, 4, width);
                if (table)
                    got.emplace_back(table, table + int64_t(n) * width);
                const double* cells = cache->PackedChannelsOfDomainCells(
                    1 + 3.0 * (n % 300), 1 + 3.0 * (n % 7), 3, n, 4, width);
                ASSERT_TRUE(cells);
                got.emplace_back(cells, cells + int64_t(n) * width);
            }
        }
        EXPECT_TRUE(cache->HasParameterTable());
    }
    ASSERT_EQ(byKept[0].size(), byKept[1].size());
    for (size_t i = 0; i < byKept[0].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(byKept[0][i], byKept[1][i]);
    }
}

// The table's cells per side follow the device size of a side (larger cells for colours copied
// as they are), within bounds, and leave room for a sampled function's intervals.
TEST_F(GprShadingColorCacheTest, DomainCellsPerSide) {
    constexpr int32_t p = GprShadingColorCache::kDomainCellPixels;
    constexpr int32_t copied = GprShadingColorCache::kCopiedDomainCellPixels;
    constexpr int32_t most = GprShadingColorCache::kMaxDomainCells;
    const struct {
        double deviceCells;
        int32_t intervals;
        int32_t cellPixels;
        int32_t expected;
    } cases[] = {
        {0, 0, p, 1},
        {1, 0, p, 1},
        {p * 10.0, 0, p, 10},
        {p * 10.5, 0, p, 11},
        {p * 10.0, 7, p, 14},
        {1e9, 0, p, most},
        {1e9, most / 2, p, most},
        {10, most / 2 + 1, p, 0},
        {-1, 0, p, 0},
        {std::nan(""), 0, p, 0},
        // Larger cells for colours copied as they are, still two a sample interval.
        {copied * 10.0, 0, copied, 10},
        {copied * 10.0 + 1, 0, copied, 11},
        {copied * 10.0, 7, copied, 14},
        {1e9, 0, copied, most},
        {p * 10.0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceCells) + " " + std::to_string(c.intervals) + " " +
                     std::to_string(c.cellPixels));
        EXPECT_EQ(c.expected,
                  GprShadingColorCache::DomainCellsFor(c.deviceCells, c.intervals, c.cellPixels));
    }
}

} // namespace gprshadingcolorcachetest
