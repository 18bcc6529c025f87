#pragma once

#include "variables/GvValue.h"

#include <cstdint>

class GvVariable;

// What an evaluation yields: a value and the power of length it carries (0 a plain value, 1 a
// length in points, 2 an area in square points, negative after dividing by lengths).
class GvResultValue : public GvValue {
public:
    GvResultValue() = default;
    GvResultValue(const GvValue& value, int32_t dimension = 0)
        : GvValue(value), mDimension(dimension) {}

    int32_t GetDimension() const { return mDimension; }
    void SetDimension(int32_t dimension) { mDimension = dimension; }
    const GvValue& GetValue() const { return *this; }

    // To a result type (0 Number, 1 Length, 2 String, 3 Boolean; anything else leaves the
    // value as it is). A length conversion here knows no default unit.
    static GvResultValue Convert(const GvResultValue& value, int32_t resultType);
    // The same with the variable's result type and, for lengths, its default unit.
    static GvResultValue ConvertForVariable(const GvResultValue& value, const GvVariable& variable);
    static GvResultValue ConvertToNumber(const GvResultValue& value);
    // A length in points (dimension 1). Throws GvException 4380115 for a unit that is not in the
    // unit table and 4380130 for a value whose dimension is neither 0 nor 1.
    static GvResultValue ConvertToLength(const GvResultValue& value, const GString& defaultUnit);

private:
    static GvResultValue ConvertWithUnit(const GvResultValue& value, int32_t resultType,
                                         const GString& defaultUnit);

    int32_t mDimension = 0;
};
