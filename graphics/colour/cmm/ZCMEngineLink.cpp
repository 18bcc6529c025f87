/*
 * Supplies fallbacks for two optional conversion paths: a link that overrides neither runs both
 * through its own TransformColors.
 */
#include "graphics/colour/cmm/ZCMEngineLink.h"

ZCMEngineLink::~ZCMEngineLink() = default;

bool ZCMEngineLink::TransformColorsPastCaches(int32_t count, const double* input, double* output) {
    return TransformColors(count, input, output);
}

bool ZCMEngineLink::TransformColorsInBatches(int32_t count, const double* input, double* output) {
    return TransformColors(count, input, output);
}
