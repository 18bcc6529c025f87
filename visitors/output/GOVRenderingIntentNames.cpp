/*
 * Maps the four rendering intent names to indexes and message numbers through two parallel tables.
 */
#include "visitors/output/GOVRenderingIntentNames.h"

#include "core/text/GBuffer.h"

namespace {
namespace renderingintentnames {

const char* const kNames[kGOVRenderingIntentCount] = {
    "AbsoluteColorimetric",
    "RelativeColorimetric",
    "Perceptual",
    "Saturation",
};
// Must keep the order of kNames: "Perceptual" is found at index 2 and so gives 4300505.
const int32_t kMessages[kGOVRenderingIntentCount] = {4300503, 4300504, 4300505, 4300506};
const int32_t kUnknownMessage = 4300522;

} // namespace renderingintentnames
} // namespace

// An index out of range, including the -1 of a failed lookup, gives an empty string, never null.
const char* GOVRenderingIntentName(int32_t index) {
    if (index < 0 || index >= kGOVRenderingIntentCount)
        return "";
    return renderingintentnames::kNames[index];
}

int32_t GOVRenderingIntentIndex(const GBuffer& name) {
    for (int32_t i = 0; i < kGOVRenderingIntentCount; ++i)
        if (name == GBuffer(renderingintentnames::kNames[i]))
            return i;
    return -1;
}

int32_t GOVRenderingIntentMessage(const GBuffer& name) {
    const int32_t index = GOVRenderingIntentIndex(name);
    // The index is tested first, since -1 would read before the table.
    return index < 0 ? renderingintentnames::kUnknownMessage
                     : renderingintentnames::kMessages[index];
}
