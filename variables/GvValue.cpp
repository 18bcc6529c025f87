/*
 * Converts a tagged value to the boolean, number, integer or text that a caller asks for, and
 * compares values through those same conversions. The kind picks the branch: booleans and both
 * integer kinds share mInteger, reals use mReal and texts mText. Reals become integers through one
 * rounding helper, while a text must be an exact decimal integer. SetOk lets callers pass null for
 * the flag, and Equals relies on the flag to tell a converted 0 from a failed conversion.
 */
#include "variables/GvValue.h"

#include "variables/GvNumberText.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GBuffer.h"
#include "core/text/GRegex.h"

#include <cmath>
#include <limits>

namespace {

// Rounds halves upwards (2.5 gives 3, -2.5 gives -2); values beyond the target, and NaN,
// saturate so that no conversion is undefined.
template <typename Int>
Int RoundToInteger(double value, bool* ok) {
    // Adding 0.5 before the floor is what sends halves upwards. NaN has to be tested first: it
    // fails both range comparisons below and would otherwise reach the final cast.
    const double rounded = std::floor(value + 0.5);
    constexpr double kLow = double(std::numeric_limits<Int>::min());
    // For 32 bits this is exact, so the test below adds 1: 2147483647.4 rounds to 2147483647 and
    // passes, while 2147483647.5 rounds to 2147483648 and saturates.
    constexpr double kHigh = double(std::numeric_limits<Int>::max());
    if (std::isnan(rounded)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (rounded < kLow) {
        if (ok)
            *ok = false;
        return std::numeric_limits<Int>::min();
    }
    // kHigh of 64 bits rounds up to 2^63, which is already out of range.
    if (rounded >= kHigh + (sizeof(Int) == 8 ? 0.0 : 1.0)) {
        if (ok)
            *ok = false;
        return std::numeric_limits<Int>::max();
    }
    if (ok)
        *ok = true;
    return Int(rounded);
}

void SetOk(bool* ok, bool value) {
    if (ok)
        *ok = value;
}

} // namespace

GvValue::GvValue(const char* text) : mKind(kGvText), mInteger(0), mText(text) {}

GvValue GvValue::FromNumber(double number) {
    // 3.0 becomes a 32-bit 3, 3000000000 a 64-bit integer, and 2.5 stays real. Negative zero
    // counts as integral and becomes the integer 0, losing its sign.
    if (std::isfinite(number) && std::floor(number) == number) {
        if (number >= double(INT32_MIN) && number <= double(INT32_MAX))
            return GvValue(int32_t(number));
        // 2^63 itself is not representable; everything below it is.
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0)
            return GvValue(int64_t(number));
    }
    return GvValue(number);
}

bool GvValue::ToBool() const {
    switch (mKind) {
    case kGvEmpty:
        return false;
    case kGvBoolean:
    case kGvInteger:
    case kGvInteger64:
        return mInteger != 0;
    case kGvReal: {
        // A real is false when it rounds to 0, so 0.4 and -0.5 are false while 0.5 and -0.6 are
        // true.
        const double rounded = std::floor(mReal + 0.5);
        return rounded != 0; // NaN is true
    }
    case kGvText: {
        // Case is ignored, but the text is neither trimmed nor read as a number: "FALSE" is false,
        // while "0.0" and " 0" are true.
        GString lower(mText);
        lower.ToLower();
        return !(lower.IsEmpty() || lower == GString("0") || lower == GString("false"));
    }
    }
    return false;
}

double GvValue::ToNumberOrDefault(bool* ok) const {
    switch (mKind) {
    case kGvEmpty:
        SetOk(ok, false);
        return 0;
    case kGvBoolean:
    case kGvInteger:
    case kGvInteger64:
        SetOk(ok, true);
        return double(mInteger);
    case kGvReal:
        SetOk(ok, true);
        return mReal;
    case kGvText: {
        const GString trimmed = TrimmedText(mText);
        const bool number = IsNumberText(trimmed);
        SetOk(ok, number);
        return number ? LeadingNumberValue(trimmed) : 0;
    }
    }
    SetOk(ok, false);
    return 0;
}

