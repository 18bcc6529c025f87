/*
 * Scans the UTF-8 bytes after an optional sign and counts the points: "12" and "-.5" pass, "1.2.3"
 * fails with two.
 */
#include "visitors/framework/GotXMPTypeCheck_Real.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

GotXMPTypeCheck_Real::~GotXMPTypeCheck_Real() = default;

bool GotXMPTypeCheck_Real::TestText(const GString& text) const {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    const char* p = bytes.Data();
    int32_t i = 0;
    if (bytes.Length() > 0 && (p[0] == '-' || p[0] == '+'))
        ++i;
    // The empty text and a lone sign stop here; the loop below would accept them with zero points.
    if (i >= bytes.Length())
        return false;
    int32_t points = 0;
    for (; i < bytes.Length(); ++i) {
        if (p[i] == '.')
            ++points;
        else if (p[i] < '0' || p[i] > '9')
            return false;
    }
    // An integer is a real without a fraction.
    return points <= 1;
}
