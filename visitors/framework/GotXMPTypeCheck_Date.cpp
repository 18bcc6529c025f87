#include "visitors/framework/GotXMPTypeCheck_Date.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GRegex.h"
#include "core/text/GString.h"

namespace {

const GRegex& XMPDatePattern() {
    static const GRegex pattern(
        GBuffer("^([0-9]{4}(-[0-9]{2}(-[0-9]{2}(T[0-9]{2}(:[0-9]{2}(:[0-9]{2}(\\.[0-9]+)?)?(Z|[+-]"
                "[0-9]{2}:[0-9]{2})?)?)?)?)?)$"));
    return pattern;
}

} // namespace

GotXMPTypeCheck_Date::~GotXMPTypeCheck_Date() = default;

// The expression alone judges the text: the years 1910 to 1919 pass like every other year (the
// PDF date reader would take their digits for its old five-digit form).
bool GotXMPTypeCheck_Date::TestText(const GString& text) const {
    return XMPDatePattern().Match(text.Encode(GUtf8EncodingGet()));
}
