#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GRange.h"
#include "core/localization/GTriState.h"
#include "core/memory/GValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"

#include <cstdint>
#include <utility>

// The type code of a value type (GValueImp::GetType). A type without a specialisation cannot be
// held in a GConcreteValueImp; the layer that owns a type gives its code next to it.
template <typename T>
struct GValueTypeCode;

#define QZV_VALUE_TYPE_CODE(code, ...)                                                             \
    template <>                                                                                    \
    struct GValueTypeCode<__VA_ARGS__> {                                                           \
        static constexpr int32_t kCode = code;                                                     \
    }

// The codes of the general value types. Stored data and panes know these numbers.
QZV_VALUE_TYPE_CODE(0, bool);
QZV_VALUE_TYPE_CODE(2, GBuffer);
QZV_VALUE_TYPE_CODE(3, GComparatorBase::Operator);
QZV_VALUE_TYPE_CODE(5, std::pair<GString, bool>);
QZV_VALUE_TYPE_CODE(6, GRange);
QZV_VALUE_TYPE_CODE(7, GString);
QZV_VALUE_TYPE_CODE(8, GTable<GBuffer>);
QZV_VALUE_TYPE_CODE(9, GTable<int32_t>);
QZV_VALUE_TYPE_CODE(10, GTable<GString>);
QZV_VALUE_TYPE_CODE(11, GTriState);
QZV_VALUE_TYPE_CODE(12, int32_t);
QZV_VALUE_TYPE_CODE(14, double);
QZV_VALUE_TYPE_CODE(16, GPointBase<double>);
QZV_VALUE_TYPE_CODE(17, GRectBase<double>);
QZV_VALUE_TYPE_CODE(20, GTable<double>);
QZV_VALUE_TYPE_CODE(26, GPathName);
QZV_VALUE_TYPE_CODE(27, std::pair<bool, bool>);

// One value of type T. A value is never changed once made: a new value takes the place of the
// old under its key, and whoever holds the old one keeps seeing it.
template <typename T>
class GConcreteValueImp : public GValueImp {
public:
    static constexpr int32_t kType = GValueTypeCode<T>::kCode;

    explicit GConcreteValueImp(const T& value) : mValue(value) {}
    ~GConcreteValueImp() override = default;

    int32_t GetType() const override { return kType; }
    const T& GetValue() const { return mValue; }

private:
    const T mValue;
};

// The value of a GValueImp of type T, or null when it holds another type (or is null).
template <typename T>
const T* GetValueAs(const GValueImp* value) {
    if (!value || value->GetType() != GConcreteValueImp<T>::kType)
        return nullptr;
    return &static_cast<const GConcreteValueImp<T>*>(value)->GetValue();
}
