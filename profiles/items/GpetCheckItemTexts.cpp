#include "profiles/items/GpetCheckItemTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

const GStringTableBuiltInEntry kCheckItemTexts[] = {
    // The line-weight item.
    {204712, "Line weight"},
    {203681, "Search the PDF document for lines with a stroke weight of less than the number of "
             "points of your choice, that occur on more than one (or a number of your choice) "
             "color separations. Depending on the resolution of the printer device on which the "
             "document is printed, certain very small stroke weights may not show up in the "
             "output document."},
    {202510, "Line weight is less than"},
    {202565, "Line weight is colored"},
    {202460, "Minimum"},
    {202461, "separations"},
    {202564, "Set the line weight to %1%2"},
    // The page-count item.
    {204644, "Number of pages"},
    {203481, "This check allows you to check one of the following:\n- The exact number of pages "
             "in the document.\n- Whether the number of pages in the document is odd or even.\n- "
             "Whether the number of pages in the document is a multiple of a number of your "
             "choice."},
    {200519, "Number of pages is"},
    {200501, "less than"},
    {200502, "less than or equal to"},
    {200503, "equal to"},
    {200504, "not equal to"},
    {200505, "more than"},
    {200506, "more than or equal to"},
    {200524, "odd"},
    {200525, "even"},
    {200527, "not a multiple of"},
    {200571, "Add blank pages to end of document"},
    {200581, "Number of pages"},
    {200582, "is multiple of"},
    {200583, "is total of"},
    // The image-count item.
    {206200, "Number of images"},
    {206201, "Number of images on page is more than %1"},
    {206202, "Search the PDF document for pages that contain an excessive amount of images. Some "
             "output devices have a limit on the number of images that they can handle."},
};

} // namespace

void RegisterCheckItemTexts() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kCheckItemTexts,
                        int32_t(sizeof kCheckItemTexts / sizeof kCheckItemTexts[0]), false);
}
