#include "graphics/raster/SimplePathInterface.h"

namespace GraphicsTools {
namespace Private {

SimplePathInterface::~SimplePathInterface() = default;

} // namespace Private
} // namespace GraphicsTools
