// Row fills and raster rows of 4096 pixels composited into rasters (RGB; CMYK with two spot
// inks) in Normal, Multiply, SoftLight and Luminosity, under overprint, in knockout groups and in
// non-isolated groups, beside pixman compositing the same RGB rows in its float format
// (PIXMAN_rgba_float): a solid colour through an a8 coverage mask for the row fills, a float
// image with alpha for the raster rows.
#include "core/containers/GTable.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprBlendKernels.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times compositing of one row onto a one-row destination, for this renderer and for pixman.
// RenderWorld sets up the shared model state once, Destination builds a randomly filled raster
// with the group behaviour asked for, and PixmanRow is the peer's equivalent. RowFill and
// RasterRow composite a constant colour or a second raster onto the destination, and the two
// Pixman functions do the same through pixman_image_composite32. The captures at the end choose
// colour space, blend mode, group and overprint. The destination is filled before the loop and not
// refilled, so an iteration composites onto the result of the one before.
constexpr int32_t kPixels = 4096;

// The model and the colour settings the rasters' colour contexts stand on.
class RenderWorld {
public:
    // Starts the library and installs the colour singletons before it creates the document,
    // because the separation spaces are then made in that document's PDF. The ink map with spots
    // takes both spaces; the other is built from none and serves the RGB rasters.
    RenderWorld() {
        GOLibraryStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        mDocument = std::make_unique<GODocument>(true);
        GTable<GOColorSpaceResource*> spaces;
        GADoc pdf = mDocument->GetPDFDoc();
        spaces.Append(GOObjectFactory::CreateSeparationSpace(pdf, GBuffer("Gold"), 0, 0.2, 0.8, 0));
        spaces.Append(GOObjectFactory::CreateSeparationSpace(pdf, GBuffer("Teal"), 0.8, 0, 0.3, 0));
        mSpots = GSharedObject<GprInkChannelMap>(new GprInkChannelMap(spaces));
        mNoSpots = GSharedObject<GprInkChannelMap>(new GprInkChannelMap());
    }
    // The world is built on the first call, which comes from a Destination constructor inside a
    // running benchmark and ahead of its timed loop. Registering the captures at program start
    // therefore does not start the library.
    static RenderWorld& Get() {
        static RenderWorld world;
        return world;
    }
    GprProcessSpace RGB() const {
        return GprProcessSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace());
    }
    GprProcessSpace CMYK() const {
        return GprProcessSpace(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    }

    // Declared ahead of the ink maps so that it is destroyed after them: the spaces given to
    // mSpots were created in this document.
    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GprInkChannelMap> mSpots;
    GSharedObject<GprInkChannelMap> mNoSpots;
};

// Coverage runs from 1 to 254, so no pixel is wholly uncovered or wholly covered and the row has
// no run of either extreme. The fixed seed gives RowFill and PixmanRowFill the same bytes. The
// values are drawn as int and narrowed, since uint8_t is not a type the standard distribution
// accepts.
std::vector<uint8_t> Coverage() {
    std::mt19937 random(167);
    std::uniform_int_distribution<int> byte(1, 254);
    std::vector<uint8_t> coverage(kPixels);
    for (uint8_t& c : coverage)
        c = uint8_t(byte(random));
    return coverage;
}

// Returns repeatable values from 0.05 up to 0.95, which keeps colours and alphas away from exactly
// 0 and 1.
std::vector<double> Units(int32_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.05, 0.95);
    std::vector<double> values(static_cast<size_t>(count));
    for (double& v : values)
        v = unit(random);
    return values;
}

// Selects how Destination builds its colour context: kNonIsolated passes the backdrop raster,
// kKnockout sets the knockout flag, and kIsolated does neither.
enum Group { kIsolated, kKnockout, kNonIsolated };

