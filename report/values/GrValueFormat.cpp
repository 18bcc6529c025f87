/*
 * Turns numbers, number lists and areas into report text. Single numbers are formatted in a byte
 * buffer and then appended as ASCII text, and the list function builds on that step. Areas are
 * first converted from square points to the preferred length unit, which is looked up on each
 * call, so the same area can give different text after the preference changes.
 */
#include "report/values/GrValueFormat.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GNumberFormat.h"
#include "core/text/GString.h"

#include <string>

namespace {

// "%1 sq %2"
constexpr int32_t kAreaMessage = 5201080;

} // namespace

void AppendNumberText(double number, int32_t precision, GString& out) {
    GBuffer text;
    // Any negative precision selects the PDF form, not just -1.
    if (precision < 0) {
        FormatPDFNumber(number, text);
    } else {
        // The core's fixed form drops trailing zeros; a report column wants them.
        const int32_t decimals = precision > 16 ? 16 : precision;
        // Precision is capped at 16, so a request for 20 decimals gives 16.
        text = GBuffer(number, GBuffer(("%." + std::to_string(decimals) + "f").c_str()));
        if (decimals > 0) {
            // Stays -1 until the point is found, then counts the digits behind it. With three
            // decimals wanted, "2.5" has one and gets two zeros, "2.500"; "2" has no point, so it
            // gets one and then three zeros, "2.000".
            int32_t have = -1;
            for (int32_t i = 0; i < text.Length(); ++i) {
                if (text.CStr()[i] == '.')
                    have = 0;
                else if (have >= 0)
                    ++have;
            }
            if (have < 0) {
                text += GBuffer(".");
                have = 0;
            }
            for (; have < decimals; ++have)
                text += GBuffer("0");
        }
    }
    out += GString(text, GAsciiEncodingGet(), true);
}

void FormatNumberList(const double* numbers, int32_t count, const GString& opening,
                      const GString& separator, const GString& closing, int32_t precision,
                      GString& out) {
    // The output is overwritten before the separator and closing text are used, so neither may be
    // the same object as the output.
    out = opening;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        AppendNumberText(numbers[i], precision, out);
    }
    out += closing;
}

GString FormatAreaNumber(double area) {
    const int32_t unit = GetDefaultUnit();
    const double factor = GetUnitFactor(unit);
    // The factor is one of length, so an area is divided by it twice: with a factor of 72, 5184
    // square points give 1.
    const double value = area / (factor * factor);
    const char* format = "%f";
    switch (unit) {
    case 0:
        format = "%.0f";
        break;
    case 2:
    case 5:
    case 6:
        format = "%.4f";
        break;
    case 1:
    case 3:
    case 4:
        format = "%.2f";
        break;
    default:
        break;
    }
    return GString(GBuffer(value, GBuffer(format)), GAsciiEncodingGet(), true);
}

GString FormatArea(double area) {
    GString text = GetLocalizedString(kAreaMessage);
    text.ReplaceArgs(FormatAreaNumber(area), GetDefaultUnitAbbreviation());
    return text;
}
