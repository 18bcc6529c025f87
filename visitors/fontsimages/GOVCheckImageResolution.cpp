/*
 * Compares the effective resolution of an image with one or two reference values and logs one
 * finding when either axis matches. CheckImageInterface hands the image to CheckOneImage, which
 * tests it and then calls itself for the image's soft mask, down to a fixed depth.
 * ConfigurationCreated logs the parts of the report that depend only on the settings. Comparator
 * and image type decide the visitor id through UpdateID, and the id in turn decides which tags a
 * settings record holds, so the id has to be right before WriteSettings or ReadSettings runs.
 */
#include "visitors/fontsimages/GOVCheckImageResolution.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "core/text/GToleranceComparator.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
namespace checkimageresolution {

const uint32_t kCheckImageResolutionFlags = 0x1F000;
const int32_t kCheckImageResolutionName = 473880;
const int32_t kDescriptionMessage = 473881;
const int32_t kRangeDescriptionMessage = 473882;
const int32_t kFindingMessage = 4311540;
const int32_t kRangeFindingMessage = 4311541;
const int32_t kStrictlyBetweenText = 4310985;
const int32_t kBetweenText = 4310986;
// Indexed by image type, as kTypeTexts is. These texts go into the report, those of kTypeTexts
// into the description.
const int32_t kReportTypeTexts[] = {4309503, 4309504, 4309505};
const int32_t kTypeTexts[] = {473885, 473886, 473887};
const double kResolutionTolerance = 0.5;
// The image itself has depth 0, so masks at depths 1 to 4 are tested and the mask of the one at
// depth 4 is not.
const int32_t kMaxSoftMaskDepth = 4;
const GBuffer kImageTypeKey("ImageType");
const GBuffer kComparatorKey("Comparator");
const GBuffer kResolution1Key("Resolution1");
const GBuffer kResolution2Key("Resolution2");
const GBuffer kIgnoreSoftMaskKey("IgnoreSoftMask");

// The message and the GToleranceComparator operator code of one comparator.
struct ComparatorRow {
    int32_t text;
    int32_t op;
};
// Indexed by the comparator code, so the order of the rows must not change. The operator 1 in rows
// 4 and 5 is only a filler: AxisMatches handles both range comparators with two comparisons of its
// own before it looks here.
const ComparatorRow kComparatorRows[] = {{440000, 1}, {440001, 2}, {440005, 6}, {440004, 5},
                                         {473883, 1}, {473884, 1}, {440002, 3}, {440003, 4}};

// By id: image type and comparator.
struct IdRow {
    int32_t id;
    int32_t imageType;
    int32_t comparator;
};
// Only the strict comparators 0 and 2 have an id per image type. The others share kRangeID, and
// their records must therefore carry comparator and image type. UpdateID reads the table forwards,
// ReadSettings backwards from id to pair.
const IdRow kIdRows[] = {{1133, 0, 0}, {1134, 0, 2}, {1150, 1, 0},
                         {1151, 1, 2}, {1148, 2, 0}, {1149, 2, 2}};

GSharedObject<GValueImp> ResolutionLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> ResolutionBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Rounds to a whole number within the int32_t range, so 149.5 gives 150 and 1e12 gives the largest
// value. The negated comparisons also catch NaN, which ends in the first branch as the smallest
// value and never reaches the conversion.
int32_t RoundedResolution(double value) {
    if (!(value > -2147483648.0))
        return std::numeric_limits<int32_t>::min();
    if (!(value < 2147483647.0))
        return std::numeric_limits<int32_t>::max();
    return int32_t(std::lround(value));
}

// Clears the unique-id mark however the nested check ends.
class UniqueObjectIDScope {
public:
    explicit UniqueObjectIDScope(GrDefaultLogging& logging) : mLogging(logging) {
        mLogging.UseUniqueObjectID();
    }
    ~UniqueObjectIDScope() { mLogging.ClearUniqueObjectID(); }
    // A copy would clear the mark a second time, possibly while another check still needs it.
    UniqueObjectIDScope(const UniqueObjectIDScope&) = delete;
    UniqueObjectIDScope& operator=(const UniqueObjectIDScope&) = delete;

private:
    GrDefaultLogging& mLogging;
};

} // namespace checkimageresolution
} // namespace

GOVCheckImageResolution::GOVCheckImageResolution(int32_t imageType, int32_t comparator,
                                                 int32_t resolution1, int32_t resolution2,
                                                 bool ignoreSoftMask)
    : mImageType(imageType), mComparator(comparator), mResolution1(resolution1),
      mResolution2(resolution2), mIgnoreSoftMask(ignoreSoftMask) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    UpdateID();
    // Declares the current field values as the defaults, so the fields have to be set before this
    // call.
    PublishDefaults();
    SetFlags(checkimageresolution::kCheckImageResolutionFlags);
    SetSubID(0);
}

