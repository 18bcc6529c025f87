/*
 * Holds the framework's built-in English texts as a constant table of number and text pairs and
 * registers them in one call under the default language code.
 */
#include "visitors/framework/GOVFrameworkMessages.h"

#include "core/localization/GStringTable.h"

namespace {

const GStringTableBuiltInEntry kFrameworkMessages[] = {
    {17000, "Bad variable data file format"},
    {17001, "Bad variable data file format: %1"},
    // The type and status texts of picked fonts.
    {11030030, "Unknown"},
    {11030031, "Type 1"},
    {11030032, "Type 3"},
    {11030033, "Composite"},
    {11030034, "Multiple Master"},
    {11030035, "TrueType"},
    {11030036, "Composite T1"},
    {11030037, "Composite TT"},
    {11030038, "PostScript"},
    {11030039, "OpenType"},
    {11030040, "T1"},
    {11030041, "T3"},
    {11030042, "MM"},
    {11030043, "TT"},
    {11030044, "OT"},
    {11030050, "Embedded"},
    {11030051, "Embedded Subset"},
    {11030052, "Not embedded"},
};

} // namespace

void RegisterVisitorFrameworkMessages() {
    // The count is worked out from the table, 20 entries as it stands, so an added row is
    // registered without a change here.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kFrameworkMessages,
                        int32_t(sizeof kFrameworkMessages / sizeof kFrameworkMessages[0]), false);
}
