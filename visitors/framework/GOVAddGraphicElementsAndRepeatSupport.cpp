/*
 * Moves the repeat options between RepeatRecord and a visitor's settings, checks them, and works
 * out where the copies of an object go. Each record describes one axis. ComputeRepeatPositions
 * handles the horizontal axis and then the vertical one through ComputeRepeatOffsets, and crosses
 * the two lists of offsets into translation matrices. The status is shared along that path: the
 * caller must start it at kPlaced, because the code here only ever changes it to a failure.
 */
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cmath>

// The value-type codes are part of the stored data: a change here breaks saved action lists.
static_assert(GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::RepeatMode>::kType == 1040,
              "repeat mode code");
static_assert(GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::DistanceType>::kType == 1038,
              "distance type code");
static_assert(
    GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::DistanceBetweenType>::kType == 1039,
    "distance between type code");

namespace {

using RepeatSupport = GOVAddGraphicElementsAndRepeatSupport;

const int32_t kRepeatSupportCornerMessage = 471831;
const int32_t kRepeatSupportDistanceMessage = 471833;

// The argument's type picks the value type that is stored, so it has to be the very type that
// RepeatSupportRead later asks for under the same key.
template <class T>
GSharedObject<GValueImp> RepeatSupportValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Throws when the setting does not hold a T. The reference points into the stored value, so copy
// from it before the setting is replaced.
template <class T>
const T& RepeatSupportRead(const GOVisitorBase& visitor, const GBuffer& key) {
    const T* value = GetValueAs<T>(visitor.GetSetting(key).Get());
    if (value == nullptr)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

// An infinite edge makes the whole extent infinite. Plain subtraction could give NaN when both
// edges are the same infinity.
double RepeatSupportExtent(double a, double b) {
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

// Between centres the distance is itself the step from copy to copy, so a fill needs it above zero
// to have a finite count. The negated test also catches NaN.
bool RepeatSupportFillsByCentres(const RepeatSupport::RepeatRecord& record) {
    return record.repeatType == RepeatSupport::kFillRegion &&
           record.betweenType == RepeatSupport::kBetweenCenters && !(record.distance > 0);
}

} // namespace

// Repeat type and distribution share one setting as a pair. The keys and value types must stay in
// line with PublishRepeatSettings and LoadRepeatSettings.
void GOVAddGraphicElementsAndRepeatSupport::DeclareRepeatSettings(
    GOVisitorBase& visitor, const GBuffer& modeKey, const GBuffer& numberKey,
    const GBuffer& distanceKey, const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
    const RepeatRecord& record) {
    visitor.DeclareSetting(modeKey,
                           RepeatSupportValue(RepeatMode(record.repeatType, record.distribute)));
    visitor.DeclareSetting(numberKey, RepeatSupportValue(record.fixedNumber));
    visitor.DeclareSetting(distanceKey, RepeatSupportValue(record.distance));
    visitor.DeclareSetting(distanceTypeKey, RepeatSupportValue(record.distanceType));
    visitor.DeclareSetting(betweenKey, RepeatSupportValue(record.betweenType));
}

void GOVAddGraphicElementsAndRepeatSupport::PublishRepeatSettings(
    GOVisitorBase& visitor, const GBuffer& modeKey, const GBuffer& numberKey,
    const GBuffer& distanceKey, const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
    const RepeatRecord& record) {
    visitor.SetSetting(modeKey,
                       RepeatSupportValue(RepeatMode(record.repeatType, record.distribute)));
    visitor.SetSetting(numberKey, RepeatSupportValue(record.fixedNumber));
    visitor.SetSetting(distanceKey, RepeatSupportValue(record.distance));
    visitor.SetSetting(distanceTypeKey, RepeatSupportValue(record.distanceType));
    visitor.SetSetting(betweenKey, RepeatSupportValue(record.betweenType));
}

// Fields are filled one after another, so an exception from a later setting leaves the record
// partly updated.
void GOVAddGraphicElementsAndRepeatSupport::LoadRepeatSettings(
    const GOVisitorBase& visitor, const GBuffer& modeKey, const GBuffer& numberKey,
    const GBuffer& distanceKey, const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
    RepeatRecord& record) {
    const RepeatMode& mode = RepeatSupportRead<RepeatMode>(visitor, modeKey);
    record.repeatType = mode.first;
    record.distribute = mode.second;
    record.fixedNumber = RepeatSupportRead<int32_t>(visitor, numberKey);
    record.distance = RepeatSupportRead<double>(visitor, distanceKey);
    record.distanceType = RepeatSupportRead<DistanceType>(visitor, distanceTypeKey);
    record.betweenType = RepeatSupportRead<DistanceBetweenType>(visitor, betweenKey);
}

// Stops at the first problem and sets the message only when it returns false.
bool GOVAddGraphicElementsAndRepeatSupport::ValidateRepeat(const RepeatRecord& horizontal,
                                                           const RepeatRecord& vertical,
                                                           bool moveToCorner, int32_t blockAnchor,
                                                           int32_t regionAnchor, GString& message) {
    if (horizontal.repeatType != kNoRepeat || vertical.repeatType != kNoRepeat) {
        // Differing anchors matter only when at least one axis repeats; a single block may be
        // moved corner to corner freely.
        if (moveToCorner && blockAnchor != regionAnchor) {
            LookupLocalizedString(kRepeatSupportCornerMessage, message);
            return false;
        }
        if (RepeatSupportFillsByCentres(horizontal)) {
            LookupLocalizedString(kRepeatSupportDistanceMessage, message);
            return false;
        }
    }
    if (RepeatSupportFillsByCentres(vertical)) {
        LookupLocalizedString(kRepeatSupportDistanceMessage, message);
        return false;
    }
    return true;
}

// Here a is the object's extent, b the region's, and c the gap between neighbouring copies, so c +
// a is the step. Offsets are relative to the object's present position and start at 0.
void GOVAddGraphicElementsAndRepeatSupport::ComputeRepeatOffsets(double a, double b,
                                                                 const RepeatRecord& record,
                                                                 GTable<double>& offsets,
                                                                 int32_t& status) {
    double c = record.distance;
    if (record.betweenType == kBetweenCenters)
        c = record.distance - a;
    // The number of copies as a real number first, so that no count beyond the limit (nor one
    // that is no number) is ever made an integer.
    double n = 0;
    switch (record.repeatType) {
    case kNoRepeat:
        n = 1;
        break;
    case kFixedNumber:
        n = record.fixedNumber;
        break;
    case kFillRegion:
        // n copies need n * a + (n - 1) * c, which solved for n gives this quotient. With a = 20,
        // b = 100 and c = 10 it is 110 / 30, so 3 copies fit. A step that is not positive gives
        // none.
        n = c + a > 0 ? std::trunc((c + b) / (c + a)) : 0;
        break;
    default:
        n = 0;
        break;
    }
    // Rejects negative fixed numbers and the infinite count of an unbounded region as well. An
    // earlier failure in status is kept.
    if (!(n >= 0) || n > double(kMaxCopies)) {
        if (status == kPlaced)
            status = kNoCopyFits;
        return;
    }
    // Spreading 3 such copies would widen the gap from 10 to 20, which a maximum distance forbids.
    // A fourth copy brings it down to 20 / 3. If one more copy would overlap or pass the limit,
    // the status becomes kCopiesOverlap. The n >= 1 test also guards the division.
    if (record.repeatType == kFillRegion && record.distribute &&
        record.distanceType == kMaximumDistance && n >= 1 && n * (c + a) < c + b) {
        if ((b - (n + 1) * a) / n >= 0 && n + 1 <= double(kMaxCopies))
            n += 1;
        else
            status = kCopiesOverlap;
    }
    if (status != kPlaced)
        return;
    const int64_t count = int64_t(n);
    if (count == 0) {
        status = kNoCopyFits;
        return;
    }
    // Puts the last copy's far edge on the region's: 3 copies of 20 in 100 get gaps of 20 and
    // offsets 0, 40 and 80. A single copy has no gap to stretch and would divide by zero.
    if (record.distribute && count > 1)
        c = (b - double(count) * a) / double(count - 1);
    for (int64_t i = 0; i < count; ++i)
        offsets.Append(double(i) * (c + a));
}

void GOVAddGraphicElementsAndRepeatSupport::ComputeRepeatPositions(
    const GRectBase<double>& objectBox, const GRectBase<double>& region,
    const RepeatRecord& horizontal, const RepeatRecord& vertical, GTable<GMatrix>& positions,
    int32_t& status) {
    GTable<double> xs;
    GTable<double> ys;
    ComputeRepeatOffsets(RepeatSupportExtent(objectBox.mX0, objectBox.mX1),
                         RepeatSupportExtent(region.mX0, region.mX1), horizontal, xs, status);
    if (status != kPlaced)
        return;
    ComputeRepeatOffsets(RepeatSupportExtent(objectBox.mY0, objectBox.mY1),
                         RepeatSupportExtent(region.mY0, region.mY1), vertical, ys, status);
    if (status != kPlaced)
        return;
    // Each axis can be within the limit while the product is not; 64-bit arithmetic keeps the
    // product from overflowing.
    if (int64_t(xs.GetCount()) * int64_t(ys.GetCount()) > kMaxCopies) {
        status = kNoCopyFits;
        return;
    }
    // Appends column by column without clearing the table: xs {0, 30} and ys {0, 50} give (0, 0),
    // (0, 50), (30, 0), (30, 50). The failure returns above leave positions untouched.
    for (int32_t i = 0; i < xs.GetCount(); ++i)
        for (int32_t j = 0; j < ys.GetCount(); ++j)
            positions.Append(GMatrix(1, 0, 0, 1, xs[i], ys[j]));
}
