/*
 * Converts evaluated values to a variable's result type while tracking their dimension. The public
 * entry points meet in ConvertWithUnit, which picks the conversion; the length path reuses the
 * number conversion after it has settled the unit.
 */
#include "variables/GvResultValue.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvNumberText.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableTypes.h"

#include "core/localization/GLengthUnits.h"

GvResultValue GvResultValue::Convert(const GvResultValue& value, int32_t resultType) {
    return ConvertWithUnit(value, resultType, GString());
}

GvResultValue GvResultValue::ConvertWithUnit(const GvResultValue& value, int32_t resultType,
                                             const GString& defaultUnit) {
    switch (resultType) {
    case GvVariableTypes::kNumber:
        return ConvertToNumber(value);
    case GvVariableTypes::kLength:
        return ConvertToLength(value, defaultUnit);
    case GvVariableTypes::kString:
        return GvResultValue(GvValue(value.ToString()), 0);
    case GvVariableTypes::kBoolean:
        return GvResultValue(GvValue(value.ToBool()), 0);
    // An unlisted type returns the value with its dimension, whereas text and boolean results are
    // reset to dimension 0.
    default:
        return value;
    }
}

// Numeric kinds come back whole, so a length of 72 points converted to a number is still 72 with
// dimension 1. Text and the remaining kinds get dimension 0.
GvResultValue GvResultValue::ConvertToNumber(const GvResultValue& value) {
    switch (value.GetKind()) {
    case kGvReal:
    case kGvInteger:
    case kGvInteger64:
        return value;
    case kGvText:
        // Untrimmed and without the number test: "12.5kg" is 12.5, " 12" is 0.
        return GvResultValue(GvValue::FromNumber(LeadingNumberValue(value.GetText())), 0);
    default:
        return GvResultValue(GvValue::FromNumber(value.ToNumberOrDefault()), 0);
    }
}

GvResultValue GvResultValue::ConvertToLength(const GvResultValue& value,
                                             const GString& defaultUnit) {
    // Index 0 applies when neither a default unit nor a unit in the text is found.
    int32_t unitIndex = 0;
    // The default unit is checked even when the text brings its own, so an unsupported default
    // fails for every value.
    if (!defaultUnit.IsEmpty() && !FindUnitByAbbreviation(defaultUnit, unitIndex))
        throw GvException(kGvUnsupportedUnit, defaultUnit);
    GvResultValue source(value);
    // Text that is a plain number skips the split and takes the default unit.
    if (value.GetKind() == kGvText && !IsNumberText(value.GetText())) {
        GString number;
        GString unit;
        if (SplitNumberWithUnit(value.GetText(), number, unit)) {
            source = GvResultValue(GvValue(number), 0);
            // A number part that is no number ("1,5") keeps the default unit.
            if (IsNumberText(number)) {
                // Only the unit from the text is lowercased, so "12 MM" is looked up as "mm"; the
                // default unit is looked up as written.
                unit.ToLower();
                if (!FindUnitByAbbreviation(unit, unitIndex))
                    throw GvException(kGvUnsupportedUnit, unit);
            }
        }
    }
    // Only plain values and lengths pass; an area (2) or an inverse length (-1) is refused.
    if (source.GetDimension() != 0 && source.GetDimension() != 1)
        throw GvException(kGvLengthDimension);
    const double number = ConvertToNumber(source).ToNumberOrDefault();
    // A value of dimension 1 is a length and lengths are kept in points: scaling it by the unit
    // again would make a length variable differ from the length it was computed from.
    const double factor = source.GetDimension() == 1 ? 1.0 : GetUnitFactor(unitIndex);
    // With a unit factor of 10, a plain 3 becomes 30, while a 3 that is already a length stays 3.
    // The result has dimension 1, so converting it again changes nothing.
    return GvResultValue(GvValue(number * factor), 1);
}

GvResultValue GvResultValue::ConvertForVariable(const GvResultValue& value,
                                                const GvVariable& variable) {
    return ConvertWithUnit(value, variable.ResultType, variable.DefaultUnit);
}
