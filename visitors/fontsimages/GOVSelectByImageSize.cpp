/*
 * Selects images when at least one of their two dimensions satisfies a comparison with a
 * configured size. The size and the operator code are held in members, mirrored as named settings
 * and stored in tagged records. ReadSettings and LoadSettings update the members from a record or
 * from the settings, and SelectImageInterface works from the members alone.
 */
#include "visitors/fontsimages/GOVSelectByImageSize.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/elements/GOImageInterface.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>
#include <utility>

namespace {
namespace selectbyimagesize {

const uint32_t kSelectByImageSizeFlags = 0x1F000;
const int32_t kSelectByImageSizeName = 473900;
const int32_t kSelectByImageSizeDescription = 473901;
// Plus the operator code: "less than" ... "more than".
const int32_t kOperatorTextBase = 439999;
const GBuffer kSizeKey("Size");
const GBuffer kCompareOperatorKey("CompareOperator");

GSharedObject<GValueImp> ImageSizeValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectbyimagesize
} // namespace

GOVSelectByImageSize::GOVSelectByImageSize(int32_t size, int32_t comparison)
    : mSize(size), mComparison(comparison) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbyimagesize::kSelectByImageSizeFlags);
    SetSubID(0);
}

GOVSelectByImageSize::GOVSelectByImageSize(const GOVSelectByImageSize& other) = default;

GOVSelectByImageSize::~GOVSelectByImageSize() = default;

GOVisitorBase* GOVSelectByImageSize::Clone() const {
    return new GOVSelectByImageSize(*this);
}

void GOVSelectByImageSize::GetName(GString& out) const {
    LookupLocalizedString(selectbyimagesize::kSelectByImageSizeName, out);
}

void GOVSelectByImageSize::GetDescription(GString& out) const {
    LookupLocalizedString(selectbyimagesize::kSelectByImageSizeDescription, out);
    GString comparison;
    // Codes 1 to 6 map to the consecutive messages 440000 to 440005. Any other code, such as the 0
    // that LoadSettings can leave, shows as an empty comparison instead of looking up an unrelated
    // message.
    if (mComparison >= 1 && mComparison <= 6)
        LookupLocalizedString(selectbyimagesize::kOperatorTextBase + mComparison, comparison);
    out.ReplaceArgs(comparison, GString(std::to_string(mSize).c_str()));
}

void GOVSelectByImageSize::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSizeTag, mSize);
    record.WriteLong(kOperatorTag, mComparison);
}

bool GOVSelectByImageSize::ReadSettings(const GOTaggedRecord& record) {
    // Both tags are read without asking for a version, so a change in their meaning would also
    // affect records already stored.
    record.ReadLong(kSizeTag, mSize);
    record.ReadLong(kOperatorTag, mComparison);
    // Brings the named settings into line with the members; otherwise a later LoadSettings would
    // put the former values back.
    PublishValues();
    return true;
}

void GOVSelectByImageSize::PublishDefaults() {
    DeclareSetting(selectbyimagesize::kSizeKey, selectbyimagesize::ImageSizeValue(mSize));
    DeclareSetting(selectbyimagesize::kCompareOperatorKey,
                   selectbyimagesize::ImageSizeValue(mComparison));
}

void GOVSelectByImageSize::PublishValues() {
    SetSetting(selectbyimagesize::kSizeKey, selectbyimagesize::ImageSizeValue(mSize));
    SetSetting(selectbyimagesize::kCompareOperatorKey,
               selectbyimagesize::ImageSizeValue(mComparison));
}

void GOVSelectByImageSize::LoadSettings() {
    // A missing size keeps the current one, whereas a missing operator below is set to 0, outside
    // the codes that have a text.
    if (const int32_t* size = GetValueAs<int32_t>(GetSetting(selectbyimagesize::kSizeKey).Get()))
        mSize = *size;
    const int32_t* comparison =
        GetValueAs<int32_t>(GetSetting(selectbyimagesize::kCompareOperatorKey).Get());
    mComparison = comparison ? *comparison : 0;
}

bool GOVSelectByImageSize::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    const std::pair<int32_t, int32_t> size = image->GetSize();
    const GComparator<double> comparator(mComparison);
    // One dimension is enough: with size 64 and "less than", a 50 by 1000 image is selected
    // because of the 50, and a 64 by 64 image is not. To demand both dimensions, the two tests
    // would have to be joined with "and".
    return comparator.Compare(size.first, mSize) || comparator.Compare(size.second, mSize);
}

void CreateSelectByImageSize(GOVisitorRegistration&) {
    // The registered instance uses size 64 with operator 1, "less than", so it picks images that
    // are narrow in at least one direction.
    Register(new GOVSelectByImageSize(64, 1));
}
