/*
 * Wraps plain values as typed setting values, reads them back from a visitor by key, and measures
 * boxes. The two directions have to agree on the type, since a load takes a value only if the
 * setting holds exactly the type asked for.
 */
#include "visitors/document/GOVPageBoxSelectValues.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cmath>
#include <limits>

namespace pageboxselect {

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// The number is stored under the enum type, not as int32_t, because LoadBoxType asks for the enum;
// a value made by LongValue would not be picked up there.
GSharedObject<GValueImp> BoxTypeValue(int32_t boxType) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(boxType)));
}

// The caller sets the target to its default first, as a setting of another type leaves it alone.
void LoadLong(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target) {
    if (const int32_t* value = GetValueAs<int32_t>(visitor.GetSetting(key).Get()))
        target = *value;
}

void LoadDouble(const GOVisitorBase& visitor, const GBuffer& key, double& target) {
    if (const double* value = GetValueAs<double>(visitor.GetSetting(key).Get()))
        target = *value;
}

void LoadBool(const GOVisitorBase& visitor, const GBuffer& key, bool& target) {
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(key).Get()))
        target = *value;
}

void LoadBoxType(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target) {
    if (const GOPage::PageBoxType* value =
            GetValueAs<GOPage::PageBoxType>(visitor.GetSetting(key).Get()))
        target = *value;
}

// Unlike LoadLong, this overwrites the target in every case, so a default set beforehand is lost.
void LoadLongOrZero(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target) {
    const int32_t* value = GetValueAs<int32_t>(visitor.GetSetting(key).Get());
    target = value ? *value : 0;
}

void BoxExtent(double x0, double y0, double x1, double y1, double& width, double& height) {
    // Tested before subtracting, since two equal infinities would give NaN and an infinite upper
    // left coordinate could give a negative extent. One infinite coordinate makes both extents
    // infinite, even if the other axis is finite.
    if (std::isinf(x0) || std::isinf(y0) || std::isinf(x1) || std::isinf(y1)) {
        width = height = std::numeric_limits<double>::infinity();
        return;
    }
    width = x1 - x0;
    height = y1 - y0;
}

} // namespace pageboxselect
