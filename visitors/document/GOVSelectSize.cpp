/*
 * Selects elements by comparing the width or height of their bounding box with a wanted size. The
 * criteria are held in members and mirrored as published settings: Set and ReadSettings push the
 * members out, and LoadSettings pulls edited values back in. SelectElement works from the members
 * alone, reducing the box to one length and leaving the verdict to GOVComparator.
 */
#include "visitors/document/GOVSelectSize.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVElementOrientation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <limits>

namespace selectsize {

const int32_t kName = 471400;
const int32_t kDescription = 471401;
// Base for an offset: mDirection is added to it, so kWidth (1) looks up 471405 and kHeight (2)
// looks up 471406. The operator symbols work the same way, operator 1 giving 440100. New direction
// or operator values need a text at the matching place.
const int32_t kDirectionTexts = 471404;
const int32_t kOperatorSymbols = 440099;
const uint32_t kFlags = 0x4000;
const double kTolerance = 0.01;

const GBuffer kDirectionKey("Direction");
const GBuffer kOperatorKey("Operator");
const GBuffer kSizeKey("Size");
const GBuffer kRotationKey("UsePageRotation");

// The value types made by these three helpers must stay in step with the types LoadSettings asks
// for: int32_t, double and bool.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectsize

GOVSelectSize::GOVSelectSize()
    : mDirection(kWidth), mOperator(1), mSize(0), mUsePageRotation(true) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectsize::kFlags);
}

GOVSelectSize::GOVSelectSize(const GOVSelectSize& other) = default;

GOVSelectSize::~GOVSelectSize() = default;

// Publishing at the end keeps the settings equal to the members; otherwise a later LoadSettings
// would bring the old criteria back.
void GOVSelectSize::Set(int32_t direction, int32_t comparison, double size, bool usePageRotation) {
    mDirection = direction;
    mOperator = comparison;
    mSize = size;
    mUsePageRotation = usePageRotation;
    PublishValues();
}

GOVisitorBase* GOVSelectSize::Clone() const {
    return new GOVSelectSize(*this);
}

int32_t GOVSelectSize::GetVersion() const {
    return 2;
}

void GOVSelectSize::GetName(GString& out) const {
    LookupLocalizedString(selectsize::kName, out);
}

void GOVSelectSize::GetDescription(GString& out) const {
    LookupLocalizedString(selectsize::kDescription, out);
    GString direction;
    LookupLocalizedString(selectsize::kDirectionTexts + mDirection, direction);
    GString comparison;
    LookupLocalizedString(selectsize::kOperatorSymbols + mOperator, comparison);
    out.ReplaceArgs(direction, comparison, FormatLength(mSize, 2));
}

void GOVSelectSize::WriteSettings(const GOTaggedRecord& record) const {
    // The version depends on the data: 1 while page rotation is used, 2 when it is not. The
    // rotation tag is written in the second case only, so its absence stands for true.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mUsePageRotation ? 1 : 2});
    record.WriteLong(kDirectionTag, mDirection);
    record.WriteLong(kOperatorTag, mOperator);
    record.WriteDouble(kSizeTag, mSize);
    if (!mUsePageRotation)
        record.WriteBool(kUsePageRotationTag, false);
}

bool GOVSelectSize::ReadSettings(const GOTaggedRecord& record) {
    // Set before reading because a version 1 record has no rotation tag. Without this, an object
    // that held false would keep it after loading such a record.
    mUsePageRotation = true;
    const int32_t version = ReadVersions(record);
    if (version == 2)
        record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    // For a version outside 0 to 2 the direction, operator and size keep their present values, and
    // the load still succeeds. A missing size in a known version becomes 0.
    if (version >= 0 && version <= 2) {
        record.ReadLong(kDirectionTag, mDirection);
        record.ReadLong(kOperatorTag, mOperator);
        if (!record.ReadDouble(kSizeTag, mSize))
            mSize = 0;
    }
    PublishValues();
    return true;
}

void GOVSelectSize::PublishDefaults() {
    DeclareSetting(selectsize::kDirectionKey, selectsize::LongValue(mDirection));
    DeclareSetting(selectsize::kOperatorKey, selectsize::LongValue(mOperator));
    DeclareSetting(selectsize::kSizeKey, selectsize::DoubleValue(mSize));
    DeclareSetting(selectsize::kRotationKey, selectsize::BoolValue(mUsePageRotation));
}

void GOVSelectSize::PublishValues() {
    SetSetting(selectsize::kDirectionKey, selectsize::LongValue(mDirection));
    SetSetting(selectsize::kOperatorKey, selectsize::LongValue(mOperator));
    SetSetting(selectsize::kSizeKey, selectsize::DoubleValue(mSize));
    SetSetting(selectsize::kRotationKey, selectsize::BoolValue(mUsePageRotation));
}

// A direction, size or rotation setting that yields no value leaves its member unchanged, whereas
// a missing operator becomes 0.
void GOVSelectSize::LoadSettings() {
    if (const int32_t* direction = GetValueAs<int32_t>(GetSetting(selectsize::kDirectionKey).Get()))
        mDirection = *direction;
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(selectsize::kOperatorKey).Get());
    mOperator = comparison ? *comparison : 0;
    if (const double* size = GetValueAs<double>(GetSetting(selectsize::kSizeKey).Get()))
        mSize = *size;
    if (const bool* rotation = GetValueAs<bool>(GetSetting(selectsize::kRotationKey).Get()))
        mUsePageRotation = *rotation;
}

bool GOVSelectSize::SelectElement(GOElement* element) {
    if (elementorientation::InNestedContent())
        return false;
    GRectBase<double> box;
    // The second argument picks the space of the box: 2 as the page shows it, 1 in the page's own
    // space. On a page turned by 90 degrees this swaps width and height.
    element->GetBBox(box, mUsePageRotation ? 2 : 1);
    const double inf = std::numeric_limits<double>::infinity();
    // One infinite edge makes the whole box unbounded. A box from 0 to 100 across but endless
    // upwards measures infinity for the width too, not 100.
    const bool unbounded = box.mX0 == -inf || box.mY0 == -inf || box.mX1 == inf || box.mY1 == inf;
    double measure = 0;
    if (mDirection == kWidth)
        measure = unbounded ? inf : box.mX1 - box.mX0;
    else if (mDirection == kHeight)
        measure = unbounded ? inf : box.mY1 - box.mY0;
    // The measure goes in first and the wanted size second, the same order as in the description.
    // Swapping them would turn a "less than" into a "greater than".
    return GOVComparator(mOperator, GOVComparator::kCoordinatesUnit, GOVComparator::kTolerance,
                         selectsize::kTolerance)
        .Compare(measure, mSize);
}

void CreateSelectSize(GOVisitorRegistration&) {
    Register(new GOVSelectSize());
}
