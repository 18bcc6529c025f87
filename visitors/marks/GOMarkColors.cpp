/*
 * Decides whether a colour counts as a mark colour by testing it against the kinds switched on by
 * the flags, and last against one extra colour. Components are compared exactly, so a tint of 0.99
 * is not full.
 */
#include "visitors/marks/GOMarkColors.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <vector>

namespace {

// The sort ClassifyColorantName gives "All".
const int32_t kAllColorantsKind = 2;

// A colour without a value gives an empty list, which the size checks in IsMarkColor turn away
// before any component is read.
std::vector<double> MarkColorComponents(const GOColorSpec& color) {
    std::vector<double> out;
    if (GOColorValue* value = color.GetValue()) {
        GTable<double> components;
        value->GetComponents(components);
        for (int32_t i = 0; i < components.GetCount(); ++i)
            out.push_back(components[i]);
    }
    return out;
}

// A GException while the name is read means "not black", so it does not end the caller's search.
bool IsBlackSeparation(const GOColorSpaceResource& space) {
    try {
        GBuffer colorant;
        space.GetSeparationName(colorant);
        return colorant == GBuffer("Black");
    } catch (const GException&) {
        return false;
    }
}

} // namespace

bool GOMarkColors::IsMarkColor(const GOColorSpec& color, const GOColorSpec& extraColor) const {
    GOColorSpaceResource* space = color.GetColorSpace();
    // Without a colour space even the extra colour cannot match.
    if (space == nullptr)
        return false;
    const int32_t type = space->GetType();
    const std::vector<double> c = MarkColorComponents(color);
    const bool isCMYK = type == GOColorSpaceResource::kDeviceCMYK && c.size() == 4;
    const bool isTint = type == GOColorSpaceResource::kSeparation && c.size() == 1;
    if (cmyk400 && isCMYK && c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 1)
        return true;
    if (separationAll && isTint && c[0] == 1 && space->GetColorantKinds() == kAllColorantsKind)
        return true;
    if (black100) {
        if (isCMYK && c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 1)
            return true;
        if (type == GOColorSpaceResource::kDeviceGray && c.size() == 1 && c[0] == 0)
            return true;
        // The name is read last, only for a separation at full tint.
        if (isTint && c[0] == 1 && IsBlackSeparation(*space))
            return true;
    }
    return extra && color == extraColor;
}