// A destination raster of one row with random colours and alphas, in its group.
struct Destination {
    Destination(bool cmyk, Group group) {
        RenderWorld& world = RenderWorld::Get();
        const GprProcessSpace space = cmyk ? world.CMYK() : world.RGB();
        const GSharedObject<GprInkChannelMap>& inks = cmyk ? world.mSpots : world.mNoSpots;
        const GprRaster::Bounds bounds(0, 0, kPixels, 1);
        mBackdrop = std::make_unique<GprRaster>(bounds, false, space, inks, nullptr);
        Fill(*mBackdrop, 11);
        // The context is given a plain pointer to the backdrop, or null when the group is not
        // kNonIsolated. The backdrop is created in either case, so the setup is the same for the
        // three groups.
        const GprColorContext context(group == kNonIsolated ? mBackdrop.get() : nullptr,
                                      group == kKnockout, space, inks, nullptr);
        mRaster = std::make_unique<GprRaster>(bounds, false, context);
        Fill(*mRaster, 12);
    }
    // Fills the colour plane by its own count, so the same code serves RGB and CMYK with spots.
    // Alphas come from seed + 100 to give them a sequence of their own: seed 12 draws colours from
    // 12 and alphas from 112.
    static void Fill(GprRaster& raster, uint32_t seed) {
        const std::vector<double> colour = Units(raster.GetColorPlane().GetCount(), seed);
        const std::vector<double> alpha = Units(kPixels, seed + 100);
        for (int32_t i = 0; i < raster.GetColorPlane().GetCount(); ++i)
            raster.GetColorPlane()[i] = colour[size_t(i)];
        for (int32_t i = 0; i < kPixels; ++i) {
            // Shape is 1 for the whole row, so the variation between pixels lies in opacity and
            // colour.
            raster.GetShapePlane()[i] = 1;
            raster.GetOpacityPlane()[i] = alpha[size_t(i)];
        }
    }
    // Members are destroyed in reverse order, so the backdrop outlives the raster whose context
    // was given a pointer to it. Keep this order.
    std::unique_ptr<GprRaster> mBackdrop;
    std::unique_ptr<GprRaster> mRaster;
};

