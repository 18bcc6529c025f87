#pragma once

#include "graphics/raster/Ress.h"
#include "graphics/raster/RessBand.h"
#include "graphics/raster/RessSpan.h"

#include <vector>

namespace GraphicsTools {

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

private:
    std::vector<RessSpan> mSpans;
    std::vector<RessBand> mBands;
    Ress mResult;
};

} // namespace GraphicsTools
