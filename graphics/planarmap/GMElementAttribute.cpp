/*
 * Defines the attribute destructors out of line and turns a winding number into covered or not
 * covered under a numeric fill-rule code.
 */
#include "graphics/planarmap/GMElementAttribute.h"

namespace GeoMapper {

TElementAttribute::~TElementAttribute() = default;
TOpaqueElementAttribute::~TOpaqueElementAttribute() = default;
TTransparentElementAttribute::~TTransparentElementAttribute() = default;
TNumericalAttribute::~TNumericalAttribute() = default;

bool IsInsideByRule(int32_t rule, int32_t w) {
    switch (rule) {
    case 10:
        // The low bit is set for negative odd windings too: -3 & 1 is 1.
        return (w & 1) != 0;
    case 11:
        return w != 0;
    case 12:
        return w > 0;
    case 13:
        return w < 0;
    case 100:
        return (w & 1) == 0;
    case 101:
        return w == 0;
    case 102:
        return w >= 0;
    case 103:
        return w < 1;
    default:
        return false;
    }
}

} // namespace GeoMapper
