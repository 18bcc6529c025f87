/*
 * Holds the English texts for the colour-management and general items in one constant table and
 * registers them under the default language in a single call. Other code refers to a text by its
 * number alone; PageBoxTypeMessage, for instance, picks among 200513 to 200517.
 */
#include "profiles/items/GpetItemTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

// The number is the link between a row and its users, so a wording can change freely, but a
// changed number cuts off the code that asks for the old one. Rows are grouped by item and no end
// marker is needed.
const GStringTableBuiltInEntry kItemTexts[] = {
    // The colour-management item.
    {205002, "Color Management"},
    {11010060, "Enable color management"},
    {11010064, "Source:"},
    {11010065, "Target:"},
    {11010066, "Gray:"},
    {11010067, "RGB:"},
    {11010068, "CMYK:"},
    {11010069, "Lab:"},
    {11010075, "Use other ICC profile than source"},
    {11010076, "Use the same settings for all objects"},
    {11010077, "Use other settings for images than for other objects"},
    {11010080, "All Objects"},
    {11010081, "Images"},
    {11010082, "Other Objects"},
    {11010090, "Rendering intent:"},
    {11010092, "Object defined"},
    {11010093, "Relative colorimetric"},
    {11010094, "Absolute colorimetric"},
    {11010095, "Saturation"},
    {11010096, "Perceptual"},
    {11010111, "System CMM"},
    {11010112, "Adobe CMM"},
    {11010113, "Little CMS"},
    {11010120, "CMM Engine"},
    {11010130, "The Output Intent overrides the selected ICC profiles"},
    {11010132, "Use black point compensation"},
    // The general item.
    {200100, "General"},
    {200111, "Description"},
    {200123, "Log fixes"},
    {200125, "Fonts"},
    {200126, "Images"},
    {200127, "Color"},
    {200128, "OPI"},
    {200129, "Page boxes"},
    {200130, "Output Intent"},
    {200132, "Profile Properties"},
    {200133, "Permissions"},
    {200134, "Problem Handling"},
    {200135, "Preflight Report"},
    {200136, "Together with the preflight result, include details of:"},
    {200138, "Allow fixes"},
    {200139, "Allow sign-off"},
    {200148, "Inks"},
    {200151, "Layers"},
    {200152, "Page Color Type"},
    {200513, "media box"},
    {200514, "crop box"},
    {200515, "trim box"},
    {200516, "bleed box"},
    {200517, "art box"},
    {200696, "Page size is defined by the"},
    {204561, "Allow changing 'Allow fixes'"},
    {204562, "Allow changing 'Allow sign-off'"},
    {204563, "Allow changing 'Log fixes','Preflight Report' and 'Color Management' settings"},
};

} // namespace

void RegisterProfileItemTexts() {
    // The row count is computed from the array, so a new row is registered without further
    // changes. Editing a row has no effect for an id that was registered earlier.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kItemTexts,
                        int32_t(sizeof kItemTexts / sizeof kItemTexts[0]), false);
}
