#include "visitors/library/GOBarcodeScanner.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprSimpleException.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace {
namespace barcodescanner {

struct NamedFormat {
    int32_t code;
    const char* name;
};

const NamedFormat kNamedFormats[] = {
    {1, "Aztec"},
    {2, "Codabar"},
    {3, "Code 39"},
    {5, "Code 128"},
    {6, "Data Matrix"},
    {7, "EAN 8"},
    {8, "EAN 13"},
    {9, "ITF"},
    {11, "PDF 417"},
    {12, "QR Code"},
    {15, "UPC A"},
    {16, "UPC E"},
    {17, "UPC EAN Extension"},
};

// The reader's format flag of each code; code 17 has none (it turns on the add-on option).
const ZXing::BarcodeFormat kReaderFormats[] = {
    ZXing::BarcodeFormat::None,
    ZXing::BarcodeFormat::Aztec,
    ZXing::BarcodeFormat::Codabar,
    ZXing::BarcodeFormat::Code39,
    ZXing::BarcodeFormat::Code93,
    ZXing::BarcodeFormat::Code128,
    ZXing::BarcodeFormat::DataMatrix,
    ZXing::BarcodeFormat::EAN8,
    ZXing::BarcodeFormat::EAN13,
    ZXing::BarcodeFormat::ITF,
    ZXing::BarcodeFormat::MaxiCode,
    ZXing::BarcodeFormat::PDF417,
    ZXing::BarcodeFormat::QRCode,
    ZXing::BarcodeFormat::DataBar,
    ZXing::BarcodeFormat::DataBarExpanded,
    ZXing::BarcodeFormat::UPCA,
    ZXing::BarcodeFormat::UPCE,
    ZXing::BarcodeFormat::None,
};

std::unique_ptr<GOBarcodeScanner::NameMap> gScannerNames;
int32_t gScannerStartCount = 0;

// The code of a format the reader reports; 0 for one without a code (Micro QR).
int32_t CodeOfReaderFormat(ZXing::BarcodeFormat format) {
    for (int32_t code = GOBarcodeScanner::kFirstFormat; code < GOBarcodeScanner::kAddOnFormat;
         ++code)
        if (kReaderFormats[code] == format)
            return code;
    return 0;
}

// The hints of the selection; false when a selected code is unknown to the reader, which then
// refuses the whole scan.
bool MakeHints(const GOBarcodeScanner::FormatSelection& formats, bool rotated, bool tryHarder,
               ZXing::DecodeHints& hints) {
    ZXing::BarcodeFormats wanted;
    bool addOn = false;
    for (const auto& entry : formats) {
        if (!entry.second)
            continue;
        if (entry.first < GOBarcodeScanner::kFirstFormat ||
            entry.first > GOBarcodeScanner::kLastFormat)
            return false;
        if (entry.first == GOBarcodeScanner::kAddOnFormat)
            addOn = true;
        else
            wanted |= kReaderFormats[entry.first];
    }
    // The reader takes an empty set for every format; nothing selected searches nothing.
    if (wanted.empty())
        return false;
    hints.setFormats(wanted);
    hints.setBinarizer(ZXing::Binarizer::LocalAverage);
    hints.setTryRotate(rotated);
    hints.setTryHarder(tryHarder);
    // The reader's search over downscaled copies merges what it found on each copy, and the
    // merge of linear codes trips an assertion of zxing-cpp 1.4 that aborts the process (upstream
    // issue 740, fixed in 2.x): the raster is searched at its own scale only.
    hints.setTryDownscale(false);
    hints.setEanAddOnSymbol(addOn ? ZXing::EanAddOnSymbol::Read : ZXing::EanAddOnSymbol::Ignore);
    return true;
}

// The searches of a multiple scan. zxing-cpp 1.4 aborts the process (a failed assertion in its
// comparison of linear results, upstream issue 740, fixed in 2.x) when it gathers several
// linear codes found with try-harder: linear formats are then searched in a pass of their own
// without it, after the matrix formats with it.
std::vector<ZXing::DecodeHints> MultiplePasses(const ZXing::DecodeHints& hints) {
    const ZXing::BarcodeFormats linear =
        hints.formats() & ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes);
    if (!hints.tryHarder() || linear.empty())
        return {hints};
    std::vector<ZXing::DecodeHints> passes;
    const ZXing::BarcodeFormats matrix =
        hints.formats() & ZXing::BarcodeFormats(ZXing::BarcodeFormat::MatrixCodes);
    if (!matrix.empty())
        passes.push_back(ZXing::DecodeHints(hints).setFormats(matrix));
    passes.push_back(ZXing::DecodeHints(hints).setFormats(linear).setTryHarder(false));
    return passes;
}

