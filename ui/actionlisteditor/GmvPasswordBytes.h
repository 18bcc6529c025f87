#pragma once

#include "core/text/GBuffer.h"

#include <QString>

// The bytes a document checks for a typed password: its ASCII form, where characters outside
// ASCII become the encoding's replacement character.
GBuffer PasswordBytesFromText(const QString& text);
// A password to set must survive the ASCII form unchanged: two different texts whose other
// characters all became the replacement character would otherwise open the same list.
bool IsAsciiPassword(const QString& text);
// Overwrites the bytes before they are released.
void WipePassword(GBuffer& bytes);

// Password bytes that are wiped when they go out of scope.
class GmvWipedPassword {
public:
    GmvWipedPassword() = default;
    explicit GmvWipedPassword(const GBuffer& bytes) : mBytes(bytes) {}
    ~GmvWipedPassword() { WipePassword(mBytes); }
    GmvWipedPassword(const GmvWipedPassword&) = delete;
    GmvWipedPassword& operator=(const GmvWipedPassword&) = delete;

    GBuffer& Bytes() { return mBytes; }
    const GBuffer& Bytes() const { return mBytes; }

private:
    GBuffer mBytes;
};
