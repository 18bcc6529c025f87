#pragma once

#include "core/text/GString.h"

#include <cstdint>

// Kind codes of a value. Callers store and compare them, so they keep these numbers.
enum GvValueKind : int32_t {
    kGvReal = 0,
    kGvInteger = 1,
    kGvText = 2,
    kGvBoolean = 3,
    kGvInteger64 = 4,
    kGvEmpty = 5,
};

// The value of a variable or operand: nothing, a boolean, an integer of 32 or 64 bits, a real
// or a text. Conversions never throw: a conversion that does not apply reports it through the
// ok flag and yields 0, false or the empty text.
class GvValue {
public:
    GvValue() : mKind(kGvEmpty), mInteger(0) {}
    GvValue(bool value) : mKind(kGvBoolean), mInteger(value ? 1 : 0) {}
    GvValue(int32_t value) : mKind(kGvInteger), mInteger(value) {}
    GvValue(int64_t value) : mKind(kGvInteger64), mInteger(value) {}
    GvValue(double value) : mKind(kGvReal), mInteger(0), mReal(value) {}
    GvValue(const GString& text) : mKind(kGvText), mInteger(0), mText(text) {}
    // An ASCII text.
    GvValue(const char* text);

    // An integer when the number is integral and fits in 32 bits, a 64-bit integer when it is
    // integral and fits only there, a real otherwise (NaN and infinities included).
    static GvValue FromNumber(double number);

    GvValueKind GetKind() const { return mKind; }
    bool IsEmpty() const { return mKind == kGvEmpty; }

    bool ToBool() const;
    double ToNumberOrDefault(bool* ok = nullptr) const;
    // A real that lies outside the target range, or NaN, saturates and reports ok false.
    int32_t ToIntOrDefault(bool* ok = nullptr) const;
    int64_t ToInt64(bool* ok) const;
    void ToString(GString& out) const;
    GString ToString() const;

    // Decided by the kind of this value, the other one being converted to it; so not symmetric:
    // Real 1 equals the text "1.0", but that text does not equal Real 1, whose text is "1".
    bool Equals(const GvValue& other) const;
    bool operator==(const GvValue& other) const { return Equals(other); }
    bool operator!=(const GvValue& other) const { return !Equals(other); }

    // A text such as "12 mm" or "1e3pt": a number, then a unit of ASCII letters.
    bool IsNumberWithUnit() const;

    // Raw access by kind.
    const GString& GetText() const { return mText; }
    double GetReal() const { return mReal; }
    int64_t GetInteger() const { return mInteger; }

private:
    GvValueKind mKind;
    int64_t mInteger;
    double mReal = 0;
    GString mText;
};

// Splits a text of the form "<number> <unit>" (blanks allowed around both); false when the text
// has not that shape. The number part is not checked.
bool SplitNumberWithUnit(const GString& text, GString& number, GString& unit);
