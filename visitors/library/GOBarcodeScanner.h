#pragma once

#include "core/geometry/GRectBase.h"
#include "core/text/GString.h"

#include <cstdint>
#include <map>

class GInStream;
template <typename T>
class GTable;

// One code the reader found: the name of its format, its text and the box of the points the
// reader reports for it, in the coordinates of the scanned area.
struct GOBarcodeScanResult {
    GString mFormatName;
    GString mText;
    GRectBase<double> mBounds;
};

// Reads barcodes from a grey raster of a page area with zxing-cpp. Format codes are the
// numbers action lists store (1 Aztec, 2 Codabar, 3 Code 39, 4 Code 93, 5 Code 128, 6 Data
// Matrix, 7 EAN 8, 8 EAN 13, 9 ITF, 10 MaxiCode, 11 PDF 417, 12 QR Code, 13 DataBar, 14 DataBar
// Expanded, 15 UPC A, 16 UPC E, 17 the EAN/UPC add-on); they are part of the file format.
class GOBarcodeScanner {
public:
    using NameMap = std::map<int32_t, GString>;
    using FormatSelection = std::map<int32_t, bool>;

    // The lowest and highest code the reader knows.
    static constexpr int32_t kFirstFormat = 1;
    static constexpr int32_t kLastFormat = 17;
    // The add-on code: an option of the EAN and UPC readers rather than a format of its own.
    static constexpr int32_t kAddOnFormat = 17;

    // The process-wide names by format code, filled with the thirteen named formats when empty.
    // A code the map lacks when a scan meets it joins with an empty name.
    static NameMap& FormatNames();

    // Whether the code is one of the thirteen named formats (the map may have learnt others).
    static bool IsNamedFormat(int32_t code);

    // Counted start and stop of the visitor library: the last stop empties the map.
    static void Start();
    static void Stop();

    // Clears out, reads height rows of width grey bytes (top row first) from rows and appends
    // one result per code found over the area (left, bottom, right, top), at most one unless
    // multiple is set. rotated and tryHarder are the reader's hints; formats whose flag is set
    // are searched. A code outside 1..17 among them and every failure of the reader leave the
    // list as it stands. A raster of more pixels than the renderer keeps alive for a band
    // raises GprSimpleException 16002 before anything is read; a stream that ends before the
    // last row is whole gives no result.
    static void Scan(NameMap& names, GInStream& rows, int32_t width, int32_t height,
                     const GRectBase<double>& area, bool multiple, bool rotated, bool tryHarder,
                     const FormatSelection& formats, GTable<GOBarcodeScanResult>& out);

    // The largest raster a scan takes, in pixels.
    static int64_t MaxPixelCount();
};
