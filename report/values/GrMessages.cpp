/*
 * Keeps the report library's English texts as one constant table of id and text and hands the
 * table over in a single registration call. GrLibraryInit makes that call when its count rises
 * from zero, after the document model has come up, and not at all when the model fails to start.
 */
#include "report/values/GrMessages.h"

#include "core/localization/GStringTable.h"

namespace {

// The enum in GrMessages.h names three of these ids, so 5201014, 5201015 and 5201090 must keep
// their meaning when entries change.
const GStringTableBuiltInEntry kReportMessages[] = {
    {5201000, "(%1x)"},
    {5201001, "(%1x on pages %2)"},
    {5201002, "(%1x on page %2)"},
    {5201010, "yes"},
    {5201011, "no"},
    {5201012, "-"},
    {5201013, "+"},
    {5201014, "true"},
    {5201015, "false"},
    {5201016, "on"},
    {5201017, "off"},
    {5201030, "Unknown color space"},
    {5201031, "Device grayscale color space"},
    {5201032, "Device RGB color space"},
    {5201033, "Device CMYK color space"},
    {5201034, "Calibrated grayscale color space"},
    {5201035, "Calibrated RGB color space"},
    {5201036, "Lab color space"},
    {5201037, "ICC based color space"},
    {5201038, "Separation color space"},
    {5201039, "DeviceN color space"},
    {5201040, "Color space with tiling pattern"},
    {5201041, "Color space with uncolored tiling pattern"},
    {5201042, "Tiling base color space"},
    {5201043, "Color space with shading pattern"},
    {5201044, "Indexed color space"},
    {5201045, "NChannel color space"},
    {5201046, "Empty pattern color space"},
    {5201060, "less than"},
    {5201061, "less than or equal to"},
    {5201062, "equal to"},
    {5201063, "not equal to"},
    {5201064, "more than or equal to"},
    {5201065, "more than"},
    {5201070, "%FileInfo%"},
    {5201071, "%EngineFlavor% %PreflightDateTime% %HostAppName%"},
    {5201080, "%1 sq %2"},
    {5201090, "Bad custom report messages dictionary"},
};

} // namespace

void RegisterReportMessages() {
    // The count comes from the array itself, so a new entry needs no second edit.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kReportMessages,
                        int32_t(sizeof(kReportMessages) / sizeof(kReportMessages[0])), false);
}
