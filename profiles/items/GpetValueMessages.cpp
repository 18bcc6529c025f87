/*
 * Builds summary messages that show a value itself, either as an argument to be formatted later or
 * as finished text.
 */
#include "profiles/items/GpetValueMessages.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOTaggedRecord.h"

GLocalizedMessage NumberMessage(double value) {
    GLocalizedMessage message(GString("%1"));
    message.AddNumberArgument(value);
    return message;
}

GLocalizedMessage LongTextMessage(int32_t value) {
    return GLocalizedMessage(GString(static_cast<int>(value)));
}

GLocalizedMessage FixedPointMessage(double value) {
    // Uses the record's own number formatting, so a summary shows the digits FormatDoubleText
    // produces.
    GBuffer text;
    GOTaggedRecord::FormatDoubleText(value, text);
    return GLocalizedMessage(GString(text, GUtf8EncodingGet(), false));
}
