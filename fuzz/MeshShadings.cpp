// Builds one mesh shading stream (types 4 to 7) from the input: byte 0 the type, a function, a
// background and the colour space; bytes 1 to 3 the widths of coordinates, components and flags
// (or the vertices per row), any of them out of range; byte 4 the length of "Decode" and then
// two bytes per number (extremes stand for values near the limits of doubles); the rest is the
// mesh data. The shading is loaded and asked for colours on a grid with and without use-nearest,
// and a patch mesh's last control grid is searched with sound and hostile tolerances. Failures
// may only be the object layer's and the model's exceptions; the data is kept short so that a
// run over one input stays within a fixed time.
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/native/GOPatchGeometry.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType5.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

// Triangles cost one pass over the data per colour; patches a search each.
constexpr size_t kMaxTriangleData = 4096;
constexpr size_t kMaxPatchData = 512;

void StartMeshFuzzing() {
    static const bool started = [] {
        StartDocumentFuzzing("fuzz-mesh-shadings");
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)started;
}

void TryMesh(const std::function<void()>& step) {
    try {
        step();
    } catch (const GException&) {
    }
}

double MeshNumber(const uint8_t* bytes) {
    const int16_t raw = int16_t(uint16_t(bytes[0]) << 8 | bytes[1]);
    if (raw == INT16_MAX)
        return 1e308;
    if (raw == INT16_MIN)
        return -1e308;
    return raw / 16.0;
}

GAObject MeshColorSpace(const GADoc& doc, uint8_t choice) {
    static const char* const kSpaces[4] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "Pattern"};
    return GAName(doc, GBuffer(kSpaces[choice & 3]), GAObjectImp::kCreateDirect);
}

void ExerciseMesh(GOShadingImp& imp) {
    GRectBase<double> bounds(0, 0, 100, 100);
    TryMesh([&] {
        GRectBase<double> natural;
        Check(imp.GetNaturalBounds(natural));
        Check(!(natural.mX0 > natural.mX1) && !(natural.mY0 > natural.mY1));
        if (std::isfinite(natural.mX1 - natural.mX0) && std::isfinite(natural.mY1 - natural.mY0))
            bounds = natural;
    });
    TryMesh([&] { imp.GetBBox(); });
    // Patches are searched for every point: fewer of them.
    auto* patches = dynamic_cast<GOShadingImpType6_7*>(&imp);
    const int32_t last = patches ? 2 : 4;
    for (int32_t i = -1; i <= last; ++i) {
        for (int32_t j = -1; j <= last; ++j) {
            const double x = bounds.mX0 + (bounds.mX1 - bounds.mX0) * (i + 0.5) / 4;
            const double y = bounds.mY0 + (bounds.mY1 - bounds.mY0) * (j + 0.5) / 4;
            for (const bool nearest : {false, true}) {
                TryMesh([&] {
                    GOColorNValue colour(0);
                    imp.GetColorAt(x, y, colour, nearest);
                });
            }
        }
    }
    if (!patches)
        return;
    const double* grid = patches->GetControlGrid();
    for (const double tolerance : {0.0625, 1e-3, 0.0, -1.0}) {
        TryMesh([&] {
            double u = 0;
            double v = 0;
            const double x = grid[GOPatchGeometry::XIndex(1, 2)];
            const double y = grid[GOPatchGeometry::YIndex(2, 1)];
            if (GOPatchGeometry::FindPatchParameters(grid, u, v, 1, x, y, tolerance, tolerance))
                Check(u >= 0 && u <= 1 && v >= 0 && v <= 1);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartMeshFuzzing();
    if (size < 5)
        return 0;
    const uint8_t options = data[0];
    const int32_t type = 4 + (options & 3);
    const size_t decodeCount = data[4] % 14;
    size_t at = 5;
    if (size < at + 2 * decodeCount)
        return 0;
    GADoc doc;
    doc.CreateNew();
    {
        const auto number = [&](double value) {
            return GANumber(doc, value, GAObjectImp::kCreateDirect);
        };
        GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName("ShadingType"), number(type));
        dict.Put(GName("ColorSpace"), MeshColorSpace(doc, uint8_t(options >> 4)));
        dict.Put(GName("BitsPerCoordinate"), number(int32_t(data[1] % 36) - 1));
        dict.Put(GName("BitsPerComponent"), number(int32_t(data[2] % 36) - 1));
        dict.Put(GName(type == 5 ? "VerticesPerRow" : "BitsPerFlag"),
                 number(type == 5 ? double(int8_t(data[3])) : double(int32_t(data[3] % 36) - 1)));
        GAArray decode(doc, GAObjectImp::kCreateDirect);
        for (size_t k = 0; k < decodeCount; ++k, at += 2)
            decode.Append(number(MeshNumber(data + at)));
        dict.Put(GName("Decode"), decode);
        if (options & 4) {
            GADict function(doc, GAObjectImp::kCreateDirect);
            function.Put(GName("FunctionType"), number(2));
            GAArray domain(doc, GAObjectImp::kCreateDirect);
            domain.Append(number(0));
            domain.Append(number(1));
            function.Put(GName("Domain"), domain);
            GAArray c1(doc, GAObjectImp::kCreateDirect);
            for (int32_t k = 0; k < 3; ++k)
                c1.Append(number(0.5));
            function.Put(GName("C1"), c1);
            function.Put(GName("N"), number(1));
            dict.Put(GName("Function"), function);
        }
        if (options & 8) {
            GAArray background(doc, GAObjectImp::kCreateDirect);
            background.Append(number(0.5));
            dict.Put(GName("Background"), background);
        }
        const size_t limit = type >= 6 ? kMaxPatchData : kMaxTriangleData;
        const size_t length = size - at < limit ? size - at : limit;
        const GAStream stream(doc, dict, GBuffer(data + at, int32_t(length)), false,
                              GTable<GAFilter>());
        std::unique_ptr<GOShadingImp> imp;
        if (type == 4)
            imp = std::make_unique<GOShadingImpType4>(stream);
        else if (type == 5)
            imp = std::make_unique<GOShadingImpType5>(stream);
        else
            imp = std::make_unique<GOShadingImpType6_7>(stream);
        ExerciseMesh(*imp);
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
