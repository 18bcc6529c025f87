/*
 * Turns a remap rule into one line of text, a source part followed by a target part, so that a
 * rule can be compared with a plain string. The rule function calls the colour function for a
 * target colour, and that one calls the space-name function for its first word. The functions keep
 * no state and only read what they are given. A kind or space without a case of its own still
 * gives text, so an unexpected value shows up as a mismatch.
 */
#pragma once

// Colour-remap rules and colours as short text for tables of expected visitors: "space 2 convert
// 3", "range 3001 icc replace DeviceCMYK 0 0 0 1", "all keep".

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/colour/GOColorRemapRule.h"

#include <sstream>
#include <string>

namespace colourruletext {

inline std::string ColourItemsSpaceName(const GOColorSpaceResource* space) {
    if (space == nullptr)
        return "no space";
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
        return "DeviceGray";
    case GOColorSpaceResource::kDeviceRGB:
        return "DeviceRGB";
    case GOColorSpaceResource::kDeviceCMYK:
        return "DeviceCMYK";
    case GOColorSpaceResource::kICCBased:
        return "ICCBased";
    case GOColorSpaceResource::kSeparation: {
        std::string name = "Separation";
        // A separation space whose object is not of the special class gives just "Separation".
        // Otherwise the names follow in their stored order, so one colorant Gold reads "Separation
        // 'Gold'".
        if (const auto* special = dynamic_cast<const GOSpecialColorSpace*>(space)) {
            GTable<GBuffer> names;
            special->GetColorantNames(names);
            for (int32_t i = 0; i < names.GetCount(); ++i)
                name += " '" + GBuffer::ToStdString(names[i]) + "'";
        }
        return name;
    }
    default:
        return "another space";
    }
}

// The space, colorant names and components of a colour.
inline std::string ColourItemsColour(const GOColorSpec& colour) {
    std::ostringstream out;
    out << ColourItemsSpaceName(colour.GetColorSpace());
    // Without a value the text ends after the space name. Components go through the stream's
    // default format, so 1.0 reads "1" and 0.25 reads "0.25".
    if (const GOColorValue* value = colour.GetValue()) {
        GTable<double> components;
        value->GetComponents(components);
        for (int32_t i = 0; i < components.GetCount(); ++i)
            out << " " << components[i];
    }
    return out.str();
}

inline std::string ColourItemsRule(const GOColorRemapRule& rule) {
    std::string out;
    switch (rule.GetSourceKind()) {
    case GOColorRemapRule::kSourceColorSpace:
        out = "space " + std::to_string(rule.GetSourceColorType());
        break;
    case GOColorRemapRule::kSourceSpecialRange:
        out = "range " + std::to_string(rule.GetSpecialRange()) +
              (rule.GetIncludeICCBased() ? " icc" : " no icc");
        break;
    case GOColorRemapRule::kSourceAllOther:
        out = "all";
        break;
    default:
        out = "source " + std::to_string(rule.GetSourceKind());
    }
    switch (rule.GetTargetKind()) {
    case GOColorRemapRule::kTargetKeep:
        return out + " keep";
    case GOColorRemapRule::kTargetReplace: {
        GOColorSpec colour;
        rule.GetTargetColor(colour);
        return out + " replace " + ColourItemsColour(colour);
    }
    case GOColorRemapRule::kTargetConvert: {
        out += " convert " + std::to_string(rule.GetTargetColorType());
        // The target colour is optional here, while the replace case reads it without asking. A
        // rule with none ends at the type number, as in "space 2 convert 3".
        if (rule.HasTargetColor()) {
            GOColorSpec colour;
            rule.GetTargetColor(colour);
            out += " " + ColourItemsColour(colour);
        }
        return out;
    }
    default:
        return out + " target " + std::to_string(rule.GetTargetKind());
    }
}

} // namespace colourruletext
