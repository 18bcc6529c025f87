/*
 * Selects images by comparing their effective resolution on two axes with one or two configured
 * numbers. SelectImageInterface first applies the image-type filter of GOVCheckImageResolution,
 * then passes both axes to the static Matches, which holds the comparison rules. The four members
 * are mirrored as named settings and stored in tagged records. ReadSettings also translates an
 * older record layout into the current members and then publishes them, so the rest of the class
 * deals with one set of comparator codes.
 */
#include "visitors/fontsimages/GOVSelectByImageResolution.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "core/text/GToleranceComparator.h"
#include "model/elements/GOImageInterface.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
namespace selectbyimageresolution {

const uint32_t kSelectByResolutionFlags = 0x1F000;
const int32_t kSelectByResolutionName = 410680;
const int32_t kDescriptionMessage = 410692;
const int32_t kRangeDescriptionMessage = 410693;
// Used by the range comparators only; the others round or truncate instead.
const double kSelectTolerance = 0.5;
const GBuffer kImageTypeKey("ImageType");
const GBuffer kComparatorKey("Comparator");
const GBuffer kResolution1Key("Resolution1");
const GBuffer kResolution2Key("Resolution2");
// Older records: comparison operator codes 0-6 to comparators.
const int32_t kOldOperatorComparators[] = {0, 0, 1, 6, 7, 3, 2};

GSharedObject<GValueImp> SelectResolutionValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

double RoundedHalfUp(double value) {
    // Halves go up: 319.5 becomes 320, while 319.4 becomes 319.
    return std::floor(value + 0.5);
}

} // namespace selectbyimageresolution
} // namespace

GOVSelectByImageResolution::GOVSelectByImageResolution(int32_t comparator, int32_t resolution1,
                                                       int32_t resolution2, int32_t imageType)
    : mComparator(comparator), mResolution1(resolution1), mResolution2(resolution2),
      mImageType(imageType) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbyimageresolution::kSelectByResolutionFlags);
    SetSubID(0);
}

GOVSelectByImageResolution::GOVSelectByImageResolution(const GOVSelectByImageResolution& other) =
    default;

GOVSelectByImageResolution::~GOVSelectByImageResolution() = default;

GOVisitorBase* GOVSelectByImageResolution::Clone() const {
    return new GOVSelectByImageResolution(*this);
}

int32_t GOVSelectByImageResolution::GetVersion() const {
    return 3;
}

void GOVSelectByImageResolution::GetName(GString& out) const {
    LookupLocalizedString(selectbyimageresolution::kSelectByResolutionName, out);
}

void GOVSelectByImageResolution::GetDescription(GString& out) const {
    using namespace selectbyimageresolution;
    // Comparators 4 and 5 are the ones that use the second resolution, so they get a text of their
    // own.
    const bool range = mComparator == 4 || mComparator == 5;
    LookupLocalizedString(range ? kRangeDescriptionMessage : kDescriptionMessage, out);
    GString type;
    // A text id of 0 means there is no text, and the argument stays empty.
    if (const int32_t text = GOVCheckImageResolution::ImageTypeText(mImageType))
        LookupLocalizedString(text, type);
    GString comparator;
    if (const int32_t text = GOVCheckImageResolution::ResolutionComparatorText(mComparator))
        LookupLocalizedString(text, comparator);
    const GString first(std::to_string(mResolution1).c_str());
    const GString second(std::to_string(mResolution2).c_str());
    // The order is fixed by the message texts: type, comparator, then both numbers. The second
    // number is passed even when the comparator does not use it.
    out.ReplaceArgs(GTable<const GString*>{&type, &comparator, &first, &second});
}

void GOVSelectByImageResolution::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kResolution1Tag, mResolution1);
    record.WriteLong(kResolution2Tag, mResolution2);
    record.WriteLong(kComparatorTag, mComparator);
    record.WriteLong(kImageTypeTag, mImageType);
}

bool GOVSelectByImageResolution::ReadSettings(const GOTaggedRecord& record) {
    // The version has to be known before any tag is read, because the layouts reuse tag numbers:
    // tag 1 is the first resolution in a current record but the operator code in an older one, and
    // tag 2 is the second resolution or the only one.
    if (ReadVersions(record) >= 3) {
        record.ReadLong(kResolution1Tag, mResolution1);
        record.ReadLong(kResolution2Tag, mResolution2);
        record.ReadLong(kComparatorTag, mComparator);
        record.ReadLong(kImageTypeTag, mImageType);
        if (mImageType == 3)
            mImageType = 0;
    } else {
        int32_t op = 0;
        record.ReadLong(kResolution1Tag, op);
        // Code 3 becomes comparator 6 (equal) and code 5 becomes 3 (at least). The range check
        // protects the table index; a code outside 0 to 6 falls back to 0.
        mComparator = op >= 0 && op <= 6 ? selectbyimageresolution::kOldOperatorComparators[op] : 0;
        record.ReadLong(kResolution2Tag, mResolution1);
        // The table yields no range comparator, so Matches does not consult this value for such a
        // record. It equals the second resolution of the registered instance.
        mResolution2 = 400;
        mImageType = 0;
    }
    PublishValues();
    return true;
}

