/*
 * Gives editors the localized name of a result type and judges whether a value can be a result of
 * it. The judgement returns a text, empty for acceptance, and leaves numbers and lengths to one
 * shared numeric test. No state is kept.
 */
#include "variables/GvvResultTypeChecks.h"

#include "variables/GvOperatorInRange.h"
#include "variables/GvValue.h"
#include "variables/GvVariableTypes.h"

#include "core/localization/GStringTable.h"

#include <cmath>

// For display only: kString is shown as "Text" but stored as "String", so ParseResult would not
// recognise this name.
GString GetResultTypeName(int32_t resultType) {
    switch (resultType) {
    case GvVariableTypes::kNumber:
        return GetLocalizedString(kMsgResultNumber);
    case GvVariableTypes::kLength:
        return GetLocalizedString(kMsgResultLength);
    case GvVariableTypes::kString:
        return GetLocalizedString(kMsgResultText);
    case GvVariableTypes::kBoolean:
        return GetLocalizedString(kMsgResultBoolean);
    case GvVariableTypes::kVariant:
        return GetLocalizedString(kMsgResultVariant);
    default:
        return GString();
    }
}

bool IsNumericValue(const GvValue& value) {
    bool ok = false;
    const double number = value.ToNumberOrDefault(&ok);
    // A boolean may convert to a number, hence the test of its kind. Whatever fails here, NaN
    // included, still gets the range test below: "[2,8]" is no single number but passes as a
    // range.
    if (ok && value.GetKind() != kGvBoolean && !std::isnan(number))
        return true;
    double lower = 0;
    double upper = 0;
    return GvOperatorInRange::ParseRange(value, lower, upper);
}

GString CheckValueForResultType(const GvValue& value, int32_t resultType) {
    const GString text = value.ToString();
    // Must precede the switch, or an empty value could be refused as a number, length or boolean.
    if (text.IsEmpty())
        return GString();
    switch (resultType) {
    case GvVariableTypes::kNumber:
        return IsNumericValue(value) ? GString() : GetLocalizedString(kMsgImpossibleNumber);
    case GvVariableTypes::kLength:
        return IsNumericValue(value) ? GString() : GetLocalizedString(kMsgImpossibleLength);
    case GvVariableTypes::kBoolean: {
        // Only the words the engine writes for booleans, and "0"; "1" is refused on purpose.
        if (value.GetKind() == kGvBoolean || text == GString("true") || text == GString("false") ||
            text == GString("0"))
            return GString();
        return GetLocalizedString(kMsgImpossibleBoolean);
    }
    default:
        return GString();
    }
}
