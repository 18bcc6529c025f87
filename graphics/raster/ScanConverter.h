#pragma once

#include "graphics/raster/Ress.h"
#include "graphics/raster/RessBand.h"
#include "graphics/raster/RessSpan.h"

#include <vector>

namespace GraphicsTools {

class DevicePath;
struct PixelRect;
struct ScanRequest;

// The one scan converter of the process: the span and band arrays that the span generators fill
// (their capacity kept from conversion to conversion) and the region of the last conversion
// until it is handed out. It has no lock: conversions run on one thread at a time.
class ScanConverter {
public:
    static ScanConverter& Instance();

    ScanConverter();
    ScanConverter(const ScanConverter&) = delete;
    ScanConverter& operator=(const ScanConverter&) = delete;

    std::vector<RessSpan>& Spans() { return mSpans; }
    std::vector<RessBand>& Bands() { return mBands; }
    Ress& Result() { return mResult; }
    // Hands the last region out and leaves the result null.
    Ress TakeResult();

    // Paints the path as the request says over the clip's rows (its columns are not clipped)
    // and hands out the region, null when nothing is covered. A painting failure, a mode
    // outside 0 to 6 or a coordinate that is not finite raises GraphicsTools::Exception
    // "Scan-conversion of path failed".
    Ress Convert(const DevicePath& path, const PixelRect& clip, const ScanRequest& request);

private:
    std::vector<RessSpan> mSpans;
    std::vector<RessBand> mBands;
    Ress mResult;
};

} // namespace GraphicsTools
