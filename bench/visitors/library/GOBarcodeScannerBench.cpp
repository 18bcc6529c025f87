// The barcode scanner reading the rasters of zint's symbols (QR code, Code 128, EAN 13, each
// one pixel per SVG unit in a white border, and a page-sized raster with the QR code in a
// corner, scanned trying harder) against libzbar scanning the same grey bytes in the same run. Both
// look for the formats both read; counters give rasters per second.
#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "visitors/library/GOBarcodeScanner.h"

#include <benchmark/benchmark.h>
#include <zbar.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Raster {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The number of the attribute name="..." in text after the marker; 0 when absent.
double AttributeAfter(const std::string& text, const char* marker, const char* name) {
    const size_t from = text.find(marker);
    if (from == std::string::npos)
        return 0;
    const size_t at = text.find(" " + std::string(name) + "=\"", from);
    if (at == std::string::npos)
        return 0;
    return std::strtod(text.c_str() + at + std::strlen(name) + 3, nullptr);
}

// zint's SVG rectangles painted black into a white raster with a border of the given size.
Raster SymbolRaster(int kind, const char* data, int32_t border, int32_t width = 0,
                    int32_t height = 0) {
    Raster raster;
    const std::string command = "zint -b " + std::to_string(kind) + " -d '" + data +
                                "' --notext --filetype=svg --direct 2>/dev/null";
    std::string svg;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n = 0;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            svg.append(chunk, n);
        pclose(pipe);
    }
    const double svgWidth = AttributeAfter(svg, "<svg ", "width");
    const double svgHeight = AttributeAfter(svg, "<svg ", "height");
    if (svgWidth <= 0 || svgHeight <= 0)
        return raster;
    raster.width = width ? width : int32_t(svgWidth) + 2 * border;
    raster.height = height ? height : int32_t(svgHeight) + 2 * border;
    raster.pixels.assign(size_t(raster.width) * size_t(raster.height), 0xFF);
    for (size_t at = svg.find("<rect "); at != std::string::npos; at = svg.find("<rect ", at + 1)) {
        const std::string element = svg.substr(at, svg.find('>', at) - at);
        // The background is the one rectangle with a fill of its own.
        if (element.find("fill=") != std::string::npos)
            continue;
        const int32_t x = border + int32_t(AttributeAfter(element, "", "x"));
        const int32_t y = border + int32_t(AttributeAfter(element, "", "y"));
        const int32_t w = int32_t(AttributeAfter(element, "", "width"));
        const int32_t h = int32_t(AttributeAfter(element, "", "height"));
        for (int32_t row = y; row < y + h && row < raster.height; ++row)
            for (int32_t column = x; column < x + w && column < raster.width; ++column)
                raster.pixels[size_t(row) * size_t(raster.width) + size_t(column)] = 0;
    }
    return raster;
}

const Raster& RasterOf(int64_t which) {
    static const std::vector<Raster> rasters = {
        SymbolRaster(58, "Hello 270", 16),
        SymbolRaster(20, "ABC-123", 16),
        SymbolRaster(13, "590123412345", 16),
        // A US letter page at 150 ppi with the QR code near its top left corner.
        SymbolRaster(58, "Hello 270", 150, 1275, 1650),
    };
    return rasters.at(size_t(which));
}

const char* kNames[] = {"qr", "code128", "ean13", "page"};

void BM_ScanBarcodes(benchmark::State& state) {
    GOBarcodeScanner::Start();
    const Raster& raster = RasterOf(state.range(0));
    const GOBarcodeScanner::FormatSelection formats = {{3, true},  {5, true},  {7, true}, {8, true},
                                                       {12, true}, {15, true}, {16, true}};
    const GBuffer bytes(raster.pixels.data(), int32_t(raster.pixels.size()));
    // zxing-cpp 1.4 finds a code of 2-pixel modules in a page-sized raster only when it tries
    // harder (every row); zbar has no such choice.
    const bool tryHarder = state.range(0) == 3;
    int64_t found = 0;
    for (auto _ : state) {
        GMemoryInStream rows(bytes);
        GTable<GOBarcodeScanResult> results;
        GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, raster.width, raster.height,
                               GRectBase<double>(0, 0, 1, 1), true, false, tryHarder, formats,
                               results);
        found += results.GetCount();
    }
    if (found != int64_t(state.iterations()))
        state.SkipWithError("not every scan found its one code");
    state.SetLabel(kNames[state.range(0)]);
    state.counters["rasters/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GOBarcodeScanner::Stop();
}

void BM_ZbarScan(benchmark::State& state) {
    const Raster& raster = RasterOf(state.range(0));
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (zbar::zbar_symbol_type_t type :
         {zbar::ZBAR_QRCODE, zbar::ZBAR_CODE128, zbar::ZBAR_CODE39, zbar::ZBAR_EAN8,
          zbar::ZBAR_EAN13, zbar::ZBAR_UPCA, zbar::ZBAR_UPCE})
        zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
    int64_t found = 0;
    for (auto _ : state) {
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, unsigned(raster.width), unsigned(raster.height));
        zbar::zbar_image_set_data(image, raster.pixels.data(), raster.pixels.size(), nullptr);
        found += zbar::zbar_scan_image(scanner, image);
        zbar::zbar_image_destroy(image);
    }
    zbar::zbar_image_scanner_destroy(scanner);
    if (found != int64_t(state.iterations()))
        state.SkipWithError("not every scan found its one code");
    state.SetLabel(kNames[state.range(0)]);
    state.counters["rasters/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ScanBarcodes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZbarScan)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
