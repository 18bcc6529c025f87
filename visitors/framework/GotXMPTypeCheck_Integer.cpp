/*
 * Scans the UTF-8 bytes once after skipping one leading sign: "-12" passes, while "1-2", "+-3" and
 * "1.0" fail at the first byte that is no digit.
 */
#include "visitors/framework/GotXMPTypeCheck_Integer.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

GotXMPTypeCheck_Integer::~GotXMPTypeCheck_Integer() = default;

bool GotXMPTypeCheck_Integer::TestText(const GString& text) const {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    const char* p = bytes.Data();
    int32_t i = 0;
    if (bytes.Length() > 0 && (p[0] == '-' || p[0] == '+'))
        ++i;
    for (; i < bytes.Length(); ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
    }
    return true;
}