// The second reference of 300 matters only to comparators 4 and 5. ReadSettings falls back to the
// same number.
GOVCheckImageResolution::GOVCheckImageResolution(int32_t imageType, int32_t comparator,
                                                 int32_t resolution1, bool ignoreSoftMask)
    : GOVCheckImageResolution(imageType, comparator, resolution1, 300, ignoreSoftMask) {}

GOVCheckImageResolution::GOVCheckImageResolution(const GOVCheckImageResolution& other) = default;

GOVCheckImageResolution::~GOVCheckImageResolution() = default;

GOVisitorBase* GOVCheckImageResolution::Clone() const {
    return new GOVCheckImageResolution(*this);
}

int32_t GOVCheckImageResolution::GetVersion() const {
    return 4;
}

void GOVCheckImageResolution::UpdateID() {
    // The strict comparators look up their own id: comparator 2 with image type 1 gives 1151. With
    // an image type outside the table, such as -1, the id stays as it was.
    if (mComparator == 0 || mComparator == 2) {
        for (const checkimageresolution::IdRow& row : checkimageresolution::kIdRows)
            if (row.imageType == mImageType && row.comparator == mComparator) {
                SetID(row.id);
                return;
            }
        return;
    }
    // 0 and 2 have returned above, so this covers 1 and 3 to 7.
    if (mComparator >= 1 && mComparator <= 7)
        SetID(kRangeID);
}

// Picks the version by what has to be stored. The soft mask flag needs 4 whatever the comparator
// is. Without it, an id from the table needs 1, comparators 6 and 7 need 3, and the rest under
// kRangeID need 2.
int32_t GOVCheckImageResolution::RecordVersion() const {
    if (mIgnoreSoftMask)
        return 4;
    if (GetID() != kRangeID)
        return 1;
    return mComparator == 6 || mComparator == 7 ? 3 : 2;
}

int32_t GOVCheckImageResolution::ResolutionComparatorText(int32_t comparator) {
    return comparator >= 0 && comparator <= 7
               ? checkimageresolution::kComparatorRows[comparator].text
               : 0;
}

int32_t GOVCheckImageResolution::ResolutionComparatorOperator(int32_t comparator) {
    return comparator >= 0 && comparator <= 7
               ? checkimageresolution::kComparatorRows[comparator].op
               : 1;
}

int32_t GOVCheckImageResolution::ImageTypeText(int32_t imageType) {
    return imageType >= 0 && imageType <= 2 ? checkimageresolution::kTypeTexts[imageType] : 0;
}

bool GOVCheckImageResolution::PassesImageType(GOImageInterface& image, int32_t imageType) {
    if (imageType == 0)
        return true;
    if (imageType != 1 && imageType != 2)
        return false;
    // An image mask counts as 1-bit whatever its bit depth says. An image with 1 bit in each of
    // three components does not, so it belongs to type 1.
    const bool oneBit = image.IsImageMask() ||
                        (image.GetBitsPerComponent() == 1 && image.GetComponentCount() == 1);
    return imageType == 1 ? !oneBit : oneBit;
}

bool GOVCheckImageResolution::AxisMatches(double value, int32_t comparator, int32_t resolution1,
                                          int32_t resolution2) {
    using checkimageresolution::kResolutionTolerance;
    // Operators 6 and 1 are those of "more than" and "less than" in the table. With references 72
    // and 300, a value of 150 passes both comparisons, while 400 fails the second.
    if (comparator == 4)
        return GToleranceComparator(6, kResolutionTolerance).Compare(value, resolution1) &&
               GToleranceComparator(1, kResolutionTolerance).Compare(value, resolution2);
    // The same with operators 5 and 2, which let the references themselves match.
    if (comparator == 5)
        return GToleranceComparator(5, kResolutionTolerance).Compare(value, resolution1) &&
               GToleranceComparator(2, kResolutionTolerance).Compare(value, resolution2);
    // Needed because ResolutionComparatorOperator answers 1 for an unknown code. Without this
    // guard, comparator -1 would act as "less than".
    if (comparator < 0 || comparator > 7)
        return false;
    return GToleranceComparator(ResolutionComparatorOperator(comparator), kResolutionTolerance)
        .Compare(value, resolution1);
}

