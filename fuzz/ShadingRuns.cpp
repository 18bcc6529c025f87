// Builds one mesh shading stream (types 4 to 7) from the input in the format of the MeshShadings
// target: byte 0 the type, a function, a background and the colour space; bytes 1 to 3 the widths
// of coordinates, components and flags (or the vertices per row), any of them out of range; byte
// 4 the length of "Decode" and then two bytes per number (extremes stand for values near the
// limits of doubles); the rest is the mesh data. The shading is set up for a 64 x 64 device
// rectangle under a matrix chosen by the background bit, and the colour runs of every span of
// its coverage are read. Failures may only be GraphicsTools::Exception and the object layer's
// and the model's exceptions; every run must be valid in length.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessSpan.h"
#include "graphics/shading/ColourValue.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/Shading.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMaxRunsData = 4096;
constexpr int32_t kDevice = 64;

void StartShadingRunsFuzzing() {
    static const bool started = [] {
        StartDocumentFuzzing("fuzz-shading-runs");
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)started;
}

double RunsNumber(const uint8_t* bytes) {
    const int16_t raw = int16_t(uint16_t(bytes[0]) << 8 | bytes[1]);
    if (raw == INT16_MAX)
        return 1e308;
    if (raw == INT16_MIN)
        return -1e308;
    return raw / 16.0;
}

void PaintRuns(GOShadingResource& resource, bool skewed) {
    PDFTools::FunctionFactory factory;
    const double plain[6] = {0.25, 0, 0, -0.25, 0, kDevice};
    const double skew[6] = {0.5, 0.2, -0.3, 0.4, 10, 5};
    const GraphicsTools::PixelRect rect{0, 0, kDevice, kDevice};
    const GraphicsTools::ShadingAndCoverage s = GraphicsTools::CreateShading(
        resource, factory, skewed ? skew : plain, rect, skewed ? 3 : 1, 0.01f);
    Check(s.shading != nullptr);
    if (s.coverage.IsNull())
        return;
    GraphicsTools::ColourValue runs;
    for (int32_t y = std::max(0, s.coverage.Y0()); y < std::min(kDevice, s.coverage.Y1()); ++y) {
        std::vector<GraphicsTools::RessSpan> spans;
        s.coverage.AppendRowSpans(y, spans);
        for (const GraphicsTools::RessSpan& span : spans) {
            const int32_t x0 = std::max(0, span.x0);
            const int32_t x1 = std::min(kDevice, span.x1);
            if (x0 >= x1)
                continue;
            s.shading->GetColourRuns(runs, y, x0, x1);
            int64_t total = 0;
            for (int32_t length : runs.runLengths) {
                Check(length >= 0);
                total += length;
            }
            Check(runs.runLengths.empty() || total == x1 - x0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartShadingRunsFuzzing();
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
        static const char* const kSpaces[4] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "Pattern"};
        GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName("ShadingType"), number(type));
        dict.Put(GName("ColorSpace"),
                 GAName(doc, GBuffer(kSpaces[(options >> 4) & 3]), GAObjectImp::kCreateDirect));
        dict.Put(GName("BitsPerCoordinate"), number(int32_t(data[1] % 36) - 1));
        dict.Put(GName("BitsPerComponent"), number(int32_t(data[2] % 36) - 1));
        dict.Put(GName(type == 5 ? "VerticesPerRow" : "BitsPerFlag"),
                 number(type == 5 ? double(int8_t(data[3])) : double(int32_t(data[3] % 36) - 1)));
        GAArray decode(doc, GAObjectImp::kCreateDirect);
        for (size_t k = 0; k < decodeCount; ++k, at += 2)
            decode.Append(number(RunsNumber(data + at)));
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
            dict.Put(GName("Function"), function);
        }
        const size_t length = std::min(size - at, kMaxRunsData);
        const GAStream stream(doc, dict, GBuffer(data + at, int32_t(length)), false,
                              GTable<GAFilter>());
        try {
            auto* resource = dynamic_cast<GOShadingResource*>(
                GOObjectFactory::Instance()->GetShadingResource(stream));
            if (resource)
                PaintRuns(*resource, (options & 8) != 0);
        } catch (const GraphicsTools::Exception&) {
        } catch (const GException&) {
        }
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