// The rows of the stream, a byte per pixel; false when the stream ends before the last row is
// whole, and nothing of such a raster is searched.
bool ReadRaster(GInStream& rows, int32_t width, int32_t height, std::vector<uint8_t>& pixels) {
    pixels.assign(size_t(int64_t(width) * height), 0xFF);
    GBuffer chunk;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = pixels.data() + int64_t(y) * width;
        // A stream may hand a row over in pieces; only its end cuts the row short.
        for (int32_t filled = 0; filled < width;) {
            const int32_t got = rows.Read(chunk, width - filled);
            if (got <= 0 || got > width - filled || chunk.Length() != got)
                return false;
            std::memcpy(row + filled, chunk.Data(), size_t(got));
            filled += got;
        }
    }
    return true;
}

GRectBase<double> BoundsOnArea(const ZXing::Position& position, int32_t width, int32_t height,
                               const GRectBase<double>& area) {
    GRectBase<double> bounds;
    for (const ZXing::PointI& point : position) {
        const float fx = float(point.x) / float(width);
        const float fy = float(height - point.y) / float(height);
        bounds.AddPoint(area.mX0 + (area.mX1 - area.mX0) * double(fx),
                        area.mY0 + (area.mY1 - area.mY0) * double(fy));
    }
    return bounds;
}

void AppendResult(GOBarcodeScanner::NameMap& names, const ZXing::Result& result, int32_t width,
                  int32_t height, const GRectBase<double>& area, GTable<GOBarcodeScanResult>& out) {
    GOBarcodeScanResult found;
    // The lookup adds an empty name for a format without one, as the map promises.
    found.mFormatName = names[CodeOfReaderFormat(result.format())];
    found.mText = GString::FromStdString(result.text(), GUtf8EncodingGet());
    found.mBounds = BoundsOnArea(result.position(), width, height, area);
    out.Append(found);
}

} // namespace barcodescanner
} // namespace

GOBarcodeScanner::NameMap& GOBarcodeScanner::FormatNames() {
    using namespace barcodescanner;
    if (!gScannerNames)
        gScannerNames = std::make_unique<NameMap>();
    if (gScannerNames->empty())
        for (const NamedFormat& format : kNamedFormats)
            (*gScannerNames)[format.code] = GString(format.name);
    return *gScannerNames;
}

bool GOBarcodeScanner::IsNamedFormat(int32_t code) {
    for (const barcodescanner::NamedFormat& format : barcodescanner::kNamedFormats)
        if (format.code == code)
            return true;
    return false;
}

void GOBarcodeScanner::Start() {
    using namespace barcodescanner;
    if (gScannerStartCount++ == 0 && !gScannerNames)
        gScannerNames = std::make_unique<NameMap>();
}

void GOBarcodeScanner::Stop() {
    using namespace barcodescanner;
    if (gScannerStartCount == 0)
        return;
    if (--gScannerStartCount == 0)
        gScannerNames.reset();
}

int64_t GOBarcodeScanner::MaxPixelCount() {
    return GprRenderLimits::kLiveValueLimit;
}

void GOBarcodeScanner::Scan(NameMap& names, GInStream& rows, int32_t width, int32_t height,
                            const GRectBase<double>& area, bool multiple, bool rotated,
                            bool tryHarder, const FormatSelection& formats,
                            GTable<GOBarcodeScanResult>& out) {
    using namespace barcodescanner;
    out.RemoveAll();
    if (width <= 0 || height <= 0)
        return;
    if (int64_t(width) * int64_t(height) > MaxPixelCount())
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    ZXing::DecodeHints hints;
    if (!MakeHints(formats, rotated, tryHarder, hints))
        return;
    std::vector<uint8_t> pixels;
    if (!ReadRaster(rows, width, height, pixels))
        return;
    const ZXing::ImageView image(pixels.data(), width, height, ZXing::ImageFormat::Lum);
    try {
        if (multiple) {
            for (const ZXing::DecodeHints& pass : MultiplePasses(hints))
                for (const ZXing::Result& result : ZXing::ReadBarcodes(image, pass))
                    AppendResult(names, result, width, height, area, out);
        } else {
            const ZXing::Result result = ZXing::ReadBarcode(image, hints);
            if (result.isValid())
                AppendResult(names, result, width, height, area, out);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // The reader's failures end the scan with what it found so far.
    }
}