void GOVSelectByImageResolution::PublishDefaults() {
    using namespace selectbyimageresolution;
    DeclareSetting(kImageTypeKey, SelectResolutionValue(mImageType));
    DeclareSetting(kComparatorKey, SelectResolutionValue(mComparator));
    DeclareSetting(kResolution1Key, SelectResolutionValue(mResolution1));
    DeclareSetting(kResolution2Key, SelectResolutionValue(mResolution2));
}

void GOVSelectByImageResolution::PublishValues() {
    using namespace selectbyimageresolution;
    SetSetting(kImageTypeKey, SelectResolutionValue(mImageType));
    SetSetting(kComparatorKey, SelectResolutionValue(mComparator));
    SetSetting(kResolution1Key, SelectResolutionValue(mResolution1));
    SetSetting(kResolution2Key, SelectResolutionValue(mResolution2));
}

void GOVSelectByImageResolution::LoadSettings() {
    using namespace selectbyimageresolution;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolution1Key).Get()))
        mResolution1 = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolution2Key).Get()))
        mResolution2 = *value;
    const int32_t* comparator = GetValueAs<int32_t>(GetSetting(kComparatorKey).Get());
    // Unlike the resolutions, which keep their old values, a missing comparator becomes -1.
    // Matches has no case for it and answers false, so nothing is selected.
    mComparator = comparator ? *comparator : -1;
    const int32_t* type = GetValueAs<int32_t>(GetSetting(kImageTypeKey).Get());
    mImageType = type ? *type : -1;
}

bool GOVSelectByImageResolution::Matches(double x, double y, int32_t comparator,
                                         int32_t resolution1, int32_t resolution2) {
    using namespace selectbyimageresolution;
    // The axes may come in either order; the lower one decides the "less than" cases and the
    // higher one the "more than" cases.
    const double lo = std::min(x, y);
    const double hi = std::max(x, y);
    const auto equalOn = [&](double v) {
        // For values from 0.5 up this accepts two neighbouring whole numbers: 300.2 gives the
        // bounds 299 and 300, so either setting counts as equal.
        return std::trunc(v - 0.5) <= resolution1 && resolution1 <= std::trunc(v + 0.5);
    };
    switch (comparator) {
    case 0:
        // With a setting of 320, an axis of 319.4 rounds to 319 and matches, while 319.5 rounds to
        // 320 and does not.
        return RoundedHalfUp(lo) < resolution1;
    case 1:
        return RoundedHalfUp(lo) <= resolution1;
    case 2:
        return RoundedHalfUp(hi) > resolution1;
    case 3:
        return RoundedHalfUp(hi) >= resolution1;
    case 4:
        // The higher axis is held against the lower bound and the lower axis against the upper
        // bound, so neither axis has to lie inside: 100 by 500 matches the range 320 to 400
        // because it spans it. The codes given to GToleranceComparator are not this method's
        // comparator numbers.
        return GToleranceComparator(6, kSelectTolerance).Compare(hi, resolution1) &&
               GToleranceComparator(1, kSelectTolerance).Compare(lo, resolution2);
    case 5:
        return GToleranceComparator(5, kSelectTolerance).Compare(hi, resolution1) &&
               GToleranceComparator(2, kSelectTolerance).Compare(lo, resolution2);
    case 6:
        return equalOn(x) || equalOn(y);
    case 7:
        // The exact opposite of case 6: one axis that counts as equal is enough to refuse the
        // image.
        return !equalOn(x) && !equalOn(y);
    default:
        return false;
    }
}

bool GOVSelectByImageResolution::SelectImageInterface(GOImageInterface* image) {
    if (!image || !GOVCheckImageResolution::PassesImageType(*image, mImageType))
        return false;
    double x = 0.0;
    double y = 0.0;
    image->GetEffectiveResolution(x, y);
    return Matches(x, y, mComparator, mResolution1, mResolution2);
}

void CreateSelectByImageResolution(GOVisitorRegistration&) {
    // By default this selects images of type 0 whose lower axis rounds to less than 320; the 400
    // matters once a range comparator is set.
    Register(new GOVSelectByImageResolution(0, 320, 400, 0));
}
