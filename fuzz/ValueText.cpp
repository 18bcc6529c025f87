// Value and range texts against a small reference model built on the C library's
// regular expressions: whether a text is a number, a canonical integer or a range, and the bounds
// of a range. The input is split at its first NUL byte into a value text and a range text.
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fuzz/VariablesFuzzSupport.h"
#include "variables/GvNumberText.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvValue.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex.h>
#include <string>

namespace {

// POSIX extended expressions of the C library, anchored at both ends.
class Pattern {
public:
    explicit Pattern(const char* expression) {
        Check(regcomp(&mRegex, expression, REG_EXTENDED | REG_NOSUB) == 0);
    }
    ~Pattern() { regfree(&mRegex); }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    bool Matches(const std::string& text) const {
        return regexec(&mRegex, text.c_str(), 0, nullptr, 0) == 0;
    }

private:
    regex_t mRegex;
};

bool IsNumber(const std::string& text) {
    static const Pattern pattern(
        "^[+-]?(([0-9]+)|((([0-9]*\\.[0-9]+)|([0-9]+\\.))([eE][+-]?[0-9]+)?)|"
        "([0-9]+[eE][+-]?[0-9]+))$");
    return pattern.Matches(text);
}

std::string Trim(const std::string& text) {
    const char* spaces = "\x08\x09\x0a\x0b\x0d ";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Canonical decimal 32-bit integers: no sign but "-", no leading zero, not "-0".
bool ReferenceInteger(const std::string& text, int32_t& value) {
    static const Pattern canonical("^-?(0|[1-9][0-9]*)$");
    if (!canonical.Matches(text) || text == "-0")
        return false;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = int32_t(parsed);
    return true;
}

bool ReferenceRange(std::string text, double& lower, double& upper) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ')
            compact += c;
    }
    static const Pattern range("^\\[[^,]*,[^,]*\\]$");
    if (!range.Matches(compact))
        return false;
    const size_t comma = compact.find(',');
    const std::string first = compact.substr(1, comma - 1);
    const std::string second = compact.substr(comma + 1, compact.size() - comma - 2);
    if (!IsNumber(first) || !IsNumber(second))
        return false;
    const double a = std::strtod(first.c_str(), nullptr);
    const double b = std::strtod(second.c_str(), nullptr);
    lower = a < b ? a : b;
    upper = a < b ? b : a;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVariablesOnce();
    // The model is made for short texts.
    if (size > 256)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string valueText = input.substr(0, nul);
    const std::string rangeText = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    // Texts outside ASCII go through UTF-16 and back; the model speaks bytes.
    if (!IsAscii(valueText) || !IsAscii(rangeText) || rangeText.find('\0') != std::string::npos)
        return 0;

    const GvValue value(GString::FromStdString(valueText, GUtf8EncodingGet()));
    const std::string trimmed = Trim(valueText);
    // Both readers round decimal texts to doubles; the last bit may differ.
    const auto near = [](double a, double b) {
        return a == b || std::fabs(a - b) <= 1e-12 * std::fabs(b);
    };
    bool ok = false;
    const double number = value.ToNumberOrDefault(&ok);
    Check(ok == IsNumber(trimmed));
    if (ok)
        Check(near(number, std::strtod(trimmed.c_str(), nullptr)));
    Check(IsNumberText(GString::FromStdString(valueText, GUtf8EncodingGet())) ==
          IsNumber(valueText));
    int32_t expected = 0;
    const bool integer = ReferenceInteger(trimmed, expected);
    const int32_t got = value.ToIntOrDefault(&ok);
    Check(ok == integer && got == (integer ? expected : 0));

    double lower = 0;
    double upper = 0;
    double refLower = 0;
    double refUpper = 0;
    const bool isRange = GvOperatorInRange::ParseRange(
        GvValue(GString::FromStdString(rangeText, GUtf8EncodingGet())), lower, upper);
    Check(isRange == ReferenceRange(rangeText, refLower, refUpper));
    if (isRange)
        Check(near(lower, refLower) && near(upper, refUpper));
    return 0;
}