// Composites one constant colour through the coverage row. An overprint of -1 or 1 leaves both
// mask lists empty and passes just the mode; 0 also fills the lists, one entry for each component.
void RowFill(benchmark::State& state, bool cmyk, int32_t mode, Group group, int32_t overprint) {
    Destination destination(cmyk, group);
    GprRaster& raster = *destination.mRaster;
    GprChannelValues colour;
    // Process values step up from 0.3: RGB gets 0.3, 0.4 and 0.5, and CMYK a fourth of 0.6.
    // PixmanRowFill writes out the same three RGB numbers, so change them together.
    for (int32_t k = 0; k < raster.GetProcessCount(); ++k)
        colour.mProcessValues.Append(0.3 + 0.1 * k);
    for (int32_t k = 0; k < raster.GetSpotCount(); ++k)
        colour.mSpotValues.Append(0.6);
    GprOpacityParameters parameters;
    parameters.mOpacityFactor = 0.8;
    GprPaintMask mask;
    mask.mOverprintMode = overprint;
    if (overprint == 0) {
        // With four process components the entries are 0, 1, 0, 1, so the mask is mixed and not
        // uniform; the spot entries are all 1.
        for (int32_t k = 0; k < raster.GetProcessCount(); ++k)
            mask.mProcessMask.Append(uint8_t(k % 2));
        for (int32_t k = 0; k < raster.GetSpotCount(); ++k)
            mask.mSpotMask.Append(1);
    }
    const std::vector<uint8_t> coverage = Coverage();
    for (auto _ : state) {
        raster.CompositeColorRow(0, kPixels, 0, colour, parameters, coverage.data(), 255, mode,
                                 mask);
        // Makes the compiler treat the raster's memory as read and written here, so the stores of
        // an iteration cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Counts pixels, so the reported rate can be compared directly with the pixman runs, which
    // count the same way.
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// Composites a whole raster row with default attributes, opacity and mask, and with a null pointer
// in place of a coverage row.
void RasterRow(benchmark::State& state, bool cmyk, int32_t mode, Group group) {
    Destination destination(cmyk, group);
    GprRaster& raster = *destination.mRaster;
    // The source takes its bounds, process space and inks from the destination, so the colours
    // already match and the converter passed below is null. Seed 13 gives it other contents than
    // the destination's 12.
    GprRaster source(raster.GetBounds(), false, raster.GetColorContext().GetProcessSpace(),
                     raster.GetInkChannelMap(), nullptr);
    Destination::Fill(source, 13);
    const GprPaintAttributes attributes;
    const GprOpacityParameters parameters;
    const GprPaintMask mask;
    for (auto _ : state) {
        raster.CompositeRasterRow(0, kPixels, 0, source, attributes, GSmartPtr<GCConverter>(),
                                  parameters, nullptr, 255, mode, mask);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// pixman's float images of one row.
struct PixmanRow {
    explicit PixmanRow(uint32_t seed) : mPixels(size_t(kPixels) * 4) {
        // Four values for a pixel, in the order red, green, blue, alpha, which is the layout of
        // PIXMAN_rgba_float.
        const std::vector<double> values = Units(kPixels * 4, seed);
        for (size_t i = 0; i < mPixels.size(); i += 4) {
            const float a = float(values[i + 3]);
            // A colour of 0.5 at alpha 0.4 is stored as 0.2, since pixman composites premultiplied
            // colour.
            for (size_t k = 0; k < 3; ++k)
                mPixels[i + k] = float(values[i + k]) * a; // premultiplied
            mPixels[i + 3] = a;
        }
        // The stride is in bytes: 4 floats of 4 bytes make 16 for a pixel. The image uses the
        // vector's memory without copying it, so mPixels must not be resized while the image
        // lives.
        mImage =
            pixman_image_create_bits(PIXMAN_rgba_float, kPixels, 1,
                                     reinterpret_cast<uint32_t*>(mPixels.data()), kPixels * 16);
    }
    // Runs before the members are destroyed, so the image is released while its pixels still
    // exist. It drops the one reference this object holds, so a PixmanRow is not to be copied.
    ~PixmanRow() { pixman_image_unref(mImage); }
    std::vector<float> mPixels;
    pixman_image_t* mImage;
};

void PixmanRowFill(benchmark::State& state, pixman_op_t op) {
    PixmanRow destination(12);
    // The colour of RowFill with its opacity of 0.8 multiplied in, as 16-bit premultiplied
    // components: red is 0.3 * 0.8 * 65535, cut to 15728, and alpha is 52428.
    const pixman_color_t colour{uint16_t(0.3 * 0.8 * 65535), uint16_t(0.4 * 0.8 * 65535),
                                uint16_t(0.5 * 0.8 * 65535), uint16_t(0.8 * 65535)};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    std::vector<uint8_t> coverage = Coverage();
    // The mask reads the coverage vector in place, so the vector must live until the mask is
    // released. One byte a pixel gives a stride of 4096, a multiple of 4 as pixman requires.
    pixman_image_t* mask = pixman_image_create_bits(
        PIXMAN_a8, kPixels, 1, reinterpret_cast<uint32_t*>(coverage.data()), kPixels);
    for (auto _ : state) {
        pixman_image_composite32(op, solid, mask, destination.mImage, 0, 0, 0, 0, 0, 0, kPixels, 1);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(mask);
    pixman_image_unref(solid);
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// The null mask matches the null coverage row in RasterRow, so both composite the source at its
// own alpha.
void PixmanRasterRow(benchmark::State& state, pixman_op_t op) {
    PixmanRow destination(12);
    PixmanRow source(13);
    for (auto _ : state) {
        pixman_image_composite32(op, source.mImage, nullptr, destination.mImage, 0, 0, 0, 0, 0, 0,
                                 kPixels, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

constexpr int32_t kNormal = GprBlendKernels::kNormal;
constexpr int32_t kMultiply = GprBlendKernels::kMultiply;
constexpr int32_t kSoftLight = GprBlendKernels::kSoftLight;
constexpr int32_t kLuminosity = GprBlendKernels::kLuminosity;

// The arguments after the name are cmyk, mode, group and overprint. An RGB blend mode is followed
// by the pixman operator it is compared with; the knockout, non-isolated and CMYK captures run
// without a peer.
BENCHMARK_CAPTURE(RowFill, RGB_Normal, false, kNormal, kIsolated, -1);
BENCHMARK_CAPTURE(PixmanRowFill, RGB_Over, PIXMAN_OP_OVER);
BENCHMARK_CAPTURE(RowFill, RGB_Multiply, false, kMultiply, kIsolated, -1);
BENCHMARK_CAPTURE(PixmanRowFill, RGB_Multiply, PIXMAN_OP_MULTIPLY);
BENCHMARK_CAPTURE(RowFill, RGB_SoftLight, false, kSoftLight, kIsolated, -1);
BENCHMARK_CAPTURE(PixmanRowFill, RGB_SoftLight, PIXMAN_OP_SOFT_LIGHT);
BENCHMARK_CAPTURE(RowFill, RGB_Luminosity, false, kLuminosity, kIsolated, -1);
BENCHMARK_CAPTURE(PixmanRowFill, RGB_Luminosity, PIXMAN_OP_HSL_LUMINOSITY);
BENCHMARK_CAPTURE(RowFill, RGB_Knockout, false, kNormal, kKnockout, -1);
BENCHMARK_CAPTURE(RowFill, RGB_NonIsolatedMultiply, false, kMultiply, kNonIsolated, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_Normal, true, kNormal, kIsolated, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_Multiply, true, kMultiply, kIsolated, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_SoftLight, true, kSoftLight, kIsolated, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_Luminosity, true, kLuminosity, kIsolated, -1);
// The one capture that passes 0, and so the one that fills the mask lists; the next passes 1 with
// the lists empty.
BENCHMARK_CAPTURE(RowFill, CMYK2_Overprint, true, kNormal, kIsolated, 0);
BENCHMARK_CAPTURE(RowFill, CMYK2_OverprintMode1, true, kNormal, kIsolated, 1);
BENCHMARK_CAPTURE(RowFill, CMYK2_Knockout, true, kNormal, kKnockout, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_NonIsolatedKnockoutMultiply, true, kMultiply, kKnockout, -1);
BENCHMARK_CAPTURE(RowFill, CMYK2_NonIsolatedMultiply, true, kMultiply, kNonIsolated, -1);

// RasterRow takes no overprint argument: its mask stays as default-constructed.
BENCHMARK_CAPTURE(RasterRow, RGB_Normal, false, kNormal, kIsolated);
BENCHMARK_CAPTURE(PixmanRasterRow, RGB_Over, PIXMAN_OP_OVER);
BENCHMARK_CAPTURE(RasterRow, RGB_Multiply, false, kMultiply, kIsolated);
BENCHMARK_CAPTURE(PixmanRasterRow, RGB_Multiply, PIXMAN_OP_MULTIPLY);
BENCHMARK_CAPTURE(RasterRow, RGB_SoftLight, false, kSoftLight, kIsolated);
BENCHMARK_CAPTURE(PixmanRasterRow, RGB_SoftLight, PIXMAN_OP_SOFT_LIGHT);
BENCHMARK_CAPTURE(RasterRow, RGB_Luminosity, false, kLuminosity, kIsolated);
BENCHMARK_CAPTURE(PixmanRasterRow, RGB_Luminosity, PIXMAN_OP_HSL_LUMINOSITY);
BENCHMARK_CAPTURE(RasterRow, RGB_Knockout, false, kNormal, kKnockout);
BENCHMARK_CAPTURE(RasterRow, RGB_NonIsolatedMultiply, false, kMultiply, kNonIsolated);
BENCHMARK_CAPTURE(RasterRow, CMYK2_Normal, true, kNormal, kIsolated);
BENCHMARK_CAPTURE(RasterRow, CMYK2_Multiply, true, kMultiply, kIsolated);
BENCHMARK_CAPTURE(RasterRow, CMYK2_Luminosity, true, kLuminosity, kIsolated);
BENCHMARK_CAPTURE(RasterRow, CMYK2_Knockout, true, kNormal, kKnockout);
BENCHMARK_CAPTURE(RasterRow, CMYK2_NonIsolatedMultiply, true, kMultiply, kNonIsolated);

} // namespace