int32_t GvValue::ToIntOrDefault(bool* ok) const {
    switch (mKind) {
    case kGvEmpty:
        SetOk(ok, false);
        return 0;
    case kGvBoolean:
    case kGvInteger:
        SetOk(ok, true);
        return int32_t(mInteger);
    case kGvInteger64:
        // Keeps the low 32 bits, as a cast does.
        SetOk(ok, true);
        // 4294967301, which is 2^32 + 5, yields 5 with ok true.
        return int32_t(uint32_t(uint64_t(mInteger)));
    case kGvReal:
        return RoundToInteger<int32_t>(mReal, ok);
    case kGvText: {
        const GString trimmed = TrimmedText(mText);
        // The value is printed again and must match the trimmed text, which also catches overflow:
        // whatever ToInt makes of "12.0" or "9999999999", no int32_t prints that way. The real
        // 12.0, by contrast, converts to 12.
        const int32_t value = trimmed.ToInt();
        // Only the canonical decimal form counts: "012", "+12" and "-0" do not.
        const bool canonical = GString(value) == trimmed;
        SetOk(ok, canonical);
        return canonical ? value : 0;
    }
    }
    SetOk(ok, false);
    return 0;
}

int64_t GvValue::ToInt64(bool* ok) const {
    switch (mKind) {
    case kGvEmpty:
        SetOk(ok, false);
        return 0;
    case kGvBoolean:
    case kGvInteger:
    case kGvInteger64:
        SetOk(ok, true);
        return mInteger;
    case kGvReal:
        return RoundToInteger<int64_t>(mReal, ok);
    case kGvText: {
        const GString trimmed = TrimmedText(mText);
        const int64_t value = trimmed.ToInt64();
        const bool canonical = GString(static_cast<long long>(value)) == trimmed;
        SetOk(ok, canonical);
        return canonical ? value : 0;
    }
    }
    SetOk(ok, false);
    return 0;
}

void GvValue::ToString(GString& out) const {
    switch (mKind) {
    case kGvEmpty:
        out.Clear();
        return;
    case kGvBoolean:
        out = GString(mInteger != 0 ? "true" : "false");
        return;
    case kGvInteger:
        out = GString(int(mInteger));
        return;
    case kGvInteger64:
        out = GString(static_cast<long long>(mInteger));
        return;
    case kGvReal:
        // Six decimals with the zeros at the end cut, as the texts shown to users always were.
        out = GString(mReal, GBuffer("%f"));
        return;
    case kGvText:
        out = mText;
        return;
    }
}

GString GvValue::ToString() const {
    GString text;
    ToString(text);
    return text;
}

// Integer 3 equals Real 3.2, because the real is rounded to 3 first. A number never equals an
// empty value, whose conversion reports ok false, and a boolean compares only truth, so it equals
// any text that ToBool takes the same way.
bool GvValue::Equals(const GvValue& other) const {
    bool ok = false;
    switch (mKind) {
    case kGvEmpty:
        return other.mKind == kGvEmpty;
    case kGvBoolean:
        return (mInteger != 0) == other.ToBool();
    case kGvInteger: {
        const int32_t value = other.ToIntOrDefault(&ok);
        return ok && value == mInteger;
    }
    case kGvInteger64: {
        const int64_t value = other.ToInt64(&ok);
        return ok && value == mInteger;
    }
    case kGvReal: {
        const double value = other.ToNumberOrDefault(&ok);
        return ok && GComparisonTolerance::IsNearlyEqual(mReal, value);
    }
    case kGvText:
        return mText == other.ToString();
    }
    return false;
}

bool SplitNumberWithUnit(const GString& text, GString& number, GString& unit) {
    GTable<GString> groups;
    // The number group is greedy and accepts e and E, so "1e3pt" splits into "1e3" and "pt". Both
    // outputs stay untouched unless the whole text matches.
    if (!RegexMatchGroups(text, "^ *([0-9,\\.\\,\\-eE\\+]+) *([a-zA-Z]+) *$", groups))
        return false;
    if (groups.GetCount() < 3 || groups[1].IsEmpty() || groups[2].IsEmpty())
        return false;
    number = groups[1];
    unit = groups[2];
    return true;
}

bool GvValue::IsNumberWithUnit() const {
    if (mKind != kGvText || IsNumberText(mText))
        return false;
    GString number;
    GString unit;
    // The split alone would accept "--,, mm", hence the second check on the number part.
    return SplitNumberWithUnit(mText, number, unit) && IsNumberText(number);
}
