#include "ui/actionlisteditor/GmvPasswordBytes.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <openssl/crypto.h>

GBuffer PasswordBytesFromText(const QString& text) {
    if (text.isEmpty())
        return GBuffer();
    return GStringFromQString(text, false).Encode(GAsciiEncodingGet());
}

bool IsAsciiPassword(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

void WipePassword(GBuffer& bytes) {
    if (bytes.Length() > 0)
        OPENSSL_cleanse(bytes.WritableCStr(), static_cast<size_t>(bytes.Length()));
    bytes.SetLength(0);
}