// Axes of 149.5 and 300.2 give "150 x 300".
void GOVCheckImageResolution::ResolutionText(double x, double y, GString& out) {
    const std::string text = std::to_string(checkimageresolution::RoundedResolution(x)) + " x " +
                             std::to_string(checkimageresolution::RoundedResolution(y));
    out = GString(text.c_str());
}

void GOVCheckImageResolution::GetName(GString& out) const {
    LookupLocalizedString(checkimageresolution::kCheckImageResolutionName, out);
}

void GOVCheckImageResolution::GetDescription(GString& out) const {
    using namespace checkimageresolution;
    // Both messages get the same four arguments in the same order: image type, comparator, first
    // and second reference. An image type or comparator without a text leaves its argument empty.
    const bool range = mComparator == 4 || mComparator == 5;
    LookupLocalizedString(range ? kRangeDescriptionMessage : kDescriptionMessage, out);
    GString type;
    if (const int32_t text = ImageTypeText(mImageType))
        LookupLocalizedString(text, type);
    GString comparator;
    if (const int32_t text = ResolutionComparatorText(mComparator))
        LookupLocalizedString(text, comparator);
    const GString first(std::to_string(mResolution1).c_str());
    const GString second(std::to_string(mResolution2).c_str());
    out.ReplaceArgs(GTable<const GString*>{&type, &comparator, &first, &second});
}

// The version goes first because it decides which of the other tags follow. The first reference is
// written for each version.
void GOVCheckImageResolution::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = RecordVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    if (version == 4)
        record.WriteBool(kIgnoreSoftMaskTag, mIgnoreSoftMask);
    // Other ids already imply comparator and image type, so those records leave them out, even at
    // version 4.
    if (version >= 2 && GetID() == kRangeID) {
        record.WriteLong(kResolution2Tag, mResolution2);
        record.WriteLong(kComparatorTag, mComparator);
        record.WriteLong(kImageTypeTag, mImageType);
    }
    record.WriteLong(kResolution1Tag, mResolution1);
}

bool GOVCheckImageResolution::ReadSettings(const GOTaggedRecord& record) {
    // Everything is reset first, so that no earlier setting survives a record that holds only some
    // of the tags.
    mResolution1 = 0;
    mImageType = 0;
    mComparator = 0;
    mIgnoreSoftMask = false;
    mResolution2 = 300;
    const int32_t version = ReadVersions(record);
    // An unknown version is not an error: the reset values are published and the result is still
    // true.
    if (version < 1 || version > 4) {
        PublishValues();
        return true;
    }
    if (version == 4)
        record.ReadBool(kIgnoreSoftMaskTag, mIgnoreSoftMask);
    // The id must already be the one the record was written under. Nothing in this method sets it.
    if (version >= 2 && GetID() == kRangeID) {
        record.ReadLong(kResolution2Tag, mResolution2);
        record.ReadLong(kComparatorTag, mComparator);
        record.ReadLong(kImageTypeTag, mImageType);
        // Image type 3 in a record is taken as 0, every image.
        if (mImageType == 3)
            mImageType = 0;
    }
    record.ReadLong(kResolution1Tag, mResolution1);
    int32_t probe = 0;
    // The probe only tells whether the record has a second reference. If not, comparator and image
    // type come from the id: 1149 gives image type 2 and comparator 2. Under kRangeID no row
    // matches, so the values read above stay.
    if (!record.ReadLong(kResolution2Tag, probe)) {
        mResolution2 = 300;
        for (const checkimageresolution::IdRow& row : checkimageresolution::kIdRows)
            if (row.id == GetID()) {
                mImageType = row.imageType;
                mComparator = row.comparator;
            }
    }
    PublishValues();
    return true;
}

void GOVCheckImageResolution::PublishDefaults() {
    using namespace checkimageresolution;
    DeclareSetting(kImageTypeKey, ResolutionLongValue(mImageType));
    DeclareSetting(kComparatorKey, ResolutionLongValue(mComparator));
    DeclareSetting(kResolution1Key, ResolutionLongValue(mResolution1));
    DeclareSetting(kResolution2Key, ResolutionLongValue(mResolution2));
    DeclareSetting(kIgnoreSoftMaskKey, ResolutionBoolValue(mIgnoreSoftMask));
}

// Must cover the same keys as PublishDefaults, so that the settings follow the fields after a
// record is read.
void GOVCheckImageResolution::PublishValues() {
    using namespace checkimageresolution;
    SetSetting(kImageTypeKey, ResolutionLongValue(mImageType));
    SetSetting(kComparatorKey, ResolutionLongValue(mComparator));
    SetSetting(kResolution1Key, ResolutionLongValue(mResolution1));
    SetSetting(kResolution2Key, ResolutionLongValue(mResolution2));
    SetSetting(kIgnoreSoftMaskKey, ResolutionBoolValue(mIgnoreSoftMask));
}

