/*
 * Converts JPEG and JPEG 2000 quality levels between three forms: the level, its index in a stored
 * setting, and the filter descriptor. The two tables fix the index order, so reordering them would
 * change what stored indexes mean.
 */
#include "visitors/fontsimages/GOVImageQualityLevels.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "pdf/objects/GAJPXFilterImp.h"

namespace {
namespace imagequalitylevels {

const int32_t kJPXLevels[] = {0, 25, 50, 75, 100, -1};
const int32_t kDCTQualities[] = {5, 25, 50, 75, 100};

} // namespace imagequalitylevels
} // namespace

GAFilter MakeJPXFilter(int32_t level) {
    auto* imp = new GAJPXFilterImp();
    GAFilter filter(imp);
    imp->SetLossless(level < 0);
    // The unsigned cast turns a negative level into a huge number, so lossless gets quality 1.0
    // just as a level above 100 does; 75 gives 0.75.
    imp->SetQuality(uint32_t(level) > 100u ? 1.0 : level / 100.0);
    return filter;
}

int32_t GetJPXLevel(const GAFilter& filter) {
    GAJPXFilterImp* imp = filter.IsValid() ? filter.GetImp()->AsJPX() : nullptr;
    if (!imp)
        return 50;
    if (imp->IsLossless())
        return -1;
    const double q = imp->GetQuality();
    // The bounds belong to the inner levels: 0.6 and 0.75 both read as 75, 0.8 as 100, 0.25 as 25
    // and 0.2 as 0. A NaN fails both comparisons and ends at 50.
    if (q > 0.5)
        return q > 0.75 ? 100 : 75;
    if (q < 0.5)
        return q < 0.25 ? 0 : 25;
    return 50;
}

int32_t JPXLevelToIndex(int32_t level) {
    for (int32_t i = 0; i < 6; ++i)
        if (imagequalitylevels::kJPXLevels[i] == level)
            return i;
    return 2;
}

int32_t JPXLevelFromIndex(int32_t index) {
    return index >= 0 && index < 6 ? imagequalitylevels::kJPXLevels[index] : 50;
}

GAFilter MakeJPXFilterFromIndex(int32_t index) {
    return MakeJPXFilter(JPXLevelFromIndex(index));
}

int32_t DCTQualityToIndex(int32_t quality) {
    for (int32_t i = 0; i < 5; ++i)
        if (imagequalitylevels::kDCTQualities[i] == quality)
            return i;
    return 2;
}

int32_t DCTQualityFromIndex(int32_t index) {
    return index >= 0 && index < 5 ? imagequalitylevels::kDCTQualities[index] : 50;
}

GString JPXLevelName(int32_t level) {
    // Preset to the message for level 50, which unknown levels share.
    int32_t message = 4311177;
    switch (level) {
    case 0: message = 4311175; break;
    case 25: message = 4311176; break;
    case 75: message = 4311178; break;
    case 100: message = 4311179; break;
    case -1: message = 4311180; break;
    default: break;
    }
    GString name;
    LookupLocalizedString(message, name);
    return name;
}
