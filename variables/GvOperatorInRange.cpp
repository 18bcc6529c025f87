/*
 * Tests whether a number lies in at least one of several ranges given as text, and writes such
 * ranges. Evaluate reads the number from operand 0 and passes each further operand to ParseRange
 * until one contains it. FormatRange builds the bracketed form that ParseRange reads, and both put
 * the smaller bound first.
 */
#include "variables/GvOperatorInRange.h"

#include "variables/GvNumberText.h"
#include "variables/GvResultValue.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"

#include <utility>

const char* const kGvInRangeOperatorType = "com.ostrivo.operator.inrange";

GvOperatorInRange::GvOperatorInRange() = default;

GvOperatorInRange::~GvOperatorInRange() = default;

GName GvOperatorInRange::GetOperatorType() const {
    return GName(kGvInRangeOperatorType);
}

GAutoPtr<GvOperator> GvOperatorInRange::Clone() const {
    return GAutoPtr<GvOperator>(new GvOperatorInRange());
}

GvResultValue& GvOperatorInRange::Evaluate(GvResultValue& result, GvEnvironment&,
                                           GvArguments& arguments) {
    // False is stored first, so every early return and a loop without a match report it; a number
    // with no range operand is false too.
    result = GvResultValue(GvValue(false), 0);
    const int32_t count = arguments.GetCount();
    if (count < 2)
        return result;
    GvResultValue operand;
    // The number is copied into a double because operand is reused for the ranges below.
    const double x = arguments.Evaluate(operand, 0).ToNumberOrDefault();
    for (int32_t i = 1; i < count; ++i) {
        double lower = 0;
        double upper = 0;
        // Both bounds are inclusive. An operand that is not a range is passed over, and operands
        // after the first match are not evaluated.
        if (ParseRange(arguments.Evaluate(operand, i), lower, upper) && lower <= x && x <= upper) {
            result = GvResultValue(GvValue(true), 0);
            return result;
        }
    }
    return result;
}

// The bounds are written only on success, so a caller may read them only after true.
bool GvOperatorInRange::ParseRange(const GvValue& value, double& lower, double& upper) {
    const GBuffer bytes = value.ToString().Encode(GUtf8EncodingGet());
    GBuffer text;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        if (bytes.Data()[i] != ' ')
            text.AppendByte(uint8_t(bytes.Data()[i]));
    }
    const int32_t length = text.Length();
    if (length < 2 || text.Data()[0] != '[' || text.Data()[length - 1] != ']')
        return false;
    // For "[ 5, 2 ]" the stripped text is "[5,2]" with length 5 and the comma at 2, so each piece
    // is one byte long, and the swap yields 2 and 5.
    int32_t comma = -1;
    for (int32_t i = 1; i < length - 1; ++i) {
        if (text.Data()[i] == ',') {
            if (comma >= 0)
                return false; // more than two pieces
            comma = i;
        }
    }
    if (comma < 0)
        return false;
    const GBuffer first(text.Data() + 1, comma - 1);
    const GBuffer second(text.Data() + comma + 1, length - comma - 2);
    if (!IsNumberText(first) || !IsNumberText(second))
        return false;
    double a = LeadingNumberValue(first);
    double b = LeadingNumberValue(second);
    if (a > b)
        std::swap(a, b);
    lower = a;
    upper = b;
    return true;
}

GvValue GvOperatorInRange::FormatRange(double a, double b) {
    if (a > b)
        std::swap(a, b);
    // The six-decimal text without trailing zeros, as for every real shown.
    GString text("[");
    text += GvValue(a).ToString();
    text += GString(",");
    text += GvValue(b).ToString();
    text += GString("]");
    return GvValue(text);
}