void GOVCheckImageResolution::LoadSettings() {
    using namespace checkimageresolution;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolution1Key).Get()))
        mResolution1 = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolution2Key).Get()))
        mResolution2 = *value;
    // A missing comparator or image type becomes -1, which AxisMatches and PassesImageType both
    // refuse, so the check then reports nothing. The references and the flag keep their old values
    // instead.
    const int32_t* comparator = GetValueAs<int32_t>(GetSetting(kComparatorKey).Get());
    mComparator = comparator ? *comparator : -1;
    const int32_t* type = GetValueAs<int32_t>(GetSetting(kImageTypeKey).Get());
    mImageType = type ? *type : -1;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kIgnoreSoftMaskKey).Get()))
        mIgnoreSoftMask = *flag;
    // Has to come last, since it needs both the comparator and the image type just loaded.
    UpdateID();
}

// Tests one image, then its soft mask. The mask is tested whether or not the image passed the type
// filter or gave a finding, because an image of several bits may well have a 1-bit mask.
void GOVCheckImageResolution::CheckOneImage(GOImageInterface& image, int32_t depth) {
    if (mIgnoreSoftMask && GOContextStack::GetSoftMaskCount() > 0)
        return;
    if (PassesImageType(image, mImageType)) {
        double x = 0.0;
        double y = 0.0;
        image.GetEffectiveResolution(x, y);
        // One matching axis is enough, and two still give a single finding. With "less than 100",
        // an image of 72 x 300 is reported once, with both numbers in the text.
        if (AxisMatches(x, mComparator, mResolution1, mResolution2) ||
            AxisMatches(y, mComparator, mResolution1, mResolution2)) {
            GString text;
            ResolutionText(x, y, text);
            LogOwnString(GName("ActualResolution"), text);
        }
    }
    if (mIgnoreSoftMask || !image.GetKindSet().Intersects(GOObjectKindSet(GOImage::kKind)))
        return;
    auto* xobject = dynamic_cast<GOImage*>(&image);
    // A soft mask that names itself, or masks that name each other, end after a few steps.
    if (!xobject || depth >= checkimageresolution::kMaxSoftMaskDepth || !xobject->HasSoftMask())
        return;
    GOImageResource* softMask = xobject->GetSoftMask();
    if (!softMask)
        return;
    GOImage mask(softMask);
    // The mask has its own pixel count but covers the same area. Over a width of 2 inches, an
    // image 600 pixels wide has 300 per inch, its 300 pixel mask only 150.
    mask.SetMatrix(image.GetMatrix());
    // Has to stand before the nested call, so that the mask's finding is logged under the mark. A
    // deeper mask clears the mark on its way out, but by then this mask has been tested.
    checkimageresolution::UniqueObjectIDScope scope(*this);
    CheckOneImage(mask, depth + 1);
}

void GOVCheckImageResolution::CheckImageInterface(GOImageInterface* image) {
    if (image)
        CheckOneImage(*image, 0);
}

void GOVCheckImageResolution::ConfigurationCreated() {
    using namespace checkimageresolution;
    // A range reports its two references under separate keys. The other comparators report one
    // reference and their operator.
    if (mComparator == 4 || mComparator == 5) {
        SetMessage(kRangeFindingMessage);
        LogOwnStringIDNoInstance(GName("Comparator"),
                                 mComparator == 4 ? kStrictlyBetweenText : kBetweenText);
        LogNumberConstant(GName("ReferenceResolutionLow"), mResolution1);
        LogNumberConstant(GName("ReferenceResolutionHigh"), mResolution2);
    } else {
        SetMessage(kFindingMessage);
        LogComparatorConstant(GName("Comparator"), ResolutionComparatorOperator(mComparator));
        LogNumberConstant(GName("ReferenceResolution"), mResolution1);
    }
    // Keeps an image type such as -1 from indexing outside the table.
    if (mImageType >= 0 && mImageType <= 2)
        LogOwnStringIDNoInstance(GName("ImageType"), kReportTypeTexts[mImageType]);
}

void CreateCheckImageResolution(GOVisitorRegistration&) {
    // Pairs of image type and comparator. The first six each have an id of their own in kIdRows,
    // and the last stands for kRangeID.
    const int32_t kPrototypes[][2] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {0, 4}};
    for (const auto& prototype : kPrototypes)
        Register(new GOVCheckImageResolution(prototype[0], prototype[1], 72, 300, false));
}
