#include "profiles/items/GpetCheckItemTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

const GStringTableBuiltInEntry kCheckItemTexts[] = {
    // The line-weight item.
    {204712, "Line weight"},
    {203681, "Reports paths whose line looks thinner on the page than a limit."},
    {202510, "Line weight is less than"},
    {202565, "only in objects"},
    {202460, "with at least"},
    {202461, "color plates"},
    {202564, "Set the line weight to %1%2"},
    // The page-count item.
    {204644, "Number of pages"},
    {203481, "Reports documents whose number of pages does not meet a condition."},
    {200519, "Number of pages"},
    {200501, "is less than"},
    {200502, "is less than or equal to"},
    {200503, "is equal to"},
    {200504, "is not equal to"},
    {200505, "is greater than"},
    {200506, "is greater than or equal to"},
    {200524, "is odd"},
    {200525, "is even"},
    {200527, "is not a multiple of"},
    {200571, "Add pages"},
    {200581, "until the number of pages is"},
    {200582, "a multiple of"},
    {200583, "at least"},
    // The image-count item.
    {206200, "Number of images"},
    {206201, "More than %1 images on a page"},
    {206202, "Reports pages that hold more images than a maximum."},
};

} // namespace

void RegisterCheckItemTexts() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kCheckItemTexts,
                        int32_t(sizeof kCheckItemTexts / sizeof kCheckItemTexts[0]), false);
}
