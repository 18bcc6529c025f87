/*
 * Builds the message of a certificate layer failure by adding the stored detail to the base
 * class's message.
 */
#include "pdf/native/GCryptException.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

GCryptException::~GCryptException() = default;

GLocalizedMessage GCryptException::GetMessage() const {
    GLocalizedMessage message = GException::GetMessage();
    // With the detail "bad decrypt" the message gains " (bad decrypt)", leading space included.
    if (!mDetail.IsEmpty()) {
        GString detail(" (", GAsciiEncodingGet(), true);
        detail += GString(mDetail, GAsciiEncodingGet(), true);
        detail += GString(")", GAsciiEncodingGet(), true);
        message.Append(GLocalizedMessage(detail));
    }
    return message;
}
