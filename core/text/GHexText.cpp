#include "core/text/GHexText.h"

#include "core/streams/GHexEncode.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "core/text/GHexDigit.h"

#include <vector>

namespace {

constexpr uint8_t kGHexTextCR = 13;
constexpr uint8_t kGHexTextLF = 10;
constexpr uint8_t kTab = 9;

// An invalid digit sets all bits of its nibble and more, so that it spoils the pair it is in.
uint32_t Nibble(const char* text, int32_t index, int32_t length) {
    if (index >= length)
        return 0xFF;
    const int value = GHexDigitValue(static_cast<unsigned char>(text[index]));
    return value < 0 ? 0xFFu : static_cast<uint32_t>(value);
}

uint8_t PairAt(const char* text, int32_t index, int32_t length) {
    return static_cast<uint8_t>((Nibble(text, index, length) << 4) |
                                Nibble(text, index + 1, length));
}

} // namespace

void DecodeEscapedHexText(const char* text, int32_t length, GBuffer& out) {
    if (length <= 0 || !text) {
        out.Assign(nullptr, 0);
        return;
    }
    bool emitCR = false;
    bool emitLF = false;
    GetLineEndStyle(emitCR, emitLF);

    // Each pair adds at most one byte: an escaped line end of two bytes replaces its lead byte.
    std::vector<uint8_t> bytes(static_cast<size_t>(length / 2 + length % 2));
    size_t count = 0;
    bytes[count++] = PairAt(text, 0, length);
    uint8_t previous = bytes[0];
    for (int32_t i = 2; i < length; i += 2) {
        const uint8_t d = PairAt(text, i, length);
        const bool afterEscape = IsEscapeByte(previous);
        if (afterEscape && d == 'n') {
            if (emitCR && emitLF) {
                bytes[count - 1] = kGHexTextCR;
                bytes[count++] = kGHexTextLF;
            } else if (emitCR || emitLF) {
                bytes[count - 1] = emitCR ? kGHexTextCR : kGHexTextLF;
            } else {
                --count;
            }
        } else if (afterEscape && d == 't') {
            bytes[count - 1] = kTab;
        } else {
            bytes[count++] = d;
        }
        // Escapes look at decoded bytes only, so "5c5c6e" is a backslash and a line end.
        previous = d;
    }
    out.Assign(bytes.data(), static_cast<int32_t>(count));
}

void AppendHexText(const GBuffer& source, GBuffer& out) {
    GMemoryInStream input(source);
    GHexEncode encoder(input, false);
    encoder.CopyAllTo(out);
}
