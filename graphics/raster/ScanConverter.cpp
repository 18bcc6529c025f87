#include "graphics/raster/ScanConverter.h"

#include <utility>

namespace GraphicsTools {

ScanConverter& ScanConverter::Instance() {
    static ScanConverter converter;
    return converter;
}

ScanConverter::ScanConverter() = default;

Ress ScanConverter::TakeResult() {
    Ress result = std::move(mResult);
    mResult = Ress();
    return result;
}

} // namespace GraphicsTools
