/*
 * Hands a constant table of numbered English error texts to the string tables, under the default
 * language code. The texts are plain ASCII and are registered together in one call.
 */
#include "graphics/colour/GCEngineMessages.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

// 1200010 is a report message and lives with the report texts.
constexpr GStringTableBuiltInEntry kEngineMessages[] = {
    {1200000, "An internal error has occurred during color conversion"},
    {1200001, "No Color Management support available"},
    {1200002, "Invalid color conversion engine"},
    {1200003, "The system color management could not be accessed"},
    {1200004, "Color conversion failed"},
    {1200005, "No XYZ ICC profile has been defined"},
    {1200006, "Incorrect number of input values for color conversion"},
    {1200007, "Incorrect number of decode values for color conversion"},
    {1200008, "An ICC profile could not be read"},
    {1200009, "Invalid ICC profile"},
    {1200011, "Invalid color library file"},
    {1200012, "Color conversion was not possible because the requested CMM engine was not "
              "available."},
};

} // namespace

void GCRegisterEngineMessages() {
    // The entry count is worked out from the array, so a text added to the table is registered
    // without another change; the entries above give 12.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kEngineMessages,
                        int32_t(sizeof(kEngineMessages) / sizeof(kEngineMessages[0])), false);
}
