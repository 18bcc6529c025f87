/*
 * Compares the UTF-8 bytes of the text with two literals, so "true", "1" and the empty text fail.
 */
#include "visitors/framework/GotXMPTypeCheck_Boolean.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

GotXMPTypeCheck_Boolean::~GotXMPTypeCheck_Boolean() = default;

bool GotXMPTypeCheck_Boolean::TestText(const GString& text) const {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    return bytes == GBuffer("True") || bytes == GBuffer("False");
}
