#include "report/values/GrValue.h"

GrValue::~GrValue() = default;

bool GrValue::IsEquivalent(const GrValue& other) const {
    return Equals(other);
}
