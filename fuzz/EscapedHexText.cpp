// Decodes arbitrary bytes as escaped hexadecimal text under each line-end setting. The text is
// handed over in a block of exactly its length, so a read past it is caught; the result must
// never hold more bytes than there are digit pairs and must equal a plain reading of the rules.
#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "core/text/GHexText.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

unsigned Nibble(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0xFF;
}

std::string Expected(const std::vector<uint8_t>& text, bool cr, bool lf) {
    std::string out;
    uint8_t previous = 0;
    for (size_t i = 0; i < text.size(); i += 2) {
        const unsigned second = i + 1 < text.size() ? Nibble(text[i + 1]) : 0xFF;
        const auto d = static_cast<uint8_t>((Nibble(text[i]) << 4) | second);
        const bool escape = i > 0 && IsEscapeByte(previous);
        if (escape && d == 'n') {
            out.pop_back();
            if (cr)
                out += '\r';
            if (lf)
                out += '\n';
        } else if (escape && d == 't') {
            out.back() = '\t';
        } else {
            out += static_cast<char>(d);
        }
        previous = d;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t mode = data[0];
    const bool cr = (mode & 1) != 0;
    const bool lf = (mode & 2) != 0;
    SetLineEndStyle(cr, lf);

    const std::vector<uint8_t> text(data + 1, data + size);
    const auto length = static_cast<int32_t>(text.size());
    GBuffer out("earlier content");
    // A heap block of exactly the text's length: an empty text passes no readable byte at all.
    std::vector<char> block(text.begin(), text.end());
    DecodeEscapedHexText(block.empty() ? nullptr : block.data(), length, out);
    Check(out.Length() <= (length + 1) / 2);
    Check(GBuffer::ToStdString(out) == Expected(text, cr, lf));

    // A length of 0 or below empties the buffer whatever the text.
    GBuffer cleared("earlier content");
    DecodeEscapedHexText(block.empty() ? "" : block.data(), (mode & 4) ? 0 : -length - 1, cleared);
    Check(cleared.Length() == 0);
    SetLineEndStyle(false, false);
    return 0;
}
